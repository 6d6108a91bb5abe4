#pragma once
// PlayerStateDiving: a goalkeeper's dive along his own line toward the ball's level; he
// recovers after half a second.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateDiving : public PlayerState {
public:
    static constexpr int64_t DURATION_DIVE = 500;

    int64_t time_start_dive = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
