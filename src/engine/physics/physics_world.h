#pragma once
// PhysicsWorld: the physics of one scene tree. Answers body motion, shape queries and ray
// casts on demand, over its collision objects in creation order, and once per frame, after
// processing, updates the rays and then the areas and sends the areas' notices. A grid of
// the objects' bounds (kept up to date as they move) hands every query and every area only
// what lies near it. One world per tree, made on first use.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"
#include "engine/physics/kinematic_collision.h"
#include "engine/physics/shape_instance.h"
#include "engine/physics/spatial_grid.h"

namespace engine {

class SceneTree;
class Area;
class CollisionObject;
class PhysicsBody;
class RayCast;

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
    // Areas still waiting on this world's view keep what it showed them.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Brings a waiting area's lists up to the last update (the area asks, when it is read).
    void work_out_lists(const Area& area);

private:
    using Box = SpatialGrid::Box;
    // What the last area update saw of one member: where its shapes' copies stand in
    // seen_shapes_, their bounds, and what decides its part in the areas' lists.
    struct Seen {
        size_t first = 0;
        size_t count = 0;
        Box box;
        bool bounded = true;  // false when a coordinate is not finite
        uint32_t layer = 0;
        uint32_t mask = 0;
        bool area = false;
        bool monitorable = false;
        bool monitoring = false;
        bool in_grid = false;     // whether the broad phase holds it
        uint64_t changed_at = 0;  // the member's own change serial when it was seen
    };
    struct Notice {
        enum Kind : uint8_t { BODY_EXITED, AREA_EXITED, BODY_ENTERED, AREA_ENTERED };
        ObjectRef<Area> area;
        ObjectRef<CollisionObject> other;
        Kind kind;
    };

    void update_rays();
    void update_areas();
    // This tree's collision objects in creation order, kept until one is made or destroyed or
    // enters or leaves a tree.
    const std::vector<CollisionObject*>& members() const;
    void see_members(const std::vector<CollisionObject*>& all);
    // Brings the grid up to date with what moved since the last look.
    void sync_grid() const;
    void place_in_grid(size_t index) const;
    bool overlaps(size_t i, size_t j) const;
    // The members in the lists of member `i`, as the last update saw them, into hits_.
    void collect_hits(size_t i);
    static bool has_listeners(const Area& area);
    // Before a new view: areas waiting on the old one that will not wait again take its lists.
    void settle_waiting_areas();
    void note_changes(Area& area);

    // What the last area update saw; while all of it stands, every area's lists and notices
    // would come out as they did then, and the update is spared.
    struct AreaUpdateKey {
        uint64_t members_epoch = 0;
        uint64_t shape_serial = 0;
        uint64_t change_serial = 0;
        uint64_t process_mode_epoch = 0;
        bool paused = false;
        bool operator==(const AreaUpdateKey&) const = default;
    };
    AreaUpdateKey area_update_key() const;

    SceneTree* tree_;
    std::optional<AreaUpdateKey> last_area_update_;
    mutable std::vector<CollisionObject*> members_;
    mutable uint64_t members_epoch_ = 0;
    // Buffers of the per-frame update, kept between frames so that a frame allocates nothing.
    std::vector<Seen> seen_;
    // The members of seen_ that the grid holds, in order, with what a bounded area's first
    // checks need side by side: most members are layerless areas no area can see.
    struct Seeable {
        Box box;
        uint32_t index = 0;
        uint32_t layer = 0;
        bool bounded = true;
    };
    std::vector<Seeable> seeable_;
    std::vector<ShapeInstance> seen_shapes_;
    // The members list and shape serial seen_ was made for; while both stand, a member whose
    // change serial stands too is seen as before.
    uint64_t seen_members_epoch_ = 0;
    uint64_t seen_shape_serial_ = 0;
    std::vector<ObjectRef<CollisionObject>> seen_objects_;
    uint64_t seen_objects_epoch_ = 0;
    // Counts the area updates; a waiting area names the one whose view it waits on.
    uint64_t area_serial_ = 0;
    std::vector<ObjectRef<Area>> waiting_areas_;
    std::vector<uint32_t> hits_;
    mutable SpatialGrid grid_;
    mutable uint64_t grid_members_epoch_ = 0;
    mutable uint64_t grid_shape_serial_ = 0;
    mutable std::vector<uint32_t> candidates_;
    std::vector<CollisionObject*> hit_bodies_;
    std::vector<Area*> hit_areas_;
    std::vector<Notice> notices_;
    std::vector<ObjectRef<RayCast>> rays_;
};

}  // namespace engine
