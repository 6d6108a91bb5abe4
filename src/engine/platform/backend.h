#pragma once
// What the main loop needs of a video/input back end: the headless one (no window, runs as
// fast as it can) or the SDL window.

#include <memory>
#include <string>

namespace engine {

class SceneTree;

class Backend {
public:
    virtual ~Backend() = default;
    // False with a one-line reason when the back end cannot start (e.g. no display).
    virtual bool open(std::string& error) = 0;
    // Turns this frame's system events into input events on the tree. False once the user
    // asked to close the window.
    virtual bool poll(SceneTree& tree) = 0;
    // Draws the tree's frame.
    virtual void present(SceneTree& tree) = 0;
    // Saves the tree's frame as a PNG `scale` times the logical screen, its text drawn at that
    // resolution as a window of that scale draws it.
    virtual bool save_screenshot(SceneTree& tree, const std::string& path, int scale,
                                 std::string& error) = 0;
    // True when frames should follow real time (a window); false runs as fast as possible.
    virtual bool paces_real_time() const = 0;
};

std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_window_backend();

}  // namespace engine
