/*
 * Checks overlap and ray queries on small scenes built with the fixture's place helpers. Scene
 * queries go through PhysicsWorld::of(tree) with a ShapeQuery and return collision objects, while
 * the finer edge cases call shape_geometry::overlaps on bare ShapeInstance values without placing
 * anything. The ray test works through a RayCast node, which takes its start and direction from
 * the body it hangs on.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_shape.h"
#include "engine/physics/convex_polygon_shape.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/segment_shape.h"
#include "engine/physics/shape_geometry.h"
#include "engine/physics/static_body.h"

namespace engine {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, ShapeQueryTakesBodiesOnTheMaskUpToTheLimit) {
    // Rectangles are centred on their body: this one spans -5 to 5 on both axes, and third spans
    // -7 to -1 by 1 to 7, so they share the square from (-5, 1) to (-1, 5).
    auto* first = place<StaticBody>({0, 0}, rect(10, 10), 1);
    place<StaticBody>({2, 0}, circle(3), 2);
    auto* third = place<StaticBody>({-4, 4}, rect(6, 6), 1);  // polygons overlapping, no radius
    auto* area = place<Area>({0, 0}, circle(5), 1);
    place<StaticBody>({40, 0}, circle(3), 1);  // out of reach

    PhysicsWorld::ShapeQuery q;
    // The query borrows the shape of first itself, so first is among its own results until it is
    // excluded below.
    q.shape = first->get_shape_nodes().front()->get_global_shape();
    q.collision_mask = 1;
    EXPECT_EQ(PhysicsWorld::of(tree).intersect_shape(q),
              (std::vector<CollisionObject*>{first, third}));
    // With room for one result the query keeps first, the body placed earlier.
    q.max_results = 1;
    EXPECT_EQ(PhysicsWorld::of(tree).intersect_shape(q), std::vector<CollisionObject*>{first});
    q.max_results = 16;
    // The area sat in reach and on the mask from the start, but the queries above left it out:
    // areas have to be asked for.
    q.collide_with_areas = true;
    q.exclude = {first};
    EXPECT_EQ(PhysicsWorld::of(tree).intersect_shape(q),
              (std::vector<CollisionObject*>{third, area}));
}

TEST_F(QueryTest, EveryShapeKindHasItsOwnOutline) {
    struct Case {
        const char* what;
        std::shared_ptr<Shape> shape;
        Vector2 probe;  // centre of a probe circle of radius 0.5, relative to the body at (50, 50)
        bool hit;
    };
    // Half the height of 20 is 10, so the probe of radius 0.5 reaches the cap up to a distance of
    // 10.5: 10.4 hits and 10.6 misses. At the side the bound is 3 + 0.5 = 3.5.
    auto capsule = std::make_shared<CapsuleShape>(3.0, 20.0);  // core from y -7 to 7
    auto segment = std::make_shared<SegmentShape>(Vector2(0, 0), Vector2(10, 0));
    // The long side runs along x + y = 10. The point (6, 6) is 2 / sqrt(2), about 1.41, beyond it,
    // which is more than the probe's 0.5.
    auto triangle =
        std::make_shared<ConvexPolygonShape>(std::vector<Vector2>{{0, 0}, {10, 0}, {0, 10}});
    const Case cases[] = {
        {"capsule along its axis", capsule, {0, 10.4}, true},
        {"capsule past its cap", capsule, {0, 10.6}, false},
        {"capsule at its side", capsule, {3.4, 0}, true},
        {"capsule beside its side", capsule, {3.6, 0}, false},
        {"rectangle edge", rect(10, 4), {5.4, 0}, true},
        {"rectangle beyond edge", rect(10, 4), {5.6, 0}, false},
        {"segment", segment, {5, 0.4}, true},
        {"beside segment", segment, {5, 0.6}, false},
        {"triangle inside", triangle, {2, 2}, true},
        {"triangle past hypotenuse", triangle, {6, 6}, false},
    };
    for (const Case& c : cases) {
        // No step runs between placing the body and asking, so the query has to see a body as soon
        // as it is in the tree.
        auto* body = place<StaticBody>({50, 50}, c.shape);
        PhysicsWorld::ShapeQuery q;
        q.shape = ShapeInstance{{Vector2(50, 50) + c.probe}, 0.5};
        EXPECT_EQ(PhysicsWorld::of(tree).intersect_shape(q).size(), c.hit ? 1u : 0u) << c.what;
        // Each case puts its body at the same spot; one left behind could be counted in the next
        // case.
        tree.get_root()->remove_child(body);
    }
}

TEST_F(QueryTest, ShapesThatOnlyTouchDoNotOverlap) {
    // A ShapeInstance is a core of points and a radius around it: one point makes a circle, two a
    // segment or capsule, more a polygon. This one is a flat 10 by 10 square.
    ShapeInstance a{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.0};
    EXPECT_FALSE(shape_geometry::overlaps(a, a.translated({10, 0})));
    EXPECT_TRUE(shape_geometry::overlaps(a, a.translated({9.5, 3})));
    EXPECT_TRUE(shape_geometry::overlaps(a, ShapeInstance{{{5, 5}}, 1.0}));  // circle deep inside

    // Cores that meet: round shapes overlap by their radii, flat ones only by sharing area.
    struct Case {
        const char* what;
        ShapeInstance other;
        bool overlap;
    };
    // The rectangle across has no corner in the square and the square none in it, so testing
    // corners alone would miss the overlap. The sliver shares just x from 9.9 to 10 and lists its
    // points the other way round, so the result may not depend on winding.
    const Case cases[] = {
        {"circle centred on an edge", {{{10, 5}}, 0.5}, true},
        {"circle centred on a corner", {{{10, 10}}, 0.5}, true},
        {"point on an edge", {{{10, 5}}, 0.0}, false},
        {"segment along an edge", {{{10, 2}, {10, 8}}, 0.0}, false},
        {"capsule along an edge", {{{10, 2}, {10, 8}}, 0.5}, true},
        {"rectangle on a corner", {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0.0}, false},
        {"rectangle inside", {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}, 0.0}, true},
        {"rectangle above", {{{2, 12}, {4, 12}, {4, 14}, {2, 14}}, 0.0}, false},
        {"rectangle across, no corner inside", {{{-5, 4}, {15, 4}, {15, 6}, {-5, 6}}, 0.0}, true},
        {"rectangle a sliver in, other winding",
         {{{9.9, 0}, {9.9, 10}, {20, 10}, {20, 0}}, 0.0},
         true},
        {"tilted square on an edge", {{{10, 5}, {12, 3}, {14, 5}, {12, 7}}, 0.0}, false},
        {"tilted square a little in", {{{9, 5}, {11, 3}, {13, 5}, {11, 7}}, 0.0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape_geometry::overlaps(a, c.other), c.overlap) << c.what;

    // Two radii of 2 reach 4 in total: centres 4 apart touch without overlapping, and 3.9 apart
    // they overlap.
    const ShapeInstance circle{{{0, 0}}, 2.0};
    EXPECT_FALSE(shape_geometry::overlaps(circle, circle.translated({4, 0}))) << "tangent circles";
    EXPECT_TRUE(shape_geometry::overlaps(circle, circle.translated({3.9, 0})));
    EXPECT_TRUE(shape_geometry::overlaps(circle, circle)) << "one circle on another";
    const ShapeInstance point{{{0, 0}}, 0.0};
    EXPECT_FALSE(shape_geometry::overlaps(point, point)) << "points have no area";
}

TEST_F(QueryTest, RayHitsAnAreaOnlyWhenAsked) {
    auto* shooter = place<StaticBody>({0, 0}, circle(4));
    auto* ray = shooter->make_child<RayCast>();
    // The target is relative to the ray node, so the ray runs from (0, 0) to (100, 0) and would
    // meet the area's near side at 55 - 5 = 50 before the wall's at 80 - 5 = 75.
    ray->set_target_position({100, 0});
    auto* area = place<Area>({55, 0}, rect(10, 20));
    auto* wall = place<StaticBody>({80, 0}, rect(10, 20));

    ray->force_raycast_update();  // starts inside its own body, which it ignores anyway
    EXPECT_EQ(ray->get_collider(), wall);
    EXPECT_NEAR(ray->get_collision_point().x, 75.0, 1e-9);

    ray->set_collide_with_areas(true);
    ray->force_raycast_update();
    EXPECT_EQ(ray->get_collider(), area);
    EXPECT_NEAR(ray->get_collision_point().x, 50.0, 1e-9);
    // The normal points back towards the start of the ray.
    EXPECT_NEAR(ray->get_collision_normal().x, -1.0, 1e-9);

    // The mirrored parent turns the target into (-100, 0), a side on which nothing was placed.
    shooter->set_scale({-1, 1});  // turned round, the ray looks the other way
    step();                       // rays also update once per frame
    EXPECT_FALSE(ray->is_colliding());
}

}  // namespace
}  // namespace engine
