// Pass windows to the carrier's teammates and the action recommended after his intent.
#include "game/systems/ai/carrier/pass_trigger_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/systems/ai/carrier/carrier_field.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Variant;
using engine::Vector2;
using testing::CarrierField;
using Evaluator = PassTriggerEvaluator;

// Stores the intent in the same three keys a runner's own choice would fill: the id names the kind
// of run, the target position is where the ball should meet him, and the total is the strength of
// the run. A player who never passes through here counts as having no intent.
void run(Player* player, const char* intent, Vector2 target, double score) {
    player->set_current_off_ball_intent(
        Dictionary{{"intent_id", intent}, {"target_position", target}, {"total", score}});
}

// A snapshot as the carrier's context would hand it over, attacking toward larger x.
Dictionary snapshot_of(Player* carrier, const Array& teammates, const Array& opponents,
                       Vector2 goal = {806, 190}) {
    // The defaults describe a calm moment: level score, full time left, light pressure and one
    // teammate ahead. Two keys are left out on purpose of the test at hand:
    // carrier_can_through_pass, which a test sets when the pass may be played, and pass_windows,
    // which has to be set before recommend_action can pick a pass from it.
    return Dictionary{
        {"carrier", Variant(carrier)},  {"teammates", teammates}, {"opponents", opponents},
        {"target_goal_position", goal}, {"forward", 1.0},         {"forward_teammate_count", 1},
        {"carrier_pressure", 0.3},      {"score_delta", 0},       {"time_left_ratio", 1.0}};
}

// Follows one run from window to action. The lane goes from (400, 170) to the run's target (560,
// 170), not to the runner's present spot, so it is 160 long. The guard's x comes from Pythagoras:
// 40² - 18² = 1276, whose root is about 35.7, which puts him 40 from the carrier and 18 off the
// lane.
TEST(PassTriggerEvaluator, ADiagonalRunIntoSpaceIsAThreatWindow) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 170});
    Player* runner = c.place("FRANCE", {480, 150});
    run(runner, "diagonal_run", {560, 170}, 60);
    // 18 off the lane at a quarter of its length, and one 21 from the runner.
    Player* lane_guard = c.place("SPAIN", {400 + std::sqrt(40.0 * 40 - 18 * 18), 152});
    // He stands 150 - 129 = 21 from where the runner is now, but about 90 from the target of the
    // run. The low receiver space of 0.3 below goes with the first distance, so moving the runner
    // changes it even when the target stays.
    Player* marker = c.place("SPAIN", {480, 129});
    Dictionary snapshot = snapshot_of(carrier, Array{Variant(carrier), Variant(runner)},
                                      Array{Variant(lane_guard), Variant(marker)}, {760, 170});
    snapshot.set("carrier_can_through_pass", true);

    const Array windows = Evaluator::build_windows(carrier, snapshot);
    // The carrier is in his own teammates list, so a single window also shows that he is not
    // offered a pass to himself.
    ASSERT_EQ(windows.size(), 1u);
    const Dictionary window = windows.get(0).as_dictionary();
    EXPECT_EQ(window.get("receiver").as_object<Player>(), runner);
    EXPECT_EQ(window.get("target_position").as_vector2(), Vector2(560, 170));
    EXPECT_EQ(window.get("pass_kind").as_string(), "through");
    EXPECT_DOUBLE_EQ(window.get("lane_risk").as_real(), 0.62);
    EXPECT_DOUBLE_EQ(window.get("receiver_space").as_real(), 0.3);
    EXPECT_DOUBLE_EQ(window.get("arrival_alignment").as_real(), 0.9);
    EXPECT_DOUBLE_EQ(window.get("threat_score").as_real(), 95.0);
    EXPECT_DOUBLE_EQ(window.get("score").as_real(), 75.0);
    EXPECT_DOUBLE_EQ(window.get("route_height_velocity").as_real(), 4.0);
    EXPECT_DOUBLE_EQ(window.get("route_cut_difficulty").as_real(), 1.45);
    EXPECT_DOUBLE_EQ(window.get("route_speed_multiplier").as_real(), 1.16);

    // Waiting for that run for 600 ms: the threshold drops to 71 and he plays it.
    snapshot.set("pass_windows", windows);
    // The start time is set relative to the fixture's clock, so the age is 600 ms whatever that
    // clock reads. The score of 75 then clears the lowered threshold by 4.
    carrier->current_carrier_intent_since_msec = c.f.now() - 600;
    const Dictionary action = Evaluator::recommend_action(carrier, snapshot, "wait_for_run");
    EXPECT_EQ(action.get("type").as_string(), "pass");
    EXPECT_EQ(action.get("trigger_reason").as_string(), "threat_window");
    EXPECT_EQ(action.get("target").as_object<Player>(), runner);
    EXPECT_DOUBLE_EQ(action.get("trigger_score").as_real(), 75.0);
    // The route figures travel from the window into the action, so whoever plays the pass needs no
    // second look at the window.
    EXPECT_DOUBLE_EQ(action.get("route_cut_difficulty").as_real(), 1.45);
}

TEST(PassTriggerEvaluator, WhoGetsAWindow) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    Player* idle = c.place("FRANCE", {450, 250});
    Player* keeper = c.place("FRANCE", {60, 190}, PlayerRole::GOALIE);
    const Array mates{Variant(carrier), Variant(idle), Variant(keeper)};
    // There are no opponents here, so neither lane nor marking takes anything off the score that
    // is worked out below.
    const Array windows = Evaluator::build_windows(carrier, snapshot_of(carrier, mates, Array{}));
    ASSERT_EQ(windows.size(), 1u);  // never the keeper
    const Dictionary window = windows.get(0).as_dictionary();
    // No intent: to his feet, a short pass, alignment 0.5 and the score cut to 72 %.
    EXPECT_EQ(window.get("target_position").as_vector2(), Vector2(450, 250));
    EXPECT_EQ(window.get("pass_kind").as_string(), "short");
    EXPECT_DOUBLE_EQ(window.get("arrival_alignment").as_real(), 0.5);
    // The distance is about 361, and 361 x 0.34 is about 122.7, so the raw value is negative and
    // the clamp brings it to 0. The expected score is therefore (28 + 14 + 5) x 0.72 = 33.84.
    // Without the lower clamp the far goal would pull the score down further.
    const double threat =
        std::clamp(100 - Vector2(450, 250).distance_to({806, 190}) * 0.34, 0.0, 100.0);
    EXPECT_NEAR(window.get("score").as_real(), (28 + 14 + 5 + threat * 0.24) * 0.72, 0.006);

    // A forward with nobody ahead of him gets no windows at all.
    carrier->role = PlayerRole::OFFENSE;
    // The mates are the same as before, and the one who got a window is still free. The role
    // together with the count of 0 is what empties the list, since snapshot_of would have put 1
    // there.
    Dictionary alone = snapshot_of(carrier, mates, Array{});
    alone.set("forward_teammate_count", 0);
    EXPECT_TRUE(Evaluator::build_windows(carrier, alone).empty());
    // A snapshot without any keys yields an empty list as well, so a caller need not check it
    // first.
    EXPECT_TRUE(Evaluator::build_windows(carrier, Dictionary()).empty());
}

// Both Spanish players are level with the middle of a 100 long lane, so only their sideways
// distance differs: 0 gives the full risk of 1, and 24.01 gives none. The French player stands on
// the very same spot as the first and counts for nothing, because the country passed in is his
// own.
TEST(PassTriggerEvaluator, LaneRisk) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    Player* middle = c.place("SPAIN", {450, 190});
    Player* off_lane = c.place("SPAIN", {450, 214.01});
    Player* own = c.place("FRANCE", {450, 190});
    const Vector2 from{400, 190};
    const Vector2 to{500, 190};
    EXPECT_DOUBLE_EQ(Evaluator::estimate_lane_risk(from, to, Array{Variant(off_lane)}, "FRANCE"),
                     0.0);
    EXPECT_DOUBLE_EQ(Evaluator::estimate_lane_risk(from, to, Array{Variant(own)}, "FRANCE"), 0.0);
    // The harmless opponent comes first in the list, so the 1.0 shows that the search goes on past
    // him and that he does not dilute the danger of the second.
    EXPECT_DOUBLE_EQ(Evaluator::estimate_lane_risk(
                         from, to, Array{Variant(off_lane), Variant(middle)}, "FRANCE"),
                     1.0);
    (void)carrier;
}

TEST(PassTriggerEvaluator, ThroughBallUnderHeavyPressureLosesItsEdge) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    Player* runner = c.place("FRANCE", {450, 150});
    run(runner, "left_channel_run", {560, 110}, 50);
    const Array mates{Variant(carrier), Variant(runner)};
    Dictionary calm = snapshot_of(carrier, mates, Array{});
    calm.set("carrier_can_through_pass", true);
    // This snapshot differs from the calm one in two ways: the pressure is 0.83 instead of 0.3,
    // and carrier_can_through_pass is not set. The gap of 18 covers both together.
    Dictionary pressed = snapshot_of(carrier, mates, Array{});
    pressed.set("carrier_pressure", 0.83);
    const double calm_score =
        Evaluator::build_windows(carrier, calm).get(0).as_dictionary().get("score").as_real();
    const double pressed_score =
        Evaluator::build_windows(carrier, pressed).get(0).as_dictionary().get("score").as_real();
    // The tolerance leaves room for two scores that are each rounded to hundredths, which can
    // shift their difference by up to 0.01.
    EXPECT_NEAR(calm_score - pressed_score, 18.0, 0.011);
}

TEST(PassTriggerEvaluator, ThreatPassThresholds) {
    // One decision per row. The score and kind go into the window, the third and the late deficit
    // into the snapshot, and intent, pressure and age are passed directly.
    struct Case {
        const char* what;
        const char* kind;
        double score;
        const char* intent;
        double pressure;
        int64_t age_ms;
        const char* third;
        bool trailing_late;
        bool expected;
    };
    // Rows come mostly in pairs on either side of a limit, and the limit itself is accepted: 59
    // passes and 58.99 does not. The final third takes 8 points off a free drive, from 88 to 80.
    // While shooting, the kind counts before the score: a cross of 95 is refused at pressure 0.69,
    // yet one of 74 is taken at 0.7.
    const Case cases[] = {
        {"cut-back under every reduction: 59", "cutback", 59, "cross_setup", 0.72, 520, "attacking",
         true, true},
        {"just below it", "cutback", 58.99, "cross_setup", 0.72, 520, "attacking", true, false},
        {"free drive, early, mid-field: 88", "through", 87.99, "drive_center", 0.3, 100, "middle",
         false, false},
        {"free drive at 88", "through", 88, "drive_center", 0.3, 100, "middle", false, true},
        {"drive in the final third: 80", "through", 80, "drive_center", 0.3, 100, "attacking",
         false, true},
        {"drive in the final third below 80", "through", 79.99, "drive_center", 0.3, 100,
         "attacking", false, false},
        {"shooting: a cross is refused below pressure 0.7", "cross", 95, "shoot_window", 0.69, 0,
         "attacking", false, false},
        {"shooting under pressure 0.7: a cross at 74", "cross", 74, "shoot_window", 0.7, 0,
         "attacking", false, true},
        {"shooting: a cut-back is still fine", "cutback", 72, "shoot_window", 0.1, 0, "attacking",
         false, true},
        {"a switch ignores the late deficit", "switch", 81.99, "recycle_hold", 0.1, 0, "middle",
         true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Dictionary window{{"pass_kind", k.kind}, {"score", k.score}};
        const Dictionary snapshot{{"field_third", k.third}, {"trailing_late", k.trailing_late}};
        EXPECT_EQ(
            Evaluator::should_take_threat_pass(window, k.intent, k.pressure, k.age_ms, snapshot),
            k.expected);
    }
}

TEST(PassTriggerEvaluator, ShotReleaseAndWaitTimeout) {
    CarrierField c;
    Player* carrier = c.carrier_at({700, 190});
    Player* mate = c.place("FRANCE", {650, 250});
    // Windows are written by hand here, so their scores are exact and do not depend on
    // build_windows.
    const auto window = [&](const char* kind, double score) {
        return Dictionary{{"receiver", Variant(mate)}, {"pass_kind", kind}, {"score", score}};
    };
    const auto situation = [&](double pressure, Array windows) {
        return Dictionary{{"carrier_pressure", pressure},
                          {"shot_angle_quality", 0.54},
                          {"distance_to_goal", 158.0},
                          {"pass_windows", windows}};
    };

    // Pressure 0.62 still allows the shot and 0.63 stops it. The trigger score is the angle
    // quality of 0.54 on a scale of 100. With no windows to fall back on, the refused shot leaves
    // an empty action.
    Dictionary shot =
        Evaluator::recommend_action(carrier, situation(0.62, Array{}), "shoot_window");
    EXPECT_EQ(shot.get("type").as_string(), "shoot");
    EXPECT_EQ(shot.get("trigger_reason").as_string(), "clean_shot_window");
    EXPECT_DOUBLE_EQ(shot.get("trigger_score").as_real(), 54.0);
    EXPECT_TRUE(
        Evaluator::recommend_action(carrier, situation(0.63, Array{}), "shoot_window").empty());

    // The same short pass at 61 is released at pressure 0.6 and held at 0.59, so it is the
    // pressure and not the score that triggers it.
    const Array safe{window("short", 61)};
    EXPECT_EQ(Evaluator::recommend_action(carrier, situation(0.6, safe), "drive_center")
                  .get("trigger_reason")
                  .as_string(),
              "pressure_release");
    EXPECT_TRUE(
        Evaluator::recommend_action(carrier, situation(0.59, safe), "drive_center").empty());

    // The wait counts from the intent stored before this evaluation; none stored, no wait.
    const Array ready{window("short", 65)};
    EXPECT_TRUE(
        Evaluator::recommend_action(carrier, situation(0.1, ready), "wait_for_run").empty());
    // A start time 800 ms back is the one thing that changes from the refused call above: the same
    // window at 65 is now played.
    carrier->current_carrier_intent_since_msec = c.f.now() - 800;
    const Dictionary pass =
        Evaluator::recommend_action(carrier, situation(0.1, ready), "wait_for_run");
    EXPECT_EQ(pass.get("trigger_reason").as_string(), "wait_timeout");
    EXPECT_EQ(pass.get("window").as_dictionary(), ready.get(0).as_dictionary());
    // The stored start time is still 800 ms old, but the intent is now a drive. The timeout
    // belongs to waiting, so an old drive does not force a pass.
    EXPECT_TRUE(
        Evaluator::recommend_action(carrier, situation(0.1, ready), "drive_center").empty());
}

}  // namespace
}  // namespace game
