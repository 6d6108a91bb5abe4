#include "game/scenes/characters/character_states/player_state_passing.h"

namespace game {

void PlayerStatePassing::enter_tree() {
    play_animation("kick");
    if (Player* owner = player.get()) owner->set_velocity(engine::Vector2());
}

void PlayerStatePassing::on_animation_complete() {
    end_kick();
}

}  // namespace game
