/*
 * Converts the points to screen coordinates and queues them as one polyline request.
 */
#include "engine/render/line.h"

#include <cmath>

namespace engine {

void Line::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (points_.size() < 2 || width_ <= 0) return;
    DrawRequest r;
    r.kind = DrawRequest::Kind::POLYLINE;
    for (const Vector2& p : points_) r.points.push_back(at.to_screen(p));
    // Only the vertical scale widens the line; fabs keeps a mirrored node's width positive.
    r.width = width_ * std::fabs(at.scale.y);
    r.color = item_color(at, color_);
    canvas.add(std::move(r), at, get_name());
}

}  // namespace engine
