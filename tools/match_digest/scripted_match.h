#pragma once
// ScriptedMatch: the game as the headless main loop runs it, frame by frame, in this process:
// the seed, the headless back end and null audio, a fresh tree booted with the game, and the
// script's presses at the start of their frame. Benchmarks and the determinism check drive it; one
// lives at a time.

#include <cstdint>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/platform/backend.h"
#include "engine/platform/input_script.h"

namespace tools {

class ScriptedMatch {
public:
    ScriptedMatch(uint64_t seed, engine::InputScript script);
    ~ScriptedMatch();
    ScriptedMatch(const ScriptedMatch&) = delete;
    ScriptedMatch& operator=(const ScriptedMatch&) = delete;

    // Runs one frame; false once the script has quit.
    bool step();
    // Frames run so far.
    int64_t frame() const { return frame_; }
    engine::SceneTree& tree() { return *tree_; }

private:
    engine::InputScript script_;
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::SceneTree> tree_;
    int64_t frame_ = 0;
};

}  // namespace tools
