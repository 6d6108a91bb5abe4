/*
 * Describes a circle as one core point at the origin with a radius around it, so its size lies
 * wholly in the radius.
 */
#pragma once
// CircleShape: a circle of `radius` around the node's origin.

#include <algorithm>

#include "engine/physics/shape.h"

namespace engine {

class CircleShape : public Shape {
  public:
    explicit CircleShape(double radius = 10.0) : radius_(std::max(0.0, radius)) {}

    double get_radius() const { return radius_; }
    void set_radius(double radius) {
        // A negative or NaN radius is stored as 0.
        radius_ = std::max(0.0, radius);
        changed();
    }

    std::vector<Vector2> get_core_points() const override { return {Vector2::zero()}; }
    double get_core_radius() const override { return radius_; }

  private:
    double radius_;
};

}  // namespace engine
