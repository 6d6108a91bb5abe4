// Player: the guts a player runs on — how fast they come back and what his activity costs.

#include <algorithm>

#include "game/scenes/characters/player.h"

namespace game {

// Guts --------------------------------------------------------------------------------------

double Player::get_guts_ratio() const {
    // The divisor is at least 1, so a maximum of zero cannot cause a division by zero. 30 guts of
    // 120 give 0.25.
    return std::clamp(spirit / std::max(1.0, max_spirit), 0.0, 1.0);
}

double Player::get_guts_recovery_per_sec() const {
    const double ratio = get_guts_ratio();
    double recovery = std::max(0.0, guts_regen_per_sec);
    // The low band is tested before the tired one so that only one multiplier applies. Both limits
    // belong to their band.
    if (ratio <= LOW_GUTS_RECOVERY_RATIO) {
        recovery *= LOW_GUTS_RECOVERY_MULTIPLIER;
    } else if (ratio <= TIRED_GUTS_RECOVERY_RATIO) {
        recovery *= TIRED_GUTS_RECOVERY_MULTIPLIER;
    }
    return recovery;
}

void Player::update_guts_from_activity(double delta) {
    // Guts stand still while command mode is active, as they do without elapsed time or a maximum.
    if (delta <= 0.0 || max_spirit <= 0.0 || is_command_mode_active()) return;
    const bool running = has_command_run();
    // Tackles, kicks, falls and the like neither drain nor restore guts.
    if (current_state_id != State::MOVING && !running) return;
    // A command run counts as full effort whatever the velocity; otherwise effort is the share of
    // the player's top speed.
    const double intensity =
        running ? 1.0 : std::clamp(get_velocity().length() / std::max(1.0, speed), 0.0, 1.0);
    // Effort up to the deadzone is free, and beyond it the cost grows with the square of the
    // excess.
    double cost =
        RUN_GUTS_COST_PER_SEC * std::pow(std::max(0.0, intensity - RUN_COST_INTENSITY_DEADZONE), 2);
    if (sprint_active) cost += get_sprint_cost_per_sec();

    const double ratio = get_guts_ratio();
    // Zero is also the result for a fresh player running hard: he only pays, and recovery starts
    // once his ratio falls into the tired band.
    double movement_scale = 0.0;
    if (sprint_active) {
        movement_scale = 0.0;
    } else if (intensity <= LIGHT_MOVEMENT_RECOVERY_INTENSITY) {
        movement_scale = 1.0;
    } else if (intensity <= RUN_COST_INTENSITY_DEADZONE) {
        const double t = (intensity - LIGHT_MOVEMENT_RECOVERY_INTENSITY) /
                         (RUN_COST_INTENSITY_DEADZONE - LIGHT_MOVEMENT_RECOVERY_INTENSITY);
        movement_scale = 1.0 + (RUN_COST_INTENSITY_DEADZONE - 1.0) * t;
    } else if (ratio <= LOW_GUTS_RECOVERY_RATIO) {
        // A tired runner still recovers, slowly.
        movement_scale = LOW_GUTS_MOVING_RECOVERY_SCALE;
    } else if (ratio <= TIRED_GUTS_RECOVERY_RATIO) {
        movement_scale = TIRED_GUTS_MOVING_RECOVERY_SCALE;
    }
    const double net = get_guts_recovery_per_sec() * movement_scale - cost;
    if (std::fabs(net) < 1e-9) return;
    // The net rate can be negative, so the clamp guards both ends.
    spirit = std::clamp(spirit + net * delta, 0.0, max_spirit);
}

}  // namespace game
