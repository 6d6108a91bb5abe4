#pragma once
// RectangleShape: an axis-aligned (in local space) rectangle of `size` centred on the origin.

#include "engine/physics/shape.h"

namespace engine {

class RectangleShape : public Shape {
  public:
    explicit RectangleShape(Vector2 size = {20.0, 20.0}) : size_(size.abs()) {}

    const Vector2& get_size() const { return size_; }
    void set_size(const Vector2& size) {
        size_ = size.abs();
        changed();
    }

    std::vector<Vector2> get_core_points() const override {
        Vector2 h = size_ / 2.0;
        return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }

  private:
    Vector2 size_;
};

}  // namespace engine
