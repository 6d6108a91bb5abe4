// The carrier brain: which intent he takes or keeps, what the decision carries, and that
// each evaluation leaves one choice with the learning store.
#include "game/systems/ai/carrier/carrier_intent_brain.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scenes/ball/ball.h"
#include "game/systems/ai/carrier/carrier_field.h"
#include "game/systems/ai/learning/decision_learning.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using testing::CarrierField;

// Two candidates whose situation and synergy terms are equal in a bare snapshot, so their
// totals differ by 0.36 x their preferences (plus the held one's 8).
const Array HALF_SPACES{"attack_half_space_left", "attack_half_space_right"};
// Both half spaces are judged against this same snapshot, so nothing in it can favour one of them.
const Dictionary BARE_SNAPSHOT{{"field_third", "middle"}};
// Total of either half space at preference 0 without the stability bonus.
constexpr double HALF_SPACE_FLOOR = 0.44 * 44 + 0.2 * 40;

Dictionary preferring_right_by(double total_gap_over_held_left) {
    // Held left at preference 0 scores HALF_SPACE_FLOOR + 8.
    const double right = (total_gap_over_held_left + 8.0) / 0.36;
    return Dictionary{{"carrier_intents", Dictionary{{"attack_half_space_left", 0.0},
                                                     {"attack_half_space_right", right}}}};
}

std::string chosen(const Dictionary& record) {
    return record.get("intent_id").as_string();
}

TEST(CarrierIntentBrain, EqualTotalsGoToTheEarlierRow) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // Both totals come to 27.36 + 0.36 x 50 = 45.36. The left one is listed first and must keep
    // the tie, so a later candidate has to be strictly better to replace it.
    const Dictionary even{{"carrier_intents", Dictionary{{"attack_half_space_left", 50.0},
                                                         {"attack_half_space_right", 50.0}}}};
    EXPECT_EQ(chosen(CarrierIntentBrain().choose_intent(carrier, even, BARE_SNAPSHOT, HALF_SPACES)),
              "attack_half_space_left");
}

TEST(CarrierIntentBrain, AHeldIntentYieldsOnlyToAClearlyBetterRival) {
    struct Case {
        const char* what;
        double gap;
        int64_t hold_left_ms;  // <= 0: the hold time has passed
        const char* expected;
    };
    // While the hold lasts, a rival needs a lead of 18 points, and exactly 18 is enough.
    // Afterwards any lead will do, but it is still measured against a total that includes the
    // bonus of 8, so the 0.01 row means 8.01 points from preference. In the level row both reach
    // 35.36 and the held intent stays.
    const Case cases[] = {
        {"17.99 better during the hold", 17.99, 300, "attack_half_space_left"},
        {"18.00 better during the hold", 18.0, 300, "attack_half_space_right"},
        {"0.01 better once the hold is over", 0.01, 0, "attack_half_space_right"},
        {"level once the hold is over", 0.0, -100, "attack_half_space_left"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CarrierField c;
        Player* carrier = c.carrier_at({400, 190});
        carrier->current_carrier_intent_id = "attack_half_space_left";
        // A value of 0 puts the deadline at the current time, which already counts as over.
        carrier->current_carrier_intent_until_msec = c.f.now() + k.hold_left_ms;
        const Dictionary record = CarrierIntentBrain().choose_intent(
            carrier, preferring_right_by(k.gap), BARE_SNAPSHOT, HALF_SPACES);
        EXPECT_EQ(chosen(record), k.expected);
    }
    // Nothing held (not even the left one's bonus): 0.01 better wins at once.
    CarrierField c;
    Player* fresh = c.carrier_at({400, 190});
    // The deadline lies ahead but no intent is stored, so neither the hold nor the bonus may
    // apply. A gap of -7.99 gives the right side 0.01 points from preference against 0 for the
    // left; with a bonus the left would win by 7.99.
    fresh->current_carrier_intent_until_msec = c.f.now() + 500;
    EXPECT_EQ(chosen(CarrierIntentBrain().choose_intent(fresh, preferring_right_by(-7.99),
                                                        BARE_SNAPSHOT, HALF_SPACES)),
              "attack_half_space_right");
    // The sum by hand: 0.44 x 44 = 19.36 and 0.2 x 40 = 8.
    EXPECT_NEAR(HALF_SPACE_FLOOR, 27.36, 1e-12);
}

TEST(CarrierIntentBrain, EachEvaluationRecordsOneChoice) {
    CarrierField c;
    // The brain is not handed the store; it has to find it in the scene tree, so the store is
    // added under the root before the first evaluation.
    DecisionLearning* learning = c.f.services.tree.get_root()->make_child<DecisionLearning>();
    Player* keeper = c.place("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* carrier = c.place("FRANCE", {400, 190});
    const CarrierIntentBrain brain;

    // Three calls that must return an empty decision: a goalie who has the ball, a player who does
    // not have it, and a missing ball.
    c.f.carry(keeper);
    EXPECT_TRUE(brain.evaluate(keeper, c.f.ball).empty());
    EXPECT_TRUE(brain.evaluate(carrier, c.f.ball).empty());  // not his ball
    EXPECT_TRUE(brain.evaluate(carrier, nullptr).empty());
    // Nothing was recorded so far: the next trace is the first.
    EXPECT_EQ(learning->record_choice("probe", "probe", nullptr, {}, 0, 0, false), 1);

    c.f.carry(carrier);
    EXPECT_FALSE(brain.evaluate(carrier, c.f.ball).empty());
    EXPECT_FALSE(brain.evaluate(carrier, c.f.ball).empty());
    // The first probe took number 1 and the two evaluations 2 and 3, so this one gets 4. Repeating
    // an evaluation in an unchanged situation records again.
    EXPECT_EQ(learning->record_choice("probe", "probe", nullptr, {}, 0, 0, false), 4);
}

TEST(CarrierIntentBrain, DecisionCarriesRouteActionAndSummaries) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // A name outside ASCII must reach the summary unchanged, after the country and a colon.
    carrier->fullname = "中场";
    // One opponent stands 30 units away on the side of the goal under attack; he is the source of
    // the pressure of 0.26 checked below.
    c.place("SPAIN", {430, 190});
    const Dictionary decision = CarrierIntentBrain().evaluate(carrier, c.f.ball);
    ASSERT_FALSE(decision.empty());
    for (const char* key :
         {"intent_id", "preference_score", "situation_score", "synergy_score", "stability_bonus",
          "star_bonus", "adaptation_adjustment", "total", "move_target", "spacing_radius",
          "commitment_ms", "urgency", "action", "profile_source", "archetype", "context_summary"})
        EXPECT_TRUE(decision.has(key)) << key;
    EXPECT_EQ(decision.get("profile_source").as_string(), "default");

    // Alone with the ball: no windows, and a summary of empty texts and zeros.
    EXPECT_EQ(decision.get("pass_window_count").as_int(), 0);
    // The best window is a full dictionary even when there is none to offer, so a reader can fetch
    // its fields without first checking the count.
    const Dictionary best = decision.get("best_pass_window").as_dictionary();
    EXPECT_EQ(best.get("receiver").as_string(), "");
    EXPECT_EQ(best.get("pass_kind").as_string(), "");
    EXPECT_DOUBLE_EQ(best.get("score").as_real(), 0.0);
    EXPECT_EQ(best.get("target").as_dictionary(), (Dictionary{{"x", 0.0}, {"y", 0.0}}));

    const Dictionary summary = decision.get("context_summary").as_dictionary();
    EXPECT_EQ(summary.get("carrier").as_string(), "FRANCE:中场");
    EXPECT_EQ(summary.get("carrier_lane").as_string(), "center");
    EXPECT_DOUBLE_EQ(summary.get("carrier_pressure").as_real(), 0.26);
    EXPECT_EQ(summary.get("forward_teammate_count").as_int(), 0);

    // Stored on the player, the same intent earns its stability bonus next time.
    carrier->set_current_carrier_intent(decision);
    const Dictionary again = CarrierIntentBrain().evaluate(carrier, c.f.ball);
    EXPECT_EQ(again.get("intent_id").as_string(), decision.get("intent_id").as_string());
    EXPECT_DOUBLE_EQ(again.get("stability_bonus").as_real(), 8.0);
}

TEST(CarrierIntentBrain, WindowSummaryOfATeammate) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    Player* mate = c.place("FRANCE", {480, 150});
    // The teammate stands at x 480 but is running towards 560.004. The window must aim at the end
    // of the run, not at his body, and that makes it a through pass.
    mate->set_current_off_ball_intent(Dictionary{{"intent_id", "diagonal_run"},
                                                 {"target_position", engine::Vector2(560.004, 170)},
                                                 {"total", 60.0}});
    const Dictionary decision = CarrierIntentBrain().evaluate(carrier, c.f.ball);
    EXPECT_EQ(decision.get("pass_window_count").as_int(), 1);
    const Dictionary best = decision.get("best_pass_window").as_dictionary();
    EXPECT_EQ(best.get("receiver").as_string(), "FRANCE:" + mate->fullname);
    EXPECT_EQ(best.get("intent_id").as_string(), "diagonal_run");
    EXPECT_EQ(best.get("pass_kind").as_string(), "through");
    // The summary rounds the target: 560.004 would fail this comparison, 560.0 passes.
    EXPECT_DOUBLE_EQ(best.get("target").as_dictionary().get("x").as_real(), 560.0);
    // A value that is not a dictionary gives an empty summary instead of an error.
    EXPECT_TRUE(CarrierIntentBrain::sanitize_window(engine::Variant(5)).empty());
    // The window's receiver_label comes out under the shorter key receiver, and a window that has
    // no other field is still accepted.
    EXPECT_EQ(CarrierIntentBrain::sanitize_window(Dictionary{{"receiver_label", "SPAIN:x"}})
                  .get("receiver")
                  .as_string(),
              "SPAIN:x");
}

}  // namespace
}  // namespace game
