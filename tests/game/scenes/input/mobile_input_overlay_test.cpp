/*
 * Checks the on-screen stick and buttons: which mode they take, where they sit and how touches
 * turn into held player actions. The mode comes from the current screen and command mode's flags,
 * read on configure_for_screen and again in each frame. A finger that lands on a control keeps it
 * until it lifts, unless a mode change or a lost window frees the control first. The tests send
 * touches by finger number and read the result from the global input, so they also see actions
 * that no finger holds.
 */
#include "game/scenes/input/mobile_input_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "game/scenes/input/touch_controls_fixture.h"

namespace game {
namespace {

using Mode = MobileInputOverlay::Mode;
using ScreenType = SoccerGame::ScreenType;
using testing::TouchControlsTest;

TEST_F(TouchControlsTest, ModeFollowsTheScreenAndCommandModeWithItsLook) {
    struct Case {
        const char* name;
        ScreenType screen;
        bool menu_open;
        bool aiming;
        Mode mode;
        bool visible;
        std::string shoot_label;
        std::string pass_label;
        double opacity;
    };
    // The screen is decided first: outside a match the mode is hidden even with both flags set.
    // Inside one, aiming goes before the open menu. An opacity of -1 marks a hidden case, where
    // the opacity is not checked.
    const std::vector<Case> cases = {
        {"main menu", ScreenType::MAIN_MENU, false, false, Mode::HIDDEN, false, "", "", -1},
        {"team selection", ScreenType::TEAM_SELECTION, false, false, Mode::HIDDEN, false, "", "",
         -1},
        {"tournament", ScreenType::TOURNAMENT, false, false, Mode::HIDDEN, false, "", "", -1},
        {"open play", ScreenType::IN_GAME, false, false, Mode::GAMEPLAY, true, "J", "K", 0.78},
        {"a list menu", ScreenType::IN_GAME, true, false, Mode::COMMAND, true, "J", "K", 0.68},
        {"the shot aim", ScreenType::IN_GAME, true, true, Mode::AIMING, true, "KICK", "BACK", 0.74},
        {"aim outside the match", ScreenType::TOURNAMENT, true, true, Mode::HIDDEN, false, "", "",
         -1},
    };
    // The cases share one overlay and run in order, so the last one also checks that hiding blanks
    // the KICK and BACK labels set just before it.
    for (const Case& c : cases) {
        // Both flags are set before the call because configure_for_screen works out the mode at
        // once.
        command_mode->is_active = c.menu_open;
        command_mode->shot_aim_active = c.aiming;
        overlay->configure_for_screen(c.screen);
        EXPECT_EQ(overlay->mode, c.mode) << c.name;
        EXPECT_EQ(overlay->is_visible(), c.visible) << c.name;
        EXPECT_EQ(overlay->shoot_button->label_text, c.shoot_label) << c.name;
        EXPECT_EQ(overlay->pass_button->label_text, c.pass_label) << c.name;
        if (c.opacity >= 0.0) {
            EXPECT_NEAR(overlay->joystick->get_modulate().a, c.opacity, 1e-6) << c.name;
            EXPECT_NEAR(overlay->shoot_button->get_modulate().a, c.opacity, 1e-6) << c.name;
            EXPECT_NEAR(overlay->pass_button->get_modulate().a, c.opacity, 1e-6) << c.name;
        }
    }
}

TEST_F(TouchControlsTest, APerFrameModeChangeReleasesWhatAFingerHolds) {
    touch(0, true, overlay->shoot_button->get_position());
    drag(1, stick_centre());  // a drag by a finger that holds nothing does nothing
    touch(1, true, stick_centre() + engine::Vector2(30.0, 0.0));
    ASSERT_TRUE(pressed("p1_shoot"));
    ASSERT_TRUE(pressed("p1_right"));

    command_mode->is_active = true;
    // Nothing tells the overlay about the open menu; it has to notice the flag in its own frame
    // update.
    step();
    EXPECT_EQ(overlay->mode, Mode::COMMAND);
    EXPECT_FALSE(pressed("p1_shoot"));
    EXPECT_FALSE(pressed("p1_right"));
    // The stick lost its finger: that finger must be lifted and put down again.
    drag(1, stick_centre() + engine::Vector2(-30.0, 0.0));
    EXPECT_FALSE(pressed("p1_left"));

    // The mode holds still from frame to frame without releasing anything.
    engine::Input::singleton().action_press("p1_pass");
    // The mode is the same as in the frame before, so this press must survive. Releasing in each
    // frame would make the actions impossible to hold.
    step();
    EXPECT_TRUE(pressed("p1_pass"));

    command_mode->close_menu();
    step();
    EXPECT_EQ(overlay->mode, Mode::GAMEPLAY);
    // No finger held this action, so a mode change lets go of actions pressed by other input too.
    EXPECT_FALSE(pressed("p1_pass"));
}

TEST_F(TouchControlsTest, OnADesktopWithoutTheSettingNothingShowsButChangesStillRelease) {
    // Without its project setting the overlay stays invisible on a desktop. The two presses below
    // stand for keys held on a keyboard.
    engine::ProjectSettings::singleton().reset();
    overlay->configure_for_screen(ScreenType::MAIN_MENU);
    for (const char* action : {"p1_up", "p1_pass"}) engine::Input::singleton().action_press(action);

    overlay->configure_for_screen(ScreenType::IN_GAME);
    // The mode still follows the screen while the controls are invisible, and that change is what
    // releases the held actions.
    EXPECT_EQ(overlay->mode, Mode::GAMEPLAY);
    EXPECT_FALSE(overlay->is_visible());
    EXPECT_FALSE(pressed("p1_up"));
    EXPECT_FALSE(pressed("p1_pass"));

    // Hidden controls take no touch.
    touch(0, true, stick_centre() + engine::Vector2(0.0, -30.0));
    touch(1, true, overlay->pass_button->get_position());
    EXPECT_FALSE(pressed("p1_up"));
    EXPECT_FALSE(pressed("p1_pass"));
}

TEST_F(TouchControlsTest, LosingTheWindowFocusOrClosingItReleasesEverything) {
    // Both window signals must have the same effect, so the same steps run once for each.
    for (auto* notification : {&engine::OS::singleton().window_focus_out,
                               &engine::OS::singleton().window_close_requested}) {
        touch(0, true, stick_centre() + engine::Vector2(0.0, 30.0));
        // The stick is held by a finger and the shot by no finger, so the signal has to release
        // both kinds.
        engine::Input::singleton().action_press("p1_shoot");
        notification->emit();
        EXPECT_FALSE(pressed("p1_down"));
        EXPECT_FALSE(pressed("p1_shoot"));
        EXPECT_EQ(overlay->joystick->active_touch_index, VirtualJoystick::NO_TOUCH);
        // The finger is lifted so that the next round can put the same one down again.
        touch(0, false, stick_centre());
    }
}

TEST_F(TouchControlsTest, ControlsSitAtTheBottomCornersInsideTheSafeArea) {
    struct Case {
        const char* name;
        const char* display;
        engine::Rect2 safe_area;  // screen pixels on a 560 x 360 screen; empty: none reported
        double lift;
    };
    // The screen has twice the logical size of 280 x 180, so 40 screen pixels lost at the bottom
    // lift the controls by 20. The last case reports the same area, but the headless display has
    // no window and the controls stay down.
    const std::vector<Case> cases = {
        {"whole screen", "x11", {}, 0.0},
        {"bottom cut by 40 screen pixels", "x11", {0.0, 0.0, 560.0, 320.0}, 20.0},
        {"no window ignores the safe area", "headless", {0.0, 0.0, 560.0, 320.0}, 0.0},
    };
    for (const Case& c : cases) {
        engine::OS::singleton().set_display(c.display, {560.0, 360.0});
        if (c.safe_area.size.x > 0.0) {
            engine::OS::singleton().set_display_safe_area(c.safe_area);
        } else {
            // Clears the area so that an earlier case's value cannot reach this one.
            engine::OS::singleton().clear_display_safe_area();
        }
        overlay->layout_controls();
        EXPECT_EQ(overlay->joystick->get_position(), engine::Vector2(44.0, 132.0 - c.lift))
            << c.name;
        EXPECT_EQ(overlay->shoot_button->get_position(), engine::Vector2(206.0, 145.0 - c.lift))
            << c.name;
        EXPECT_EQ(overlay->pass_button->get_position(), engine::Vector2(238.0, 132.0 - c.lift))
            << c.name;
    }
}

TEST_F(TouchControlsTest, ATouchInALargerWindowIsMappedToTheLogicalScreen) {
    // Scale 2, and 20 window pixels of bar on either side.
    engine::Viewport::singleton().set_window_size({600.0, 360.0});
    const engine::Vector2 centre = stick_centre();
    // Turns a logical spot into window pixels, the reverse of what the overlay must do: a logical
    // x of 100 becomes 220.
    touch(0, true, (centre + engine::Vector2(30.0, 0.0)) * 2.0 + engine::Vector2(20.0, 0.0));
    EXPECT_DOUBLE_EQ(strength("p1_right"), 1.0);
    // The position of a lift does not matter, since the finger number alone tells which control to
    // free.
    touch(0, false, {});
    // At the logical spot of the button, but in window pixels that are far off it.
    touch(1, true, overlay->pass_button->get_position());
    EXPECT_FALSE(pressed("p1_pass"));
}

TEST_F(TouchControlsTest, AButtonHoldsItsActionForTheFingerThatPressedIt) {
    MobileTouchButton* button = overlay->pass_button;
    const engine::Vector2 at = button->get_position();
    // The touch circle ends between 15 and 17 from the centre. This finger stays down but holds
    // nothing.
    touch(0, true, at + engine::Vector2(0.0, 17.0));
    EXPECT_FALSE(pressed("p1_pass")) << "outside the circle";

    touch(1, true, at + engine::Vector2(0.0, 15.0));
    EXPECT_TRUE(pressed("p1_pass"));
    // The button already belongs to finger 1, so a second finger neither takes it over nor ends
    // the hold when it lifts.
    touch(2, true, at);
    touch(2, false, at);
    EXPECT_TRUE(pressed("p1_pass")) << "another finger lifting changes nothing";
    touch(1, false, at);
    EXPECT_FALSE(pressed("p1_pass"));

    // A radius below the minimum is raised to it.
    button->set_button_radius(1.0);
    EXPECT_EQ(button->get_button_radius(), MobileTouchButton::MIN_RADIUS);
    // 5 from the centre was well inside the old circle. The miss shows that the touch area shrinks
    // along with the radius.
    touch(3, true, at + engine::Vector2(5.0, 0.0));
    EXPECT_FALSE(pressed("p1_pass"));
}

TEST_F(TouchControlsTest, AButtonDrawsInThePressedColourWhileItsActionIsHeldByAnyInput) {
    // Draws the tree anew on each call and returns the colour of the shoot button's first polygon,
    // so a later call sees the state of that moment.
    auto disc_colour = [this] {
        engine::Canvas canvas;
        canvas.collect(tree.get_root());
        for (const engine::DrawRequest& request : canvas.requests()) {
            if (request.node_name == "ShootButton" &&
                request.kind == engine::DrawRequest::Kind::POLYGON) {
                return request.color;
            }
        }
        // The lambda returns a value, so a fatal check cannot be used here. This records the
        // failure and goes on with a default colour.
        ADD_FAILURE() << "the shoot button drew no disc";
        return engine::Color();
    };
    const MobileTouchButton* button = overlay->shoot_button;
    // The overlay's opacity multiplies the colour's own alpha: a fill alpha of 0.5 at an opacity
    // of 0.78 is drawn as 0.39.
    const float opacity = static_cast<float>(MobileInputOverlay::GAMEPLAY_OPACITY);
    EXPECT_FLOAT_EQ(disc_colour().r, button->fill_color.r);
    EXPECT_FLOAT_EQ(disc_colour().a, button->fill_color.a * opacity);
    // The action is pressed without a touch and no frame is stepped, so the button must look at
    // the input itself while drawing.
    engine::Input::singleton().action_press("p1_shoot");
    EXPECT_FLOAT_EQ(disc_colour().r, button->pressed_fill_color.r);
    EXPECT_FLOAT_EQ(disc_colour().a, button->pressed_fill_color.a * opacity);
}

}  // namespace
}  // namespace game
