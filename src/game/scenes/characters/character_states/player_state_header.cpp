#include "game/scenes/characters/character_states/player_state_header.h"

namespace game {

void PlayerStateHeader::enter_tree() {
    play_animation("header");
    if (Player* owner = player.get()) {
        // The player's own gravity brings him down again.
        owner->height = HEIGHT_START;
        owner->height_velocity = HEIGHT_VELOCITY * owner->get_body_scale_jump_multiplier();
    }
    listen_for_ball_contact();
}

// The jump ends by the player's own gravity; zeroing it here would also take the hop of a
// knock that cuts the header short.
void PlayerStateHeader::exit_tree() {
    stop_listening_for_ball_contact();
}

void PlayerStateHeader::process(double /*delta*/) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    if (owner->height <= 0.0) transition_state(Player::State::RECOVERING);
}

void PlayerStateHeader::on_ball_entered(engine::CollisionObject* contact_ball) {
    const Player* owner = player.get();
    if (owner == nullptr) return;
    strike_air_ball(contact_ball, BALL_HEIGHT_MIN, BALL_HEIGHT_MAX, owner->power * BONUS_POWER);
}

}  // namespace game
