#pragma once
// KinematicBody: a body moved by code (the ball, a keeper's hands). move_and_collide stops
// at the first collider and reports it with the contact normal.

#include "engine/physics/physics_body.h"

namespace engine {

class KinematicBody : public PhysicsBody {
  public:
    KinematicBody() : PhysicsBody("KinematicBody") {}
    explicit KinematicBody(std::string name) : PhysicsBody(std::move(name)) {}

    std::optional<KinematicCollision> move_and_collide(const Vector2& motion,
                                                       bool test_only = false) {
        return move_and_collide_impl(motion, test_only);
    }
};

}  // namespace engine
