#include "engine/physics/collision_shape.h"

#include <algorithm>

namespace engine {

const ShapeInstance& CollisionShape::placed_shape() const {
    if (!shape_) {
        placed_.points.clear();
        placed_.radius = 0.0;
        core_from_ = nullptr;
        return placed_;
    }
    if (core_from_ != shape_.get() || core_serial_ != shape_->get_serial()) {
        core_ = shape_->get_core_points();
        core_radius_ = shape_->get_core_radius();
        core_from_ = shape_.get();
        core_serial_ = shape_->get_serial();
        drop_cached(CACHE_PLACED);
    }
    if (is_cached(CACHE_PLACED)) return placed_;
    placed_.points.clear();
    for (const Vector2& p : core_) placed_.points.push_back(to_global(p));
    placed_.radius = 0.0;
    if (core_radius_ > 0.0) {
        // A round shape keeps its roundness; under uneven scaling it takes the larger factor.
        Vector2 o = to_global(Vector2::zero());
        double sx = to_global(Vector2::right()).distance_to(o);
        double sy = to_global(Vector2::down()).distance_to(o);
        placed_.radius = core_radius_ * std::max(sx, sy);
    }
    mark_cached(CACHE_PLACED);
    return placed_;
}

}  // namespace engine
