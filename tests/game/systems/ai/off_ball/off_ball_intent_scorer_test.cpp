// Scoring one off-ball intent: preference and situation halves, the clamp that comes last,
// teammates on the same run, the bonus for holding, stars.
#include "game/systems/ai/off_ball/off_ball_intent_scorer.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/ai/off_ball/off_ball_intent_profile.h"

namespace game {
namespace {

using Scorer = OffBallIntentScorer;

// Three stars is the default because it earns no star bonus, which keeps the expected totals free
// of it.
std::unique_ptr<Player> make_player(PlayerRole role, int stars = 3) {
    auto player = std::make_unique<Player>();
    player->country = "FRANCE";
    player->role = role;
    player->star_rating = stars;
    return player;
}

// Holds attack intents only. An intent left out of the profile is still scored, so an empty
// profile does not give a total of zero.
engine::Dictionary profile_with(engine::Dictionary attack_intents) {
    return {{"attack_intents", attack_intents}};
}

engine::Dictionary counts(const char* intent, int64_t count) {
    return {{intent, count}};
}

// The forward crashing the box from the left, every situation term on, clamped to 100.
engine::Dictionary box_crash_scene() {
    // There are no teammate counts in this scene, so the coordination adjustment for the box crash
    // stays at zero. The one teammate in the box is in the near zone and leaves the centre free.
    return {{"ball_lane", "left"},
            {"carrier_can_cross", true},
            {"box_center_open", true},
            {"field_third", "attacking"},
            {"distance_to_goal", 150.0},
            {"carrier_distance_to_goal", 200.0},
            {"box_occupancy",
             engine::Dictionary{{"near", 1}, {"center", 0}, {"far", 0}, {"total", 1}}}};
}

// The clamp acts on the sum of the situation terms, before the halving. With the forward's default
// preference of 70 the total is 70/2 + 100/2 = 85; halving the raw 160 first would give 115.
TEST(OffBallIntentScorer, TheSituationIsClampedLastAndHalvedIntoTheTotal) {
    auto forward = make_player(PlayerRole::OFFENSE);
    const engine::Dictionary profile = OffBallIntentProfile::get_default_role_attack_intents(
        static_cast<int>(PlayerRole::OFFENSE));
    engine::Dictionary scored =
        Scorer::score_intent("box_crash", forward.get(), profile_with(profile), box_crash_scene());
    EXPECT_DOUBLE_EQ(scored.get("situation_score").as_real(), 100.0) << "160 held at 100";
    EXPECT_DOUBLE_EQ(scored.get("total").as_real(), 85.0);

    forward->max_spirit = 100;
    // This stays set for the rest of the test, so the near-post check below is on low guts too.
    forward->spirit = 10;  // low guts: -10 still leaves 150 above the clamp
    EXPECT_DOUBLE_EQ(Scorer::get_situation_score("box_crash", forward.get(), box_crash_scene()),
                     100.0);

    // Near-post run into an occupied near zone on low guts: 36 - 32 - 10 is clamped to 0.
    const engine::Dictionary crowded_near = {{"box_occupancy", engine::Dictionary{{"near", 1}}}};
    EXPECT_DOUBLE_EQ(Scorer::get_situation_score("near_post_run", forward.get(), crowded_near),
                     0.0);
}

// Half of the situation, 40.6, leaves 14 of the 54.6 total for everything else. A teammate on the
// same run then takes off 34 whole, not halved: 54.6 - 34 = 20.6.
TEST(OffBallIntentScorer, WideIsolationReadsLaneOpennessAndLosesToATeammateOnIt) {
    auto midfielder = make_player(PlayerRole::MIDFIELD);
    engine::Dictionary scene = {{"open_space_by_lane", engine::Dictionary{{"left", 80.0}}},
                                {"carrier_lane", "center"},
                                {"player_lane", "left"},
                                {"ball_lane", "center"}};
    const engine::Dictionary empty_profile = profile_with({});
    engine::Dictionary scored =
        Scorer::score_intent("wide_isolation_left", midfielder.get(), empty_profile, scene);
    EXPECT_DOUBLE_EQ(scored.get("situation_score").as_real(), 81.2);
    EXPECT_DOUBLE_EQ(scored.get("total").as_real(), 54.6);
    scene.set("teammate_intent_counts", counts("wide_isolation_left", 1));
    scored = Scorer::score_intent("wide_isolation_left", midfielder.get(), empty_profile, scene);
    EXPECT_DOUBLE_EQ(scored.get("total").as_real(), 20.6);
}

// Runs differ in how many players they bear. A box crash takes one teammate without cost and loses
// 42 at two, while the near-post run and the pocket lose 34 at the first. Recycling and rest
// defence gain 10 only while nobody does them, and short support does not care even about three.
TEST(OffBallIntentScorer, CoordinationByIntentAndTeammateCount) {
    struct Case {
        const char* intent;
        int64_t count;
        double expected;
    };
    const Case cases[] = {
        {"box_crash", 1, 0.0},        {"box_crash", 2, -42.0},     {"near_post_run", 1, -34.0},
        {"central_pocket", 1, -34.0}, {"recycle_option", 0, 10.0}, {"recycle_option", 1, 0.0},
        {"rest_defense", 0, 10.0},    {"support_short", 3, 0.0},
    };
    for (const Case& c : cases) {
        const engine::Dictionary scene = {{"teammate_intent_counts", counts(c.intent, c.count)}};
        EXPECT_DOUBLE_EQ(Scorer::get_coordination_adjustment(c.intent, scene), c.expected)
            << c.intent << " x" << c.count;
    }
    // A pocket that a teammate holds costs 14 in the halved situation as well.
    auto midfielder = make_player(PlayerRole::MIDFIELD);
    const engine::Dictionary free_pocket = {};
    const engine::Dictionary taken_pocket = {
        {"teammate_intent_counts", counts("central_pocket", 1)}};
    // Comparing two totals cancels the preference and everything else the scenes share. What
    // remains is 34 from coordination plus 14 from the situation, which is 28 before halving, so
    // 48 together.
    const double free_total =
        Scorer::score_intent("central_pocket", midfielder.get(), profile_with({}), free_pocket)
            .get("total")
            .as_real();
    const double taken_total =
        Scorer::score_intent("central_pocket", midfielder.get(), profile_with({}), taken_pocket)
            .get("total")
            .as_real();
    EXPECT_DOUBLE_EQ(free_total - taken_total, 48.0);
}

// Five stars bring 6, four bring 4 and three bring nothing, and only on some intents: rest defence
// gets none even from a five-star player.
TEST(OffBallIntentScorer, HoldingAndStarsAddTheirBonuses) {
    auto star = make_player(PlayerRole::MIDFIELD, 5);
    auto plain = make_player(PlayerRole::MIDFIELD, 3);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("support_short", star.get()), 6.0);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("switch_option", star.get()), 6.0);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("rest_defense", star.get()), 0.0);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("box_crash", make_player(PlayerRole::OFFENSE, 4).get()),
                     4.0);
    EXPECT_DOUBLE_EQ(Scorer::get_star_bonus("support_short", plain.get()), 0.0);

    // Only the intent id is set, with no deadline, so the bonus of 10 in the score does not depend
    // on the hold's time. The margin that protects a held run is a separate matter for the brain.
    star->current_off_ball_intent_id = "support_short";
    const engine::Dictionary scene = {};
    const double held = Scorer::score_intent("support_short", star.get(), profile_with({}), scene)
                            .get("total")
                            .as_real();
    // The same player is scored again with the id cleared, so his star bonus is in both totals and
    // drops out of the difference.
    star->current_off_ball_intent_id.clear();
    const double fresh = Scorer::score_intent("support_short", star.get(), profile_with({}), scene)
                             .get("total")
                             .as_real();
    EXPECT_DOUBLE_EQ(held - fresh, 10.0);
}

TEST(OffBallIntentScorer, WhatWasLearnedUnderOffBallReachesItsCandidateOnly) {
    testing::FieldServices services;
    auto* learning = services.tree.get_root()->make_child<DecisionLearning>();
    auto runner = make_player(PlayerRole::OFFENSE);
    const engine::Dictionary scene = box_crash_scene();
    const std::vector<std::string> candidates = {"far_post_run", "box_crash"};
    // The learning node is already in the tree here but has recorded nothing, so this pass shows
    // that its mere presence shifts no score.
    for (const Scorer::Scored& scored :
         Scorer::score_intents(candidates, runner.get(), profile_with({}), scene))
        EXPECT_DOUBLE_EQ(scored.adaptation, 0.0) << scored.intent_id;

    // The choice must be recorded before its outcome, since the outcome names only the decision
    // kind, the action and the team. FRANCE has to match the country that make_player gives the
    // runner.
    learning->record_choice("off_ball", "box_crash", runner.get(), scene, 50.0, 0.0, true);
    learning->record_outcome_for_action("off_ball", "box_crash", "FRANCE", 1.0, "scored");
    const std::vector<Scorer::Scored> scored =
        Scorer::score_intents(candidates, runner.get(), profile_with({}), scene);
    // Results keep the order of the candidates, so index 0 is the far-post run, which learned
    // nothing, and index 1 is the box crash.
    EXPECT_DOUBLE_EQ(scored[0].adaptation, 0.0);
    EXPECT_GT(scored[1].adaptation, 0.0);
    EXPECT_DOUBLE_EQ(scored[1].adaptation,
                     learning->get_intent_adjustment("off_ball", "box_crash", runner.get(), scene));
}

}  // namespace
}  // namespace game
