/*
 * Drives a ball through a small simulated field and checks its motion and rules against worked
 * numbers: rebounds, shots, passes, reset and kickoff, goal-line tests and aerial duels. A fresh
 * BallField holds the ball; tests set it going through its fields, a direct call or an event, and
 * advance frames with step() where time matters. Velocity and state data can be read straight
 * after a shot or pass, while the flight height is read after a step. A pass keeps its details in
 * the current state, so the state is fetched again after each one.
 */
#include "game/scenes/ball/ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball_field.h"
#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball_states/ball_state.h"

namespace game {
namespace {

using engine::Vector2;
using testing::BallField;

// A shot_height of -1.0 leaves the flight at its default height, whereas 0.0 is a real value that
// keeps the ball on the ground.
std::shared_ptr<CommandResource> shot_command(double speed_multiplier, double shot_height) {
    auto command = std::make_shared<CommandResource>();
    command->id = "shoot";
    command->base_action = "shoot";
    command->shot_speed_multiplier = speed_multiplier;
    command->shot_height = shot_height;
    return command;
}

TEST(BallDrop, BouncesLowerEachTimeAndComesToRest) {
    BallField field;
    Ball* ball = field.add_ball();
    ball->height = 20.0;
    ball->velocity = {60.0, 0.0};

    std::vector<double> rebounds;
    double previous_height_velocity = ball->height_velocity;
    double previous_speed = ball->velocity.length();
    for (int frame = 0; frame < 180; ++frame) {
        field.step();
        // The vertical speed turning from falling to rising marks a bounce. Gravity takes 10/60
        // from it before the landing, so with -2.0 on the previous frame the impact speed is
        // 2.1667 and the rebound 1.7333.
        if (ball->height_velocity > 0.0 && previous_height_velocity <= 0.0) {
            // A landing keeps 0.8 of both speeds (the roll's friction on top of it).
            const double landing = -(previous_height_velocity - 10.0 / 60.0);
            EXPECT_NEAR(ball->height_velocity, landing * 0.8, 1e-9);
            EXPECT_LT(ball->velocity.length(), previous_speed * 0.8 + 1e-9);
            rebounds.push_back(ball->height_velocity);
        }
        EXPECT_GE(ball->height, 0.0);
        previous_height_velocity = ball->height_velocity;
        previous_speed = ball->velocity.length();
    }
    // Without this minimum the loop below could pass with nothing to compare.
    ASSERT_GE(rebounds.size(), 3u) << "the ball bounces several times";
    for (size_t i = 1; i < rebounds.size(); ++i) EXPECT_LT(rebounds[i], rebounds[i - 1]);
    EXPECT_EQ(ball->height, 0.0);
    EXPECT_EQ(ball->velocity, Vector2(0.0, 0.0)) << "settled within three seconds";
    const Vector2 rest = ball->get_position();
    field.step(10);
    EXPECT_EQ(ball->get_position(), rest);
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);
}

TEST(BallShot, CommandSetsSpeedAndFlightHeight) {
    struct Case {
        const char* what;
        std::shared_ptr<CommandResource> command;
        double expected_speed;
        double expected_height;
    };
    // Speeds start from the 200 given to shoot(): 1.5 makes 300, while multipliers of 0.0 and -3.0
    // both end at 20, a tenth of it.
    const std::vector<Case> cases = {
        {"no command", nullptr, 200.0, 5.0},
        {"height left at its default", shot_command(1.5, -1.0), 300.0, 5.0},
        {"a ground shot", shot_command(1.0, 0.0), 200.0, 0.0},
        {"a zero multiplier still moves the ball", shot_command(0.0, 12.0), 20.0, 12.0},
        {"a negative multiplier too", shot_command(-3.0, 12.0), 20.0, 12.0},
    };
    for (const Case& c : cases) {
        BallField field;
        Ball* ball = field.add_ball({300, 100});
        ball->shoot({0.0, 200.0}, nullptr, c.command);
        EXPECT_NEAR(ball->velocity.length(), c.expected_speed, 1e-9) << c.what;
        field.step();
        EXPECT_EQ(ball->height, c.expected_height) << c.what;
        // The two cases that leave at 20 end here; only the faster shots are expected to be in
        // SHOT, at an unchanged height, six frames after the kick.
        if (c.expected_speed > 24.0) {
            field.step(5);
            EXPECT_EQ(ball->current_state_id, Ball::State::SHOT) << c.what;
            EXPECT_EQ(ball->height, c.expected_height) << c.what << ": a shot keeps its height";
        }
    }
}

TEST(BallPass, RouteRecordAndEventFollowTheOwner) {
    BallField field;
    Player* passer = field.spawn("FRANCE", {200, 190});
    Player* receiver = field.spawn("FRANCE", {300, 190});
    Ball* ball = field.add_ball({210, 190});
    std::vector<Player*> announced_targets;
    int announcements = 0;
    // Keeping both a count and the targets lets the test tell a pass to nobody from no
    // announcement at all.
    field.services.events->command_pass_route_started.connect(
        [&](Ball*, const std::string&, Player* target, const GameEvents::CommandPtr&, Vector2,
            double, double) {
            ++announcements;
            announced_targets.push_back(target);
        });

    ball->pass_to({300, 190}, 500, "FRANCE", receiver, 1.0, 0.0, -1.0, nullptr, passer);
    const BallState* state = ball->get_current_state();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->state_data.pass_route_enabled);
    EXPECT_EQ(state->state_data.pass_target.get(), receiver);
    EXPECT_EQ(state->state_data.lock_duration, 500);
    EXPECT_GT(ball->velocity.x, 0.0);
    ASSERT_EQ(announcements, 1);
    EXPECT_EQ(announced_targets.back(), receiver);

    // Far beyond the longest range: the ball goes to the capped point, to nobody.
    ball->pass_to({2000, 190}, 500, "FRANCE", receiver);
    state = ball->get_current_state();
    EXPECT_EQ(state->state_data.pass_target.get(), nullptr);
    // The range is measured from the ball at x 210, so a cap of 381 gives 591 instead of the 2000
    // asked for.
    EXPECT_NEAR(state->state_data.pass_route_destination.x, 210 + 381.0, 1e-6);
    ASSERT_EQ(announcements, 2);
    EXPECT_EQ(announced_targets.back(), nullptr);

    // Without an owner: only the lock, no route, no event.
    ball->pass_to({300, 190}, 250);
    state = ball->get_current_state();
    EXPECT_FALSE(state->state_data.pass_route_enabled);
    EXPECT_EQ(state->state_data.lock_duration, 250);
    EXPECT_EQ(announcements, 2);
}

TEST(BallKickoff, ResetPutsTheBallOnItsSpotAndTheKickoffPlaysItThirtyDown) {
    BallField field;
    Ball* ball = field.add_ball({425, 190});
    // Naming a goal gives the ball a shot context, which the reset must clear along with its
    // position, speed and height.
    ball->shoot({100, 0}, nullptr, nullptr, field.away_goal);
    ball->height = 12.0;
    field.step(5);
    field.services.events->team_reset.emit();
    EXPECT_EQ(ball->get_position(), Vector2(425, 190));
    EXPECT_EQ(ball->velocity, Vector2(0, 0));
    EXPECT_EQ(ball->height, 0.0);
    EXPECT_FALSE(ball->has_shot_context());
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);

    field.services.events->kickoff_started.emit();
    EXPECT_GT(ball->velocity.y, 0.0);
    EXPECT_NEAR(ball->velocity.x, 0.0, 1e-9);
    EXPECT_EQ(ball->get_current_state()->state_data.lock_duration, 0);
    field.step(180);
    EXPECT_NEAR(ball->get_position().y, 190 + 30.0, 3.0) << "a 30-unit pass";
}

// A line counts as crossed 5 units behind it, so 811 and 39 pass and 810 does not. The mouth test
// looks at y alone, with 8 units of margin beyond the targets: 154 is inside and 153 outside, and
// even the centre of the field passes.
TEST(BallGoalTests, LineAndMouthFollowTheDefendingSide) {
    struct Case {
        const char* what;
        Vector2 at;
        bool home_crossed;
        bool away_crossed;
        bool away_mouth;
    };
    // Home line x = 44, away line x = 806, targets from y = 162 to y = 218.
    const std::vector<Case> cases = {
        {"centre of the field", {425, 190}, false, false, true},
        {"on the away line", {806, 190}, false, false, true},
        {"4 past the away line", {810, 190}, false, false, true},
        {"5 past the away line", {811, 190}, false, true, true},
        {"5 past the home line", {39, 190}, true, false, true},
        {"8 above the top target", {811, 154}, false, true, true},
        {"9 above the top target", {811, 153}, false, true, false},
        {"9 below the bottom target", {811, 227}, false, true, false},
    };
    for (const Case& c : cases) {
        BallField field;
        Ball* ball = field.add_ball(c.at);
        EXPECT_EQ(ball->has_crossed_goal_line(field.home_goal), c.home_crossed) << c.what;
        EXPECT_EQ(ball->has_crossed_goal_line(field.away_goal), c.away_crossed) << c.what;
        EXPECT_EQ(ball->is_inside_goal_mouth_y(field.away_goal, c.at.y), c.away_mouth) << c.what;
        EXPECT_FALSE(ball->has_crossed_goal_line(nullptr));
        EXPECT_FALSE(ball->has_reached_shot_scoring_window(nullptr));
    }
}

// Both ends of the height band count, 5 and 36, and a vertical speed of 0.05 still passes as not
// rising; 4.9, 36.1 and 0.06 fall just outside.
TEST(BallAirPlay, AerialDuelNeedsAFreeBallInTheBandThatNoLongerRises) {
    BallField field;
    Ball* ball = field.add_ball();
    struct Case {
        double height;
        double height_velocity;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{5.0, 0.0, true},
                                           {36.0, 0.05, true},
                                           {4.9, 0.0, false},
                                           {36.1, -1.0, false},
                                           {20.0, 0.06, false}}) {
        ball->height = c.height;
        ball->height_velocity = c.height_velocity;
        EXPECT_EQ(ball->can_start_aerial_duel(), c.expected)
            << c.height << " / " << c.height_velocity;
    }
    ball->height = 20.0;
    ball->height_velocity = 0.0;
    ball->shoot({100, 0});
    EXPECT_FALSE(ball->can_start_aerial_duel()) << "a shot is not an air ball";
}

}  // namespace
}  // namespace game
