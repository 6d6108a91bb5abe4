#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/character_body.h"
#include "engine/physics/physics_fixture.h"

namespace engine {
namespace {

// Counts an area's notices.
struct Notices {
    explicit Notices(Area* area) {
        area->body_entered.connect([this](CollisionObject* b) { entered.push_back(b); });
        area->body_exited.connect([this](CollisionObject* b) { exited.push_back(b); });
    }
    std::vector<CollisionObject*> entered, exited;
};

using AreaTest = PhysicsFixture;

TEST_F(AreaTest, BodyCrossingFiresEnteredOnceAndExitedOnce) {
    auto* area = place<Area>({0, 0}, circle(10));
    area->set_collision_mask(1);
    auto* body = place<CharacterBody>({-30, 0}, circle(2));
    Notices n(area);
    for (int x = -30; x <= 30; x += 4) {
        body->set_position({double(x), 0});
        EXPECT_TRUE(n.entered.size() <= 1);
        step();
        EXPECT_EQ(area->overlaps_body(body), std::abs(x) < 12) << x;
    }
    EXPECT_EQ(n.entered, std::vector<CollisionObject*>{body});
    EXPECT_EQ(n.exited, std::vector<CollisionObject*>{body});
}

TEST_F(AreaTest, NoticesWaitForTheFrameAndForAPausedAreaToRun) {
    auto* area = place<Area>({0, 0}, circle(10));
    auto* body = place<CharacterBody>({50, 0}, circle(2));
    Notices n(area);
    step();
    body->set_position({0, 0});
    EXPECT_TRUE(area->get_overlapping_bodies().empty());  // not before the frame's update
    tree.set_paused(true);
    step();
    step();
    EXPECT_TRUE(n.entered.empty());
    tree.set_paused(false);
    step();
    EXPECT_EQ(n.entered, std::vector<CollisionObject*>{body});
}

TEST_F(AreaTest, MonitoringSwitchedOnReportsBodiesAlreadyInside) {
    auto* area = place<Area>({0, 0}, circle(10));
    area->set_monitoring(false);
    auto* body = place<CharacterBody>({3, 0}, circle(2));
    Notices n(area);
    step();
    EXPECT_TRUE(n.entered.empty());
    EXPECT_TRUE(area->get_overlapping_bodies().empty());
    area->set_monitoring(true);
    step();
    EXPECT_EQ(n.entered, std::vector<CollisionObject*>{body});
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject*>{body});
    area->set_monitoring(false);
    step();
    EXPECT_EQ(n.exited, std::vector<CollisionObject*>{body});
}

TEST_F(AreaTest, LayerMaskAndDisabledShapeDecideWhatIsSeen) {
    auto* area = place<Area>({0, 0}, circle(10));
    area->set_collision_mask(2);
    auto* body = place<CharacterBody>({0, 0}, circle(2), /*layer=*/1);
    step();
    EXPECT_FALSE(area->overlaps_body(body));
    body->set_collision_layer_value(2, true);  // changed at run time
    step();
    EXPECT_TRUE(area->overlaps_body(body));
    body->get_shape_nodes().front()->set_disabled(true);
    step();
    EXPECT_FALSE(area->overlaps_body(body));
}

TEST_F(AreaTest, MirroredParentMirrorsItsShapes) {
    auto* holder = tree.get_root()->make_child<Node2D>("Holder");
    holder->set_position({100, 0});
    auto* area = place<Area>(holder, {20, 0}, circle(5));
    auto* ahead = place<CharacterBody>({120, 0}, circle(1));
    auto* behind = place<CharacterBody>({80, 0}, circle(1));
    step();
    EXPECT_TRUE(area->overlaps_body(ahead));
    EXPECT_FALSE(area->overlaps_body(behind));
    holder->set_scale({-1, 1});
    step();
    EXPECT_FALSE(area->overlaps_body(ahead));
    EXPECT_TRUE(area->overlaps_body(behind));
}

TEST_F(AreaTest, TurnedParentTurnsItsShapes) {
    auto* holder = tree.get_root()->make_child<Node2D>("Holder");
    holder->set_position({100, 0});
    auto* cone = place<Area>(holder, {20, 0}, rect(10, 4));
    auto* below = place<CharacterBody>({100, 20}, circle(1));
    holder->set_rotation(std::acos(0.0));  // a quarter turn: "ahead" now points down the screen
    step();
    EXPECT_TRUE(cone->overlaps_body(below));
    EXPECT_NEAR(cone->get_global_position().y, 20.0, 1e-9);
}

// An area nobody listens to works out its lists only when they are read; they must come out as
// of the last update all the same, whatever moved, went or changed since.
TEST_F(AreaTest, AnUnheardAreaReadsAsOfItsLastUpdate) {
    auto* area = place<Area>({0, 0}, circle(10));
    auto* stays = place<CharacterBody>({3, 0}, circle(2));
    auto* leaves = place<CharacterBody>({-3, 0}, circle(2));
    auto* goes = place<CharacterBody>({0, 3}, circle(2));
    auto* comes = place<CharacterBody>({50, 0}, circle(2));
    step();
    leaves->set_position({80, 0});
    comes->set_position({0, -3});
    goes->get_parent()->remove_child(goes);
    area->set_collision_mask(2);
    EXPECT_EQ(area->get_overlapping_bodies(), (std::vector<CollisionObject*>{stays, leaves}));
    step();
    EXPECT_TRUE(area->get_overlapping_bodies().empty()) << "nothing inside is on its new mask";
    area->set_collision_mask(1);
    step();
    EXPECT_EQ(area->get_overlapping_bodies(), (std::vector<CollisionObject*>{stays, comes}));

    // Paused, it keeps the lists of the update before, though nobody read them then.
    stays->set_position({80, 0});
    step();
    tree.set_paused(true);
    comes->set_position({80, 0});
    step();
    EXPECT_TRUE(area->overlaps_body(comes));
    EXPECT_FALSE(area->overlaps_body(stays));
}

// A listener that comes to an area nobody heard hears what changes from then on: what was inside
// already enters no more, what leaves exits.
TEST_F(AreaTest, AListenerJoiningLateHearsOnlyWhatChangesAfter) {
    auto* area = place<Area>({0, 0}, circle(10));
    auto* inside = place<CharacterBody>({3, 0}, circle(2));
    auto* outside = place<CharacterBody>({50, 0}, circle(2));
    step();
    step();
    Notices n(area);
    inside->set_position({80, 0});
    outside->set_position({0, 3});
    step();
    EXPECT_EQ(n.exited, std::vector<CollisionObject*>{inside});
    EXPECT_EQ(n.entered, std::vector<CollisionObject*>{outside});
}

// What stands still between updates keeps what the update before saw of it, even when a member
// made before it gains or loses a shape, or the area itself is what moves.
TEST_F(AreaTest, WhatStandsStillIsSeenWhereItStands) {
    auto* grows = place<CharacterBody>({200, 0}, circle(2));
    auto* far_shape = grows->make_child<CollisionShape>(circle(2));
    far_shape->set_disabled(true);
    auto* still = place<CharacterBody>({3, 0}, circle(2));
    auto* area = place<Area>({0, 0}, circle(10));
    Notices n(area);
    step();
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject*>{still});
    far_shape->set_disabled(false);
    step();
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject*>{still});
    far_shape->set_disabled(true);
    step();
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject*>{still});
    area->set_position({200, 0});
    step();
    EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject*>{grows});
    EXPECT_EQ(n.exited, std::vector<CollisionObject*>{still});
}

// An area carried by a plain node is seen where it is after every move of the carrier, also
// when the carrier moves again in a later frame.
TEST_F(AreaTest, ACarriedAreaFollowsEachMoveOfItsCarrier) {
    auto* carrier = tree.get_root()->make_child<Node2D>("Carrier");
    auto* area = place<Area>(carrier, {0, 0}, circle(5));
    auto* body = place<CharacterBody>({50, 0}, circle(2));
    for (double x : {50.0, 0.0, 50.0, 100.0, 50.0}) {
        carrier->set_position({x, 0});
        step();
        EXPECT_EQ(area->overlaps_body(body), x == 50.0) << x;
    }
}

}  // namespace
}  // namespace engine
