#pragma once
// CapsuleShape: an upright capsule centred on the origin; `height` is the full height, caps
// included (a height below twice the radius gives a circle).

#include <algorithm>

#include "engine/physics/shape.h"

namespace engine {

class CapsuleShape : public Shape {
  public:
    CapsuleShape(double radius = 10.0, double height = 30.0)
        : radius_(std::max(0.0, radius)), height_(std::max(0.0, height)) {}

    double get_radius() const { return radius_; }
    void set_radius(double radius) {
        radius_ = std::max(0.0, radius);
        changed();
    }
    double get_height() const { return height_; }
    void set_height(double height) {
        height_ = std::max(0.0, height);
        changed();
    }

    std::vector<Vector2> get_core_points() const override {
        double half = std::max(0.0, height_ / 2.0 - radius_);
        if (half == 0.0) return {Vector2::zero()};
        return {{0.0, -half}, {0.0, half}};
    }
    double get_core_radius() const override { return radius_; }

  private:
    double radius_;
    double height_;
};

}  // namespace engine
