#pragma once
// KeyUtils: maps a control scheme and one of the six actions to the name of an input action,
// and answers the input queries on it. Only P1 is mapped: a match has at most one human, so
// every query for P2 or the CPU answers "no input" (zero vector, false, "", empty list).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vector2.h"

namespace game {

// Who drives a player. The player body names it `Player::ControlScheme`.
enum class ControlScheme { CPU, P1, P2 };

class KeyUtils {
  public:
    enum class Action { LEFT, RIGHT, UP, DOWN, SHOOT, PASS };
    static constexpr size_t ACTION_COUNT = 6;

    static constexpr bool P2_INPUT_ENABLED = false;
    // Input action names per scheme, in Action order.
    static inline const std::map<ControlScheme, std::array<const char*, ACTION_COUNT>> ACTIONS_MAP =
        {
            {ControlScheme::P1, {"p1_left", "p1_right", "p1_up", "p1_down", "p1_shoot", "p1_pass"}},
    };

    static bool is_scheme_input_enabled(ControlScheme scheme);
    // x from LEFT (negative) to RIGHT, y from UP (negative) to DOWN; length at most 1.
    static engine::Vector2 get_input_vector(ControlScheme scheme);
    static bool is_action_pressed(ControlScheme scheme, Action action);
    static bool is_action_just_pressed(ControlScheme scheme, Action action);
    static bool is_action_just_released(ControlScheme scheme, Action action);
    static std::string get_action_name(ControlScheme scheme, Action action);
    static std::vector<std::string> get_scheme_action_names(ControlScheme scheme);
};

}  // namespace game
