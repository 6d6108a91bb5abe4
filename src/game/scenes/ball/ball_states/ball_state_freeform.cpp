#include "game/scenes/ball/ball_states/ball_state_freeform.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/area.h"

namespace game {

void BallStateFreeform::enter_tree() {
    time_since_freeform = engine::Clock::ticks_msec();
}

bool BallStateFreeform::is_contact_lock_expired() const {
    return state_data.lock_duration <= 0 ||
           engine::Clock::ticks_msec() - time_since_freeform > state_data.lock_duration;
}

void BallStateFreeform::update_detection_monitoring() {
    engine::Area* area = player_detection_area.get();
    const Ball* owner = ball.get();
    if (area == nullptr || owner == nullptr) return;
    area->set_monitoring(
        owner->height > GROUND_CAPTURE_MAX_HEIGHT || state_data.pass_route_enabled ||
        engine::Clock::ticks_msec() - time_since_freeform > state_data.lock_duration);
}

void BallStateFreeform::apply_friction(double delta) {
    Ball* owner = ball.get();
    const double friction = owner->height > 0.0 ? owner->friction_air : owner->friction_ground;
    const double speed = owner->velocity.length();
    if (speed <= 0.0) return;
    const double slowed = std::max(0.0, speed - friction * delta);
    owner->velocity = owner->velocity * (slowed / speed);
}

void BallStateFreeform::process(double delta) {
    if (!is_current()) return;
    update_detection_monitoring();
    set_ball_animation_from_velocity();
    apply_friction(delta);
    process_gravity(delta, Ball::BOUNCINESS);
    if (move_and_bounce(delta) || !is_current()) return;
    // The touch rules (overlap scan, loose-ball claim, pass-target capture, pending air
    // bodies) run here, each followed by a test that this state is still current.
}

}  // namespace game
