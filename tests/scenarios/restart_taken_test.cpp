// Every restart is taken: in a seeded friendly a keeper who has just dived, with his guts spent
// on the save, still takes the goal kick that follows, the CPU's keeper and the human's alike.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/decision_session.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using testing::SeededFriendly;

class RestartTaken : public SeededFriendly {
protected:
    void SetUp() override {
        SeededFriendly::SetUp();
        errors_before = std::cerr.rdbuf(errors.rdbuf());
        mode->command_selected.connect([this](Player* player, const auto&) {
            if (player == taker) taken = true;
        });
    }
    void TearDown() override { std::cerr.rdbuf(errors_before); }

    // The keeper goes down for a save that drains his guts; the ball then goes out beside his
    // goal, last touched by the other side.
    void goal_kick_after_a_dive(Player* keeper, const Goal* goal, const std::string& other) {
        taker = keeper;
        keeper->spirit = 0.5;
        keeper->switch_state(Player::State::DIVING);
        step(1);
        ASSERT_NO_FATAL_FAILURE(send_ball_out_beside(goal, keeper, other));
    }

    void expect_taken() {
        EXPECT_TRUE(taken) << "the keeper takes his goal kick";
        EXPECT_FALSE(mode->has_pending_restart());
        EXPECT_EQ(errors.str().find("is dropped"), std::string::npos) << errors.str();
    }

    std::ostringstream errors;
    std::streambuf* errors_before = nullptr;
    Player* taker = nullptr;
    bool taken = false;
};

TEST_F(RestartTaken, TheCpuKeeperOutOfBreathAfterADiveTakesHisGoalKick) {
    ASSERT_NO_FATAL_FAILURE(goal_kick_after_a_dive(keeper_of(field->squad_away), field->goal_away,
                                                   field->squad_home.front()->country));
    step_until([&] { return taken || !mode->has_pending_restart(); }, 300);
    expect_taken();
}

TEST_F(RestartTaken, TheHumanKeeperOutOfBreathAfterADiveTakesHisGoalKick) {
    Player* keeper = keeper_of(field->squad_home);
    ASSERT_NO_FATAL_FAILURE(
        goal_kick_after_a_dive(keeper, field->goal_home, field->squad_away.front()->country));
    ASSERT_NE(keeper->control_scheme, ControlScheme::CPU);
    // He presses at once and keeps pressing until his restart menu is up.
    const int opened = step_until(
        [&] {
            if (!mode->is_active && mode->has_pending_restart()) tap("p1_shoot");
            return mode->is_active || !mode->has_pending_restart();
        },
        300);
    ASSERT_GT(opened, 0);
    ASSERT_TRUE(mode->is_active) << "his restart menu opens once he can pay for the kick";
    tap("p1_shoot");  // the pass card
    ASSERT_GT(step_until(
                  [&] {
                      return mode->get_active_decision_session()->phase ==
                             DecisionSession::PHASE_RESTART_TARGET;
                  },
                  120),
              0);
    step(2);          // the new menu lets the frame of its opening pass
    tap("p1_shoot");  // its first target
    step_until([&] { return !mode->is_active; }, 120);
    expect_taken();
}

}  // namespace
}  // namespace game
