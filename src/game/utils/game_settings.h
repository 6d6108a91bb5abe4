#pragma once
// GameSettings: the language code and the four presentation switches, held in memory for the
// run (nothing is stored between runs).
//
// Global singletons: boot() adds one node of each singleton class to the tree root before the
// game's root node. Each such class offers `static T* instance()`: the node registers itself
// when it enters the tree and clears the pointer when it leaves, so instance() is the live node
// or null (a test that never puts one in a tree gets null and must cope, as callers do).

#include <string>

#include "engine/core/node.h"

namespace game {

class GameSettings : public engine::Node {
  public:
    static constexpr const char* LANGUAGE_EN = "en";
    static constexpr const char* LANGUAGE_ZH_CN = "zh_cn";

    GameSettings();
    ~GameSettings() override;

    static GameSettings* instance();

    void set_debug_feedback_popups_enabled(bool enabled) {
        debug_feedback_popups_enabled = enabled;
    }
    bool are_debug_feedback_popups_enabled() const { return debug_feedback_popups_enabled; }
    bool toggle_debug_feedback_popups();

    void set_pixel_command_menu_enabled(bool enabled) { pixel_command_menu_enabled = enabled; }
    bool is_pixel_command_menu_enabled() const { return pixel_command_menu_enabled; }
    bool toggle_pixel_command_menu();

    void set_card_command_menu_enabled(bool enabled) { card_command_menu_enabled = enabled; }
    bool is_card_command_menu_enabled() const { return card_command_menu_enabled; }
    bool toggle_card_command_menu();

    void set_special_cutin_enabled(bool enabled) { special_cutin_enabled = enabled; }
    bool is_special_cutin_enabled() const { return special_cutin_enabled; }
    bool toggle_special_cutin();

    // Only "zh_cn" and "en" exist; anything else falls back to English.
    void set_language_code(const std::string& next_language_code);
    const std::string& get_language_code() const { return language_code; }
    const std::string& toggle_language_code();
    // "ZH" or "EN", for the main menu's toggle.
    std::string get_language_label() const;

    void reset_defaults();

    bool debug_feedback_popups_enabled = false;
    bool pixel_command_menu_enabled = false;
    bool special_cutin_enabled = false;
    bool card_command_menu_enabled = true;
    std::string language_code = LANGUAGE_EN;

  protected:
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace game
