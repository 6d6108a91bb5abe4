/*
 * Boots the game into a scene tree, opens the in-game screen for a FRANCE against SPAIN match and
 * steps it at 60 frames per second. The tests read the match state and the camera while the match
 * is on, then announce a winner and follow the game to the screen it goes to after the game-over
 * wait. Screen data carries the mode and the tournament from one screen to the next. Clock, audio
 * and input are shared by the whole process, so the fixture resets them around each test.
 */
#include "game/scenes/screens/world/world_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/viewport.h"
#include "game/boot.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_reset.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/main_menu/main_menu_screen.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/scenes/screens/tournament/tournament_screen.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/camera.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

using ScreenType = SoccerGame::ScreenType;
constexpr double FRAME = 1.0 / 60.0;

class WorldScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These come before boot, so the game starts at time zero, on the null audio backend and
        // with no input left over from an earlier test.
        engine::Clock::reset(0);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        boot(tree);
        game = tree.get_root()->get_node<SoccerGame>("SoccerGame");
        tree.step(FRAME);
        // Gives the game manager the pairing that finish_match_won_by later reads as
        // current_match.
        MatchBootstrap::configure_single_player_match("FRANCE", "SPAIN");
    }
    void TearDown() override {
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }

    void open_match(const ScreenData& data) {
        game->switch_screen(ScreenType::IN_GAME, data);
        // The request takes effect during a frame, so the new screen can be checked only after
        // this step.
        tree.step(FRAME);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on, so
        // it has to check the screen itself before using it.
        ASSERT_NE(game->current_screen.as<WorldScreen>(), nullptr);
    }
    // Game over as the match controller announces it, then the game-over wait.
    void finish_match_won_by(const std::string& winner) {
        Match& match = *GameManager::instance()->current_match;
        match.increase_score(match.get_opponent(winner));
        GameEvents::instance()->game_over.emit(winner);
        const int64_t start = engine::Clock::ticks_msec();
        // Stops about 100 ms short of the wait, where the match screen must still be up. The 20
        // frames that follow last about 333 ms, which passes the end of the wait and leaves time
        // for the switch to the next screen.
        while (engine::Clock::ticks_msec() - start < WorldScreen::GAME_OVER_WAIT_SEC * 1000 - 100) {
            tree.step(FRAME);
        }
        ASSERT_NE(game->current_screen.as<WorldScreen>(), nullptr) << "left before the wait";
        for (int i = 0; i < 20; ++i) tree.step(FRAME);
    }

    engine::SceneTree tree;
    // Looked up in the tree, which holds the node; the pointer is of no use once the tree is gone.
    SoccerGame* game = nullptr;
};

TEST_F(WorldScreenTest, StartsTheMatchWithItsMusicAlreadyPlaying) {
    open_match(ScreenData::build());
    GameManager* manager = GameManager::instance();
    // open_match has already run a frame, yet the manager is still in its reset state and the full
    // match time is left.
    EXPECT_NE(manager->current_state.as<GameStateReset>(), nullptr);
    EXPECT_DOUBLE_EQ(manager->time_left, GameManager::DURATION_GAME_SEC);
    EXPECT_EQ(MusicPlayer::instance()->current_music, MusicPlayer::Music::GAMEPLAY);
}

TEST_F(WorldScreenTest, ItsCameraShowsTheMatchBallWithinTheFieldAlsoWhilePaused) {
    open_match(ScreenData::build());
    auto* screen = game->current_screen.as<WorldScreen>();
    auto* camera = dynamic_cast<Camera*>(screen->find_child("Camera", false));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Viewport::singleton().get_current_camera(), camera);
    Ball* ball = screen->actors_container->ball;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(camera->ball.get(), ball);

    // A loose ball by either goal: the view stops at the field's edge with the goal in sight.
    const engine::Rect2 limits = camera->get_limits();
    const engine::Sprite* field = screen->actors_container->field_sprite;
    ASSERT_NE(field->get_texture(), nullptr);
    EXPECT_EQ(limits.size, field->get_texture()->get_size());
    const engine::Vector2 half_view = engine::Viewport::singleton().get_visible_size() / 2;
    struct Case {
        const char* what;
        Goal* goal;
        double ball_dx;
    };
    for (const Case& c : {Case{"home goal", screen->actors_container->goal_home, 6.0},
                          Case{"away goal", screen->actors_container->goal_away, -6.0}}) {
        const engine::Vector2 goal_at = c.goal->get_global_position();
        // Puts the ball 6 pixels to the field side of the goal: to the right of the home goal, to
        // the left of the away goal. The 90 frames below give the camera 1.5 seconds to get there.
        ball->set_position(goal_at + engine::Vector2(c.ball_dx, 10));
        for (int i = 0; i < 90; ++i) tree.step(FRAME);
        const engine::Vector2 view = camera->get_screen_center_position();
        // The goal must lie more than 20 pixels inside the view's left or right edge; the two
        // checks after it allow half a pixel for rounding at the field's edge.
        EXPECT_LT(std::abs(view.x - goal_at.x), half_view.x - 20) << c.what << ": goal in sight";
        EXPECT_GE(view.x - half_view.x, limits.position.x - 0.5) << c.what;
        EXPECT_LE(view.x + half_view.x, limits.end().x + 0.5) << c.what;
    }

    // A menu holds play still; the view still turns to the target it previews.
    tree.set_paused(true);
    camera->set_command_target_preview_focus(Player::FIELD_CENTER);
    // The away goal case left the view at the far side of the field, so it reaches the centre only
    // if the camera keeps moving while the tree is paused.
    for (int i = 0; i < 60; ++i) tree.step(FRAME);
    EXPECT_NEAR(camera->get_screen_center_position().x, Player::FIELD_CENTER.x, 1.0);
    tree.set_paused(false);
}

TEST_F(WorldScreenTest, FriendlyReturnsToTheMainMenuAfterTheWait) {
    open_match(ScreenData::build());
    finish_match_won_by("SPAIN");
    ASSERT_NE(game->current_screen.as<MainMenuScreen>(), nullptr);
    EXPECT_EQ(game->current_screen->screen_data.mode, ScreenData::MODE_FRIENDLY);
    EXPECT_EQ(game->current_screen->screen_data.tournament, nullptr);
}

TEST_F(WorldScreenTest, CupMatchReportsTheResultAndReturnsToTheSameTournament) {
    struct Case {
        const char* winner;
        bool eliminated;
    };
    for (const Case& c : {Case{"FRANCE", false}, Case{"SPAIN", true}}) {
        SCOPED_TRACE(c.winner);
        auto tournament = std::make_shared<Tournament>("FRANCE");
        // Both passes share one booted game, and the first leaves a finished match behind, so the
        // pairing is set up again before the next match opens.
        MatchBootstrap::configure_single_player_match("FRANCE", "SPAIN");
        open_match(ScreenData::build().set_mode(ScreenData::MODE_CUP).set_tournament(tournament));
        finish_match_won_by(c.winner);
        ASSERT_NE(game->current_screen.as<TournamentScreen>(), nullptr);
        // Shared pointers compare by address, so this asks for the very same tournament object and
        // not an equal copy.
        EXPECT_EQ(game->current_screen->screen_data.tournament, tournament);
        // FRANCE is the player's country: its win keeps the player in the cup, a win by SPAIN puts
        // the player out.
        EXPECT_EQ(tournament->player_eliminated, c.eliminated);
    }
}

}  // namespace
}  // namespace game
