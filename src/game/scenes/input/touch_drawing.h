#pragma once
// Discs and rings for the touch controls, drawn as polygons and closed lines (the canvas has
// no circle of its own). Centres and radii are in the item's own units.

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/canvas.h"

namespace game::touch_drawing {

// Enough corners for a circle of the controls' size to read as round on a 280 x 180 screen.
constexpr int CIRCLE_SEGMENTS = 24;

inline std::vector<engine::Vector2> circle_points(const engine::CanvasTransform& at,
                                                  const engine::Vector2& center, double radius) {
    std::vector<engine::Vector2> points;
    points.reserve(CIRCLE_SEGMENTS);
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const double angle = 2.0 * M_PI * i / CIRCLE_SEGMENTS;
        points.push_back(
            at.to_screen(center + engine::Vector2(std::cos(angle), std::sin(angle)) * radius));
    }
    return points;
}

inline void add_disc(engine::Canvas& canvas, const engine::CanvasTransform& at,
                     const std::string& node_name, const engine::Vector2& center, double radius,
                     const engine::Color& color) {
    engine::DrawRequest request;
    request.kind = engine::DrawRequest::Kind::POLYGON;
    request.points = circle_points(at, center, radius);
    request.color = color;
    canvas.add(std::move(request), at, node_name);
}

inline void add_ring(engine::Canvas& canvas, const engine::CanvasTransform& at,
                     const std::string& node_name, const engine::Vector2& center, double radius,
                     const engine::Color& color) {
    engine::DrawRequest request;
    request.kind = engine::DrawRequest::Kind::POLYLINE;
    request.points = circle_points(at, center, radius);
    request.points.push_back(request.points.front());
    request.color = color;
    request.width = 1.0;
    canvas.add(std::move(request), at, node_name);
}

}  // namespace game::touch_drawing
