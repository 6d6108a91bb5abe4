/*
 * Makes the player jump again and again, after a random first delay, while friction brings his run
 * to a stop. The jumps go on until a team reset puts him back on his spawn spot and requests the
 * reset state.
 */
#include "game/scenes/characters/character_states/player_state_celebrating.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

// The celebration belongs to the goal's celebration time, which runs on the tick counter.
PlayerStateCelebrating::PlayerStateCelebrating()
    : initial_delay(engine::Random::global().randi_range(200, 500)),
      time_since_celebrating(engine::Clock::ticks_msec()) {}

void PlayerStateCelebrating::enter_tree() {
    if (GameEvents* events = GameEvents::instance()) {
        events->team_reset.connect(this, &PlayerStateCelebrating::on_team_reset);
    }
}

void PlayerStateCelebrating::process(double delta) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    // The start time is not renewed after a jump, so the delay holds back only the first one;
    // later jumps follow as soon as he lands.
    if (owner->height <= 0.0 &&
        engine::Clock::ticks_msec() - time_since_celebrating > initial_delay) {
        celebrate();
    }
    const engine::Vector2 velocity = owner->get_velocity();
    const double length = velocity.length();
    if (length > 0.0) {
        // Scales the vector to keep its direction: at speed 90 and a delta of 0.5 it drops to 60.
        // The floor of zero prevents a reversal.
        owner->set_velocity(velocity * (std::max(0.0, length - AIR_FRICTION * delta) / length));
    }
}

void PlayerStateCelebrating::celebrate() {
    Player* owner = player.get();
    if (owner == nullptr) return;
    play_animation("celebrate");
    // Just above the ground, so the landing test in process() does not see him as landed at once.
    owner->height = 0.1;
    owner->height_velocity = CELEBRATING_HEIGHT * owner->get_body_scale_jump_multiplier();
}

void PlayerStateCelebrating::on_team_reset() {
    Player* owner = player.get();
    if (owner == nullptr) return;
    owner->set_position(owner->spawn_position);
    owner->set_velocity(engine::Vector2());
    owner->height = 0.0;
    owner->height_velocity = 0.0;
    transition_state(Player::State::RESETING,
                     PlayerStateData::build().set_reset_position(owner->spawn_position));
}

}  // namespace game
