/*
 * Steers the player straight to his reset spot, then holds him there facing the target goal until
 * the kick-off signal asks for the moving state.
 */
#include "game/scenes/characters/character_states/player_state_reseting.h"

#include "game/scenes/screens/world/game_events.h"

namespace game {

void PlayerStateReseting::enter_tree() {
    if (GameEvents* events = GameEvents::instance()) {
        events->kickoff_started.connect(this, &PlayerStateReseting::on_kickoff_started);
    }
}

void PlayerStateReseting::process(double delta) {
    Player* owner = player.get();
    if (owner == nullptr || has_arrived || !is_current()) return;
    const engine::Vector2 spot = state_data.reset_position;
    const engine::Vector2 position = owner->get_position();
    const double step = owner->speed * delta;
    const double distance_squared = position.distance_squared_to(spot);
    // At speed 120 and 1/60 s the step is 2, so anything within 2 of the spot snaps onto it.
    if (distance_squared < ARRIVAL_DISTANCE_SQUARED || distance_squared <= step * step) {
        has_arrived = true;
        owner->set_position(spot);
        owner->set_velocity(engine::Vector2());
        owner->face_towards_target_goal();
    } else {
        owner->set_velocity(position.direction_to(spot) * owner->speed);
    }
    // Both calls read the velocity, so they follow its update; at zero velocity the heading just
    // set stays.
    owner->set_movement_animation();
    owner->set_heading();
}

void PlayerStateReseting::on_kickoff_started() {
    transition_state(Player::State::MOVING);
}

}  // namespace game
