#pragma once
// SdlCanvasPainter: paints a frame's sorted draw requests with an SDL renderer (the window's,
// or a software one on a surface for headless screenshots). It uploads each texture once
// and keeps rendered text lines while they are in use; it must die before its renderer.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_request.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class SdlCanvasPainter {
public:
    explicit SdlCanvasPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCanvasPainter();
    SdlCanvasPainter(const SdlCanvasPainter&) = delete;
    SdlCanvasPainter& operator=(const SdlCanvasPainter&) = delete;

    // Clears the current target to `background` and paints the requests in order.
    void paint(const std::vector<DrawRequest>& requests, const Color& background);

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    TextLine* text_line(const std::string& text, int size, int outline);
    void paint_rect(const DrawRequest& r);
    void paint_texture(const DrawRequest& r);
    void paint_text(const DrawRequest& r);
    void paint_polyline(const DrawRequest& r);
    void paint_polygon(const DrawRequest& r);
    void drop_unused();

    SDL_Renderer* renderer_;
    std::map<const Texture*, Uploaded> textures_;
    std::map<std::string, TextLine> text_lines_;
};

}  // namespace engine
