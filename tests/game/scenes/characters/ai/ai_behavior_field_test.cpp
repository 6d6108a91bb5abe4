// The outfield behaviour's movement: which steering sources apply in each situation, the
// limit of the summed force, the carrier's fallback attack target and the shared geometry.
#include "game/scenes/characters/ai/ai_behavior_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/scenes/characters/player_field.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using testing::PlayerField;

// An outfield behaviour whose brains answer with the decisions a test gives them.
class ScriptedField : public AIBehaviorField {
public:
    // Kept between ticks, so a test can change single keys and leave the rest. Left empty, it
    // plays a brain that has found nothing, which sends the behaviour to its fallback movement.
    engine::Dictionary carrier_decision;
    engine::Dictionary off_ball_decision;

protected:
    // Replacing the evaluation cuts out the scoring of options, so the tests below depend only on
    // how a given decision is turned into steering and stored.
    engine::Dictionary evaluate_carrier_intent() override { return carrier_decision; }
    engine::Dictionary evaluate_off_ball_intent() override { return off_ball_decision; }
};

AIBehaviorField* field_ai(Player* player) {
    return dynamic_cast<AIBehaviorField*>(player->current_ai_behavior.get());
}

// Read this after the tick under test: the multiplier is the current one, and a sprint that starts
// or ends in that tick changes it.
double full_speed(const Player* player) {
    return player->speed * player->get_current_movement_speed_multiplier();
}

// Compares both components, so a wrong direction fails as well as a wrong speed.
void expect_velocity(const Player* player, engine::Vector2 expected) {
    EXPECT_NEAR(player->get_velocity().x, expected.x, 1e-6);
    EXPECT_NEAR(player->get_velocity().y, expected.y, 1e-6);
}

TEST(AIBehaviorField, LooseBallPullsInCloseByAndCrowdingPushesOut) {
    struct Case {
        const char* what;
        int side_near_ball;  // FRANCE players 40 from the ball, the tested one included
        double on_duty;
        double expected_speed;  // toward the ball; speed 100
    };
    // The pull to the ball has length 1, and crowding takes off (n - 1) / n for n of his side near
    // it. With two that leaves 1 - 1/2, or 50 of his speed of 100; with three it leaves 1 - 2/3,
    // about 33. Duty is added before the cap, so 1 + 1 still gives 100.
    const Case cases[] = {
        {"alone near the ball", 1, 0.0, 100.0},
        {"two of his side: density 1/2", 2, 0.0, 50.0},
        {"three of his side: density 2/3", 3, 0.0, 100.0 / 3.0},
        {"on duty as well: capped at length 1", 1, 1.0, 100.0},
        {"on duty 0.3487 with two: 1 + 0.3487 - 0.5", 2, 0.3487, 84.87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerField f;
        Player* tested = f.spawn("FRANCE", {385, 190});
        const engine::Vector2 others[] = {{425, 230}, {425, 150}};
        // Starts at 1 because the tested player already counts as one of side_near_ball. Both
        // extra spots are 40 from the ball, directly below and above it.
        for (int i = 1; i < c.side_near_ball; ++i) f.spawn("FRANCE", others[i - 1]);
        f.spawn("SPAIN", {465, 190});  // the other side never crowds him
        f.step(2);
        // Set after the steps and just before the single tick that is measured.
        tested->weight_on_duty_steering = c.on_duty;
        field_ai(tested)->perform_ai_movement();
        expect_velocity(tested, {c.expected_speed, 0.0});
    }
}

// A defender with nothing to do against the carrier (his duty gives no pursuit).
class IdleDefenderField : public AIBehaviorField {
public:
    // With the pursuit silenced, the pull back to the formation spot is the only force left to
    // measure.
    engine::Vector2 get_defensive_pursuit_steering_force() const override { return {}; }
};

TEST(AIBehaviorField, OpponentsBallSendsAnIdleDefenderBackToHisFormationSpot) {
    struct Case {
        double distance;
        // A percentage of his full speed at the time, not a speed in itself; the check below
        // scales it.
        double expected_speed;
    };
    // The pull is zero up to 30 from the spot and full from 100 on, rising evenly in between: at
    // 65 it is (65 - 30) / 70, which is one half.
    const Case cases[] = {{0, 0}, {30, 0}, {65, 50}, {100, 100}, {180, 100}};
    for (const Case& c : cases) {
        PlayerField f;
        Player* defender = f.spawn("FRANCE", {300 + c.distance, 190}, PlayerRole::DEFENSE);
        defender->formation_position = {300, 190};
        defender->weight_on_duty_steering = 1.0;  // no pull to the ball while they have it
        IdleDefenderField ai;
        ai.setup(defender, f.ball, defender->opponent_detection_area,
                 defender->teammate_detection_area);
        f.carry(f.spawn("SPAIN", {600, 100}));
        ai.perform_ai_movement();
        // He may sprint back: the speed scales with his movement multiplier.
        expect_velocity(defender, {-c.expected_speed * full_speed(defender) / 100.0, 0.0});
    }
}

TEST(AIBehaviorField, CarrierWithoutDecisionRunsAtHisProfilesAttackTarget) {
    PlayerField f;
    // The profiles come from the test data, so changes to the game's own player data cannot move
    // these targets. The loader has to be in the tree before the first target is asked for.
    f.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/ai");
    const engine::Vector2 goal = f.away_goal->get_center_target_position();
    struct Case {
        const char* name;
        engine::Vector2 at;
        engine::Vector2 target;
    };
    // The wing profiles shift the target from the goal centre toward y 102 or 278, by 0.72 of the
    // way from afar and by 0.46 from 100 out. With the centre at 190, 278 gives 190 + 88 * 0.72 =
    // 253.36 and then 230.48. The 32 offset takes the side he is on, with a carrier level with the
    // centre going up, and is gone from 100 out.
    const Case cases[] = {
        {"no profile", {300, 190}, goal},
        {"左路", {300, 190}, {goal.x, goal.y + (102 - goal.y) * 0.72}},
        {"右路", {300, 190}, {goal.x, goal.y + (278 - goal.y) * 0.72}},
        {"右路", {goal.x - 100, 190}, {goal.x, goal.y + (278 - goal.y) * 0.46}},
        {"肋部", {300, 190}, {goal.x, goal.y - 32}},
        {"肋部", {300, 200}, {goal.x, goal.y + 32}},
        {"肋部", {goal.x - 100, 190}, goal},
        {"平庸", {300, 190}, goal},
    };
    Player* carrier = f.spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
    f.carry(carrier);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(c.at.x));
        // The name selects the profile, so one carrier can be renamed and moved through all the
        // rows instead of building a field for each.
        carrier->fullname = c.name;
        carrier->set_position(c.at);
        const engine::Vector2 target = field_ai(carrier)->get_carrier_attack_target();
        EXPECT_NEAR(target.x, c.target.x, 1e-9);
        EXPECT_NEAR(target.y, c.target.y, 1e-9);
    }

    carrier->fullname = "no profile";
    carrier->set_position({300, 190});
    ScriptedField no_decision;  // the brain has nothing for him
    no_decision.setup(carrier, f.ball, carrier->opponent_detection_area,
                      carrier->teammate_detection_area);
    no_decision.perform_ai_movement();
    // The fallback run has a strength of 0.86, not 1, and heads straight for the goal centre,
    // which lies at his own height; hence no vertical part.
    expect_velocity(carrier, engine::Vector2{0.86 * full_speed(carrier), 0.0});
}

TEST(AIBehaviorField, BrainDecisionsSteerButTheSumNeverExceedsLengthOne) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {300, 190});
    Player* mate = f.spawn("FRANCE", {200, 100});
    ScriptedField ai;
    ai.setup(carrier, f.ball, carrier->opponent_detection_area, carrier->teammate_detection_area);
    f.carry(carrier);
    // An urgency far above the usual range shows the two limits in turn: the carrier's own force
    // stops at 1.12, and the tick then cuts the sum to length 1.
    ai.carrier_decision.set(intent_record::MOVE_TARGET, engine::Vector2{300, 40})
        .set(intent_record::URGENCY, 3.0);
    EXPECT_NEAR(ai.get_carrier_steering_force().length(), 1.12, 1e-9);
    ai.perform_ai_movement();
    expect_velocity(carrier, {0.0, -full_speed(carrier)});

    ScriptedField mate_ai;
    mate_ai.setup(mate, f.ball, mate->opponent_detection_area, mate->teammate_detection_area);
    struct Case {
        const char* what;
        const char* style;
        engine::Vector2 target;
        engine::Vector2 velocity;
    };
    // No step runs between the rows, so the mate stays at (200, 100) and each target is measured
    // from there. On the target itself there is no direction to go, hence no speed. The style
    // called sprint gives full steering at his normal pace of 100; by itself it does not start a
    // sprint.
    const Case cases[] = {
        {"sprint from afar", "sprint", {200, 300}, {0, 100}},
        {"standing on the target", "sprint", {200, 100}, {0, 0}},
        {"hold from afar", "hold", {400, 100}, {62, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mate_ai.off_ball_decision.set(command_context::TARGET_POSITION, c.target)
            .set(intent_record::ARRIVAL_STYLE, c.style);
        mate_ai.perform_ai_movement();
        expect_velocity(mate, c.velocity);
    }
}

TEST(AIBehaviorField, WithoutAnOffBallDecisionTheCarriersTeammateKeepsHisFormationOffset) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* mate = f.spawn("FRANCE", {320, 118});
    // The offset between the two spots is (-100, -90); 80 % of it, (-80, -72), added to the
    // carrier's place gives the destination.
    carrier->formation_position = {400, 190};
    mate->formation_position = {300, 100};
    f.carry(carrier);
    ScriptedField no_decision;  // the off-ball brain has no run for him
    no_decision.setup(mate, f.ball, mate->opponent_detection_area, mate->teammate_detection_area);
    // Destination: the carrier less 80 % of their formation offset = (320, 118).
    no_decision.perform_ai_movement();
    expect_velocity(mate, {0, 0});
    // 45 away is halfway along the rise from 30 to 60, so the strength is 0.2 + 0.8 * 0.5 = 0.6,
    // or 60 of his speed of 100.
    mate->set_position({320, 118 + 45});
    no_decision.perform_ai_movement();
    expect_velocity(mate, {0, -60});  // 0.2 inside 30, 1 beyond 60
}

TEST(AIBehaviorField, IntentsFollowPossessionAndALooseBallHoldsTheRun) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {300, 190});
    Player* mate = f.spawn("FRANCE", {400, 120});
    Player* rival = f.spawn("SPAIN", {600, 190});
    ScriptedField ai;
    ai.setup(mate, f.ball, mate->opponent_detection_area, mate->teammate_detection_area);
    // The commitment of 500 ms is what later keeps this run alive once the ball is loose.
    ai.off_ball_decision.set("intent_id", "box_crash")
        .set("commitment_ms", 500)
        .set(command_context::TARGET_POSITION, engine::Vector2{600, 120});
    ai.carrier_decision.set("intent_id", "drive_center");
    // Puts the test back to a teammate on the ball and a stored run, so each change of possession
    // below starts from the same state. The ASSERT leaves only the lambda, not the whole test.
    const auto run_with_teammates_ball = [&] {
        f.carry(carrier);
        ai.perform_ai_movement();
        ASSERT_EQ(mate->current_off_ball_intent_id, "box_crash");
    };

    run_with_teammates_ball();
    // Both parts are needed for a loose ball here: nobody carries it, and its state no longer says
    // that somebody does.
    f.ball->carrier = nullptr;
    f.ball->switch_state(Ball::State::FREEFORM);
    // Waits exactly the hold time: at 500 ms the run is still kept, and one millisecond more drops
    // it.
    PlayerField::wait_ms(500);
    ai.perform_ai_movement();
    EXPECT_EQ(mate->current_off_ball_intent_id, "box_crash") << "loose: kept for its hold time";
    PlayerField::wait_ms(1);
    ai.perform_ai_movement();
    EXPECT_EQ(mate->current_off_ball_intent_id, "");

    run_with_teammates_ball();
    // No waiting this time: possession by the other side overrides the hold time that a loose ball
    // respects.
    f.carry(rival);
    ai.perform_ai_movement();
    EXPECT_EQ(mate->current_off_ball_intent_id, "") << "their ball: dropped at once";

    run_with_teammates_ball();
    // Winning the ball himself swaps the two records in one tick: the run is cleared and the
    // carrier's intent is stored. Losing it again clears the carrier's intent just as quickly.
    f.carry(mate);
    ai.perform_ai_movement();
    EXPECT_EQ(mate->current_off_ball_intent_id, "");
    EXPECT_EQ(mate->current_carrier_intent_id, "drive_center");
    f.carry(carrier);
    ai.perform_ai_movement();
    EXPECT_EQ(mate->current_carrier_intent_id, "") << "the first tick after losing the ball";
}

// Defensive duties: FRANCE defends the goal at x 44 (centre (44, 190)) against a SPAIN carrier.
// A carrier who stands with no heading is predicted where he stands, which keeps targets exact.
Player* standing_carrier(PlayerField& f, engine::Vector2 at) {
    Player* carrier = f.spawn("SPAIN", at, PlayerRole::OFFENSE);
    f.carry(carrier);
    carrier->heading = {};
    return carrier;
}

TEST(AIBehaviorFieldDefense, RanksAgreeAndCloseScoresShareThePress) {
    PlayerField f;
    Player* carrier = standing_carrier(f, {400, 190});
    // Two midfielders placed alike, one far out, and a keeper who never counts.
    Player* upper = f.spawn("FRANCE", {300, 150});
    // The half unit makes him slightly farther from the carrier than his twin, about 107.9 against
    // 107.7, so their scores differ without being far apart.
    Player* lower = f.spawn("FRANCE", {300, 230.5});
    Player* far = f.spawn("FRANCE", {100, 300});
    f.spawn("FRANCE", {50, 190}, PlayerRole::GOALIE);
    struct Case {
        Player* player;
        int rank;
        const char* duty;
    };
    // Ranks count from 0. The two close scores share it, yet both still count as ahead of the
    // third man, who gets 2 and not 1. Sharing must not let him move up into the press.
    const Case cases[] = {
        {upper, 0, AIBehaviorField::DUTY_PRESS},
        {lower, 0, AIBehaviorField::DUTY_PRESS},
        {far, 2, AIBehaviorField::DUTY_MIDFIELD_COVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player->get_global_position().y);
        EXPECT_EQ(field_ai(c.player)->get_defensive_pressure_rank(carrier), c.rank);
        // Every teammate works out the same rank for him.
        EXPECT_EQ(field_ai(far)->get_defensive_pressure_rank_for_candidate(c.player, carrier),
                  c.rank);
        EXPECT_EQ(field_ai(upper)->get_defensive_duty_id(c.player, carrier), c.duty);
    }
    // The scores really are different, so the shared rank above comes from a tolerance and not
    // from an exact tie.
    EXPECT_NE(field_ai(upper)->get_defensive_assignment_score(upper, carrier),
              field_ai(upper)->get_defensive_assignment_score(lower, carrier));
}

TEST(AIBehaviorFieldDefense, DefenderStepsOutOnlyToACentralCarrierNearHisGoal) {
    struct Case {
        const char* what;
        engine::Vector2 carrier;
        engine::Vector2 defender;
        const char* duty;
        double position_score;
    };
    // For a carrier at (344, 190) the lane spot is (248, 190), so a defender at y 240 is 50 off it
    // and guards, while one at y 200 is 10 off and steps out. Halfway is x 425. In these rows
    // pressing scores 38 and guarding 74 or more; beyond halfway, a wide carrier costs another 34.
    const Case cases[] = {
        {"close and deep, central", {100, 170}, {80, 160}, AIBehaviorField::DUTY_PRESS, 38.0},
        {"in the box but wide", {100, 110}, {80, 100}, AIBehaviorField::DUTY_BOX_GUARD, 92.0},
        {"in the zone, off his lane",
         {344, 190},
         {248, 240},
         AIBehaviorField::DUTY_BOX_GUARD,
         74.0},
        {"in the zone, on his lane", {344, 190}, {248, 200}, AIBehaviorField::DUTY_PRESS, 38.0},
        {"beyond halfway", {500, 190}, {300, 190}, AIBehaviorField::DUTY_BOX_GUARD, 118.0},
        {"beyond halfway and wide", {500, 300}, {300, 190}, AIBehaviorField::DUTY_BOX_GUARD, 152.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerField f;
        Player* carrier = standing_carrier(f, c.carrier);
        Player* defender = f.spawn("FRANCE", c.defender, PlayerRole::DEFENSE);
        AIBehaviorField* ai = field_ai(defender);
        EXPECT_EQ(ai->get_defensive_duty_id(defender, carrier), c.duty);
        EXPECT_DOUBLE_EQ(ai->get_defensive_position_assignment_score(defender, carrier),
                         c.position_score);
    }
}

TEST(AIBehaviorFieldDefense, GoalLaneGuardStaysGoalSideOfTheCarrier) {
    struct Case {
        const char* what;
        engine::Vector2 carrier;
        engine::Vector2 guard;
    };
    // The spot lies 0.68 of the way from the goal centre to the carrier, in both directions: (200,
    // 100) gives (136, 68). Limits apply at the ends. At 60 deep, 0.68 would give 40.8, but the
    // spot is 30 out, which also leaves 30 to the carrier; at 700 deep, 476 is cut to 218, so x is
    // 262.
    const Case cases[] = {
        {"200 deep: 136 out", {244, 190}, {180, 190}},
        {"200 deep and off centre: along the lane", {244, 290}, {180, 190 + 100 * 0.68}},
        {"60 deep: no nearer than 30 to the goal", {104, 190}, {74, 190}},
        {"far out: at most 218", {744, 190}, {262, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerField f;
        Player* carrier = standing_carrier(f, c.carrier);
        // Deliberately away from the lane: the expected spots follow from the goal and the
        // carrier, not from where the guard stands.
        Player* defender = f.spawn("FRANCE", {60, 60}, PlayerRole::DEFENSE);
        const engine::Vector2 guard =
            field_ai(defender)->get_defensive_goal_lane_guard_target(defender, carrier);
        EXPECT_NEAR(guard.x, c.guard.x, 1e-9);
        EXPECT_NEAR(guard.y, c.guard.y, 1e-9);
    }
}

TEST(AIBehaviorFieldDefense, CarrierIsPredictedAlongHisRun) {
    struct Case {
        const char* what;
        engine::Vector2 velocity;
        engine::Vector2 heading;
        engine::Vector2 intent_offset;  // where his carrier intent leads; zero: no intent
        bool sprinting;
        double defender_distance;
        engine::Vector2 expected_shift;  // a unit direction when at his own pace
        bool at_own_pace;                // 0.1 s ahead at his effective speed
    };
    // The sources are taken in order: a real run first, then the target of his intent, then his
    // heading, and otherwise he is expected to stay put. A running carrier is projected by his
    // velocity, so 50 over 0.1, 0.18 or 0.52 s gives 5, 9 or 26. An intent only 4 away is too near
    // to give a direction.
    const Case cases[] = {
        {"running, defender close: 0.1 s ahead", {50, 0}, {1, 0}, {}, false, 10, {5, 0}, false},
        {"running, defender far: 0.52 s ahead", {50, 0}, {1, 0}, {}, false, 400, {26, 0}, false},
        {"sprinting, defender close: 0.18 s ahead", {50, 0}, {1, 0}, {}, true, 10, {9, 0}, false},
        {"running: his run before his intent", {50, 0}, {1, 0}, {0, -60}, false, 10, {5, 0}, false},
        {"slow, with an intent: toward its target",
         {10, 0},
         {1, 0},
         {0, -60},
         false,
         10,
         {0, -1},
         true},
        {"standing, intent 4 away: along his heading",
         {},
         {-1, 0},
         {0, 4},
         false,
         10,
         {-1, 0},
         true},
        {"standing: along his heading", {}, {-1, 0}, {}, false, 10, {-1, 0}, true},
        {"standing with no heading: where he is", {}, {}, {}, false, 10, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerField f;
        Player* carrier = standing_carrier(f, {400, 190});
        carrier->set_velocity(c.velocity);
        carrier->heading = c.heading;
        carrier->sprint_active = c.sprinting;
        // A zero offset leaves the carrier without any intent, which is different from an intent
        // whose target is his own position.
        if (c.intent_offset != engine::Vector2()) {
            engine::Dictionary decision;
            decision.set("intent_id", engine::Variant("drive_center"));
            decision.set("move_target",
                         engine::Variant(carrier->get_global_position() + c.intent_offset));
            carrier->set_current_carrier_intent(decision);
        }
        Player* defender = f.spawn("FRANCE", {400, 190 + c.defender_distance});
        const engine::Vector2 shift =
            c.at_own_pace
                ? c.expected_shift * 0.1 * AIBehaviorField::get_carrier_effective_speed(carrier)
                : c.expected_shift;
        const engine::Vector2 predicted =
            field_ai(defender)->get_predicted_carrier_position(carrier);
        EXPECT_NEAR(predicted.x, 400 + shift.x, 1e-9);
        EXPECT_NEAR(predicted.y, 190 + shift.y, 1e-9);
    }
    PlayerField f;
    Player* carrier = standing_carrier(f, {800, 190});
    carrier->set_velocity({50, 0});
    Player* defender = f.spawn("FRANCE", {400, 190});
    // From 400 away the look-ahead is 0.52 s, so the raw prediction is 800 + 26 = 826, and the
    // right edge holds it at 806.
    EXPECT_DOUBLE_EQ(field_ai(defender)->get_predicted_carrier_position(carrier).x, 806.0)
        << "kept inside the field";
}

TEST(AIBehaviorFieldDefense, PressTargetAndForceByRankAndDistance) {
    PlayerField f;
    Player* carrier = standing_carrier(f, {400, 190});
    Player* first = f.spawn("FRANCE", {380, 190});
    Player* second = f.spawn("FRANCE", {420, 220});
    Player* third = f.spawn("FRANCE", {600, 300});
    // The targets below depend on the rank, so a different order would make their numbers
    // meaningless; the test stops here instead.
    ASSERT_EQ(field_ai(first)->get_defensive_pressure_rank(carrier), 0);
    ASSERT_EQ(field_ai(third)->get_defensive_pressure_rank(carrier), 2);
    // Goal-side is toward x 44 along y 190: 6 for the first presser so close, 42 for the third.
    EXPECT_EQ(field_ai(first)->get_defensive_pursuit_target(carrier), (engine::Vector2{394, 190}));
    // This is the spot he would press at, whatever his duty. The movement target further down
    // takes the duty into account, which is why the same player gets x 326 there.
    EXPECT_EQ(field_ai(third)->get_defensive_pursuit_target(carrier), (engine::Vector2{358, 190}));
    EXPECT_EQ(field_ai(second)->get_defensive_movement_target_for_player(first, carrier),
              (engine::Vector2{394, 190}))
        << "a teammate works out the same target for him";
    EXPECT_EQ(field_ai(second)->get_defensive_movement_target_for_player(third, carrier),
              (engine::Vector2{326, 190}))
        << "third and off the lane: he covers 74 goal-side instead";

    // Within 18 of the carrier the press eases in whatever the rank; from afar it runs flat out.
    for (Player* presser : {first, third}) {
        // The offset (10, -10) is about 14.1 from the carrier, inside the 18 where the press
        // softens to 0.42.
        presser->set_position({410, 180});
        EXPECT_NEAR(field_ai(presser)->get_defensive_pursuit_steering_force().length(), 0.42, 1e-9);
    }
    // A fresh field with one FRANCE player, so the press is his although he starts about 273 from
    // the carrier.
    PlayerField lone;
    Player* lone_carrier = standing_carrier(lone, {400, 190});
    Player* chaser = lone.spawn("FRANCE", {150, 300});
    AIBehaviorField* ai = field_ai(chaser);
    ASSERT_EQ(ai->get_defensive_duty_id(chaser, lone_carrier), AIBehaviorField::DUTY_PRESS);
    // The pursuit alone may be longer than 1. The tick trims the sum, so he ends up at full speed
    // and not at 1.15 times that.
    EXPECT_NEAR(ai->get_defensive_pursuit_steering_force().length(), 1.15, 1e-9);
    ai->perform_ai_movement();
    EXPECT_NEAR(chaser->get_velocity().length(), full_speed(chaser), 1e-9);
}

TEST(AIBehaviorFieldDefense, StructureAndRestDuties) {
    PlayerField f;
    Player* carrier = standing_carrier(f, {344, 190});
    carrier->speed = 60.0;  // not a fast carrier
    // A guard 50 from his lane spot (248, 190) with the carrier in his zone hurries back.
    Player* guard = f.spawn("FRANCE", {248, 240}, PlayerRole::DEFENSE);
    // The lane spot is 0.68 of the 300 between goal and carrier: 44 + 204 = 248.
    EXPECT_NEAR(field_ai(guard)->get_defensive_pursuit_steering_force().length(), 0.9, 1e-9);
    // A forward near his rest spot, 58 % of the way up the field, barely moves.
    Player* forward = f.spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
    forward->formation_position = {600, 190};
    const engine::Vector2 rest =
        field_ai(forward)->get_defensive_front_rest_target(forward, carrier);
    // The field runs from x 44 to 806, hence the width of 762; the spot comes to x 485.96.
    EXPECT_NEAR(rest.x, 44 + 0.58 * 762, 1e-9);
    EXPECT_NEAR(rest.y, 190, 1e-9);
    // Moved to 20 from the spot, so the force is small but not zero: 0.05 * (0.42 + 0.1667), about
    // 0.029.
    forward->set_position(rest + engine::Vector2{0, 20});
    EXPECT_EQ(field_ai(forward)->get_defensive_duty_id(forward, carrier),
              AIBehaviorField::DUTY_FRONT_REST);
    EXPECT_NEAR(field_ai(forward)->get_defensive_pursuit_steering_force().length(),
                0.05 * (0.42 + 20.0 / 120.0), 1e-9);
    // A keeper holds.
    Player* keeper = f.spawn("FRANCE", {50, 190}, PlayerRole::GOALIE);
    // The guard's behaviour is asked about the keeper, since a duty can be worked out for another
    // player.
    EXPECT_EQ(field_ai(guard)->get_defensive_duty_id(keeper, carrier), AIBehaviorField::DUTY_HOLD);
}

TEST(AIBehaviorField, Geometry) {
    using F = AIBehaviorField;
    EXPECT_DOUBLE_EQ(Player::get_distance_to_segment({5, 3}, {0, 0}, {10, 0}), 3.0);
    // 3 beyond the end and 4 to the side: the distance goes to the end point, not to the line
    // drawn on, which would give 4.
    EXPECT_DOUBLE_EQ(Player::get_distance_to_segment({13, 4}, {0, 0}, {10, 0}), 5.0)
        << "past the end";
    EXPECT_DOUBLE_EQ(Player::get_distance_to_segment({-3, 4}, {0, 0}, {10, 0}), 5.0) << "before it";
    EXPECT_DOUBLE_EQ(Player::get_distance_to_segment({3, 4}, {0, 0}, {0.01, 0.01}), 5.0)
        << "a segment of squared length 0.0002 is its start";
    // Each axis is limited by itself, so a point outside on both lands in a corner. The two points
    // together show the whole range, x 44 to 806 and y 54 to 326.
    const engine::Vector2 clamped = F::clamp_to_playable_field({0, 400});
    EXPECT_EQ(clamped, (engine::Vector2{44, 326}));
    EXPECT_EQ(F::clamp_to_playable_field({900, 10}), (engine::Vector2{806, 54}));
    // The near limits are inclusive: exactly 42, or 72 for hold_or_sprint, still gives the calm
    // value, and the first distance tested beyond gives the urgent one. The 1.05 relies on the
    // tick's cap at length 1. A style that is not known falls back to 0.9.
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("late_arrival", 42.0), 0.34);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("late_arrival", 42.5), 0.82);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("hold_or_sprint", 72.0), 0.52);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("hold_or_sprint", 73.0), 1.05);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("unknown", 10.0), 0.9);
}

}  // namespace
}  // namespace game
