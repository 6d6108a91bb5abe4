/*
 * Reads the game's JSON data once, while a loader is being constructed, and then answers look-ups
 * for commands, teams, squads, texts, card layouts and intent profiles. A file passes from the
 * reader through text repair and a depth check into the JSON parser, and the load steps check the
 * resulting value entry by entry: bad entries are logged and left out, so a faulty file costs its
 * own data and not the whole load. Commands must be in place before squads, because building a
 * player filters his country's special moves against the loaded commands. The loader that entered
 * the tree last is reachable through a static pointer, which the static text look-up relies on.
 * Most look-ups answer a missing entry with null, an empty value or the caller's fallback.
 */
#include "game/utils/data_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/array.h"
#include "engine/core/json_variant.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/utf8.h"
#include "engine/platform/paths.h"
#include "game/resources/entry_reader.h"
#include "game/resources/range_report.h"
#include "game/utils/game_settings.h"

namespace game {

namespace reader = entry_reader;

namespace {

// Does not own the loader. It is set on entering the tree and cleared on leaving it or on
// destruction, so it is null before a loader has entered.
DataLoader* live_instance = nullptr;

constexpr const char* JSON_DIR = "assets/json";
// Used when the caller names no language and the settings are absent or give an empty code.
constexpr const char* LANGUAGE_FALLBACK = "zh_cn";
// Keys of the files' structure that more than one step reads.
constexpr const char* KEY_COMMANDS = "commands";
constexpr const char* KEY_TARGET_OPTIONS = "target_options";
constexpr const char* KEY_COUNTRY = "country";
constexpr const char* KEY_PLAYERS = "players";
constexpr const char* KEY_ID = "id";
constexpr const char* KEY_NAME = "name";
constexpr const char* KEY_ROLE_DEFAULT_COMMANDS = "role_default_commands";

// Compares the characters directly, so the bytes of non-ASCII text, negative where char is signed,
// need no cast as they would with std::isspace.
bool is_blank_char(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void report(const std::string& pattern, const std::vector<engine::Variant>& values) {
    engine::log::error(engine::format_text(pattern, values));
}

// The data files refer to roles as text, since the keys of a JSON object are strings: role 2 is
// looked up as "2", both in the default commands and in a command's list of eligible roles.
std::string role_text(int role) {
    return std::to_string(role);
}

// Required keys of a squads-file player entry; an entry lacking one is left out.
bool read_required_text(const engine::Dictionary& entry, const std::string& key, std::string& out) {
    return reader::text_form(entry.get(key), out) && !out.empty();
}

// Leaves `out` untouched when the value is not a number. It checks the kind alone; build_player
// holds the value to its limits afterwards, so a wild speed does not cost the player his place.
bool read_required_real(const engine::Dictionary& entry, const std::string& key, double& out) {
    const engine::Variant value = entry.get(key);
    if (!value.is_number()) return false;
    out = value.as_real();
    return true;
}

// Sane limits of a squad player's numbers; a value outside them is held to the nearer limit and
// reported once for the file. The shipped squads lie well inside; the limits keep a wild value
// (a speed of 1e308) from throwing players off the field or breaking a duel score.
// A carrier runs at his speed less 10: below 20 he would hardly move with the ball.
constexpr reader::Limits SPEED_LIMITS{20, 200};
// Power is a shot's speed in field units per second before the charge bonus.
constexpr reader::Limits POWER_LIMITS{10, 300};
// Technique, defence and the shot and head ratings sit on the duel scale of speed and power;
// the derived ratings of in-range stats stay inside. A shot or head below 0 stands for "from
// power".
constexpr reader::Limits DUEL_STAT_LIMITS{0, 300};
// The top leaves room for the derived ratings. The highest head rating comes from a defender with
// power, technique and defence at 300 and a body scale of 2.0: 165 + 60 + 45 + 94.5 + 8 = 372.5.
// The highest shot rating is a forward's, 180 + 105 + 20 = 305.
constexpr reader::Limits RATING_LIMITS{-1, 400};
// Spirit is also the guts maximum: sprints need 10 and commands cost up to some tens.
constexpr reader::Limits SPIRIT_LIMITS{10, 400};
// A rate of 0 is allowed and means no regeneration; a negative one is raised to 0 and so cannot
// drain the player.
constexpr reader::Limits GUTS_REGEN_LIMITS{0, 50};
constexpr reader::Limits STAR_RATING_LIMITS{0, 10};
// The record holds the body scale to 0.9..1.12; the head rating reads it before that, so only
// a value far out of any body's size is held here.
constexpr reader::Limits BODY_SCALE_LIMITS{0.5, 2.0};

// One line covers the held values of a whole file, so the callers pass the same report through the
// loop over their entries and call this after it. Nothing is logged when no value was held.
void report_held_values(const RangeReport& held, const std::string& path) {
    if (held.count() > 0) engine::log::error(held.line(path));
}

// Unlike the real-valued stats, a number outside the range fails here instead of being held, since
// skin and role are cast to enums and have no meaningful nearest value. The range is tested on the
// 64-bit number before the cast, so a huge value cannot wrap into a valid one. `out` keeps its old
// value on failure.
bool read_required_int(const engine::Dictionary& entry, const std::string& key, int64_t lowest,
                       int64_t highest, int& out) {
    int64_t number = 0;
    if (!reader::integer_part(entry.get(key), number) || number < lowest || number > highest) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

}  // namespace

DataLoader::DataLoader() : DataLoader(engine::paths::resolve(JSON_DIR)) {}

DataLoader::DataLoader(const std::string& json_dir) : DataLoader(json_dir, parse_json_file) {}

// The reader can be replaced, which lets the data come from somewhere other than disk. A
// replacement must return nil on failure and report the reason itself, because the load steps
// return on nil without logging. Loading runs in the constructor body, after the directory and the
// reader are set; both are used by the load steps.
DataLoader::DataLoader(const std::string& json_dir, FileReader read)
    : engine::Node("DataLoader"), json_dir_(json_dir), read_file_(std::move(read)) {
    load_all();
}

// Covers a loader destroyed while it is still the live one; without this the static pointer would
// dangle.
DataLoader::~DataLoader() {
    if (live_instance == this) live_instance = nullptr;
}

// May be null, so callers have to test it, as localized() does.
DataLoader* DataLoader::instance() {
    return live_instance;
}

// Replaces a loader that entered earlier. Construction alone does not make a loader live, though
// its data can already be read through the object itself.
void DataLoader::enter_tree() {
    live_instance = this;
}

// The comparison matters when two loaders overlap: if A enters, then B, and A leaves afterwards, B
// stays the live one.
void DataLoader::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

std::string DataLoader::path_of(const char* file) const {
    return (std::filesystem::path(json_dir_) / file).string();
}

// Loading ------------------------------------------------------------------------------------

void DataLoader::load_all() {
    // The placeholder takes index 0 and stands for no team, so real countries start at index 1.
    countries = {DEFAULT_COUNTRY};
    // Has to run before load_squads(): get_player_command_ids() reads the role lists and
    // get_player_special_move_ids() reads the commands and both special move tables while the
    // players are being built. With the order reversed the squads would load with empty command
    // lists.
    load_commands();
    // Said once here, for the run: team selection shows it and starts nothing.
    if (!has_usable_commands()) {
        report(
            "%s: no command is left for the players (no list of \"%s\" names a loaded "
            "command); command mode would offer nothing, so no match can start",
            {path_of(COMMANDS_FILE), std::string(KEY_ROLE_DEFAULT_COMMANDS)});
    }
    load_localization();
    load_command_card_ui();
    load_teams();
    load_squads();
    // Takes off the placeholder. It was put in above and the load steps only append to the list,
    // so the subtraction cannot go below zero. With the placeholder and one loaded squad the size
    // is 2 and the count is 1.
    const size_t valid_countries = countries.size() - 1;
    if (valid_countries < MIN_MATCH_COUNTRIES) {
        report(
            "%s: %d %s a valid squad; a match needs %d, so neither a friendly nor a cup can "
            "start",
            {path_of(SQUADS_FILE), static_cast<int64_t>(valid_countries),
             std::string(valid_countries == 1 ? "country has" : "countries have"),
             static_cast<int64_t>(MIN_MATCH_COUNTRIES)});
    }
    load_player_intent_profiles();
}

std::string DataLoader::strip_trailing_commas(const std::string& json_text) {
    std::string out;
    out.reserve(json_text.size());
    for (size_t i = 0; i < json_text.size(); ++i) {
        if (json_text[i] == ',') {
            size_t next = i + 1;
            while (next < json_text.size() && is_blank_char(json_text[next])) ++next;
            if (next < json_text.size() && (json_text[next] == '}' || json_text[next] == ']')) {
                i = next - 1;  // the closing character is copied on the next turn
                continue;
            }
        }
        out += json_text[i];
    }
    return out;
}

// Walks the text once and returns the greatest number of brackets open at the same time: {"a":[1]}
// gives 2 and a bare number gives 0. Brackets inside quoted text do not count. Objects and arrays
// share one counter and need not match, because malformed text is left for the parser to refuse.
int DataLoader::nesting_depth(const std::string& json_text) {
    int depth = 0;
    int deepest = 0;
    bool quoted = false;
    for (size_t i = 0; i < json_text.size(); ++i) {
        const char c = json_text[i];
        if (quoted) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote perhaps
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            // The increment comes before the comparison, so the bracket just opened counts as a
            // level.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth test in the condition above keeps a stray closing bracket from taking the
            // counter below zero, which would hide levels opened later.
            --depth;
        }
    }
    return deepest;
}

// Replaces numbers too large for a double by the largest finite double of the same sign. The JSON
// parser throws on such a number, and one wild value would then lose the whole file; this way it
// arrives as a finite number that the range limits can hold. As an example, 1e400 becomes
// 1.7976931348623157e+308 and -1e400 its negative. Numbers inside quoted text are skipped, and
// numbers too small to represent are left alone.
std::string DataLoader::cap_overflowing_numbers(const std::string& json_text) {
    // Only a number with an exponent, or with more digits than a real's range, can overflow.
    constexpr size_t LONGEST_FINITE_DIGITS = 300;
    auto number_char = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    std::string out;
    // Text is copied in stretches: each replacement appends what lies between the last one and
    // itself. Zero at the end therefore means that nothing was replaced.
    size_t copied = 0;  // json_text before this is in `out` already
    bool quoted = false;
    for (size_t i = 0; i < json_text.size(); ++i) {
        const char c = json_text[i];
        if (quoted) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            continue;
        }
        // A JSON number begins with a digit or a minus sign; the point, the plus sign and the
        // exponent letter can only follow.
        if (c != '-' && (c < '0' || c > '9')) continue;
        size_t end = i;
        while (end < json_text.size() && number_char(json_text[end])) ++end;
        const std::string token = json_text.substr(i, end - i);
        // Cheap test that spares ordinary numbers the conversion. A token of up to 300 characters
        // without an exponent stays below 1e300, well under the largest double of about 1.8e308.
        const bool may_overflow =
            token.find_first_of("eE") != std::string::npos || token.size() > LONGEST_FINITE_DIGITS;
        if (may_overflow && std::isinf(std::strtod(token.c_str(), nullptr))) {
            out.append(json_text, copied, i - copied);
            out += token[0] == '-' ? "-" : "";
            char largest[32];
            // 17 significant digits are enough for a double to read back as exactly the same
            // value, so the replacement does not round up to infinity again.
            std::snprintf(largest, sizeof largest, "%.17g", std::numeric_limits<double>::max());
            out += largest;
            copied = end;
        }
        // Goes to the token's last character, since the loop adds one. The token holds at least
        // the character that started it, so `end` is past `i` and the scan moves forward.
        i = end - 1;
    }
    if (copied == 0) return json_text;
    out.append(json_text, copied, std::string::npos);
    return out;
}

// Returns nil both when the file cannot be read and when its text is refused, and logs the reason
// in either case. Callers need to test for nil but not to log again.
engine::Variant DataLoader::parse_json_file(const std::string& path) {
    std::string text;
    if (!engine::paths::file_exists(path) || !engine::paths::read_text_file(path, text)) {
        report("could not find or load %s", {path});
        return {};
    }
    return parse_json_text(text, path);
}

engine::Variant DataLoader::parse_json_text(const std::string& file_text, const std::string& path) {
    // Both repairs come before the parse, because the parser accepts neither trailing commas nor
    // overflowing numbers. The depth is then measured on the same repaired text that is parsed.
    const std::string text = cap_overflowing_numbers(strip_trailing_commas(file_text));
    // Refused before the parse: what walks the parsed value goes by recursion.
    if (nesting_depth(text) > MAX_NESTING_DEPTH) {
        report("could not parse %s: nested more than %d levels deep",
               {path, static_cast<int64_t>(MAX_NESTING_DEPTH)});
        return {};
    }
    try {
        // The ordered variant keeps object keys in the order of the file, where the plain json
        // type would sort them.
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
        // Nil is what a failed read gives back, so a file of null would pass unnoticed.
        if (json.is_null()) {
            report("%s: the file holds only null; nothing loaded from it", {path});
            return {};
        }
        // Stays inside the try block; the handler catches the base class of the library's
        // exceptions, so number and type errors end in the same log line as syntax errors.
        return engine::variant_from_json(json);
    } catch (const nlohmann::json::exception& error) {
        report("could not parse %s: %s", {path, std::string(error.what())});
        return {};
    }
}

// Fills the command table and then the three tables that hand commands out. If the file is
// unreadable or its top level is no object, all four stay empty and load_all() reports that no
// usable command is left.
void DataLoader::load_commands() {
    const std::string path = path_of(COMMANDS_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    if (!parsed.is_dictionary()) {
        report("%s: the top level is not an object; no commands loaded", {path});
        return;
    }
    const engine::Dictionary data = parsed.as_dictionary();
    const engine::Variant entries = data.get(KEY_COMMANDS);
    // A missing list is not an error at this point. It leaves the command table empty, and the
    // check in load_all() reports the consequence.
    if (!entries.is_nil() && !entries.is_array()) {
        report("%s: \"commands\" is not a list; no commands loaded", {path});
    }
    RangeReport held;
    const engine::Array list = entries.as_array();
    for (size_t i = 0; i < list.size(); ++i) {
        const int64_t entry_index = static_cast<int64_t>(i);
        if (!list[i].is_dictionary()) {
            report("%s: command entry %d is not an object; skipped", {path, entry_index});
            continue;
        }
        const engine::Dictionary entry = list[i].as_dictionary();
        // Stored under "", a command would stand in no menu: every menu asks for commands by id.
        const std::string id = reader::text(entry, KEY_ID, "");
        if (id.empty()) {
            report("%s: command entry %d has no \"id\"; skipped", {path, entry_index});
            continue;
        }
        // The first entry wins, in contrast to teams and intent profiles, where a later entry
        // replaces an earlier one.
        if (commands.count(id) != 0) {
            report("%s: command %s is listed again (entry %d); the first entry is kept",
                   {path, id, entry_index});
            continue;
        }
        auto command = std::make_shared<CommandResource>();
        command->load_from_dict(entry, &held);
        commands[id] = command;
    }
    report_held_values(held, path);
    // The tables differ in their keys: role number as text for the default commands, country for
    // the country moves, and "country|name" for a player's own moves. Ids in them are not checked
    // here; unknown ones are filtered by the functions that use them.
    role_default_commands = data.get(KEY_ROLE_DEFAULT_COMMANDS).as_dictionary();
    country_default_special_moves = data.get("country_default_special_moves").as_dictionary();
    player_special_moves = data.get("player_special_moves").as_dictionary();
}

// True as soon as one role's list names a loaded command. It does not promise that every role has
// one.
bool DataLoader::has_usable_commands() const {
    for (const auto& [role, ids] : role_default_commands) {
        for (const std::string& id : reader::text_list(ids)) {
            if (get_command(id) != nullptr) return true;
        }
    }
    return false;
}

void DataLoader::load_localization() {
    const std::string path = path_of(LOCALIZATION_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    if (!parsed.is_dictionary()) {
        report("%s: the top level is not an object; no texts loaded", {path});
        return;
    }
    localization = parsed.as_dictionary();
}

void DataLoader::load_command_card_ui() {
    const std::string path = path_of(COMMAND_CARD_UI_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    if (!parsed.is_dictionary()) {
        report("%s: the top level is not an object; no card layouts loaded", {path});
        return;
    }
    command_card_ui = parsed.as_dictionary();
}

// Profiles are separate from squads: a country can have a profile without a squad, and a squad
// without a profile still gets a display name made from its id.
void DataLoader::load_teams() {
    const std::string path = path_of(TEAMS_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    if (!parsed.is_dictionary()) {
        report("%s: the top level is not an object; no teams loaded", {path});
        return;
    }
    const engine::Variant entries = parsed.as_dictionary().get("teams");
    if (!entries.is_nil() && !entries.is_array()) {
        report("%s: \"teams\" is not a list; no teams loaded", {path});
    }
    RangeReport held;
    for (const auto& entry : entries.as_array()) {
        if (!entry.is_dictionary()) {
            report("%s: a team entry is not an object; skipped", {path});
            continue;
        }
        auto team = std::make_shared<TeamResource>();
        team->load_from_dict(entry.as_dictionary(), &held);
        // A country listed twice keeps its later profile.
        teams[team->country] = team;
    }
    report_held_values(held, path);
}

void DataLoader::load_squads() {
    const std::string path = path_of(SQUADS_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    if (!parsed.is_array()) {
        report("%s: the top level is not a list; no squads loaded", {path});
        return;
    }
    const engine::Array teams_list = parsed.as_array();
    RangeReport held;
    // The index is passed along for the log lines, which name a faulty team by its position
    // because it may have no readable country.
    for (size_t i = 0; i < teams_list.size(); ++i) load_squad_team(teams_list[i], i, held);
    report_held_values(held, path);
}

// A team joins the country list only with exactly six valid players: the match, the formation
// tables and the cup all count on six. A country joins it once: the first valid entry stands.
void DataLoader::load_squad_team(const engine::Variant& team, size_t index, RangeReport& held) {
    const std::string path = path_of(SQUADS_FILE);
    const engine::Dictionary entry = team.as_dictionary();
    std::string country;
    if (!team.is_dictionary() || !read_required_text(entry, KEY_COUNTRY, country) ||
        !entry.get(KEY_PLAYERS).is_array()) {
        report("%s: team %d has no \"country\" or no \"players\" list; skipped",
               {path, static_cast<int64_t>(index)});
        return;
    }
    if (country == DEFAULT_COUNTRY) {
        report("%s: team %d is named %s, the placeholder that stands for no team; skipped",
               {path, static_cast<int64_t>(index), country});
        return;
    }
    // Tested before the players are built, so a repeated entry adds nothing to the range report.
    // An entry that was refused earlier is not in the table and does not block a later, valid one
    // for the same country.
    if (squads.count(country) != 0) {
        report("%s: %s is listed again (team %d); the first entry is kept",
               {path, country, static_cast<int64_t>(index)});
        return;
    }
    std::vector<std::shared_ptr<PlayerResource>> players;
    for (const auto& player_entry : entry.get(KEY_PLAYERS).as_array()) {
        if (!player_entry.is_dictionary()) {
            report("%s: a player of %s is not an object; skipped", {path, country});
            continue;
        }
        if (auto player = build_player(country, player_entry.as_dictionary(), held)) {
            players.push_back(player);
        }
    }
    // Invalid players have been dropped by now, so seven entries with one bad one pass, while six
    // entries with one bad one cost the country its place.
    if (static_cast<int>(players.size()) != SQUAD_SIZE) {
        report("%s: %s has %d valid players instead of %d; team skipped",
               {path, country, static_cast<int64_t>(players.size()), SQUAD_SIZE});
        return;
    }
    // Has to come before the move below, which empties `players`. Repeated names are logged but do
    // not cost the team its place.
    report_repeated_names(country, players);
    // The list and the table are extended together, past the last check, so the countries after
    // the placeholder are exactly those that have a squad.
    countries.push_back(country);
    squads[country] = std::move(players);
}

// Targets, special moves and intent profiles find a player by his name: players who share one
// are told apart by none of them, and a menu of targets shows the same name twice.
void DataLoader::report_repeated_names(
    const std::string& country, const std::vector<std::shared_ptr<PlayerResource>>& players) const {
    std::map<std::string, int64_t> count;
    std::vector<std::string> order;
    for (const auto& player : players) {
        // The old count is compared, so a name enters `order` on its first appearance and is
        // reported once, in squad order. For the names A, B, A the order is A, B with counts 2 and
        // 1, which gives one line, for A.
        if (count[player->full_name]++ == 0) order.push_back(player->full_name);
    }
    for (const std::string& name : order) {
        if (count[name] < 2) continue;
        report("%s: %s has %d players named %s; each needs a name of his own",
               {path_of(SQUADS_FILE), country, count[name], name});
    }
}

// Turns one squad entry into a player, or returns null if name, skin, role, speed or power is
// unusable. Other keys are optional and take defaults, several of them worked out from stats
// already read. Values are held to their limits before defaults are derived from them, so a wild
// speed does not carry over into technique or defence.
std::shared_ptr<PlayerResource> DataLoader::build_player(const std::string& country,
                                                         const engine::Dictionary& entry,
                                                         RangeReport& held) const {
    const std::string path = path_of(SQUADS_FILE);
    std::string name;
    int skin = 0;
    int role = 0;
    double speed = 0.0;
    double power = 0.0;
    const char* missing = nullptr;
    // The chain stops at the first bad key, so a player lacking several is reported for one of
    // them. The name is read first because the log line uses it.
    if (!read_required_text(entry, KEY_NAME, name)) {
        missing = "name";
    } else if (!read_required_int(entry, "skin", 0, 2, skin)) {
        missing = "skin";
    } else if (!read_required_int(entry, "role", 0, 3, role)) {
        missing = "role";
    } else if (!read_required_real(entry, "speed", speed)) {
        missing = "speed";
    } else if (!read_required_real(entry, "power", power)) {
        missing = "power";
    }
    if (missing != nullptr) {
        report("%s: a player of %s (%s) lacks a valid \"%s\"; skipped",
               {path, country, name.empty() ? std::string("no name") : name, std::string(missing)});
        return nullptr;
    }

    // Puts the player in front of the key in the range report, as in "country|name speed", since
    // one report covers the whole file.
    const std::string subject = get_player_intent_profile_key(country, name) + " ";
    auto real = [&](const char* key, double fallback, reader::Limits limits) {
        return reader::real_within(entry, key, fallback, limits, &held, subject + key);
    };
    speed = reader::hold(speed, SPEED_LIMITS, &held, subject + "speed");
    power = reader::hold(power, POWER_LIMITS, &held, subject + "power");
    // Later defaults are taken from earlier values, so the keys are read in this order.
    const std::string alias_en = reader::text(entry, "alias_en", "");
    // Without a technique of his own a player gets his speed, already held to 20..200.
    const double technique = real("technique", speed, DUEL_STAT_LIMITS);
    const bool back_line = role == static_cast<int>(PlayerRole::GOALIE) ||
                           role == static_cast<int>(PlayerRole::DEFENSE);
    // Goalkeepers and defenders default to their power, others to speed plus 70: a midfielder with
    // speed 90 gets 160. Speed ends at 200, so the default reaches 270 at most and stays inside
    // the limit of 300.
    const double defense = real("defense", back_line ? power : speed + 70.0, DUEL_STAT_LIMITS);
    // The default runs from 102 at power 10 to 160 at power 300. A power of 150 gives 130.
    const double spirit = real("spirit", 100.0 + 0.2 * power, SPIRIT_LIMITS);
    // The first key wins, the second is its fallback, and the constant comes last. The inner read
    // is an argument and runs in any case, so an out-of-range "spirit_regen_per_sec" is held and
    // reported even where "guts_regen_per_sec" is given.
    const double guts_regen =
        real("guts_regen_per_sec",
             real("spirit_regen_per_sec", DEFAULT_GUTS_REGEN_PER_SEC, GUTS_REGEN_LIMITS),
             GUTS_REGEN_LIMITS);
    const std::string portrait =
        reader::text(entry, "portrait_path", default_portrait_path(country, name));
    const int star_rating = static_cast<int>(reader::integer_within(
        entry, "star_rating", 1, STAR_RATING_LIMITS, &held, subject + "star_rating"));
    const std::string role_note = reader::text(entry, "role_note", "");
    // "body_scale" wins over "stature", which is read either way, and 1.0 applies when neither is
    // given.
    const double body_scale =
        real("body_scale", real("stature", 1.0, BODY_SCALE_LIMITS), BODY_SCALE_LIMITS);
    const std::string hair_style = reader::text(entry, "hair_style", "");
    const std::string hair_color = reader::text(entry, "hair_color", "");
    // Both ratings need the final technique, and the head rating also the final defence and body
    // scale, so they are read last.
    const double shot = real("shot", derive_shot_rating(role, power, technique), RATING_LIMITS);
    const double head = real(
        "head", derive_head_rating(role, power, technique, defense, body_scale), RATING_LIMITS);

    // The id lists are worked out now and stored in the player; a later change to the loader's
    // tables would not reach him.
    return std::make_shared<PlayerResource>(
        name, alias_en, static_cast<PlayerSkinColor>(skin), static_cast<PlayerRole>(role), speed,
        power, technique, defense, spirit, guts_regen, portrait, star_rating,
        get_player_command_ids(country, name, role),
        get_player_special_move_ids(country, name, role, star_rating), role_note, body_scale,
        hair_style, hair_color, shot, head);
}

// Accepts two layouts: a bare list, or an object that holds the list under "profiles".
void DataLoader::load_player_intent_profiles() {
    const std::string path = path_of(PLAYER_INTENT_PROFILES_FILE);
    const engine::Variant parsed = read_file_(path);
    if (parsed.is_nil()) return;
    engine::Variant list = parsed;
    if (parsed.is_dictionary()) list = parsed.as_dictionary().get("profiles");
    if (!list.is_array()) {
        report("%s: no list of profiles found; no intent profiles loaded", {path});
        return;
    }
    for (const auto& item : list.as_array()) {
        const engine::Dictionary profile = item.as_dictionary();
        const std::string country = reader::text(profile, KEY_COUNTRY, "");
        const std::string player = reader::text(profile, "player", "");
        // The texts above are read before the kind is tested; an item that is no object is refused
        // here whatever they hold.
        if (!item.is_dictionary() || country.empty() || player.empty()) {
            report("%s: a profile that is no object or lacks \"country\" or \"player\"; skipped",
                   {path});
            continue;
        }
        // A later profile for the same player replaces the earlier one. The player is not looked
        // up in the squads, so a misspelt name loads without a message and is simply never found.
        // The deep copy keeps the stored profile apart from the parsed list.
        player_intent_profiles[get_player_intent_profile_key(country, player)] =
            profile.duplicate(true);
    }
}

// Derived ratings and id lists ---------------------------------------------------------------

double DataLoader::derive_shot_rating(int role, double power, double technique) {
    switch (static_cast<PlayerRole>(role)) {
        case PlayerRole::GOALIE:
            return 0.35 * power + 0.15 * technique + 40.0;
        case PlayerRole::DEFENSE:
            return 0.35 * power + 0.25 * technique + 35.0;
        case PlayerRole::MIDFIELD:
            return 0.48 * power + 0.40 * technique + 20.0;
        case PlayerRole::OFFENSE:
            return 0.60 * power + 0.35 * technique + 20.0;
    }
    return power;
}

double DataLoader::derive_head_rating(int role, double power, double technique, double defense,
                                      double body_scale) {
    // Size counts from a scale of 0.95 upwards: 1.05 adds 9 points, while 0.90 would give -4.5 and
    // is held at 0, so a small player is not marked down.
    const double body_bonus = std::max(0.0, (body_scale - 0.95) * 90.0);
    double role_bonus = 0.0;
    if (role == static_cast<int>(PlayerRole::DEFENSE)) role_bonus = 8.0;
    if (role == static_cast<int>(PlayerRole::OFFENSE)) role_bonus = 5.0;
    return 0.55 * power + 0.2 * defense + 0.15 * technique + body_bonus + role_bonus;
}

// Spaces in the name become hyphens and full stops are dropped: "J. Doe" gives "j-doe". The
// country is only put into lower case and keeps its spaces. Letters outside ASCII pass through
// unchanged, since no byte of a multi-byte UTF-8 character equals a space or a full stop. The path
// is not checked for an existing file.
std::string DataLoader::default_portrait_path(const std::string& country, const std::string& name) {
    std::string file_name;
    for (char c : engine::utf8::to_lower_ascii(name)) {
        if (c == ' ') {
            file_name += '-';
        } else if (c != '.') {
            file_name += c;
        }
    }
    return "assets/art/portraits/" + engine::utf8::to_lower_ascii(country) + "-" + file_name +
           ".png";
}

// Keeps the order of first appearance, also against ids already in `result`. Whether an id names a
// loaded command is not tested.
void DataLoader::append_unique_ids(std::vector<std::string>& result, const engine::Variant& ids) {
    for (const auto& id : reader::text_list(ids)) {
        if (std::find(result.begin(), result.end(), id) == result.end()) result.push_back(id);
    }
}

bool DataLoader::is_country_default_special_eligible(const CommandResource& command, int role,
                                                     int star_rating) {
    // A minimum of 0 means no star requirement. With a minimum of 4, a player with 3 stars is
    // refused and one with 4 passes.
    if (command.min_star_rating != 0 && star_rating < command.min_star_rating) return false;
    const auto& roles = command.eligible_roles;
    // An empty list of roles admits every role.
    return roles.empty() || std::find(roles.begin(), roles.end(), role_text(role)) != roles.end();
}

// Stricter than append_unique_ids(): an id is kept if its command is loaded and suits the player's
// role and stars. This is why the commands have to be loaded before the squads.
void DataLoader::append_country_default_special_ids(std::vector<std::string>& result,
                                                    const engine::Variant& ids, int role,
                                                    int star_rating) const {
    for (const auto& id : reader::text_list(ids)) {
        const auto command = get_command(id);
        if (command == nullptr ||
            !is_country_default_special_eligible(*command, role, star_rating)) {
            continue;
        }
        if (std::find(result.begin(), result.end(), id) == result.end()) result.push_back(id);
    }
}

// The role alone decides; country and name are ignored. A role without a list gives an empty
// result.
std::vector<std::string> DataLoader::get_player_command_ids(const std::string& /*country*/,
                                                            const std::string& /*player_name*/,
                                                            int role) const {
    std::vector<std::string> result;
    append_unique_ids(result, role_default_commands.get(role_text(role)));
    return result;
}

std::vector<std::string> DataLoader::get_player_special_move_ids(const std::string& country,
                                                                 const std::string& player_name,
                                                                 int role, int star_rating) const {
    std::vector<std::string> result;
    // Country moves come first, so a move that also stands in the player's own list keeps its
    // place among them and appears once.
    append_country_default_special_ids(result, country_default_special_moves.get(country), role,
                                       star_rating);
    // A player's own moves are his by name: no test of command or eligibility here.
    append_unique_ids(
        result, player_special_moves.get(get_player_intent_profile_key(country, player_name)));
    return result;
}

// Look-ups -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<PlayerResource>> DataLoader::get_squad(
    const std::string& country) const {
    // The list is returned by value, but its entries point to the loader's own players: a change
    // made to a player through it shows in later look-ups too.
    auto it = squads.find(country);
    return it == squads.end() ? std::vector<std::shared_ptr<PlayerResource>>{} : it->second;
}

std::shared_ptr<TeamResource> DataLoader::get_team_profile(const std::string& country) const {
    auto it = teams.find(country);
    return it == teams.end() ? nullptr : it->second;
}

std::string DataLoader::get_team_display_name(const std::string& country,
                                              const std::string& language_code) const {
    // Without a profile the name is made from the id, and the language has no effect on it.
    if (auto team = get_team_profile(country)) return team->get_display_name(language_code);
    return TeamResource::capitalize_id(country);
}

std::shared_ptr<CommandResource> DataLoader::get_command(const std::string& command_id) const {
    auto it = commands.find(command_id);
    return it == commands.end() ? nullptr : it->second;
}

// Keeps the order of the ids and drops those without a loaded command, so the result can be
// shorter than the input and positions in the two lists need not match. The entries are the
// loader's shared command objects, not copies.
std::vector<std::shared_ptr<CommandResource>> DataLoader::get_player_commands(
    const std::vector<std::string>& command_ids) const {
    std::vector<std::shared_ptr<CommandResource>> out;
    for (const auto& id : command_ids) {
        if (auto command = get_command(id)) out.push_back(command);
    }
    return out;
}

std::vector<std::shared_ptr<CommandResource>> DataLoader::get_player_special_moves(
    const std::vector<std::string>& special_move_ids) const {
    return get_player_commands(special_move_ids);
}

// For callers without a loader at hand. It can be used before a loader has entered the tree; the
// caller then gets the fallback.
std::string DataLoader::localized(const std::string& key, const std::string& fallback) {
    const DataLoader* data = instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : fallback;
}

std::string DataLoader::get_localized_text(const std::string& key, const std::string& fallback,
                                           const std::string& language_code) const {
    if (key.empty() || !localization.has(key)) return fallback;
    const engine::Variant entry_value = localization.get(key);
    if (!entry_value.is_dictionary()) return fallback;
    const engine::Dictionary entry = entry_value.as_dictionary();

    // The caller's language comes first, then the one from the settings if they exist, then the
    // built-in default.
    std::string language = language_code;
    if (language.empty() && GameSettings::instance() != nullptr) {
        language = GameSettings::instance()->get_language_code();
    }
    if (language.empty()) language = LANGUAGE_FALLBACK;

    // A missing entry, one that has no text form and an empty text all come out as "", which sends
    // the search on to the next language.
    auto text_in = [&](const std::string& code) {
        std::string text;
        return reader::text_form(entry.get(code), text) ? text : std::string();
    };
    std::string text = text_in(language);
    // A text missing in the chosen language is looked for in these two before the caller's
    // fallback is used. A translation left empty therefore shows another language's text and not a
    // blank.
    if (text.empty()) text = text_in(GameSettings::LANGUAGE_ZH_CN);
    if (text.empty()) text = text_in(GameSettings::LANGUAGE_EN);
    return text.empty() ? fallback : text;
}

engine::Variant DataLoader::card_entry(const std::string& command_id) const {
    return command_card_ui.get(KEY_COMMANDS).as_dictionary().get(command_id);
}

// Returns a deep copy that the caller may change without touching the loaded layout. An unknown
// command, or an entry that is no object, gives an empty dictionary.
engine::Dictionary DataLoader::get_command_card_config(const std::string& command_id) const {
    const engine::Variant entry = card_entry(command_id);
    return entry.is_dictionary() ? entry.as_dictionary().duplicate(true) : engine::Dictionary();
}

// Same look-up without the deep copy, for callers that only read. Whoever wants to change the
// result should take get_command_card_config() instead.
engine::Dictionary DataLoader::view_command_card_config(const std::string& command_id) const {
    const engine::Variant entry = card_entry(command_id);
    return entry.is_dictionary() ? entry.as_dictionary() : engine::Dictionary();
}

engine::Dictionary DataLoader::get_target_card_config(const std::string& target_kind) const {
    const engine::Variant entry =
        command_card_ui.get(KEY_TARGET_OPTIONS).as_dictionary().get(target_kind);
    return entry.is_dictionary() ? entry.as_dictionary().duplicate(true) : engine::Dictionary();
}

// The card layout may name its own text key; otherwise the key is built from the id, so "pass"
// looks for "command.pass". If there is no such text, the name from the command file is shown. A
// null command gives an empty title.
std::string DataLoader::get_command_title(const CommandResource* command) const {
    if (command == nullptr) return "";
    std::string key = reader::text(card_entry(command->id).as_dictionary(), "title_key", "");
    if (key.empty()) key = "command." + command->id;
    return get_localized_text(key, command->display_name);
}

std::string DataLoader::get_command_description(const CommandResource* command) const {
    if (command == nullptr) return "";
    std::string key = reader::text(card_entry(command->id).as_dictionary(), "description_key", "");
    // Differs from the title's key by its ending, so both texts of a command can stand side by
    // side in the localization file.
    if (key.empty()) key = "command." + command->id + ".description";
    return get_localized_text(key, command->description);
}

// Returns a deep copy, or an empty dictionary for a player without a profile, so the caller cannot
// tell a missing profile from an empty one.
engine::Dictionary DataLoader::get_player_intent_profile(const std::string& country,
                                                         const std::string& player_name) const {
    auto it = player_intent_profiles.find(get_player_intent_profile_key(country, player_name));
    return it == player_intent_profiles.end() ? engine::Dictionary() : it->second.duplicate(true);
}

// Leaves out the deep copy made by get_player_intent_profile(); meant for reading.
engine::Dictionary DataLoader::view_player_intent_profile(const std::string& country,
                                                          const std::string& player_name) const {
    auto it = player_intent_profiles.find(get_player_intent_profile_key(country, player_name));
    return it == player_intent_profiles.end() ? engine::Dictionary() : it->second;
}

// One format serves the intent profiles, the players' own special moves and the names in the range
// report. The special move file has its keys written out in this form, so a change here would cut
// players off from the moves listed there. Case and spaces count, as nothing is normalised.
std::string DataLoader::get_player_intent_profile_key(const std::string& country,
                                                      const std::string& player_name) {
    return country + "|" + player_name;
}

}  // namespace game
