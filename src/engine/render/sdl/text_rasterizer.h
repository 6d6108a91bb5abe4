#pragma once
// TextRasterizer: the pictures of one line of a label, drawn white to be tinted when painted:
// its glyphs and, for an outlined label, the outline. A line keeps the place that the layout
// measured at the logical size, whatever the scale it is drawn at:
// - at scale 1 it is drawn in whole pixels by the face that measures it;
// - at a larger scale its glyphs are drawn antialiased at the size times the scale, spaced
//   as the face spaces them at that size, and the line stays inside its measured width: a
//   face that comes out wider steps down a pixel size or two, and the line keeps its anchor
//   (the label's alignment) and its baseline. The outline thickens by a quarter of the scale
//   only and is cut to whole pixels: a word space of the smallest sizes is two logical
//   pixels, and the outlines of the letters beside it must leave it open.
// A Chinese line uses the CJK face's bitmap glyphs where they exist at the drawn size and
// fit; the outline of bitmap glyphs is grown from the glyphs themselves.

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class TextRasterizer {
public:
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

    struct Line {
        Surface fill;     // RGBA32, white, the coverage in alpha; null without a font
        Surface outline;  // null without outline
        // Top-left corners of the pictures, in target pixels from the line box's corner.
        int fill_x = 0;
        int fill_y = 0;
        int outline_x = 0;
        int outline_y = 0;
    };

    // One line of `text` as a label of font size `size` and outline `outline` lays it out,
    // for a target `scale` times the logical screen. `anchor` is the point of the line's
    // measured width that stays put when the line comes out narrower: 0 its left end, 0.5 its
    // middle, 1 its right end (the label's alignment).
    static Line rasterize(const std::string& text, int size, int outline, int scale,
                          double anchor = 0.0);

    // The outline's thickness in target pixels.
    static int outline_pixels(int outline, int scale);

    // The smallest a line may be drawn, as a share of its size, to fit its measured width.
    static constexpr double MIN_FIT_SIZE_RATIO = 0.85;
};

}  // namespace engine
