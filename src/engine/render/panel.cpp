/*
 * Queues a fill and, if there is a border, an outline over the same screen rectangle; a panel
 * without area queues nothing.
 */
#include "engine/render/panel.h"

#include "engine/render/screen_rect.h"

namespace engine {

void Panel::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (size_.x <= 0 || size_.y <= 0) return;
    Rect2 rect = screen_rect(at, Rect2({}, size_));
    DrawRequest fill;
    fill.kind = DrawRequest::Kind::RECT;
    fill.rect = rect;
    fill.color = item_color(at, bg_color_);
    canvas.add(std::move(fill), at, get_name());
    if (border_width_ > 0) {
        DrawRequest border;
        border.kind = DrawRequest::Kind::RECT;
        border.rect = rect;
        border.filled = false;
        // Not multiplied by the node's scale: at scale 2 the rectangle doubles but the border
        // keeps its width.
        border.width = border_width_;
        border.color = item_color(at, border_color_);
        canvas.add(std::move(border), at, get_name());
    }
}

}  // namespace engine
