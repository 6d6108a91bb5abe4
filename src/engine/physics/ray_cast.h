#pragma once
// RayCast: a ray from this node's origin to `target_position` (local, so it turns and
// mirrors with the node). Updated once per frame after processing while enabled and
// running; force_raycast_update() answers at once. Hits bodies, and areas when asked; a ray
// that starts inside a shape does not hit that shape.

#include <cstdint>
#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/object_ref.h"
#include "engine/physics/collision_object.h"

namespace engine {

class RayCast : public Node2D {
  public:
    RayCast();
    explicit RayCast(std::string name);
    ~RayCast() override;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    const Vector2& get_target_position() const { return target_position_; }
    void set_target_position(const Vector2& target) { target_position_ = target; }
    uint32_t get_collision_mask() const { return collision_mask_; }
    void set_collision_mask(uint32_t mask) { collision_mask_ = mask; }
    bool is_collide_with_areas_enabled() const { return collide_with_areas_; }
    void set_collide_with_areas(bool enabled) { collide_with_areas_ = enabled; }
    bool is_collide_with_bodies_enabled() const { return collide_with_bodies_; }
    void set_collide_with_bodies(bool enabled) { collide_with_bodies_ = enabled; }
    // On by default: the ray ignores the collision object it hangs from.
    bool get_exclude_parent_body() const { return exclude_parent_; }
    void set_exclude_parent_body(bool exclude) { exclude_parent_ = exclude; }
    void add_exception(const CollisionObject* object);
    void remove_exception(const CollisionObject* object);
    void clear_exceptions() { exceptions_.clear(); }

    void force_raycast_update();
    bool is_colliding() const { return collider_.is_valid(); }
    // Null without a hit or once the collider is freed.
    CollisionObject* get_collider() const { return collider_.get(); }
    const Vector2& get_collision_point() const { return point_; }
    const Vector2& get_collision_normal() const { return normal_; }

    // Every live ray, in creation order.
    static const std::vector<RayCast*>& all_ray_casts();

  protected:
    // Starts the tree's physics updates; a subclass that overrides it calls it.
    void enter_tree() override;

  private:
    bool enabled_ = true;
    Vector2 target_position_{0.0, 50.0};
    uint32_t collision_mask_ = 1;
    bool collide_with_areas_ = false;
    bool collide_with_bodies_ = true;
    bool exclude_parent_ = true;
    std::vector<ObjectRef<CollisionObject>> exceptions_;
    // The query's list of excluded objects, kept so that a frame's update allocates nothing.
    std::vector<const CollisionObject*> exclude_scratch_;
    ObjectRef<CollisionObject> collider_;
    Vector2 point_;
    Vector2 normal_;
};

}  // namespace engine
