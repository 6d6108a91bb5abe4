#include "game/scenes/game_manager/game_states/game_state_overtime.h"

#include "game/scenes/screens/world/game_events.h"

namespace game {

void GameStateOvertime::setup(GameManager* context_manager, const GameStateData& context_data) {
    GameState::setup(context_manager, context_data);
    if (GameEvents* events = GameEvents::instance()) {
        events->team_scored.connect(this, &GameStateOvertime::on_team_scored);
    }
}

void GameStateOvertime::on_team_scored(const std::string& country_scored_on) {
    // Only the first goal counts: once it is in, game over is current.
    if (!is_current()) return;
    if (GameManager* owner = manager.get()) owner->increase_score(country_scored_on);
    transition_state(GameManager::State::GAMEOVER);
}

}  // namespace game
