// A friendly in process with the real data: after the kick-off the human runs and sprints
// with the ball, slides in, opens and leaves his attack menu, and charges and fires a shot,
// all by input.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

constexpr double FRAME = 1.0 / 60.0;
using engine::Vector2;
using State = Player::State;

class HumanPlayerActions : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::reset(0);
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        boot(tree);
        tree.step(FRAME);
        auto* root = dynamic_cast<SoccerGame*>(tree.get_root()->find_child("SoccerGame", false));
        ASSERT_NE(root, nullptr);
        MatchBootstrap::configure_single_player_match("FRANCE", "BRAZIL");
        root->switch_screen(SoccerGame::ScreenType::IN_GAME);
        tree.step(FRAME);
        field = dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
        ASSERT_NE(field, nullptr);
        ball = field->ball;
        ASSERT_NE(ball, nullptr);
    }

    void TearDown() override { engine::Input::singleton().reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(FRAME);
    }

    int step_until(const std::function<bool()>& done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (done()) return frame;
        }
        return -1;
    }

    static void press(const char* action) { engine::Input::singleton().action_press(action); }
    static void release(const char* action) { engine::Input::singleton().action_release(action); }
    void tap(const char* action) {
        press(action);
        step();
        release(action);
    }

    Player* human() const {
        for (Player* p : field->squad_home) {
            if (p->control_scheme == ControlScheme::P1) return p;
        }
        return nullptr;
    }

    void give_ball_to(Player* player) {
        ball->carrier = player;
        ball->switch_state(Ball::State::CARRIED);
        step();
    }

    // A free ball lying still where nobody can reach it.
    void leave_ball_far_from_everyone() {
        Vector2 best;
        double best_distance = -1.0;
        for (double x = 100; x <= 750; x += 25) {
            for (double y = 70; y <= 310; y += 20) {
                double nearest = std::numeric_limits<double>::infinity();
                for (const auto* squad : {&field->squad_home, &field->squad_away}) {
                    for (const Player* p : *squad) {
                        nearest = std::min(nearest, p->get_position().distance_to({x, y}));
                    }
                }
                if (nearest > best_distance) {
                    best_distance = nearest;
                    best = {x, y};
                }
            }
        }
        ball->carrier = nullptr;
        ball->set_position(best);
        ball->velocity = {};
        ball->height = 0.0;
        ball->height_velocity = 0.0;
        ball->switch_state(Ball::State::FREEFORM);
        step();
    }

    engine::SceneTree tree;
    ActorsContainer* field = nullptr;
    Ball* ball = nullptr;
};

TEST_F(HumanPlayerActions, RunSprintTackleAndShoot) {
    // The squads line up; the human kicks off with SHOOT.
    ASSERT_GT(step_until(
                  [] {
                      return dynamic_cast<GameStateKickoff*>(
                                 GameManager::instance()->current_state.get()) != nullptr;
                  },
                  400),
              0);
    step(2);
    tap("p1_shoot");
    ASSERT_GT(step_until(
                  [] {
                      return dynamic_cast<GameStateInPlay*>(
                                 GameManager::instance()->current_state.get()) != nullptr;
                  },
                  30),
              0);
    Player* me = human();
    ASSERT_NE(me, nullptr);
    step_until([&] { return me->current_state_id == State::MOVING; }, 30);
    ASSERT_EQ(me->current_state_id, State::MOVING);
    // This walk is about his own moves: no opponent marks him into a duel menu on the way.
    me->duel_immunity_until = std::numeric_limits<int64_t>::max();

    // Run: he carries the ball to the right, then sprints with PASS held.
    give_ball_to(me);
    const double start_x = me->get_position().x;
    press("p1_right");
    step(30);
    const double run_x = me->get_position().x;
    EXPECT_GT(run_x, start_x + 20.0) << "he ran";
    press("p1_pass");
    step(30);
    EXPECT_TRUE(me->sprint_active);
    EXPECT_GT(me->get_position().x - run_x, run_x - start_x) << "faster while sprinting";
    release("p1_pass");
    release("p1_right");
    step();
    EXPECT_FALSE(me->sprint_active);
    EXPECT_EQ(ball->carrier.get(), me) << "with the ball at his feet";

    // Tackle: running with the ball loose and out of reach, SHOOT slides in.
    leave_ball_far_from_everyone();
    press("p1_down");
    step(2);
    tap("p1_shoot");
    step();
    release("p1_down");
    EXPECT_EQ(me->current_state_id, State::TACKLING);
    EXPECT_GT(step_until([&] { return me->current_state_id == State::MOVING; }, 120), 0)
        << "he slides, gets up and plays on";

    // Menu: SHOOT as carrier opens his attack menu and holds play; PASS backs out of it.
    give_ball_to(me);
    CommandMode* command_mode = CommandMode::instance();
    ASSERT_NE(command_mode, nullptr);
    tap("p1_shoot");
    EXPECT_TRUE(command_mode->is_active);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(me->current_state_id, State::MOVING);
    step();
    tap("p1_pass");
    EXPECT_FALSE(command_mode->is_active);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(ball->carrier.get(), me);

    // Shot: a carrier just beaten in a duel gets no menu; his SHOOT charges and the release
    // fires it.
    command_mode->apply_failed_decision_cooldown(me);
    ASSERT_GT(step_until([&] { return me->current_state_id == State::MOVING; }, 90), 0);
    press("p1_shoot");
    step();
    EXPECT_EQ(me->current_state_id, State::PREPPING_SHOT);
    step(40);
    release("p1_shoot");
    step();
    ASSERT_EQ(me->current_state_id, State::SHOOTING);
    EXPECT_GT(me->current_state->state_data.shot_power, me->power * 1.3) << "charged";
    ASSERT_GT(step_until([&] { return ball->current_state_id == Ball::State::SHOT; }, 60), 0);
    EXPECT_EQ(ball->shot_attacker.get(), me);
    EXPECT_EQ(ball->carrier.get(), nullptr);
}

}  // namespace
}  // namespace game
