/*
 * Keeps the settings in plain fields and publishes the node through one file-local pointer.
 * Entering the tree sets that pointer; leaving the tree or being destroyed clears it. instance()
 * hands it out as it stands, so callers test for null.
 */
#include "game/utils/game_settings.h"

namespace game {

namespace {
GameSettings* live_instance = nullptr;
}

GameSettings::GameSettings() : engine::Node("GameSettings") {}

// Also on destruction, so a node freed without leaving the tree never lingers as the instance.
GameSettings::~GameSettings() {
    if (live_instance == this) live_instance = nullptr;
}

GameSettings* GameSettings::instance() {
    return live_instance;
}

void GameSettings::enter_tree() {
    // The latest node to enter wins; an earlier one that leaves afterwards fails the comparison in
    // exit_tree and leaves the newer registration alone.
    live_instance = this;
}

void GameSettings::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

bool GameSettings::toggle_debug_feedback_popups() {
    debug_feedback_popups_enabled = !debug_feedback_popups_enabled;
    return debug_feedback_popups_enabled;
}

bool GameSettings::toggle_pixel_command_menu() {
    pixel_command_menu_enabled = !pixel_command_menu_enabled;
    return pixel_command_menu_enabled;
}

bool GameSettings::toggle_card_command_menu() {
    card_command_menu_enabled = !card_command_menu_enabled;
    return card_command_menu_enabled;
}

bool GameSettings::toggle_special_cutin() {
    special_cutin_enabled = !special_cutin_enabled;
    return special_cutin_enabled;
}

void GameSettings::set_language_code(const std::string& next_language_code) {
    language_code = next_language_code == LANGUAGE_ZH_CN ? LANGUAGE_ZH_CN : LANGUAGE_EN;
}

const std::string& GameSettings::toggle_language_code() {
    // Any code other than "en" goes to "en", so two calls starting from "en" end there again.
    language_code = language_code == LANGUAGE_EN ? LANGUAGE_ZH_CN : LANGUAGE_EN;
    return language_code;
}

std::string GameSettings::get_language_label() const {
    return language_code == LANGUAGE_ZH_CN ? "ZH" : "EN";
}

// These values repeat the field initializers in the header, so a new default has to be set in both
// places.
void GameSettings::reset_defaults() {
    debug_feedback_popups_enabled = false;
    pixel_command_menu_enabled = false;
    special_cutin_enabled = false;
    card_command_menu_enabled = true;
    language_code = LANGUAGE_EN;
}

}  // namespace game
