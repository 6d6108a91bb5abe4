#include "engine/input/input.h"

namespace engine {

Input& Input::singleton() {
    static Input instance;
    return instance;
}

void Input::action_press(const std::string& action, double strength) {
    ActionState& s = actions_[action];
    if (!s.pressed) s.pressed_frame = frame_;
    s.pressed = true;
    s.strength = strength;
}

void Input::action_release(const std::string& action) {
    ActionState& s = actions_[action];
    if (s.pressed) s.released_frame = frame_;
    s.pressed = false;
    s.strength = 0.0;
}

bool Input::is_action_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.pressed;
}

bool Input::is_action_just_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.pressed && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && !it->second.pressed && it->second.released_frame == frame_;
}

double Input::get_action_strength(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() ? it->second.strength : 0.0;
}

void Input::reset() {
    actions_.clear();
    frame_ = 0;
}

}  // namespace engine
