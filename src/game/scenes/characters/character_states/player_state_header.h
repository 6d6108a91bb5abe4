#pragma once
// PlayerStateHeader: a jumping header at an air ball; it ends when the player lands.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateHeader : public PlayerState {
public:
    static constexpr double BALL_HEIGHT_MIN = 5.0;
    static constexpr double BALL_HEIGHT_MAX = 30.0;
    static constexpr double BONUS_POWER = 1.3;
    static constexpr double HEIGHT_START = 0.1;
    static constexpr double HEIGHT_VELOCITY = 1.5;

    void on_ball_entered(engine::CollisionObject* contact_ball) override;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;
};

}  // namespace game
