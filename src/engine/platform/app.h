#pragma once
// The main loop: steps the scene tree in fixed frames of 1/60 s. In a window the frames keep
// pace with real time (catching up after a slow frame); headless they run as fast as they can.

#include <functional>

#include "engine/core/scene_tree.h"
#include "engine/platform/command_line.h"

namespace engine {

class App {
public:
    static constexpr double FRAME_DELTA_SEC = 1.0 / 60.0;

    explicit App(CommandLine options) : options_(std::move(options)) {}

    // Builds the tree with `setup` (global singletons, then the game's root) and runs it.
    // Returns the process exit code.
    int run(const std::function<void(SceneTree&)>& setup);

private:
    CommandLine options_;
};

}  // namespace engine
