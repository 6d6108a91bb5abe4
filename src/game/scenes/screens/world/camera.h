#pragma once
// Camera: the view of the match screen. It leads the ball carrier in the direction he faces,
// follows a loose ball, jumps to every high impact for a moment with a short shake, and, while
// a command menu highlights a pass target, centres on that target. The engine camera under it
// closes on the chosen point smoothly; the speed of that approach is set here by mode.
//
// It hears high impacts on the event bus; command mode calls the preview focus directly.
// The match scene may give it limits (the field's rectangle): the view, shake included, then
// never shows what lies beyond them.
#include <cstdint>

#include "engine/core/object_ref.h"
#include "engine/core/random.h"
#include "engine/core/rect2.h"
#include "engine/core/vector2.h"
#include "engine/render/camera.h"

namespace game {

class Ball;

class Camera : public engine::Camera {
public:
    static constexpr double DISTANCE_TARGET = 100.0;
    static constexpr int64_t DURATION_SHAKE = 120;
    static constexpr int64_t DURATION_IMPACT_FOCUS = 260;
    static constexpr double SHAKE_INTENSITY = 5.0;
    static constexpr double SMOOTHING_BALL_CARRIED = 2.0;
    static constexpr double SMOOTHING_BALL_DEFAULT = 8.0;
    static constexpr double SMOOTHING_IMPACT_FOCUS = 12.0;
    static constexpr double SMOOTHING_COMMAND_TARGET_PREVIEW = 14.0;

    Camera();

    void on_impact_received(engine::Vector2 impact_position, bool is_high_impact);

    void set_command_target_preview_focus(engine::Vector2 target_position);
    void clear_command_target_preview_focus();

    bool is_high_impact_focus_active() const;
    engine::Vector2 get_high_impact_focus_position() const { return high_impact_focus_position; }
    bool is_command_target_preview_active() const { return command_target_preview_active; }
    engine::Vector2 get_command_target_preview_position() const {
        return command_target_preview_position;
    }

    void apply_default_follow_position();

    // The region the view must stay inside; a rectangle without size means no limits.
    void set_limits(const engine::Rect2& limits) { limits_ = limits; }
    const engine::Rect2& get_limits() const { return limits_; }

    engine::ObjectRef<Ball> ball;
    bool is_shaking = false;
    int64_t time_start_shake = 0;
    int64_t high_impact_focus_until = 0;
    engine::Vector2 high_impact_focus_position;
    bool command_target_preview_active = false;
    engine::Vector2 command_target_preview_position;
    // The camera's own rolls (fixed seed), so that shaking never shifts the match's stream.
    engine::Random random;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void move_to(engine::Vector2 target, double smoothing_speed);
    engine::Vector2 clamp_to_limits(engine::Vector2 target) const;
    void update_shake();

    engine::Rect2 limits_;
};

}  // namespace game
