#pragma once
// NullRenderer: the drawing side of a run without a window. Each presented frame is
// collected into a Canvas (so drawing code runs as it would in a window) and then dropped,
// or kept for a test to inspect when recording is on.

#include <vector>

#include "engine/render/canvas.h"

namespace engine {

class SceneTree;

class NullRenderer {
public:
    static NullRenderer& singleton();

    void set_recording(bool on) { recording_ = on; }
    bool is_recording() const { return recording_; }

    // Collects the tree's frame; keeps it when recording.
    void present(const SceneTree& tree);
    // The last recorded frame's requests, sorted as they would be painted.
    const std::vector<DrawRequest>& last_frame() const { return last_frame_; }

private:
    bool recording_ = false;
    Canvas canvas_;
    std::vector<DrawRequest> last_frame_;
};

}  // namespace engine
