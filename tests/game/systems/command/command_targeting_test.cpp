/*
 * Checks the points, lanes, context dictionaries and option lists that CommandTargeting works out
 * for goal kicks, corners, shots and penalties, plus the option that stands for a teammate. The
 * tests place players on a PlayerField, some with the goal or heading taken away to force a
 * fallback, and compare the answers with coordinates worked out by hand. Context and option tests
 * expect the same offsets as the point tests before them, so a changed launch or cross distance
 * fails in several tests at once.
 */
#include "game/systems/command/command_targeting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player_field.h"
#include "game/systems/command/command_target_option.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Vector2;
using testing::PlayerField;

// Callers that write command_with_action(...).get() inside a call rely on the temporary shared_ptr
// living until that full expression ends. A raw pointer kept for a later statement would dangle.
std::shared_ptr<CommandResource> command_with_action(const std::string& action) {
    auto command = std::make_shared<CommandResource>();
    command->id = action;
    command->base_action = action;
    return command;
}

// The tolerance absorbs rounding in points built by scaling a direction. EXPECT_NEAR does not
// abort, so a table of cases carries on with its next row after a mismatch.
void expect_near(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// FRANCE attacks the away goal at x 806, whose aim targets run from y 162 (top) through 190
// (centre) to 218 (bottom).
class CommandTargetingTest : public ::testing::Test {
protected:
    Player* french(Vector2 at) { return field.spawn("FRANCE", at); }

    // GoogleTest builds a new fixture for each TEST_F, so players spawned in one test are never
    // counted as runners or pressure in another.
    PlayerField field;
    CommandTargeting targeting;
};

TEST_F(CommandTargetingTest, GoalKickLaunchesGoAheadAndToEitherSide) {
    Player* keeper = french({100, 190});
    Player* lost = french({300, 100});
    // With no goal to aim at, the heading sets the direction. From (300, 100) facing (0, -1),
    // midfield gives y 100 - 178 = -78 and x 300 - 34 = 266: the side offset turns with the
    // direction and does not stay on the y axis.
    lost->target_goal = nullptr;
    lost->heading = {0, -1};
    Player* still = french({300, 100});
    still->target_goal = nullptr;
    // A zero heading has no direction to scale, so +x stands in: forward gives 300 + 265 = 565 and
    // 100 + 34 = 134.
    still->heading = {};
    struct Case {
        const char* what;
        Player* taker;
        const char* lane;
        Vector2 expected;
    } cases[] = {
        {"midfield: 178 ahead, 34 to the smaller y", keeper, "midfield", {278, 156}},
        {"forward: 265 ahead, 34 to the larger y", keeper, "forward", {365, 224}},
        {"unknown lane launches like midfield", keeper, "nowhere", {278, 156}},
        {"no target goal: along the heading", lost, "midfield", {266, -78}},
        {"no goal and no heading: along +x", still, "forward", {565, 134}},
        {"no taker", nullptr, "forward", {0, 0}},
    };
    for (const Case& c : cases)
        expect_near(targeting.get_goal_kick_launch_target_position(c.taker, c.lane), c.expected,
                    c.what);
}

TEST_F(CommandTargetingTest, GoalKickContextGivesOnlyPassesTheLaunchRoute) {
    Player* keeper = french({100, 190});
    french({300, 150});
    french({300, 230});
    // The opponent stands 300 from the keeper and beyond the launch point at x 278, which keeps
    // both pressure and lane risk at zero. The two teammates are the runners; the taker is not
    // counted.
    field.spawn("SPAIN", {400, 190});

    const Dictionary pass =
        targeting.build_goal_kick_context(keeper, command_with_action("pass").get());
    EXPECT_EQ(pass.get("phase").as_string(), "goal_kick");
    EXPECT_EQ(pass.get("pressure_count").as_int(), 0);
    EXPECT_EQ(pass.get("set_piece_runner_count").as_int(), 2);
    // The fallback of -1 differs from the expected 0, so a missing key cannot pass as a real zero.
    EXPECT_DOUBLE_EQ(pass.get("pass_lane_risk").as_real(-1), 0.0);
    EXPECT_EQ(pass.get("target_position").as_vector2(), Vector2(278, 156));
    EXPECT_DOUBLE_EQ(pass.get("route_height_velocity").as_real(), 2.25);
    EXPECT_DOUBLE_EQ(pass.get("route_speed_multiplier").as_real(), 1.14);
    EXPECT_EQ(pass.get("route_lock_duration_ms").as_int(), 420);
    EXPECT_DOUBLE_EQ(pass.get("route_cut_difficulty").as_real(), 120.0);

    // A point handed in by the caller replaces the computed midfield launch at (278, 156).
    const Dictionary aimed =
        targeting.build_goal_kick_context(keeper, command_with_action("pass").get(), {365, 224});
    EXPECT_EQ(aimed.get("target_position").as_vector2(), Vector2(365, 224));

    for (const char* action : {"dribble", "shoot"}) {
        const Dictionary other =
            targeting.build_goal_kick_context(keeper, command_with_action(action).get());
        // Counting the entries also catches an unexpected extra key, which checking for named
        // absent keys would miss.
        EXPECT_EQ(other.size(), 4u) << action << ": no target and no route settings";
    }
    // A null taker still yields a context, with no runners in it.
    EXPECT_EQ(targeting.build_goal_kick_context(nullptr).get("set_piece_runner_count").as_int(-1),
              0);
}

TEST_F(CommandTargetingTest, CornerCrossesAimAtThePostOnTheCornersSideOrThePenaltySpot) {
    Player* taker = french({800, 60});
    // Standing at x 806, level with the goal line, this taker's position cannot tell which way the
    // field lies. The heading (-1, 0) does, so the spot comes out at 806 - 58 = 748.
    Player* on_goal_line = french({806, 60});
    on_goal_line->heading = {-1, 0};
    // A near-post cross lands 30 in front of the goal, 806 - 30 = 776, and the corner's y picks
    // the post. The row at y 190 pins the boundary: equal to the centre counts as the top side.
    struct Case {
        const char* what;
        Player* taker;
        const char* lane;
        Vector2 corner;
        Vector2 expected;
    } cases[] = {
        {"corner above the centre: top post", taker, "near_post", {806, 48}, {776, 162}},
        {"corner level with the centre: top post", taker, "near_post", {806, 190}, {776, 162}},
        {"corner below the centre: bottom post", taker, "near_post", {806, 336}, {776, 218}},
        {"penalty spot", taker, "penalty_spot", {806, 48}, {748, 190}},
        {"taker on the goal's x: side from the heading",
         on_goal_line,
         "penalty_spot",
         {},
         {748, 190}},
    };
    for (const Case& c : cases)
        expect_near(targeting.get_corner_cross_target_position(c.taker, c.lane, c.corner),
                    c.expected, c.what);
    // At the home goal the cross comes out toward larger x.
    Player* spanish = field.spawn("SPAIN", {50, 60});
    expect_near(targeting.get_corner_cross_target_position(spanish, "near_post", {44, 48}),
                {74, 162}, "home goal");
}

TEST_F(CommandTargetingTest, CornerContextGivesPassesAndOneTwosTheCrossRoute) {
    Player* taker = french({806, 336});
    taker->heading = {-1, 0};
    const Vector2 corner{806, 336};
    for (const char* action : {"pass", "one_two"}) {
        // NO_POSITION means nobody aimed, so the cross falls back to the near post for the given
        // corner. Corner y 336 is below the centre at 190, which gives (776, 218).
        const Dictionary context = targeting.build_corner_kick_context(
            taker, command_with_action(action).get(), engine::NO_POSITION, corner);
        EXPECT_EQ(context.get("phase").as_string(), "corner_kick");
        // The taker shares the goal's x, so the distance is just 336 - 190 = 146.
        EXPECT_NEAR(context.get("distance_to_goal").as_real(), 146.0, 1e-9);
        EXPECT_EQ(context.get("target_position").as_vector2(), Vector2(776, 218)) << action;
        EXPECT_DOUBLE_EQ(context.get("route_height_velocity").as_real(), 2.45);
        EXPECT_DOUBLE_EQ(context.get("route_speed_multiplier").as_real(), 1.08);
        EXPECT_EQ(context.get("route_lock_duration_ms").as_int(), 360);
        EXPECT_DOUBLE_EQ(context.get("route_cut_difficulty").as_real(), 110.0);
    }
    const Dictionary shot =
        targeting.build_corner_kick_context(taker, command_with_action("shoot").get());
    EXPECT_FALSE(shot.has("target_position"));
    EXPECT_FALSE(shot.has("route_height_velocity"));
    // With no taker there is nothing to measure from, and 999 is reported as the distance.
    EXPECT_DOUBLE_EQ(targeting.build_corner_kick_context(nullptr).get("distance_to_goal").as_real(),
                     999.0);
}

TEST_F(CommandTargetingTest, ShotLaneIsTheNearestAimTargetAndTiesGoTowardTheTop) {
    Player* shooter = french({700, 190});
    Player* lost = french({700, 190});
    lost->target_goal = nullptr;
    // At y 176 the point is 14 from both 162 and 190, and at y 204 it is 14 from both 190 and 218;
    // the lane with the smaller y wins each time. One infinite coordinate is enough to make the
    // whole point count as absent.
    struct Case {
        const char* what;
        Player* shooter;
        Vector2 point;
        const char* lane;
    } cases[] = {
        {"halfway between top and centre", shooter, {806, 176}, "top"},
        {"halfway between centre and bottom", shooter, {806, 204}, "center"},
        {"near the bottom", shooter, {790, 230}, "bottom"},
        {"no point", shooter, engine::NO_POSITION, "center"},
        {"half a point", shooter, {806, std::numeric_limits<double>::infinity()}, "center"},
        {"no target goal", lost, {806, 162}, "center"},
        {"no shooter", nullptr, {806, 162}, "center"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(targeting.get_shot_target_lane(c.shooter, c.point), c.lane) << c.what;
        EXPECT_EQ(targeting.get_penalty_shot_lane(c.shooter, c.point), c.lane) << c.what;
    }
    // With no goal the position falls back to the shooter's own place, and with no shooter to the
    // origin.
    EXPECT_EQ(targeting.get_shot_target_position(lost, "top"), Vector2(700, 190));
    EXPECT_EQ(targeting.get_shot_target_position(nullptr, "top"), Vector2(0, 0));
}

TEST_F(CommandTargetingTest, TargetOptionsCarryTheirIdsPointsAndTexts) {
    Player* taker = french({700, 190});
    struct Expected {
        const char* id;
        const char* label;
        Vector2 point;
    };
    // ASSERT macros need a function returning void and leave only this lambda. The size check
    // therefore guards the indexing and the null check guards the reads below, while later calls
    // to check still run.
    auto check = [](const Array& options, const std::vector<Expected>& expected, const char* what) {
        ASSERT_EQ(options.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            auto option = options[i].as_resource<CommandTargetOption>();
            ASSERT_NE(option, nullptr) << what;
            EXPECT_EQ(option->id, expected[i].id) << what;
            EXPECT_EQ(option->display_name, expected[i].label) << what;
            EXPECT_EQ(option->target_position, expected[i].point) << what;
            EXPECT_TRUE(option->has_target_position) << what;
            EXPECT_TRUE(option->is_target_option) << what;
            EXPECT_FALSE(option->description.empty()) << what;
            EXPECT_DOUBLE_EQ(option->guts_cost, 0.0) << what;
        }
    };
    check(targeting.build_shot_target_options(taker),
          {{"area:shot_top", "Top Corner", {806, 162}},
           {"area:shot_center", "Center", {806, 190}},
           {"area:shot_bottom", "Bottom Corner", {806, 218}}},
          "shot");
    check(targeting.build_penalty_shot_target_options(taker),
          {{"area:penalty_shot_top", "Top Corner", {806, 162}},
           {"area:penalty_shot_center", "Center", {806, 190}},
           {"area:penalty_shot_bottom", "Bottom Corner", {806, 218}}},
          "penalty");
    // The offsets start from the taker at (700, 190): 700 + 178 = 878 and 700 + 265 = 965, with 34
    // to either side of y 190.
    check(targeting.build_goal_kick_target_options(taker),
          {{"area:goal_kick_midfield", "Midfield Launch", {878, 156}},
           {"area:goal_kick_forward", "Forward Launch", {965, 224}}},
          "goal kick");
    check(targeting.build_corner_target_options(taker, {806, 48}),
          {{"area:corner_near_post", "Near Post Cross", {776, 162}},
           {"area:corner_penalty_spot", "Penalty Spot Cross", {748, 190}}},
          "corner");
    EXPECT_TRUE(targeting.build_goal_kick_target_options(nullptr).empty());
    EXPECT_TRUE(targeting.build_corner_target_options(nullptr, {}).empty());
}

TEST_F(CommandTargetingTest, TeammateOptionNamesThePlayer) {
    Player* mate = french({500, 190});
    // The id is built from fullname while the visible texts use alias_en, so the two are given
    // different values to show which one lands where.
    mate->fullname = "皮埃尔";
    mate->alias_en = "Pierre";
    auto option = CommandTargetOption::make_teammate(mate);
    EXPECT_EQ(option->id, "player:皮埃尔");
    EXPECT_EQ(option->display_name, "Pierre");
    EXPECT_EQ(option->description, "Send the route to Pierre.");
    EXPECT_EQ(option->target_player.get(), mate);
    // A teammate option carries the player as its target and no fixed point.
    EXPECT_FALSE(option->has_target_position);
}

}  // namespace
}  // namespace game
