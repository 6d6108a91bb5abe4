/*
 * Runs the game without a window: opening reports the viewport's visible size as both screen and
 * window size, polling never asks to stop, and presenting goes to the null renderer. A screenshot
 * does not reuse a presented frame; it collects the tree again into a canvas of its own and paints
 * that in software.
 */
#include <iostream>

#include "engine/platform/backend.h"
#include "engine/platform/os.h"
#include "engine/render/canvas.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/sdl/software_frame_renderer.h"
#include "engine/render/viewport.h"

namespace engine {

namespace {

// No window: frames are collected but not shown; a screenshot paints the last one in
// software.
class HeadlessBackend : public Backend {
public:
    bool open(std::string&) override {
        Vector2 size = Viewport::singleton().get_visible_size();
        OS::singleton().set_display("headless", size);
        Viewport::singleton().set_window_size(size);
        return true;
    }
    bool poll(SceneTree&) override { return true; }
    void present(SceneTree& tree) override { NullRenderer::singleton().present(tree); }
    bool save_screenshot(SceneTree& tree, const std::string& path, int scale,
                         std::string& error) override {
        Canvas canvas;
        canvas.collect(tree);
        Image frame = SoftwareFrameRenderer::render(canvas.requests(), Viewport::LOGICAL_WIDTH,
                                                    Viewport::LOGICAL_HEIGHT, Viewport::CLEAR_COLOR,
                                                    error, scale);
        // An empty image is how a failed render shows; `error` was handed to the renderer for the
        // reason.
        if (frame.empty()) return false;
        return frame.save_png(path, &error);
    }
    bool paces_real_time() const override { return false; }
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
