#pragma once
// Viewport: the 280 x 180 logical screen shown in the window, and its current camera.
//
// The window shows the logical screen scaled by the largest whole factor that fits, centred
// with bars; a window smaller than the logical screen shrinks it by the fitting fraction.
// Pointer events arrive in window pixels; `to_logical_viewport_position` maps them.

#include "engine/core/color.h"
#include "engine/core/object_ref.h"
#include "engine/core/rect2.h"
#include "engine/core/vector2.h"

namespace engine {

class Camera;

class Viewport {
public:
    static constexpr int LOGICAL_WIDTH = 280;
    static constexpr int LOGICAL_HEIGHT = 180;
    // What shows where nothing is drawn.
    static constexpr Color CLEAR_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

    static Viewport& singleton();

    // The logical screen's size (what the camera shows).
    Vector2 get_visible_size() const { return {double(LOGICAL_WIDTH), double(LOGICAL_HEIGHT)}; }

    // The window's size in pixels; set by the back end (headless: the logical size).
    Vector2 get_window_size() const { return window_size_; }
    void set_window_size(const Vector2& size) { window_size_ = size; }

    // The scale and the logical screen's place in a window of that size.
    static double scale_for_window(const Vector2& window_size);
    static Rect2 content_rect_for_window(const Vector2& window_size);

    // Window pixels -> logical screen, for a window of the given size. A window without a
    // positive size leaves the position unchanged.
    static Vector2 to_logical_viewport_position(const Vector2& window_position,
                                                const Vector2& window_size);
    // The same for the current window (falling back to the visible size).
    Vector2 to_logical_viewport_position(const Vector2& window_position) const;

    Camera* get_current_camera() const { return current_camera_.get(); }
    void set_current_camera(Camera* camera);

private:
    Vector2 window_size_{double(LOGICAL_WIDTH), double(LOGICAL_HEIGHT)};
    ObjectRef<Camera> current_camera_;
};

}  // namespace engine
