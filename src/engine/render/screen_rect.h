#pragma once
// A rectangle of the node's own coordinates mapped to the screen (mirroring kept upright).

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace engine {

inline Rect2 screen_rect(const CanvasTransform& at, const Rect2& local) {
    Vector2 a = at.to_screen(local.position);
    Vector2 b = at.to_screen(local.end());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace engine
