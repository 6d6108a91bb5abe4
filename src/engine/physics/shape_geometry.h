#pragma once
// Exact geometry on placed shapes (ShapeInstance): distances, overlap, penetration, swept
// motion and ray hits. Pure functions of their arguments, so every query is deterministic.

#include "engine/core/vector2.h"
#include "engine/physics/shape_instance.h"

namespace engine::shape_geometry {

// Closest points of two cores (radii not counted); distance 0 when the cores meet.
struct Proximity {
    double distance = 0.0;
    Vector2 point_a;
    Vector2 point_b;
};
Proximity core_proximity(const ShapeInstance& a, const ShapeInstance& b);

// Gap between the two shapes, radii counted (negative when they overlap).
double gap(const ShapeInstance& a, const ShapeInstance& b);

// True when the shapes share area; shapes that only touch do not overlap.
bool overlaps(const ShapeInstance& a, const ShapeInstance& b);

// The direction in which `a` leaves `b` fastest (unit, from b toward a) and the depth it
// has to travel for that (<= 0 when they do not overlap).
struct Separation {
    Vector2 normal;
    double depth = 0.0;
};
Separation separation(const ShapeInstance& a, const ShapeInstance& b);

// Sweeps `a` along `motion` against a fixed `b`. Returns the share of the motion (0..1)
// that keeps `a` at least `margin` away from `b`, with the contact normal (from b toward a);
// a share above 1 means no contact. A shape already touching `b` is stopped only when the
// motion goes into `b`.
struct Sweep {
    double fraction = 2.0;
    Vector2 normal;
    Vector2 point;
    bool hit() const { return fraction <= 1.0; }
};
Sweep sweep(const ShapeInstance& a, const Vector2& motion, const ShapeInstance& b, double margin);

// First point at which the segment from `from` to `to` enters `shape` (a start inside the
// shape is no hit). `fraction` 0..1 along the segment, or above 1 for no hit.
struct RayHit {
    double fraction = 2.0;
    Vector2 point;
    Vector2 normal;
    bool hit() const { return fraction <= 1.0; }
};
RayHit ray(const Vector2& from, const Vector2& to, const ShapeInstance& shape);

// Closest point of segment [a, b] to p.
Vector2 closest_on_segment(const Vector2& p, const Vector2& a, const Vector2& b);

}  // namespace engine::shape_geometry
