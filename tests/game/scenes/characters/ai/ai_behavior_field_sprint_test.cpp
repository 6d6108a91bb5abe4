// When the outfield AI asks for a sprint: the general gate (a strong steering force, inside the
// field) and what each situation's sprint is for — a driving carrier, a decisive run, the
// loose ball he is nearest to, a press that matters.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/player_field.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {
namespace {

using testing::PlayerField;

// An outfield behaviour whose brains answer with the decisions a test gives them.
class ScriptedSprinter : public AIBehaviorField {
public:
    // Returned unchanged on each evaluation, so a decision stays in force from tick to tick until
    // the test overwrites one of its keys.
    engine::Dictionary carrier_decision;
    engine::Dictionary off_ball_decision;

protected:
    engine::Dictionary evaluate_carrier_intent() override { return carrier_decision; }
    engine::Dictionary evaluate_off_ball_intent() override { return off_ball_decision; }
};

// Call it only for a player who runs an outfield behaviour: the cast gives null for any other
// kind, and the tests use the result without checking it.
AIBehaviorField* field_ai(Player* player) {
    return dynamic_cast<AIBehaviorField*>(player->current_ai_behavior.get());
}

// A field with nobody of the human's side, its players in the moving state.
struct SprintField : PlayerField {
    // Done in the constructor, so the setup is in place before ready() spawns the first player.
    SprintField() { services.manager->player_setup = {"", ""}; }

    Player* ready(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = spawn(country, at, role);
        // A freshly spawned player needs these two steps to reach the moving state, which the
        // checks that follow rely on.
        step(2);
        return player;
    }
};

const engine::Vector2 RIGHT{1, 0};

TEST(AIBehaviorFieldSprint, CarrierSprintsOnlyToDriveOnAWorthwhileIntent) {
    struct Case {
        const char* what;
        const char* intent;
        double total;
        double pressure;
        double target_distance;
        double force;
        bool sprints;
    };
    // The rows close in on the limits from both sides. A force of 0.47 is refused and 0.48
    // accepted, a total of 57 is refused and 60 accepted, and 47 to go is too short where 100 is
    // enough. Pressure of 0.9 stops force_depth but not shoot_window.
    const Case cases[] = {
        {"driving into depth", "force_depth", 60, 0.2, 100, 1.0, true},
        {"a weak steering force", "force_depth", 60, 0.2, 100, 0.47, false},
        {"just strong enough", "force_depth", 60, 0.2, 100, 0.48, true},
        {"an intent that never sprints", "drive_center", 95, 0.0, 100, 1.0, false},
        {"under heavy pressure", "force_depth", 60, 0.9, 100, 1.0, false},
        {"into a shot, pressure or not", "shoot_window", 60, 0.9, 100, 1.0, true},
        {"a poor score", "wide_drive_left", 57, 0.2, 100, 1.0, false},
        {"nearly there", "cross_setup", 60, 0.2, 47, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SprintField f;
        Player* carrier = f.ready("FRANCE", {300, 190});
        f.carry(carrier);
        engine::Dictionary summary;
        summary.set(ai_context::CARRIER_PRESSURE, c.pressure);
        engine::Dictionary decision;
        // The target lies straight to his right at his own height, so a target_distance of 47 puts
        // it at (347, 190).
        decision.set(intent_record::INTENT_ID, c.intent)
            .set(intent_record::TOTAL, c.total)
            .set(intent_record::MOVE_TARGET, engine::Vector2{300 + c.target_distance, 190})
            .set(intent_record::CONTEXT_SUMMARY, summary);
        // The intent is stored on the player himself, which is where the sprint request finds it.
        // No tick runs between here and the check, so his own behaviour cannot replace it.
        carrier->set_current_carrier_intent(decision);
        EXPECT_EQ(field_ai(carrier)->should_request_ai_sprint(RIGHT * c.force), c.sprints);
    }
}

TEST(AIBehaviorFieldSprint, TheTickStartsAndEndsTheAISprint) {
    SprintField f;
    Player* carrier = f.ready("FRANCE", {300, 190});
    f.carry(carrier);
    // A second behaviour on the same player, driven by direct calls. The field is not stepped from
    // here on, so only the scripted decision moves him.
    ScriptedSprinter ai;
    ai.setup(carrier, f.ball, carrier->opponent_detection_area, carrier->teammate_detection_area);
    ai.carrier_decision.set(intent_record::INTENT_ID, "force_depth")
        .set(intent_record::TOTAL, 70.0)
        .set(intent_record::MOVE_TARGET, engine::Vector2{600, 190})
        .set(intent_record::URGENCY, 1.0);
    ai.perform_ai_movement();
    EXPECT_TRUE(carrier->sprint_active);
    EXPECT_EQ(carrier->sprint_source, Player::SPRINT_SOURCE_AI);
    // The multiplier is read after the tick, with the sprint already on. The two sides agree only
    // if the sprint starts before the velocity is worked out.
    EXPECT_NEAR(carrier->get_velocity().x,
                carrier->speed * carrier->get_current_movement_speed_multiplier(), 1e-9)
        << "the sprint counts from the tick that starts it";

    // Only the intent changes; the score of 70, the far target and the urgency stay as they were,
    // so the intent alone is what ends the sprint.
    ai.carrier_decision.set(intent_record::INTENT_ID, "drive_center");
    ai.perform_ai_movement();
    EXPECT_FALSE(carrier->sprint_active);
    EXPECT_EQ(carrier->current_carrier_intent_id, "drive_center");
}

TEST(AIBehaviorFieldSprint, OffBallRunnerSprintsForADecisiveRun) {
    struct Case {
        const char* what;
        const char* style;
        double total;
        bool through_pass;
        double target_distance;
        bool sprints;
    };
    // The through pass lowers the score a run needs: 75 is enough with it but not without it,
    // while 82 is enough on its own and 69 fails even with it. Neither a score of 95 nor the pass
    // helps a jog, or a runner with only 55 left to go.
    const Case cases[] = {
        {"good run, the through pass is on", "sprint", 75, true, 120, true},
        {"good run, no through pass", "sprint", 75, false, 120, false},
        {"outstanding run, no through pass", "hold_or_sprint", 82, false, 120, true},
        {"too weak even with the pass", "sprint", 69, true, 120, false},
        {"a jog never sprints", "jog", 95, true, 120, false},
        {"almost at his spot", "sprint", 95, true, 55, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SprintField f;
        // He needs a teammate on the ball; with the ball loose or at his own feet another
        // situation's rule would decide.
        Player* carrier = f.ready("FRANCE", {300, 100});
        Player* runner = f.ready("FRANCE", {400, 190});
        f.carry(carrier);
        engine::Dictionary summary;
        summary.set(ai_context::CARRIER_CAN_THROUGH_PASS, c.through_pass);
        engine::Dictionary decision;
        decision.set(intent_record::INTENT_ID, "box_crash")
            .set(intent_record::TOTAL, c.total)
            .set(intent_record::ARRIVAL_STYLE, c.style)
            .set(command_context::TARGET_POSITION, engine::Vector2{400 + c.target_distance, 190})
            .set(intent_record::CONTEXT_SUMMARY, summary);
        runner->set_current_off_ball_intent(decision);
        EXPECT_EQ(field_ai(runner)->should_request_ai_sprint(RIGHT), c.sprints);
    }
}

TEST(AIBehaviorFieldSprint, LooseBallSprintGoesToTheNearestPlayers) {
    // The ball lies loose at (425, 190).
    SprintField f;
    Player* close = f.ready("FRANCE", {375, 190});
    EXPECT_FALSE(field_ai(close)->should_sprint_to_loose_ball()) << "50 away: he just runs";

    SprintField tie;
    Player* left = tie.ready("FRANCE", {325, 190});
    Player* right = tie.ready("SPAIN", {525, 190});
    // Guards the setup: had either of them picked the ball up, the checks below would no longer be
    // about a loose ball. Both were placed 100 from it.
    EXPECT_TRUE(tie.ball->carrier.get() == nullptr);
    EXPECT_TRUE(field_ai(left)->should_request_ai_sprint(RIGHT)) << "a tie: both race for it";
    EXPECT_TRUE(field_ai(right)->should_request_ai_sprint(-RIGHT));
    // Placed 90 from the ball against 100 for the other two. He plays for the other side and still
    // takes the place of nearest from the left player, so the comparison spans both teams.
    Player* nearer = tie.ready("SPAIN", {425, 100});
    EXPECT_FALSE(field_ai(left)->is_nearest_active_player_to_ball());
    nearer->is_sent_off = true;
    EXPECT_TRUE(field_ai(left)->is_nearest_active_player_to_ball())
        << "a player sent off does not count";
}

TEST(AIBehaviorFieldSprint, BoundaryCutsOffASprintOutOfTheField) {
    SprintField f;
    Player* runner = f.ready("FRANCE", {786, 190});
    // A sprint speed of 120: 0.45 s reach 54 ahead, 34 beyond the right edge at 806.
    runner->speed = 120.0 / runner->get_sprint_speed_multiplier();
    AIBehaviorField* ai = field_ai(runner);
    EXPECT_TRUE(ai->is_sprint_cut_off_by_boundary(RIGHT));
    EXPECT_FALSE(ai->is_sprint_cut_off_by_boundary({0, -1})) << "running along the edge";
    EXPECT_FALSE(ai->is_sprint_cut_off_by_boundary({0, 1}));
    EXPECT_FALSE(ai->is_sprint_cut_off_by_boundary(-RIGHT));
    EXPECT_TRUE(ai->is_sprint_cut_off_by_boundary({})) << "no direction, no sprint";
    // From here the same 54 ahead ends at x 754, short of the edge at 806.
    runner->set_position({700, 190});
    EXPECT_FALSE(ai->is_sprint_cut_off_by_boundary(RIGHT));
}

// FRANCE defends the goal at x 44 against a standing SPAIN carrier.
Player* standing_carrier(SprintField& f, engine::Vector2 at) {
    Player* carrier = f.ready("SPAIN", at, PlayerRole::OFFENSE);
    f.carry(carrier);
    carrier->heading = {};
    return carrier;
}

TEST(AIBehaviorFieldSprint, FirstPresserSprintsOnlyFromBeyondHisCommitDistance) {
    struct Case {
        double distance;
        bool sprints;
    };
    // The sprint has a limit at both ends. At 27 he is close enough to do without it and at 30 he
    // is not; at 200 he still sprints, but at 293 he does not, although his duty is still to
    // press.
    const Case cases[] = {{30, true}, {27, false}, {200, true}, {293, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SprintField f;
        Player* carrier = standing_carrier(f, {400, 190});
        Player* presser = f.ready("FRANCE", {400 - c.distance, 190});
        AIBehaviorField* ai = field_ai(presser);
        // These are preconditions, hence ASSERT: with another duty or rank a different rule would
        // answer, and the sprint result would say nothing about the first presser.
        ASSERT_EQ(ai->get_defensive_duty_id(presser, carrier), AIBehaviorField::DUTY_PRESS);
        ASSERT_EQ(ai->get_defensive_pressure_rank(carrier), 0);
        EXPECT_EQ(ai->should_request_ai_sprint(RIGHT), c.sprints);
    }
}

TEST(AIBehaviorFieldSprint, SecondPresserAndRestingForwardHoldBack) {
    SprintField f;
    Player* carrier = standing_carrier(f, {400, 190});
    f.ready("FRANCE", {370, 190});
    // At 48 he is farther out than the 30 from which a first presser sprints, and the force tested
    // points straight at the carrier, so his rank is what holds him back.
    Player* second = f.ready("FRANCE", {400, 238});  // 48 from the carrier
    AIBehaviorField* ai = field_ai(second);
    ASSERT_EQ(ai->get_defensive_duty_id(second, carrier), AIBehaviorField::DUTY_PRESS);
    ASSERT_EQ(ai->get_defensive_pressure_rank(carrier), 1);
    EXPECT_FALSE(ai->should_request_ai_sprint({0, -1}));

    // A forward resting high for the counter, far from his rest spot, still saves his legs.
    Player* forward = f.ready("FRANCE", {700, 300}, PlayerRole::OFFENSE);
    forward->formation_position = {700, 190};
    ASSERT_EQ(field_ai(forward)->get_defensive_duty_id(forward, carrier),
              AIBehaviorField::DUTY_FRONT_REST);
    // The force has full length and so passes the general gate; the refusal comes from his duty.
    EXPECT_FALSE(field_ai(forward)->should_request_ai_sprint(-RIGHT));
}

TEST(AIBehaviorFieldSprint, SprintContextComesFromTheIntentsSummary) {
    SprintField f;
    Player* player = f.ready("FRANCE", {300, 190});
    engine::Dictionary summary;
    // Two values lie outside the range 0 to 1 on purpose: 1.4 must come back as 1 and -0.3 as 0.
    // The score difference is not a ratio and keeps its sign and size.
    summary.set(command_context::SCORE_DELTA, -2)
        .set(command_context::TIME_LEFT_RATIO, 1.4)
        .set(ai_context::CARRIER_PRESSURE, -0.3);
    engine::Dictionary payload;
    payload.set(intent_record::CONTEXT_SUMMARY, summary);
    const engine::Dictionary context = field_ai(player)->get_sprint_context_from_payload(payload);
    EXPECT_EQ(context.get(command_context::SCORE_DELTA).as_int(), -2);
    EXPECT_DOUBLE_EQ(context.get(command_context::TIME_LEFT_RATIO).as_real(), 1.0);
    EXPECT_DOUBLE_EQ(context.get(ai_context::CARRIER_PRESSURE).as_real(), 0.0);
    // The summary has no such key. The fallback of true would show if the context left it out as
    // well, so this proves that an explicit false is written.
    EXPECT_FALSE(context.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool(true));

    // With no summary to read, the values come from the player himself. The fallbacks -9 and -1
    // are there to expose a key that was not filled in.
    const engine::Dictionary own = field_ai(player)->get_sprint_context_from_payload({});
    EXPECT_EQ(own.get(command_context::SCORE_DELTA).as_int(-9), player->get_score_delta_for_self());
    EXPECT_DOUBLE_EQ(own.get(command_context::TIME_LEFT_RATIO).as_real(-1),
                     player->get_match_time_left_ratio());
}

}  // namespace
}  // namespace game
