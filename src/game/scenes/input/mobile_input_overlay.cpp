#include "game/scenes/input/mobile_input_overlay.h"

#include "engine/platform/os.h"
#include "engine/platform/project_settings.h"
#include "game/scenes/command_mode/command_mode.h"

namespace game {

MobileInputOverlay::MobileInputOverlay() : engine::CanvasLayer("MobileInputOverlay") {
    set_layer(OVERLAY_LAYER);
    // The controls must answer while a command menu holds the tree paused.
    set_process_mode(ProcessMode::ALWAYS);
    refresh_visibility();
}

void MobileInputOverlay::configure_for_screen(SoccerGame::ScreenType screen_type) {
    current_screen_type = screen_type;
    set_mode(get_desired_mode());
}

void MobileInputOverlay::set_mode(Mode new_mode) {
    mode = new_mode;
    refresh_visibility();
}

MobileInputOverlay::Mode MobileInputOverlay::get_desired_mode() const {
    if (current_screen_type != SoccerGame::ScreenType::IN_GAME) return Mode::HIDDEN;
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode != nullptr && command_mode->is_active) return Mode::COMMAND;
    return Mode::GAMEPLAY;
}

void MobileInputOverlay::refresh_visibility() {
    set_visible(is_mobile_controls_enabled() && mode != Mode::HIDDEN);
}

bool MobileInputOverlay::is_mobile_controls_enabled() {
    const engine::OS& os = engine::OS::singleton();
    if (os.has_feature("android") || os.has_feature("mobile")) return true;
    return engine::ProjectSettings::singleton().get_bool(
        engine::ProjectSettings::MOBILE_CONTROLS_DEBUG_VISIBLE, false);
}

}  // namespace game
