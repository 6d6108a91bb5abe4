/*
 * Keeps the size, colours and border width from which draw() builds its requests on each call,
 * with nothing cached between calls.
 */
#pragma once
// Panel: a filled rectangle with a border of `border_width` pixels drawn inside its edge.

#include <algorithm>

#include "engine/render/canvas_item.h"

namespace engine {

class Panel : public CanvasItem {
public:
    Panel() = default;
    explicit Panel(std::string name) : CanvasItem(std::move(name)) {}

    const Vector2& get_size() const { return size_; }
    // Stored unchecked; draw() skips the border as well as the fill when either side is zero or
    // negative.
    void set_size(const Vector2& size) { size_ = size; }
    const Color& get_bg_color() const { return bg_color_; }
    void set_bg_color(const Color& color) { bg_color_ = color; }
    const Color& get_border_color() const { return border_color_; }
    void set_border_color(const Color& color) { border_color_ = color; }
    int get_border_width() const { return border_width_; }
    // A negative width becomes 0, which draw() takes as no border.
    void set_border_width(int width) { border_width_ = std::max(0, width); }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    Vector2 size_;
    Color bg_color_{0.1f, 0.1f, 0.1f, 0.9f};
    Color border_color_{1, 1, 1, 1};
    int border_width_ = 0;
};

}  // namespace engine
