#pragma once
// PlayerStateBicycleKick: an overhead kick at an air ball; it ends with its animation.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateBicycleKick : public PlayerState {
public:
    static constexpr double BALL_HEIGHT_MIN = 1.0;
    static constexpr double BALL_HEIGHT_MAX = 25.0;
    static constexpr double BONUS_POWER = 2.0;

    void on_animation_complete() override;
    void on_ball_entered(engine::CollisionObject* contact_ball) override;

protected:
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace game
