#pragma once
// CollisionObject: the base of bodies and areas. Its shapes are its CollisionShape children.
// The collision layer says what the object is; the mask says what it looks for: a body's
// motion stops at objects whose layer shares a bit with the body's mask, and an area
// reports objects whose layer shares a bit with the area's mask. Both can change at any time.
//
// Every collision object is known to the physics queries of its tree from the moment it
// enters the tree; they visit objects in the order they were created, so results are
// deterministic.

#include <cstdint>
#include <vector>

#include "engine/core/node_2d.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/shape_instance.h"

namespace engine {

class CollisionObject : public Node2D {
  public:
    explicit CollisionObject(std::string name);
    ~CollisionObject() override;

    uint32_t get_collision_layer() const { return collision_layer_; }
    void set_collision_layer(uint32_t layer) {
        collision_layer_ = layer;
        mark_moved();  // only objects with a layer are in the broad phase
    }
    uint32_t get_collision_mask() const { return collision_mask_; }
    void set_collision_mask(uint32_t mask) {
        collision_mask_ = mask;
        mark_moved();  // what an area reports may change
    }
    // Layers numbered 1..32.
    bool get_collision_layer_value(int layer_number) const;
    void set_collision_layer_value(int layer_number, bool value);
    bool get_collision_mask_value(int layer_number) const;
    void set_collision_mask_value(int layer_number, bool value);

    // The enabled CollisionShape children that have a shape.
    std::vector<CollisionShape*> get_shape_nodes() const;
    // Their shapes in global coordinates.
    std::vector<ShapeInstance> get_global_shapes() const;
    // The same shapes, in the same order, without copies: fn(const ShapeInstance&) for each,
    // until it returns false.
    template <class Fn>
    void for_each_placed_shape(Fn&& fn) const {
        for (size_t i = 0, n = get_child_count(); i < n; ++i) {
            const Node* child = get_child(i);
            if (!child->has_kind(KIND_COLLISION_SHAPE)) continue;
            const auto* shape = static_cast<const CollisionShape*>(child);
            if (shape->is_disabled() || !shape->get_shape()) continue;
            const ShapeInstance& placed = shape->placed_shape();
            if (!placed.empty() && !fn(placed)) return;
        }
    }

    // Every live collision object, in creation order.
    static const std::vector<CollisionObject*>& all_objects();

    // For the physics' broad phase: the objects whose shapes may have moved or changed since
    // it last placed them, each once.
    static std::vector<CollisionObject*>& moved_objects();
    void mark_moved();
    // Renewed by every mark_moved(), of any object: while it stands, no object has moved,
    // changed its shapes, its layer or mask, or (an area) its monitoring.
    static uint64_t change_serial() { return change_serial_; }

protected:
    void global_transform_dropped() override { mark_moved(); }

  private:
    friend class PhysicsWorld;

    // The physics has placed this object's shapes where they stand now.
    void clear_moved() {
        moved_ = false;
        unsettle();
    }

    uint32_t collision_layer_ = 1;
    uint32_t collision_mask_ = 1;
    static inline uint64_t change_serial_ = 0;
    bool moved_ = false;
    // The change_serial() of this object's last mark_moved(): while it stands, its shapes,
    // layer, mask and monitoring are as they were.
    uint64_t changed_at_ = 0;
    // This object's place in its world's list (checked before use).
    uint32_t world_index_ = 0;
};

}  // namespace engine
