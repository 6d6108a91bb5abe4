#pragma once
// GameStateOvertime: golden goal. The clock stays where time ran out; the next goal is
// counted and ends the match at once.
//
// It listens for goals from its setup, not from its attachment at the end of the frame: a
// goal in the very frame the tied clock runs out is the golden goal too.

#include <string>

#include "game/scenes/game_manager/game_states/game_state.h"

namespace game {

class GameStateOvertime : public GameState {
public:
    void setup(GameManager* context_manager, const GameStateData& context_data) override;
    void on_team_scored(const std::string& country_scored_on);
};

}  // namespace game
