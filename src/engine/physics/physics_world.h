#pragma once
// PhysicsWorld: the physics of one scene tree, brute force over its collision objects (a
// match has a few dozen). Answers body motion, shape queries and ray casts on demand, and
// once per frame, after processing, updates the rays and then the areas and sends the
// areas' notices. One world per tree, made on first use.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/physics/kinematic_collision.h"
#include "engine/physics/shape_instance.h"

namespace engine {

class SceneTree;
class CollisionObject;
class PhysicsBody;

class PhysicsWorld {
  public:
    // A moving body stops this far short of what it meets, so resting contacts stay apart.
    static constexpr double SAFE_MARGIN = 0.01;
    static constexpr uint32_t ALL_LAYERS = std::numeric_limits<uint32_t>::max();

    // The tree's world; the first call installs the per-frame update in the tree.
    static PhysicsWorld& of(SceneTree& tree);

    struct ShapeQuery {
        ShapeInstance shape;
        uint32_t collision_mask = ALL_LAYERS;
        bool collide_with_bodies = true;
        bool collide_with_areas = false;
        size_t max_results = 32;
        std::vector<const CollisionObject*> exclude;
    };
    // The objects overlapping the shape, each once, in creation order, at most max_results.
    std::vector<CollisionObject*> intersect_shape(const ShapeQuery& query) const;

    struct RayQuery {
        Vector2 from;
        Vector2 to;
        uint32_t collision_mask = ALL_LAYERS;
        bool collide_with_bodies = true;
        bool collide_with_areas = false;
        std::vector<const CollisionObject*> exclude;
    };
    struct RayResult {
        CollisionObject* collider = nullptr;
        Vector2 position;
        Vector2 normal;
    };
    // The nearest hit (the first created object on a tie); no collider without a hit.
    RayResult intersect_ray(const RayQuery& query) const;

    // Sweeps `body` by `motion` against the bodies its mask sees, skipping exceptions and
    // areas. Without a contact: none (the whole motion is free).
    std::optional<KinematicCollision> cast_motion(const PhysicsBody& body,
                                                  const Vector2& motion) const;

    // The per-frame step (the tree runs it; tests may call it).
    void update();

    // The live collision objects inside this world's tree, in creation order.
    std::vector<CollisionObject*> objects() const;

    explicit PhysicsWorld(SceneTree& tree) : tree_(&tree) {}

  private:
    void update_rays();
    void update_areas();

    SceneTree* tree_;
};

}  // namespace engine
