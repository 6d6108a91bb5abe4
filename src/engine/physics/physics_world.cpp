#include "engine/physics/physics_world.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

namespace {

// The tree's frame hook owns its world, so the world goes when the tree goes; a new tree
// that happens to reuse an old tree's address finds an expired entry and gets a new world.
std::vector<std::pair<SceneTree*, std::weak_ptr<PhysicsWorld>>>& worlds() {
    static std::vector<std::pair<SceneTree*, std::weak_ptr<PhysicsWorld>>> list;
    return list;
}

bool is_excluded(const std::vector<const CollisionObject*>& exclude, const CollisionObject* obj) {
    return std::find(exclude.begin(), exclude.end(), obj) != exclude.end();
}

bool any_overlap(const std::vector<ShapeInstance>& a, const std::vector<ShapeInstance>& b) {
    for (const ShapeInstance& sa : a) {
        for (const ShapeInstance& sb : b) {
            if (shape_geometry::overlaps(sa, sb)) return true;
        }
    }
    return false;
}

// Whether a query that asks for bodies and/or areas takes this object.
bool kind_wanted(const CollisionObject* obj, bool bodies, bool areas) {
    if (const auto* area = dynamic_cast<const Area*>(obj)) return areas && area->is_monitorable();
    return bodies;
}

template <class T>
bool contains(const std::vector<ObjectRef<T>>& list, const T* obj) {
    return std::any_of(list.begin(), list.end(),
                       [obj](const auto& ref) { return ref.get() == obj; });
}

}  // namespace

PhysicsWorld& PhysicsWorld::of(SceneTree& tree) {
    auto& list = worlds();
    std::erase_if(list, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [t, weak] : list) {
        if (t == &tree) {
            if (auto world = weak.lock()) return *world;
        }
    }
    auto world = std::make_shared<PhysicsWorld>(tree);
    tree.add_frame_hook([world](SceneTree&, double) { world->update(); });
    list.emplace_back(&tree, world);
    return *world;
}

std::vector<CollisionObject*> PhysicsWorld::objects() const {
    std::vector<CollisionObject*> out;
    for (CollisionObject* obj : CollisionObject::all_objects()) {
        if (obj->get_tree() == tree_) out.push_back(obj);
    }
    return out;
}

std::vector<CollisionObject*> PhysicsWorld::intersect_shape(const ShapeQuery& query) const {
    std::vector<CollisionObject*> out;
    if (query.shape.empty() || query.max_results == 0) return out;
    const std::vector<ShapeInstance> probe{query.shape};
    for (CollisionObject* obj : objects()) {
        if (is_excluded(query.exclude, obj)) continue;
        if ((obj->get_collision_layer() & query.collision_mask) == 0) continue;
        if (!kind_wanted(obj, query.collide_with_bodies, query.collide_with_areas)) continue;
        if (!any_overlap(probe, obj->get_global_shapes())) continue;
        out.push_back(obj);
        if (out.size() >= query.max_results) break;
    }
    return out;
}

PhysicsWorld::RayResult PhysicsWorld::intersect_ray(const RayQuery& query) const {
    RayResult result;
    double best = 2.0;
    for (CollisionObject* obj : objects()) {
        if (is_excluded(query.exclude, obj)) continue;
        if ((obj->get_collision_layer() & query.collision_mask) == 0) continue;
        if (!kind_wanted(obj, query.collide_with_bodies, query.collide_with_areas)) continue;
        for (const ShapeInstance& s : obj->get_global_shapes()) {
            shape_geometry::RayHit hit = shape_geometry::ray(query.from, query.to, s);
            if (hit.hit() && hit.fraction < best) {
                best = hit.fraction;
                result = {obj, hit.point, hit.normal};
            }
        }
    }
    return result;
}

std::optional<KinematicCollision> PhysicsWorld::cast_motion(const PhysicsBody& body,
                                                            const Vector2& motion) const {
    if (motion.is_zero_approx()) return std::nullopt;
    const std::vector<ShapeInstance> mine = body.get_global_shapes();
    if (mine.empty()) return std::nullopt;
    shape_geometry::Sweep best;
    CollisionObject* best_collider = nullptr;
    for (CollisionObject* obj : objects()) {
        if (obj == &body || dynamic_cast<Area*>(obj) != nullptr) continue;
        if ((body.get_collision_mask() & obj->get_collision_layer()) == 0) continue;
        if (body.has_collision_exception_with(obj)) continue;
        if (auto* other = dynamic_cast<PhysicsBody*>(obj);
            other && other->has_collision_exception_with(&body))
            continue;
        for (const ShapeInstance& theirs : obj->get_global_shapes()) {
            for (const ShapeInstance& own : mine) {
                shape_geometry::Sweep s = shape_geometry::sweep(own, motion, theirs, SAFE_MARGIN);
                if (s.hit() && s.fraction < best.fraction) {
                    best = s;
                    best_collider = obj;
                }
            }
        }
    }
    if (best_collider == nullptr) return std::nullopt;
    KinematicCollision c;
    c.collider = best_collider;
    c.normal = best.normal;
    c.position = best.point;
    c.travel = motion * best.fraction;
    c.remainder = motion - c.travel;
    return c;
}

void PhysicsWorld::update() {
    update_rays();
    update_areas();
}

void PhysicsWorld::update_rays() {
    std::vector<ObjectRef<RayCast>> rays;
    for (RayCast* r : RayCast::all_ray_casts()) {
        if (r->get_tree() == tree_) rays.emplace_back(r);
    }
    for (auto& ref : rays) {
        RayCast* r = ref.get();
        if (r != nullptr && r->is_enabled() && r->can_process()) r->force_raycast_update();
    }
}

void PhysicsWorld::update_areas() {
    struct Notices {
        ObjectRef<Area> area;
        std::vector<ObjectRef<CollisionObject>> bodies_out, bodies_in;
        std::vector<ObjectRef<Area>> areas_out, areas_in;
    };
    const std::vector<CollisionObject*> all = objects();
    // Shapes are placed once for the whole update.
    std::vector<std::vector<ShapeInstance>> placed;
    placed.reserve(all.size());
    for (CollisionObject* obj : all) placed.push_back(obj->get_global_shapes());
    std::vector<Notices> notices;
    // Every area is brought up to date first, so a listener sees all lists of this frame.
    for (size_t i = 0; i < all.size(); ++i) {
        auto* area = dynamic_cast<Area*>(all[i]);
        if (area == nullptr || !area->can_process()) continue;
        std::vector<ObjectRef<CollisionObject>> bodies;
        std::vector<ObjectRef<Area>> areas;
        if (area->monitoring_ && !placed[i].empty()) {
            for (size_t j = 0; j < all.size(); ++j) {
                CollisionObject* other = all[j];
                if (other == area) continue;
                if ((area->get_collision_mask() & other->get_collision_layer()) == 0) continue;
                auto* other_area = dynamic_cast<Area*>(other);
                if (other_area != nullptr && !other_area->monitorable_) continue;
                if (!any_overlap(placed[i], placed[j])) continue;
                if (other_area != nullptr) {
                    areas.emplace_back(other_area);
                } else {
                    bodies.emplace_back(other);
                }
            }
        }
        Notices n;
        n.area = area;
        for (const auto& ref : area->bodies_) {
            if (ref && !contains(bodies, ref.get())) n.bodies_out.push_back(ref);
        }
        for (const auto& ref : bodies) {
            if (!contains(area->bodies_, ref.get())) n.bodies_in.push_back(ref);
        }
        for (const auto& ref : area->areas_) {
            if (ref && !contains(areas, ref.get())) n.areas_out.push_back(ref);
        }
        for (const auto& ref : areas) {
            if (!contains(area->areas_, ref.get())) n.areas_in.push_back(ref);
        }
        area->bodies_ = std::move(bodies);
        area->areas_ = std::move(areas);
        notices.push_back(std::move(n));
    }
    // Listeners may free things; every notice checks that both ends still live.
    for (Notices& n : notices) {
        for (auto& b : n.bodies_out) {
            if (n.area && b) n.area->body_exited.emit(b.get());
        }
        for (auto& a : n.areas_out) {
            if (n.area && a) n.area->area_exited.emit(a.get());
        }
        for (auto& b : n.bodies_in) {
            if (n.area && b) n.area->body_entered.emit(b.get());
        }
        for (auto& a : n.areas_in) {
            if (n.area && a) n.area->area_entered.emit(a.get());
        }
    }
}

}  // namespace engine
