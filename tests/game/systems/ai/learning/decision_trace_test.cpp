/*
 * Tests how a raw decision context becomes a readable record. The context is reduced to scene tags
 * in a fixed order, and a trace joins those tags with the player, the rounded scores and the clock
 * time; the summary and the candidate lists are cleaned separately. The tags and the summary read
 * the same context with different fallbacks, so a change to one must not be carried over to the
 * other unchecked. Comparisons are exact, including the order of tags.
 */
#include "game/systems/ai/learning/decision_trace.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/scenes/characters/player.h"

namespace game {
namespace {

using Tags = std::vector<std::string>;

// The country is fixed to SPAIN so that a test can give the context another one and see which of
// the two wins.
std::unique_ptr<Player> make_player(PlayerRole role, const std::string& name = "Ana Ruiz") {
    auto player = std::make_unique<Player>();
    player->country = "SPAIN";
    player->fullname = name;
    player->role = role;
    return player;
}

// No player is passed, so no role tag appears and the tags come from the context alone. Adding a
// tag, or moving one to another place in the order, breaks these lists.
TEST(DecisionTraceTags, SceneTagsFollowTheContext) {
    struct Case {
        const char* what;
        engine::Dictionary context;
        Tags tags;
    };
    // Several rows sit right at a limit. Pressure counts from 0.65, a lane is safe at 0.22 and bad
    // at 0.65, and a missing lane risk gives neither tag. Late does not mean the same for both
    // sides: a trailing team is late at 0.34, while a leading one is not at 0.3 but is at 0.29.
    const std::vector<Case> cases = {
        {"an empty context is a clean carry in a tied game", {}, {"clean_carry", "tied"}},
        {"pressure alone at the threshold",
         {{"carrier_pressure", 0.65}, {"pressure_count", 0}},
         {"under_pressure", "tied"}},
        {"light pressure is not yet a clean carry",
         {{"carrier_pressure", 0.2}, {"pressure_count", 0}},
         {"tied"}},
        {"one presser spoils a clean carry",
         {{"carrier_pressure", 0.1}, {"pressure_count", 1}},
         {"tied"}},
        {"two pressers, clean lane",
         {{"carrier_pressure", 0.0}, {"pressure_count", 2}, {"pass_lane_risk", 0.22}},
         {"under_pressure", "safe_lane", "tied"}},
        {"shot pressure stands in for carrier pressure",
         {{"shot_pressure", 0.9}, {"pass_lane_risk", 0.65}},
         {"under_pressure", "bad_lane_risk", "tied"}},
        {"carrier pressure wins over shot pressure",
         {{"carrier_pressure", 0.1}, {"shot_pressure", 0.9}},
         {"clean_carry", "tied"}},
        {"late and behind",
         {{"score_delta", -1}, {"time_left_ratio", 0.34}},
         {"clean_carry", "trailing", "late_trailing_attack"}},
        {"ahead at 0.3 is not yet late",
         {{"score_delta", 1}, {"time_left_ratio", 0.3}},
         {"clean_carry", "leading"}},
        {"ahead and late",
         {{"score_delta", 2}, {"time_left_ratio", 0.29}},
         {"clean_carry", "leading", "late_leading_protect"}},
        {"a fractional score difference drops its fraction",
         {{"score_delta", -0.5}},
         {"clean_carry", "tied"}},
        {"ball lane stands in for carrier lane; only some phases tag",
         {{"field_third", "attacking"}, {"ball_lane", "left"}, {"phase", "penalty_kick"}},
         {"clean_carry", "tied", "third_attacking", "lane_left"}},
        {"phase, creator, threat run and shot window",
         {{"phase", "contact"},
          {"carrier_intent", "wait_for_run"},
          {"receiver_intent", "far_post_run"},
          {"distance_to_goal", 155.0},
          {"shot_angle_quality", 0.52}},
         {"clean_carry", "tied", "phase_contact", "creator_pause", "threat_run_available",
          "shot_window"}},
        {"a poor angle closes the shot window; direct carry",
         {{"carrier_intent", "force_depth"},
          {"distance_to_goal", 100.0},
          {"shot_angle_quality", 0.51}},
         {"clean_carry", "tied", "direct_carry"}},
        {"the best pass target's intent wins over the receiver's",
         {{"best_pass_target_intent", "hold_width"},
          {"receiver_intent", "box_crash"},
          {"carrier_intent", "recycle_hold"}},
         {"clean_carry", "tied", "secure_carry"}},
        {"a value of the wrong type counts as absent",
         {{"carrier_pressure", "high"}, {"distance_to_goal", "near"}},
         {"clean_carry", "tied"}},
    };
    // One builder serves all the rows, so a tag that carried over from one context to the next
    // would show up as a mismatch.
    DecisionTrace builder;
    for (const Case& c : cases) {
        EXPECT_EQ(builder.build_scene_tags(nullptr, c.context), c.tags) << c.what;
    }
}

// A pressure of 0.4 is too high for a clean carry and too low for under_pressure, so "tied" is the
// single scene tag and the role tag stands out after it. The goalie gets none.
TEST(DecisionTraceTags, RoleTagForOutfieldPlayersOnly) {
    DecisionTrace builder;
    const std::vector<std::pair<PlayerRole, Tags>> cases = {
        {PlayerRole::GOALIE, {"tied"}},
        {PlayerRole::DEFENSE, {"tied", "role_defense"}},
        {PlayerRole::MIDFIELD, {"tied", "role_midfield"}},
        {PlayerRole::OFFENSE, {"tied", "role_offense"}},
    };
    for (const auto& [role, tags] : cases) {
        auto player = make_player(role);
        EXPECT_EQ(builder.build_scene_tags(player.get(), {{"carrier_pressure", 0.4}}), tags);
    }
}

// The first occurrence keeps its place, so cleaning does not disturb the order the tags were built
// in.
TEST(DecisionTraceTags, DedupeDropsEmptyAndRepeatedTags) {
    EXPECT_EQ(DecisionTrace::dedupe_tags({"a", "", "b", "a", "c", "b"}), (Tags{"a", "b", "c"}));
}

TEST(DecisionTraceRecord, TraceOfAPlayerAndOfNoPlayer) {
    // The trace takes its time from the engine clock, so the clock is set to a known value first;
    // time_ms below depends on it.
    engine::Clock::reset(5000);
    DecisionTrace builder;
    auto keeper = make_player(PlayerRole::GOALIE, "Iker Sol");
    // The context names another country than the keeper's. His own wins while there is a player,
    // and the context's is used for the trace without one.
    const engine::Dictionary context{{"country", "FRANCE"}, {"score_delta", 1}};

    // Scores are stored to two decimals: 61.238 becomes 61.24, 1.004 becomes 1, and their sum of
    // 62.242 becomes 62.24.
    engine::Dictionary trace = builder.build_choice_trace(
        7, "command_keeper", "catch", keeper.get(), context, 61.238, 1.004, true);
    EXPECT_EQ(trace.get("id").as_int(), 7);
    EXPECT_EQ(trace.get("type").as_string(), "command_keeper");
    EXPECT_EQ(trace.get("action_id").as_string(), "catch");
    EXPECT_EQ(trace.get("player").as_string(), "SPAIN:Iker Sol");
    EXPECT_EQ(trace.get("country").as_string(), "SPAIN");
    EXPECT_EQ(trace.get("role").as_int(), 0);
    EXPECT_TRUE(trace.get("selected").as_bool());
    EXPECT_DOUBLE_EQ(trace.get("base_score").as_real(), 61.24);
    EXPECT_DOUBLE_EQ(trace.get("adjustment").as_real(), 1.0);
    EXPECT_DOUBLE_EQ(trace.get("final_score").as_real(), 62.24);
    EXPECT_EQ(trace.get("tags").as_array(), (engine::Array{"clean_carry", "leading"}));
    EXPECT_EQ(trace.get("time_ms").as_int(), 5000);

    engine::Dictionary anonymous =
        builder.build_choice_trace(8, "carrier", "dribble", nullptr, context, 0, 0, false);
    EXPECT_EQ(anonymous.get("player").as_string(), "");
    // A goalie is stored as role 0, so a missing player needs a value outside the roles, and -1
    // keeps the two apart.
    EXPECT_EQ(anonymous.get("role").as_int(), -1);
    EXPECT_EQ(anonymous.get("country").as_string(), "FRANCE");
    EXPECT_FALSE(anonymous.get("selected").as_bool());
}

// The fallbacks given to as_real and as_string here differ from the expected values on purpose: a
// key that is missing from the summary would return -1 or "x" and fail, so a 0 or an empty text
// must really be stored.
TEST(DecisionTraceRecord, SummaryHasDefaultsOfItsOwn) {
    DecisionTrace builder;
    engine::Dictionary empty = builder.summarize_context({});
    // Unlike the tags, a missing lane risk, distance or angle reads as 0 here.
    EXPECT_DOUBLE_EQ(empty.get("pass_lane_risk").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(empty.get("distance_to_goal").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(empty.get("shot_angle_quality").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(empty.get("time_left_ratio").as_real(-1), 1.0);
    EXPECT_EQ(empty.get("carrier_lane").as_string("x"), "");

    // The ball lane stands in for the carrier's lane as it does for the tags, but shot pressure
    // does not replace carrier pressure, and receiver_intent does not fill best_receiver_intent.
    // The count loses its fraction, from 2.7 to 2, while the distance is rounded to 120.46.
    engine::Dictionary summary = builder.summarize_context({{"shot_pressure", 0.9},
                                                            {"ball_lane", "right"},
                                                            {"receiver_intent", "box_crash"},
                                                            {"pressure_count", 2.7},
                                                            {"distance_to_goal", 120.456}});
    EXPECT_DOUBLE_EQ(summary.get("carrier_pressure").as_real(-1), 0.0);
    EXPECT_EQ(summary.get("carrier_lane").as_string(), "right");
    EXPECT_EQ(summary.get("best_receiver_intent").as_string("x"), "");
    EXPECT_EQ(summary.get("pressure_count").as_int(), 2);
    EXPECT_DOUBLE_EQ(summary.get("distance_to_goal").as_real(), 120.46);
}

// The 5 is not a dictionary and is dropped, and the other two keep their order. A missing score
// becomes 0 and is not worked out from the others, so shoot has a final score of 0 despite its
// base of 61.24.
TEST(DecisionTraceRecord, CandidatesAreCleaned) {
    DecisionTrace builder;
    engine::Array cleaned = builder.sanitize_candidates(
        {engine::Dictionary{{"action_id", "shoot"}, {"base_score", 61.238}}, 5,
         engine::Dictionary{{"action_id", "pass"}, {"final_score", 3.005}}});
    ASSERT_EQ(cleaned.size(), 2u);
    engine::Dictionary shoot = cleaned[0].as_dictionary();
    EXPECT_EQ(shoot.get("action_id").as_string(), "shoot");
    EXPECT_DOUBLE_EQ(shoot.get("base_score").as_real(), 61.24);
    EXPECT_DOUBLE_EQ(shoot.get("adjustment").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(shoot.get("final_score").as_real(-1), 0.0);
    EXPECT_EQ(cleaned[1].as_dictionary().get("action_id").as_string(), "pass");
    EXPECT_DOUBLE_EQ(cleaned[1].as_dictionary().get("final_score").as_real(), 3.01);
}

// Candidates come in two forms, plain structs and dictionaries, and both must clean to the same
// result. NaN and infinity are included because they have to become 0: NaN does not equal itself,
// so one that slipped through could not be compared. The last check pins that 0 directly, as two
// equal arrays could share a wrong value.
TEST(DecisionTraceRecord, PlainCandidatesAreCleanedAsTheirRecordsWould) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<DecisionTrace::Candidate> plain = {
        {"shoot", 61.238, 1.004, 62.242}, {"pass", nan, -inf, 3.005}, {"", 0.0, 0.0, 0.0}};
    engine::Array records;
    for (const DecisionTrace::Candidate& c : plain)
        records.push_back(engine::Dictionary{{"action_id", c.action_id},
                                             {"base_score", c.base_score},
                                             {"adjustment", c.adjustment},
                                             {"final_score", c.final_score}});
    DecisionTrace builder;
    EXPECT_EQ(builder.sanitize_candidates(plain), builder.sanitize_candidates(records));
    EXPECT_DOUBLE_EQ(
        builder.sanitize_candidates(plain)[1].as_dictionary().get("base_score").as_real(-1), 0.0);
}

}  // namespace
}  // namespace game
