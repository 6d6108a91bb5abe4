/*
 * Holds the player still while SHOOT is down, bends his aim with the direction keys each frame,
 * and on release passes power and unit direction to the shooting state.
 */
#include "game/scenes/characters/character_states/player_state_prepping_shot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "game/utils/key_utils.h"

namespace game {

void PlayerStatePreppingShot::enter_tree() {
    play_animation("prep_kick");
    time_start_shot = engine::Clock::play_msec();
    if (Player* owner = player.get()) {
        owner->set_velocity(engine::Vector2());
        shot_direction = owner->heading;
    }
}

void PlayerStatePreppingShot::process(double delta) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    // Input is scaled by delta, so one second of a held direction weighs as much as the heading
    // the aim started from.
    shot_direction += KeyUtils::get_input_vector(owner->control_scheme) * delta;
    if (!KeyUtils::is_action_just_released(owner->control_scheme, KeyUtils::Action::SHOOT)) return;
    const double held =
        std::clamp(double(engine::Clock::play_msec() - time_start_shot), 0.0, DURATION_MAX_BONUS);
    // Squaring rewards patience: 500 ms gives 0.25, so power times 1.25, while 1000 ms or more
    // doubles it.
    const double bonus = std::pow(held / DURATION_MAX_BONUS, EASE_REWARD_FACTOR);
    transition_state(Player::State::SHOOTING, PlayerStateData::build()
                                                  .set_shot_power(owner->power * (1.0 + bonus))
                                                  .set_shot_direction(shot_direction.normalized()));
}

}  // namespace game
