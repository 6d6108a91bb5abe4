#pragma once
// Camera: the view of the world. The screen's centre shows the camera's position plus its
// offset; with position smoothing the view closes on that point at `position_smoothing_speed`
// per second instead of jumping. The first camera to enter the tree becomes the viewport's
// current camera; `make_current` picks another. Zoom stays 1.

#include "engine/core/node_2d.h"

namespace engine {

class Camera : public Node2D {
public:
    Camera() = default;
    explicit Camera(std::string name) : Node2D(std::move(name)) {}
    ~Camera() override;

    const Vector2& get_offset() const { return offset_; }
    void set_offset(const Vector2& offset) { offset_ = offset; }

    bool is_position_smoothing_enabled() const { return smoothing_enabled_; }
    void set_position_smoothing_enabled(bool enabled) { smoothing_enabled_ = enabled; }
    double get_position_smoothing_speed() const { return smoothing_speed_; }
    void set_position_smoothing_speed(double speed) { smoothing_speed_ = speed; }

    Vector2 get_zoom() const { return {1.0, 1.0}; }

    void make_current();
    bool is_current() const;

    // The world point at the screen's centre this frame (smoothed position plus offset).
    Vector2 get_screen_center_position() const;
    // Jumps the view to the camera's position now.
    void reset_smoothing();

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    Vector2 offset_;
    bool smoothing_enabled_ = false;
    double smoothing_speed_ = 5.0;
    Vector2 smoothed_;
    bool has_smoothed_ = false;
};

}  // namespace engine
