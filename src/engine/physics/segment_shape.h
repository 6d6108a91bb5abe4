#pragma once
// SegmentShape: a line from `a` to `b` (goal lines, thin walls).

#include "engine/physics/shape.h"

namespace engine {

class SegmentShape : public Shape {
  public:
    SegmentShape(Vector2 a = {}, Vector2 b = {0.0, 10.0}) : a_(a), b_(b) {}

    const Vector2& get_a() const { return a_; }
    const Vector2& get_b() const { return b_; }
    void set_points(const Vector2& a, const Vector2& b) {
        a_ = a;
        b_ = b;
        changed();
    }

    std::vector<Vector2> get_core_points() const override {
        if (a_ == b_) return {a_};
        return {a_, b_};
    }

  private:
    Vector2 a_;
    Vector2 b_;
};

}  // namespace engine
