#include "game/scenes/characters/character_states/player_state_diving.h"

#include "engine/core/clock.h"

namespace game {

void PlayerStateDiving::enter_tree() {
    Player* owner = player.get();
    engine::Vector2 direction;
    if (owner != nullptr) {
        // Along his own line, to where the ball will cross it (level with the ball when it
        // does not come at his line); without a ball he stays where he is.
        const engine::Vector2 position = owner->get_position();
        dive_target = position;
        if (ball.get() != nullptr) dive_target = {owner->spawn_position.x, get_dive_target_y()};
        direction = position.direction_to(dive_target);
        owner->set_velocity(direction * owner->speed);
    }
    play_animation(direction.y > 0.0 ? "dive_down" : "dive_up");
    time_start_dive = engine::Clock::play_msec();
}

double PlayerStateDiving::get_dive_target_y() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    const engine::Vector2 at = match_ball->get_position();
    const engine::Vector2 velocity = match_ball->velocity;
    if (owner == nullptr || velocity.x == 0.0) return at.y;
    const double seconds = (owner->spawn_position.x - at.x) / velocity.x;
    return seconds > 0.0 ? at.y + velocity.y * seconds : at.y;
}

void PlayerStateDiving::process(double delta) {
    if (!is_current()) return;
    // He goes down on the point, not past it and away from where the ball crosses.
    if (Player* owner = player.get(); owner != nullptr && delta > 0.0) {
        const engine::Vector2 to_target = dive_target - owner->get_position();
        if (to_target.length() <= owner->get_velocity().length() * delta)
            owner->set_velocity(to_target / delta);
    }
    if (engine::Clock::play_msec() - time_start_dive > DURATION_DIVE) {
        transition_state(Player::State::RECOVERING);
    }
}

}  // namespace game
