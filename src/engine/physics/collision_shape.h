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
    CollisionShape() : Node2D("CollisionShape") {}
    explicit CollisionShape(std::shared_ptr<Shape> shape, std::string name = "CollisionShape")
        : Node2D(std::move(name)), shape_(std::move(shape)) {}

    const std::shared_ptr<Shape>& get_shape() const { return shape_; }
    void set_shape(std::shared_ptr<Shape> shape) { shape_ = std::move(shape); }
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled) { disabled_ = disabled; }

    // The shape in global coordinates; empty without a shape.
    ShapeInstance get_global_shape() const;

  private:
    std::shared_ptr<Shape> shape_;
    bool disabled_ = false;
};

}  // namespace engine
