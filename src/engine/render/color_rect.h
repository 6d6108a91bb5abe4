#pragma once
// ColorRect: a filled rectangle with its top-left corner at the node's position.

#include "engine/render/canvas_item.h"

namespace engine {

class ColorRect : public CanvasItem {
public:
    ColorRect() = default;
    explicit ColorRect(std::string name) : CanvasItem(std::move(name)) {}

    const Vector2& get_size() const { return size_; }
    void set_size(const Vector2& size) { size_ = size; }
    const Color& get_color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    Vector2 size_;
    Color color_;
};

}  // namespace engine
