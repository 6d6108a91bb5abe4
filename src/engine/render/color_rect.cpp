/*
 * Turns a rectangle node into one filled draw request in screen coordinates, adding nothing when
 * either side is zero or negative.
 */
#include "engine/render/color_rect.h"

#include "engine/render/screen_rect.h"

namespace engine {

void ColorRect::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (size_.x <= 0 || size_.y <= 0) return;
    DrawRequest r;
    r.kind = DrawRequest::Kind::RECT;
    r.rect = screen_rect(at, Rect2({}, size_));
    r.color = item_color(at, color_);
    canvas.add(std::move(r), at, get_name());
}

}  // namespace engine
