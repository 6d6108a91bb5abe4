#pragma once
// StaticBody: a body that never moves by itself (touchlines, goal frames, walls).

#include "engine/physics/physics_body.h"

namespace engine {

class StaticBody : public PhysicsBody {
  public:
    StaticBody() : PhysicsBody("StaticBody") {}
    explicit StaticBody(std::string name) : PhysicsBody(std::move(name)) {}
};

}  // namespace engine
