/*
 * Keeps a table from state id to a function that builds the matching class, and calls that
 * function on every request so no state object is used twice. The table is filled in the
 * constructor and only read afterwards, so a new id needs an entry here before anything switches
 * to it.
 */
#include "game/scenes/game_manager/game_states/game_state_factory.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/game_manager/game_states/game_state_reset.h"
#include "game/scenes/game_manager/game_states/game_state_scored.h"

namespace game {

namespace {
// Gives each class a plain function with one shared return type, which lets a single map hold them
// all.
template <class T>
std::unique_ptr<GameState> make_state() {
    return std::make_unique<T>();
}
}  // namespace

GameStateFactory::GameStateFactory() {
    using State = GameManager::State;
    states_ = {
        {State::GAMEOVER, &make_state<GameStateGameOver>},
        {State::IN_PLAY, &make_state<GameStateInPlay>},
        {State::KICKOFF, &make_state<GameStateKickoff>},
        {State::OVERTIME, &make_state<GameStateOvertime>},
        {State::RESET, &make_state<GameStateReset>},
        {State::SCORED, &make_state<GameStateScored>},
    };
}

std::unique_ptr<GameState> GameStateFactory::get_fresh_state(GameManager::State state) const {
    auto it = states_.find(state);
    if (it == states_.end()) {
        // A state id without a class is a programming error the game cannot recover from.
        engine::log::error("state does not exist");
        std::abort();
    }
    // The caller owns the result, which has no manager or data until setup() runs.
    return it->second();
}

}  // namespace game
