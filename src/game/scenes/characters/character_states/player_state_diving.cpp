#include "game/scenes/characters/character_states/player_state_diving.h"

#include "engine/core/clock.h"

namespace game {

void PlayerStateDiving::enter_tree() {
    Player* owner = player.get();
    engine::Vector2 direction;
    if (owner != nullptr) {
        // Along his own line, level with the ball; without a ball he stays where he is.
        const engine::Vector2 position = owner->get_position();
        if (const Ball* match_ball = ball.get()) {
            direction =
                position.direction_to({owner->spawn_position.x, match_ball->get_position().y});
        }
        owner->set_velocity(direction * owner->speed);
    }
    play_animation(direction.y > 0.0 ? "dive_down" : "dive_up");
    time_start_dive = engine::Clock::ticks_msec();
}

void PlayerStateDiving::process(double /*delta*/) {
    if (!is_current()) return;
    if (engine::Clock::ticks_msec() - time_start_dive > DURATION_DIVE) {
        transition_state(Player::State::RECOVERING);
    }
}

}  // namespace game
