/*
 * Places the view on the node's global position, at once or smoothed, and clears itself as the
 * viewport's current camera on leaving the tree or being destroyed.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/viewport.h"

namespace engine {

Camera::~Camera() {
    if (Viewport::singleton().get_current_camera() == this)
        Viewport::singleton().set_current_camera(nullptr);
}

void Camera::make_current() {
    Viewport::singleton().set_current_camera(this);
}

bool Camera::is_current() const {
    return Viewport::singleton().get_current_camera() == this;
}

void Camera::enter_tree() {
    if (Viewport::singleton().get_current_camera() == nullptr) make_current();
    reset_smoothing();
}

void Camera::exit_tree() {
    if (is_current()) Viewport::singleton().set_current_camera(nullptr);
}

Vector2 Camera::get_screen_center_position() const {
    Vector2 target = get_global_position();
    return (smoothing_enabled_ && has_smoothed_ ? smoothed_ : target) + offset_;
}

void Camera::reset_smoothing() {
    smoothed_ = get_global_position();
    has_smoothed_ = true;
}

void Camera::process(double delta) {
    Vector2 target = get_global_position();
    if (!smoothing_enabled_ || !has_smoothed_) {
        // Following the target while smoothing is off lets smoothing start from there when it is
        // switched on.
        smoothed_ = target;
        has_smoothed_ = true;
        return;
    }
    // At speed 5 and 1/60 s the step is 1/12, so a gap of 120 shrinks by 10. The clamp keeps a
    // long frame from overshooting.
    double step = std::clamp(smoothing_speed_ * delta, 0.0, 1.0);
    smoothed_ = smoothed_ + (target - smoothed_) * step;
}

}  // namespace engine
