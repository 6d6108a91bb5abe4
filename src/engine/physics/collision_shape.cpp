/*
 * Turns a local shape into global points and a radius, cached in two stages. The local core is
 * fetched again when the shape or its serial differs; the placed copy is redone after that or once
 * the node's cached transform is dropped. Changes are passed to the parent collision object, which
 * marks itself moved for the physics.
 */
#include "engine/physics/collision_shape.h"

#include <algorithm>

#include "engine/physics/collision_object.h"

namespace engine {

void CollisionShape::set_shape(std::shared_ptr<Shape> shape) {
    shape_ = std::move(shape);
    // The node has not moved, but the parent must still be marked.
    global_transform_dropped();
}

void CollisionShape::set_disabled(bool disabled) {
    disabled_ = disabled;
    global_transform_dropped();
}

void CollisionShape::global_transform_dropped() {
    if (Node* parent = get_parent(); parent != nullptr && parent->has_kind(KIND_COLLISION_OBJECT))
        static_cast<CollisionObject*>(parent)->mark_moved();
}

const ShapeInstance& CollisionShape::placed_shape() const {
    if (!shape_) {
        placed_.points.clear();
        placed_.radius = 0.0;
        // With the source forgotten, a later shape is fetched afresh even if it sits at the old
        // one's address.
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
    // The core's points, and for a round shape three probes of its scale after them, go up the
    // chain together.
    std::vector<Vector2>& points = placed_.points;
    points.assign(core_.begin(), core_.end());
    const size_t core_count = points.size();
    if (core_radius_ > 0.0) {
        points.push_back(Vector2::zero());
        points.push_back(Vector2::right());
        points.push_back(Vector2::down());
    }
    to_global_in_place(points.data(), points.size());
    placed_.radius = 0.0;
    if (core_radius_ > 0.0) {
        // A round shape keeps its roundness; under uneven scaling it takes the larger factor.
        const Vector2 o = points[core_count];
        const double sx = points[core_count + 1].distance_to(o);
        const double sy = points[core_count + 2].distance_to(o);
        // Under a scale of (2, 3) the probes land 2 and 3 away from the placed origin, so a radius
        // of 10 becomes 30.
        placed_.radius = core_radius_ * std::max(sx, sy);
        // The probes must go, or they would count as points of the shape.
        points.resize(core_count);
    }
    mark_cached(CACHE_PLACED);
    return placed_;
}

}  // namespace engine
