// A friendly's ball from the kick-off: it waits on the centre spot at the taker's feet, and
// a shot from there flies, comes down, bounces and comes to rest.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "game/boot.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

// Fixed step of a sixtieth of a second, so each 600-frame limit below is ten seconds of game time.
constexpr double FRAME = 1.0 / 60.0;

TEST(BallKickoffShot, TheShotFliesBouncesAndComesToRest) {
    engine::Clock::reset(0);
    engine::SceneTree tree;
    boot(tree);
    tree.step(FRAME);
    auto* root = dynamic_cast<SoccerGame*>(tree.get_root()->find_child("SoccerGame", false));
    ASSERT_NE(root, nullptr);
    MatchBootstrap::configure_single_player_match("FRANCE", "BRAZIL");
    root->switch_screen(SoccerGame::ScreenType::IN_GAME);
    tree.step(FRAME);

    auto* field = dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
    ASSERT_NE(field, nullptr);
    auto* ball = dynamic_cast<Ball*>(field->ball);
    ASSERT_NE(ball, nullptr) << "the field holds the match ball";
    // Stops as soon as the kick-off state is current. Running out of frames also ends the loop, so
    // the state is checked again below.
    for (int i = 0;
         i < 600 && !dynamic_cast<GameStateKickoff*>(GameManager::instance()->current_state.get());
         ++i) {
        tree.step(FRAME);
    }
    ASSERT_NE(dynamic_cast<GameStateKickoff*>(GameManager::instance()->current_state.get()),
              nullptr);

    // The nearer home taker stands by the ball on the centre spot.
    Player* taker = nullptr;
    // The null test comes first, so the first player is taken without measuring from a null taker.
    // On equal distances the earlier player stays, and an empty squad leaves taker null.
    for (Player* p : field->squad_home) {
        if (taker == nullptr || p->get_position().distance_to(ball->get_position()) <
                                    taker->get_position().distance_to(ball->get_position()))
            taker = p;
    }
    ASSERT_NE(taker, nullptr);
    EXPECT_EQ(ball->get_position(), Player::FIELD_CENTER);
    EXPECT_EQ(ball->velocity, engine::Vector2(0, 0));
    EXPECT_LE(taker->get_position().distance_to(ball->get_position()), 14.0)
        << "the ball is at the taker's feet";

    // Up the field, away from both squads.
    ball->shoot({40.0, -160.0}, taker, nullptr, field->goal_away);
    bool flew = false;
    bool bounced = false;
    bool was_falling = false;
    int frames = 0;
    for (; frames < 600; ++frames) {
        tree.step(FRAME);
        if (ball->current_state_id == Ball::State::SHOT && ball->height > 0.0) flew = true;
        if (ball->current_state_id == Ball::State::FREEFORM) {
            // A bounce is a change of sign between two FREEFORM frames: -30 on the last one and 15
            // on this one sets the flag. The test must come before was_falling is overwritten with
            // this frame's value.
            if (was_falling && ball->height_velocity > 0.0) bounced = true;
            was_falling = ball->height_velocity < 0.0;
            // Needs the bounce as well as zero height and velocity. Breaking here leaves frames
            // below 600, which is how the check after the loop tells rest from a timeout.
            if (bounced && ball->height == 0.0 && ball->velocity == engine::Vector2(0, 0)) break;
        }
    }
    EXPECT_TRUE(flew) << "the shot flies at its height";
    EXPECT_TRUE(bounced) << "the ball comes down with a bounce";
    EXPECT_LT(frames, 600) << "and comes to rest";
    // Up the field is towards smaller y, so the centre comes first: a ball resting 100 above it
    // gives 100, not -100.
    EXPECT_GT(Player::FIELD_CENTER.y - ball->get_position().y, 60.0);
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);
}

}  // namespace
}  // namespace game
