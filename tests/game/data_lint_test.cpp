// The shipped data files hold together: every id, text key and path that the game looks up
// exists, the squads fit the match, and the store loads them without a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/utf8.h"
#include "game/scenes/ui/ui.h"
#include "game/utils/data_loader.h"

namespace {

using game::DataLoader;
using Json = nlohmann::ordered_json;

// Checks the shipped JSON files against one another, against names written out here, and against
// the files on disk. The data is seen in two ways: doc gives the raw documents, while the
// fixture's store, loaded once for the suite, answers as the game's own look-ups do. Typically a
// test gathers names from the raw side and asks the store, or another document, whether they
// exist. Many checks collect their misses in a list and report them together, so one run shows the
// whole damage. The tests only read the store, so their order does not matter.
const std::string ROOT = SOCCER_SOURCE_DIR;
// The closing slash is needed, because read appends the file name directly.
const std::string JSON_DIR = ROOT + "/assets/json/";

// A file that cannot be opened yields an empty text, which parse then turns into a discarded
// value.
std::string read(const std::string& file) {
    std::ifstream in(JSON_DIR + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With exceptions off, malformed text gives a discarded value instead of a throw. A test that
// cares must ask is_discarded, as the strict JSON test does.
Json parse(const std::string& file) {
    return Json::parse(read(file), nullptr, false);
}

// Each file parsed once and kept, so loops may hold references into it.
const Json& doc(const std::string& file) {
    // A std::map keeps its elements in place when others are added, so a reference from an earlier
    // call stays valid after another file is loaded. A container that moves its elements would
    // break the tests that hold two documents at once.
    static std::map<std::string, Json> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, parse(file)).first;
    return it->second;
}

// Each item goes on its own indented line, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += "\n  " + item;
    return out;
}

// One store for every check; its load must be silent.
class DataLintTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Capturing has to begin before the store is built, since it loads the files in its
        // constructor, and must end right after it so that later output is not swallowed.
        testing::internal::CaptureStderr();
        // The suite owns the store and the captured text through plain pointers, which
        // TearDownTestSuite releases after the last test.
        store_ = new DataLoader(JSON_DIR);
        load_errors_ = new std::string(testing::internal::GetCapturedStderr());
    }
    static void TearDownTestSuite() {
        delete store_;
        delete load_errors_;
    }
    static const DataLoader& store() { return *store_; }
    // GoogleTest builds a new fixture object for each test, so the store has to be static to be
    // shared. It is null until SetUpTestSuite has run.
    static DataLoader* store_;
    static std::string* load_errors_;
};

DataLoader* DataLintTest::store_ = nullptr;
std::string* DataLintTest::load_errors_ = nullptr;

TEST_F(DataLintTest, StoreLoadsTheShippedFilesWithoutAMessage) {
    // Comparing with the empty string, rather than testing a flag, puts the loader's own messages
    // into the failure report.
    EXPECT_EQ(*load_errors_, "");
}

TEST_F(DataLintTest, FilesAreStrictJsonThatTheCommaRuleLeavesAlone) {
    for (const char* file : {DataLoader::COMMANDS_FILE, DataLoader::LOCALIZATION_FILE,
                             DataLoader::COMMAND_CARD_UI_FILE, DataLoader::TEAMS_FILE,
                             DataLoader::SQUADS_FILE, DataLoader::PLAYER_INTENT_PROFILES_FILE}) {
        SCOPED_TRACE(file);
        const Json strict = parse(file);
        // Stops at the first file that is not strict JSON, because comparing a discarded value
        // would prove nothing.
        ASSERT_FALSE(strict.is_discarded());
        // A text holding a comma, blanks and a closing bracket would be changed on loading.
        EXPECT_EQ(strict,
                  Json::parse(DataLoader::strip_trailing_commas(read(file)), nullptr, false));
    }
}

TEST_F(DataLintTest, EveryNamedCommandIdExists) {
    const Json& commands = doc(DataLoader::COMMANDS_FILE);
    const Json& cards = doc(DataLoader::COMMAND_CARD_UI_FILE);
    std::vector<std::string> missing;
    // Ids that the game's code names itself (fallbacks and per-action look-ups).
    for (const char* id : {"pass", "shoot", "one_two", "dribble", "tackle", "intercept", "charge",
                           "keeper_catch", "keeper_punch", "keeper_dive", "header", "volley",
                           "chest_control", "air_intercept", "jump_block"}) {
        if (!store().get_command(id))
            missing.push_back(std::string("looked up by the game: ") + id);
    }
    // Each table maps a key to a list of command ids. A miss is reported with its place, for
    // instance "role_default_commands[2]: pass". An id that is not a string makes get throw and
    // fails the test.
    auto check_lists = [&](const Json& table, const std::string& where) {
        for (const auto& [key, ids] : table.items()) {
            for (const auto& id : ids) {
                if (!store().get_command(id.get<std::string>())) {
                    missing.push_back(where + "[" + key + "]: " + id.get<std::string>());
                }
            }
        }
    };
    // The document is const, so indexing does not create a missing table: all three names must be
    // present in the commands file.
    check_lists(commands["role_default_commands"], "role_default_commands");
    check_lists(commands["country_default_special_moves"], "country_default_special_moves");
    check_lists(commands["player_special_moves"], "player_special_moves");
    // Looks from card to command, so a card left behind by a renamed command is found. The next
    // test looks from command to card.
    for (const auto& [id, card] : cards["commands"].items()) {
        if (!store().get_command(id)) missing.push_back("command_card_ui commands: " + id);
    }
    EXPECT_TRUE(missing.empty()) << "ids without a command:" << joined(missing);
}

TEST_F(DataLintTest, EveryCommandHasAPhaseABaseActionAndACard) {
    // These two sets are a closed vocabulary: a command with a new phase or base action fails here
    // until its word is added.
    const std::set<std::string> phases = {"attack", "defense", "keeper", "aerial_attack",
                                          "aerial_defense"};
    const std::set<std::string> actions = {
        "pass",          "shoot",         "one_two",       "dribble",   "tackle", "intercept",
        "charge",        "catch",         "punch",         "dive",      "header", "volley",
        "overhead_kick", "chest_control", "air_intercept", "jump_block"};
    const Json& cards = doc(DataLoader::COMMAND_CARD_UI_FILE);
    std::vector<std::string> faults;
    for (const auto& entry : doc(DataLoader::COMMANDS_FILE)["commands"]) {
        // The id comes from the raw entry but the record comes from the store, so phase and base
        // action are judged as loaded, not as written.
        const auto command = store().get_command(entry.value("id", ""));
        // Must stop the test, because the record is dereferenced right below.
        ASSERT_NE(command, nullptr);
        if (!phases.count(command->phase))
            faults.push_back(command->id + ": phase " + command->phase);
        if (!actions.count(command->base_action)) {
            faults.push_back(command->id + ": base action " + command->base_action);
        }
        if (!cards["commands"].contains(command->id))
            faults.push_back(command->id + ": no card layout");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(DataLintTest, RoleDefaultsOpenEveryKindOfDecision) {
    // Outfield players need non-special commands of each phase, or that decision never opens.
    const struct {
        // The number handed to the store as the role. Role 0 needs the keeper phase but no defense
        // or aerial one; roles 1 to 3 need attack, defense and both aerial phases.
        int role;
        std::vector<std::string> phases;
    } cases[] = {
        {0, {"attack", "keeper"}},
        {1, {"attack", "defense", "aerial_attack", "aerial_defense"}},
        {2, {"attack", "defense", "aerial_attack", "aerial_defense"}},
        {3, {"attack", "defense", "aerial_attack", "aerial_defense"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        // Empty country and player names leave the role as the only thing to look up by, so the
        // result shows what a player without moves of his own can do.
        const auto commands =
            store().get_player_commands(store().get_player_command_ids("", "", c.role));
        for (const auto& phase : c.phases) {
            // A special command does not count, even when its phase fits: a role whose only keeper
            // command is special would fail.
            const bool found = std::any_of(commands.begin(), commands.end(), [&](const auto& cmd) {
                return cmd->phase == phase && !cmd->is_special;
            });
            EXPECT_TRUE(found) << "no base command of phase " << phase;
        }
    }
}

TEST_F(DataLintTest, EightCountriesOfSixUniquelyNamedPlayersWithProfiles) {
    const auto& countries = store().get_countries();
    // Nine entries for eight countries: the first is left out by the loop, which starts at 1.
    // Adding a country means raising this number.
    ASSERT_EQ(countries.size(), 9u);
    for (size_t i = 1; i < countries.size(); ++i) {
        const std::string& country = countries[i];
        SCOPED_TRACE(country);
        EXPECT_NE(store().get_team_profile(country), nullptr);
        // A country missing from the table reads as an empty array, so it fails in the same way as
        // one with an empty list.
        EXPECT_FALSE(doc(DataLoader::COMMANDS_FILE)["country_default_special_moves"]
                         .value(country, Json::array())
                         .empty());
        const auto squad = store().get_squad(country);
        ASSERT_EQ(squad.size(), 6u);
        std::set<std::string> names;
        int goalkeepers = 0;
        for (const auto& player : squad) {
            // The set drops repeats, so two players sharing a full name leave five names and fail
            // the count below. Names must be unique within a squad because the intent profile is
            // looked up by country and full name.
            names.insert(player->full_name);
            // The comparison adds 1 or 0, and exactly one goalkeeper must result. None and two
            // both fail.
            goalkeepers += player->role == game::PlayerRole::GOALIE;
            EXPECT_FALSE(player->alias_en.empty()) << player->full_name;
            EXPECT_TRUE(
                store().get_player_intent_profile(country, player->full_name).has("attack_intents"))
                << player->full_name;
        }
        EXPECT_EQ(names.size(), 6u);
        EXPECT_EQ(goalkeepers, 1);
    }
}

TEST_F(DataLintTest, PlayerKeysInTheDataNameSquadPlayers) {
    std::set<std::string> keys;
    for (const auto& country : store().get_countries()) {
        for (const auto& player : store().get_squad(country)) {
            // Built with the loader's own key function, so the comparison follows its spelling
            // rules instead of a copy of them.
            keys.insert(DataLoader::get_player_intent_profile_key(country, player->full_name));
        }
    }
    std::vector<std::string> unknown;
    // The keys of this table are compared as they stand, so they must already be written in the
    // form that the key function returns. A misspelt name would otherwise leave moves that belong
    // to nobody.
    for (const auto& [key, ids] : doc(DataLoader::COMMANDS_FILE)["player_special_moves"].items()) {
        if (!keys.count(key)) unknown.push_back("player_special_moves: " + key);
    }
    for (const auto& profile : doc(DataLoader::PLAYER_INTENT_PROFILES_FILE)["profiles"]) {
        // Profiles hold country and player as separate fields, so they go through the key function
        // first. A missing field counts as empty and shows up as an unknown key.
        const std::string key = DataLoader::get_player_intent_profile_key(
            profile.value("country", ""), profile.value("player", ""));
        if (!keys.count(key)) unknown.push_back("player_intent_profiles: " + key);
    }
    EXPECT_TRUE(unknown.empty()) << "keys of no squad player:" << joined(unknown);
}

TEST_F(DataLintTest, EveryLookedUpTextExistsInBothLanguages) {
    // Keys written out here are joined below by those built from parts and those named in the
    // data. A new fixed text must be added by hand, but a new command brings its keys along.
    std::vector<std::string> keys = {"ui.command.choose",
                                     "ui.command.marked_by",
                                     "ui.command.stop_player",
                                     "ui.command.save_player",
                                     "ui.command.air_ball",
                                     "ui.command.air_contest",
                                     "ui.command.power_abbrev",
                                     "ui.command.guts_abbrev",
                                     "ui.command.not_enough_guts",
                                     "ui.low_guts",
                                     "ui.stage.target",
                                     "ui.target.teammate_description",
                                     "ui.main.friendly",
                                     "ui.main.world_cup",
                                     "ui.main.language_toggle",
                                     "ui.match.draw",
                                     game::UI::OWN_GOAL_TEXT_KEY,
                                     "ui.team_select.my_prefix",
                                     "ui.team_select.cpu_prefix",
                                     "ui.team_select.my_team",
                                     "ui.team_select.cpu_team",
                                     "ui.team_select.world_cup_team",
                                     "ui.team_select.not_enough_teams",
                                     "ui.team_select.no_commands",
                                     "ui.tournament.press_continue",
                                     "ui.tournament.press_return",
                                     "ui.tournament.champion"};
    for (const char* restart :
         {"free_kick", "penalty_kick", "throw_in", "goal_kick", "corner_kick"}) {
        keys.push_back(std::string("ui.restart.") + restart);
    }
    std::vector<std::string> targets = {"target.forward_area",       "target.midfield_launch",
                                        "target.forward_launch",     "target.near_post_cross",
                                        "target.penalty_spot_cross", "target.area.shot_aim"};
    // Two kinds and three lanes make six names, such as target.area.penalty_shot_top. With the six
    // above, that is twelve targets, each needing a title and a description.
    for (const char* kind : {"shot", "penalty_shot"}) {
        for (const char* lane : {"top", "center", "bottom"}) {
            targets.push_back(std::string("target.area.") + kind + "_" + lane);
        }
    }
    for (const auto& key : targets) {
        keys.push_back(key);
        keys.push_back(key + ".description");
    }
    for (const auto& entry : doc(DataLoader::COMMANDS_FILE)["commands"]) {
        // An entry without an id asks for the bare key "command.", which is then reported unless
        // the texts hold it.
        keys.push_back("command." + entry.value("id", ""));
        keys.push_back("command." + entry.value("id", "") + ".description");
    }
    for (const auto& [id, card] : doc(DataLoader::COMMAND_CARD_UI_FILE)["commands"].items()) {
        for (const char* field : {"title_key", "description_key", "short_title_key"}) {
            // The three fields are optional on a card, but a key that is named must lead to a
            // text.
            if (card.contains(field)) keys.push_back(card[field].get<std::string>());
        }
    }

    const Json& texts = doc(DataLoader::LOCALIZATION_FILE);
    std::vector<std::string> missing;
    for (const auto& key : keys) {
        for (const char* language : {"zh_cn", "en"}) {
            // The order matters: texts is const, and indexing a const object by an absent key is
            // not allowed, so contains has to be asked before each look-up. Only then are the type
            // and the emptiness tested.
            const bool present = texts.contains(key) && texts[key].is_object() &&
                                 texts[key].contains(language) &&
                                 texts[key][language].is_string() &&
                                 !texts[key][language].get<std::string>().empty();
            if (!present) missing.push_back(key + " (" + language + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << "texts missing:" << joined(missing);
}

TEST_F(DataLintTest, PlaceholdersOfFormattedTextsSurviveTranslation) {
    const Json& texts = doc(DataLoader::LOCALIZATION_FILE);
    const struct {
        const char* key;
        const char* placeholder;
    } cases[] = {{"ui.command.marked_by", "%d"},
                 {"ui.command.stop_player", "%s"},
                 {"ui.command.save_player", "%s"},
                 {"ui.command.not_enough_guts", "%s"}};
    for (const auto& c : cases) {
        for (const char* language : {"zh_cn", "en"}) {
            SCOPED_TRACE(std::string(c.key) + " " + language);
            // A missing key falls back to an empty object and then to an empty string, so it fails
            // as a lost placeholder. Only its presence is required, which leaves a translation
            // free to move it within the sentence.
            EXPECT_THAT(texts.value(c.key, Json::object()).value(language, ""),
                        testing::HasSubstr(c.placeholder));
        }
    }
}

TEST_F(DataLintTest, EveryPathNamedInTheDataExists) {
    // A set, so a picture shared by several entries is checked and reported once.
    std::set<std::string> paths;
    auto add = [&](const std::string& path) {
        // An empty path means that the entry names no file, and is not an error.
        if (!path.empty()) paths.insert(path);
    };
    for (const auto& entry : doc(DataLoader::COMMANDS_FILE)["commands"]) {
        add(entry.value("icon_path", ""));
        add(entry.value("fx_sheet_path", ""));
    }
    const Json& cards = doc(DataLoader::COMMAND_CARD_UI_FILE);
    for (const char* table : {"commands", "target_options"}) {
        for (const auto& [id, card] : cards[table].items()) {
            add(card.value("icon", ""));
            add(card.value("card_art", ""));
        }
    }
    for (const auto& team : doc(DataLoader::TEAMS_FILE)["teams"]) {
        for (const auto& job : team.value("generated_asset_jobs", Json::array())) add(job);
    }
    for (const auto& country : store().get_countries()) {
        // The default entry stands for no real country, so no flag is asked of it.
        if (country == DataLoader::DEFAULT_COUNTRY) continue;
        // File names are lower case: "FRANCE" asks for flag-france.png.
        add("assets/art/ui/flags/flag-" + engine::utf8::to_lower_ascii(country) + ".png");
        for (const auto& player : store().get_squad(country)) {
            add(player->portrait_path);
            // A player without a hair style needs no mask. Building the path anyway would ask for
            // a file named "_mask.png".
            if (!player->hair_style.empty()) {
                add("assets/art/characters/hair/" + player->hair_style + "_mask.png");
            }
        }
    }
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        // Paths in the data are relative to the source root, and a folder of the same name does
        // not count as the file.
        if (!std::filesystem::is_regular_file(ROOT + "/" + path)) missing.push_back(path);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << paths.size()
                                 << " paths missing:" << joined(missing);
}

}  // namespace
