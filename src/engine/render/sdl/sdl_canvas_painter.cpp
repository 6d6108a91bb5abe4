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
    float x = std::floor(static_cast<float>(r.position.x) + 0.5f);
    float y = std::floor(static_cast<float>(r.position.y) + 0.5f);
    return {x, y, std::round(static_cast<float>(r.size.x)),
            std::round(static_cast<float>(r.size.y))};
}

// Premultiplied "over": the layer's pixels hold colour times alpha, having been painted on
// transparent black.
SDL_BlendMode premultiplied_blend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Far outside any screen, and safe to turn into an int.
double clamp_coordinate(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, -1.0e6, 1.0e6);
}

// The logical pixels a request may touch, one more all round for the rounding of its edges.
SDL_Rect bounds(const DrawRequest& r) {
    double x0 = r.rect.position.x, y0 = r.rect.position.y;
    double x1 = x0 + r.rect.size.x, y1 = y0 + r.rect.size.y;
    double pad = 1.0;
    if (r.kind == DrawRequest::Kind::POLYLINE || r.kind == DrawRequest::Kind::POLYGON) {
        if (r.points.empty()) return {0, 0, 0, 0};
        x0 = x1 = r.points.front().x;
        y0 = y1 = r.points.front().y;
        for (const Vector2& p : r.points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        pad += std::max(0.0, r.width) / 2.0;
    } else if (r.kind == DrawRequest::Kind::RECT && !r.filled) {
        pad += std::max(0.0, r.width);
    }
    int left = static_cast<int>(std::floor(clamp_coordinate(x0 - pad)));
    int top = static_cast<int>(std::floor(clamp_coordinate(y0 - pad)));
    int right = static_cast<int>(std::ceil(clamp_coordinate(x1 + pad)));
    int bottom = static_cast<int>(std::ceil(clamp_coordinate(y1 + pad)));
    return {left, top, right - left, bottom - top};
}

SDL_Vertex vertex(const Vector2& p, SDL_Color color) {
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0.0f, 0.0f}};
}

double signed_area(const std::vector<Vector2>& pts) {
    double a = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) a += pts[i].cross(pts[(i + 1) % pts.size()]);
    return a / 2.0;
}

bool inside_triangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    double d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(has_neg && has_pos);
}

// Ear clipping: polygons may be concave (arrow heads, card notches).
std::vector<Vector2> triangulate(std::vector<Vector2> pts) {
    std::vector<Vector2> out;
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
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
                if (&p == &a || &p == &b || &p == &c) continue;
                if (inside_triangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            pts.erase(pts.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: draw what we have
    }
    if (pts.size() == 3) out.insert(out.end(), {pts[0], pts[1], pts[2]});
    return out;
}

}  // namespace

SdlCanvasPainter::~SdlCanvasPainter() {
    for (auto& [key, up] : textures_) SDL_DestroyTexture(up.texture);
    for (auto& [key, line] : text_lines_) {
        SDL_DestroyTexture(line.fill.texture);
        if (line.outline.texture != nullptr) SDL_DestroyTexture(line.outline.texture);
    }
    if (layer_ != nullptr) SDL_DestroyTexture(layer_);
    if (straight_ != nullptr) SDL_DestroyTexture(straight_);
}

void SdlCanvasPainter::paint(const std::vector<DrawRequest>& requests, const Color& background,
                             int scale) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color bg = sdl_color(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (scale > 1) {
        paint_scaled(requests, scale);
    } else {
        for (const DrawRequest& r : requests) {
            if (r.kind == DrawRequest::Kind::TEXT)
                paint_text(r, 1);
            else
                paint_request(r);
        }
    }
    drop_unused();
}

void SdlCanvasPainter::paint_request(const DrawRequest& r) {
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

void SdlCanvasPainter::paint_scaled(const std::vector<DrawRequest>& requests, int scale) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    int width = 0, height = 0;
    if (target != nullptr)
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect screen{0, 0, (width + scale - 1) / scale, (height + scale - 1) / scale};
    if (!prepare_layer(screen.w, screen.h)) {
        // No layer to paint on: the rest is drawn scaled as it stands, the text still sharp.
        for (const DrawRequest& r : requests) {
            if (r.kind == DrawRequest::Kind::TEXT) {
                paint_text(r, scale);
                continue;
            }
            SDL_RenderSetScale(renderer_, float(scale), float(scale));
            paint_request(r);
            SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        }
        return;
    }
    size_t i = 0;
    while (i < requests.size()) {
        if (requests[i].kind == DrawRequest::Kind::TEXT) {
            paint_text(requests[i], scale);
            ++i;
            continue;
        }
        // The run up to the next text, laid on the target only where it draws.
        SDL_Rect area{0, 0, 0, 0};
        size_t end = i;
        for (; end < requests.size() && requests[end].kind != DrawRequest::Kind::TEXT; ++end) {
            if (requests[end].color.a <= 0.0f) continue;
            SDL_Rect b = bounds(requests[end]);
            if (SDL_RectEmpty(&area))
                area = b;
            else
                SDL_UnionRect(&area, &b, &area);
        }
        SDL_Rect visible{0, 0, 0, 0};
        if (SDL_IntersectRect(&area, &screen, &visible) == SDL_TRUE) {
            SDL_SetRenderTarget(renderer_, layer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderFillRect(renderer_, &visible);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (size_t k = i; k < end; ++k) paint_request(requests[k]);
            lay_layer(visible, scale, target);
        }
        i = end;
    }
}

bool SdlCanvasPainter::prepare_layer(int width, int height) {
    if (layer_ != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(layer_, nullptr, nullptr, &w, &h);
        if (w == width && h == height) return true;
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (straight_ != nullptr) SDL_DestroyTexture(straight_);
    straight_ = nullptr;
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    if (layer_ == nullptr) return false;
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    layer_premultiplied_ = SDL_SetTextureBlendMode(layer_, premultiplied_blend()) == 0;
    if (layer_premultiplied_) return true;
    // The software renderer blends only in the built-in ways: the layer is read back and its
    // colours divided by their alpha before it is laid.
    straight_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (straight_ == nullptr) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(straight_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(straight_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlCanvasPainter::lay_layer(const SDL_Rect& area, int scale, SDL_Texture* target) {
    const SDL_Rect dst{area.x * scale, area.y * scale, area.w * scale, area.h * scale};
    if (layer_premultiplied_) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderCopy(renderer_, layer_, &area, &dst);
        return;
    }
    layer_pixels_.resize(size_t(area.w) * area.h * 4);
    const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32,
                                           layer_pixels_.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (!read) return;
    for (size_t p = 0; p < layer_pixels_.size(); p += 4) {
        const unsigned a = layer_pixels_[p + 3];
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = layer_pixels_[p + c];
            layer_pixels_[p + c] = a == 0 ? 0 : uint8_t(std::min(255u, (v * 255 + a / 2) / a));
        }
    }
    SDL_UpdateTexture(straight_, &area, layer_pixels_.data(), area.w * 4);
    SDL_RenderCopy(renderer_, straight_, &area, &dst);
}

void SdlCanvasPainter::paint_rect(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect = snapped(r.rect);
    if (r.filled) {
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    float w = std::max(1.0f, std::round(static_cast<float>(r.width)));
    SDL_FRect sides[4] = {{rect.x, rect.y, rect.w, w},
                          {rect.x, rect.y + rect.h - w, rect.w, w},
                          {rect.x, rect.y + w, w, rect.h - 2 * w},
                          {rect.x + rect.w - w, rect.y + w, w, rect.h - 2 * w}};
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

SDL_Texture* SdlCanvasPainter::upload(const std::shared_ptr<const Texture>& texture) {
    auto it = textures_.find(texture.get());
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
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    SDL_Rect src{static_cast<int>(r.source.position.x), static_cast<int>(r.source.position.y),
                 static_cast<int>(std::round(r.source.size.x)),
                 static_cast<int>(std::round(r.source.size.y))};
    SDL_FRect dst = snapped(r.rect);
    int flip = (r.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (r.flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, sdl, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

SdlCanvasPainter::TextLine* SdlCanvasPainter::text_line(const DrawRequest& r, int scale) {
    const double anchor = std::clamp(r.text_anchor, 0.0, 1.0);
    std::string key = std::to_string(scale) + "/" + std::to_string(r.font_size) + "/" +
                      std::to_string(r.outline_size) + "/" + std::to_string(anchor) + "/" + r.text;
    auto it = text_lines_.find(key);
    if (it != text_lines_.end()) {
        it->second.used = true;
        return &it->second;
    }
    TextRasterizer::Line raster =
        TextRasterizer::rasterize(r.text, r.font_size, r.outline_size, scale, anchor);
    if (!raster.fill) return nullptr;
    // Drawn white and tinted when painted, so one picture serves every colour.
    auto picture = [&](SDL_Surface* surface, int x, int y) {
        Picture p{nullptr, x, y, 0, 0};
        if (surface == nullptr) return p;
        p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (p.texture == nullptr) return p;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        p.width = surface->w;
        p.height = surface->h;
        return p;
    };
    TextLine line;
    line.fill = picture(raster.fill.get(), raster.fill_x, raster.fill_y);
    line.outline = picture(raster.outline.get(), raster.outline_x, raster.outline_y);
    line.used = true;
    if (line.fill.texture == nullptr) {
        if (line.outline.texture != nullptr) SDL_DestroyTexture(line.outline.texture);
        return nullptr;
    }
    return &(text_lines_[key] = line);
}

void SdlCanvasPainter::paint_text(const DrawRequest& r, int scale) {
    TextLine* line = text_line(r, scale);
    if (line == nullptr) return;
    const SDL_FRect box = snapped(r.rect);
    auto draw = [&](const Picture& picture, const Color& color) {
        if (picture.texture == nullptr || color.a <= 0.0f) return;
        SDL_Color c = sdl_color(color);
        SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(picture.texture, c.a);
        SDL_FRect dst{box.x * scale + picture.x, box.y * scale + picture.y,
                      static_cast<float>(picture.width), static_cast<float>(picture.height)};
        SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
    };
    if (r.outline_size > 0) draw(line->outline, r.outline_color);
    draw(line->fill, r.color);
}

void SdlCanvasPainter::paint_polyline(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    if (r.width <= 1.0) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        std::vector<SDL_FPoint> pts;
        for (const Vector2& p : r.points)
            pts.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
        return;
    }
    std::vector<SDL_Vertex> tris;
    double half = r.width / 2.0;
    for (size_t i = 0; i + 1 < r.points.size(); ++i) {
        Vector2 a = r.points[i], b = r.points[i + 1];
        Vector2 n = Vector2(-(b - a).y, (b - a).x).normalized() * half;
        if (n.is_zero_approx()) continue;
        for (const Vector2& p : {a + n, a - n, b + n, a - n, b - n, b + n})
            tris.push_back(vertex(p, c));
    }
    if (!tris.empty())
        SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr,
                           0);
}

void SdlCanvasPainter::paint_polygon(const DrawRequest& r) {
    SDL_Color c = sdl_color(r.color);
    std::vector<SDL_Vertex> tris;
    for (const Vector2& p : triangulate(r.points)) tris.push_back(vertex(p, c));
    if (!tris.empty())
        SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr,
                           0);
}

void SdlCanvasPainter::drop_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    for (auto it = text_lines_.begin(); it != text_lines_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.fill.texture);
            if (it->second.outline.texture != nullptr)
                SDL_DestroyTexture(it->second.outline.texture);
            it = text_lines_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
