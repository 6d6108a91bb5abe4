// Player: who steers the player — his control scheme (player_looks.cpp draws its marker), the
// hand-over of the human's control to whoever wins the ball, and a received ball taken on the
// chest when it comes high.

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game {

// Control scheme and possession hand-over -------------------------------------------------

void Player::set_control_scheme(ControlScheme scheme) {
    // Only one human plays: a request for the second scheme is the CPU's.
    control_scheme = scheme == ControlScheme::P2 ? ControlScheme::CPU : scheme;
    set_control_texture();
}

Player::ControlScheme Player::get_configured_human_control_scheme() const {
    if (country.empty()) return ControlScheme::CPU;
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->is_cpu_only()) return ControlScheme::CPU;
    if (!manager->player_setup[0].empty() && manager->player_setup[0] == country)
        return ControlScheme::P1;
    return ControlScheme::CPU;
}

void Player::claim_possession_control(ControlScheme preferred_scheme) {
    // The field container decides who gets the human's scheme; any other parent leaves
    // control as it is.
    if (auto* field = dynamic_cast<ActorsContainer*>(get_parent()))
        field->transfer_human_control_to_receiver(this, preferred_scheme);
}

bool Player::should_transfer_possession_to_human() const {
    return has_ball() && control_scheme == ControlScheme::CPU &&
           !block_human_control_for_current_possession &&
           get_configured_human_control_scheme() != ControlScheme::CPU;
}

bool Player::ensure_human_control_for_possession() {
    if (!should_transfer_possession_to_human()) return false;
    claim_possession_control(get_configured_human_control_scheme());
    return control_scheme != ControlScheme::CPU;
}

void Player::block_human_control_transfer_for_loose_goalie_possession() {
    if (role == Role::GOALIE) block_human_control_for_current_possession = true;
}

void Player::update_possession_control_transfer_block() {
    if (!block_human_control_for_current_possession) return;
    const Ball* match_ball = get_ball();
    // Without a ball nobody can tell the possession has ended.
    if (match_ball != nullptr && match_ball->carrier.get() != this)
        block_human_control_for_current_possession = false;
}

void Player::control_ball() {
    const Ball* match_ball = get_ball();
    if (match_ball != nullptr && match_ball->height > BALL_CONTROL_HEIGHT_MAX)
        switch_state(State::CHEST_CONTROL);
}

}  // namespace game
