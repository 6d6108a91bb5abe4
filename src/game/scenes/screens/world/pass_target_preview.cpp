/*
 * Builds the pass arrow once, in the constructor, as child line nodes; draw() is empty because
 * those children do the drawing. A later change of source or target does not move it, so a new
 * pair of points needs a new object.
 */
#include "game/scenes/screens/world/pass_target_preview.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/line.h"
#include "game/scenes/screens/world/encounter_stage.h"

namespace game {

using engine::Vector2;

PassTargetPreview::PassTargetPreview(const Vector2& source, const Vector2& target)
    : engine::CanvasItem("CommandPassTargetPreview") {
    // The node sits at the midpoint and its children use offsets from there: source (100,100) and
    // target (200,100) give from (-50,0) and to (50,0).
    const Vector2 centre = (source + target) / 2.0;
    set_position(centre);
    set_z_relative(false);
    set_z_index(PASS_TARGET_PREVIEW_LAYER);
    const Vector2 from = source - centre;
    const Vector2 to = target - centre;

    auto add = [this](const char* name, std::vector<Vector2> points, const engine::Color& color,
                      double width) {
        auto* line = make_child<engine::Line>(name);
        line->set_points(std::move(points));
        line->set_default_color(color);
        line->set_width(width);
    };
    add("PassLine", {from, to}, LINE_COLOR, 2.2);

    const double d = source.distance_to(target);
    // This guard also keeps the division by d away from zero when both points coincide.
    if (d >= ARROW_HEAD_MIN_DISTANCE) {
        const Vector2 u = (target - source) / d;
        const Vector2 n{-u.y, u.x};
        // At d = 100 the head is 16 long and 5.5 to each side; at d = 50 the lower limits give 8
        // and 4.
        const double length = std::clamp(d * 0.16, 8.0, 16.0);
        const double half_width = std::clamp(d * 0.055, 4.0, 8.0);
        add("ArrowHead", {to, to - u * length + n * half_width}, LINE_COLOR, 2.0);
        add("ArrowHead", {to, to - u * length - n * half_width}, LINE_COLOR, 2.0);
    }

    // The same rings as an encounter's, so that both marks read as one family.
    auto ring = [&](const char* name, const Vector2& at, double radius,
                    const engine::Color& color) {
        add(name, EncounterStage::ring_points(at, radius), color, EncounterStage::RING_WIDTH);
    };
    ring("SourceRing", from, PASS_TARGET_PREVIEW_SOURCE_RADIUS, SOURCE_COLOR);
    ring("TargetRing", to, PASS_TARGET_PREVIEW_TARGET_RADIUS, TARGET_COLOR);
}

}  // namespace game
