/*
 * Plays the volley animation and moves on to recovering when its end is reported.
 */
#include "game/scenes/characters/character_states/player_state_volley_kick.h"

namespace game {

void PlayerStateVolleyKick::enter_tree() {
    play_animation("volley_kick");
}

void PlayerStateVolleyKick::on_animation_complete() {
    transition_state(Player::State::RECOVERING);
}

}  // namespace game
