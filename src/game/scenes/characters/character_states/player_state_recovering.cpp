/*
 * Stops the player on entry and waits on the play clock until the chosen duration has passed, then
 * asks for the moving state.
 */
#include "game/scenes/characters/character_states/player_state_recovering.h"

#include "engine/core/clock.h"

namespace game {

void PlayerStateRecovering::enter_tree() {
    time_start_recovery = engine::Clock::play_msec();
    // A zero or negative duration in the record falls back to the default.
    recovery_duration_ms =
        state_data.recovery_duration_ms > 0 ? state_data.recovery_duration_ms : DURATION_RECOVERY;
    if (Player* owner = player.get()) owner->set_velocity(engine::Vector2());
    play_animation("recover");
}

void PlayerStateRecovering::process(double /*delta*/) {
    if (!is_current()) return;
    if (engine::Clock::play_msec() - time_start_recovery > recovery_duration_ms) {
        transition_state(Player::State::MOVING);
    }
}

}  // namespace game
