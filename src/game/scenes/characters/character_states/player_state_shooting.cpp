#include "game/scenes/characters/character_states/player_state_shooting.h"

namespace game {

void PlayerStateShooting::enter_tree() {
    // The shooter keeps his run through the kick.
    play_animation("kick");
}

void PlayerStateShooting::on_animation_complete() {
    // The ball leaves here once the ball can be shot.
    end_kick();
}

}  // namespace game
