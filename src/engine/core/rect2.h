/*
 * Tests points and overlaps on half-open spans, so of two rectangles sharing an edge only one
 * holds a point on it; negative sizes are not normalised.
 */
#pragma once
// Axis-aligned rectangle (position is the top-left corner).

#include <algorithm>

#include "engine/core/vector2.h"

namespace engine {

struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 get_center() const { return position + size * 0.5; }
    constexpr bool has_point(const Vector2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // Strict comparisons: spans 0 to 10 and 10 to 20 only touch and do not intersect, as 10 < 10
    // fails.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // A negative `by` shrinks; past half the size, the size turns negative (10 grown by -6 gives
    // -2).
    constexpr Rect2 grow(double by) const {
        return {position - Vector2(by, by), size + Vector2(by * 2.0, by * 2.0)};
    }
    constexpr bool operator==(const Rect2& o) const { return position == o.position && size == o.size; }
};

}  // namespace engine
