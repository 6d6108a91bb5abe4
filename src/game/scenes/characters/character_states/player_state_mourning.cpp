/*
 * Stops the player on entry and then waits for the team_reset signal, with no per-frame work of
 * its own. The signal puts him on his kick-off spot, grounded and still, and the same spot goes
 * along as the reset position.
 */
#include "game/scenes/characters/character_states/player_state_mourning.h"

#include "game/scenes/screens/world/game_events.h"

namespace game {

void PlayerStateMourning::enter_tree() {
    play_animation("mourn");
    if (Player* owner = player.get()) owner->set_velocity(engine::Vector2());
    if (GameEvents* events = GameEvents::instance()) {
        events->team_reset.connect(this, &PlayerStateMourning::on_team_reset);
    }
}

void PlayerStateMourning::on_team_reset() {
    Player* owner = player.get();
    if (owner == nullptr) return;
    owner->set_position(owner->kickoff_position);
    owner->set_velocity(engine::Vector2());
    owner->height = 0.0;
    owner->height_velocity = 0.0;
    transition_state(Player::State::RESETING,
                     PlayerStateData::build().set_reset_position(owner->kickoff_position));
}

}  // namespace game
