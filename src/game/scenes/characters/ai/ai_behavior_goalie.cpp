/*
 * Turns the positions of ball, goal and keeper into a velocity, a sprint request and a switch to
 * the diving state. Movement and decisions are separate entry points that share no stored result:
 * each works from the current ball and goal, so neither depends on the other having run first. The
 * claim rule feeds both the steering and the sprint, which keeps the two in agreement about when
 * he leaves his line.
 */
#include "game/scenes/characters/ai/ai_behavior_goalie.h"

#include <algorithm>

#include "engine/core/dictionary.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/character_states/player_state_diving.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

// Looked up through the player on each call instead of being stored, so a change of own_goal
// counts at once.
Goal* AIBehaviorGoalie::get_own_goal() const {
    const Player* owner = player.get();
    return owner != nullptr ? owner->own_goal.get() : nullptr;
}

void AIBehaviorGoalie::perform_ai_movement() {
    Player* owner = player.get();
    if (owner == nullptr) return;
    // Without a ball or goal the force is zero, so the code below ends an AI sprint and sets the
    // velocity to zero instead of leaving the last one running.
    const engine::Vector2 force = get_goalie_steering_force().limit_length(1.0);
    if (should_request_goalie_sprint(force)) {
        owner->request_sprint_from_ai(Player::AI_SPRINT_REQUEST_TTL_MS);
    } else {
        owner->stop_sprint_for_source(Player::SPRINT_SOURCE_AI, "goalie_no_intent");
    }
    // After the sprint decision, so a sprint started or ended now already counts.
    owner->set_velocity(force * owner->speed * owner->get_current_movement_speed_multiplier());
}

void AIBehaviorGoalie::perform_ai_decisions() {
    // should_dive() is false without a player, so the pointer is used only when there is one.
    if (should_dive()) player->switch_state(Player::State::DIVING);
}

bool AIBehaviorGoalie::should_dive() const {
    Ball* match_ball = ball.get();
    const Goal* goal = get_own_goal();
    if (player.get() == nullptr || match_ball == nullptr || goal == nullptr) return false;
    // A carried ball is no shot: the stale aim of an earlier shot or a dribble toward the
    // goal must not send the keeper to the ground, least of all with the ball in his hands.
    if (match_ball->carrier.get() != nullptr) return false;
    // A ball lying still under the aim of an old shot, rolling away, or still far off is no
    // reason to go down: a dive too early is over before the ball arrives.
    const double seconds = get_seconds_to_line();
    // The time is in seconds and the dive length in milliseconds, hence the factor: 0.5 s is
    // compared as 500. Zero passes, so a ball exactly on the line can still trigger the dive.
    if (seconds < 0.0 || seconds * 1000.0 > PlayerStateDiving::DURATION_DIVE) return false;
    return match_ball->is_headed_for_scoring_area(goal->get_scoring_area());
}

double AIBehaviorGoalie::get_seconds_to_line() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    // The zero check also keeps the division below from having a zero divisor; -1.0 falls under
    // the negative results that should_dive() rejects.
    if (owner == nullptr || match_ball == nullptr || match_ball->velocity.x == 0.0) return -1.0;
    // Assumes a constant velocity. With the line at x 20 and the ball at x 120, a speed of -200
    // gives -100 / -200 = 0.5 s, while +200 gives -0.5, a ball moving away.
    return (owner->spawn_position.x - match_ball->get_global_position().x) / match_ball->velocity.x;
}

engine::Vector2 AIBehaviorGoalie::get_goalie_steering_force() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    const Goal* goal = get_own_goal();
    if (owner == nullptr || match_ball == nullptr || goal == nullptr) return {};
    const engine::Vector2 ball_position = match_ball->get_global_position();
    // Claiming comes before guarding and skips the slowdown, so he runs at the ball with full
    // force however near it is.
    if (should_claim_loose_goal_ball()) return direction_to(ball_position);
    const double top_y = goal->get_top_target_position().y;
    const double bottom_y = goal->get_bottom_target_position().y;
    // The lower y must be the first bound of std::clamp, and min and max ensure it whichever
    // target has the smaller y.
    const engine::Vector2 guard_point{
        owner->spawn_position.x,
        std::clamp(ball_position.y, std::min(top_y, bottom_y), std::max(top_y, bottom_y))};
    const double distance = owner->get_global_position().distance_to(guard_point);
    // The force fades near the guard point so that he does not overshoot it and jitter: 4 units
    // away gives 0.4, and 10 or more gives 1.
    return direction_to(guard_point) * std::clamp(distance / PROXIMITY_CONCERN, 0.0, 1.0);
}

bool AIBehaviorGoalie::should_claim_loose_goal_ball() const {
    if (player.get() == nullptr) return false;
    return can_claim_loose_goal_ball(ball.get(), get_own_goal());
}

bool AIBehaviorGoalie::can_claim_loose_goal_ball(const Ball* loose_ball, const Goal* own_goal) {
    if (loose_ball == nullptr || own_goal == nullptr) return false;
    if (loose_ball->carrier.get() != nullptr) return false;
    // The cast also yields null when the ball has no current state, so such a ball is refused as
    // well.
    if (dynamic_cast<const BallStateFreeform*>(loose_ball->get_current_state()) == nullptr)
        return false;
    if (loose_ball->height > Player::BALL_CONTROL_HEIGHT_MAX) return false;
    const engine::Vector2 ball_position = loose_ball->get_global_position();
    if (ball_position.distance_to(own_goal->get_center_target_position()) >
        LOOSE_GOAL_BALL_CLAIM_DISTANCE)
        return false;
    const double top_y = own_goal->get_top_target_position().y;
    const double bottom_y = own_goal->get_bottom_target_position().y;
    // For a mouth from y 100 to 160 this accepts 84 to 176, both ends included.
    return ball_position.y >= std::min(top_y, bottom_y) - LOOSE_GOAL_BALL_MOUTH_MARGIN &&
           ball_position.y <= std::max(top_y, bottom_y) + LOOSE_GOAL_BALL_MOUTH_MARGIN;
}

bool AIBehaviorGoalie::should_request_goalie_sprint(engine::Vector2 steering_force) const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return false;
    if (steering_force.length() < SPRINT_MIN_STEERING) return false;
    if (!should_claim_loose_goal_ball()) return false;
    // Once he is this near, a running AI sprint is stopped too, because a false result makes
    // perform_ai_movement() end it.
    if (owner->get_global_position().distance_to(match_ball->get_global_position()) <
        SPRINT_MIN_BALL_DISTANCE)
        return false;
    // Lets a sprint already under way go on even if can_start_sprint() refuses a new one;
    // otherwise the next tick could cut it short.
    const bool sprinting_for_ai =
        owner->sprint_active && owner->sprint_source == Player::SPRINT_SOURCE_AI;
    if (!owner->can_start_sprint(Player::SPRINT_SOURCE_AI) && !sprinting_for_ai) return false;
    engine::Dictionary context;
    context.set(command_context::SCORE_DELTA, owner->get_score_delta_for_self());
    context.set(command_context::TIME_LEFT_RATIO, owner->get_match_time_left_ratio());
    return owner->can_afford_ai_sprint(context, SPRINT_EXPECTED_DURATION_SEC);
}

}  // namespace game
