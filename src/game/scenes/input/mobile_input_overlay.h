#pragma once
// MobileInputOverlay: the layer of touch controls (a joystick and the pass and shoot
// buttons) above every screen. The root makes it once and tells it each new screen type; the
// overlay picks its mode from that: hidden on every screen but the match, command while a
// command menu is open, gameplay otherwise. It shows only where touch controls are enabled.
//
// The controls themselves are not built yet: the overlay holds no action pressed.

#include "engine/render/canvas_layer.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace game {

class MobileInputOverlay : public engine::CanvasLayer {
public:
    enum class Mode { HIDDEN, GAMEPLAY, COMMAND, AIMING };

    static constexpr int OVERLAY_LAYER = 90;

    MobileInputOverlay();

    void configure_for_screen(SoccerGame::ScreenType screen_type);
    void set_mode(Mode new_mode);
    Mode get_desired_mode() const;
    void refresh_visibility();
    static bool is_mobile_controls_enabled();

    Mode mode = Mode::HIDDEN;
    SoccerGame::ScreenType current_screen_type = SoccerGame::ScreenType::MAIN_MENU;
};

}  // namespace game
