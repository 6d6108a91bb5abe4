/*
 * Lets friction use up the velocity the player brought along, then waits out the recovery time
 * before asking for the recovering state. Reaching zero speed ends the first phase and starts the
 * clock of the second, while the contact area listens from entry to exit.
 */
#include "game/scenes/characters/character_states/player_state_tackling.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/area.h"
#include "game/resources/command_resource.h"

namespace game {

void PlayerStateTackling::enter_tree() {
    const auto& command = state_data.defense_command;
    defense_recovery_ms = command && command->defense_recovery_ms > 0 ? command->defense_recovery_ms
                                                                      : DURATION_PRIOR_RECOVERY;
    play_animation("tackle");
    if (engine::Area* area = tackle_damage_emitter_area.get()) area->set_monitoring(true);
}

void PlayerStateTackling::exit_tree() {
    if (engine::Area* area = tackle_damage_emitter_area.get()) area->set_monitoring(false);
}

void PlayerStateTackling::process(double delta) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    if (!is_tackle_complete) {
        const engine::Vector2 velocity = owner->get_velocity();
        const double length = velocity.length();
        // Holding the speed at zero or above keeps friction from pushing him backwards: from 100
        // he stops after about 0.4 s, as 100 / 250 = 0.4.
        const double slowed = std::max(0.0, length - GROUND_FRICTION * delta);
        owner->set_velocity(length > 0.0 ? velocity * (slowed / length) : engine::Vector2());
        if (slowed <= 0.0) {
            is_tackle_complete = true;
            time_finish_tackle = engine::Clock::play_msec();
        }
        return;
    }
    if (engine::Clock::play_msec() - time_finish_tackle > defense_recovery_ms) {
        transition_state(Player::State::RECOVERING);
    }
}

}  // namespace game
