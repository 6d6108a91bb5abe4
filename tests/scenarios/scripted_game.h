#pragma once
// The game as the headless main loop runs it, in the test's process: a seeded random source,
// fixed frames, the script's presses at the start of their frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/platform/input_script.h"
#include "game/boot.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace game::testing {

class ScriptedGame {
public:
    struct FromText {};

    // A script file, with the random source as the process left it.
    explicit ScriptedGame(const std::string& script_path) {
        std::string error;
        loaded = script.load_file(script_path, error);
        EXPECT_TRUE(loaded) << error;
        start();
    }
    // A script given as text, and the seed of `--seed`.
    ScriptedGame(FromText, const std::string& script_text, uint64_t seed) {
        engine::Random::global().set_seed(seed);
        std::string error;
        loaded = script.load_text(script_text, error);
        EXPECT_TRUE(loaded) << error;
        start();
    }
    ~ScriptedGame() {
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    // False once the script quits.
    bool step() {
        engine::Input& input = engine::Input::singleton();
        input.begin_frame(frame);
        for (const auto& entry : script.entries_for(frame)) {
            if (entry.verb == engine::InputScriptEntry::Verb::PRESS)
                input.action_press(entry.action);
            if (entry.verb == engine::InputScriptEntry::Verb::RELEASE)
                input.action_release(entry.action);
            if (entry.verb == engine::InputScriptEntry::Verb::QUIT) tree.quit(0);
        }
        tree.step(1.0 / 60.0);
        ++frame;
        return !tree.is_quit_requested();
    }

    engine::SceneTree tree;
    engine::InputScript script;
    SoccerGame* root = nullptr;
    int64_t frame = 0;
    bool loaded = false;

private:
    void start() {
        engine::Clock::reset(0);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        boot(tree);
        root = tree.get_root()->get_node<SoccerGame>("SoccerGame");
    }
};

}  // namespace game::testing
