#pragma once
// BallStateFreeform: the ball when nobody carries it and no shot is in flight: a loose ball,
// a ball knocked loose with a short lock, a pass on its route, a lob in the air. It moves the
// ball (friction, gravity with a ground bounce, bounces off bodies) and keeps the detection
// area listening while anyone could be allowed to touch the ball.
//
// Who may touch, take or receive the free ball, route cuts and air balls are the touch rules;
// they join this state at the seam in process().
#include <cstdint>

#include "game/scenes/ball/ball_states/ball_state.h"

namespace game {

class BallStateFreeform : public BallState {
public:
    // At or below this height the ball is a ground ball that can be taken.
    static constexpr double GROUND_CAPTURE_MAX_HEIGHT = 10.0;

    Ball::State get_state_id() const override { return Ball::State::FREEFORM; }
    bool can_air_interact() const override { return true; }

    // The state's lock time has run out (or there is none).
    bool is_contact_lock_expired() const;

    int64_t time_since_freeform = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void update_detection_monitoring();
    void apply_friction(double delta);
};

}  // namespace game
