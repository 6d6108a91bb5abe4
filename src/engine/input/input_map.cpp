/*
 * Keeps the named actions with their dead zones and bindings, and tells whether a raw event fits a
 * binding. The singleton loads the default controls on first use, and callers may then change
 * them. Input::parse_input_event() goes through get_actions(), get_bindings() and
 * binding_matches() for an event that no hook handled. Names are searched one by one, and reading
 * an unknown name gives a default instead of an error.
 */
#include "engine/input/input_map.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

struct DefaultAction {
    const char* name;
    std::vector<InputMap::Binding> bindings;
};

using B = InputMap::Binding;

// The game's controls: arrows or WASD to run, J/Z to shoot, K/X to pass (either hand can
// play), and a game pad's left stick or d-pad with B to shoot and A to pass.
const std::vector<DefaultAction>& default_actions() {
    // The second argument of pad_axis is the direction: SDL's stick axes are negative to the left
    // and upwards, so one axis serves two actions.
    static const std::vector<DefaultAction> table = {
        {"p1_left",
         {B::key(SDLK_LEFT), B::key(SDLK_a), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          B::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -1)}},
        {"p1_right",
         {B::key(SDLK_RIGHT), B::key(SDLK_d), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
          B::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 1)}},
        {"p1_up",
         {B::key(SDLK_UP), B::key(SDLK_w), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP),
          B::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1)}},
        {"p1_down",
         {B::key(SDLK_DOWN), B::key(SDLK_s), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          B::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 1)}},
        {"p1_shoot", {B::key(SDLK_j), B::key(SDLK_z), B::pad_button(SDL_CONTROLLER_BUTTON_B)}},
        {"p1_pass", {B::key(SDLK_k), B::key(SDLK_x), B::pad_button(SDL_CONTROLLER_BUTTON_A)}},
    };
    return table;
}

// Gives get_bindings() something lasting to refer to when the action is unknown.
const std::vector<InputMap::Binding> NO_BINDINGS;

}  // namespace

InputMap& InputMap::singleton() {
    static InputMap instance = [] {
        InputMap map;
        map.load_default_bindings();
        return map;
    }();
    return instance;
}

// The pointer leads into actions_, so do not keep it across add_action() or erase_action().
InputMap::Action* InputMap::find(const std::string& action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [&](const Action& a) { return a.name == action; });
    return it == actions_.end() ? nullptr : &*it;
}

const InputMap::Action* InputMap::find(const std::string& action) const {
    // Casting const away lets both versions share one search; nothing is changed, and the result
    // is const again.
    return const_cast<InputMap*>(this)->find(action);
}

void InputMap::add_action(const std::string& action, double deadzone) {
    // Adding an existing name only updates its dead zone and keeps its bindings, so names stay
    // unique.
    if (Action* a = find(action)) {
        a->deadzone = deadzone;
        return;
    }
    actions_.push_back(Action{action, deadzone, {}});
}

bool InputMap::has_action(const std::string& action) const {
    return find(action) != nullptr;
}

void InputMap::erase_action(const std::string& action) {
    std::erase_if(actions_, [&](const Action& a) { return a.name == action; });
}

void InputMap::action_add_binding(const std::string& action, const Binding& binding) {
    Action* a = find(action);
    // The action must be added first; a binding for an unknown name is reported and dropped.
    if (a == nullptr) {
        std::cerr << "input map: no action \"" << action << "\" to bind\n";
        return;
    }
    a->bindings.push_back(binding);
}

// Returns a reference to the live list, so copy it before changing the action's bindings or
// erasing the action.
const std::vector<InputMap::Binding>& InputMap::get_bindings(const std::string& action) const {
    const Action* a = find(action);
    return a != nullptr ? a->bindings : NO_BINDINGS;
}

double InputMap::get_deadzone(const std::string& action) const {
    const Action* a = find(action);
    return a != nullptr ? a->deadzone : DEFAULT_DEADZONE;
}

void InputMap::set_deadzone(const std::string& action, double deadzone) {
    // Unknown actions are ignored, and 1.4 is stored as 1.0.
    if (Action* a = find(action)) a->deadzone = std::clamp(deadzone, 0.0, 1.0);
}

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> names;
    for (const Action& a : actions_) names.push_back(a.name);
    return names;
}

bool InputMap::binding_matches(const Binding& binding, const InputEvent& event) {
    switch (binding.kind) {
        case Binding::Kind::KEY:
            // Compares the layout-mapped code, so a binding follows the key's meaning and not its
            // place on the keyboard.
            return event.type == InputEvent::Type::KEY && event.keycode == binding.code;
        case Binding::Kind::PAD_BUTTON:
            return event.type == InputEvent::Type::PAD_BUTTON && event.pad_button == binding.code;
        case Binding::Kind::PAD_AXIS:
            // The sign is left out on purpose of matching: both directions must see each movement
            // of the axis, since the event that takes the stick away from one is also what
            // releases it.
            return event.type == InputEvent::Type::PAD_AXIS && event.axis == binding.code;
    }
    return false;
}

void InputMap::load_default_bindings() {
    // Clearing first means a reload also discards added actions, bindings and changed dead zones.
    actions_.clear();
    for (const DefaultAction& d : default_actions()) {
        // Has to come before the bindings, which action_add_binding() refuses for an unknown
        // action.
        add_action(d.name);
        for (const Binding& b : d.bindings) action_add_binding(d.name, b);
    }
}

}  // namespace engine
