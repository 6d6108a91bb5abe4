#pragma once
// PhysicsBody: a collision object that takes part in body motion (static walls, kinematic
// bodies, character bodies). Keeps the bodies it passes through: an exception works both
// ways, so neither body's motion stops at the other.

#include <optional>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/kinematic_collision.h"

namespace engine {

class PhysicsBody : public CollisionObject {
  public:
    explicit PhysicsBody(std::string name) : CollisionObject(std::move(name)) {
        add_kind(KIND_PHYSICS_BODY);
    }

    // A null, freed or already listed object is ignored.
    void add_collision_exception_with(CollisionObject* other);
    void remove_collision_exception_with(CollisionObject* other);
    bool has_collision_exception_with(const CollisionObject* other) const;
    // The live exceptions, in the order they were added.
    std::vector<CollisionObject*> get_collision_exceptions() const;

  protected:
    // Moves by `motion` until the first contact (the body stops a hair short of it) and
    // reports it. With `test_only` the body stays where it is.
    std::optional<KinematicCollision> move_and_collide_impl(const Vector2& motion, bool test_only);

  private:
    std::vector<ObjectRef<CollisionObject>> exceptions_;
};

}  // namespace engine
