#pragma once
// GameStateScored: the goal is counted and celebrated for DURATION_CELEBRATION, then the
// players go back for the kick-off.

#include <cstdint>

#include "game/scenes/game_manager/game_states/game_state.h"

namespace game {

class GameStateScored : public GameState {
public:
    static constexpr int64_t DURATION_CELEBRATION = 3000;

    int64_t time_since_celebration = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
