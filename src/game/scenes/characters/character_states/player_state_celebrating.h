#pragma once
// PlayerStateCelebrating: jumps for joy after a goal or at the end of the match; a team
// reset sends him to his spawn spot.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateCelebrating : public PlayerState {
public:
    static constexpr double AIR_FRICTION = 60.0;
    static constexpr double CELEBRATING_HEIGHT = 2.0;

    PlayerStateCelebrating();

    void celebrate();
    void on_team_reset();

    // Drawn when the state is made: the first jump waits this long.
    int64_t initial_delay = 0;
    int64_t time_since_celebrating = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
