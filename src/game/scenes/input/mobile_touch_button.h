#pragma once
// MobileTouchButton: a round on-screen button that holds one input action pressed while a
// finger rests on it, like a key held down. The finger that pressed it is the one whose
// lifting lets the action go; other fingers are ignored meanwhile. Touch events are read,
// never consumed, and ignored while the button is not shown.
//
// It draws a disc (in the pressed colour while its action is held, by whatever input), a
// ring, a centre dot and its label. Its node position is the button's centre, in logical
// screen units.

#include <string>

#include "engine/core/color.h"
#include "engine/render/canvas_item.h"

namespace engine {
class InputEvent;
class Label;
}  // namespace engine

namespace game {

class MobileTouchButton : public engine::CanvasItem {
public:
    static constexpr double MIN_RADIUS = 4.0;
    static constexpr double DEFAULT_RADIUS = 16.0;
    static constexpr int LABEL_FONT_SIZE = 8;
    static constexpr int NO_TOUCH = -1;

    explicit MobileTouchButton(std::string name = "MobileTouchButton");

    void set_label_text(const std::string& text);
    // At least MIN_RADIUS; the touch circle and the label follow.
    void set_button_radius(double new_radius);
    double get_button_radius() const { return radius; }

    // The circular touch area, in logical screen units.
    bool is_point_inside(const engine::Vector2& point) const;
    // The button and every layer above it are shown.
    bool is_shown() const;
    bool is_held_by_touch() const { return touch_index != NO_TOUCH; }

    void draw(engine::Canvas& canvas, const engine::CanvasTransform& at) const override;

    // The input action the button holds.
    std::string action;
    std::string label_text;
    engine::Color fill_color{0.05f, 0.08f, 0.12f, 0.62f};
    engine::Color pressed_fill_color{0.95f, 0.76f, 0.16f, 0.78f};
    engine::Color ring_color{1.0f, 1.0f, 1.0f, 0.65f};
    engine::Color label_color{0.96f, 0.97f, 1.0f, 1.0f};

    engine::Label* label = nullptr;

protected:
    void input(engine::InputEvent& event) override;

private:
    void place_label();

    double radius = DEFAULT_RADIUS;
    int touch_index = NO_TOUCH;
};

}  // namespace game
