// Fuzz entry point of the data loader. The first byte picks one of the six data files, the rest
// is that file's text. A store is built from that file alone, joined by the one shipped file its
// step meets while loading (the squads take default specials from the commands, the commands'
// lists are read for the squads, texts and card layouts title commands). The companions are cut
// short (a few entries of each long list) and parsed once per process, so an input costs one
// parse and a small store. After loading, every look-up the game makes at start is asked, of
// the store's own countries, players and commands and of the shipped ones.
// Built for libFuzzer with clang (./fuzz), and with the replay main for the ordinary tests.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "game/utils/data_loader.h"

namespace {

namespace fs = std::filesystem;
using game::DataLoader;

const char* const FILES[] = {
    DataLoader::COMMANDS_FILE,        DataLoader::LOCALIZATION_FILE,
    DataLoader::COMMAND_CARD_UI_FILE, DataLoader::TEAMS_FILE,
    DataLoader::SQUADS_FILE,          DataLoader::PLAYER_INTENT_PROFILES_FILE};
constexpr size_t FILE_COUNT = sizeof(FILES) / sizeof(FILES[0]);
// Entries kept of each long list of a companion file: three teams, twelve commands, ...
constexpr size_t TOP_LIST_KEPT = 3;
constexpr size_t INNER_LIST_KEPT = 12;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file with its long lists cut short; as it stands when it does not parse.
std::string cut_short(const std::string& text) {
    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(DataLoader::strip_trailing_commas(text), nullptr, false);
    if (json.is_discarded()) return text;
    if (json.is_array() && json.size() > TOP_LIST_KEPT) {
        json.erase(json.begin() + TOP_LIST_KEPT, json.end());
    } else if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (value.is_array() && value.size() > INNER_LIST_KEPT)
                value.erase(value.begin() + INNER_LIST_KEPT, value.end());
        }
    }
    return json.dump(1);
}

// The companion files, each parsed once per process, by file name, and the countries, players
// and commands they name.
struct Companions {
    Companions() {
        const fs::path shipped_dir = fs::path(SOCCER_SOURCE_DIR) / "assets" / "json";
        for (const char* file : FILES) {
            const fs::path path = shipped_dir / file;
            parsed[file] = DataLoader::parse_json_text(cut_short(read_file(path)), path.string());
        }
        for (const auto& team : parsed[DataLoader::SQUADS_FILE].as_array()) {
            const std::string country = team.as_dictionary().get("country").as_string();
            countries.push_back(country);
            for (const auto& player : team.as_dictionary().get("players").as_array())
                players.emplace_back(country, player.as_dictionary().get("name").as_string());
        }
        const engine::Dictionary commands = parsed[DataLoader::COMMANDS_FILE].as_dictionary();
        for (const auto& command : commands.get("commands").as_array())
            command_ids.push_back(command.as_dictionary().get("id").as_string());
        // The loader reports every fault of the data on the error stream: thousands of lines a
        // second would only slow the fuzzer down. Sanitizer reports do not go through it.
        std::cerr.rdbuf(nullptr);
    }

    // The shipped file that joins a fuzzed one in its store; "" for none.
    static std::string partner(const std::string& fuzzed) {
        if (fuzzed == DataLoader::COMMANDS_FILE) return DataLoader::SQUADS_FILE;
        if (fuzzed == DataLoader::SQUADS_FILE || fuzzed == DataLoader::LOCALIZATION_FILE ||
            fuzzed == DataLoader::COMMAND_CARD_UI_FILE) {
            return DataLoader::COMMANDS_FILE;
        }
        return "";
    }

    std::map<std::string, engine::Variant> parsed;
    std::vector<std::string> countries;
    std::vector<std::pair<std::string, std::string>> players;
    std::vector<std::string> command_ids;
};

void add_unique(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// What the game asks of the store from team selection to kick-off, and what the HUD and the
// command menus look up; each command once, however many players hold it.
void exercise(const DataLoader& loader, const Companions& shipped) {
    loader.has_usable_commands();
    std::vector<std::string> countries = shipped.countries;
    for (const std::string& country : loader.get_countries()) add_unique(countries, country);
    std::vector<std::string> command_ids = shipped.command_ids;
    for (const std::string& country : countries) {
        loader.get_team_profile(country);
        loader.get_team_display_name(country, "en");
        loader.get_team_display_name(country, "zh_cn");
        for (const auto& player : loader.get_squad(country)) {
            if (!player) continue;
            player->get_display_name("en");
            for (const auto& id : player->command_ids) add_unique(command_ids, id);
            for (const auto& id : player->special_move_ids) add_unique(command_ids, id);
            loader.get_player_intent_profile(country, player->full_name);
            loader.get_player_command_ids(country, player->full_name, 0);
        }
    }
    for (const auto& [country, name] : shipped.players) {
        loader.get_player_intent_profile(country, name);
    }
    for (const auto& command : loader.get_player_commands(command_ids)) {
        if (!command) continue;
        loader.get_command_title(command);
        loader.get_command_description(command);
        loader.get_command_card_config(command->id);
    }
    loader.get_target_card_config("teammate");
    loader.get_target_card_config("area");
    for (const char* key : {"ui.main.friendly", "ui.command.marked_by", "command.pass"}) {
        loader.get_localized_text(key, "fallback", "en");
        loader.get_localized_text(key, "fallback", "zh_cn");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Companions companions;
    if (size == 0) return 0;
    const std::string fuzzed = FILES[data[0] % FILE_COUNT];
    const std::string partner = Companions::partner(fuzzed);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The store only reads what it is handed, so the companions are shared, not copied.
    DataLoader loader("fuzz", [&](const std::string& path) {
        const std::string file = fs::path(path).filename().string();
        if (file == fuzzed) return DataLoader::parse_json_text(text, path);
        return file == partner ? companions.parsed.at(file) : engine::Variant();
    });
    exercise(loader, companions);
    return 0;
}
