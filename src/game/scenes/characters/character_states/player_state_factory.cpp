/*
 * Maps each player state id to a small function that builds the matching state class, and calls
 * that function whenever a state is asked for. The table is filled once in the constructor and
 * only read afterwards. Since every request builds a new object, start times, flags and other
 * fields begin at their initial values and nothing carries over from the last time the player was
 * in that state.
 */
#include "game/scenes/characters/character_states/player_state_factory.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/scenes/characters/character_states/player_state_bicycle_kick.h"
#include "game/scenes/characters/character_states/player_state_celebrating.h"
#include "game/scenes/characters/character_states/player_state_chest_control.h"
#include "game/scenes/characters/character_states/player_state_diving.h"
#include "game/scenes/characters/character_states/player_state_header.h"
#include "game/scenes/characters/character_states/player_state_hurt.h"
#include "game/scenes/characters/character_states/player_state_mourning.h"
#include "game/scenes/characters/character_states/player_state_moving.h"
#include "game/scenes/characters/character_states/player_state_passing.h"
#include "game/scenes/characters/character_states/player_state_prepping_shot.h"
#include "game/scenes/characters/character_states/player_state_recovering.h"
#include "game/scenes/characters/character_states/player_state_reseting.h"
#include "game/scenes/characters/character_states/player_state_shooting.h"
#include "game/scenes/characters/character_states/player_state_tackling.h"
#include "game/scenes/characters/character_states/player_state_volley_kick.h"

namespace game {

namespace {
// One instance of this template exists per state class, and all share the same signature, so their
// addresses fit in one table. T must derive from PlayerState and be constructible without
// arguments.
template <class T>
std::unique_ptr<PlayerState> make_state() {
    return std::make_unique<T>();
}
}  // namespace

PlayerStateFactory::PlayerStateFactory() {
    using State = Player::State;
    // A new state id needs its line here as well as the include of its class; without the line,
    // has_state() answers false and get_fresh_state() aborts for that id.
    states_ = {
        {State::MOVING, &make_state<PlayerStateMoving>},
        {State::TACKLING, &make_state<PlayerStateTackling>},
        {State::RECOVERING, &make_state<PlayerStateRecovering>},
        {State::PREPPING_SHOT, &make_state<PlayerStatePreppingShot>},
        {State::SHOOTING, &make_state<PlayerStateShooting>},
        {State::PASSING, &make_state<PlayerStatePassing>},
        {State::HEADER, &make_state<PlayerStateHeader>},
        {State::VOLLEY_KICK, &make_state<PlayerStateVolleyKick>},
        {State::BICYCLE_KICK, &make_state<PlayerStateBicycleKick>},
        {State::CHEST_CONTROL, &make_state<PlayerStateChestControl>},
        {State::HURT, &make_state<PlayerStateHurt>},
        {State::DIVING, &make_state<PlayerStateDiving>},
        {State::CELEBRATING, &make_state<PlayerStateCelebrating>},
        {State::MOURNING, &make_state<PlayerStateMourning>},
        {State::RESETING, &make_state<PlayerStateReseting>},
    };
}

// The caller owns the returned state, which is never null: an unknown id ends the program before
// the call through the table.
std::unique_ptr<PlayerState> PlayerStateFactory::get_fresh_state(Player::State state) const {
    auto it = states_.find(state);
    if (it == states_.end()) {
        // A state id without a class is a programming error the match cannot recover from.
        engine::log::error("state doesn't exist!");
        std::abort();
    }
    return it->second();
}

}  // namespace game
