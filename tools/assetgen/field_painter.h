#pragma once

#include <string>

#include "engine/render/image.h"

// Art of the pitch and what stands on it: the field with its lines, the two goals, the
// ball's frame strip, the control markers, the impact spark and the command effect sheets.
class FieldPainter {
  public:
    // Field units are pixels: touchlines at y 48 and 336, goal lines at x 44 and 806.
    static constexpr int FIELD_WIDTH = 850, FIELD_HEIGHT = 384;
    static constexpr int BALL_FRAME = 8, BALL_FRAMES = 4;
    static constexpr int FX_FRAME = 32, SPARK_FRAME = 16;

    static engine::Image field();
    // The goal seen from the pitch; `left` for the home goal at small x.
    static engine::Image goal(bool left);
    // BALL_FRAMES frames side by side: frame 0 is "idle", all four are "roll".
    static engine::Image ball();
    // "CPU", "1P" or "2P" over a small pointer.
    static engine::Image control_marker(const std::string& text, engine::Image::Rgba color);
    // 2 x 2 frames of SPARK_FRAME pixels.
    static engine::Image spark();
    // 2 x 2 frames of FX_FRAME pixels; the look follows the command's base action, the
    // seed varies it per command.
    static engine::Image effect_sheet(const std::string& base_action, unsigned seed);
};
