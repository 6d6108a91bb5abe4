// The SDL window: a resizable window showing the 280 x 180 logical screen scaled by the
// largest whole factor that fits, centred with bars. The frame is painted at that scale, so
// its text is drawn at the window's resolution. System events become input events in window
// coordinates. With --verbose, the end of the run says how many render-target switches and
// draw calls a frame took.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/platform/backend.h"
#include "engine/platform/os.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sdl/sdl_canvas_painter.h"
#include "engine/render/viewport.h"

namespace engine {

namespace {

constexpr int LOGICAL_WIDTH = Viewport::LOGICAL_WIDTH;
constexpr int LOGICAL_HEIGHT = Viewport::LOGICAL_HEIGHT;
constexpr int START_SCALE = 3;
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// One instance owns the SDL window, renderer, screen texture and painter. open() has to succeed
// before poll(), present() or save_screenshot(), which use these without checking them. Between
// calls the renderer's target is the window, since present() and save_screenshot() both end their
// painting by setting it back.
class SdlWindowBackend : public Backend {
public:
    // The order matters. The report reads the painter's counts, the painter has to go before its
    // renderer, and the texture goes before the renderer too, because SDL_DestroyRenderer frees
    // the textures that belong to it. After an open() that failed midway, the members not yet made
    // are null and are skipped.
    ~SdlWindowBackend() override {
        report_frames();
        painter_.reset();
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        // The video subsystem stays up until the process ends: shutting it down unloads the
        // X11 and GL libraries, and the leak checker then blames their leftovers on nobody.
    }

    bool open(std::string& error) override {
        // A driver named in SDL_VIDEODRIVER skips both display checks, so a run can ask for SDL's
        // dummy driver on purpose.
        const char* forced = std::getenv("SDL_VIDEODRIVER");
        bool have_display =
            std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        if (forced == nullptr && !have_display) {
            error =
                "no display available (DISPLAY is not set); use --headless to run without a window";
            return false;
        }
        if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
            error = std::string("no display available (") + SDL_GetError() +
                    "); use --headless to run without a window";
            return false;
        }
        // SDL falls back to an invisible driver when no display answers; that is no window.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (forced == nullptr && (driver == "offscreen" || driver == "dummy")) {
            error = "no display available (only SDL's " + driver +
                    " driver started); use --headless to run without a window";
            return false;
        }
        // Opens at 840 x 540, three times the logical screen.
        window_ = SDL_CreateWindow("Quillfen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   LOGICAL_WIDTH * START_SCALE, LOGICAL_HEIGHT * START_SCALE,
                                   SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) {
            error = std::string("could not open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // The second try drops acceleration and vsync but keeps render-target support, without
        // which the frame could not be painted on a texture.
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ == nullptr) {
            error = std::string("could not create a renderer: ") + SDL_GetError();
            return false;
        }
        target_ = make_target(1);
        if (target_ == nullptr) {
            error = std::string("could not create the screen texture: ") + SDL_GetError();
            return false;
        }
        painter_ = std::make_unique<SdlCanvasPainter>(renderer_);
        driver_ = driver;
        // Gives the viewport and OS their first size without waiting for a resize event; driver_
        // has to be set by now because it is passed along.
        update_window_size();
        return true;
    }

    // Drains the whole SDL queue in one call. A quit request does not cut this short: events
    // queued behind it are still delivered, and false is returned at the end.
    bool poll(SceneTree& tree) override {
        SDL_Event e;
        bool keep = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    OS::singleton().window_close_requested.emit();
                    keep = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        OS::singleton().window_focus_out.emit();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_window_size();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    tree.push_input(std::make_unique<InputEvent>(
                        InputEvent::key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                                        e.key.keysym.scancode)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    tree.push_input(std::make_unique<InputEvent>(
                        InputEvent::mouse_button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                                 Vector2(e.button.x, e.button.y))));
                    break;
                case SDL_MOUSEMOTION:
                    tree.push_input(std::make_unique<InputEvent>(InputEvent::mouse_motion(
                        Vector2(e.motion.x, e.motion.y), Vector2(e.motion.xrel, e.motion.yrel))));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    push_touch(tree, e.tfinger, e.type);
                    break;
                case SDL_CONTROLLERDEVICEADDED: {
                    SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                    // The added event carries a device index, while the removed event carries an
                    // instance id. Keying the map by instance id lets the removal find the pad
                    // that was opened here.
                    if (pad != nullptr)
                        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    break;
                }
                case SDL_CONTROLLERDEVICEREMOVED: {
                    auto it = pads_.find(e.cdevice.which);
                    if (it != pads_.end()) {
                        SDL_GameControllerClose(it->second);
                        pads_.erase(it);
                    }
                    break;
                }
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    tree.push_input(std::make_unique<InputEvent>(InputEvent::pad_button_event(
                        e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN)));
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    // SDL axes run from -32768 to 32767, so the lowest value divides to slightly
                    // less than -1 and is clamped to -1.0; 32767 gives exactly 1.0.
                    tree.push_input(std::make_unique<InputEvent>(
                        InputEvent::pad_axis(e.caxis.which, e.caxis.axis,
                                             std::clamp(e.caxis.value / 32767.0, -1.0, 1.0))));
                    break;
                default:
                    break;
            }
        }
        return keep;
    }

    // Paints the tree on the screen texture at a whole scale, then copies that texture to the
    // window between the bars. A 1000 x 600 window fits a scale of 3, so the picture takes 840 x
    // 540 with bars 80 wide at the sides and 30 high above and below.
    void present(SceneTree& tree) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // A window smaller than the logical screen still paints at scale 1, as the texture cannot
        // have a size of zero.
        const int scale = std::max(1, int(Viewport::scale_for_window(Vector2(w, h))));
        if (scale != target_scale_) {
            // A target that cannot be made that large leaves the window at its last scale.
            if (SDL_Texture* larger = make_target(scale)) {
                // The old texture is freed once its replacement exists, so target_ stays usable
                // when the creation fails. The copy below then stretches the old scale's texture
                // to the new content area.
                SDL_DestroyTexture(target_);
                target_ = larger;
                target_scale_ = scale;
            }
        }
        // The painter's counts run since it was made, so a frame's share is the difference between
        // two readings. Paints made by save_screenshot() fall outside these pairs and stay out of
        // the per-frame figures.
        const SdlCanvasPainter::Counts before = painter_->counts();
        paint_frame(tree, target_, target_scale_);
        // Goes through the painter rather than SDL so that the switch back to the window is
        // counted; it has to come before the clear and copy, which would otherwise land on the
        // texture itself.
        painter_->set_target(nullptr);
        Rect2 content = Viewport::content_rect_for_window(Vector2(w, h));
        SDL_Rect dst{int(content.position.x), int(content.position.y), int(content.size.x),
                     int(content.size.y)};
        // The bars are cleared only when there are bars: the frame itself is opaque.
        const bool bars = dst.x > 0 || dst.y > 0 || dst.w < w || dst.h < h;
        if (bars) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        const SdlCanvasPainter::Counts after = painter_->counts();
        ++frames_.painted;
        // The window's own clear and copy are draws too.
        frames_.draw_calls += after.draw_calls - before.draw_calls + (bars ? 2 : 1);
        const int64_t switches = after.target_switches - before.target_switches;
        frames_.switches += switches;
        frames_.most_switches = std::max(frames_.most_switches, switches);
    }

    bool save_screenshot(SceneTree& tree, const std::string& path, int scale,
                         std::string& error) override {
        scale = std::max(1, scale);
        // At the window's current scale the screen texture is borrowed; at another scale a
        // temporary one is made, leaving target_ and target_scale_ alone. At scale 2 that is a 560
        // x 360 texture.
        SDL_Texture* target = scale == target_scale_ ? target_ : make_target(scale);
        if (target == nullptr) {
            error = SDL_GetError();
            return false;
        }
        const int width = LOGICAL_WIDTH * scale, height = LOGICAL_HEIGHT * scale;
        paint_frame(tree, target, scale);
        Image frame(width, height);
        std::vector<Image::Rgba> pixels(size_t(width) * height);
        // Reads from the current render target, so this has to run while paint_frame()'s target is
        // still set. The pixels arrive tightly packed, width * 4 bytes a row, which is why pixel
        // (x, y) is found at y * width + x below.
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                               pixels.data(), width * 4) == 0;
        // The message is taken at once, before the clean-up makes further SDL calls that could
        // replace it.
        if (!read) error = SDL_GetError();
        painter_->set_target(nullptr);
        // A borrowed target_ has to survive for the next present().
        if (target != target_) SDL_DestroyTexture(target);
        if (!read) return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) frame.set_pixel(x, y, pixels[size_t(y) * width + x]);
        return frame.save_png(path, &error);
    }

    bool paces_real_time() const override { return true; }

private:
    // A screen texture `scale` times the logical screen, or null.
    SDL_Texture* make_target(int scale) {
        SDL_Texture* target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                              LOGICAL_WIDTH * scale, LOGICAL_HEIGHT * scale);
        // Nearest sampling keeps pixel edges hard when the texture is copied at a size other than
        // its own.
        if (target != nullptr) SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
        return target;
    }

    // Leaves `target` as the render target.
    void paint_frame(SceneTree& tree, SDL_Texture* target, int scale) {
        // Requests are gathered afresh for each paint and cleared afterwards, so a screenshot and
        // a presented frame do not mix their requests.
        canvas_.collect(tree);
        painter_->paint(canvas_.requests(), Viewport::CLEAR_COLOR, scale, target);
        canvas_.clear();
    }

    void report_frames() const {
        // Without a painted frame the averages would divide by zero, and there is no painter when
        // open() failed.
        if (frames_.painted == 0 || painter_ == nullptr) return;
        const double painted = double(frames_.painted);
        char line[256];
        std::snprintf(line, sizeof line,
                      "SdlWindowBackend: %lld frames painted at %dx; render-target switches a "
                      "frame: at most %lld, %.2f on average; draw calls a frame: %.1f on "
                      "average; text lines drawn: %lld",
                      static_cast<long long>(frames_.painted), target_scale_,
                      static_cast<long long>(frames_.most_switches), frames_.switches / painted,
                      frames_.draw_calls / painted,
                      static_cast<long long>(painter_->counts().text_lines_drawn));
        log::verbose(line);
    }

    // Uses the window's size in window coordinates, the units of mouse events, while present()
    // asks for the renderer's output size in pixels.
    void update_window_size() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Viewport::singleton().set_window_size(Vector2(w, h));
        OS::singleton().set_display(driver_, Vector2(w, h));
    }

    // Finger positions and movements come as fractions of the window, so they are multiplied by
    // its size: x = 0.5 in an 840 wide window becomes 420.
    void push_touch(SceneTree& tree, const SDL_TouchFingerEvent& finger, Uint32 type) {
        // SDL gives each finger an arbitrary id; the game counts fingers from 0.
        auto it = fingers_.find(finger.fingerId);
        if (it == fingers_.end()) {
            // A move or lift of a finger whose press was not seen has no index and is ignored.
            if (type != SDL_FINGERDOWN) return;
            int index = 0;
            // Takes the lowest free index. With fingers 0 and 1 down, lifting 0 and pressing again
            // gives the new finger 0 while the other keeps 1.
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& f) { return f.second == index; }))
                ++index;
            it = fingers_.emplace(finger.fingerId, index).first;
        }
        Vector2 size = Viewport::singleton().get_window_size();
        Vector2 position(finger.x * size.x, finger.y * size.y);
        int index = it->second;
        if (type == SDL_FINGERMOTION) {
            tree.push_input(std::make_unique<InputEvent>(InputEvent::touch_drag(
                index, position, Vector2(finger.dx * size.x, finger.dy * size.y))));
            return;
        }
        tree.push_input(std::make_unique<InputEvent>(
            InputEvent::touch(index, type == SDL_FINGERDOWN, position)));
        // Frees the index for a later press, after the lift has been sent with it.
        if (type == SDL_FINGERUP) fingers_.erase(it);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    // The scale target_ was made at; the two change together.
    int target_scale_ = 1;
    std::unique_ptr<SdlCanvasPainter> painter_;
    Canvas canvas_;
    std::string driver_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;
    struct {
        int64_t painted = 0;
        int64_t switches = 0;
        int64_t most_switches = 0;
        int64_t draw_calls = 0;
    } frames_;
};

}  // namespace

// The backend comes back unopened, with no window until open() is called.
std::unique_ptr<Backend> make_window_backend() {
    return std::make_unique<SdlWindowBackend>();
}

}  // namespace engine
