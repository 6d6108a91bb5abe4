#pragma once
// GameStateInPlay: the ball is live and the match clock runs down by the frame's delta, also
// while the tree is paused. A goal leads to the celebration; time up leads to golden-goal
// overtime when the match is tied, else to game over.

#include <string>

#include "game/scenes/game_manager/game_states/game_state.h"

namespace game {

class GameStateInPlay : public GameState {
public:
    void on_team_scored(const std::string& country_scored_on);

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
