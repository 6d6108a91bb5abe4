/*
 * Holds the points, width and colour that draw() reads afresh on each call, so a setter needs no
 * further step to take effect.
 */
#pragma once
// Line: a polyline through `points` (in the node's coordinates), `width` pixels wide.

#include <vector>

#include "engine/render/canvas_item.h"

namespace engine {

class Line : public CanvasItem {
public:
    Line() = default;
    explicit Line(std::string name) : CanvasItem(std::move(name)) {}

    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(std::vector<Vector2> points) { points_ = std::move(points); }
    void add_point(const Vector2& point) { points_.push_back(point); }
    void clear_points() { points_.clear(); }
    double get_width() const { return width_; }
    // Stored unchecked: a zero or negative width is kept, and draw() then adds nothing.
    void set_width(double width) { width_ = width; }
    const Color& get_default_color() const { return color_; }
    void set_default_color(const Color& color) { color_ = color; }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    // Fewer than two points draw nothing.
    std::vector<Vector2> points_;
    double width_ = 1.0;
    Color color_;
};

}  // namespace engine
