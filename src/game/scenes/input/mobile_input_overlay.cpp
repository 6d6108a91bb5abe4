/*
 * Places, labels and shows the touch controls, and lets go of what they hold when the situation
 * changes. It works by polling: each frame process compares the viewport size with the one last
 * laid out, and the mode that get_desired_mode derives with the current one. A different mode goes
 * through set_mode, which releases the actions first and then restyles and shows or hides the
 * layer. The joystick and the two buttons press the actions themselves; this class only gives them
 * their action names, positions, texts and opacity.
 */
#include "game/scenes/input/mobile_input_overlay.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/os.h"
#include "engine/platform/project_settings.h"
#include "engine/render/viewport.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/input/mobile_touch_button.h"
#include "game/scenes/input/virtual_joystick.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {

// What one mode makes the controls look like. A negative opacity means that the controls keep the
// opacity they have.
struct ModeLook {
    const char* shoot_label;
    const char* pass_label;
    double opacity;
};

// In the aim, shoot confirms the aimed shot and pass backs out of it.
ModeLook get_mode_look(MobileInputOverlay::Mode mode) {
    switch (mode) {
        case MobileInputOverlay::Mode::GAMEPLAY:
            return {"J", "K", MobileInputOverlay::GAMEPLAY_OPACITY};
        case MobileInputOverlay::Mode::COMMAND:
            return {"J", "K", MobileInputOverlay::COMMAND_OPACITY};
        case MobileInputOverlay::Mode::AIMING:
            return {"KICK", "BACK", MobileInputOverlay::AIMING_OPACITY};
        case MobileInputOverlay::Mode::HIDDEN:
            break;
    }
    return {"", "", -1.0};
}

}  // namespace

MobileInputOverlay::MobileInputOverlay() : engine::CanvasLayer("MobileInputOverlay") {
    set_layer(OVERLAY_LAYER);
    // The controls must answer while a command menu holds the tree paused.
    set_process_mode(ProcessMode::ALWAYS);
    joystick = make_child<VirtualJoystick>();
    shoot_button = make_child<MobileTouchButton>("ShootButton");
    pass_button = make_child<MobileTouchButton>("PassButton");
    set_visible(false);
}

MobileInputOverlay::~MobileInputOverlay() = default;

void MobileInputOverlay::ready() {
    // The names come first because refresh_visibility, still in HIDDEN at this point, resets the
    // joystick, which releases the actions by these names.
    bind_actions();
    layout_controls();
    apply_mode_visuals();
    refresh_visibility();
    engine::OS& os = engine::OS::singleton();
    os.window_focus_out.connect(*this, [this] { release_all_actions(); });
    os.window_close_requested.connect(*this, [this] { release_all_actions(); });
}

void MobileInputOverlay::exit_tree() {
    release_all_actions();
}

// The joystick's built-in names are replaced here. The buttons start with an empty action, and
// until they are bound a touch on them presses nothing.
void MobileInputOverlay::bind_actions() {
    using Action = KeyUtils::Action;
    joystick->action_left = KeyUtils::get_action_name(ControlScheme::P1, Action::LEFT);
    joystick->action_right = KeyUtils::get_action_name(ControlScheme::P1, Action::RIGHT);
    joystick->action_up = KeyUtils::get_action_name(ControlScheme::P1, Action::UP);
    joystick->action_down = KeyUtils::get_action_name(ControlScheme::P1, Action::DOWN);
    shoot_button->action = KeyUtils::get_action_name(ControlScheme::P1, Action::SHOOT);
    pass_button->action = KeyUtils::get_action_name(ControlScheme::P1, Action::PASS);
}

void MobileInputOverlay::process(double /*delta*/) {
    // layout_controls stores the size it used, so a change of size causes one new layout and not
    // one per frame.
    if (get_viewport_size() != last_viewport_size) layout_controls();
    const Mode desired = get_desired_mode();
    if (desired != mode) set_mode(desired);
}

void MobileInputOverlay::configure_for_screen(SoccerGame::ScreenType screen_type) {
    current_screen_type = screen_type;
    // Called even if the mode stays the same, since set_mode then still refreshes the look and the
    // visibility for the new screen.
    set_mode(get_desired_mode());
}

void MobileInputOverlay::set_mode(Mode new_mode) {
    if (new_mode != mode) {
        // A finger may still rest on a control here. The joystick forgets it, so the finger must
        // land anew to steer; a button keeps its finger's index until that finger lifts, so it
        // does not press again by itself in the new mode.
        release_all_actions();
        mode = new_mode;
    }
    apply_mode_visuals();
    refresh_visibility();
}

// The order of the tests is the priority: during a shot aim the result is AIMING even if the card
// menu or is_active is also true. Without a CommandMode instance a match counts as plain gameplay.
MobileInputOverlay::Mode MobileInputOverlay::get_desired_mode() const {
    if (current_screen_type != SoccerGame::ScreenType::IN_GAME) return Mode::HIDDEN;
    const CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return Mode::GAMEPLAY;
    if (command_mode->is_shot_aim_active()) return Mode::AIMING;
    // The card hand is played by touching the cards themselves.
    if (command_mode->is_card_menu_visible_for_touch()) return Mode::HIDDEN;
    if (command_mode->is_active) return Mode::COMMAND;
    return Mode::GAMEPLAY;
}

void MobileInputOverlay::apply_mode_visuals() {
    const ModeLook look = get_mode_look(mode);
    shoot_button->set_label_text(look.shoot_label);
    pass_button->set_label_text(look.pass_label);
    // HIDDEN stops here: the labels are already emptied, the opacity stays as the last shown mode
    // left it.
    if (look.opacity < 0.0) return;
    joystick->set_opacity(look.opacity);
    shoot_button->set_opacity(look.opacity);
    pass_button->set_opacity(look.opacity);
}

void MobileInputOverlay::refresh_visibility() {
    const bool shown = is_mobile_controls_enabled() && mode != Mode::HIDDEN;
    set_visible(shown);
    if (!shown) release_all_actions();
}

bool MobileInputOverlay::is_mobile_controls_enabled() {
    const engine::OS& os = engine::OS::singleton();
    if (os.has_feature("android") || os.has_feature("mobile")) return true;
    return engine::ProjectSettings::singleton().get_bool(
        engine::ProjectSettings::MOBILE_CONTROLS_DEBUG_VISIBLE, false);
}

// A viewport with a zero or negative side counts as LOGICAL_VIEWPORT_SIZE, so the layout never
// works from an empty area.
engine::Vector2 MobileInputOverlay::get_viewport_size() {
    const engine::Vector2 size = engine::Viewport::singleton().get_visible_size();
    if (size.x <= 0.0 || size.y <= 0.0) return LOGICAL_VIEWPORT_SIZE;
    return size;
}

engine::Rect2 MobileInputOverlay::get_logical_safe_area(const engine::Vector2& viewport_size) {
    const engine::Rect2 whole{{}, viewport_size};
    const engine::OS& os = engine::OS::singleton();
    if (os.get_display_server_name() == "headless") return whole;
    const engine::Vector2 screen = os.get_screen_size();
    const engine::Rect2 safe = os.get_display_safe_area();
    // Without a usable screen size the scale below would divide by zero, and an empty safe area
    // would push all controls into one corner.
    if (screen.x <= 0.0 || screen.y <= 0.0 || safe.size.x <= 0.0 || safe.size.y <= 0.0) {
        return whole;
    }
    // Screen pixels to logical units, per axis: with a 280 x 180 viewport on a 2800 x 1800 screen
    // the scale is 0.1, and a safe area that starts at x = 100 starts at 10.
    const engine::Vector2 scale{viewport_size.x / screen.x, viewport_size.y / screen.y};
    return {safe.position * scale, safe.size * scale};
}

void MobileInputOverlay::layout_controls() {
    const engine::Vector2 viewport_size = get_viewport_size();
    last_viewport_size = viewport_size;
    const engine::Rect2 safe = get_logical_safe_area(viewport_size);
    const double left = safe.position.x;
    const double right = safe.end().x;
    const double bottom = safe.end().y;

    // The inset is the usual distance, and the reach takes over when a control grows too large for
    // it. With a radius of 36 the reach is 42, less than both insets, so on a full 280 x 180 area
    // the stick sits at (44, 132); above a radius of 38 the reach decides x.
    const double reach = joystick->activation_radius + SAFE_MARGIN;
    joystick->set_position({std::max(left + JOYSTICK_INSET_X, left + reach),
                            std::min(bottom - JOYSTICK_INSET_BOTTOM, bottom - reach)});
    // With the default radius of 16 the reach is 22 and the insets decide: on a full 280 x 180
    // area shoot lands at (206, 145) and pass at (238, 132). Their centres are about 34.5 apart,
    // just over the 32 at which the circles would touch, so larger buttons need new insets.
    const double shoot_reach = shoot_button->get_button_radius() + SAFE_MARGIN;
    shoot_button->set_position(
        {std::min(right - SHOOT_BUTTON_INSET_RIGHT, right - shoot_reach),
         std::min(bottom - SHOOT_BUTTON_INSET_BOTTOM, bottom - shoot_reach)});
    const double pass_reach = pass_button->get_button_radius() + SAFE_MARGIN;
    pass_button->set_position({std::min(right - PASS_BUTTON_INSET_RIGHT, right - pass_reach),
                               std::min(bottom - PASS_BUTTON_INSET_BOTTOM, bottom - pass_reach)});
}

void MobileInputOverlay::release_all_actions() {
    joystick->reset_joystick();
    engine::Input& input = engine::Input::singleton();
    for (const std::string& action : KeyUtils::get_scheme_action_names(ControlScheme::P1)) {
        input.action_release(action);
    }
}

}  // namespace game
