/*
 * Turns a control scheme and an action into an action name and asks the engine's input singleton
 * about it. Each query first checks is_scheme_input_enabled, and a refused scheme gets its empty
 * answer before the singleton is reached. No state is kept here; the name table is a constant in
 * the header.
 */
#include "game/utils/key_utils.h"

#include "engine/input/input.h"

namespace game {

bool KeyUtils::is_scheme_input_enabled(ControlScheme scheme) {
    if (scheme == ControlScheme::CPU) return false;
    if (scheme == ControlScheme::P2 && !P2_INPUT_ENABLED) return false;
    // A scheme without a row in the table is refused even if its flag is on, which keeps the at()
    // look-ups below from throwing.
    return ACTIONS_MAP.contains(scheme);
}

std::string KeyUtils::get_action_name(ControlScheme scheme, Action action) {
    if (!is_scheme_input_enabled(scheme)) return "";
    // The enum value is the index, so Action and the rows must keep the same order: UP is 2 and
    // gives "p1_up".
    return ACTIONS_MAP.at(scheme)[static_cast<size_t>(action)];
}

std::vector<std::string> KeyUtils::get_scheme_action_names(ControlScheme scheme) {
    if (!is_scheme_input_enabled(scheme)) return {};
    const auto& names = ACTIONS_MAP.at(scheme);
    return std::vector<std::string>(names.begin(), names.end());
}

engine::Vector2 KeyUtils::get_input_vector(ControlScheme scheme) {
    if (!is_scheme_input_enabled(scheme)) return {};
    return engine::Input::singleton().get_vector(
        get_action_name(scheme, Action::LEFT), get_action_name(scheme, Action::RIGHT),
        get_action_name(scheme, Action::UP), get_action_name(scheme, Action::DOWN));
}

bool KeyUtils::is_action_pressed(ControlScheme scheme, Action action) {
    if (!is_scheme_input_enabled(scheme)) return false;
    return engine::Input::singleton().is_action_pressed(get_action_name(scheme, action));
}

bool KeyUtils::is_action_just_pressed(ControlScheme scheme, Action action) {
    if (!is_scheme_input_enabled(scheme)) return false;
    return engine::Input::singleton().is_action_just_pressed(get_action_name(scheme, action));
}

bool KeyUtils::is_action_just_released(ControlScheme scheme, Action action) {
    if (!is_scheme_input_enabled(scheme)) return false;
    return engine::Input::singleton().is_action_just_released(get_action_name(scheme, action));
}

}  // namespace game
