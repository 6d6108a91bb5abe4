#pragma once
// SdlCanvasPainter: paints a frame's sorted draw requests with an SDL renderer (the window's,
// or a software one on a surface for headless screenshots). It uploads each texture once
// and keeps rendered text lines while they are in use; it must die before its renderer.
//
// A target larger than the logical screen by a whole `scale` gets the same picture with
// sharper text: everything but text is painted at the logical size on a layer and scaled up
// in whole pixels, while text is drawn on the target from glyphs `scale` times its size. The
// layer is painted and laid on the target once per run of requests between two texts, so
// anything drawn after a text still covers it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_request.h"

struct SDL_Rect;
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

    // Clears the current target to `background` and paints the requests in order; the
    // target is `scale` times the logical screen.
    void paint(const std::vector<DrawRequest>& requests, const Color& background, int scale = 1);

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int x = 0;  // top-left corner, in target pixels from the line box's corner
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct TextLine {
        Picture fill;
        Picture outline;
        bool used = false;
    };

    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    TextLine* text_line(const DrawRequest& r, int scale);
    void paint_request(const DrawRequest& r);
    void paint_rect(const DrawRequest& r);
    void paint_texture(const DrawRequest& r);
    void paint_text(const DrawRequest& r, int scale);
    void paint_polyline(const DrawRequest& r);
    void paint_polygon(const DrawRequest& r);
    void drop_unused();

    // The scaled target: runs of requests between texts go through the logical layer.
    void paint_scaled(const std::vector<DrawRequest>& requests, int scale);
    bool prepare_layer(int width, int height);
    void lay_layer(const SDL_Rect& area, int scale, SDL_Texture* target);

    SDL_Renderer* renderer_;
    std::map<const Texture*, Uploaded> textures_;
    std::map<std::string, TextLine> text_lines_;

    SDL_Texture* layer_ = nullptr;     // the logical screen, premultiplied by its alpha
    SDL_Texture* straight_ = nullptr;  // the layer read back, for renderers without the blend
    bool layer_premultiplied_ = false;
    std::vector<uint8_t> layer_pixels_;
};

}  // namespace engine
