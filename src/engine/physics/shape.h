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
    // The newest serial of any shape: changes whenever a shape is made or changed.
    static uint64_t last_serial() { return last_serial_; }

  protected:
    void changed() { serial_ = next_serial(); }

  private:
    static uint64_t next_serial() { return ++last_serial_; }
    static inline uint64_t last_serial_ = 0;
    uint64_t serial_ = next_serial();
};

}  // namespace engine
