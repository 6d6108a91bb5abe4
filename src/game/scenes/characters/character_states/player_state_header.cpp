#include "game/scenes/characters/character_states/player_state_header.h"

namespace game {

void PlayerStateHeader::enter_tree() {
    play_animation("header");
    if (Player* owner = player.get()) {
        owner->height = HEIGHT_START;
        owner->height_velocity = HEIGHT_VELOCITY * owner->get_body_scale_jump_multiplier();
    }
}

void PlayerStateHeader::exit_tree() {
    if (Player* owner = player.get()) {
        owner->height = 0.0;
        owner->height_velocity = 0.0;
    }
}

void PlayerStateHeader::process(double /*delta*/) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    // The player's own gravity brings him down.
    if (owner->height <= 0.0) transition_state(Player::State::RECOVERING);
}

}  // namespace game
