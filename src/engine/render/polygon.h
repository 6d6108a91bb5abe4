/*
 * Stores an outline, a colour and an offset, which draw() combines on each call; the setters
 * change only their own field.
 */
#pragma once
// Polygon: a filled polygon through `polygon` (in the node's coordinates, moved by `offset`).

#include <vector>

#include "engine/render/canvas_item.h"

namespace engine {

class Polygon : public CanvasItem {
public:
    Polygon() = default;
    explicit Polygon(std::string name) : CanvasItem(std::move(name)) {}

    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    // The outline may be concave and need not repeat its first point at the end; with fewer than
    // three points draw() adds nothing.
    void set_polygon(std::vector<Vector2> points) { polygon_ = std::move(points); }
    const Color& get_color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    const Vector2& get_offset() const { return offset_; }
    void set_offset(const Vector2& offset) { offset_ = offset; }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    std::vector<Vector2> polygon_;
    Color color_;
    Vector2 offset_;
};

}  // namespace engine
