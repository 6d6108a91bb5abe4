#pragma once
// Shape: the geometry of a collision shape in the local space of its CollisionShape node.
// Shapes are shared (several nodes may use one); change one only between frames.

#include <vector>

#include "engine/core/vector2.h"

namespace engine {

class Shape {
  public:
    virtual ~Shape() = default;
    // The convex core, in local coordinates (see ShapeInstance).
    virtual std::vector<Vector2> get_core_points() const = 0;
    virtual double get_core_radius() const { return 0.0; }
};

}  // namespace engine
