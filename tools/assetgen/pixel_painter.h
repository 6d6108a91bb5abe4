#pragma once

#include "engine/render/image.h"

// Small raster operations for drawing pixel art into an engine::Image. Every shape is
// clipped to the picture, and nothing is anti-aliased: the art must stay crisp at 1x.
class PixelPainter {
  public:
    using Rgba = engine::Image::Rgba;

    static constexpr Rgba rgb(int r, int g, int b, int a = 255) {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
    }
    static Rgba from_hex(std::uint32_t rrggbb) {
        return rgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
    }
    static Rgba mix(Rgba a, Rgba b, double t);

    static void line(engine::Image& image, int x0, int y0, int x1, int y1, Rgba color);
    static void rect_outline(engine::Image& image, int x, int y, int w, int h, Rgba color);
    // Filled disc of radius r around the pixel centre (cx, cy).
    static void disc(engine::Image& image, double cx, double cy, double r, Rgba color);
    static void ring(engine::Image& image, double cx, double cy, double r, Rgba color);
    static void ellipse(engine::Image& image, double cx, double cy, double rx, double ry,
                        Rgba color);
    // Every transparent pixel beside (4-neighbourhood) an opaque one becomes `color`.
    static void outline(engine::Image& image, Rgba color);
    // Nearest-neighbour tint: every visible pixel is multiplied by `tint`.
    static engine::Image tinted(const engine::Image& image, Rgba tint);
};
