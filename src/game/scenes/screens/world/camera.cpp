/*
 * Picks one target per frame by priority (a recent high impact, then the previewed target, then
 * the carrier or the loose ball) and hands it to move_to with that mode's speed. The impact
 * handler and the preview calls store the state that process reads on later frames. The shake is a
 * separate offset, so it never alters the chosen position. The engine camera's own step runs last,
 * after position, speed and offset are set.
 */
#include "game/scenes/screens/world/camera.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render/viewport.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

namespace {

// One axis of the view's centre kept so that the view stays inside [low, high]; a region
// narrower than the view is centred.
double clamp_axis(double value, double low, double high, double half_view) {
    // Returning here also keeps the bounds below in order, which std::clamp requires. With low 0,
    // high 300 and half_view 200 the result is 150.
    if (high - low <= half_view * 2.0) return (low + high) / 2.0;
    // With low 0, high 1000 and half_view 200 the centre stays within 200..800, so 50 becomes 200.
    return std::clamp(value, low + half_view, high - half_view);
}

}  // namespace

Camera::Camera() : engine::Camera("Camera") {
    set_position_smoothing_enabled(true);
    set_position_smoothing_speed(SMOOTHING_BALL_DEFAULT);
    if (GameEvents* events = GameEvents::instance()) {
        events->impact_received.connect(this, &Camera::on_impact_received);
    }
}

void Camera::enter_tree() {
    engine::Camera::enter_tree();
    // The match view is the screen's view, whatever camera the previous screen left current.
    make_current();
}

void Camera::process(double delta) {
    // The preview flag stays set during an impact, so the view returns to the previewed target
    // once the impact's time is over.
    if (is_high_impact_focus_active()) {
        move_to(high_impact_focus_position, SMOOTHING_IMPACT_FOCUS);
    } else if (command_target_preview_active) {
        move_to(command_target_preview_position, SMOOTHING_COMMAND_TARGET_PREVIEW);
    } else {
        apply_default_follow_position();
    }
    update_shake();
    engine::Camera::process(delta);
}

void Camera::update_shake() {
    if (is_shaking && engine::Clock::ticks_msec() - time_start_shake < DURATION_SHAKE) {
        set_offset({random.randf_range(-SHAKE_INTENSITY, SHAKE_INTENSITY),
                    random.randf_range(-SHAKE_INTENSITY, SHAKE_INTENSITY)});
        return;
    }
    is_shaking = false;
    set_offset({});
}

void Camera::apply_default_follow_position() {
    Ball* match_ball = ball.get();
    // Without a ball the view keeps its last target and speed.
    if (match_ball == nullptr) return;
    if (Player* carrier = match_ball->carrier.get()) {
        move_to(carrier->get_global_position() + carrier->heading * DISTANCE_TARGET,
                SMOOTHING_BALL_CARRIED);
        return;
    }
    move_to(match_ball->get_global_position(), SMOOTHING_BALL_DEFAULT);
}

void Camera::on_impact_received(engine::Vector2 impact_position, bool is_high_impact) {
    if (!is_high_impact) return;
    const int64_t now = engine::Clock::ticks_msec();
    is_shaking = true;
    time_start_shake = now;
    high_impact_focus_position = impact_position;
    // An impact at 1000 shakes until 1120 and holds the focus until 1260; a later one restarts
    // both.
    high_impact_focus_until = now + DURATION_IMPACT_FOCUS;
}

void Camera::set_command_target_preview_focus(engine::Vector2 target_position) {
    command_target_preview_active = true;
    command_target_preview_position = target_position;
    move_to(target_position, SMOOTHING_COMMAND_TARGET_PREVIEW);
}

void Camera::clear_command_target_preview_focus() {
    if (!command_target_preview_active) return;
    command_target_preview_active = false;
    // During an impact the view stays there; process takes up the ball afterwards.
    if (!is_high_impact_focus_active()) apply_default_follow_position();
}

bool Camera::is_high_impact_focus_active() const {
    return engine::Clock::ticks_msec() < high_impact_focus_until;
}

void Camera::move_to(engine::Vector2 target, double smoothing_speed) {
    set_global_position(clamp_to_limits(target));
    set_position_smoothing_speed(smoothing_speed);
}

engine::Vector2 Camera::clamp_to_limits(engine::Vector2 target) const {
    if (limits_.size.x <= 0.0 || limits_.size.y <= 0.0) return target;
    // The shake's margin too, so that a shake at the edge never shows past it.
    const engine::Vector2 half_view = engine::Viewport::singleton().get_visible_size() / 2.0 +
                                      engine::Vector2(SHAKE_INTENSITY, SHAKE_INTENSITY);
    const engine::Vector2 low = limits_.position;
    const engine::Vector2 high = limits_.end();
    return {clamp_axis(target.x, low.x, high.x, half_view.x),
            clamp_axis(target.y, low.y, high.y, half_view.y)};
}

}  // namespace game
