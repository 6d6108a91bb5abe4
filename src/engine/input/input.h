#pragma once
// Per-frame state of the named input actions. (First cut: actions pressed from code and
// scripts; key bindings come with the input map.)

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Input {
public:
    static Input& singleton();

    void action_press(const std::string& action, double strength = 1.0);
    void action_release(const std::string& action);
    bool is_action_pressed(const std::string& action) const;
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;
    double get_action_strength(const std::string& action) const;

    // Called by the main loop at the start of every frame.
    void begin_frame(int64_t frame) { frame_ = frame; }
    void reset();

private:
    struct ActionState {
        bool pressed = false;
        double strength = 0.0;
        int64_t pressed_frame = -1;
        int64_t released_frame = -1;
    };
    std::unordered_map<std::string, ActionState> actions_;
    int64_t frame_ = 0;
};

}  // namespace engine
