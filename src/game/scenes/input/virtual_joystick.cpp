/*
 * Turns the position of one finger into a vector no longer than 1, and that into strengths for
 * four actions. input picks out the finger that holds the stick and hands its logical position to
 * update_from_point, which stores the knob's offset and the vector and then applies all four
 * directions. reset_joystick returns everything to rest, both when the finger lifts and when the
 * overlay lets go of all actions.
 */
#include "game/scenes/input/virtual_joystick.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "game/scenes/input/touch_drawing.h"

namespace game {

VirtualJoystick::VirtualJoystick() : engine::CanvasItem("VirtualJoystick") {
    // A command menu pauses the whole tree; the stick must still answer then.
    set_process_mode(ProcessMode::ALWAYS);
}

void VirtualJoystick::reset_joystick() {
    active_touch_index = NO_TOUCH;
    current_vector = {};
    cap_offset = {};
    engine::Input& input = engine::Input::singleton();
    for (const std::string* action : {&action_left, &action_right, &action_up, &action_down}) {
        if (!action->empty()) input.action_release(*action);
    }
}

// With a base radius of 25, a finger 10 to the right gives 0.4, and one 30 to the right is held at
// 25 and gives 1. At 5, within the deadzone of 7, the knob still follows but the vector is zero.
// Strength is not rescaled past the deadzone, so it starts at about 0.28.
void VirtualJoystick::update_from_point(const engine::Vector2& point) {
    const engine::Vector2 offset = (point - get_global_position()).limit_length(base_radius);
    cap_offset = offset;
    if (offset.length() <= deadzone || base_radius <= 0.0) {
        current_vector = {};
    } else {
        current_vector = (offset / base_radius).limit_length(1.0);
    }
    apply_direction_actions();
}

bool VirtualJoystick::is_shown() const {
    if (!is_visible_in_tree()) return false;
    for (const engine::Node* node = get_parent(); node != nullptr; node = node->get_parent()) {
        if (const auto* layer = dynamic_cast<const engine::CanvasLayer*>(node);
            layer != nullptr && !layer->is_visible()) {
            return false;
        }
    }
    return true;
}

void VirtualJoystick::input(engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    if (event.type != Type::TOUCH && event.type != Type::TOUCH_DRAG) return;
    // This also skips releases while hidden. The overlay resets the stick when it hides itself, so
    // no finger stays recorded.
    if (!is_shown()) return;
    const engine::Vector2 point =
        engine::Viewport::singleton().to_logical_viewport_position(event.position);
    if (event.type == Type::TOUCH && event.is_pressed()) {
        if (active_touch_index != NO_TOUCH) return;
        // The activation radius is wider than the base by default (36 against 25), so a finger
        // landing just outside the rim takes the stick at full strength.
        if (point.distance_to(get_global_position()) > activation_radius) return;
        active_touch_index = event.index;
        update_from_point(point);
    } else if (event.type == Type::TOUCH_DRAG) {
        if (event.index != active_touch_index) return;
        update_from_point(point);
    } else if (event.index == active_touch_index) {
        reset_joystick();
    }
}

// Each update sets all four, so a swing from left to right also releases left. Up is negative y:
// (0.4, -0.3) presses right at 0.4 and up at 0.3 and releases the other two.
void VirtualJoystick::apply_direction_actions() const {
    apply_action_strength(action_left, std::max(0.0, -current_vector.x));
    apply_action_strength(action_right, std::max(0.0, current_vector.x));
    apply_action_strength(action_up, std::max(0.0, -current_vector.y));
    apply_action_strength(action_down, std::max(0.0, current_vector.y));
}

void VirtualJoystick::apply_action_strength(const std::string& action, double strength) {
    if (action.empty()) return;
    engine::Input& input = engine::Input::singleton();
    // An almost level push stays level: the offset (20, 1) on a base of 25 gives 0.8 across and
    // only 0.04 down, which is released.
    if (strength > PRESS_THRESHOLD) {
        input.action_press(action, std::clamp(strength, 0.0, 1.0));
    } else {
        input.action_release(action);
    }
}

void VirtualJoystick::draw(engine::Canvas& canvas, const engine::CanvasTransform& at) const {
    const std::string& name = get_name();
    touch_drawing::add_disc(canvas, at, name, {}, base_radius, item_color(at, base_color));
    touch_drawing::add_ring(canvas, at, name, {}, base_radius, item_color(at, ring_color));
    touch_drawing::add_disc(canvas, at, name, cap_offset, cap_radius, item_color(at, cap_color));
    touch_drawing::add_ring(canvas, at, name, cap_offset, cap_radius, item_color(at, ring_color));
}

}  // namespace game
