/*
 * Moves bodies among obstacles and checks where they stop, what they report hitting and what is
 * left of their motion. The tests place bodies through the fixture and call the motion methods
 * directly, without stepping the tree: move_and_slide works from a velocity set before each call,
 * while move_and_collide takes the motion itself and returns a result that is false when nothing
 * was hit. Expected positions follow from the shapes' sizes, with a tolerance of 0.05 where a body
 * comes to rest against another.
 */
#include <gtest/gtest.h>

#include "engine/physics/character_body.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/static_body.h"

namespace engine {
namespace {

using BodyMotion = PhysicsFixture;

TEST_F(BodyMotion, TwoCirclesSlidePastEachOther) {
    auto* runner = place<CharacterBody>({0, 0}, circle(5));
    // The centres are 4 apart in y and the radii add up to 10, so a straight run must touch, at
    // about x = 20.8, but off centre, which leaves room to slide round.
    auto* other = place<CharacterBody>({30, 4}, circle(5));
    bool touched = false;
    for (int frame = 0; frame < 60; ++frame) {
        runner->set_velocity({120, 0});  // held input, as a player's state sets it each frame
        runner->move_and_slide(1.0 / 60);
        ASSERT_GE(runner->get_position().distance_to(other->get_position()), 10.0 - 1e-9)
            << "frame " << frame;
        if (const KinematicCollision* c = runner->get_last_slide_collision()) {
            touched = true;
            EXPECT_EQ(c->get_collider(), other);
            EXPECT_LT(c->get_normal().y, 0.0);  // pushed up, away from the lower circle
            EXPECT_NEAR(c->get_normal().length(), 1.0, 1e-9);
        }
    }
    // Without this, the checks inside the loop would pass unseen if the circles never met.
    EXPECT_TRUE(touched);
    EXPECT_GT(runner->get_position().x, 40.0);  // got round and kept going
    EXPECT_GT(runner->get_velocity().x, 0.0);
    EXPECT_EQ(other->get_position(), Vector2(30, 4));
}

TEST_F(BodyMotion, SlidesAlongAWallWithoutLosingTheAlongPart) {
    auto* runner = place<CharacterBody>({0, 0}, circle(5));
    place<StaticBody>({0, 20}, rect(200, 20));  // top face at y = 10
    for (int frame = 0; frame < 30; ++frame) {
        // Each frame asks for 1 unit right and 1 down. The wall stops the downward part once the
        // centre reaches y = 5, one radius above the face, while 30 frames still add up to x = 30.
        runner->set_velocity({60, 60});
        runner->move_and_slide(1.0 / 60);
    }
    EXPECT_NEAR(runner->get_position().y, 5.0, 0.05);
    EXPECT_NEAR(runner->get_position().x, 30.0, 1e-6);
    EXPECT_NEAR(runner->get_velocity().y, 0.0, 1e-9);
    ASSERT_EQ(runner->get_slide_collision_count(), 1);
    EXPECT_NEAR(runner->get_slide_collision(0)->get_normal().y, -1.0, 1e-9);
}

TEST_F(BodyMotion, MoveAndCollideStopsAtTheFirstColliderUnlessExcepted) {
    auto* ball = place<KinematicBody>({0, 0}, circle(2));
    auto* near_body = place<StaticBody>({20, 0}, circle(3));
    auto* far_wall = place<StaticBody>({40, 0}, rect(10, 40));
    place<StaticBody>({10, 0}, circle(3), /*layer=*/4);  // outside the ball's mask: passed through

    auto hit = ball->move_and_collide({100, 0}, /*test_only=*/true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->get_collider(), near_body);
    EXPECT_NEAR(hit->get_normal().x, -1.0, 1e-9);
    // The centres are 20 apart and the radii 3 and 2, which leaves 15 to travel.
    EXPECT_NEAR(hit->get_travel().x, 15.0, 0.05);
    EXPECT_EQ(ball->get_position(), Vector2(0, 0));  // a test moves nothing

    ball->add_collision_exception_with(near_body);
    // The ball still stands at 0, so it runs to 35 - 2 = 33 and 67 of the 100 remain.
    hit = ball->move_and_collide({100, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->get_collider(), far_wall);
    EXPECT_NEAR(hit->get_normal().x, -1.0, 1e-9);
    EXPECT_NEAR(ball->get_position().x, 33.0, 0.05);  // the wall's face is at x = 35
    EXPECT_NEAR(hit->get_remainder().x, 67.0, 0.05);

    ball->remove_collision_exception_with(near_body);
    // The real move left the ball at the far wall, beyond the near body, so it has to go back
    // first.
    ball->set_position({0, 0});
    EXPECT_EQ(ball->move_and_collide({100, 0}, true)->get_collider(), near_body);
}

TEST_F(BodyMotion, BodyTouchingAWallMayLeaveButNotPush) {
    auto* ball = place<KinematicBody>({0, 0}, circle(2));
    place<StaticBody>({10, 0}, rect(10, 40));
    // The wall's face is at x = 5, so the ball stops with its centre near 3, short of the 10 asked
    // for.
    ASSERT_TRUE(ball->move_and_collide({10, 0}));
    Vector2 resting = ball->get_position();
    EXPECT_TRUE(ball->move_and_collide({1, 0}));
    EXPECT_EQ(ball->get_position(), resting);
    EXPECT_FALSE(ball->move_and_collide({-1, 0}));
    EXPECT_FALSE(ball->move_and_collide({0, 5}));  // along the face
}

}  // namespace
}  // namespace engine
