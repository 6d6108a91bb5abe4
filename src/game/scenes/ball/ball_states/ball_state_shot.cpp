/*
 * Sets the ball up as a shot on entry, flies it frame by frame and puts sprite and particles back
 * on exit. Each frame tests for a goal, moves the ball, applies drag and tests again. Speed and
 * flight time are checked last, so a goal wins over both ways of ending as a free ball.
 */
#include "game/scenes/ball/ball_states/ball_state_shot.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void BallStateShot::enter_tree() {
    set_ball_animation_from_velocity();
    if (engine::Sprite* ball_sprite = sprite.get()) {
        ball_sprite->set_scale({ball_sprite->get_scale().x, SHOT_SPRITE_SCALE});
    }
    Ball* owner = ball.get();
    if (owner != nullptr) owner->height = owner->shot_route_height;
    time_since_shot = engine::Clock::play_msec();
    if (engine::Particles* particles = shot_particles.get()) particles->set_emitting(true);
    if (owner != nullptr) {
        if (GameEvents* events = GameEvents::instance())
            events->impact_received.emit(owner->get_global_position(), true);
    }
}

void BallStateShot::exit_tree() {
    if (engine::Sprite* ball_sprite = sprite.get()) {
        // Height scale returns to 1.0, not to whatever it was before the shot; width is never
        // changed.
        ball_sprite->set_scale({ball_sprite->get_scale().x, 1.0});
    }
    if (engine::Particles* particles = shot_particles.get()) particles->set_emitting(false);
}

bool BallStateShot::should_score_resolved_shot() const {
    const Ball* owner = ball.get();
    if (owner == nullptr) return false;
    const Goal* goal = owner->shot_target_goal.get();
    return goal != nullptr && owner->has_crossed_goal_line(goal) &&
           owner->is_inside_goal_mouth_y(goal, owner->get_global_position().y);
}

void BallStateShot::apply_shot_drag(double delta) {
    Ball* owner = ball.get();
    if (owner == nullptr) return;
    const double speed = owner->velocity.length();
    if (speed <= 0.0) return;
    // The clamp keeps drag from reversing the ball. At speed 100 and delta 0.1 the loss is 9.5, so
    // velocity is multiplied by 0.905 and keeps its direction.
    const double slowed = std::max(0.0, speed - SHOT_DRAG * delta);
    owner->velocity = owner->velocity * (slowed / speed);
}

bool BallStateShot::try_score() {
    if (!should_score_resolved_shot()) return false;
    // No null checks needed: the test above passes only with both ball and goal present.
    Ball* owner = ball.get();
    owner->enter_goal_scoring(owner->shot_target_goal.get());
    return true;
}

void BallStateShot::process(double delta) {
    if (!is_current()) return;
    Ball* owner = ball.get();
    if (try_score()) return;
    // The move itself can end this state, hence the second is_current().
    if (move_and_bounce(delta) || !is_current()) return;
    apply_shot_drag(delta);
    // Catches a ball that crossed the line in this frame's move, before low speed could free it.
    if (try_score()) return;
    if (owner->velocity.length() <= MIN_ACTIVE_SHOT_SPEED) {
        transition_state(Ball::State::FREEFORM);
        return;
    }
    // A second of flight: play time, so the save hand the shot opens, however long the keeper
    // holds it, and the pauses after it take nothing from a shot that beat him.
    if (engine::Clock::play_msec() - time_since_shot > DURATION_SHOT_MS) {
        transition_state(Ball::State::FREEFORM);
    }
}

}  // namespace game
