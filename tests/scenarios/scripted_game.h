#pragma once
// The game as the headless main loop runs it, in process: seeded random numbers, fixed
// frames, the script's presses at the start of their frame. A seeded scripted run here plays
// the same match as `soccer --headless --seed S --script FILE`.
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
    // Seed 1 is the one the process starts with.
    explicit ScriptedGame(const std::string& script_path, uint64_t seed = 1) {
        engine::Clock::reset(0);
        engine::Random::global().set_seed(seed);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        std::string error;
        loaded = script.load_file(script_path, error);
        EXPECT_TRUE(loaded) << error;
        boot(tree);
        root = tree.get_root()->get_node<SoccerGame>("SoccerGame");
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
};

}  // namespace game::testing
