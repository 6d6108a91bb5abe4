#pragma once
// BallStateShot: a shot in flight. It flies at the shot's height without gravity, slows by
// its drag, passes through the target goal's keeper while his encounter is still ahead and
// through any keeper's hands, hands the ball to the target goal's scoring once it is past
// the line inside the mouth, and ends as a free ball when it gets slow or has flown for a
// second.
#include <cstdint>

#include "game/scenes/ball/ball_states/ball_state.h"

namespace game {

class BallStateShot : public BallState {
public:
    static constexpr int64_t DURATION_SHOT_MS = 1000;
    static constexpr double SHOT_SPRITE_SCALE = 0.8;
    static constexpr double SHOT_DRAG = 95.0;
    static constexpr double MIN_ACTIVE_SHOT_SPEED = 24.0;

    Ball::State get_state_id() const override { return Ball::State::SHOT; }

    bool should_score_resolved_shot() const;
    void apply_shot_drag(double delta);

    int64_t time_since_shot = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    // True when the ball went to the goal's scoring this frame.
    bool try_score();
};

}  // namespace game
