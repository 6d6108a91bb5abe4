#include "engine/render/sdl/sdl_canvas_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/font.h"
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

// Each pixel of a rendered text line becomes white, fully drawn or not at all.
void to_whole_pixels(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    const Uint32 drawn = SDL_MapRGBA(format, 255, 255, 255, 255);
    const Uint32 empty = SDL_MapRGBA(format, 255, 255, 255, 0);
    for (int y = 0; y < surface->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
            row[x] = a >= Font::COVERAGE_THRESHOLD ? drawn : empty;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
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
    for (auto& [key, line] : text_lines_) SDL_DestroyTexture(line.texture);
}

void SdlCanvasPainter::paint(const std::vector<DrawRequest>& requests, const Color& background) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color bg = sdl_color(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawRequest& r : requests) {
        if (r.color.a <= 0.0f && r.kind != DrawRequest::Kind::TEXT) continue;
        switch (r.kind) {
            case DrawRequest::Kind::RECT:
                paint_rect(r);
                break;
            case DrawRequest::Kind::TEXTURE:
                paint_texture(r);
                break;
            case DrawRequest::Kind::TEXT:
                paint_text(r);
                break;
            case DrawRequest::Kind::POLYLINE:
                paint_polyline(r);
                break;
            case DrawRequest::Kind::POLYGON:
                paint_polygon(r);
                break;
        }
    }
    drop_unused();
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

SdlCanvasPainter::TextLine* SdlCanvasPainter::text_line(const std::string& text, int size,
                                                        int outline) {
    std::string key = std::to_string(size) + "/" + std::to_string(outline) + "/" + text;
    auto it = text_lines_.find(key);
    if (it != text_lines_.end()) {
        it->second.used = true;
        return &it->second;
    }
    Font& typeface = Font::default_font();
    auto* font = static_cast<TTF_Font*>(typeface.ttf_font_for(text, size, outline));
    if (font == nullptr) return nullptr;
    // Drawn white and tinted when painted, so one picture serves every colour. A face hinted
    // to whole pixels renders one bit per pixel; any other renders its coverage, cut to whole
    // pixels, since a one-bit render drops the thin strokes of small characters.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = typeface.renders_one_bit(text, size)
                                ? TTF_RenderUTF8_Solid(font, text.c_str(), white)
                                : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (rendered == nullptr) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return nullptr;
    to_whole_pixels(surface);
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
    TextLine line{sdl, surface->w, surface->h, true};
    SDL_FreeSurface(surface);
    if (sdl == nullptr) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return &(text_lines_[key] = line);
}

void SdlCanvasPainter::paint_text(const DrawRequest& r) {
    auto draw = [&](TextLine* line, const Color& color, float shift) {
        if (line == nullptr || color.a <= 0.0f) return;
        SDL_Color c = sdl_color(color);
        SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(line->texture, c.a);
        SDL_FRect dst = snapped(r.rect);
        dst.x -= shift;
        dst.y -= shift;
        dst.w = static_cast<float>(line->width);
        dst.h = static_cast<float>(line->height);
        SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
    };
    if (r.outline_size > 0)
        draw(text_line(r.text, r.font_size, r.outline_size), r.outline_color,
             float(r.outline_size));
    draw(text_line(r.text, r.font_size, 0), r.color, 0.0f);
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
            SDL_DestroyTexture(it->second.texture);
            it = text_lines_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
