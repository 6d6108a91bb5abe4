#include "game/scenes/characters/character_states/player_state_moving.h"

namespace game {

bool PlayerStateMoving::can_carry_ball() const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    // A goalkeeper may only collect a loose ball close to his goal; that test needs the
    // free ball, so until it exists he never picks the ball up in open play.
    return owner->role != Player::Role::GOALIE;
}

void PlayerStateMoving::process(double /*delta*/) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    if (!owner->is_active_for_play()) {
        owner->set_velocity(engine::Vector2());
        return;
    }
    owner->set_movement_animation();
    owner->set_heading();
}

}  // namespace game
