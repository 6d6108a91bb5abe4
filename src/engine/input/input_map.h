#pragma once
// InputMap: the named actions and what drives them (keys, pad buttons, pad axes), with one
// dead zone per action. The game's six actions and their bindings live in one table in
// input_map.cpp (load_default_bindings); the README lists the same table.

#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputMap {
  public:
    // Pad axes below this are stick noise, not a direction.
    static constexpr double DEFAULT_DEADZONE = 0.2;

    struct Binding {
        enum class Kind { KEY, PAD_BUTTON, PAD_AXIS };
        Kind kind = Kind::KEY;
        // Key code (SDL keycode), pad button index or pad axis index.
        int code = 0;
        // For an axis: +1 drives the action on positive values, -1 on negative ones.
        int axis_sign = 1;

        static Binding key(int keycode) { return {Kind::KEY, keycode, 1}; }
        static Binding pad_button(int button) { return {Kind::PAD_BUTTON, button, 1}; }
        static Binding pad_axis(int axis, int sign) {
            return {Kind::PAD_AXIS, axis, sign < 0 ? -1 : 1};
        }
    };

    // Starts with the game's default bindings.
    static InputMap& singleton();

    void add_action(const std::string& action, double deadzone = DEFAULT_DEADZONE);
    bool has_action(const std::string& action) const;
    void erase_action(const std::string& action);
    void action_add_binding(const std::string& action, const Binding& binding);
    // Empty for an unknown action.
    const std::vector<Binding>& get_bindings(const std::string& action) const;
    // DEFAULT_DEADZONE for an unknown action.
    double get_deadzone(const std::string& action) const;
    void set_deadzone(const std::string& action, double deadzone);
    // Action names in the order they were added.
    std::vector<std::string> get_actions() const;

    // True when `event` is of the kind and code that `binding` listens to (the direction of
    // an axis is not checked here: any motion of the axis concerns the binding).
    static bool binding_matches(const Binding& binding, const InputEvent& event);

    // Replaces the map with the game's actions and bindings.
    void load_default_bindings();
    void clear() { actions_.clear(); }

  private:
    struct Action {
        std::string name;
        double deadzone = DEFAULT_DEADZONE;
        std::vector<Binding> bindings;
    };
    Action* find(const std::string& action);
    const Action* find(const std::string& action) const;

    std::vector<Action> actions_;
};

}  // namespace engine
