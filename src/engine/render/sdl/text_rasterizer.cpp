#include "engine/render/sdl/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/font.h"

namespace engine {

namespace {

constexpr SDL_Color WHITE{255, 255, 255, 255};
// Coverage at or above which a pixel of a large drawing's outline is drawn: a whole-pixel
// edge keeps the outline from creeping into a word space.
constexpr int OUTLINE_CUT = 128;

using Surface = TextRasterizer::Surface;

Surface blank(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                   SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

Uint8* pixel(SDL_Surface& surface, int x, int y) {
    return static_cast<Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
}

// RGBA32 white with the glyph coverage in alpha; with a `cut`, whole pixels drawn where the
// coverage reaches it.
Surface white_coverage(SDL_Surface* rendered, int cut) {
    if (rendered == nullptr) return nullptr;
    Surface surface(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = pixel(*surface, x, y);
            if (cut > 0) p[3] = p[3] >= cut ? 255 : 0;
            p[0] = p[1] = p[2] = 255;
        }
    }
    return surface;
}

// A face hinted to whole pixels renders one bit per pixel: a coverage render of it would
// only be cut again. Any other renders its coverage.
Surface render(TTF_Font* font, const std::string& text, bool one_bit, int cut) {
    SDL_Surface* rendered = one_bit ? TTF_RenderUTF8_Solid(font, text.c_str(), WHITE)
                                    : TTF_RenderUTF8_Blended(font, text.c_str(), WHITE);
    return white_coverage(rendered, cut);
}

// The glyphs grown by `radius` pixels in every direction (round corners), on a picture
// `radius` larger on each side.
Surface grown(SDL_Surface& fill, int radius) {
    Surface out = blank(fill.w + 2 * radius, fill.h + 2 * radius);
    if (!out) return nullptr;
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * (radius + 1)) disc.emplace_back(dx, dy);
    for (int y = 0; y < out->h; ++y) {
        for (int x = 0; x < out->w; ++x) {
            Uint8 a = 0;
            for (auto [dx, dy] : disc) {
                const int sx = x - radius + dx, sy = y - radius + dy;
                if (sx >= 0 && sy >= 0 && sx < fill.w && sy < fill.h)
                    a = std::max(a, pixel(fill, sx, sy)[3]);
            }
            Uint8* p = pixel(*out, x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = a;
        }
    }
    return out;
}

int width_of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The line drawn whole at its logical size, as it measures.
TextRasterizer::Line logical_line(const std::string& text, int size, int outline, double anchor) {
    TextRasterizer::Line line;
    Font& typeface = Font::default_font();
    const double width = typeface.measure(text, size).x;
    TTF_Font* font = static_cast<TTF_Font*>(typeface.bitmap_font(text, size));
    const bool bitmap = font != nullptr && width_of(font, text) <= width;
    if (!bitmap) font = static_cast<TTF_Font*>(typeface.raster_font(text, size, 0, false));
    if (font == nullptr) return line;
    const bool one_bit = !bitmap && typeface.renders_one_bit(text, size);
    line.fill = render(font, text, one_bit, Font::COVERAGE_THRESHOLD);
    if (!line.fill) return line;
    line.fill_x = static_cast<int>(std::lround((width - line.fill->w) * anchor));
    line.fill_y = typeface.ascent(text, size) - TTF_FontAscent(font);
    if (outline <= 0) return line;
    if (bitmap) {
        line.outline = grown(*line.fill, outline);
    } else if (auto* outlined =
                   static_cast<TTF_Font*>(typeface.raster_font(text, size, outline, false))) {
        line.outline = render(outlined, text, one_bit, Font::COVERAGE_THRESHOLD);
    }
    line.outline_x = line.fill_x - outline;
    line.outline_y = line.fill_y - outline;
    return line;
}

}  // namespace

void TextRasterizer::SurfaceFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

int TextRasterizer::outline_pixels(int outline, int scale) {
    if (outline <= 0) return 0;
    return scale <= 1 ? outline : std::max(1, (outline * scale + 2) / 4);
}

TextRasterizer::Line TextRasterizer::rasterize(const std::string& text, int size, int outline,
                                               int scale, double anchor) {
    Font& typeface = Font::default_font();
    if (text.empty() || !typeface.is_available()) return {};
    size = std::max(1, size);
    anchor = std::clamp(anchor, 0.0, 1.0);
    if (scale <= 1) return logical_line(text, size, outline, anchor);

    // The first face that fits the measured width: bitmap glyphs, then the line's face at
    // its size and a little smaller.
    const double width = typeface.measure(text, size).x * scale;
    const int pixel_size = size * scale;
    TTF_Font* font = static_cast<TTF_Font*>(typeface.bitmap_font(text, pixel_size));
    const bool bitmap = font != nullptr && width_of(font, text) <= width;
    int drawn_size = pixel_size;
    if (!bitmap) {
        font = nullptr;
        const int smallest = std::max(1, int(std::ceil(pixel_size * MIN_FIT_SIZE_RATIO)));
        for (int s = pixel_size; font == nullptr && s >= smallest; --s) {
            auto* candidate = static_cast<TTF_Font*>(typeface.raster_font(text, s, 0, true));
            if (candidate == nullptr) return {};
            if (s == smallest || width_of(candidate, text) <= width) {
                font = candidate;
                drawn_size = s;
            }
        }
    }
    Line line;
    line.fill = render(font, text, false, 0);
    if (!line.fill) return line;
    line.fill_x = static_cast<int>(std::lround((width - line.fill->w) * anchor));
    line.fill_y = typeface.ascent(text, size) * scale - TTF_FontAscent(font);
    const int thickness = outline_pixels(outline, scale);
    if (thickness <= 0) return line;
    if (bitmap) {
        line.outline = grown(*line.fill, thickness);
    } else if (auto* outlined = static_cast<TTF_Font*>(
                   typeface.raster_font(text, drawn_size, thickness, true))) {
        line.outline = render(outlined, text, false, OUTLINE_CUT);
    }
    line.outline_x = line.fill_x - thickness;
    line.outline_y = line.fill_y - thickness;
    return line;
}

}  // namespace engine
