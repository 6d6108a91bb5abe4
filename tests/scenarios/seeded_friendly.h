#pragma once
// A seeded friendly from the main menu, France (the human) against Argentina as the menu's
// first picks give it, kicked off and a moment into play: the stage on which scenario tests
// set a situation (a ball sent out, a ball rolling at a goal) and watch what follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "scripted_game.h"

namespace game::testing {

class SeededFriendly : public ::testing::Test {
protected:
    // The seed of the goal-kick own goal first seen in play.
    static constexpr uint64_t SEED = 8;

    void SetUp() override {
        ASSERT_TRUE(game.loaded);
        // The human's kick-off: a press once the teams stand ready.
        ASSERT_GT(step_until([] { return kickoff(); }, 1200), 0);
        tap("p1_shoot");
        ASSERT_GT(step_until([] { return in_play(); }, 120), 0) << "the friendly kicks off";
        field =
            dynamic_cast<ActorsContainer*>(game.tree.get_first_node_in_group("actors_container"));
        ASSERT_NE(field, nullptr);
        ball = field->ball;
        mode = CommandMode::instance();
        GameEvents::instance()->goal_scored.connect(
            [this](const std::string& scored_on, const std::string&, Player*, const auto&) {
                goals_against.push_back(scored_on);
            });
        step(10);  // the kick-off pass on its way, no duel yet
    }

    static bool kickoff() {
        return GameManager::instance()->current_state.as<GameStateKickoff>() != nullptr;
    }
    static bool in_play() {
        return GameManager::instance()->current_state.as<GameStateInPlay>() != nullptr;
    }

    // The frame on which `done` first holds, -1 when it does not within `limit` frames.
    int step_until(const std::function<bool()>& done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            game.step();
            if (done()) return frame;
        }
        return -1;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) game.step();
    }
    void tap(const char* action) {
        engine::Input::singleton().action_press(action);
        step(1);
        engine::Input::singleton().action_release(action);
        step(3);
    }

    static Player* keeper_of(const ActorsContainer::Squad& squad) {
        for (Player* player : squad) {
            if (player->role == Player::Role::GOALIE) return player;
        }
        return nullptr;
    }

    // The ball rolls out over `goal`'s line beside the mouth, last touched by `country`: a goal
    // kick for `keeper`.
    void send_ball_out_beside(const Goal* goal, Player* keeper, const std::string& country) {
        const double out = goal == field->goal_home ? -1.0 : 1.0;
        ball->carrier = nullptr;
        ball->set_position(
            {goal->get_goal_line_x() + out * 8.0, goal->get_bottom_target_position().y + 40.0});
        ball->tumble({out * 60.0, 0.0}, "", nullptr, country);
        ASSERT_GT(step_until([&] { return mode->is_goal_kick_pending_for(keeper); }, 30), 0)
            << "a goal kick for the keeper";
    }

    ScriptedGame game{
        std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly_start.txt", SEED};
    ActorsContainer* field = nullptr;
    Ball* ball = nullptr;
    CommandMode* mode = nullptr;
    // The country scored on, for every goal from the kick-off on.
    std::vector<std::string> goals_against;
};

}  // namespace game::testing
