// The carrier's snapshot: refusals, pressure, teammates ahead, lanes and space, crossing and
// cut-back reach, the box, score and clock.
#include "game/systems/ai/carrier/carrier_tactical_context.h"

#include <gtest/gtest.h>

#include "game/scenes/ball/ball.h"
#include "game/systems/ai/carrier/carrier_field.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Vector2;
using testing::CarrierField;
using Context = CarrierTacticalContext;

// An empty snapshot is the refusal, and the route resolver answers it with an empty route in turn.
TEST(CarrierTacticalContext, OnlyTheBallsOutfieldCarrierGetsASnapshot) {
    CarrierField c;
    Player* keeper = c.place("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* other = c.place("FRANCE", {300, 190});
    // The keeper really has the ball here, so his refusal comes from his role. The other player is
    // refused because the ball is not his.
    c.f.carry(keeper);
    EXPECT_TRUE(Context::build(keeper, c.f.ball).empty());
    EXPECT_TRUE(Context::build(other, c.f.ball).empty());
    Player* carrier = c.carrier_at({400, 190});
    EXPECT_TRUE(Context::build(carrier, nullptr).empty());
    EXPECT_TRUE(Context::build(nullptr, c.f.ball).empty());
    EXPECT_FALSE(Context::build(carrier, c.f.ball).empty());
}

TEST(CarrierTacticalContext, PressureBands) {
    struct Case {
        double distance;
        double expected;
    };
    // Each band includes its outer edge: 18 still gives 0.42, 32 gives 0.26 and 52 gives 0.12. A
    // hundredth further falls into the next band.
    const Case cases[] = {{18, 0.42}, {18.01, 0.26}, {32, 0.26}, {52, 0.12}, {52.01, 0.0}};
    for (const Case& k : cases) {
        CarrierField c;
        Player* carrier = c.carrier_at({400, 190});
        // Placed on the carrier's own height, so the offset in x is the whole distance.
        c.place("SPAIN", {400 + k.distance, 190});
        EXPECT_NEAR(Context::estimate_pressure(carrier, Context::get_opponents(carrier, "FRANCE")),
                    k.expected, 1e-9)
            << k.distance;
    }
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // The three stand about 14.1, 10 and 14.1 away, all in the closest band. Pressure adds up per
    // opponent, 3 x 0.42 = 1.26, and is capped at 1.
    for (double dy : {-10.0, 0.0, 10.0}) c.place("SPAIN", {410, 190 + dy});
    EXPECT_DOUBLE_EQ(Context::estimate_pressure(carrier, Context::get_opponents(carrier, "FRANCE")),
                     1.0);
}

TEST(CarrierTacticalContext, TeammatesAheadNeedMoreThan12AndAreNeverKeepers) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // Exactly 12 ahead, which does not count yet. The keeper and the opponent placed next are far
    // ahead but do not count either.
    c.place("FRANCE", {412, 150});
    c.place("FRANCE", {600, 190}, PlayerRole::GOALIE);
    c.place("SPAIN", {600, 120});
    EXPECT_EQ(Context::build(carrier, c.f.ball).get("forward_teammate_count").as_int(), 0);
    c.place("FRANCE", {412.01, 230});
    // Built again because a snapshot describes the moment it was made; the teammate just placed is
    // missing from the earlier one.
    const Dictionary snapshot = Context::build(carrier, c.f.ball);
    EXPECT_EQ(snapshot.get("forward_teammate_count").as_int(), 1);
    EXPECT_TRUE(snapshot.get("has_forward_teammate").as_bool());
    // Both keepers and the carrier are in the lists.
    EXPECT_EQ(snapshot.get("teammates").as_array().size(), 4u);
    // The man from SPAIN is the one opponent. The four teammates are the carrier, the keeper and
    // the two men near x = 412.
    EXPECT_EQ(snapshot.get("opponents").as_array().size(), 1u);

    // Attacking the other way, "ahead" is toward smaller x.
    CarrierField d;
    Player* away = d.place("SPAIN", {400, 190});
    d.f.carry(away);
    d.place("SPAIN", {300, 190});
    // The sign turns "ahead" round: the teammate at 300 is 100 in front of a player who attacks
    // toward smaller x.
    EXPECT_DOUBLE_EQ(Context::get_forward_direction(away), -1.0);
    EXPECT_EQ(Context::build(away, d.f.ball).get("forward_teammate_count").as_int(), 1);
}

TEST(CarrierTacticalContext, LanesAndThirds) {
    struct LaneCase {
        double y;
        const char* lane;
    };
    // The lanes mirror each other around y = 190, with edges at 26 and 62 from it. An edge belongs
    // to the lane nearer the centre: 164 and 216 are center, 128 and 252 are half lanes.
    const LaneCase lanes[] = {{127.99, "left"},    {128, "half_left"}, {163.99, "half_left"},
                              {164, "center"},     {216, "center"},    {216.01, "half_right"},
                              {252, "half_right"}, {252.01, "right"}};
    // The lane depends on the position alone, so left means small y for both teams.
    for (const LaneCase& k : lanes) EXPECT_EQ(Context::get_lane({400, k.y}), k.lane) << k.y;

    // The cuts fit 34 and 67 percent of a field from x = 44 to 806: 44 + 259.08 = 303.08 and 44 +
    // 510.54 = 554.54. The test points lie a hundredth to either side.
    EXPECT_EQ(Context::get_field_third({303.07, 190}, 1.0), "defensive");
    EXPECT_EQ(Context::get_field_third({303.09, 190}, 1.0), "middle");
    EXPECT_EQ(Context::get_field_third({554.55, 190}, 1.0), "attacking");
    // With the direction reversed the same shares are measured from 806, which puts the cuts at
    // 546.92 and 295.46.
    EXPECT_EQ(Context::get_field_third({546.93, 190}, -1.0), "defensive");
    EXPECT_EQ(Context::get_field_third({295.45, 190}, -1.0), "attacking");
}

TEST(CarrierTacticalContext, OpenSpaceByLaneAndAhead) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 190});
    // Each opponent takes 18 from the 100 of his lane. Two leave 64 on the left; six would take
    // 108 on the right, so the value stops at 0. The empty center keeps its 100.
    for (int i = 0; i < 2; ++i) c.place("SPAIN", {100.0 + i * 20, 100});
    for (int i = 0; i < 6; ++i) c.place("SPAIN", {100.0 + i * 20, 300});
    const Dictionary lanes =
        Context::get_open_space_by_lane(Context::get_opponents(carrier, "FRANCE"));
    EXPECT_DOUBLE_EQ(lanes.get("left").as_real(), 64.0);
    EXPECT_DOUBLE_EQ(lanes.get("right").as_real(), 0.0);
    EXPECT_DOUBLE_EQ(lanes.get("center").as_real(), 100.0);

    struct Case {
        Vector2 opponent;
        double expected;
    };
    // Opponents count from 8 behind the carrier to 130 ahead of him, edges included. Up to 34
    // sideways one costs 28, and at 62 sideways he still costs 12.
    const Case cases[] = {{{392, 224}, 72},     {{391.99, 190}, 100}, {{530, 190}, 72},
                          {{530.01, 190}, 100}, {{450, 252}, 88},     {{450, 252.01}, 100}};
    for (const Case& k : cases) {
        CarrierField d;
        Player* at = d.carrier_at({400, 190});
        d.place("SPAIN", k.opponent);
        EXPECT_DOUBLE_EQ(
            Context::get_open_space_ahead(at, Context::get_opponents(at, "FRANCE"), 1.0),
            k.expected)
            << k.opponent.x << "," << k.opponent.y;
    }
}

TEST(CarrierTacticalContext, CrossAndCutBackReach) {
    struct Case {
        const char* what;
        Vector2 carrier;
        double forward;
        bool cross;
        bool cutback;
    };
    // The goal is passed in separately from the direction, so one case can put it behind the
    // carrier.
    const Vector2 goal{806, 190};
    const Case cases[] = {
        {"left wing 190 from the goal", {616, 100}, 1.0, true, false},
        {"left wing 190.01 from the goal", {615.99, 100}, 1.0, false, false},
        {"goal behind him", {616, 100}, -1.0, false, false},
        {"half lane 92 from the goal", {714, 150}, 1.0, false, true},
        {"centre lane 92 from the goal", {714, 190}, 1.0, false, false},
        {"right wing near the line", {760, 300}, 1.0, true, true},
    };
    // Distance here is measured along x: (616, 100) is 190 from the goal that way, though about
    // 210 in a straight line. A cross needs a wing lane, so the half lane gets none even at 92. A
    // cut-back also works from the half lane, but not from the center.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CarrierField c;
        Player* carrier = c.carrier_at(k.carrier);
        EXPECT_EQ(Context::can_cross(carrier, goal, k.forward), k.cross);
        EXPECT_EQ(Context::can_cutback(carrier, goal, k.forward), k.cutback);
    }
}

// One scene late in the match, checked through build() so that the parts tested singly above are
// seen together in the snapshot.
TEST(CarrierTacticalContext, SnapshotOfScoreClockBoxAndWindows) {
    CarrierField c;
    Player* carrier = c.carrier_at({720, 150}, PlayerRole::OFFENSE);
    carrier->technique = 170;
    // The one outfield teammate, and so the one possible pass window; he also stands in the box
    // beside the carrier.
    c.place("FRANCE", {760, 200});
    c.place("FRANCE", {60, 190}, PlayerRole::GOALIE);
    c.place("SPAIN", {790, 190}, PlayerRole::GOALIE);
    // FRANCE is the home side here, so a goal for the away team makes the difference -1 from the
    // carrier's view.
    c.f.services.manager->current_match->goals_away = 1;
    c.set_time_ratio(0.3);

    const Dictionary snapshot = Context::build(carrier, c.f.ball);
    EXPECT_EQ(snapshot.get("target_goal_position").as_vector2(), Vector2(806, 190));
    EXPECT_EQ(snapshot.get("field_third").as_string(), "attacking");
    EXPECT_EQ(snapshot.get("carrier_lane").as_string(), "half_left");
    EXPECT_NEAR(snapshot.get("distance_to_goal").as_real(),
                Vector2(720, 150).distance_to({806, 190}), 1e-9);
    // The carrier counts; the keepers do not.
    EXPECT_EQ(snapshot.get("box_occupancy").as_dictionary().get("total").as_int(), 2);
    EXPECT_EQ(snapshot.get("score_delta").as_int(), -1);
    EXPECT_NEAR(snapshot.get("time_left_ratio").as_real(), 0.3, 1e-9);
    // Needs both conditions: a goal down and little time left. A share of 0.3 already counts as
    // late for the trailing side.
    EXPECT_TRUE(snapshot.get("trailing_late").as_bool());
    EXPECT_TRUE(snapshot.get("carrier_can_through_pass").as_bool());
    EXPECT_TRUE(snapshot.get("carrier_can_cutback").as_bool());
    EXPECT_GT(snapshot.get("shot_angle_quality").as_real(), 0.0);
    const Array windows = snapshot.get("pass_windows").as_array();
    // Stops the test before get(0) if the list is empty. The keeper behind the carrier gets no
    // window.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(snapshot.get("best_pass_window").as_dictionary(), windows.get(0).as_dictionary());

    // No match on record: level score.
    c.f.services.manager->current_match.reset();
    // The snapshot is still built without a match, and the difference reads 0 as in a drawn one.
    EXPECT_EQ(Context::build(carrier, c.f.ball).get("score_delta").as_int(), 0);
}

}  // namespace
}  // namespace game
