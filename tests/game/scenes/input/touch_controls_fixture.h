/*
 * Gives the touch tests one scene tree in which a touch travels as an input event through the
 * overlay and ends up as action strengths in the shared input singleton. The touch and drag
 * helpers push one event and run one frame, so a test can check the result on its next line. The
 * singletons outlive a test, so SetUp starts from a known state and TearDown clears what a test
 * may leave behind.
 */
#pragma once
// A tree with command mode and the touch overlay, its controls shown on a desktop through the
// debug setting, on a 280 x 180 window (touch positions are then logical ones). Touches are
// fed through the tree like the window's own events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/os.h"
#include "engine/platform/project_settings.h"
#include "engine/render/viewport.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/input/mobile_input_overlay.h"
#include "game/scenes/input/mobile_touch_button.h"
#include "game/scenes/input/virtual_joystick.h"

namespace game::testing {

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::reset(0);
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        // Set before the overlay is created and configured below, so the controls are already
        // allowed when it sets itself up.
        engine::ProjectSettings::singleton().set_setting(
            engine::ProjectSettings::MOBILE_CONTROLS_DEBUG_VISIBLE, true);
        engine::Viewport::singleton().set_window_size({280.0, 180.0});
        command_mode = tree.get_root()->make_child<CommandMode>();
        overlay = tree.get_root()->make_child<MobileInputOverlay>();
        overlay->configure_for_screen(SoccerGame::ScreenType::IN_GAME);
        step();
    }
    void TearDown() override {
        engine::ProjectSettings::singleton().reset();
        // SetUp does not set the display or the safe area, so a test that changes them relies on
        // these two lines to keep the change from the next test.
        engine::OS::singleton().set_display("headless", {280.0, 180.0});
        engine::OS::singleton().clear_display_safe_area();
        engine::Viewport::singleton().set_window_size({280.0, 180.0});
        engine::Input::singleton().reset();
    }

    void step() { tree.step(1.0 / 60.0); }
    void touch(int index, bool pressed, engine::Vector2 at) {
        tree.push_input(
            std::make_unique<engine::InputEvent>(engine::InputEvent::touch(index, pressed, at)));
        step();
    }
    void drag(int index, engine::Vector2 at) {
        tree.push_input(
            std::make_unique<engine::InputEvent>(engine::InputEvent::touch_drag(index, at, {})));
        step();
    }
    static double strength(const char* action) {
        return engine::Input::singleton().get_action_strength(action);
    }
    static bool pressed(const char* action) {
        return engine::Input::singleton().is_action_pressed(action);
    }
    // The stick's position is taken as its centre; tests express touches as offsets from it.
    engine::Vector2 stick_centre() const { return overlay->joystick->get_position(); }

    // The tree owns both nodes below; the pointers are borrowed and must not be used after it is
    // gone.
    engine::SceneTree tree;
    CommandMode* command_mode = nullptr;
    MobileInputOverlay* overlay = nullptr;
};

}  // namespace game::testing
