/*
 * Takes each frame's delta off the controller's clock and turns a goal signal or an expired clock
 * into a switch request.
 */
#include "game/scenes/game_manager/game_states/game_state_in_play.h"

#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void GameStateInPlay::enter_tree() {
    if (GameEvents* events = GameEvents::instance()) {
        events->team_scored.connect(this, &GameStateInPlay::on_team_scored);
    }
}

void GameStateInPlay::process(double delta) {
    GameManager* owner = manager.get();
    // A state already replaced must not take more time off the shared clock.
    if (owner == nullptr || !is_current()) return;
    owner->time_left -= delta;
    if (!owner->is_time_up()) return;
    // Without a match there is no winner to name, so that case counts as tied.
    const bool tied = owner->current_match == nullptr || owner->current_match->is_tied();
    transition_state(tied ? GameManager::State::OVERTIME : GameManager::State::GAMEOVER);
}

void GameStateInPlay::on_team_scored(const std::string& country_scored_on) {
    transition_state(GameManager::State::SCORED,
                     GameStateData::build().set_country_scored_on(country_scored_on));
}

}  // namespace game
