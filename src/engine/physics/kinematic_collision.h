#pragma once
// KinematicCollision: what a body's motion met: the first collider, the contact normal
// (pointing away from the collider, toward the body), the contact point, and how the motion
// split into the part travelled and the part left over.

#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"

namespace engine {

class CollisionObject;

struct KinematicCollision {
    ObjectRef<CollisionObject> collider;
    Vector2 normal;
    Vector2 position;
    Vector2 travel;
    Vector2 remainder;

    // Null once the collider is freed.
    CollisionObject* get_collider() const { return collider.get(); }
    const Vector2& get_normal() const { return normal; }
    const Vector2& get_position() const { return position; }
    const Vector2& get_travel() const { return travel; }
    const Vector2& get_remainder() const { return remainder; }
};

}  // namespace engine
