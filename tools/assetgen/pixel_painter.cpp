/*
 * Draws hard-edged shapes by deciding for each pixel whether it is in or out, then writing it
 * through set_pixel. The shapes treat integer coordinates as pixel centres, so a centre such as
 * 3.5 lies between two pixels.
 */
#include "pixel_painter.h"

#include <cmath>
#include <cstdlib>

using engine::Image;

// Blends all four channels, alpha included: 200 to 100 at t = 0.25 gives 175. t is not clamped,
// and a result outside 0..255 would wrap in rgb, so callers keep t within 0..1.
PixelPainter::Rgba PixelPainter::mix(Rgba a, Rgba b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgb(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// Integer error stepping with both ends painted. From (0, 0) to (3, 1) the error starts at 3 - 1 =
// 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
void PixelPainter::line(Image& image, int x0, int y0, int x1, int y1, Rgba color) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        image.set_pixel(x0, y0, color);
        if (x0 == x1 && y0 == y1) break;
        // Both tests must use this one value; reading err again after the x step would spoil the
        // diagonal moves.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PixelPainter::rect_outline(Image& image, int x, int y, int w, int h, Rgba color) {
    if (w <= 0 || h <= 0) return;
    line(image, x, y, x + w - 1, y, color);
    line(image, x, y + h - 1, x + w - 1, y + h - 1, color);
    line(image, x, y, x, y + h - 1, color);
    line(image, x + w - 1, y, x + w - 1, y + h - 1, color);
}

void PixelPainter::disc(Image& image, double cx, double cy, double r, Rgba color) {
    ellipse(image, cx, cy, r, r, color);
}

void PixelPainter::ring(Image& image, double cx, double cy, double r, Rgba color) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // A band one pixel wide, half a pixel to each side of r, keeps the circle thin.
            if (std::abs(d - r) < 0.5) image.set_pixel(x, y, color);
        }
    }
}

void PixelPainter::ellipse(Image& image, double cx, double cy, double rx, double ry, Rgba color) {
    // Also keeps the divisions below from dividing by zero.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx));
             x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const double nx = (x - cx) / rx, ny = (y - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) image.set_pixel(x, y, color);
        }
    }
}

void PixelPainter::outline(Image& image, Rgba color) {
    // Tests read this untouched copy. Reading the image being painted would let each new outline
    // pixel count as solid and spread the colour across the rest of the scan.
    const Image source = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (source.get_pixel(x, y).a != 0) continue;
            if (source.get_pixel(x - 1, y).a != 0 || source.get_pixel(x + 1, y).a != 0 ||
                source.get_pixel(x, y - 1).a != 0 || source.get_pixel(x, y + 1).a != 0) {
                image.set_pixel(x, y, color);
            }
        }
    }
}

Image PixelPainter::tinted(const Image& image, Rgba tint) {
    Image out = image;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            Rgba p = out.get_pixel(x, y);
            if (p.a == 0) continue;
            // Integer division rounds down: 200 with a tint of 128 becomes 100, and a tint of 255
            // leaves the channel as it is.
            p.r = static_cast<std::uint8_t>(p.r * tint.r / 255);
            p.g = static_cast<std::uint8_t>(p.g * tint.g / 255);
            p.b = static_cast<std::uint8_t>(p.b * tint.b / 255);
            p.a = static_cast<std::uint8_t>(p.a * tint.a / 255);
            out.set_pixel(x, y, p);
        }
    }
    return out;
}
