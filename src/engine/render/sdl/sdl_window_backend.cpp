// The SDL window: a resizable window showing the 280 x 180 logical screen scaled by the
// largest whole factor that fits, centred.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/platform/backend.h"

namespace engine {

namespace {

constexpr int LOGICAL_WIDTH = 280;
constexpr int LOGICAL_HEIGHT = 180;
constexpr int START_SCALE = 3;

class SdlWindowBackend : public Backend {
public:
    ~SdlWindowBackend() override {
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (initialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool open(std::string& error) override {
        const char* forced = std::getenv("SDL_VIDEODRIVER");
        bool have_display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        if (forced == nullptr && !have_display) {
            error = "no display available (DISPLAY is not set); use --headless to run without a window";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display available (") + SDL_GetError() + "); use --headless to run without a window";
            return false;
        }
        initialized_ = true;
        // SDL falls back to an invisible driver when no display answers; that is no window.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (forced == nullptr && (driver == "offscreen" || driver == "dummy")) {
            error = "no display available (only SDL's " + driver + " driver started); use --headless to run without a window";
            return false;
        }
        window_ = SDL_CreateWindow("Quillfen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   LOGICAL_WIDTH * START_SCALE, LOGICAL_HEIGHT * START_SCALE, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) {
            error = std::string("could not open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            error = std::string("could not create a renderer: ") + SDL_GetError();
            return false;
        }
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, LOGICAL_WIDTH,
                                    LOGICAL_HEIGHT);
        return true;
    }

    bool poll(SceneTree& tree) override {
        SDL_Event e;
        bool keep = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: keep = false; break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    tree.push_input(std::make_unique<InputEvent>(InputEvent::key(
                        e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0, e.key.keysym.scancode)));
                    break;
                default: break;
            }
        }
        return keep;
    }

    void present(SceneTree&) override {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawColor(renderer_, 20, 90, 40, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int scale = std::max(1, std::min(w / LOGICAL_WIDTH, h / LOGICAL_HEIGHT));
        SDL_Rect dst{(w - LOGICAL_WIDTH * scale) / 2, (h - LOGICAL_HEIGHT * scale) / 2, LOGICAL_WIDTH * scale,
                     LOGICAL_HEIGHT * scale};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    bool save_screenshot(SceneTree&, const std::string&, std::string& error) override {
        error = "screenshots come with the drawing back end";
        return false;
    }

    bool paces_real_time() const override { return true; }

private:
    bool initialized_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend() { return std::make_unique<SdlWindowBackend>(); }

}  // namespace engine
