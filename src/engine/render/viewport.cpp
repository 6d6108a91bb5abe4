/*
 * Fits the logical screen into a window, centred at one scale for both axes, and maps window
 * positions back through the same scale and margins.
 */
#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace engine {

Viewport& Viewport::singleton() {
    static Viewport viewport;
    return viewport;
}

double Viewport::scale_for_window(const Vector2& window_size) {
    double fit = std::min(window_size.x / LOGICAL_WIDTH, window_size.y / LOGICAL_HEIGHT);
    double whole = std::floor(fit);
    // A fit of 2.7 is drawn at 2 and leaves margins; below 1 the fraction is kept, since flooring
    // would give 0.
    return whole >= 1.0 ? whole : fit;
}

Rect2 Viewport::content_rect_for_window(const Vector2& window_size) {
    double scale = scale_for_window(window_size);
    Vector2 content{LOGICAL_WIDTH * scale, LOGICAL_HEIGHT * scale};
    return {(window_size - content) / 2.0, content};
}

Vector2 Viewport::to_logical_viewport_position(const Vector2& window_position,
                                               const Vector2& window_size) {
    // Written as a negated test so that NaN sizes are turned away as well.
    if (!(window_size.x > 0.0 && window_size.y > 0.0)) return window_position;
    double scale = scale_for_window(window_size);
    if (!(scale > 0.0)) return window_position;
    Rect2 content = content_rect_for_window(window_size);
    // Positions in the margins come out negative or beyond the logical size; they are not clamped.
    return (window_position - content.position) / scale;
}

Vector2 Viewport::to_logical_viewport_position(const Vector2& window_position) const {
    Vector2 size = window_size_;
    // Without a usable window size, the visible size stands in for it.
    if (!(size.x > 0.0 && size.y > 0.0)) size = get_visible_size();
    return to_logical_viewport_position(window_position, size);
}

void Viewport::set_current_camera(Camera* camera) {
    current_camera_ = camera;
}

}  // namespace engine
