#include "game/scenes/characters/character_states/player_state_diving.h"

#include "engine/core/clock.h"

namespace game {

void PlayerStateDiving::enter_tree() {
    play_animation("dive_down");
    time_start_dive = engine::Clock::ticks_msec();
}

void PlayerStateDiving::process(double /*delta*/) {
    if (!is_current()) return;
    if (engine::Clock::ticks_msec() - time_start_dive > DURATION_DIVE) {
        transition_state(Player::State::RECOVERING);
    }
}

}  // namespace game
