#pragma once
// MobileInputOverlay: the layer of touch controls (a joystick at the bottom left, the shoot
// and pass buttons at the bottom right) above every screen. They drive P1's six input
// actions, so whatever reads those sees no difference between a key and a touch.
//
// The root makes it once and tells it each new screen type; every frame the overlay also
// looks at command mode and picks its mode: hidden on every screen but the match and while a
// card hand is played by touching the cards, aiming during a shot aim, command while another
// menu is open, gameplay otherwise. It shows only where touch controls are enabled (a mobile
// platform, or the debug project setting on a desktop). Every change of mode, every refresh
// that finds it hidden, a window losing focus or closing and the overlay leaving the tree
// release all P1 actions, so no direction or button stays held by a finger that was lifted
// elsewhere.

#include "engine/core/object_ref.h"
#include "engine/core/rect2.h"
#include "engine/core/vector2.h"
#include "engine/render/canvas_layer.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace game {

class MobileTouchButton;
class VirtualJoystick;

class MobileInputOverlay : public engine::CanvasLayer {
public:
    enum class Mode { HIDDEN, GAMEPLAY, COMMAND, AIMING };

    static constexpr int OVERLAY_LAYER = 90;
    static constexpr engine::Vector2 LOGICAL_VIEWPORT_SIZE{280.0, 180.0};
    static constexpr double SAFE_MARGIN = 6.0;
    // Where the controls sit at the least, measured from the safe area's edges.
    static constexpr double JOYSTICK_INSET_X = 44.0;
    static constexpr double JOYSTICK_INSET_BOTTOM = 48.0;
    static constexpr double SHOOT_BUTTON_INSET_RIGHT = 74.0;
    static constexpr double SHOOT_BUTTON_INSET_BOTTOM = 35.0;
    static constexpr double PASS_BUTTON_INSET_RIGHT = 42.0;
    static constexpr double PASS_BUTTON_INSET_BOTTOM = 48.0;
    static constexpr double GAMEPLAY_OPACITY = 0.78;
    static constexpr double COMMAND_OPACITY = 0.68;
    static constexpr double AIMING_OPACITY = 0.74;

    MobileInputOverlay();
    ~MobileInputOverlay() override;

    void configure_for_screen(SoccerGame::ScreenType screen_type);
    void set_mode(Mode new_mode);
    Mode get_desired_mode() const;
    void apply_mode_visuals();
    void refresh_visibility();
    static bool is_mobile_controls_enabled();
    void layout_controls();
    // The display's safe area in logical screen units, for a viewport of that size.
    static engine::Rect2 get_logical_safe_area(const engine::Vector2& viewport_size);
    void release_all_actions();

    Mode mode = Mode::HIDDEN;
    SoccerGame::ScreenType current_screen_type = SoccerGame::ScreenType::MAIN_MENU;
    engine::Vector2 last_viewport_size;
    VirtualJoystick* joystick = nullptr;
    MobileTouchButton* shoot_button = nullptr;
    MobileTouchButton* pass_button = nullptr;

protected:
    void ready() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    void bind_actions();
    static engine::Vector2 get_viewport_size();
};

}  // namespace game
