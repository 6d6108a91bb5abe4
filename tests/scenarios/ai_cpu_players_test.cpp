// A friendly's first seconds of play: the CPU players move on their own, outfield players go
// for the ball or hold their shape, and both goalkeepers guard their goal line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// The id of the card the open hand has picked; "" without a hand.
std::string highlighted_card() {
    const CommandMode* mode = CommandMode::instance();
    const CommandOverlay* overlay = mode != nullptr ? mode->get_overlay() : nullptr;
    if (overlay == nullptr || !mode->is_active) return "";
    return DecisionSession::get_option_id(overlay->get_selected_option());
}

TEST(AICpuPlayers, OutfieldPlayersMoveAndKeepersGuardTheirGoalsAfterKickOff) {
    engine::Clock::reset(0);
    engine::Random::global().set_seed(3);
    engine::AudioServer::singleton().use_null_backend();
    engine::Input& input = engine::Input::singleton();
    input.reset();
    engine::SceneTree tree;
    input.attach(tree);
    boot(tree);
    tree.step(FRAME);
    auto* root = tree.get_root()->get_node<SoccerGame>("SoccerGame");
    ASSERT_NE(root, nullptr);
    MatchBootstrap::configure_single_player_match("FRANCE", "BRAZIL");
    root->switch_screen(SoccerGame::ScreenType::IN_GAME);
    tree.step(FRAME);
    GameManager* manager = GameManager::instance();
    auto* field = dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
    ASSERT_NE(field, nullptr);

    for (int i = 0; i < 900 && !manager->current_state.as<GameStateKickoff>(); ++i)
        tree.step(FRAME);
    ASSERT_NE(manager->current_state.as<GameStateKickoff>(), nullptr);
    input.action_press("p1_shoot");  // the human kicks off
    tree.step(FRAME);
    input.action_release("p1_shoot");
    for (int i = 0; i < 10 && !manager->current_state.as<GameStateInPlay>(); ++i) tree.step(FRAME);
    ASSERT_NE(manager->current_state.as<GameStateInPlay>(), nullptr);

    std::vector<Player*> outfield, keepers;
    std::map<Player*, engine::Vector2> start;
    for (Player* p : field->squad_home)
        (p->role == PlayerRole::GOALIE ? keepers : outfield).push_back(p);
    for (Player* p : field->squad_away)
        (p->role == PlayerRole::GOALIE ? keepers : outfield).push_back(p);
    ASSERT_EQ(keepers.size(), 2u);
    for (Player* p : outfield) start[p] = p->get_position();

    Ball* ball = field->ball;
    ASSERT_NE(ball, nullptr);
    std::map<Player*, double> keeper_x_drift;
    std::map<Player*, bool> was_diving;
    std::map<Player*, int> moving_frames;
    int guarding_frames = 0;
    bool cpu_reached_ball = false;
    for (int frame = 0; frame < 420 && manager->current_state.as<GameStateInPlay>(); ++frame) {
        // The human on the ball runs into the attacking half, opens his attack menu, steps to
        // its plain shot card (past any specials dealt before it) and fires from the aim: the
        // loose ball is there to be chased.
        if (frame == 1) input.action_press("p1_right");
        if (frame == 18) input.action_release("p1_right");
        if (frame == 30 || frame == 60 || frame == 100) input.action_press("p1_shoot");
        if (frame == 45 || frame == 61 || frame == 101) input.action_release("p1_shoot");
        if (frame >= 46 && frame < 60 && frame % 2 == 0 && highlighted_card() != "shoot")
            input.action_press("p1_right");
        if (frame >= 46 && frame < 60 && frame % 2 == 1) input.action_release("p1_right");
        tree.step(FRAME);
        const Player* carrier = ball->carrier.get();
        cpu_reached_ball |= carrier != nullptr && carrier->control_scheme == ControlScheme::CPU &&
                            carrier->role != PlayerRole::GOALIE;
        for (Player* keeper : keepers) {
            const bool dives = keeper->current_state_id == Player::State::DIVING;
            if (dives && !was_diving[keeper]) {
                EXPECT_EQ(ball->carrier.get(), nullptr)
                    << keeper->fullname << " dives at a carried ball";
            }
            was_diving[keeper] = dives;
            // Guarding: on his feet for half a second (not just back from a dive) and the
            // ball too far off for a claim.
            const bool moving = keeper->current_state_id == Player::State::MOVING;
            moving_frames[keeper] = moving ? moving_frames[keeper] + 1 : 0;
            const Goal* goal = keeper->own_goal.get();
            if (moving_frames[keeper] < 30 ||
                ball->get_position().distance_to(goal->get_center_target_position()) < 150)
                continue;
            ++guarding_frames;
            keeper_x_drift[keeper] =
                std::max(keeper_x_drift[keeper],
                         std::abs(keeper->get_position().x - keeper->spawn_position.x));
            // Inside the goal mouth, give or take a shove from a running body or the steps he
            // runs on past his guard point before his next AI tick turns him.
            constexpr double SLACK = 10.0;
            const double top = goal->get_top_target_position().y;
            const double bottom = goal->get_bottom_target_position().y;
            EXPECT_GE(keeper->get_position().y, std::min(top, bottom) - SLACK) << keeper->fullname;
            EXPECT_LE(keeper->get_position().y, std::max(top, bottom) + SLACK) << keeper->fullname;
        }
    }
    EXPECT_GT(guarding_frames, 300);
    EXPECT_TRUE(cpu_reached_ball) << "a CPU outfield player gets to the ball";

    int moved = 0;
    for (Player* p : outfield) {
        if (p->control_scheme == ControlScheme::CPU && p->get_position().distance_to(start[p]) > 10)
            ++moved;
    }
    EXPECT_GE(moved, 4) << "CPU outfield players move on their own";
    for (Player* keeper : keepers) {
        EXPECT_LE(keeper_x_drift[keeper], 2.0) << keeper->fullname << " keeps to his line";
    }
    input.reset();
    engine::AudioServer::singleton().reset();
}

}  // namespace
}  // namespace game
