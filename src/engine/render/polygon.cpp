/*
 * Queues the outline as one filled polygon request; fewer than three points queue nothing.
 */
#include "engine/render/polygon.h"

namespace engine {

void Polygon::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (polygon_.size() < 3) return;
    DrawRequest r;
    r.kind = DrawRequest::Kind::POLYGON;
    // The offset is added before the transform, so it scales with the node.
    for (const Vector2& p : polygon_) r.points.push_back(at.to_screen(p + offset_));
    r.color = item_color(at, color_);
    canvas.add(std::move(r), at, get_name());
}

}  // namespace engine
