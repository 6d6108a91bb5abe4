/*
 * Keeps the objects a body passes through and carries out its moves. A move asks the tree's
 * PhysicsWorld how far the body gets, and that cast consults the exceptions of both bodies; the
 * position is then changed here.
 */
#include "engine/physics/physics_body.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsBody::add_collision_exception_with(CollisionObject* other) {
    if (other == nullptr || other == this || has_collision_exception_with(other)) return;
    // Handles of freed objects are dropped on each real addition, so they do not pile up.
    std::erase_if(exceptions_, [](const auto& ref) { return !ref; });
    exceptions_.emplace_back(other);
}

void PhysicsBody::remove_collision_exception_with(CollisionObject* other) {
    std::erase_if(exceptions_, [other](const auto& ref) { return !ref || ref.get() == other; });
}

bool PhysicsBody::has_collision_exception_with(const CollisionObject* other) const {
    if (other == nullptr) return false;
    return std::any_of(exceptions_.begin(), exceptions_.end(),
                       [other](const auto& ref) { return ref.get() == other; });
}

std::vector<CollisionObject*> PhysicsBody::get_collision_exceptions() const {
    std::vector<CollisionObject*> out;
    for (const auto& ref : exceptions_) {
        if (ref) out.push_back(ref.get());
    }
    return out;
}

std::optional<KinematicCollision> PhysicsBody::move_and_collide_impl(const Vector2& motion,
                                                                     bool test_only) {
    std::optional<KinematicCollision> hit;
    // Outside a tree there is no world to ask, so the full motion is applied and no contact is
    // reported.
    Vector2 travel = motion;
    if (SceneTree* tree = get_tree()) {
        hit = PhysicsWorld::of(*tree).cast_motion(*this, motion);
        // A motion of (10, 0) stopped at fraction 0.4 travels (4, 0).
        if (hit) travel = hit->travel;
    }
    if (!test_only) set_global_position(get_global_position() + travel);
    return hit;
}

}  // namespace engine
