#pragma once
// AIBehaviorGoalie: the CPU goalkeeper. On every tick (the base period, at all times) he keeps
// to his spawn line mirroring the ball's y within the goal mouth, runs at a loose ball close to
// his goal (sprinting only for that, and only from afar), and dives when a ball headed for his
// goal is about to reach his line.
#include "game/scenes/characters/ai/ai_behavior.h"

namespace game {

class Ball;
class Goal;

class AIBehaviorGoalie : public AIBehavior {
public:
    // Below this distance to the guard point the keeper slows in proportion.
    static constexpr double PROXIMITY_CONCERN = 10.0;
    // A loose ball this close to the own goal's centre may be claimed.
    static constexpr double LOOSE_GOAL_BALL_CLAIM_DISTANCE = 96.0;
    // ...and this close to the goal mouth's vertical span.
    static constexpr double LOOSE_GOAL_BALL_MOUTH_MARGIN = 16.0;
    static constexpr double SPRINT_MIN_STEERING = 0.48;
    static constexpr double SPRINT_MIN_BALL_DISTANCE = 54.0;
    static constexpr double SPRINT_EXPECTED_DURATION_SEC = 0.75;

    void perform_ai_movement() override;
    void perform_ai_decisions() override;

    engine::Vector2 get_goalie_steering_force() const;
    bool should_claim_loose_goal_ball() const;
    // The claim rule itself: a loose ground ball close to the goal centre and within the mouth's
    // span. The moving state asks it too, so a keeper carries only what he would claim.
    static bool can_claim_loose_goal_ball(const Ball* loose_ball, const Goal* own_goal);
    bool should_request_goalie_sprint(engine::Vector2 steering_force) const;
    // The dive test: a ball headed for the own goal's scoring area that reaches his line within
    // one dive.
    bool should_dive() const;
    // Seconds until the ball, on its course, reaches the keeper's line (his spawn x); negative
    // when it lies still, moves away from that line or is already past it.
    double get_seconds_to_line() const;

private:
    Goal* get_own_goal() const;
};

}  // namespace game
