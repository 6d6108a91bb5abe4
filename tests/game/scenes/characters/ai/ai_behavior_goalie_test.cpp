// The CPU goalkeeper: the guard point on his line, the loose-ball claim, the sprint for it and
// the dive.
#include "game/scenes/characters/ai/ai_behavior_goalie.h"

#include <gtest/gtest.h>

#include "game/scenes/characters/player_field.h"

namespace game {
namespace {

using testing::PlayerField;

// FRANCE's keeper on a line in front of the home goal (x 44), the ball far away and loose.
struct KeeperField : PlayerField {
    // The cast leaves `ai` null if the keeper was given some other behaviour, which is why the
    // first test asserts it before using it. The mouth's bounds and centre are read from the goal
    // itself, so the cases below can be written relative to them.
    KeeperField() {
        keeper = spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
        ai = dynamic_cast<AIBehaviorGoalie*>(keeper->current_ai_behavior.get());
        top_y = home_goal->get_top_target_position().y;
        bottom_y = home_goal->get_bottom_target_position().y;
        centre = home_goal->get_center_target_position();
    }
    // Sets position and height only. Velocity, carrier and shot context stay as an earlier step
    // left them, so a test that depends on those must set them itself.
    void ball_at(engine::Vector2 at, double height = 0.0) {
        ball->set_position(at);
        ball->height = height;
    }
    Player* keeper = nullptr;
    AIBehaviorGoalie* ai = nullptr;
    double top_y = 0.0;
    double bottom_y = 0.0;
    engine::Vector2 centre;
};

// The ball stands at x 425, far outside claiming range, so the movement comes from guarding alone.
// The guard point has the keeper's spawn x, 60, and the ball's y clamped between the two targets.
// Within 10 units of it the speed shrinks with the distance: 5 away gives 5 / 10 of 100, so 50,
// while 20 away still gives the full 100.
TEST(AIBehaviorGoalie, MirrorsTheBallWithinTheMouthOnHisLineAndSlowsOverTheLastTenUnits) {
    KeeperField f;
    ASSERT_NE(f.ai, nullptr);
    ASSERT_LT(f.top_y, f.bottom_y);
    struct Case {
        const char* what;
        engine::Vector2 keeper_at;
        double ball_y;
        engine::Vector2 velocity;  // speed 100
    };
    const Case cases[] = {
        {"ball above the mouth: the top target's y", {60, 190}, f.top_y - 60, {0, -100}},
        {"ball below the mouth: the bottom target's y", {60, 190}, f.bottom_y + 60, {0, 100}},
        {"5 from the guard point: half speed", {60, 190}, 195, {0, 50}},
        {"on the guard point: still", {60, 190}, 190, {0, 0}},
        {"off his line: back to the spawn x", {80, 190}, 190, {-100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moving him leaves his spawn position alone, and that position fixes his line. This is
        // what makes x 80 count as 20 off it.
        f.keeper->set_position(c.keeper_at);
        f.ball_at({425, c.ball_y});
        f.ai->perform_ai_movement();
        EXPECT_NEAR(f.keeper->get_velocity().x, c.velocity.x, 1e-9);
        EXPECT_NEAR(f.keeper->get_velocity().y, c.velocity.y, 1e-9);
    }
}

// Each limit is tried as a pair, the last value that still claims beside the first that does not,
// so a limit moved by one unit fails a row.
TEST(AIBehaviorGoalie, ClaimsOnlyALowLooseBallCloseToHisGoalMouth) {
    KeeperField f;
    struct Case {
        const char* what;
        engine::Vector2 offset;  // from the goal centre
        double height;
        bool claimed;
    };
    const double to_top = f.top_y - f.centre.y;        // negative
    const double to_bottom = f.bottom_y - f.centre.y;  // positive
    const Case cases[] = {
        {"80 out at height 10", {80, 0}, 10.0, true},
        {"80 out at height 11", {80, 0}, 11.0, false},
        {"96 out", {96, 0}, 0.0, true},
        {"97 out", {97, 0}, 0.0, false},
        {"16 above the top target", {20, to_top - 16}, 0.0, true},
        {"17 above the top target", {20, to_top - 17}, 0.0, false},
        {"16 below the bottom target", {20, to_bottom + 16}, 0.0, true},
        {"17 below the bottom target", {20, to_bottom + 17}, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.ball_at(f.centre + c.offset, c.height);
        EXPECT_EQ(f.ai->should_claim_loose_goal_ball(), c.claimed);
    }

    // At 40 out and on the ground the ball is well inside the limits tested above, so possession
    // is the only reason left to refuse the claim.
    f.ball_at(f.centre + engine::Vector2{40, 0});
    f.carry(f.keeper);
    EXPECT_FALSE(f.ai->should_claim_loose_goal_ball()) << "his own ball";
    // He is put off his line so that the guard point lies a real distance away. The ball is 40
    // below the bottom target, so the expected point is clamped to that target. The dot product of
    // two unit vectors is 1 only when they point the same way, which tests his direction whatever
    // his speed.
    f.keeper->set_position(f.centre + engine::Vector2{40, 0});
    f.ball_at({f.keeper->get_position().x, f.bottom_y + 40});
    f.ai->perform_ai_movement();
    const engine::Vector2 to_guard =
        f.keeper->get_position().direction_to({f.keeper->spawn_position.x, f.bottom_y});
    EXPECT_GT(f.keeper->get_velocity().length(), 0.0);
    EXPECT_NEAR(f.keeper->get_velocity().normalized().dot(to_guard), 1.0, 1e-9)
        << "holding it, he still steers to his guard point";
}

TEST(AIBehaviorGoalie, RunsAtAClaimedBallAndSprintsOnlyFromFiftyFourAway) {
    KeeperField f;
    f.keeper->set_position({60, 190});
    f.ball_at({110, 190});  // 50 away, 66 from the goal centre
    const engine::Vector2 force = f.ai->get_goalie_steering_force();
    EXPECT_NEAR(force.x, 1.0, 1e-9) << "full force at the ball";
    EXPECT_FALSE(f.ai->should_request_goalie_sprint(force));
    // Now 76 from the goal centre, the ball is still within claiming range, so what changes is its
    // distance from the keeper.
    f.ball_at({120, 190});  // 60 away
    EXPECT_TRUE(f.ai->should_request_goalie_sprint(f.ai->get_goalie_steering_force()));
    EXPECT_FALSE(f.ai->should_request_goalie_sprint({0.47, 0})) << "too weak a pull";
    // At 60 below the bottom target the ball is past the 16-unit margin. Even a full force then
    // earns no sprint.
    f.ball_at({120, f.bottom_y + 60});  // no claim: guarding
    EXPECT_FALSE(f.ai->should_request_goalie_sprint({1, 0}));
}

// With the keeper's line at x 60, a ball at x 130 moving at 200 has 70 units to cover and arrives
// in 0.35 s; from x 260 it needs 200 / 200 = 1 s. The aim is set alike in every case, so an aimed
// ball alone must not trigger the dive.
TEST(AIBehaviorGoalie, DivesOnlyAtALooseBallAboutToReachHisLine) {
    enum class Holder { NOBODY, KEEPER, OPPONENT };
    struct Case {
        const char* what;
        engine::Vector2 ball_at, velocity;
        Holder holder;
        bool dives;
    };
    const Case cases[] = {
        {"a loose shot at his goal, at his line in 0.35 s",
         {130, 190},
         {-200, 0},
         Holder::NOBODY,
         true},
        {"the same ball in his hands", {130, 190}, {-200, 0}, Holder::KEEPER, false},
        {"the same ball dribbled by an opponent", {130, 190}, {-200, 0}, Holder::OPPONENT, false},
        {"the same aim, the ball lying still", {130, 190}, {0, 0}, Holder::NOBODY, false},
        {"the same aim, the ball rolling away", {130, 190}, {200, 0}, Holder::NOBODY, false},
        {"the same shot still a second from his line",
         {260, 190},
         {-200, 0},
         Holder::NOBODY,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field for each case, since a dive changes the keeper's state and would carry over
        // into the next one.
        KeeperField f;
        Player* forward = f.spawn("SPAIN", {140, 190}, PlayerRole::OFFENSE);
        f.ball_at(c.ball_at);
        // An aimed shot at FRANCE's goal, its context not cleared yet.
        f.ball->shot_target_goal = f.home_goal;
        f.ball->shot_target_position = f.centre;
        f.ball->velocity = c.velocity;
        if (c.holder == Holder::KEEPER) {
            f.keeper->set_position(
                {60, 170});  // out of the ball's path, so nothing blocks its line
            f.carry(f.keeper);
        }
        if (c.holder == Holder::OPPONENT) f.carry(forward);
        f.ai->perform_ai_decisions();
        EXPECT_EQ(f.keeper->current_state_id == Player::State::DIVING, c.dives);
    }
}

}  // namespace
}  // namespace game
