/*
 * Clears the runtime locks and counts the goal on entry, then asks for the reset after more than
 * 3000 ms, handing on the conceding country.
 */
#include "game/scenes/game_manager/game_states/game_state_scored.h"

#include "engine/core/clock.h"

namespace game {

void GameStateScored::enter_tree() {
    if (GameManager* owner = manager.get()) {
        owner->clear_runtime_locks();
        owner->increase_score(state_data.country_scored_on);
    }
    // This is the start time, not an elapsed time.
    time_since_celebration = engine::Clock::ticks_msec();
}

void GameStateScored::process(double /*delta*/) {
    if (engine::Clock::ticks_msec() - time_since_celebration > DURATION_CELEBRATION) {
        transition_state(GameManager::State::RESET, state_data);
    }
}

}  // namespace game
