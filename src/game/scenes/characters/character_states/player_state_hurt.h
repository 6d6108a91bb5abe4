#pragma once
// PlayerStateHurt: knocked down; he gets up and recovers after a second.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateHurt : public PlayerState {
public:
    static constexpr int64_t DURATION_HURT = 1000;

    int64_t time_start_hurt = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
