/*
 * Listens for the ball while the kick's animation plays, strikes it on contact and then sends the
 * player to recover.
 */
#include "game/scenes/characters/character_states/player_state_bicycle_kick.h"

namespace game {

void PlayerStateBicycleKick::enter_tree() {
    play_animation("bicycle_kick");
    listen_for_ball_contact();
}

void PlayerStateBicycleKick::exit_tree() {
    stop_listening_for_ball_contact();
}

void PlayerStateBicycleKick::on_animation_complete() {
    transition_state(Player::State::RECOVERING);
}

void PlayerStateBicycleKick::on_ball_entered(engine::CollisionObject* contact_ball) {
    const Player* owner = player.get();
    if (owner == nullptr) return;
    // The bonus doubles the player's power: 100 becomes 200, unless the record brings its own.
    strike_air_ball(contact_ball, BALL_HEIGHT_MIN, BALL_HEIGHT_MAX, owner->power * BONUS_POWER);
}

}  // namespace game
