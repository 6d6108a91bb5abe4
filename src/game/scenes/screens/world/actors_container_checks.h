#pragma once
// Small tests that the field container's files share: who is still in play, whether command
// mode holds the field (a restart pending, a menu open), and when two scores or distances
// count as level.
#include <algorithm>
#include <cmath>

#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"

namespace game::actors_container_checks {

inline constexpr double TOLERANCE = 0.00001;

inline bool nearly_equal(double a, double b) {
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= (scale > 1.0 ? TOLERANCE * scale : TOLERANCE);
}

inline bool is_active(const Player* player) {
    return player != nullptr && player->is_active_for_play();
}

inline bool is_active_outfielder(const Player* player) {
    return is_active(player) && player->role != Player::Role::GOALIE;
}

inline bool is_restart_pending() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->has_pending_restart();
}

inline bool is_command_menu_open() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->is_active;
}

}  // namespace game::actors_container_checks
