#include "scripted_match.h"

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "game/boot.h"

namespace tools {

ScriptedMatch::ScriptedMatch(uint64_t seed, engine::InputScript script)
    : script_(std::move(script)) {
    // A fresh process starts its clock at 0; a second match in the same process must too.
    engine::Clock::reset(0);
    engine::Random::global().set_seed(seed);
    // The headless back end sets the display size the game reads; it cannot fail.
    backend_ = engine::make_headless_backend();
    std::string unused;
    backend_->open(unused);
    engine::AudioServer::singleton().use_null_backend();
    tree_ = std::make_unique<engine::SceneTree>();
    engine::Input::singleton().reset();
    engine::Input::singleton().attach(*tree_);
    game::boot(*tree_);
}

ScriptedMatch::~ScriptedMatch() {
    tree_.reset();
    engine::Input::singleton().reset();
    engine::AudioServer::singleton().reset();
}

bool ScriptedMatch::step() {
    engine::Input& input = engine::Input::singleton();
    input.begin_frame(frame_);
    for (const auto& entry : script_.entries_for(frame_)) {
        switch (entry.verb) {
            case engine::InputScriptEntry::Verb::PRESS:
                input.action_press(entry.action);
                break;
            case engine::InputScriptEntry::Verb::RELEASE:
                input.action_release(entry.action);
                break;
            case engine::InputScriptEntry::Verb::QUIT:
                tree_->quit(0);
                break;
        }
    }
    backend_->poll(*tree_);
    tree_->step(engine::App::FRAME_DELTA_SEC);
    ++frame_;
    return !tree_->is_quit_requested();
}

}  // namespace tools
