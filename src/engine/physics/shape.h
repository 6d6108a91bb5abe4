#pragma once
// Shape: the geometry of a collision shape in the local space of its CollisionShape node.
// Shapes are shared (several nodes may use one); change one only between frames. Every setter
// of a shape calls changed(), so the placed copies of the shape know they are stale.

#include <cstdint>
#include <vector>

#include "engine/core/vector2.h"

namespace engine {

class Shape {
  public:
    virtual ~Shape() = default;
    // The convex core, in local coordinates (see ShapeInstance).
    virtual std::vector<Vector2> get_core_points() const = 0;
    virtual double get_core_radius() const { return 0.0; }

    // Unique over all shapes and renewed by every change of this one.
    uint64_t get_serial() const { return serial_; }

  protected:
    void changed() { serial_ = next_serial(); }

  private:
    static uint64_t next_serial() {
        static uint64_t last = 0;
        return ++last;
    }
    uint64_t serial_ = next_serial();
};

}  // namespace engine
