/*
 * Turns a ray's settings into a query to its tree's PhysicsWorld and keeps the answer until the
 * next update. Entering a tree fetches that world, which makes sure the per-frame step is
 * installed. Construction and destruction maintain one list of rays shared by all trees.
 */
#include "engine/physics/ray_cast.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
std::vector<RayCast*>& registry() {
    static std::vector<RayCast*> rays;
    return rays;
}
}  // namespace

RayCast::RayCast() : RayCast("RayCast") {}

RayCast::RayCast(std::string name) : Node2D(std::move(name)) {
    registry().push_back(this);
}

RayCast::~RayCast() {
    // Erasing shifts the later rays down, so creation order survives.
    std::erase(registry(), this);
}

const std::vector<RayCast*>& RayCast::all_ray_casts() {
    return registry();
}

void RayCast::enter_tree() {
    if (SceneTree* tree = get_tree()) PhysicsWorld::of(*tree);
}

void RayCast::add_exception(const CollisionObject* object) {
    // Entries of freed objects go first, even on a null call.
    std::erase_if(exceptions_, [](const auto& ref) { return !ref; });
    if (object == nullptr) return;
    auto same = [object](const auto& ref) { return ref.get() == object; };
    if (std::none_of(exceptions_.begin(), exceptions_.end(), same)) {
        exceptions_.emplace_back(const_cast<CollisionObject*>(object));
    }
}

void RayCast::remove_exception(const CollisionObject* object) {
    std::erase_if(exceptions_, [object](const auto& ref) { return !ref || ref.get() == object; });
}

void RayCast::force_raycast_update() {
    // Cleared before the early return, so a ray outside a tree reports no hit.
    collider_.reset();
    point_ = Vector2::zero();
    normal_ = Vector2::zero();
    SceneTree* tree = get_tree();
    if (tree == nullptr) return;
    PhysicsWorld::RayQuery query;
    // Borrows the kept buffer's capacity; the swap after the query returns it.
    query.exclude.swap(exclude_scratch_);
    query.exclude.clear();
    query.from = get_global_position();
    // An unrotated, unscaled ray at (100, 20) with target (0, 50) ends at (100, 70).
    query.to = to_global(target_position_);
    query.collision_mask = collision_mask_;
    query.collide_with_bodies = collide_with_bodies_;
    query.collide_with_areas = collide_with_areas_;
    for (const auto& ref : exceptions_) {
        if (ref) query.exclude.push_back(ref.get());
    }
    // Looks at the direct parent only; a collision object higher up needs an exception.
    if (exclude_parent_) {
        if (Node* parent = get_parent();
            parent != nullptr && parent->has_kind(KIND_COLLISION_OBJECT))
            query.exclude.push_back(static_cast<const CollisionObject*>(parent));
    }
    PhysicsWorld::RayResult hit = PhysicsWorld::of(*tree).intersect_ray(query);
    query.exclude.swap(exclude_scratch_);
    if (hit.collider == nullptr) return;
    collider_ = hit.collider;
    point_ = hit.position;
    normal_ = hit.normal;
}

}  // namespace engine
