// Scores of carrier intents: the weighted terms, the bonuses and the bounds.
#include "game/systems/ai/carrier/carrier_intent_scorer.h"

#include <gtest/gtest.h>

#include "game/systems/ai/carrier/carrier_field.h"
#include "game/systems/ai/carrier/carrier_intent_registry.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using testing::CarrierField;
using Scorer = CarrierIntentScorer;

// The smallest profile these tests need: preferences without archetype, source or player.
Dictionary profile_of(Dictionary preferences) {
    return Dictionary{{"carrier_intents", preferences}};
}

// Three stars earn no star bonus and force_depth is not his current intent, so the total consists
// of the weighted terms alone.
TEST(CarrierIntentScorer, ForwardDrivingIntoDepth) {
    CarrierField c;
    Player* forward = c.carrier_at({500, 190}, PlayerRole::OFFENSE);
    forward->star_rating = 3;
    forward->speed = 94;
    const Dictionary snapshot{{"open_space_ahead", 72.0}, {"distance_to_goal", 210.0},
                              {"carrier_pressure", 0.26}, {"has_forward_teammate", true},
                              {"score_delta", 0},         {"time_left_ratio", 0.8}};
    const Dictionary record = Scorer::score_intent(
        "force_depth", forward, profile_of(Dictionary{{"force_depth", 84}}), snapshot);
    EXPECT_DOUBLE_EQ(record.get("preference_score").as_real(), 84.0);
    EXPECT_DOUBLE_EQ(record.get("situation_score").as_real(), 80.88);
    // The synergy of force_depth equals the open space ahead, 72.
    EXPECT_DOUBLE_EQ(record.get("synergy_score").as_real(), 72.0);
    EXPECT_DOUBLE_EQ(record.get("stability_bonus").as_real(), 0.0);
    // The figures fit weights of 0.36 for preference, 0.44 for situation and 0.20 for synergy:
    // 30.24 + 35.5872 + 14.4 = 80.2272, rounded to two decimals.
    EXPECT_DOUBLE_EQ(record.get("total").as_real(), 80.23);
}

TEST(CarrierIntentScorer, CreatorHoldingTheBallUnderPressure) {
    CarrierField c;
    Player* creator = c.carrier_at({600, 150});
    creator->star_rating = 4;
    creator->technique = 180;
    // Scoring the intent he already follows is what brings the stability bonus of 8, which favours
    // staying with a choice over switching.
    creator->current_carrier_intent_id = "draw_pressure";
    const Dictionary snapshot{
        {"carrier_pressure", 0.54},
        {"carrier_lane", "half_left"},
        {"field_third", "attacking"},
        {"score_delta", 0},
        {"time_left_ratio", 0.8},
        {"pass_windows", Array{Dictionary{{"pass_kind", "through"}, {"score", 70.0}},
                               Dictionary{{"pass_kind", "short"}, {"score", 66.0}}}}};
    const Dictionary record = Scorer::score_intent(
        "draw_pressure", creator, profile_of(Dictionary{{"draw_pressure", 86}}), snapshot);
    EXPECT_DOUBLE_EQ(record.get("situation_score").as_real(), 81.28);
    // The synergy is the 70 of the better pass window, not the average of 68.
    EXPECT_DOUBLE_EQ(record.get("synergy_score").as_real(), 70.0);
    EXPECT_DOUBLE_EQ(record.get("stability_bonus").as_real(), 8.0);
    EXPECT_DOUBLE_EQ(record.get("star_bonus").as_real(), 3.0);
    // The same weights give 30.96 + 35.7632 + 14 = 80.7232. The bonuses of 8 and 3 are added
    // unweighted, which makes 91.72 after rounding.
    EXPECT_DOUBLE_EQ(record.get("total").as_real(), 91.72);
}

TEST(CarrierIntentScorer, MissingPreferenceAndNoWindows) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // An intent the profile does not mention still scores 28, so it can be chosen when the
    // situation speaks strongly for it.
    EXPECT_DOUBLE_EQ(Scorer::get_preference_score("cross_setup", profile_of(Dictionary())), 28.0);
    // The upper bound is applied again on reading, so a profile that never went through
    // normalize_profile cannot push a score past 100.
    EXPECT_DOUBLE_EQ(
        Scorer::get_preference_score("cross_setup", profile_of(Dictionary{{"cross_setup", 130}})),
        100.0);
    // Has open space but no pass_windows key, which separates the intents that live on a pass from
    // those that live on space.
    const Dictionary bare{{"open_space_ahead", 50.0}};
    for (const char* id :
         {"draw_pressure", "wait_for_run", "cross_setup", "cutback_setup", "recycle_hold"})
        EXPECT_DOUBLE_EQ(Scorer::get_synergy_score(id, bare), 0.0) << id;
    // A half-space run takes 0.8 of the open space, 50 x 0.8 = 40, while drive_center takes it
    // whole.
    EXPECT_DOUBLE_EQ(Scorer::get_synergy_score("attack_half_space_left", bare), 40.0);
    EXPECT_DOUBLE_EQ(Scorer::get_synergy_score("drive_center", bare), 50.0);
    (void)carrier;
}

TEST(CarrierIntentScorer, StarBonusOnlyForFourStarsAndCreativeIntents) {
    CarrierField c;
    Player* star = c.carrier_at({400, 190});
    // Three stars is just below the threshold, so even the creative intents get nothing.
    star->star_rating = 3;
    for (const char* id : {"draw_pressure", "shoot_window", "cross_setup"})
        EXPECT_DOUBLE_EQ(Scorer::get_star_bonus(id, star), 0.0) << id;
    star->star_rating = 5;
    int rewarded = 0;
    // Walks the midfield candidates because that list holds the forwards' intents and recycle_hold
    // as well.
    for (const engine::Variant& id :
         CarrierIntentRegistry::get_attack_candidates(int(PlayerRole::MIDFIELD))) {
        const double bonus = Scorer::get_star_bonus(id.as_string(), star);
        if (bonus > 0.0) {
            // Five stars give 4.5 and four give 3.0 above, a step of 1.5 per star. The size of the
            // bonus is the same for each rewarded intent.
            EXPECT_DOUBLE_EQ(bonus, 4.5);
            ++rewarded;
        }
    }
    // 9 of the 12 candidates are rewarded. A new midfield intent, or a change to the creative set,
    // may require this count to change too.
    EXPECT_EQ(rewarded, 9);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("recycle_hold", star), 0.0);
}

TEST(CarrierIntentScorer, TotalStaysWithin100) {
    CarrierField c;
    Player* shooter = c.carrier_at({700, 190});
    shooter->shot = 190;
    shooter->current_carrier_intent_id = "shoot_window";
    const Dictionary snapshot{{"shot_angle_quality", 1.0}, {"distance_to_goal", 100.0}};
    const Dictionary record = Scorer::score_intent(
        "shoot_window", shooter, profile_of(Dictionary{{"shoot_window", 100}}), snapshot);
    // The situation term is held to 100 before it is weighted, and the total is held to 100 again
    // after the bonuses, here with the stability bonus for the current intent in play.
    EXPECT_DOUBLE_EQ(record.get("situation_score").as_real(), 100.0);
    EXPECT_DOUBLE_EQ(record.get("total").as_real(), 100.0);
}

// The level recycle case gives the base of 34. Leading adds 18 and trailing takes 18 away (16);
// late in the match a lead adds 10 more, which is reached at 0.2 but not at 0.3. An isolated
// forward loses 24 for waiting and gains 18 for going into depth.
TEST(CarrierIntentScorer, SituationShiftsWithScoreClockAndIsolation) {
    struct Case {
        const char* what;
        const char* intent;
        PlayerRole role;
        bool forward_teammate;
        int score_delta;
        // Share of the match still to play, so a smaller number means later.
        double time_ratio;
        double expected;
    };
    // Bare snapshot: no space, no windows, no lane or third.
    const Case cases[] = {
        {"recycle, level", "recycle_hold", PlayerRole::MIDFIELD, true, 0, 0.8, 34},
        {"recycle, leading at 0.3: its own +18 only", "recycle_hold", PlayerRole::MIDFIELD, true, 1,
         0.3, 52},
        {"recycle, leading at 0.2: and the late +10", "recycle_hold", PlayerRole::MIDFIELD, true, 1,
         0.2, 62},
        {"recycle, trailing at 0.2", "recycle_hold", PlayerRole::MIDFIELD, true, -1, 0.2, 16},
        {"cross set-up, trailing late", "cross_setup", PlayerRole::MIDFIELD, true, -1, 0.3, 44},
        {"isolated forward waiting", "wait_for_run", PlayerRole::OFFENSE, false, 0, 0.8,
         34 + 8 - 24},
        {"isolated forward into depth", "force_depth", PlayerRole::OFFENSE, false, 0, 0.8,
         34 + 1.8 + 8 + 18},
        {"supported forward into depth", "force_depth", PlayerRole::OFFENSE, true, 0, 0.8,
         34 + 1.8 + 8},
        {"isolated midfielder is no isolated forward", "wait_for_run", PlayerRole::MIDFIELD, false,
         0, 0.8, 42},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh field for each case, so no player or current intent carries over from the one
        // before.
        CarrierField c;
        Player* carrier = c.carrier_at({400, 190}, k.role);  // speed 80: depth +1.8
        const Dictionary snapshot{{"has_forward_teammate", k.forward_teammate},
                                  {"score_delta", k.score_delta},
                                  {"time_left_ratio", k.time_ratio},
                                  {"distance_to_goal", 300.0}};
        EXPECT_NEAR(Scorer::get_situation_score(k.intent, carrier, snapshot), k.expected, 1e-9);
    }
}

}  // namespace
}  // namespace game
