/*
 * Answers what an area overlaps from lists that PhysicsWorld fills. Each of the four reads first
 * gives an empty or false answer when the area is not monitoring, then calls settle() so that
 * lists still waiting on the last update are worked out before they are used.
 */
#include "engine/physics/area.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Area::enter_tree() {
    // Called for its effect: the first call for a tree creates its world and hooks the world's
    // update into the tree's frames.
    if (SceneTree* tree = get_tree()) PhysicsWorld::of(*tree);
}

void Area::settle() const {
    if (waiting_world_ != nullptr) waiting_world_->work_out_lists(*this);
}

std::vector<CollisionObject*> Area::get_overlapping_bodies() const {
    std::vector<CollisionObject*> out;
    if (!monitoring_) return out;
    settle();
    for (const auto& ref : bodies_) {
        // An object freed since the update reads as null here.
        if (ref) out.push_back(ref.get());
    }
    return out;
}

std::vector<Area*> Area::get_overlapping_areas() const {
    std::vector<Area*> out;
    if (!monitoring_) return out;
    settle();
    for (const auto& ref : areas_) {
        if (ref) out.push_back(ref.get());
    }
    return out;
}

bool Area::overlaps_body(const CollisionObject* body) const {
    if (!monitoring_ || body == nullptr) return false;
    settle();
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [body](const auto& ref) { return ref.get() == body; });
}

bool Area::overlaps_area(const Area* area) const {
    if (!monitoring_ || area == nullptr) return false;
    settle();
    return std::any_of(areas_.begin(), areas_.end(),
                       [area](const auto& ref) { return ref.get() == area; });
}

}  // namespace engine
