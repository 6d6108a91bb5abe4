#pragma once
// ShotAimHud: the small panel of a long shot. A goal frame sits inside a larger aim frame; a
// marker sweeps the aim frame and a bar beside it drains as the aim's time runs out. Command
// mode makes it under the match HUD on first use, moves the marker and the bar each aim frame,
// and hides it when the aim ends; it never reads input.

#include "engine/core/color.h"
#include "engine/core/object_ref.h"
#include "engine/core/rect2.h"
#include "engine/core/vector2.h"
#include "engine/render/panel.h"

namespace engine {
class ColorRect;
class Node2D;
}  // namespace engine

namespace game {

class ShotAimHud : public engine::Panel {
public:
    static constexpr const char* NODE_NAME = "ShotAimHud";
    static constexpr const char* TITLE = "LONG SHOT";
    static constexpr engine::Vector2 SHOT_AIM_HUD_SIZE{128.0, 82.0};
    // Distance from the screen's right edge (x) and from its top (y).
    static constexpr engine::Vector2 SHOT_AIM_HUD_MARGIN{8.0, 14.0};
    // In panel units. The aim frame reaches 15 beyond each post and 8 above and below the goal,
    // so the marker can leave the goal on every side.
    static constexpr engine::Rect2 SHOT_AIM_HUD_AIM_RECT{{10.0, 17.0}, {102.0, 56.0}};
    static constexpr engine::Rect2 SHOT_AIM_HUD_GOAL_RECT{{25.0, 25.0}, {72.0, 40.0}};
    static constexpr double TIMER_GAP = 6.0;
    static constexpr double TIMER_WIDTH = 5.0;
    static constexpr double MARKER_RADIUS = 8.0;
    static constexpr double MARKER_CROSS_LENGTH = 24.0;
    // Above the command overlay, which draws on the same layer.
    static constexpr int SHOT_AIM_HUD_Z_INDEX = 90;

    ShotAimHud();

    // The left edge keeps the margin from the right of a screen that wide, never less than the
    // margin from its left; the top keeps the top margin.
    static engine::Vector2 get_screen_position(double screen_width);
    // Marker at the progress (fractions of the aim frame); bar at the share of time left.
    void draw_aim(engine::Vector2 progress, double time_left_ratio);
    // The marker's place in the panel.
    engine::Vector2 get_marker_position() const;
    double get_timer_fill_height() const;

    engine::ObjectRef<engine::Node2D> marker_node;
    engine::ObjectRef<engine::ColorRect> timer_fill;
};

}  // namespace game
