#pragma once
// ShapeInstance: a shape placed in the world, in global coordinates. Every shape is a convex
// core (one point, a segment, or a convex polygon) grown by a radius: a circle is a point
// with a radius, a capsule a segment with a radius, a rectangle a polygon without one. One
// form keeps every pair of shapes on the same exact distance code.

#include <vector>

#include "engine/core/vector2.h"

namespace engine {

struct ShapeInstance {
    std::vector<Vector2> points;
    double radius = 0.0;

    ShapeInstance translated(const Vector2& by) const {
        ShapeInstance out = *this;
        for (Vector2& p : out.points) p += by;
        return out;
    }
    bool empty() const { return points.empty(); }
};

}  // namespace engine
