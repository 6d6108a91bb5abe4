#include "game/scenes/command_mode/command_overlay.h"

#include <algorithm>

#include "game/scenes/characters/player.h"
#include "game/utils/game_settings.h"

namespace game {

CommandOverlay::CommandOverlay() {
    set_name("CommandOverlay");
    set_process_mode(ProcessMode::ALWAYS);
    visual_mode = get_configured_visual_mode();
    hide();
}

void CommandOverlay::show_commands(const std::string& prompt, Player* player,
                                   const engine::Array& new_commands, ControlScheme scheme,
                                   bool can_cancel, int64_t deadline_msec) {
    visual_mode = get_configured_visual_mode();
    commands = new_commands;
    display_player = player;
    control_scheme = scheme;
    selected_index = 0;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
    prompt_text = prompt;
    show();
    refresh_options();
    selection_changed.emit(selected_index, commands.get(0));
}

void CommandOverlay::hide_commands() {
    hide();
    decision_deadline_msec = 0;
    display_player = nullptr;
    commands = engine::Array();
}

void CommandOverlay::set_passive_prompt(const std::string& prompt, Player* player,
                                        ControlScheme scheme, bool can_cancel,
                                        int64_t deadline_msec) {
    commands = engine::Array();
    prompt_text = prompt;
    display_player = player;
    control_scheme = scheme;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
}

void CommandOverlay::refresh_options() {
    if (commands.empty()) {
        selected_index = 0;
        return;
    }
    selected_index = std::clamp(selected_index, 0, static_cast<int>(commands.size()) - 1);
}

void CommandOverlay::move_selection(int delta) {
    if (commands.empty()) return;
    const int before = selected_index;
    selected_index = std::clamp(selected_index + delta, 0, static_cast<int>(commands.size()) - 1);
    refresh_options();
    if (selected_index != before)
        selection_changed.emit(selected_index, commands.get(static_cast<size_t>(selected_index)));
}

std::string CommandOverlay::get_configured_visual_mode() const {
    const GameSettings* settings = GameSettings::instance();
    if (settings == nullptr || settings->is_card_command_menu_enabled()) return VISUAL_MODE_CARD;
    return settings->is_pixel_command_menu_enabled() ? VISUAL_MODE_PIXEL : VISUAL_MODE_CLEAR;
}

}  // namespace game
