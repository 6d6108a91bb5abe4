/*
 * Passes each frame through one canvas that is emptied again before present() returns.
 */
#include "engine/render/null/null_renderer.h"

namespace engine {

NullRenderer& NullRenderer::singleton() {
    static NullRenderer renderer;
    return renderer;
}

void NullRenderer::present(const SceneTree& tree) {
    canvas_.collect(tree);
    // Must come before clear(); with recording off, the frame recorded last stays.
    if (recording_) last_frame_ = canvas_.requests();
    canvas_.clear();
}

}  // namespace engine
