// The off-ball snapshot: when there is one at all, lanes, thirds, pressure, crosses, the
// defensive line, the box zones, teammates' runs, open lanes, score and clock.
#include "game/systems/ai/off_ball/off_ball_tactical_context.h"

#include <gtest/gtest.h>

#include "game/scenes/characters/player_field.h"

namespace game {
namespace {

using Context = OffBallTacticalContext;
using engine::Vector2;
using testing::PlayerField;

// An empty snapshot is how the builder says that no off-ball decision is due. The cases run from a
// loose ball to a rival's and then a teammate's, and only the last, asked for someone other than
// the carrier, gives a filled one.
TEST(OffBallTacticalContext, OnlyATeammateOfTheCarrierGetsASnapshot) {
    PlayerField f;
    Player* runner = f.spawn("FRANCE", {400, 190});
    Player* mate = f.spawn("FRANCE", {450, 190});
    Player* rival = f.spawn("SPAIN", {500, 190});
    EXPECT_TRUE(Context::build(runner, f.ball).empty()) << "nobody carries the ball";
    f.carry(rival);
    EXPECT_TRUE(Context::build(runner, f.ball).empty()) << "the other side has it";
    f.carry(runner);
    EXPECT_TRUE(Context::build(runner, f.ball).empty()) << "the carrier decides no run";
    EXPECT_TRUE(Context::build(nullptr, f.ball).empty());
    EXPECT_TRUE(Context::build(mate, nullptr).empty());
    const engine::Dictionary snapshot = Context::build(mate, f.ball);
    ASSERT_FALSE(snapshot.empty());
    EXPECT_EQ(snapshot.get("carrier").as_object<Player>(), runner);
    // France attacks towards larger x, so forward is 1 and the target is the away goal. Distances
    // and thirds are read along this sign.
    EXPECT_DOUBLE_EQ(snapshot.get("forward").as_real(), 1.0);
    EXPECT_EQ(snapshot.get("target_goal_position").as_vector2(),
              f.away_goal->get_center_target_position());
}

// The lanes mirror each other around y 190, with edges 26 and 62 away from it. A point exactly on
// 128, 164 or 216 belongs to the lane nearer the centre.
TEST(OffBallTacticalContext, LanesAndThirdsSplitTheFieldAtTheirEdges) {
    struct LaneCase {
        double y;
        const char* lane;
    };
    for (const LaneCase& c :
         {LaneCase{127.9, "left"}, LaneCase{128, "half_left"}, LaneCase{164, "center"},
          LaneCase{216, "center"}, LaneCase{216.1, "half_right"}, LaneCase{252.1, "right"}}) {
        EXPECT_EQ(Context::get_lane({400, c.y}), c.lane) << c.y;
    }
    EXPECT_EQ(Context::get_field_third({300, 190}, 1.0), "defensive");
    // The same x changes its third when the attacking direction flips, so a third means nothing
    // without the sign.
    EXPECT_EQ(Context::get_field_third({300, 190}, -1.0), "middle");
    EXPECT_EQ(Context::get_field_third({800, 190}, 1.0), "attacking");
}

TEST(OffBallTacticalContext, PressureCrossesAndTheDefensiveLine) {
    PlayerField f;
    Player* subject = f.spawn("FRANCE", {400, 190});
    std::vector<Player*> close = {f.spawn("SPAIN", {410, 190}), f.spawn("SPAIN", {390, 190}),
                                  f.spawn("SPAIN", {400, 180})};
    // Each of the three rivals is 10 away and adds 0.42, and the sum is capped. Only the players
    // in the list count: the next call sees a single rival 40 away, although the other three are
    // still on the field.
    EXPECT_DOUBLE_EQ(Context::estimate_pressure(subject, close), 1.0) << "1.26 held at 1";
    EXPECT_DOUBLE_EQ(Context::estimate_pressure(subject, {f.spawn("SPAIN", {440, 190})}), 0.12);

    const Vector2 goal = {806, 190};
    Player* winger = f.spawn("FRANCE", {806 - 180, 100});
    // From 180 short of the goal a cross is on, and from 186 it is not, with the winger in the
    // same wide lane both times.
    EXPECT_TRUE(Context::can_cross(winger, goal, 1.0));
    EXPECT_FALSE(Context::can_cross(winger, goal, -1.0)) << "crossing away from the goal";
    winger->set_position({806 - 186, 100});
    EXPECT_FALSE(Context::can_cross(winger, goal, 1.0));
    winger->set_position({806 - 80, 190});
    EXPECT_FALSE(Context::can_cutback(winger, goal, 1.0)) << "a central carrier cuts back nothing";
    // Same distance from the goal as before; only the lane has changed, from the centre at y 190
    // to half right at 230.
    winger->set_position({806 - 80, 230});
    EXPECT_TRUE(Context::can_cutback(winger, goal, 1.0));

    EXPECT_DOUBLE_EQ(Context::estimate_defense_line_x(close, goal, 1.0), 746.0)
        << "nobody near the goal: 60 in front of it";
    Player* keeper = f.spawn("SPAIN", {790, 190}, PlayerRole::GOALIE);
    std::vector<Player*> back_line = {keeper, f.spawn("SPAIN", {700, 150}),
                                      f.spawn("SPAIN", {660, 230})};
    // The line is the mean of the two defenders, (700 + 660) / 2 = 680. With the keeper at 790
    // included it would come out near 717.
    EXPECT_DOUBLE_EQ(Context::estimate_defense_line_x(back_line, goal, 1.0), 680.0)
        << "the keeper does not count";
}

TEST(OffBallTacticalContext, BoxZonesTeammatesRunsAndOpenLanes) {
    PlayerField f;
    const Vector2 goal = f.away_goal->get_center_target_position();
    std::vector<Player*> mates = {f.spawn("FRANCE", {goal.x - 50, goal.y - 30}),
                                  f.spawn("FRANCE", {goal.x - 50, goal.y + 24}),
                                  f.spawn("FRANCE", {goal.x - 50, goal.y + 40}),
                                  f.spawn("FRANCE", {goal.x - 97, goal.y}),
                                  f.spawn("FRANCE", {goal.x - 10, goal.y}, PlayerRole::GOALIE)};
    // Zones go by y against the goal centre: 30 above is near, 24 below still centre, 40 below
    // far. The mate 97 in front of the goal is outside the box and the goalkeeper is left out, so
    // five players give a total of 3.
    const engine::Dictionary box = Context::get_box_occupancy(mates, goal);
    EXPECT_EQ(box.get("near").as_int(), 1);
    EXPECT_EQ(box.get("center").as_int(), 1) << "exactly 24 below is still the centre";
    EXPECT_EQ(box.get("far").as_int(), 1);
    EXPECT_EQ(box.get("total").as_int(), 3);

    mates[0]->current_off_ball_intent_id = "near_post_run";
    mates[1]->current_off_ball_intent_id = "near_post_run";
    mates[2]->current_off_ball_intent_id = "box_crash";
    // The player who is deciding is passed in to be left out; otherwise his current run would
    // count as a teammate's and be marked down against himself.
    const engine::Dictionary counts = Context::get_teammate_intent_counts(mates, mates[2]);
    EXPECT_EQ(counts.get("near_post_run").as_int(), 2);
    EXPECT_FALSE(counts.has("box_crash")) << "the player's own run is not counted";

    std::vector<Player*> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(f.spawn("SPAIN", {300.0 + i * 10, 190}));
    crowd.push_back(f.spawn("SPAIN", {300, 60}));
    // Lanes start at 100 and each rival in one takes 20, so five in the centre leave 0, the one at
    // y 60 leaves the left at 80, and the empty right keeps 100.
    const engine::Dictionary open = Context::get_open_space_by_lane(crowd);
    EXPECT_DOUBLE_EQ(open.get("center").as_real(), 0.0);
    EXPECT_DOUBLE_EQ(open.get("left").as_real(), 80.0);
    EXPECT_DOUBLE_EQ(open.get("right").as_real(), 100.0);
}

TEST(OffBallTacticalContext, ScoreAndClockComeFromTheMatch) {
    PlayerField f;
    f.services.manager->current_match->goals_home = 2;
    f.services.manager->current_match->goals_away = 1;
    EXPECT_EQ(Context::get_score_delta("FRANCE"), 1);
    EXPECT_EQ(Context::get_score_delta("SPAIN"), -1);
    // A country that is in neither side of the match gets a level score instead of an error.
    EXPECT_EQ(Context::get_score_delta("BRAZIL"), 0);
    f.services.manager->set_match_duration_sec(100);
    f.services.manager->time_left = 25;
    EXPECT_DOUBLE_EQ(Context::get_time_left_ratio(), 0.25);
    // More time left than the match lasts would give 2.5, so the ratio is capped at 1.
    f.services.manager->time_left = 250;
    EXPECT_DOUBLE_EQ(Context::get_time_left_ratio(), 1.0);
}

}  // namespace
}  // namespace game
