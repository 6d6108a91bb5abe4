#include "game/scenes/characters/character_states/player_state_bicycle_kick.h"

namespace game {

void PlayerStateBicycleKick::enter_tree() {
    play_animation("bicycle_kick");
}

void PlayerStateBicycleKick::on_animation_complete() {
    transition_state(Player::State::RECOVERING);
}

}  // namespace game
