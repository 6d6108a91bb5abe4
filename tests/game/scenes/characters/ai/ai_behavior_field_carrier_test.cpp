// A CPU carrier's decisions: the brain's recommended pass or shot, the chances of a shot or a
// pass by chance, the attack context handed to command mode, and what happens when command
// mode refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/player_field.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {
namespace {

using testing::PlayerField;
using Actions = std::vector<std::string>;

// The carrier brain answers with the decision a test gives it, and command mode's answer to an
// attack is scripted and recorded.
class ScriptedCarrier : public AIBehaviorField {
public:
    // Returned unchanged whenever the behaviour asks for a carrier intent, so a test controls the
    // intent, action and scores without running the brain.
    engine::Dictionary carrier_decision;
    // False stands for a refusal, after which the behaviour falls back to the plain pass or shot.
    bool command_mode_plays = false;
    // Grows together with offered_contexts: the same index in both describes one offer, refused
    // ones included.
    std::vector<Actions> offers;
    std::vector<engine::Dictionary> offered_contexts;

protected:
    engine::Dictionary evaluate_carrier_intent() override { return carrier_decision; }
    engine::Dictionary evaluate_off_ball_intent() override { return {}; }
    bool offer_cpu_attack(const Actions& preferred_actions,
                          const engine::Dictionary& context) override {
        offers.push_back(preferred_actions);
        offered_contexts.push_back(context);
        return command_mode_plays;
    }
};

// FRANCE attacks the goal at x 806 (centre target `goal`); nobody plays for the human, no
// opponent is near, so nothing but the recommended action can happen far from goal.
struct CarrierField : PlayerField {
    // Clearing both setup slots keeps the human out; a test that wants a human side fills one
    // before it spawns players.
    CarrierField() {
        services.manager->player_setup = {"", ""};
        goal = away_goal->get_center_target_position();
    }

    // Runs two frames after spawning, so a player has been through the simulation before a test
    // uses it. Each call also advances whoever is already on the field.
    Player* ready(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = spawn(country, at, role);
        step(2);
        return player;
    }

    // Must come before any decision is asked of `ai`, because setup() ties the scripted behaviour
    // to this player, the ball and the player's two detection areas.
    void give_ball(Player* player) {
        carrier = player;
        carry(player);
        ai.setup(player, ball, player->opponent_detection_area, player->teammate_detection_area);
    }

    // Builds a new action each time, so extra hints have to be added after this call. Without a
    // receiver the target key is left out rather than set to null.
    void recommend(const char* type, double trigger_score, Player* receiver = nullptr) {
        engine::Dictionary action;
        action.set(ai_context::ACTION_TYPE, type).set(ai_context::TRIGGER_SCORE, trigger_score);
        if (receiver != nullptr) action.set(command_context::TARGET, receiver);
        ai.carrier_decision.set(intent_record::INTENT_ID, "drive_center")
            .set(intent_record::ACTION, action);
    }

    // Tests add hints through the returned dictionary and expect the next decision to see them, so
    // it has to share its contents with the stored action. Call recommend() first.
    engine::Dictionary action() {
        return ai.carrier_decision.get(intent_record::ACTION).as_dictionary();
    }

    engine::Vector2 goal;
    Player* carrier = nullptr;
    ScriptedCarrier ai;
};

// A recommended pass needs a trigger score of at least 60 and a receiver still on the field: 60
// passes, 59 fails, and a sent-off receiver blocks even a 90. Command mode is asked first, so the
// player enters PASSING only when it refuses. When it accepts, the scripted answer starts nothing
// itself and the state stays MOVING.
TEST(AIBehaviorFieldCarrier, RecommendedPassNeedsAnActiveTeammateAndAStrongTrigger) {
    struct Case {
        const char* what;
        double trigger_score;
        bool receiver_sent_off;
        bool command_mode_plays;
        bool offered;
        Player::State state;
    };
    const Case cases[] = {
        {"command mode plays it", 60, false, true, true, Player::State::MOVING},
        {"refused: the plain pass", 75, false, false, true, Player::State::PASSING},
        {"a weak trigger", 59, false, false, false, Player::State::MOVING},
        {"the receiver was sent off", 90, true, false, false, Player::State::MOVING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarrierField f;
        Player* receiver = f.ready("FRANCE", {400, 120});
        f.give_ball(f.ready("FRANCE", {300, 190}));
        receiver->is_sent_off = c.receiver_sent_off;
        f.recommend(ai_context::ACTION_PASS, c.trigger_score, receiver);
        f.ai.command_mode_plays = c.command_mode_plays;
        f.ai.perform_ai_decisions();
        ASSERT_EQ(f.ai.offers.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(f.ai.offers[0], (Actions{"pass", "one_two"}));
            EXPECT_EQ(f.ai.offered_contexts[0].get("target").as_object<Player>(), receiver);
        }
        EXPECT_EQ(f.carrier->current_state_id, c.state);
        // The intent is recorded even when its action is turned down.
        EXPECT_EQ(f.carrier->current_carrier_intent_id, "drive_center");
    }
}

// For route hints, -1.0 stands for absent but 0.0 does not: the first is left out of the context
// and the second is passed on. Testing a hint for being non-zero would lose it.
TEST(AIBehaviorFieldCarrier, PassContextNamesTheReceiverAndOnlyRealRouteHints) {
    CarrierField f;
    Player* receiver = f.ready("FRANCE", {400, 120});
    f.give_ball(f.ready("FRANCE", {300, 190}));
    f.recommend(ai_context::ACTION_PASS, 80, receiver);
    f.action()
        .set(command_context::ROUTE_HEIGHT_VELOCITY, 2.5)
        .set(command_context::ROUTE_CUT_DIFFICULTY, -1.0)
        .set(command_context::ROUTE_SPEED_MULTIPLIER, 0.0);
    f.ai.perform_ai_decisions();
    ASSERT_EQ(f.ai.offered_contexts.size(), 1u);
    const engine::Dictionary& context = f.ai.offered_contexts[0];
    EXPECT_EQ(context.get(command_context::TARGET_POSITION).as_vector2(),
              (engine::Vector2{400, 120}))
        << "without a target point: where the receiver stands";
    EXPECT_DOUBLE_EQ(context.get(command_context::ROUTE_HEIGHT_VELOCITY).as_real(), 2.5);
    EXPECT_FALSE(context.has(command_context::ROUTE_CUT_DIFFICULTY)) << "-1 means none";
    EXPECT_TRUE(context.has(command_context::ROUTE_SPEED_MULTIPLIER));
    EXPECT_TRUE(context.has(command_context::DISTANCE_TO_GOAL)) << "built on the attack";
}

// Distance and trigger score are separate limits: at 170 a score of 52 is enough and 51 is not,
// while 190 is too far even with 90.
TEST(AIBehaviorFieldCarrier, RecommendedShotReachesBeyondTheChanceRange) {
    struct Case {
        double distance;
        double trigger_score;
        bool offered;
    };
    const Case cases[] = {{170, 52, true}, {185, 60, true}, {190, 90, false}, {170, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        CarrierField f;
        f.give_ball(f.ready("FRANCE", f.goal - engine::Vector2{c.distance, 0}));
        f.recommend(ai_context::ACTION_SHOOT, c.trigger_score);
        f.ai.perform_ai_decisions();
        ASSERT_EQ(f.ai.offers.size(), c.offered ? 1u : 0u);
        if (!c.offered) continue;
        EXPECT_EQ(f.ai.offers[0], (Actions{"shoot"}));
        EXPECT_EQ(f.carrier->current_state_id, Player::State::SHOOTING)
            << "refused: the plain shot";
    }
}

// The score of 95 is well over the pass limit and the receiver is active, so it is the receiver's
// place behind the forward, at x 250 against 300, that stops the pass.
TEST(AIBehaviorFieldCarrier, LoneForwardNeverPassesByRecommendation) {
    CarrierField f;
    Player* behind = f.ready("FRANCE", {250, 190});
    f.give_ball(f.ready("FRANCE", {300, 190}, PlayerRole::OFFENSE));
    f.recommend(ai_context::ACTION_PASS, 95, behind);
    f.ai.perform_ai_decisions();
    EXPECT_TRUE(f.ai.offers.empty());
    EXPECT_EQ(f.carrier->current_state_id, Player::State::MOVING);

    // Blocked by whatever the context says about teammates ahead; counted when it says nothing.
    engine::Dictionary context;
    EXPECT_TRUE(f.ai.should_block_forward_carrier_pass(context));
    // The attack runs towards larger x, so 313 is 13 ahead of the carrier at 300; standing 90 off
    // to the side does not matter.
    behind->set_position({313, 100});
    EXPECT_FALSE(f.ai.should_block_forward_carrier_pass(context)) << "13 ahead counts";
    context.set(ai_context::HAS_FORWARD_TEAMMATE, false);
    EXPECT_TRUE(f.ai.should_block_forward_carrier_pass(context));
    f.carrier->role = PlayerRole::MIDFIELD;
    EXPECT_FALSE(f.ai.should_block_forward_carrier_pass(context)) << "only forwards are held";
}

// The hand-over check comes before the brain is asked, so a strong pass recommendation is neither
// offered nor recorded.
TEST(AIBehaviorFieldCarrier, CarrierWhosePossessionGoesToTheHumanDecidesNothing) {
    CarrierField f;
    f.services.manager->player_setup = {"FRANCE", ""};
    Player* receiver = f.ready("FRANCE", {400, 120});
    f.give_ball(f.ready("FRANCE", {300, 190}));
    ASSERT_TRUE(f.carrier->should_transfer_possession_to_human());
    f.recommend(ai_context::ACTION_PASS, 95, receiver);
    f.ai.perform_ai_decisions();
    EXPECT_TRUE(f.ai.offers.empty());
    EXPECT_EQ(f.carrier->current_carrier_intent_id, "") << "the brain is not even asked";
}

// Each chance starts from the base and is then adjusted. With a level score, plenty of time and a
// clean angle only pressure adds, 0.08 at its full value: 1/3 gives 0.3 + 0.0267 = 0.3267, and
// 1.35 is capped at 1 and gives 0.38. The human's side gets the same addition on a base of 0.03.
// The result is held between 0.02 and 0.92.
TEST(AIBehaviorFieldCarrier, ShotChanceFollowsScoreClockAndAngle) {
    struct Case {
        const char* what;
        double base;
        int score_delta;
        double time_left;
        double shot_pressure;
        double keeper_error;
        double angle;
        double expected;
    };
    const Case cases[] = {
        {"CPU side, 100 out, clean look", 0.3, 0, 0.9, 1.0 / 3.0, 0, 1, 0.3267},
        {"the human's side", 0.03, 0, 0.9, 1.0 / 3.0, 0, 1, 0.0567},
        {"trailing late, poor angle", 0.3, -1, 0.2, 0.5, 0.2, 0.19, 0.3400},
        {"leading late", 0.3, 1, 0.1, 0, 0, 1, 0.2056},
        {"crowded: pressure counts up to 1", 0.3, 0, 0.9, 1.35, 0, 1, 0.38},
        {"never below 0.02", 0.0, 0, 0.9, 0, 0, 0, 0.02},
        {"never above 0.92", 1.0, 0, 0.9, 0, 0, 1, 0.92},
    };
    CarrierField f;
    f.give_ball(f.ready("FRANCE", {300, 190}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Dictionary context;
        context.set(command_context::SCORE_DELTA, c.score_delta)
            .set(command_context::TIME_LEFT_RATIO, c.time_left)
            .set(command_context::SHOT_PRESSURE, c.shot_pressure)
            .set(command_context::KEEPER_POSITION_ERROR, c.keeper_error)
            .set(command_context::SHOT_ANGLE_QUALITY, c.angle);
        // The expected values are rounded to four decimals, hence a tolerance of half a unit in
        // the last one.
        EXPECT_NEAR(f.ai.get_shot_decision_probability(context, c.base), c.expected, 5e-5);
    }
    EXPECT_NEAR(AIBehaviorField::get_late_match_urgency(-1, 0.2, 0.35), 0.4214, 5e-5);
}

// All rows use a base of 0.05. The first two differ only in the run's intent, which makes
// box_crash worth 0.055 more than recycle_option. The third has more pressure, counted as three,
// but no run to aim at, and so ends lower at 0.183.
TEST(AIBehaviorFieldCarrier, PassChanceFollowsPressureLaneAndTheRun) {
    struct Case {
        const char* what;
        int score_delta;
        double time_left;
        int pressure_count;
        double lane_risk;
        const char* intent;
        double intent_score;
        double expected;
    };
    const Case cases[] = {
        {"pressed, runner crashing the box", 0, 0.9, 2, 0.3, "box_crash", 70, 0.28},
        {"a run that is no threat", 0, 0.9, 2, 0.3, "recycle_option", 70, 0.225},
        {"pressure counts up to three", 0, 0.9, 5, 0.3, "", 0, 0.183},
        {"leading late, safe lane", 1, 0.1, 0, 0.3, "", 0, 0.113},
        {"a risky lane", 0, 0.9, 0, 0.9, "", 0, 0.01},
    };
    CarrierField f;
    f.give_ball(f.ready("FRANCE", {300, 190}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Dictionary context;
        context.set(command_context::SCORE_DELTA, c.score_delta)
            .set(command_context::TIME_LEFT_RATIO, c.time_left)
            .set(command_context::PRESSURE_COUNT, c.pressure_count)
            .set(command_context::PASS_LANE_RISK, c.lane_risk)
            .set(ai_context::BEST_PASS_TARGET_INTENT, c.intent)
            .set(AIBehaviorField::CONTEXT_BEST_PASS_TARGET_INTENT_SCORE, c.intent_score);
        EXPECT_NEAR(f.ai.get_pass_decision_probability(context, 0.05), c.expected, 1e-9);
    }
    engine::Dictionary worth;
    worth.set(ai_context::BEST_PASS_TARGET_INTENT, "box_crash")
        .set(AIBehaviorField::CONTEXT_BEST_PASS_TARGET_INTENT_SCORE, 68.0);
    // The score alone does not qualify a pass option: with 68 unchanged, box_crash counts and
    // rest_defense does not.
    EXPECT_TRUE(AIBehaviorField::has_high_value_intent_pass_option(worth));
    worth.set(ai_context::BEST_PASS_TARGET_INTENT, "rest_defense");
    EXPECT_FALSE(AIBehaviorField::has_high_value_intent_pass_option(worth));
}

// Works in two stages on one field: first with an empty decision and nobody to pass to, then with
// a teammate, an opponent on the lane and a decision from the brain. Players stay where they were
// put, so the order matters.
TEST(AIBehaviorFieldCarrier, AttackContextReadsTheKeeperTheLaneAndTheBrainsSnapshot) {
    CarrierField f;
    const engine::Vector2 at = f.goal - engine::Vector2{100, 0};
    Player* keeper = f.ready("SPAIN", f.goal + engine::Vector2{0, 45}, PlayerRole::GOALIE);
    f.give_ball(f.ready("FRANCE", at));
    engine::Dictionary context = f.ai.build_attack_context(f.goal, {});
    EXPECT_DOUBLE_EQ(context.get(command_context::DISTANCE_TO_GOAL).as_real(), 100.0);
    // The keeper stands 45 to the side of the goal's centre, which counts as half of the full
    // error.
    EXPECT_DOUBLE_EQ(context.get(command_context::KEEPER_POSITION_ERROR).as_real(), 0.5);
    EXPECT_DOUBLE_EQ(context.get(command_context::PASS_LANE_RISK).as_real(), 1.0)
        << "nobody to pass to";
    EXPECT_FALSE(context.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool(true));
    EXPECT_NEAR(context.get(command_context::SHOT_PRESSURE).as_real(), 1.0 / 3.0, 1e-9);
    EXPECT_FALSE(context.has(ai_context::CARRIER_INTENT));
    // A sent-off keeper no longer counts, and having no keeper gives an error of 0 rather than 1.
    keeper->is_sent_off = true;
    EXPECT_DOUBLE_EQ(f.ai.estimate_keeper_position_error(f.goal), 0.0);

    // A teammate 40 ahead on the carrier's line, an opponent halfway: the surest cut.
    Player* mate = f.ready("FRANCE", at + engine::Vector2{40, 0});
    mate->current_off_ball_intent_id = "near_post_run";
    // The context stores this score rounded to two decimals, so 71.234 becomes 71.23.
    mate->current_off_ball_intent_score = 71.234;
    Player* cutter = f.ready("SPAIN", at + engine::Vector2{20, 0});
    f.carrier->heading = {1, 0};
    f.step(2);
    engine::Dictionary summary;
    // The summary contradicts the field: a teammate stands 40 ahead, yet it reports none. That
    // shows which of the two values is kept.
    summary.set(ai_context::CARRIER_PRESSURE, 0.6).set(ai_context::HAS_FORWARD_TEAMMATE, false);
    engine::Dictionary decision;
    decision.set(intent_record::INTENT_ID, "shoot_window")
        .set(intent_record::CONTEXT_SUMMARY, summary);
    context = f.ai.build_attack_context(f.goal, decision);
    // The same 1.0 as with no teammate, now caused by the opponent standing on the lane.
    EXPECT_DOUBLE_EQ(context.get(command_context::PASS_LANE_RISK).as_real(), 1.0);
    EXPECT_EQ(context.get(command_context::PRESSURE_COUNT).as_int(), 1);
    EXPECT_EQ(context.get(ai_context::BEST_PASS_TARGET_INTENT).as_string(), "near_post_run");
    EXPECT_DOUBLE_EQ(context.get(AIBehaviorField::CONTEXT_BEST_PASS_TARGET_INTENT_SCORE).as_real(),
                     71.23);
    EXPECT_FALSE(context.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool(true))
        << "the brain's snapshot has the last word";
    EXPECT_EQ(context.get(ai_context::CARRIER_INTENT).as_string(), "shoot_window");
    EXPECT_DOUBLE_EQ(context.get(ai_context::CARRIER_PRESSURE).as_real(), 0.6);
    cutter->set_position(at + engine::Vector2{20, 30});  // 30 off the lane
    f.step(2);
    EXPECT_DOUBLE_EQ(f.ai.estimate_pass_lane_risk(), 0.0);
}

}  // namespace
}  // namespace game
