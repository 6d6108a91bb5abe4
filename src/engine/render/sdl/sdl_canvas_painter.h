#pragma once
// SdlCanvasPainter: paints a frame's sorted draw requests with an SDL renderer (the window's,
// or a software one on a surface for headless screenshots). It uploads each texture once
// and keeps the pictures of text lines from frame to frame (TextTextureCache); it must die
// before its renderer. It makes every change of the renderer's target, and counts them.
//
// A target larger than the logical screen by a whole `scale` gets the same picture with
// sharper text: everything but text is painted at the logical size on a layer and scaled up
// in whole pixels, while text is drawn on the target from glyphs `scale` times its size. So
// that anything drawn after a text still covers it, each run of requests between two texts
// is laid on the target in its turn. The runs are painted on slots of their own on the
// layer, all in one visit, so a scaled frame changes the render target twice however many
// texts it has (more only when the layer cannot be made large enough for all its runs).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/draw_request.h"
#include "engine/render/sdl/text_texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class SdlCanvasPainter {
public:
    // Totals since the painter was made.
    struct Counts {
        int64_t target_switches = 0;
        int64_t draw_calls = 0;  // clears, fills, copies, lines and geometry sent to SDL
        int64_t text_lines_drawn = 0;
    };

    explicit SdlCanvasPainter(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {}
    ~SdlCanvasPainter();
    SdlCanvasPainter(const SdlCanvasPainter&) = delete;
    SdlCanvasPainter& operator=(const SdlCanvasPainter&) = delete;

    // Clears `target` (null: the renderer's own output) to `background` and paints the
    // requests in order; the target is `scale` times the logical screen. The renderer is left
    // on `target`.
    void paint(const std::vector<DrawRequest>& requests, const Color& background, int scale,
               SDL_Texture* target);
    // The same on the renderer's current target.
    void paint(const std::vector<DrawRequest>& requests, const Color& background, int scale = 1);

    // Makes `target` (null: the renderer's own output) the renderer's target, counted when it
    // changes.
    void set_target(SDL_Texture* target);
    Counts counts() const;

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    using TextLine = TextTextureCache::Line;
    // Logical pixels; 0 x 0 covers nothing.
    struct Box {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    struct PlacedText {
        const DrawRequest* request = nullptr;
        const TextLine* line = nullptr;  // null: nothing to draw
    };
    // Requests [first_item, last_item) of `run_items_`, painted on slot `slot` of the layer
    // and laid on the target over `area`, then the texts [first_text, last_text) of
    // `run_texts_`.
    struct Run {
        size_t first_item = 0;
        size_t last_item = 0;
        size_t first_text = 0;
        size_t last_text = 0;
        Box area;  // on the screen
        int slot = -1;
    };

    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    const TextLine* text_line(const DrawRequest& r, int scale);
    void clear(const Color& background);
    void paint_request(const DrawRequest& r);
    void paint_rect(const DrawRequest& r);
    void paint_texture(const DrawRequest& r);
    void paint_text(const DrawRequest& r, const TextLine& line, int scale);
    void paint_polyline(const DrawRequest& r);
    void paint_polygon(const DrawRequest& r);
    void drop_unused();

    // The scaled target: the runs go through the slots of the logical layer.
    void paint_scaled(const std::vector<DrawRequest>& requests, const Color& background, int scale,
                      SDL_Texture* target);
    void plan_runs(const std::vector<DrawRequest>& requests, int scale, int width, int height);
    bool prepare_layer(int width, int height, int runs);
    void paint_slot(const Run& run);
    void lay_slot(const Run& run, int scale);
    Box slot_area(const Run& run) const;  // the run's area on the layer

    SDL_Renderer* renderer_;
    std::map<const Texture*, Uploaded> textures_;
    TextTextureCache text_;
    Counts counts_;

    SDL_Texture* layer_ = nullptr;     // slots of the logical screen, premultiplied by alpha
    SDL_Texture* straight_ = nullptr;  // the layer read back, for renderers without the blend
    bool layer_premultiplied_ = false;
    int layer_width_ = 0;  // of one slot
    int layer_height_ = 0;
    int slots_ = 0;
    int slot_columns_ = 1;
    std::vector<std::vector<uint8_t>> slot_pixels_;  // per slot, for the read-back

    // The frame's plan, kept to spare the allocations.
    std::vector<const DrawRequest*> run_items_;
    std::vector<PlacedText> run_texts_;
    std::vector<Run> runs_;
};

}  // namespace engine
