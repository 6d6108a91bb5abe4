/*
 * Paints a frame's requests in order through an SDL renderer. At scale 1 they go straight to the
 * target. At larger scales plan_runs() groups them into runs, each some shapes followed by the
 * texts that lie over them; paint_slot() paints a run's shapes at logical size into a slot of an
 * offscreen layer, lay_slot() enlarges that slot onto the target, and the run's texts are then
 * drawn at the target's own resolution. Uploaded textures and text pictures are kept between
 * frames, and paint() ends with drop_unused() to let go of dead ones.
 */
#include "engine/render/sdl/sdl_canvas_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sdl/text_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

SDL_Color sdl_color(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Whole pixels keep the pixel art crisp.
SDL_FRect snapped(const Rect2& r) {
    // Halves go up on both sides of zero (2.5 to 3, -2.5 to -2), so evenly spaced edges stay
    // evenly spaced across the origin; std::round would turn -2.5 into -3.
    float x = std::floor(static_cast<float>(r.position.x) + 0.5f);
    float y = std::floor(static_cast<float>(r.position.y) + 0.5f);
    return {x, y, std::round(static_cast<float>(r.size.x)),
            std::round(static_cast<float>(r.size.y))};
}

// Premultiplied "over": the layer's pixels hold colour times alpha, having been painted on
// transparent black.
SDL_BlendMode premultiplied_blend() {
    // The source factor is one because alpha is already in the colour. Half-transparent white is
    // stored as about 128 and must add 128; ordinary blending would multiply again and add only
    // 64.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Far outside any screen, and safe to turn into an int.
double clamp_coordinate(double v) {
    // std::clamp would let a NaN through, and converting that to int is undefined.
    return std::isnan(v) ? 0.0 : std::clamp(v, -1.0e6, 1.0e6);
}

// The logical pixels a request may touch, one more all round for the rounding of its edges.
SDL_Rect bounds(const DrawRequest& r) {
    double x0 = r.rect.position.x, y0 = r.rect.position.y;
    double x1 = x0 + r.rect.size.x, y1 = y0 + r.rect.size.y;
    double pad = 1.0;
    if (r.kind == DrawRequest::Kind::POLYLINE || r.kind == DrawRequest::Kind::POLYGON) {
        // A width of 0 tells plan_runs() that there is nothing to show.
        if (r.points.empty()) return {0, 0, 0, 0};
        x0 = x1 = r.points.front().x;
        y0 = y1 = r.points.front().y;
        for (const Vector2& p : r.points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // A line reaches half its width to either side of its points.
        pad += std::max(0.0, r.width) / 2.0;
    } else if (r.kind == DrawRequest::Kind::RECT && !r.filled) {
        // An outline lies inside its rectangle unless it is thicker than the rectangle: width 10
        // on a height of 4 reaches 6 past the top and bottom, which this padding covers.
        pad += std::max(0.0, r.width);
    }
    // Edges are rounded outwards: 2.3 to 5.6 with a pad of 1 gives left 1, right 7 and width 6.
    int left = static_cast<int>(std::floor(clamp_coordinate(x0 - pad)));
    int top = static_cast<int>(std::floor(clamp_coordinate(y0 - pad)));
    int right = static_cast<int>(std::ceil(clamp_coordinate(x1 + pad)));
    int bottom = static_cast<int>(std::ceil(clamp_coordinate(y1 + pad)));
    return {left, top, right - left, bottom - top};
}

SDL_Vertex vertex(const Vector2& p, SDL_Color color) {
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0.0f, 0.0f}};
}

// The shoelace sum, whose sign tells the winding. The square (0,0), (2,0), (2,2), (0,2) gives 4,
// and the same points reversed give -4. The modulo closes the outline.
double signed_area(const std::vector<Vector2>& pts) {
    double a = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) a += pts[i].cross(pts[(i + 1) % pts.size()]);
    return a / 2.0;
}

// The point is inside when the three cross products do not differ in sign, which works for either
// winding. A point on an edge counts as inside.
bool inside_triangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    double d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(has_neg && has_pos);
}

// Ear clipping: polygons may be concave (arrow heads, card notches).
std::vector<Vector2> triangulate(std::vector<Vector2> pts) {
    std::vector<Vector2> out;
    // The corner test below takes a positive cross product as convex, which holds only for a
    // positive area.
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Each round that succeeds removes one corner, so 10 points need 7 rounds; the limit of 108 is
    // only a backstop against looping on.
    size_t guard = pts.size() * pts.size() + 8;
    while (pts.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vector2& a = pts[(i + pts.size() - 1) % pts.size()];
            const Vector2& b = pts[i];
            const Vector2& c = pts[(i + 1) % pts.size()];
            if ((b - a).cross(c - b) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < pts.size() && empty; ++j) {
                const Vector2& p = pts[j];
                // Compared by address, not by value: another vertex lying exactly on one of these
                // corners still counts as inside and keeps the ear from being cut.
                if (&p == &a || &p == &b || &p == &c) continue;
                if (inside_triangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            // Must come before the erase, which shifts the points that a, b and c refer to. Only
            // the tip b leaves the outline.
            out.insert(out.end(), {a, b, c});
            pts.erase(pts.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: draw what we have
    }
    // A triangle comes straight here; fewer than three points yield nothing.
    if (pts.size() == 3) out.insert(out.end(), {pts[0], pts[1], pts[2]});
    return out;
}

// Far fewer runs than this in any frame; the layer grows to the most a frame needed.
constexpr int MIN_LAYER_SLOTS = 4;
// Slots lie in a grid filled row by row, at most this many side by side.
constexpr int MAX_SLOT_COLUMNS = 4;

}  // namespace

// The renderer must still exist here: SDL destroys a renderer's textures along with it, and these
// would then be destroyed twice.
SdlCanvasPainter::~SdlCanvasPainter() {
    for (auto& [key, up] : textures_) SDL_DestroyTexture(up.texture);
    if (layer_ != nullptr) SDL_DestroyTexture(layer_);
    if (straight_ != nullptr) SDL_DestroyTexture(straight_);
}

// A target that is already set is left alone, so the count holds only real switches.
void SdlCanvasPainter::set_target(SDL_Texture* target) {
    if (SDL_GetRenderTarget(renderer_) == target) return;
    SDL_SetRenderTarget(renderer_, target);
    ++counts_.target_switches;
}

// The text cache keeps its own tally, which is merged into the copy handed out.
SdlCanvasPainter::Counts SdlCanvasPainter::counts() const {
    Counts counts = counts_;
    counts.text_lines_drawn = text_.lines_drawn();
    return counts;
}

void SdlCanvasPainter::paint(const std::vector<DrawRequest>& requests, const Color& background,
                             int scale) {
    paint(requests, background, scale, SDL_GetRenderTarget(renderer_));
}

// A scale of 1 or less takes the direct path. The requests are painted in the order given, so they
// must arrive sorted.
void SdlCanvasPainter::paint(const std::vector<DrawRequest>& requests, const Color& background,
                             int scale, SDL_Texture* target) {
    if (scale > 1) {
        paint_scaled(requests, background, scale, target);
    } else {
        set_target(target);
        clear(background);
        for (const DrawRequest& r : requests) {
            // Texts are picked out here because paint_request() ignores them; a text without a
            // line draws nothing.
            if (r.kind != DrawRequest::Kind::TEXT) {
                paint_request(r);
            } else if (const TextLine* line = text_line(r, 1)) {
                paint_text(r, *line, 1);
            }
        }
    }
    drop_unused();
}

void SdlCanvasPainter::clear(const Color& background) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color bg = sdl_color(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    ++counts_.draw_calls;
    // The shape painters set only a colour and rely on blending being left on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvasPainter::paint_request(const DrawRequest& r) {
    // Texts do not pass through this test, since one with a transparent fill may still show its
    // outline.
    if (r.color.a <= 0.0f) return;
    switch (r.kind) {
        case DrawRequest::Kind::RECT:
            paint_rect(r);
            break;
        case DrawRequest::Kind::TEXTURE:
            paint_texture(r);
            break;
        case DrawRequest::Kind::POLYLINE:
            paint_polyline(r);
            break;
        case DrawRequest::Kind::POLYGON:
            paint_polygon(r);
            break;
        case DrawRequest::Kind::TEXT:
            break;
    }
}

void SdlCanvasPainter::paint_scaled(const std::vector<DrawRequest>& requests,
                                    const Color& background, int scale, SDL_Texture* target) {
    int width = 0, height = 0;
    if (target != nullptr)
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Rounded up so that a partly covered last column is painted too: 1001 target pixels at scale
    // 4 need 251 logical ones.
    width = (width + scale - 1) / scale;
    height = (height + scale - 1) / scale;
    plan_runs(requests, scale, width, height);
    int shown = 0;
    for (const Run& run : runs_) shown += run.area.w > 0 ? 1 : 0;
    if (!prepare_layer(width, height, shown)) {
        // No layer to paint on: the rest is drawn scaled as it stands, the text still sharp.
        set_target(target);
        clear(background);
        for (const DrawRequest& r : requests) {
            if (r.kind == DrawRequest::Kind::TEXT) {
                if (const TextLine* line = text_line(r, scale)) paint_text(r, *line, scale);
                continue;
            }
            // The renderer's scale is on for the shapes only; paint_text() multiplies by the scale
            // itself and would otherwise be enlarged twice.
            SDL_RenderSetScale(renderer_, float(scale), float(scale));
            paint_request(r);
            SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        }
        return;
    }
    // One batch of runs, unless the layer holds fewer slots than the frame has runs.
    bool cleared = false;
    size_t next = 0;
    // Slots are reused by each batch, so a batch is laid on the target before the next is painted:
    // 10 visible runs with 4 slots go as 4, 4 and 2. plan_runs() leaves at least one run, so even
    // an empty frame clears the target.
    while (next < runs_.size()) {
        size_t end = next;
        int slot = 0;
        for (; end < runs_.size(); ++end) {
            Run& run = runs_[end];
            // Takes no slot but stays in the batch, as its texts may still show.
            if (run.area.w <= 0) continue;
            // The first visible run without a free slot starts the next batch.
            if (slot == slots_) break;
            run.slot = slot++;
        }
        if (slot > 0) {
            set_target(layer_);
            for (size_t k = next; k < end; ++k)
                if (runs_[k].slot >= 0) paint_slot(runs_[k]);
            // Lifts the last slot's viewport and clip.
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        set_target(target);
        // Later batches must not wipe what earlier ones have laid.
        if (!cleared) clear(background);
        cleared = true;
        for (size_t k = next; k < end; ++k) {
            const Run& run = runs_[k];
            // Shapes go down before the run's own texts, and both before the next run, which
            // restores the order of the requests.
            if (run.slot >= 0) lay_slot(run, scale);
            for (size_t t = run.first_text; t < run.last_text; ++t)
                if (const TextLine* line = run_texts_[t].line)
                    paint_text(*run_texts_[t].request, *line, scale);
        }
        next = end;
    }
}

// Splits the requests into runs whose half-open ranges index run_items_ and run_texts_. Rect,
// rect, text, rect gives a first run with items 0 to 1 and text 0, and a second run with item 2.
void SdlCanvasPainter::plan_runs(const std::vector<DrawRequest>& requests, int scale, int width,
                                 int height) {
    runs_.assign(1, Run{});
    run_items_.clear();
    run_texts_.clear();
    for (const DrawRequest& r : requests) {
        Run& run = runs_.back();
        if (r.kind == DrawRequest::Kind::TEXT) {
            // A text ends the run even when it draws nothing: the runs before and after it
            // blend as they always have.
            run_texts_.push_back({&r, text_line(r, scale)});
            run.last_text = run_texts_.size();
            continue;
        }
        // Skipped before the split below, so an invisible shape between two texts does not start a
        // run and use up a slot.
        if (r.color.a <= 0.0f) continue;  // paints nothing
        // A shape that follows a text has to cover it, so it cannot join the shapes that were laid
        // beneath that text.
        if (run.last_text > run.first_text) {
            Run next;
            next.first_item = next.last_item = run_items_.size();
            next.first_text = next.last_text = run_texts_.size();
            runs_.push_back(next);
        }
        // Looked up again because push_back() may have moved the runs and left `run` dangling.
        Run& current = runs_.back();
        // Points into the caller's vector, so the plan is valid only during this paint() call.
        run_items_.push_back(&r);
        current.last_item = run_items_.size();
        const SDL_Rect b = bounds(r);
        SDL_Rect united = b;
        if (current.area.w > 0) {
            const SDL_Rect had{current.area.x, current.area.y, current.area.w, current.area.h};
            SDL_UnionRect(&had, &b, &united);
        }
        current.area = {united.x, united.y, united.w, united.h};
    }
    // Laid only where it shows.
    const SDL_Rect screen{0, 0, width, height};
    // Cuts each area to the logical screen: x -5 with width 15 becomes x 0 with width 10. A run
    // wholly outside ends with width 0 and gets no slot.
    for (Run& run : runs_) {
        const SDL_Rect area{run.area.x, run.area.y, run.area.w, run.area.h};
        SDL_Rect visible{0, 0, 0, 0};
        if (run.area.w <= 0 || SDL_IntersectRect(&area, &screen, &visible) != SDL_TRUE)
            visible = {0, 0, 0, 0};
        run.area = {visible.x, visible.y, visible.w, visible.h};
    }
}

// Makes sure the layer has slots of the given size, if possible one for each run. True means at
// least one slot exists, not that all runs fit; paint_scaled() then works in batches.
bool SdlCanvasPainter::prepare_layer(int width, int height, int runs) {
    runs = std::max(1, runs);
    const bool same_size = layer_ != nullptr && layer_width_ == width && layer_height_ == height;
    if (same_size && slots_ >= runs) return true;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // A reported limit of 0 is replaced by 16384.
    const int max_width = info.max_texture_width > 0 ? info.max_texture_width : 1 << 14;
    const int max_height = info.max_texture_height > 0 ? info.max_texture_height : 1 << 14;
    // With a limit of 8192 and a 640 by 360 screen, 12 would fit across but 4 are used; 22 rows
    // fit, so `most` is 88.
    const int columns = std::max(1, std::min(MAX_SLOT_COLUMNS, max_width / std::max(1, width)));
    const int most = columns * std::max(1, max_height / std::max(1, height));
    // A layer that holds as many as it can already is kept: the frame goes in batches.
    if (same_size && slots_ >= most) return true;
    // Growing at least doubles the slots, so a run count that creeps up does not rebuild the layer
    // every frame: 4 slots and 5 runs give 8.
    int wanted = std::min(most, std::max({runs, 2 * (same_size ? slots_ : 0), MIN_LAYER_SLOTS}));
    if (layer_ != nullptr) SDL_DestroyTexture(layer_);
    if (straight_ != nullptr) SDL_DestroyTexture(straight_);
    // Cleared together with slots_, so that a failure below leaves no dangling pointer or stale
    // count.
    layer_ = straight_ = nullptr;
    slots_ = 0;
    // If creation fails, half as many slots are tried, down to one.
    for (; wanted >= 1 && layer_ == nullptr; wanted /= 2) {
        slot_columns_ = std::min(columns, wanted);
        // Rounded up: 6 slots in 4 columns take 2 rows.
        const int rows = (wanted + slot_columns_ - 1) / slot_columns_;
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width * slot_columns_, height * rows);
        if (layer_ == nullptr) continue;
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        // A nonzero result means the renderer cannot do this blend, which selects the path through
        // straight_.
        layer_premultiplied_ = SDL_SetTextureBlendMode(layer_, premultiplied_blend()) == 0;
        if (!layer_premultiplied_) {
            // The software renderer blends only in the built-in ways: the layer is read back
            // and its colours divided by their alpha before it is laid.
            straight_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  width * slot_columns_, height * rows);
            // Without its companion the layer could not be laid, so both are given up and a
            // smaller pair is tried.
            if (straight_ == nullptr) {
                SDL_DestroyTexture(layer_);
                layer_ = nullptr;
                continue;
            }
            SDL_SetTextureScaleMode(straight_, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(straight_, SDL_BLENDMODE_BLEND);
        }
        // Recorded inside the loop because its step halves `wanted` even after a success.
        slots_ = wanted;
    }
    // Set after a failure too; the null layer_ still makes the next call try again.
    layer_width_ = width;
    layer_height_ = height;
    slot_pixels_.resize(size_t(slots_));
    return layer_ != nullptr;
}

// Moves a run's area from screen to layer coordinates. Slot 5 of 4 columns is column 1, row 1;
// with 320 by 180 slots an area at (10, 20) lands at (330, 200).
SdlCanvasPainter::Box SdlCanvasPainter::slot_area(const Run& run) const {
    return {run.slot % slot_columns_ * layer_width_ + run.area.x,
            run.slot / slot_columns_ * layer_height_ + run.area.y, run.area.w, run.area.h};
}

void SdlCanvasPainter::paint_slot(const Run& run) {
    // The slot is the logical screen to the run's requests.
    const SDL_Rect slot{run.slot % slot_columns_ * layer_width_,
                        run.slot / slot_columns_ * layer_height_, layer_width_, layer_height_};
    const SDL_Rect whole{0, 0, layer_width_, layer_height_};
    const SDL_Rect area{run.area.x, run.area.y, run.area.w, run.area.h};
    // Coordinates now count from the slot's corner, so the requests need no shifting.
    SDL_RenderSetViewport(renderer_, &slot);
    // SDL's GL renderer moves its scissor with the clip rectangle only, not with the viewport:
    // another rectangle first makes it follow the slot.
    const SDL_Rect moved{0, 0, 1, 1};
    SDL_RenderSetClipRect(renderer_, &moved);
    SDL_RenderSetClipRect(renderer_, &whole);
    // Overwrites what an earlier run left with transparent black. SDL_RenderClear() would ignore
    // the viewport and wipe the other slots as well, hence the filled rectangle.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    ++counts_.draw_calls;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t k = run.first_item; k < run.last_item; ++k) paint_request(*run_items_[k]);
    if (layer_premultiplied_) return;
    // The read needs whole-layer coordinates, as slot_area() gives them.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Box at = slot_area(run);
    const SDL_Rect read{at.x, at.y, at.w, at.h};
    std::vector<uint8_t>& pixels = slot_pixels_[size_t(run.slot)];
    pixels.resize(size_t(at.w) * at.h * 4);
    if (SDL_RenderReadPixels(renderer_, &read, SDL_PIXELFORMAT_RGBA32, pixels.data(), at.w * 4) !=
        0) {
        // An empty buffer tells lay_slot() to leave this run out.
        pixels.clear();
        return;
    }
    // Undoes the multiplication by alpha, rounding to nearest: a value of 64 at alpha 128 becomes
    // 128. Alpha 0 is handled apart to avoid dividing by zero, and the result is capped at 255.
    for (size_t p = 0; p < pixels.size(); p += 4) {
        const unsigned a = pixels[p + 3];
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = pixels[p + c];
            pixels[p + c] = a == 0 ? 0 : uint8_t(std::min(255u, (v * 255 + a / 2) / a));
        }
    }
}

void SdlCanvasPainter::lay_slot(const Run& run, int scale) {
    const Box at = slot_area(run);
    const SDL_Rect src{at.x, at.y, at.w, at.h};
    // The area grows by the whole scale: (10, 20) sized 30 by 40 at scale 3 covers (30, 60) sized
    // 90 by 120.
    const SDL_Rect dst{run.area.x * scale, run.area.y * scale, run.area.w * scale,
                       run.area.h * scale};
    SDL_Texture* laid = layer_;
    if (!layer_premultiplied_) {
        const std::vector<uint8_t>& pixels = slot_pixels_[size_t(run.slot)];
        if (pixels.empty()) return;
        // Only this run's part is replaced; the row length matches the tightly packed buffer
        // paint_slot() filled.
        SDL_UpdateTexture(straight_, &src, pixels.data(), at.w * 4);
        laid = straight_;
    }
    SDL_RenderCopy(renderer_, laid, &src, &dst);
    ++counts_.draw_calls;
}

void SdlCanvasPainter::paint_rect(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect = snapped(r.rect);
    ++counts_.draw_calls;
    if (r.filled) {
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // An outline is never thinner than one pixel, even with a width of 0.
    float w = std::max(1.0f, std::round(static_cast<float>(r.width)));
    // The left and right sides fit between the top and bottom ones, so no corner is blended twice
    // in a half-transparent border. A 10 by 8 outline of width 1 has side strips 6 high.
    SDL_FRect sides[4] = {{rect.x, rect.y, rect.w, w},
                          {rect.x, rect.y + rect.h - w, rect.w, w},
                          {rect.x, rect.y + w, w, rect.h - 2 * w},
                          {rect.x + rect.w - w, rect.y + w, w, rect.h - 2 * w}};
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

// Returns the renderer's copy of a texture, made on first use. A cache hit does not look at the
// image again, so later changes to its pixels would not show.
SDL_Texture* SdlCanvasPainter::upload(const std::shared_ptr<const Texture>& texture) {
    auto it = textures_.find(texture.get());
    // The address alone is not enough, as a new texture may be allocated where a dead one was; the
    // lock proves it is the same living object.
    if (it != textures_.end() && it->second.source.lock() == texture) {
        it->second.used = true;
        return it->second.texture;
    }
    if (it != textures_.end()) {
        // Same address, new texture: the old one died.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    const Image& image = texture->get_image();
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    // Failures are not cached, so the next request tries again.
    if (sdl == nullptr) return nullptr;
    SDL_UpdateTexture(sdl, nullptr, image.pixels().data(), image.width() * 4);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    textures_[texture.get()] = {texture, sdl, true};
    return sdl;
}

void SdlCanvasPainter::paint_texture(const DrawRequest& r) {
    if (!r.texture) return;
    SDL_Texture* sdl = upload(r.texture);
    if (sdl == nullptr) return;
    SDL_Color c = sdl_color(r.color);
    // Set for every draw because requests with different tints share one uploaded texture.
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    // The source position is cut to whole pixels while its size is rounded: 3.7 becomes 3, but a
    // width of 15.6 becomes 16.
    SDL_Rect src{static_cast<int>(r.source.position.x), static_cast<int>(r.source.position.y),
                 static_cast<int>(std::round(r.source.size.x)),
                 static_cast<int>(std::round(r.source.size.y))};
    SDL_FRect dst = snapped(r.rect);
    int flip = (r.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (r.flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, sdl, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++counts_.draw_calls;
}

const SdlCanvasPainter::TextLine* SdlCanvasPainter::text_line(const DrawRequest& r, int scale) {
    TextTextureCache::Key key;
    key.text = r.text;
    key.font_size = r.font_size;
    key.outline_size = r.outline_size;
    // Anchors beyond the range share the entry of the nearest end.
    key.anchor = std::clamp(r.text_anchor, 0.0, 1.0);
    // Part of the key, so each scale has its own line instead of an enlarged one.
    key.scale = scale;
    return text_.line(key);
}

void SdlCanvasPainter::paint_text(const DrawRequest& r, const TextLine& line, int scale) {
    const SDL_FRect box = snapped(r.rect);
    auto draw = [&](const TextTextureCache::Picture& picture, const Color& color) {
        if (picture.texture == nullptr || color.a <= 0.0f) return;
        SDL_Color c = sdl_color(color);
        SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(picture.texture, c.a);
        // The box is snapped in logical pixels and then scaled, so text moves in step with the
        // shapes; the picture's offset and size are already in target pixels. Box x 10 at scale 3
        // with offset 2 gives 32.
        SDL_FRect dst{box.x * scale + picture.x, box.y * scale + picture.y,
                      static_cast<float>(picture.width), static_cast<float>(picture.height)};
        SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
        ++counts_.draw_calls;
    };
    // The outline goes first so that the fill lies over it.
    if (r.outline_size > 0) draw(line.outline, r.outline_color);
    draw(line.fill, r.color);
}

void SdlCanvasPainter::paint_polyline(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    // Thin lines use SDL's own line drawing; wider ones are built from triangles below.
    if (r.width <= 1.0) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        std::vector<SDL_FPoint> pts;
        for (const Vector2& p : r.points)
            pts.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
        ++counts_.draw_calls;
        return;
    }
    std::vector<SDL_Vertex> tris;
    double half = r.width / 2.0;
    // Each segment becomes its own rectangle of two triangles, without joins, so neighbours
    // overlap on the inside of a bend.
    for (size_t i = 0; i + 1 < r.points.size(); ++i) {
        Vector2 a = r.points[i], b = r.points[i + 1];
        // A normal half the width long: from (0,0) to (10,0) with width 4 it is (0,2), which puts
        // the corners at y 2 and -2.
        Vector2 n = Vector2(-(b - a).y, (b - a).x).normalized() * half;
        // A segment without length has no direction to widen across.
        if (n.is_zero_approx()) continue;
        for (const Vector2& p : {a + n, a - n, b + n, a - n, b - n, b + n})
            tris.push_back(vertex(p, c));
    }
    if (tris.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
    ++counts_.draw_calls;
}

void SdlCanvasPainter::paint_polygon(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    std::vector<SDL_Vertex> tris;
    for (const Vector2& p : triangulate(r.points)) tris.push_back(vertex(p, c));
    // An outline with no usable corner may yield no triangles.
    if (tris.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
    ++counts_.draw_calls;
}

// Runs once per paint(), after the last draw. The cache does not keep a texture alive, so an
// expired source means its copy can go.
void SdlCanvasPainter::drop_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            // erase() returns the next entry, so only the other branch advances.
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    text_.end_frame();
}

}  // namespace engine
