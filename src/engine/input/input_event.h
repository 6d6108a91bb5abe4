#pragma once
// A raw input event: key, mouse, touch or game-pad. Positions are in window coordinates.

#include <string>

#include "engine/core/vector2.h"

namespace engine {

class InputEvent {
public:
    enum class Type { KEY, MOUSE_BUTTON, MOUSE_MOTION, TOUCH, TOUCH_DRAG, PAD_BUTTON, PAD_AXIS };

    Type type = Type::KEY;
    bool pressed = false;
    bool handled = false;

    // Key: key code (layout-mapped) and physical code (scancode); echo for automatic repeats.
    int keycode = 0;
    int physical_keycode = 0;
    bool echo = false;

    // Mouse: button index (1 left, 2 middle, 3 right), position and motion.
    int button = 0;
    Vector2 position;
    Vector2 relative;

    // Touch: finger index.
    int index = 0;

    // Game pad: device, button or axis, axis value in -1..1.
    int device = 0;
    int pad_button = 0;
    int axis = 0;
    double axis_value = 0.0;

    bool is_pressed() const { return pressed; }
    bool is_echo() const { return echo; }

    static InputEvent key(int keycode, bool pressed, bool echo = false, int physical = 0);
    static InputEvent mouse_button(int button, bool pressed, Vector2 position);
    static InputEvent mouse_motion(Vector2 position, Vector2 relative);
    static InputEvent touch(int index, bool pressed, Vector2 position);
    static InputEvent touch_drag(int index, Vector2 position, Vector2 relative);
    static InputEvent pad_button_event(int device, int button, bool pressed);
    static InputEvent pad_axis(int device, int axis, double value);
};

}  // namespace engine
