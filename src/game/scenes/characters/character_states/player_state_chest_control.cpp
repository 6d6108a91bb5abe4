/*
 * Stops the player on entry, measures the wait on the play clock and then hands him back to
 * MOVING.
 */
#include "game/scenes/characters/character_states/player_state_chest_control.h"

#include "engine/core/clock.h"

namespace game {

void PlayerStateChestControl::enter_tree() {
    play_animation("chest_control");
    if (Player* owner = player.get()) owner->set_velocity(engine::Vector2());
    time_since_control = engine::Clock::play_msec();
}

void PlayerStateChestControl::process(double /*delta*/) {
    if (!is_current()) return;
    // The comparison is strict, so at exactly 500 ms he still waits.
    if (engine::Clock::play_msec() - time_since_control > DURATION_CONTROL) {
        transition_state(Player::State::MOVING);
    }
}

}  // namespace game
