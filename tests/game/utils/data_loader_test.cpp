// The data store over small fixture folders: the trailing-comma rule, derived ratings and id
// lists, the text chain by language, deep copies, and missing, broken or badly typed files that
// are reported while the look-ups answer their misses.
#include "game/utils/data_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/utils/game_settings.h"

namespace {

using game::DataLoader;
using testing::HasSubstr;

// Ends in a slash so that a fixture name can be appended directly. The folder path handed to the
// store then has no slash at its end, while ScratchData below passes one; the expected messages
// show that the store copes with both.
const std::string FIXTURES = std::string(SOCCER_TEST_DATA_DIR) + "/data_loader/";

// Builds a store from a fixture folder; the error stream of the load is kept for the test.
struct LoadedStore {
    // The store lives outside any scene tree here, so its look-ups have to work without being
    // registered as the shared instance.
    std::unique_ptr<DataLoader> store;
    std::string errors;
};

LoadedStore load(const std::string& fixture) {
    // The constructor does the whole load, so the capture has to start before it. GoogleTest
    // allows one stderr capture at a time, so each start needs its matching GetCapturedStderr
    // before the next load.
    testing::internal::CaptureStderr();
    auto store = std::make_unique<DataLoader>(FIXTURES + fixture);
    return {std::move(store), testing::internal::GetCapturedStderr()};
}

// Keeps order and repeats, so comparing the result checks the order of a look-up as well as its
// content.
std::vector<std::string> ids_of(const std::vector<std::shared_ptr<game::CommandResource>>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->id);
    return out;
}

// Finds the first player whose full name matches exactly. The returned pointer shares ownership,
// so it stays valid after the squad list is gone; a miss gives null, which a test has to rule out
// before it reads a field.
std::shared_ptr<game::PlayerResource> player(const DataLoader& store, const std::string& country,
                                             const std::string& name) {
    for (const auto& p : store.get_squad(country)) {
        if (p->full_name == name) return p;
    }
    return nullptr;
}

// The rule removes one comma and the whitespace between it and a closing bracket or brace. Of two
// commas only the last goes, so a doubled comma still leaves text that fails to parse. As it works
// on raw text, it also changes quoted strings, which is why the "bracket" text further down is
// expected as "a]".
TEST(DataLoaderTest, TrailingCommas) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"[1, 2, ]", "[1, 2]"},     {"{\"a\": 1,\n}", "{\"a\": 1}"},
        {"[1,\t\r\n ]", "[1]"},     {"[1,]", "[1]"},
        {"[1, 2]", "[1, 2]"},       {"{\"t\": \"a, ]\"}", "{\"t\": \"a]\"}"},  // quoted texts too
        {"[\"x\",, ]", "[\"x\",]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DataLoader::strip_trailing_commas(c.in), c.out);
    }
}

TEST(DataLoaderTest, FixtureWithTrailingCommasLoadsCleanly) {
    const auto loaded = load("store");
    // A file that is found and parsed gives no "could not" message, while a bad entry inside it is
    // reported in other words and skipped alone.
    EXPECT_THAT(loaded.errors, testing::Not(HasSubstr("could not")));
    // The fixture's profile without a player and its profile that is no object.
    EXPECT_THAT(
        loaded.errors,
        HasSubstr("a profile that is no object or lacks \"country\" or \"player\"; skipped"));
}

TEST(DataLoaderTest, DerivedRatingsOfAStrikerWithOnlySpeedAndPower) {
    const auto loaded = load("store");
    const auto striker = player(*loaded.store, "FRANCE", "No. 9");
    ASSERT_NE(striker, nullptr);
    EXPECT_EQ(striker->role, game::PlayerRole::OFFENSE);
    // With only speed and power given, the other ratings are filled in, and later ratings build on
    // earlier ones: technique and defence feed the head rating. An entry that sets one of them
    // therefore changes more than that one value.
    EXPECT_DOUBLE_EQ(striker->technique, 75.0);
    EXPECT_DOUBLE_EQ(striker->defense, 145.0);
    EXPECT_DOUBLE_EQ(striker->max_spirit, 130.0);
    EXPECT_DOUBLE_EQ(striker->max_guts, 130.0);
    EXPECT_DOUBLE_EQ(striker->shot, 136.25);
    EXPECT_DOUBLE_EQ(striker->head, 132.25);
    EXPECT_DOUBLE_EQ(striker->guts_regen_per_sec, 7.0);
    // The default portrait name comes from country and name in lower case, with each run of spaces
    // and punctuation turned into one dash: "No. 9" becomes "no-9".
    EXPECT_EQ(striker->portrait_path, "assets/art/portraits/france-no-9.png");
}

TEST(DataLoaderTest, PlayerEntryDefaultsAndOverrides) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;

    const auto tall = player(store, "FRANCE", "Tall Back");
    ASSERT_NE(tall, nullptr);
    EXPECT_DOUBLE_EQ(tall->body_scale, 1.12);
    // The head rating sees the scale before the clamp: bonus (1.3 - 0.95) * 90 = 31.5, role 8.
    EXPECT_DOUBLE_EQ(tall->head, 0.55 * 150 + 0.2 * 160 + 0.15 * 80 + 31.5 + 8);
    // Head is 0.55 of power, 0.2 of defence and 0.15 of technique, plus the body and role parts:
    // 82.5 + 32 + 12 + 31.5 + 8 = 166. This player's shot has no body part and comes to 52.5 + 20
    // + 35 = 107.5.
    EXPECT_DOUBLE_EQ(tall->shot, 0.35 * 150 + 0.25 * 80 + 35);

    const auto mid = player(store, "FRANCE", "Stature Mid");
    ASSERT_NE(mid, nullptr);
    EXPECT_DOUBLE_EQ(mid->body_scale, 1.05);
    // The midfielder gets no role points, and his scale of 1.05 is below the clamp, so record and
    // rating use the same number: 66 + 18 + 15 + 9 = 108.
    EXPECT_DOUBLE_EQ(mid->head, 0.55 * 120 + 0.2 * 90 + 0.15 * 100 + (1.05 - 0.95) * 90);

    const auto keeper = player(store, "FRANCE", "Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_DOUBLE_EQ(keeper->defense, 140.0);  // back line: defence from power
    EXPECT_DOUBLE_EQ(keeper->shot, 0.35 * 140 + 0.15 * 70 + 40);

    EXPECT_DOUBLE_EQ(player(store, "FRANCE", "Regen Mid")->guts_regen_per_sec, 4.5);

    const auto star = player(store, "FRANCE", "Star Striker");
    ASSERT_NE(star, nullptr);
    // Values written in the entry win over the derived ones. A shot of 0 is kept as given, so 0
    // must not be read as "not set" when the defaults are filled in.
    EXPECT_EQ(star->shot, 0.0);
    EXPECT_EQ(star->portrait_path, "assets/art/portraits/custom.png");
    EXPECT_EQ(star->get_display_name("en"), "Star");
    EXPECT_EQ(star->skin_color, game::PlayerSkinColor::DARK);
}

TEST(DataLoaderTest, CommandAndSpecialMoveIdsOfPlayers) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;
    using Ids = std::vector<std::string>;
    // The first list is the player's commands, the second his special moves, both in the order
    // expected. The order counts, because the vectors are compared element by element.
    const struct {
        const char* name;
        Ids commands;
        Ids specials;
    } cases[] = {
        // Star rating 3 goalkeeper: the star special, not the striker-only one.
        {"Keeper", {"pass", "catch_missing"}, {"special_star", "special_any"}},
        {"Regen Mid", {}, {"special_any"}},
        // His own list keeps an id without a command and drops the repeat.
        {"No. 9",
         {"pass", "shoot"},
         {"special_striker", "special_any", "special_own", "ghost_move"}},
        {"Star Striker", {"pass", "shoot"}, {"special_star", "special_striker", "special_any"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player(store, "FRANCE", c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->command_ids, c.commands);
        EXPECT_EQ(p->special_move_ids, c.specials);
    }
    // The id lists may hold an id that has no command, such as ghost_move; it drops out only here,
    // when ids are turned into records. The result follows the order of the request and can be
    // shorter than it, so positions in the two lists need not match.
    const auto striker = player(store, "FRANCE", "No. 9");
    EXPECT_EQ(ids_of(store.get_player_special_moves(striker->special_move_ids)),
              (Ids{"special_striker", "special_any", "special_own"}));
    EXPECT_EQ(ids_of(store.get_player_commands({"tackle", "nothing", "pass"})),
              (Ids{"tackle", "pass"}));
}

TEST(DataLoaderTest, TextChainByLanguage) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;
    // The language asked for comes first, then the other texts, then the caller's fallback. An
    // unknown language such as "fr" gets the Chinese text, and a text that exists only in one
    // language is used for both. An entry with empty texts counts as absent, so it gives the
    // fallback and not an empty string.
    const struct {
        const char* key;
        const char* language;
        const char* expected;
    } cases[] = {
        {"both", "en", "English"},
        {"both", "zh_cn", "中文"},
        {"both", "fr", "中文"},
        {"zh_only", "en", "只有中文"},
        {"en_only", "zh_cn", "Only English"},
        {"empty", "en", "fallback"},
        {"not_an_entry", "en", "fallback"},
        {"missing", "en", "fallback"},
        {"", "en", "fallback"},
        {"bracket", "zh_cn", "a]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.language);
        EXPECT_EQ(store.get_localized_text(c.key, "fallback", c.language), c.expected);
    }
}

TEST(DataLoaderTest, EmptyLanguageUsesSettingsElseChinese) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;
    // A settings node left behind by another test would change the result of the next line, so its
    // absence is checked first.
    ASSERT_EQ(game::GameSettings::instance(), nullptr);
    EXPECT_EQ(store.get_localized_text("both"), "中文");

    engine::SceneTree tree;
    // The store is not part of this tree. It finds the language through the shared settings
    // instance at each call, so a change of language takes effect without loading again.
    tree.get_root()->make_child<game::GameSettings>()->set_language_code("en");
    EXPECT_EQ(store.get_localized_text("both"), "English");
    EXPECT_EQ(store.get_command_title(store.get_command("pass")), "Pass");
}

TEST(DataLoaderTest, CommandTitlesAndDescriptions) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;
    const struct {
        const char* id;
        const char* title;
        const char* description;
    } cases[] = {
        {"pass", "传球", "Pass it on"},   // default key; description from the record
        {"shoot", "射门卡", "射门说明"},  // the card's title key
        {"tackle", "Tackle", ""},         // an empty title key: default key, then the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto command = store.get_command(c.id);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(store.get_command_title(command), c.title);
        EXPECT_EQ(store.get_command_description(command), c.description);
    }
    // A null command gives an empty text, so the result of a failed get_command can be passed
    // straight on, as other tests here do.
    EXPECT_EQ(store.get_command_title(nullptr), "");
    EXPECT_EQ(store.get_command_description(nullptr), "");
}

TEST(DataLoaderTest, CardConfigsAndProfilesAreFreshCopies) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;

    // Changes a returned card at the top level and inside its nested list, then asks again. A
    // shallow copy would pass the icon check but share the list, and the size would be 3 instead
    // of 2.
    auto card = store.get_command_card_config("shoot");
    EXPECT_EQ(card.get("icon").as_string(), "assets/art/ui/commands/shoot.png");
    card.set("icon", "changed");
    card.get("tags").as_array().push_back("c");
    const auto again = store.get_command_card_config("shoot");
    EXPECT_EQ(again.get("icon").as_string(), "assets/art/ui/commands/shoot.png");
    EXPECT_EQ(again.get("tags").as_array().size(), 2u);
    EXPECT_TRUE(store.get_command_card_config("nothing").empty());
    EXPECT_EQ(store.get_target_card_config("teammate").get("style").as_string(), "target");
    EXPECT_TRUE(store.get_target_card_config("area").empty());

    auto profile = store.get_player_intent_profile("FRANCE", "No. 9");
    EXPECT_EQ(profile.get("archetype").as_string(), "poacher");
    // Writes two levels down for the same reason: the stored 80 has to survive a caller that sets
    // its own copy to 0.
    profile.get("attack_intents").as_dictionary().set("run_in_behind", 0);
    EXPECT_EQ(store.get_player_intent_profile("FRANCE", "No. 9")
                  .get("attack_intents")
                  .as_dictionary()
                  .get("run_in_behind")
                  .as_int(),
              80);
    EXPECT_TRUE(store.get_player_intent_profile("FRANCE", "Keeper").empty());
    EXPECT_EQ(DataLoader::get_player_intent_profile_key("FRANCE", "No. 9"), "FRANCE|No. 9");
}

TEST(DataLoaderTest, TeamsCountriesAndTheirMisses) {
    const auto loaded = load("store");
    const DataLoader& store = *loaded.store;
    // DEFAULT comes first in the list although it has no squad. Code that picks a team from the
    // countries has to step over it.
    EXPECT_EQ(store.get_countries(), (std::vector<std::string>{"DEFAULT", "FRANCE"}));
    EXPECT_EQ(store.get_squad("FRANCE").size(), 6u);
    EXPECT_TRUE(store.get_squad("DEFAULT").empty());

    const auto france = store.get_team_profile("FRANCE");
    ASSERT_NE(france, nullptr);
    EXPECT_EQ(france->attack_bias, 0.8);  // the repeated country replaced the first
    EXPECT_EQ(store.get_team_display_name("FRANCE", "zh_cn"), "法兰西");
    // An unknown country has no profile but still gets a readable name, made from its id:
    // underscores become spaces and each word keeps one capital, so COSTA_RICA reads "Costa Rica".
    EXPECT_EQ(store.get_team_profile("SPAIN"), nullptr);
    EXPECT_EQ(store.get_team_display_name("SPAIN", "zh_cn"), "Spain");
    EXPECT_EQ(store.get_team_display_name("COSTA_RICA"), "Costa Rica");
}

// The squads are still loaded in full, but ids are only handed out when there are commands to
// match them, so both lists stay empty for every player.
TEST(DataLoaderTest, MissingCommandsFileLeavesPlayersWithoutCommands) {
    const auto loaded = load("missing_commands");
    EXPECT_THAT(loaded.errors,
                HasSubstr("could not find or load " + FIXTURES + "missing_commands/commands.json"));
    const DataLoader& store = *loaded.store;
    EXPECT_EQ(store.get_command("pass"), nullptr);
    const auto squad = store.get_squad("FRANCE");
    ASSERT_EQ(squad.size(), 6u);
    for (const auto& p : squad) {
        EXPECT_TRUE(p->command_ids.empty());
        EXPECT_TRUE(p->special_move_ids.empty());
    }
}

TEST(DataLoaderTest, UnparsableFilesAreReportedAndSkipped) {
    const auto loaded = load("broken");
    const std::string dir = FIXTURES + "broken/";
    EXPECT_THAT(loaded.errors, HasSubstr("could not parse " + dir + "localization.json: "));
    EXPECT_THAT(loaded.errors, HasSubstr("could not parse " + dir + "squads.json: "));
    const DataLoader& store = *loaded.store;
    // With no texts loaded, a text look-up gives the caller's fallback, while a command title can
    // still fall back to the name in the command's own record.
    EXPECT_EQ(store.get_localized_text("both", "fallback", "en"), "fallback");
    EXPECT_EQ(store.get_command_title(store.get_command("pass")), "Pass");
    EXPECT_EQ(store.get_countries(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_NE(store.get_team_profile("FRANCE"), nullptr);  // later steps still ran
    EXPECT_FALSE(store.get_player_intent_profile("FRANCE", "No. 9").empty());
}

TEST(DataLoaderTest, SquadEntriesThatBreakTheContractAreSkipped) {
    const auto loaded = load("bad_squads");
    const DataLoader& store = *loaded.store;
    EXPECT_EQ(store.get_countries(), (std::vector<std::string>{"DEFAULT", "GOOD"}));
    // A player with an invalid required value, such as power or role, is left out, and a squad
    // left with 5 valid players is dropped whole, since a squad needs 6. Teams are numbered from 0
    // in these messages, because one without a country has no other name.
    for (const char* expected :
         {"SHORT has 5 valid players", "HOLE has 5 valid players", "lacks a valid \"power\"",
          "lacks a valid \"role\"", "ROLELESS has 5 valid players", "team 4 has no \"country\"",
          "team 5 has no", "team 6 has no"}) {
        EXPECT_THAT(loaded.errors, HasSubstr(expected));
    }
    EXPECT_TRUE(store.get_squad("SHORT").empty());
    // Optional values are treated more gently than required ones: a wrong type gives the default
    // and the player stays in the squad.
    const auto odd = player(store, "GOOD", "Odd Types");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->technique, 70.0);  // a text where a number belongs: the speed default
    EXPECT_EQ(odd->star_rating, 1);
    EXPECT_EQ(odd->body_scale, 1.0);
}

// Counts matches that overlap as well, because the search moves on by one character: "aa" is found
// twice in "aaa". The tests use it to show that a message appears exactly once, which HasSubstr
// cannot do.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Wild numbers are held to sane limits, and each file says so in one line.
TEST(DataLoaderTest, StatsOutOfRangeAreHeldAndReportedOncePerFile) {
    const auto loaded = load("wild_stats");
    const std::string dir = FIXTURES + "wild_stats/";
    // Three files hold wild values and each gives one line, however many values it has. The line
    // names the total and the first value held, so 11 bad numbers in the squads do not bury other
    // messages.
    EXPECT_EQ(occurrences(loaded.errors, "out of range"), 3u) << loaded.errors;
    EXPECT_THAT(loaded.errors,
                HasSubstr(dir + "squads.json: 11 values out of range were held to their limits "
                                "(first: WILD|Rocket speed 1e+308 held to 200)"));
    EXPECT_THAT(loaded.errors, HasSubstr(dir + "commands.json: 2 values out of range"));
    EXPECT_THAT(loaded.errors, HasSubstr(dir + "teams.json: 1 value out of range was held"));
    const DataLoader& store = *loaded.store;
    ASSERT_EQ(store.get_squad("WILD").size(), 6u);

    // Limits are applied before anything is derived. Rocket's speed of 1e+308 becomes 200, his
    // technique follows it, and his head is 0.55 * 300 + 0.2 * 270 + 0.15 * 200 + 4.5 + 5 = 258.5.
    // Sloth shows the lower limits, with a shot of 3.5 + 5 + 35 = 43.5.
    const struct {
        const char* name;
        double speed, power, technique, defense, spirit, guts_regen, shot, head, body_scale;
        int stars;
    } cases[] = {
        // Defaults and derived ratings follow the held values.
        {"Rocket", 200, 300, 200, 270, 160, 7, 270, 258.5, 1.0, 1},
        {"Sloth", 20, 10, 20, 10, 10, 0, 0.35 * 10 + 0.25 * 20 + 35,
         0.55 * 10 + 0.2 * 10 + 3 + 4.5 + 8, 1.0, 10},
        // The record still holds the body to 1.12; the head rating sees at most 2.0.
        {"Giant", 80, 150, 300, 150, 130, 7, 0.48 * 150 + 0.4 * 300 + 20,
         0.55 * 150 + 0.2 * 150 + 0.15 * 300 + (2.0 - 0.95) * 90, 1.12, 1},
        // Values the rules allow pass untouched: a body of 1.3, a shot marked "from power".
        {"Fine Mid", 80, 150, 80, 150, 130, 7, 150, 0.55 * 150 + 0.2 * 150 + 12 + 0.35 * 90, 1.12,
         1},
        {"Odd Head", 80, 150, 80, 150, 130, 7, 400, 150, 1.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player(store, "WILD", c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->speed, c.speed);
        EXPECT_DOUBLE_EQ(p->power, c.power);
        EXPECT_DOUBLE_EQ(p->technique, c.technique);
        EXPECT_DOUBLE_EQ(p->defense, c.defense);
        EXPECT_DOUBLE_EQ(p->max_spirit, c.spirit);
        EXPECT_DOUBLE_EQ(p->guts_regen_per_sec, c.guts_regen);
        EXPECT_DOUBLE_EQ(p->shot, c.shot);
        EXPECT_DOUBLE_EQ(p->head, c.head);
        EXPECT_DOUBLE_EQ(p->body_scale, c.body_scale);
        EXPECT_EQ(p->star_rating, c.stars);
    }
    EXPECT_EQ(store.get_command("wild_shot")->power, 200.0);
    EXPECT_EQ(store.get_command("wild_shot")->guts_cost, 400.0);
    EXPECT_EQ(store.get_team_profile("WILD")->attack_bias, 5.0);
}

// Squads keep the first entry of a repeated country, whereas team profiles take the last one, as
// the attack bias of 0.8 shows in an earlier test. The team after the repeat is still loaded.
TEST(DataLoaderTest, ACountryListedTwiceKeepsItsFirstEntry) {
    const auto loaded = load("repeated_country");
    EXPECT_THAT(loaded.errors,
                HasSubstr("squads.json: FRANCE is listed again (team 2); the first entry is kept"));
    const DataLoader& store = *loaded.store;
    EXPECT_EQ(store.get_countries(), (std::vector<std::string>{"DEFAULT", "FRANCE", "SPAIN"}));
    const auto squad = store.get_squad("FRANCE");
    ASSERT_EQ(squad.size(), 6u);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // name begins with "First ".
    for (const auto& p : squad) EXPECT_EQ(p->full_name.rfind("First ", 0), 0u) << p->full_name;
}

TEST(DataLoaderTest, FilesOfTheWrongShapeLoadNothingAndSayWhy) {
    const auto loaded = load("wrong_types");
    // Valid JSON of the wrong shape is a separate case from a parse error: each file names the
    // shape it lacks and loads nothing, and the store still answers look-ups with null or empty
    // results.
    EXPECT_THAT(loaded.errors, HasSubstr("commands.json: the top level is not an object"));
    EXPECT_THAT(loaded.errors, HasSubstr("localization.json: the top level is not an object"));
    EXPECT_THAT(loaded.errors, HasSubstr("command_card_ui.json: the top level is not an object"));
    EXPECT_THAT(loaded.errors, HasSubstr("teams.json: the top level is not an object"));
    EXPECT_THAT(loaded.errors, HasSubstr("squads.json: the top level is not a list"));
    EXPECT_THAT(loaded.errors, HasSubstr("player_intent_profiles.json: no list of profiles"));
    const DataLoader& store = *loaded.store;
    EXPECT_EQ(store.get_command("pass"), nullptr);
    EXPECT_EQ(store.get_team_profile("FRANCE"), nullptr);
    EXPECT_EQ(store.get_countries(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_TRUE(store.get_command_card_config("pass").empty());
}

TEST(DataLoaderTest, EmptySquadsFileGivesOnlyThePlaceholderCountry) {
    const auto loaded = load("empty_squads");
    EXPECT_EQ(loaded.store->get_countries(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_TRUE(loaded.store->get_squad("DEFAULT").empty());
    // Counting the bare file name shows that the squads file causes only this one line, with no
    // second complaint about its empty list.
    EXPECT_EQ(occurrences(loaded.errors, "squads.json"), 1u) << loaded.errors;
    EXPECT_THAT(loaded.errors, HasSubstr("squads.json: 0 countries have a valid squad; a match "
                                         "needs 2, so neither a friendly nor a cup can start"));
}

TEST(DataLoaderTest, NestingDepthCountsBracketsOutsideQuotedTexts) {
    // The result is the deepest point reached, not the depth at the end. It is taken from raw text
    // that need not be valid JSON, so unbalanced brackets have to give a sensible number too: in
    // "]][" the two closers leave the count at 0 and the opener makes it 1.
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {"[[1], {\"a\": [2]}]", 3},
        {"\"[[[\"", 0},       // brackets in a quoted text
        {"[\"\\\"[[\"]", 1},  // an escaped quote does not end the text
        {"]][", 1},           // stray closers do not count below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataLoader::nesting_depth(c.text), c.depth);
    }
}

TEST(DataLoaderTest, NumbersBeyondARealAreWrittenAsTheLargestReal) {
    // The largest finite double, written with enough digits to read back as the same value. A
    // minus sign is not part of the replaced number, so -1E+999 turns into the largest negative
    // real.
    const std::string largest = "1.7976931348623157e+308";
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"1e999", largest},
        {"[-1E+999, 2]", "[-" + largest + ", 2]"},
        {"{\"a\": 1e999, \"b\": 1e999}", "{\"a\": " + largest + ", \"b\": " + largest + "}"},
        {std::string(400, '9'), largest},        // no exponent, but too many digits
        {"[1e308, 1e-999]", "[1e308, 1e-999]"},  // finite, and an underflow reads as 0
        {"\"1e999\"", "\"1e999\""},              // a quoted text
    };
    for (const auto& c : cases) {
        // Shortened because one input is 400 digits long.
        SCOPED_TRACE(c.in.substr(0, 40));
        EXPECT_EQ(DataLoader::cap_overflowing_numbers(c.in), c.out);
    }
}

// A data folder of the files given, in the temp folder while the test runs.
class ScratchData {
public:
    // The process id in the name keeps test processes that run side by side apart. Within one
    // process the name is the same each time, so only one ScratchData may exist at once, and
    // anything left in the folder is removed before the new files are written.
    explicit ScratchData(const std::map<std::string, std::string>& files)
        : dir_(std::filesystem::temp_directory_path() /
               ("data_loader_test_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Each stream is a temporary that closes at the end of its statement, so the text is fully
        // written before a store reads it.
        for (const auto& [name, text] : files) std::ofstream(dir_ / name) << text;
    }
    ~ScratchData() {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    std::string dir() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
};

using Json = nlohmann::ordered_json;

// A team of six valid players, named as given.
Json team(const std::string& country,
          const std::vector<std::string>& names = {"A", "B", "C", "D", "E", "F"}) {
    Json players = Json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        // The first player gets role 0 and the rest cycle through 2, 3, 1, 2, 3. Only the required
        // values are written, so the other ratings come from the defaults. Fewer than six names
        // would make the squad invalid.
        players.push_back({{"name", names[i]},
                           {"skin", 0},
                           {"role", i == 0 ? 0 : 1 + static_cast<int>(i % 3)},
                           {"speed", 80},
                           {"power", 150}});
    }
    return {{"country", country}, {"players", players}};
}

// Role 1 always lists pass and shoot here. One of them among the entries is enough for the store
// to have usable commands, so a case can leave the other out.
Json commands(const Json& entries) {
    return {{"commands", entries}, {"role_default_commands", {{"1", {"pass", "shoot"}}}}};
}

// nested(3) gives "[[[]]]", which is valid JSON of exactly that depth.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Every fault is told in one line that names the file (and the entry), and the load goes on
// with what is sound.
TEST(DataLoaderTest, BrokenFilesAreToldInOneLineEach) {
    struct Case {
        std::string name;
        std::map<std::string, std::string> files;
        std::string message;  // after "<folder>/"
        // Runs on the loaded store after the message check; null means that the message is all the
        // case tests.
        std::function<void(const DataLoader&)> check;
    };
    // Two valid squads are the default for every case, so the complaint about too few countries
    // appears only where a case replaces the squads file.
    const std::string two_teams = Json::array({team("FRANCE"), team("SPAIN")}).dump();
    // The cases around the depth limit fix its edge: 32 levels pass the depth check and then fail
    // only for being a list, while a list of 33 inside an object is refused as too deep.
    std::vector<Case> cases = {
        // Thousands of levels once overflowed the stack while the file was converted.
        {"deep teams",
         {{"teams.json", nested(30000)}},
         "teams.json: nested more than 32 levels deep",
         [](const DataLoader& store) { EXPECT_EQ(store.get_team_profile("FRANCE"), nullptr); }},
        {"deep profile",
         {{"player_intent_profiles.json", "{\"profiles\": " + nested(33) + "}"}},
         "player_intent_profiles.json: nested more than 32 levels deep",
         nullptr},
        {"as deep as allowed",
         {{"localization.json", nested(32)}},
         "localization.json: the top level is not an object",
         nullptr},
        {"no commands",
         {{"commands.json", R"({"commands": []})"}},
         "commands.json: no command is left for the players (no list of "
         "\"role_default_commands\" names a loaded command); command mode would offer nothing, "
         "so no match can start",
         [](const DataLoader& store) { EXPECT_FALSE(store.has_usable_commands()); }},
        {"one id for all",
         {{"commands.json", commands(Json::array({{{"id", "pass"}, {"power", 10}},
                                                  {{"id", "pass"}, {"power", 20}},
                                                  {{"id", "pass"}, {"power", 30}}}))
                                .dump()}},
         "commands.json: command pass is listed again (entry 2); the first entry is kept",
         [](const DataLoader& store) {
             // The powers 10, 20 and 30 tell the three entries apart, so 10 proves that the first
             // was kept and not overwritten.
             EXPECT_EQ(store.get_command("pass")->power, 10.0);
             EXPECT_TRUE(store.has_usable_commands());
         }},
        // Stored under "", the entry once took shoot out of every menu.
        {"no id",
         {{"commands.json",
           commands(Json::array({{{"id", "pass"}}, {{"power", 40}}, {{"id", "shoot"}}})).dump()}},
         "commands.json: command entry 1 has no \"id\"; skipped",
         [](const DataLoader& store) {
             // The entry without an id must not be reachable under the empty string, and the sound
             // entry after it still has to load.
             EXPECT_EQ(store.get_command(""), nullptr);
             EXPECT_NE(store.get_command("shoot"), nullptr);
         }},
        {"a list naming no command",
         {{"commands.json",
           R"({"commands": [{"id": "pass"}], "role_default_commands": {"1": ["lob"]}})"}},
         "commands.json: no command is left for the players",
         nullptr},
        {"a team named DEFAULT",
         {{"squads.json", Json::array({team("DEFAULT"), team("FRANCE"), team("SPAIN")}).dump()}},
         "squads.json: team 0 is named DEFAULT, the placeholder that stands for no team; skipped",
         [](const DataLoader& store) {
             // DEFAULT appears once, as the placeholder; the team that took its name is not added
             // beside it.
             EXPECT_EQ(store.get_countries(),
                       (std::vector<std::string>{"DEFAULT", "FRANCE", "SPAIN"}));
         }},
        {"one name for four players",
         {{"squads.json",
           Json::array(
               {team("FRANCE", {"Keeper", "Same", "Same", "Other", "Same", "Same"}), team("SPAIN")})
               .dump()}},
         "squads.json: FRANCE has 4 players named Same; each needs a name of his own",
         [](const DataLoader& store) { EXPECT_EQ(store.get_squad("FRANCE").size(), 6u); }},
        // 1e999 once failed the whole file while 1e308 was held: both are held now.
        {"a number beyond a real",
         {{"squads.json",
           [] {
               Json squads = Json::array({team("FRANCE"), team("SPAIN")});
               std::string text = squads.dump();
               const std::string speed = "\"speed\":80";
               // The number is written into the text because a JSON value cannot carry it: as a
               // double it would be infinity, which is dumped as null. The first match is player A
               // of FRANCE, the one the message names.
               text.replace(text.find(speed), speed.size(), "\"speed\":1e999");
               return text;
           }()}},
         "squads.json: 1 value out of range was held to its limits (first: FRANCE|A speed "
         "1.79769e+308 held to 200)",
         [](const DataLoader& store) {
             // The squad size is checked before front() is called, which must not be used on an
             // empty list.
             ASSERT_EQ(store.get_squad("FRANCE").size(), 6u);
             EXPECT_EQ(store.get_squad("FRANCE").front()->speed, 200.0);
         }},
        {"one country",
         {{"squads.json", Json::array({team("FRANCE")}).dump()}},
         "squads.json: 1 country has a valid squad; a match needs 2",
         nullptr},
    };
    // null once passed for a missing file, without a word.
    for (const char* file : {DataLoader::COMMANDS_FILE, DataLoader::LOCALIZATION_FILE,
                             DataLoader::COMMAND_CARD_UI_FILE, DataLoader::TEAMS_FILE,
                             DataLoader::SQUADS_FILE, DataLoader::PLAYER_INTENT_PROFILES_FILE}) {
        // Every data file goes through the same null check, so the cases are built in a loop, and
        // a data file added later needs its name in the list above.
        cases.push_back({std::string("null ") + file,
                         {{file, "null"}},
                         std::string(file) + ": the file holds only null; nothing loaded from it",
                         nullptr});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> files = {{"squads.json", two_teams}};
        // A case's own files replace the default squads, which is how the cases for squads.json
        // take effect. Files named by neither are absent from the folder and may report that on
        // lines of their own.
        for (const auto& [name, text] : c.files) files[name] = text;
        const ScratchData data(files);
        testing::internal::CaptureStderr();
        const DataLoader store(data.dir());
        const std::string errors = testing::internal::GetCapturedStderr();
        // The full folder path is part of the search, so the line has to name the file it is
        // about, and it has to appear exactly once among the other messages.
        EXPECT_EQ(occurrences(errors, data.dir() + c.message), 1u) << errors;
        if (c.check) c.check(store);
    }
}

TEST(DataLoaderTest, SingletonIsTheNodeInTheTree) {
    // The stores built by load() never enter a tree, so they must not show up here; the instance
    // follows the tree and not construction.
    EXPECT_EQ(DataLoader::instance(), nullptr);
    engine::SceneTree tree;
    // The fixture has no squads and prints a complaint; capturing and dropping it keeps the test
    // output quiet.
    testing::internal::CaptureStderr();
    auto* store = tree.get_root()->make_child<DataLoader>(FIXTURES + "empty_squads");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(DataLoader::instance(), store);
    // Leaving the tree has to clear the instance, or later callers would be handed a store that is
    // no longer part of it.
    tree.get_root()->remove_child(store);
    EXPECT_EQ(DataLoader::instance(), nullptr);
}

}  // namespace
