#include "engine/physics/collision_shape.h"

#include <algorithm>

namespace engine {

ShapeInstance CollisionShape::get_global_shape() const {
    ShapeInstance out;
    if (!shape_) return out;
    for (const Vector2& p : shape_->get_core_points()) out.points.push_back(to_global(p));
    double r = shape_->get_core_radius();
    if (r > 0.0) {
        // A round shape keeps its roundness; under uneven scaling it takes the larger factor.
        Vector2 o = to_global(Vector2::zero());
        double sx = to_global(Vector2::right()).distance_to(o);
        double sy = to_global(Vector2::down()).distance_to(o);
        out.radius = r * std::max(sx, sy);
    }
    return out;
}

}  // namespace engine
