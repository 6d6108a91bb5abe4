#pragma once
// PassTargetPreview: the arrow a human sees while he picks the target of a pass: a line from
// the passer to the target with an arrow head, a ring on each end. It draws on an absolute
// layer above the field's other marks and stays, without fading, until it is replaced or
// cleared by whoever shows it.
#include "engine/core/color.h"
#include "engine/render/canvas_item.h"

namespace engine {
class Line;
}

namespace game {

class PassTargetPreview : public engine::CanvasItem {
public:
    static constexpr int PASS_TARGET_PREVIEW_LAYER = 82;
    static constexpr double PASS_TARGET_PREVIEW_SOURCE_RADIUS = 7.0;
    static constexpr double PASS_TARGET_PREVIEW_TARGET_RADIUS = 10.0;
    // Nearer than this the arrow head would cover the passer: no head.
    static constexpr double ARROW_HEAD_MIN_DISTANCE = 8.0;
    static constexpr engine::Color LINE_COLOR{1.0f, 0.92f, 0.18f, 1.0f};
    static constexpr engine::Color SOURCE_COLOR{1.0f, 0.86f, 0.16f, 1.0f};
    static constexpr engine::Color TARGET_COLOR{0.24f, 0.95f, 1.0f, 1.0f};

    // Both points in field coordinates.
    PassTargetPreview(const engine::Vector2& source, const engine::Vector2& target);

    void draw(engine::Canvas&, const engine::CanvasTransform&) const override {}
};

}  // namespace game
