#pragma once
// CollisionShape: gives its parent collision object a shape, placed by this node's own
// transform (so it follows the parent's position and mirroring). A disabled shape takes no
// part in any collision or query.

#include <memory>

#include "engine/core/node_2d.h"
#include "engine/physics/shape.h"
#include "engine/physics/shape_instance.h"

namespace engine {

class CollisionShape : public Node2D {
  public:
    CollisionShape() : CollisionShape(nullptr) {}
    explicit CollisionShape(std::shared_ptr<Shape> shape, std::string name = "CollisionShape")
        : Node2D(std::move(name)), shape_(std::move(shape)) {
        add_kind(KIND_COLLISION_SHAPE);
    }

    const std::shared_ptr<Shape>& get_shape() const { return shape_; }
    void set_shape(std::shared_ptr<Shape> shape);
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);

    // The shape in global coordinates; empty without a shape.
    ShapeInstance get_global_shape() const { return placed_shape(); }
    // The same, kept until the node or an ancestor moves or the shape changes (the physics
    // asks for every shape many times a frame).
    const ShapeInstance& placed_shape() const;

  protected:
    // Tells the parent collision object that its shapes changed.
    void global_transform_dropped() override;

  private:
    static constexpr uint8_t CACHE_PLACED = OWN_CACHE;

    std::shared_ptr<Shape> shape_;
    bool disabled_ = false;
    mutable ShapeInstance placed_;
    // The local core the placed copy was made from, with the shape and serial it came from.
    mutable std::vector<Vector2> core_;
    mutable double core_radius_ = 0.0;
    mutable const Shape* core_from_ = nullptr;
    mutable uint64_t core_serial_ = 0;
};

}  // namespace engine
