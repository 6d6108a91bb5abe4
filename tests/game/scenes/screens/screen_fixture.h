#pragma once
// The running game on a scene tree (every global node and the root, null audio) for the
// screens around the match: steps frames, presses actions as keys do, clicks and taps in
// window pixels of a 1280 x 800 window (the logical screen shown four times over, centred),
// and counts the interface sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/viewport.h"
#include "game/boot.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace game::testing {

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double WINDOW_SCALE = 4;
    inline static const engine::Vector2 WINDOW_SIZE{1280, 800};
    inline static const engine::Vector2 CONTENT_OFFSET{80, 40};

    void SetUp() override {
        engine::Clock::reset(0);
        engine::Random::global().set_seed(7);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        engine::Viewport::singleton().set_window_size(WINDOW_SIZE);
        boot(tree);
        game = tree.get_root()->get_node<SoccerGame>("SoccerGame");
        ASSERT_NE(game, nullptr);
        step();
    }
    void TearDown() override {
        engine::Viewport::singleton().set_window_size(
            engine::Viewport::singleton().get_visible_size());
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(FRAME);
    }
    // One frame with the action just pressed, then released.
    void tap(const char* action) {
        engine::Input::singleton().action_press(action);
        step();
        engine::Input::singleton().action_release(action);
    }
    static engine::Vector2 window_point(engine::Vector2 logical) {
        return CONTENT_OFFSET + logical * WINDOW_SCALE;
    }
    void click_window(engine::Vector2 window) {
        tree.push_input(std::make_unique<engine::InputEvent>(
            engine::InputEvent::mouse_button(1, true, window)));
    }
    void click(engine::Vector2 logical) { click_window(window_point(logical)); }
    void touch(engine::Vector2 logical) {
        tree.push_input(std::make_unique<engine::InputEvent>(
            engine::InputEvent::touch(0, true, window_point(logical))));
    }

    template <class T>
    T* screen() const {
        return game->current_screen.as<T>();
    }
    void open(SoccerGame::ScreenType type, const ScreenData& data = ScreenData::build()) {
        game->switch_screen(type, data);
        step();
    }

    // Interface sounds played so far whose file name holds `name` ("ui-navigate", "ui-select").
    static int sounds(const std::string& name) {
        int count = 0;
        for (const auto& play : engine::AudioServer::singleton().plays()) {
            if (play.kind == engine::AudioPlay::Kind::SOUND &&
                play.path.find(name) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    engine::SceneTree tree;
    SoccerGame* game = nullptr;
};

}  // namespace game::testing
