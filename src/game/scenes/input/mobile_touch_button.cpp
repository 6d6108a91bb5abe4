/*
 * Turns a touch inside a circle into one held action. input remembers the index of the finger that
 * pressed, and that index decides which release counts and whether a new press is accepted. The
 * radius serves the hit test, the drawing and the label's box alike, which is why
 * set_button_radius also places the label again.
 */
#include "game/scenes/input/mobile_touch_button.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/label.h"
#include "engine/render/viewport.h"
#include "game/scenes/input/touch_drawing.h"

namespace game {

namespace {
// The centre dot grows with the button but never vanishes.
constexpr double CENTER_DOT_SCALE = 0.18;
constexpr double CENTER_DOT_MIN_RADIUS = 2.0;
}  // namespace

MobileTouchButton::MobileTouchButton(std::string name) : engine::CanvasItem(std::move(name)) {
    // A command menu pauses the whole tree; the button must still answer then.
    set_process_mode(ProcessMode::ALWAYS);
    label = make_child<engine::Label>("Label");
    label->set_font_size(LABEL_FONT_SIZE);
    label->set_font_color(label_color);
    label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
    label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    place_label();
}

void MobileTouchButton::set_label_text(const std::string& text) {
    label_text = text;
    label->set_text(text);
}

void MobileTouchButton::set_button_radius(double new_radius) {
    radius = std::max(MIN_RADIUS, new_radius);
    place_label();
}

// The label fills the square around the circle, for radius 16 from (-16, -16) with sides of 32, so
// its centred text sits on the node's position.
void MobileTouchButton::place_label() {
    label->set_position({-radius, -radius});
    label->set_size({radius * 2.0, radius * 2.0});
}

bool MobileTouchButton::is_point_inside(const engine::Vector2& point) const {
    return point.distance_to(get_global_position()) <= radius;
}

bool MobileTouchButton::is_shown() const {
    if (!is_visible_in_tree()) return false;
    for (const engine::Node* node = get_parent(); node != nullptr; node = node->get_parent()) {
        if (const auto* layer = dynamic_cast<const engine::CanvasLayer*>(node);
            layer != nullptr && !layer->is_visible()) {
            return false;
        }
    }
    return true;
}

void MobileTouchButton::input(engine::InputEvent& event) {
    // Drags are not looked at, so a finger that slides off the button keeps the action pressed
    // until it lifts.
    if (event.type != engine::InputEvent::Type::TOUCH) return;
    engine::Input& input = engine::Input::singleton();
    // Releases are handled before the visibility test. If a button hidden under a finger missed
    // the release, touch_index would stay taken and every later press would be refused.
    if (!event.is_pressed()) {
        if (event.index != touch_index) return;
        touch_index = NO_TOUCH;
        if (!action.empty()) input.action_release(action);
        return;
    }
    if (touch_index != NO_TOUCH || !is_shown()) return;
    const engine::Vector2 point =
        engine::Viewport::singleton().to_logical_viewport_position(event.position);
    if (!is_point_inside(point)) return;
    touch_index = event.index;
    if (!action.empty()) input.action_press(action);
}

void MobileTouchButton::draw(engine::Canvas& canvas, const engine::CanvasTransform& at) const {
    const bool held = !action.empty() && engine::Input::singleton().is_action_pressed(action);
    const std::string& name = get_name();
    touch_drawing::add_disc(canvas, at, name, {}, radius,
                            item_color(at, held ? pressed_fill_color : fill_color));
    touch_drawing::add_ring(canvas, at, name, {}, radius, item_color(at, ring_color));
    // Radius 16 gives a dot of 2.88; radius 4 would give 0.72 and is raised to 2.
    touch_drawing::add_disc(canvas, at, name, {},
                            std::max(CENTER_DOT_MIN_RADIUS, CENTER_DOT_SCALE * radius),
                            item_color(at, ring_color));
}

}  // namespace game
