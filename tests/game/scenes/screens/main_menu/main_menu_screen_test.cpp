/*
 * Runs the main menu inside the whole game and checks its three items, Friendly, World Cup and the
 * language toggle, by key and by pointer. Keys go through tap, which runs a frame itself, while
 * clicks and touches only queue an event until the next step. The tests observe the selected
 * index, the language code, the sounds played so far and the screen that is open afterwards.
 */
#include "game/scenes/screens/main_menu/main_menu_screen.h"

#include <gtest/gtest.h>

#include "../screen_fixture.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "game/scenes/screens/team_selection/team_selection_screen.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using ScreenType = SoccerGame::ScreenType;

class MainMenuScreenTest : public testing::ScreenFixture {
protected:
    // Looked up anew at each call, because opening a screen replaces the current one. Tests take
    // null to mean that another screen is open.
    MainMenuScreen* menu() const { return screen<MainMenuScreen>(); }
    std::string language() const { return GameSettings::instance()->get_language_code(); }
};

TEST_F(MainMenuScreenTest, DirectionsWalkTheItemsWithoutWrapping) {
    ASSERT_NE(menu(), nullptr);
    struct Case {
        const char* action;
        int expected;
        int nav_sounds;  // total so far
    };
    // The rows build on each other, starting on Friendly. Left acts as up and right as down; a key
    // that cannot move the selection leaves the sound total unchanged, as in the first row (0) and
    // the second down on the toggle (still 4).
    const Case cases[] = {
        {"p1_up", MainMenuScreen::FRIENDLY_INDEX, 0},
        {"p1_down", MainMenuScreen::CUP_INDEX, 1},
        {"p1_left", MainMenuScreen::FRIENDLY_INDEX, 2},
        {"p1_right", MainMenuScreen::CUP_INDEX, 3},
        {"p1_down", MainMenuScreen::LANGUAGE_INDEX, 4},
        {"p1_down", MainMenuScreen::LANGUAGE_INDEX, 4},
        {"p1_up", MainMenuScreen::CUP_INDEX, 5},
    };
    for (const Case& c : cases) {
        tap(c.action);
        EXPECT_EQ(menu()->current_selected_index, c.expected) << c.action;
        EXPECT_EQ(sounds("ui-navigate"), c.nav_sounds) << c.action;
    }
    // The selected button carries the tint and the gold label, the other neither.
    EXPECT_TRUE(menu()->cup_tint->is_visible());
    EXPECT_FLOAT_EQ(menu()->cup_tint->get_color().a, MainMenuScreen::SELECTED_TINT_OPACITY);
    EXPECT_FALSE(menu()->start_tint->is_visible());
    EXPECT_NE(menu()->cup_label->get_font_color(), menu()->start_label->get_font_color());
}

TEST_F(MainMenuScreenTest, ToggleSwitchesTheLanguageAtOnceAndSilently) {
    tap("p1_down");
    tap("p1_down");
    ASSERT_EQ(menu()->current_selected_index, MainMenuScreen::LANGUAGE_INDEX);
    // Taken after the two moves down to the toggle, so a later difference could come only from the
    // toggling itself.
    const int nav_before = sounds("ui-navigate");
    EXPECT_EQ(menu()->start_label->get_text(), "FRIENDLY");
    EXPECT_EQ(menu()->cup_label->get_text(), "WORLD CUP");
    EXPECT_EQ(menu()->start_label->get_font_size(), 11);

    // The expected text is read from the game's own data, so the test does not carry a copy of the
    // translation.
    const std::string zh_friendly =
        DataLoader::instance()->get_localized_text("ui.main.friendly", "Friendly", "zh_cn");
    // On the toggle left and right switch the language instead of moving the selection, just as
    // pass and shoot do.
    const char* toggles[] = {"p1_left", "p1_right", "p1_pass", "p1_shoot"};
    for (const char* action : toggles) {
        const std::string before = language();
        tap(action);
        EXPECT_NE(language(), before) << action;
        ASSERT_NE(menu(), nullptr) << action << " stays on the menu";
    }
    // Four toggles: back to English. One more shows the Chinese texts as they are.
    EXPECT_EQ(language(), "en");
    tap("p1_pass");
    EXPECT_EQ(language(), "zh_cn");
    EXPECT_EQ(menu()->start_label->get_text(), zh_friendly);
    EXPECT_EQ(menu()->start_label->get_font_size(), 13);  // three characters
    EXPECT_EQ(sounds("ui-navigate"), nav_before);
    EXPECT_EQ(sounds("ui-select"), 0);
}

TEST_F(MainMenuScreenTest, PressOnAnItemActivatesIt) {
    struct Case {
        const char* what;
        engine::Vector2 logical;
        bool opens_selection;
        bool cup;
    };
    // Positions are in logical pixels; click turns them into window pixels, so (30, 105) becomes
    // (80 + 30 * 4, 40 + 105 * 4) = (200, 460).
    const Case cases[] = {
        {"upper edge of the Friendly label", {30, 105}, true, false},
        {"bottom of the World Cup panel", {250, 146}, true, true},
        {"the toggle", {140, 160}, false, false},
        {"between the buttons", {140, 120}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the menu afresh, since the one before may have left it. The language
        // setting is not put back, so it is compared with its value before the press and not with
        // a fixed code.
        open(ScreenType::MAIN_MENU);
        const std::string language_before = language();
        // World Cup selected first: a press on Friendly picks Friendly.
        tap("p1_right");
        click(c.logical);
        step(2);
        if (c.opens_selection) {
            auto* selection = screen<TeamSelectionScreen>();
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->is_cup_mode, c.cup);
        } else {
            ASSERT_NE(menu(), nullptr);
            // Of the two cases that stay on the menu, the toggle at y 160 must change the language
            // and the gap at y 120 must not.
            EXPECT_EQ(language() != language_before, c.logical.y >= 150);
        }
    }
}

TEST_F(MainMenuScreenTest, ATapAndItsEmulatedClickSubmitOnce) {
    tap("p1_down");
    tap("p1_down");
    // On the toggle a double submission would switch the language back in the same frame.
    touch({140, 158});
    // Neither touch nor click runs a frame, so both events wait for the single step below.
    click({140, 158});
    step();
    EXPECT_EQ(language(), "zh_cn");
    // A key and a click in one frame: one submission.
    click({60, 130});
    // Pressed by hand because tap would run a frame of its own and part the key from the click.
    engine::Input::singleton().action_press("p1_shoot");
    step();
    engine::Input::singleton().action_release("p1_shoot");
    // Toggling the language plays no select sound, so this one belongs to the press on Friendly.
    EXPECT_EQ(sounds("ui-select"), 1);
}

}  // namespace
}  // namespace game
