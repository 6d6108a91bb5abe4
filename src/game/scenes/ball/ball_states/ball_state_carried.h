#pragma once
// BallStateCarried: the ball at a player's feet. The ball's own `carrier` is the authority:
// the state follows a new valid carrier set from outside, puts back a carrier who was
// cleared while he is immune to duels (a dribble run), and lets the ball go free when its
// carrier is gone, hurt, sent off or no longer the ball's. Announces ball_possessed when it
// enters and ball_released when it leaves, one pair per carried state.
#include "game/scenes/ball/ball_states/ball_state.h"

namespace game {

class BallStateCarried : public BallState {
public:
    static constexpr double DRIBBLE_FREQUENCY = 10.0;
    static constexpr double DRIBBLE_INTENSITY = 3.0;
    static constexpr engine::Vector2 OFFSET_FROM_PLAYER{10.0, 4.0};

    Ball::State get_state_id() const override { return Ball::State::CARRIED; }

    bool is_carrier_valid() const;
    static bool is_valid_carrier(const Player* player);
    void sync_authoritative_carrier();
    void restore_temporary_carrier_mismatch();
    void release_stale_carried_ball();

    double dribble_time = 0.0;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;
};

}  // namespace game
