#pragma once
// PlayerStateHurt: knocked down. He is thrown up, slides on with the speed he had, loses
// the ball if he still held it, and recovers after a second.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateHurt : public PlayerState {
public:
    static constexpr double AIR_FRICTION = 35.0;
    static constexpr double BALL_TUMBLE_SPEED = 100.0;
    static constexpr int64_t DURATION_HURT = 1000;
    static constexpr double HURT_HEIGHT_VELOCITY = 3.0;

    int64_t time_start_hurt = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;
};

}  // namespace game
