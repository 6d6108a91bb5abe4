#pragma once
// Input: the per-frame state of the named actions.
//
// An action is held by any of its sources: keys, pad buttons and pad axes bound in the
// InputMap, and presses from code (touch controls, scripts, tests). It is pressed while any
// source holds it; its strength is the strongest source's. Pressing from code an action that
// is already held does not make it "just pressed" again, and releasing it from code leaves it
// pressed while a key still holds it.
//
// "Just pressed" and "just released" are stamped with the frame in which the change
// happened, so they read true for that whole frame (also in nodes that run while the tree
// is paused, and after the frame's step). A change made between two frames counts for the
// next frame. attach() installs the hooks that keep the frame number and feed raw events in.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/input/input_event.h"

namespace engine {

class SceneTree;

class Input {
  public:
    static Input& singleton();

    // Keeps the frame number in step with `tree` and routes its raw events through the input
    // hooks into the actions.
    void attach(SceneTree& tree);

    void action_press(const std::string& action, double strength = 1.0);
    void action_release(const std::string& action);
    bool is_action_pressed(const std::string& action) const;
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;
    // 0..1; 0 while released.
    double get_action_strength(const std::string& action) const;

    // x from negative_x (-) to positive_x (+), y likewise. A vector no longer than the dead
    // zone is zero; the length is at most 1. A negative `deadzone` takes the mean of the four
    // actions' dead zones.
    Vector2 get_vector(const std::string& negative_x, const std::string& positive_x,
                       const std::string& negative_y, const std::string& positive_y,
                       double deadzone = -1.0) const;

    // Raw events pass these hooks first (in order); one that marks the event handled keeps it
    // from the actions and from the nodes. A hook lives as long as its owner.
    using Hook = std::function<void(InputEvent&)>;
    void add_input_hook(const Object& owner, Hook hook);

    // Runs the hooks, then updates the actions the event is bound to.
    void parse_input_event(InputEvent& event);

    // Frame bookkeeping (the attached tree calls these; tests may too).
    void begin_frame(int64_t frame);
    void end_frame() { stamp_frame_ = frame_ + 1; }
    int64_t get_frame() const { return frame_; }

    // Releases every action from every source (e.g. when the window loses focus).
    void release_all();
    // Drops what a game pad held (it was unplugged and will send no more releases).
    void release_pad(int device);
    // Forgets all state and hooks.
    void reset();

  private:
    // A physical source: kind (key, pad button, pad axis), device, code, axis direction.
    using Source = std::tuple<int, int, int, int>;
    struct ActionState {
        bool code_pressed = false;
        double code_strength = 0.0;
        std::map<Source, double> held;
        bool pressed = false;
        double strength = 0.0;
        int64_t pressed_frame = -1;
        int64_t released_frame = -1;
    };
    struct HookEntry {
        std::weak_ptr<void> owner;
        Hook fn;
    };

    void refresh(ActionState& state);
    void set_source(const std::string& action, const Source& source, double strength);

    std::unordered_map<std::string, ActionState> actions_;
    std::vector<HookEntry> hooks_;
    int64_t frame_ = 0;
    int64_t stamp_frame_ = 0;
};

}  // namespace engine
