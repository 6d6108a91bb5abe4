#include "game/scenes/characters/character_states/player_state_hurt.h"

#include "engine/core/clock.h"
#include "engine/physics/area.h"

namespace game {

void PlayerStateHurt::enter_tree() {
    play_animation("hurt");
    time_start_hurt = engine::Clock::ticks_msec();
    if (engine::Area* area = tackle_damage_emitter_area.get()) area->set_monitoring(false);
}

void PlayerStateHurt::process(double /*delta*/) {
    if (!is_current()) return;
    if (engine::Clock::ticks_msec() - time_start_hurt > DURATION_HURT) {
        transition_state(Player::State::RECOVERING);
    }
}

}  // namespace game
