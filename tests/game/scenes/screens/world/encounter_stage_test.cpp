/*
 * Emits the duel and block events on a match field and measures the stage that each one draws
 * around the players and the ball. A stage is a node placed at the mean of its points, with rings,
 * links and gates as child lines in local coordinates, so the tests add the stage's position to
 * get back to the field. The container shows one stage at a time and keeps a reference to it that
 * empties when the stage is freed. Keeper duels, shot blocks and wall blocks also leave a spark as
 * impact, while contact and aerial duels do not.
 */
#include "game/scenes/screens/world/encounter_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_marks.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/spark.h"
#include "match_field.h"

namespace game {
namespace {

using engine::Line;
using engine::Vector2;
using testing::expect_point;
using testing::marks_of;
using testing::ring_centre;
using testing::ring_radius;

// Rings, links and gates are all Line nodes, told apart by name. The tests rely on the order of
// the result: the attacker or the ball comes first, then the others as the event listed them.
std::vector<Line*> rings_of(const EncounterStage* stage) {
    return marks_of<Line>(stage, "Ring");
}
std::vector<Line*> lines_of(const EncounterStage* stage) {
    return marks_of<Line>(stage, "Line");
}
// A mark's point in field coordinates (at the stage's settled scale of 1).
Vector2 on_field(const EncounterStage* stage, const Vector2& local) {
    // Leaves out the scale, which starts at 0.9 or 1.18, so this is where the mark comes to rest
    // and not where it is drawn on the first frame. With the stage at (516.67, 206.67), a local
    // point of (-16.67, -6.67) is the attacker at (500, 200).
    return stage->get_position() + local;
}

// Puts an attacker from the home side near two defenders and leaves the away keeper far off by his
// goal. The positions all differ, so a ring on the wrong player shows up as a wrong centre.
struct StageField : testing::MatchField {
    StageField() {
        attacker = home[5];
        attacker->set_position({500.0, 200.0});
        away[1]->set_position({520.0, 190.0});
        away[2]->set_position({530.0, 230.0});
        keeper = away[0];
        keeper->set_position({780.0, 190.0});
    }
    std::vector<EncounterStage*> stages() const { return marks_of<EncounterStage>(container); }
    Player* attacker = nullptr;
    Player* keeper = nullptr;
};

TEST(EncounterStage, ContactDuelRingsEveryoneAndLinksTheDefenders) {
    StageField field;
    // The null sits between two real defenders to prove that it is passed over: it gets no ring
    // and no link, and does not count in the mean, which divides by 3.
    field.services.events->command_duel_started.emit(field.attacker,
                                                     {field.away[1], nullptr, field.away[2]});
    auto stages = field.stages();
    ASSERT_EQ(stages.size(), 1u);
    EncounterStage* stage = stages.front();
    EXPECT_EQ(stage->get_name(), "CommandEncounterStage");
    EXPECT_EQ(stage->get_z_index(), 66);
    // Read before any step, so this is the scale the stage starts from.
    EXPECT_EQ(stage->get_scale(), Vector2(0.9, 0.9));
    expect_point(stage->get_position(), {(500.0 + 520 + 530) / 3, (200.0 + 190 + 230) / 3},
                 "centred on the attacker and the present defenders");
    EXPECT_EQ(field.container->last_encounter_stage_node.get(), stage);

    const auto rings = rings_of(stage);
    ASSERT_EQ(rings.size(), 3u);
    expect_point(on_field(stage, ring_centre(rings[0])), {500.0, 200.0}, "attacker ring");
    EXPECT_NEAR(ring_radius(rings[0]), 10.0, 1e-9);
    EXPECT_EQ(rings[0]->get_default_color(), EncounterStage::ATTACKER_COLOR);
    // Twenty segments need 21 points, because the last repeats the first to close the ring.
    EXPECT_EQ(rings[0]->get_points().size(), 21u);
    EXPECT_EQ(rings[0]->get_points().front(), rings[0]->get_points().back()) << "closed";
    EXPECT_EQ(rings[0]->get_width(), 2.0);
    EXPECT_GT(rings[0]->get_z_index(), 0) << "rings above the lines";
    for (size_t i : {1u, 2u}) {
        EXPECT_NEAR(ring_radius(rings[i]), 8.0, 1e-9);
        EXPECT_EQ(rings[i]->get_default_color(), EncounterStage::DEFENDER_COLOR);
    }
    // The third entry of the event's list has the third ring, right after the first defender's, so
    // the null left no gap.
    expect_point(on_field(stage, ring_centre(rings[2])), {530.0, 230.0}, "second defender");

    const auto lines = lines_of(stage);
    ASSERT_EQ(lines.size(), 2u);
    expect_point(on_field(stage, lines[0]->get_points().front()), {500.0, 200.0}, "from attacker");
    expect_point(on_field(stage, lines[0]->get_points().back()), {520.0, 190.0}, "to defender");
    EXPECT_EQ(lines[0]->get_default_color(), EncounterStage::PLAIN_LINE_COLOR);
    EXPECT_EQ(lines[0]->get_width(), 1.5);
}

// A contact duel needs its attacker but no defender: with nobody else present the mean is his own
// position.
TEST(EncounterStage, ContactDuelWithOnlyMissingDefendersRingsTheAttackerAlone) {
    StageField field;
    field.services.events->command_duel_started.emit(field.attacker, {nullptr, nullptr});
    auto stages = field.stages();
    ASSERT_EQ(stages.size(), 1u);
    expect_point(stages.front()->get_position(), {500.0, 200.0}, "centred on him");
    EXPECT_EQ(rings_of(stages.front()).size(), 1u);
    EXPECT_TRUE(lines_of(stages.front()).empty());
}

TEST(EncounterStage, SettlesFadesAndGoes) {
    StageField field;
    field.services.events->command_duel_started.emit(field.attacker, {field.away[1]});
    engine::ObjectRef<EncounterStage> stage = field.stages().front();
    // Shrink share 0.35 of 0.42 s: settled after about 9 frames, gone after about 25.
    field.step(10);
    ASSERT_TRUE(stage);
    EXPECT_NEAR(stage->get_scale().x, 1.0, 1e-9);
    EXPECT_GT(stage->get_modulate().a, 0.3);
    EXPECT_LT(stage->get_modulate().a, 0.9);
    // 23 frames in all, about 0.38 s of the 0.42 s life.
    field.step(13);
    ASSERT_TRUE(stage) << "still fading";
    // 27 frames in all, 0.45 s, which is past the end.
    field.step(4);
    EXPECT_FALSE(stage) << "freed at the end of its life";
    EXPECT_FALSE(field.container->last_encounter_stage_node);
}

TEST(EncounterStage, MissingPartiesShowNothingAndKeepTheStageShown) {
    StageField field;
    auto* events = field.services.events;
    events->command_duel_started.emit(field.attacker, {field.away[1]});
    // Kept as a plain pointer for comparison: a stage freed and drawn anew would pass the count
    // below but should not be the same node.
    EncounterStage* shown = field.stages().front();
    // Each of these five events lacks one party its stage needs: in turn the attacker, the ball,
    // the keeper, the ball and the kicker. A handler that cleared the old stage before checking
    // its parties would leave none here.
    events->command_duel_started.emit(nullptr, {field.away[1]});
    events->command_aerial_duel_started.emit(field.attacker, {field.away[1]}, nullptr);
    events->command_keeper_duel_started.emit(field.attacker, nullptr, field.ball, nullptr);
    events->command_shot_block_started.emit(field.attacker, {field.away[1]}, nullptr, nullptr);
    events->command_free_kick_wall_block_started.emit(nullptr, {field.away[1]}, field.ball,
                                                      nullptr);
    ASSERT_EQ(field.stages().size(), 1u);
    EXPECT_EQ(field.stages().front(), shown);
    EXPECT_TRUE(marks_of<Spark>(field.container).empty()) << "no impact either";
}

// The same challenge arrives as two events, a contact duel with the keeper and then the keeper
// duel, and the second stage replaces the first. With no shot in flight there is no goal to aim
// at, so the keeper's own position serves as the goal point.
TEST(EncounterStage, KeeperChallengeOnACarriedBallStagesTheContactThenTheKeeper) {
    StageField field;
    field.carry(field.attacker);
    field.ball->set_position({760.0, 200.0});
    field.keeper->set_position({780.0, 190.0});
    auto* events = field.services.events;
    events->command_duel_started.emit(field.attacker, {field.keeper});
    ASSERT_EQ(field.stages().size(), 1u) << "no shot in flight: a contact stage";
    engine::ObjectRef<EncounterStage> contact = field.stages().front();
    EXPECT_EQ(contact->get_name(), "CommandEncounterStage");

    events->command_keeper_duel_started.emit(field.attacker, field.keeper, field.ball, nullptr);
    // Gone during the emit, with no step in between, so the two stages do not overlap for a frame.
    EXPECT_FALSE(contact) << "the contact stage is freed";
    auto stages = field.stages();
    ASSERT_EQ(stages.size(), 1u);
    // The keeper counts twice in the centre, once for himself and once as goal point: x is (760 +
    // 2 * 780) / 3 = 773.33 and y is (200 + 2 * 190) / 3 = 193.33. The attacker is left out, of
    // the rings too.
    EncounterStage* stage = stages.front();
    EXPECT_EQ(stage->get_name(), "KeeperCommandEncounterStage");
    EXPECT_EQ(stage->get_z_index(), 68);
    EXPECT_EQ(stage->get_scale(), Vector2(1.18, 1.18));
    // Goal point: the keeper himself.
    expect_point(stage->get_position(), (Vector2{760.0, 200.0} + Vector2{780.0, 190.0} * 2.0) / 3.0,
                 "centre");
    const auto gates = marks_of<Line>(stage, "SaveGate");
    ASSERT_EQ(gates.size(), 1u);
    expect_point(on_field(stage, ring_centre(gates[0])), {780.0, 190.0}, "save gate on him");
    // The first point is the corner with the smallest x and y, 18 and 14 away from the centre at
    // (780, 190).
    expect_point(on_field(stage, gates[0]->get_points()[0]), {762.0, 176.0}, "gate corner");
    const auto rings = rings_of(stage);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(ring_radius(rings[0]), 7.0, 1e-9);
    EXPECT_EQ(rings[0]->get_default_color(), EncounterStage::KEEPER_BALL_COLOR);
    EXPECT_NEAR(ring_radius(rings[1]), 13.0, 1e-9);
    EXPECT_EQ(rings[1]->get_default_color(), EncounterStage::KEEPER_COLOR);
    EXPECT_EQ(lines_of(stage).size(), 2u);

    const auto sparks = marks_of<Spark>(field.container);
    // Counts the sparks of both events, so it also shows that the contact duel added none.
    ASSERT_EQ(sparks.size(), 1u) << "a high impact at the ball";
    EXPECT_EQ(sparks.front()->get_position(), Vector2(760.0, 200.0));
}

TEST(EncounterStage, AKeeperDuelStartDrawsNoContactStageWhileAShotIsPending) {
    StageField field;
    field.ball->set_position({700.0, 190.0});
    // The shot names its goal, which makes the encounter with the keeper pending and gives the
    // later stage its goal point.
    field.ball->shoot({300.0, 0.0}, field.attacker, nullptr, field.container->goal_away);
    ASSERT_TRUE(field.ball->has_pending_keeper_encounter());
    field.services.events->command_duel_started.emit(field.attacker, {field.keeper});
    // The same event with the same two players draws a contact stage when the ball is carried.
    // Here it must wait, as the keeper duel will draw the stage for this shot.
    EXPECT_TRUE(field.stages().empty());
    field.services.events->command_keeper_duel_started.emit(field.attacker, field.keeper,
                                                            field.ball, nullptr);
    ASSERT_EQ(field.stages().size(), 1u);
    const auto gates = marks_of<Line>(field.stages().front(), "SaveGate");
    ASSERT_EQ(gates.size(), 1u);
    // Unlike the carried ball, where the gate stands on the keeper, the goal of the shot is known
    // and takes the gate.
    expect_point(on_field(field.stages().front(), ring_centre(gates[0])),
                 field.container->goal_away->get_center_target_position(),
                 "the save gate stands on the shot's goal");
}

TEST(EncounterStage, AerialDuelLiftsTheBallRing) {
    StageField field;
    field.ball->set_position({510.0, 210.0});
    // Height lifts just the ring, from y 210 to 210 - 12 = 198. The centre of the stage and the
    // start of the links keep the ground position.
    field.ball->height = 12.0;
    field.services.events->command_aerial_duel_started.emit(field.attacker, {field.away[1]},
                                                            field.ball);
    auto stages = field.stages();
    ASSERT_EQ(stages.size(), 1u);
    EncounterStage* stage = stages.front();
    EXPECT_EQ(stage->get_name(), "AerialCommandEncounterStage");
    EXPECT_EQ(stage->get_z_index(), 67);
    expect_point(stage->get_position(), {(510.0 + 500 + 520) / 3, (210.0 + 200 + 190) / 3},
                 "centre on the ball's ground position");
    const auto rings = rings_of(stage);
    ASSERT_EQ(rings.size(), 3u);
    expect_point(on_field(stage, ring_centre(rings[0])), {510.0, 198.0}, "ball ring up");
    EXPECT_EQ(rings[0]->get_default_color(), EncounterStage::AERIAL_BALL_COLOR);
    const auto lines = lines_of(stage);
    ASSERT_EQ(lines.size(), 2u);
    expect_point(on_field(stage, lines[0]->get_points().front()), {510.0, 210.0},
                 "lines start on the ground");
    EXPECT_TRUE(marks_of<Spark>(field.container).empty()) << "no impact for an aerial duel";
}

TEST(EncounterStage, BlockAndWallStagesFindTheirGoalAndWallPoints) {
    struct Case {
        std::string name;
        bool wall;
        bool with_goal;
        // (0, 0) means that no wall spot was stored, and sends the stage to the midpoint of ball
        // and blockers: (600, 200) and (640, 210) give (620, 205).
        Vector2 stored_wall;
        Vector2 goal_point;  // expected; (0, 0): the shot's goal
        Vector2 wall_point;  // expected, wall only
    };
    const Vector2 ball{600.0, 200.0};
    const Vector2 blocker{640.0, 210.0};
    const std::vector<Case> cases = {
        {"block toward the shot's goal", false, true, {}, {}, {}},
        {"block without a goal: 96 ahead along the ball", false, false, {}, {600.0, 296.0}, {}},
        {"wall at its stored spot", true, true, {630.0, 190.0}, {}, {630.0, 190.0}},
        {"wall without a stored spot: ball and blockers",
         true,
         false,
         {},
         {600.0, 296.0},
         (ball + blocker) / 2.0},
    };
    for (const auto& test : cases) {
        StageField field;
        field.ball->set_position(ball);
        field.ball->height = 5.0;
        // Without this the ball has no target goal, and the stage has to find its goal point from
        // the ball's movement.
        if (test.with_goal) field.ball->shot_target_goal = field.container->goal_away;
        // Straight along y, so a point 96 ahead is (600, 200 + 96) = (600, 296). The speed of 50
        // must not count, just the direction.
        field.ball->velocity = {0.0, 50.0};
        field.container->last_free_kick_wall_position = test.stored_wall;
        field.away[1]->set_position(blocker);
        auto* events = field.services.events;
        if (test.wall) {
            // The null blocker must leave no trace in the rings or the mean.
            events->command_free_kick_wall_block_started.emit(
                field.attacker, {nullptr, field.away[1]}, field.ball, nullptr);
        } else {
            events->command_shot_block_started.emit(field.attacker, {field.away[1]}, field.ball,
                                                    nullptr);
        }
        auto stages = field.stages();
        ASSERT_EQ(stages.size(), 1u) << test.name;
        EncounterStage* stage = stages.front();
        EXPECT_EQ(stage->get_name(),
                  test.wall ? "FreeKickWallBlockEncounterStage" : "ShotBlockEncounterStage");
        EXPECT_EQ(stage->get_z_index(), test.wall ? 69 : 68);
        // Goal points cannot be in the table when they come from the field, which is built anew
        // for each case, so (0, 0) is swapped for the goal's centre here.
        const Vector2 goal_point = test.goal_point == Vector2{}
                                       ? field.container->goal_away->get_center_target_position()
                                       : test.goal_point;
        const auto gates = marks_of<Line>(stage, "SaveGate");
        ASSERT_EQ(gates.size(), 1u) << test.name;
        expect_point(on_field(stage, ring_centre(gates[0])), goal_point, test.name);
        // The line from the ball to the goal is expected first, before the links to the players.
        const auto shot_line = lines_of(stage).front();
        EXPECT_EQ(shot_line->get_default_color(), EncounterStage::SHOT_LINE_COLOR);
        expect_point(on_field(stage, shot_line->get_points().back()), goal_point, test.name);

        // Rebuilds the set of points the stage should average. For the wall without a stored spot
        // these are the ball, attacker, goal, wall and blocker: x is (600 + 500 + 600 + 620 + 640)
        // / 5 = 592 and y is 1111 / 5 = 222.2.
        std::vector<Vector2> points = {ball, field.attacker->get_position(), goal_point};
        if (test.wall) {
            const auto wall_gates = marks_of<Line>(stage, "WallGate");
            ASSERT_EQ(wall_gates.size(), 1u) << test.name;
            // The wall gate starts at its corner with the smallest x and y, so a wall at (630,
            // 190) has its first point at (608, 174).
            expect_point(on_field(stage, wall_gates[0]->get_points().front()),
                         test.wall_point + Vector2{-22.0, -16.0}, test.name);
            points.push_back(test.wall_point);
        }
        points.push_back(blocker);
        expect_point(stage->get_position(), EncounterStage::mean(points), test.name);
        const auto rings = rings_of(stage);
        ASSERT_EQ(rings.size(), 3u) << test.name;
        // The ring floats at the ball's height, at (600, 195), though the mean above uses the ball
        // on the ground.
        expect_point(on_field(stage, ring_centre(rings[0])), ball - Vector2{0.0, 5.0}, test.name);
        EXPECT_EQ(marks_of<Spark>(field.container).size(), 1u) << test.name << ": high impact";
    }
}

}  // namespace
}  // namespace game
