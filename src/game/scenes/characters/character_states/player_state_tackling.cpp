#include "game/scenes/characters/character_states/player_state_tackling.h"

#include "engine/physics/area.h"

namespace game {

void PlayerStateTackling::enter_tree() {
    play_animation("tackle");
}

void PlayerStateTackling::exit_tree() {
    if (engine::Area* area = tackle_damage_emitter_area.get()) area->set_monitoring(false);
}

}  // namespace game
