#pragma once
// ConvexPolygonShape: a convex polygon (view cones and other wedge-shaped detection areas).
// The points must outline a convex polygon, in either direction.

#include "engine/physics/shape.h"

namespace engine {

class ConvexPolygonShape : public Shape {
  public:
    explicit ConvexPolygonShape(std::vector<Vector2> points = {}) : points_(std::move(points)) {}

    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(std::vector<Vector2> points) {
        points_ = std::move(points);
        changed();
    }

    std::vector<Vector2> get_core_points() const override { return points_; }

  private:
    std::vector<Vector2> points_;
};

}  // namespace engine
