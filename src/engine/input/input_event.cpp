/*
 * Builds raw input events, one factory for each kind. Each starts from a default InputEvent and
 * fills in the fields of its kind, so check `type` before reading the others, which keep their
 * defaults.
 */
#include "engine/input/input_event.h"

namespace engine {

InputEvent InputEvent::key(int keycode, bool pressed, bool echo, int physical) {
    InputEvent e;
    e.type = Type::KEY;
    e.keycode = keycode;
    // A physical code of 0 means none was given, and the layout-mapped code stands in for it.
    e.physical_keycode = physical != 0 ? physical : keycode;
    e.pressed = pressed;
    e.echo = echo;
    return e;
}

InputEvent InputEvent::mouse_button(int button, bool pressed, Vector2 position) {
    InputEvent e;
    e.type = Type::MOUSE_BUTTON;
    e.button = button;
    e.pressed = pressed;
    e.position = position;
    return e;
}

InputEvent InputEvent::mouse_motion(Vector2 position, Vector2 relative) {
    InputEvent e;
    e.type = Type::MOUSE_MOTION;
    e.position = position;
    e.relative = relative;
    return e;
}

InputEvent InputEvent::touch(int index, bool pressed, Vector2 position) {
    InputEvent e;
    e.type = Type::TOUCH;
    e.index = index;
    e.pressed = pressed;
    e.position = position;
    return e;
}

// `pressed` stays false during a drag, so is_pressed() does not tell whether the finger is down.
InputEvent InputEvent::touch_drag(int index, Vector2 position, Vector2 relative) {
    InputEvent e;
    e.type = Type::TOUCH_DRAG;
    e.index = index;
    e.position = position;
    e.relative = relative;
    return e;
}

InputEvent InputEvent::pad_button_event(int device, int button, bool pressed) {
    InputEvent e;
    e.type = Type::PAD_BUTTON;
    e.device = device;
    e.pad_button = button;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::pad_axis(int device, int axis, double value) {
    InputEvent e;
    e.type = Type::PAD_AXIS;
    e.device = device;
    e.axis = axis;
    // Stored as given; Input::parse_input_event() applies direction and dead zone later.
    e.axis_value = value;
    return e;
}

}  // namespace engine
