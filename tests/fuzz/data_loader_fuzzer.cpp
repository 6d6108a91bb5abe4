// Fuzz entry point of the data loader. The first byte picks one of the six data files, the rest
// is that file's text; the other five are the shipped ones cut short (a few entries of each
// long list), so a fuzzed squads file still meets real commands and texts and a run stays
// quick. After loading, every look-up the game makes at start is asked.
// Built for libFuzzer with clang (./fuzz), and with the replay main for the ordinary tests.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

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

void write_file(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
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

// A scratch folder holding the companion files, made once per process and removed at its end.
struct Scratch {
    Scratch() {
        dir = fs::temp_directory_path() / ("soccer-fuzz-data-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path shipped_dir = fs::path(SOCCER_SOURCE_DIR) / "assets" / "json";
        for (const char* file : FILES) {
            shipped.push_back(cut_short(read_file(shipped_dir / file)));
            write_file(dir / file, shipped.back().data(), shipped.back().size());
        }
        // The loader reports every fault of the data on the error stream: thousands of lines a
        // second would only slow the fuzzer down. Sanitizer reports do not go through it.
        std::cerr.rdbuf(nullptr);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    std::vector<std::string> shipped;
};

// What the game asks of the store from team selection to kick-off, and what the HUD and the
// command menus look up.
void exercise(const DataLoader& loader) {
    for (const std::string& country : loader.get_countries()) {
        loader.get_team_profile(country);
        loader.get_team_display_name(country, "en");
        loader.get_team_display_name(country, "zh_cn");
        for (const auto& player : loader.get_squad(country)) {
            if (!player) continue;
            player->get_display_name("en");
            for (const auto& command : loader.get_player_commands(player->command_ids)) {
                if (!command) continue;
                loader.get_command_title(command);
                loader.get_command_description(command);
                loader.get_command_card_config(command->id);
            }
            loader.get_player_special_moves(player->special_move_ids);
            loader.get_player_intent_profile(country, player->full_name);
            loader.get_player_command_ids(country, player->full_name, 0);
        }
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
    static Scratch scratch;
    if (size == 0) return 0;
    const size_t which = data[0] % FILE_COUNT;
    const fs::path path = scratch.dir / FILES[which];
    write_file(path, reinterpret_cast<const char*>(data + 1), size - 1);
    {
        DataLoader loader(scratch.dir.string());
        exercise(loader);
    }
    const std::string& shipped = scratch.shipped[which];
    write_file(path, shipped.data(), shipped.size());
    return 0;
}
