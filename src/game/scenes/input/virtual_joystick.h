#pragma once
// VirtualJoystick: the on-screen stick of the touch controls. A finger that lands close enough
// to its centre takes it; dragging moves the knob (up to the base's rim) and presses the four
// direction actions with analogue strength, exactly as a pad stick would; lifting the finger
// lets them all go. Only the finger that took the stick moves it. Touch events are read, never
// consumed, and ignored while the stick is not shown.
//
// Its node position is the stick's centre, in logical screen units.

#include <string>

#include "engine/core/color.h"
#include "engine/render/canvas_item.h"

namespace engine {
class InputEvent;
}

namespace game {

class VirtualJoystick : public engine::CanvasItem {
public:
    // Direction strengths at or below this are noise, not a press.
    static constexpr double PRESS_THRESHOLD = 0.05;
    static constexpr int NO_TOUCH = -1;

    VirtualJoystick();

    // Drops the held finger, centres the knob and lets the four directions go.
    void reset_joystick();
    // Moves the stick as if the holding finger were at `point` (logical screen units).
    void update_from_point(const engine::Vector2& point);
    // The stick and every layer above it are shown.
    bool is_shown() const;

    void draw(engine::Canvas& canvas, const engine::CanvasTransform& at) const override;

    std::string action_left = "p1_left";
    std::string action_right = "p1_right";
    std::string action_up = "p1_up";
    std::string action_down = "p1_down";
    double base_radius = 25.0;
    double cap_radius = 9.0;
    double deadzone = 7.0;
    double activation_radius = 36.0;
    int active_touch_index = NO_TOUCH;
    engine::Vector2 current_vector;
    engine::Vector2 cap_offset;

    engine::Color base_color{0.05f, 0.08f, 0.12f, 0.45f};
    engine::Color cap_color{0.95f, 0.95f, 0.95f, 0.70f};
    engine::Color ring_color{1.0f, 1.0f, 1.0f, 0.65f};

protected:
    void input(engine::InputEvent& event) override;

private:
    void apply_direction_actions() const;
    static void apply_action_strength(const std::string& action, double strength);
};

}  // namespace game
