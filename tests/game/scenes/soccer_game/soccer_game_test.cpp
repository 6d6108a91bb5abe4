/*
 * Boots the game and follows its screen switches. A screen asks for the next one through
 * transition_screen, the switch happens in the next tree step, and the game then holds one screen
 * beside an input overlay that lives on across switches. The screen factory is tried on its own
 * with a type it doesn't know.
 */
#include "game/scenes/soccer_game/soccer_game.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/input/mobile_input_overlay.h"
#include "game/scenes/screens/main_menu/main_menu_screen.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/screens/screen_factory.h"
#include "game/scenes/screens/team_selection/team_selection_screen.h"

namespace game {
namespace {

using ScreenType = SoccerGame::ScreenType;

class SoccerGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::reset(0);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        boot(tree);
        game = tree.get_root()->get_node<SoccerGame>("SoccerGame");
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }

    // Counts the game's direct children that are screens. The overlay is a child too but no
    // screen, so a count of 1 after a switch means that the old screen has left.
    int screen_count() const {
        int count = 0;
        for (engine::Node* child : game->get_children()) {
            if (dynamic_cast<Screen*>(child) != nullptr) ++count;
        }
        return count;
    }

    engine::SceneTree tree;
    SoccerGame* game = nullptr;
};

TEST_F(SoccerGameTest, StartsOnTheMainMenuAndMakesTheOverlayOnce) {
    tree.step(1.0 / 60.0);
    EXPECT_EQ(game->current_screen_type, ScreenType::MAIN_MENU);
    EXPECT_NE(game->current_screen.as<MainMenuScreen>(), nullptr);
    EXPECT_EQ(screen_count(), 1);
    EXPECT_EQ(MusicPlayer::instance()->current_music, MusicPlayer::Music::MENU);

    MobileInputOverlay* overlay = game->mobile_input_overlay.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(game->get_node<MobileInputOverlay>("MobileInputOverlay"), overlay);
    EXPECT_EQ(overlay->current_screen_type, ScreenType::MAIN_MENU);
    EXPECT_EQ(overlay->mode, MobileInputOverlay::Mode::HIDDEN);

    game->current_screen->transition_screen(ScreenType::TEAM_SELECTION);
    tree.step(1.0 / 60.0);
    // The same pointer as before the switch: the overlay is told of the new screen type and not
    // built again.
    EXPECT_EQ(game->mobile_input_overlay.get(), overlay);
    EXPECT_EQ(overlay->current_screen_type, ScreenType::TEAM_SELECTION);
}

TEST_F(SoccerGameTest, FirstScreenRequestOfAFrameWins) {
    tree.step(1.0 / 60.0);
    Screen* menu = game->current_screen.get();
    menu->transition_screen(ScreenType::TEAM_SELECTION,
                            ScreenData::build().set_mode(ScreenData::MODE_CUP));
    // Asked for in the same frame as the team selection, so it is ignored; if the later request
    // won, the type below would be IN_GAME.
    menu->transition_screen(ScreenType::IN_GAME);
    tree.step(1.0 / 60.0);

    EXPECT_EQ(screen_count(), 1);
    EXPECT_EQ(game->current_screen_type, ScreenType::TEAM_SELECTION);
    auto* selection = game->current_screen.as<TeamSelectionScreen>();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->is_cup_mode);  // the screen had its data when it started

    // The next frame takes requests again.
    selection->transition_screen(ScreenType::MAIN_MENU);
    tree.step(1.0 / 60.0);
    EXPECT_NE(game->current_screen.as<MainMenuScreen>(), nullptr);
    EXPECT_EQ(screen_count(), 1);
}

TEST(ScreenFactory, StopsOnAnUnknownScreenType) {
    ScreenFactory factory;
    // In this style the death test runs in a freshly started copy of the test program instead of a
    // bare fork, which matters once a process has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement must end the process, and its error output must contain the given text.
    EXPECT_DEATH(factory.get_fresh_screen(static_cast<ScreenType>(9)), "screen does not exist");
}

}  // namespace
}  // namespace game
