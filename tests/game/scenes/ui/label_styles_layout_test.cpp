#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sdl/software_frame_renderer.h"
#include "engine/render/viewport.h"
#include "label_styles.h"

namespace {

using engine::Image;
using engine::Vector2;
using text_sheet::LabelStyle;

// The logical margin around a label's box in its picture.
constexpr int PAD = 4;

struct Layout {
    std::vector<std::string> lines;
    Vector2 size;
    bool operator==(const Layout&) const = default;
};

Layout layout_in_window(const engine::Label& label, Vector2 window) {
    engine::Viewport::singleton().set_window_size(window);
    return {label.get_visible_lines(), label.get_text_size()};
}

Image picture(const engine::Label& label, Vector2 box, const LabelStyle& style, int scale) {
    engine::Canvas canvas;
    engine::CanvasTransform at;
    at.origin = {double(PAD), double(PAD)};
    label.draw(canvas, at);
    std::string error;
    Image image =
        engine::SoftwareFrameRenderer::render(canvas.requests(), int(box.x) + 2 * PAD,
                                              int(box.y) + 2 * PAD, style.background, error, scale);
    EXPECT_TRUE(error.empty()) << error;
    return image;
}

// The ink's extent in logical pixels (fractions at a larger scale); empty without ink.
struct Extent {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return right < left; }
};

Extent ink(const Image& image, int scale, const engine::Color& background, double band_top,
           double band_bottom) {
    const Image::Rgba bg{background.r8(), background.g8(), background.b8(), background.a8()};
    Extent e;
    const int y0 = std::max(0, int(band_top * scale));
    const int y1 = std::min(image.height(), int(band_bottom * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.get_pixel(x, y) == bg) continue;
            e.left = std::min(e.left, double(x) / scale);
            e.right = std::max(e.right, double(x + 1) / scale);
            e.top = std::min(e.top, double(y) / scale);
            e.bottom = std::max(e.bottom, double(y + 1) / scale);
        }
    }
    return e;
}

}  // namespace

// Every label style of the game, in both languages, lays out in logical pixels whatever the
// window's scale: the same lines and the same measured size in a 1x and a 4x window. And the
// 4x picture stands where the layout put the text: each line's ink lies within a logical
// pixel of the 1x ink of that line and spans most of it (a smoother face at the larger size
// comes out a little narrower than the hinted small one).
TEST(LabelStyles, LayoutIsTheSameAtScaleOneAndFour) {
    const Vector2 logical{double(engine::Viewport::LOGICAL_WIDTH),
                          double(engine::Viewport::LOGICAL_HEIGHT)};
    engine::Font& font = engine::Font::default_font();
    ASSERT_TRUE(font.is_available());
    for (const LabelStyle& style : text_sheet::label_styles()) {
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(style.name + (chinese ? " (Chinese)" : " (English)"));
            engine::Label label;
            text_sheet::apply(style, chinese, label);
            const Layout one = layout_in_window(label, logical);
            const Layout four = layout_in_window(label, logical * 4.0);
            engine::Viewport::singleton().set_window_size(logical);
            EXPECT_EQ(one, four);
            ASSERT_FALSE(one.lines.empty());

            Vector2 box = style.box;
            if (box.x <= 0 || box.y <= 0) box = one.size;
            const Image small = picture(label, box, style, 1);
            const Image large = picture(label, box, style, 4);
            // Each line's band of rows: where the label puts it, and above the first and below
            // the last line the outline around it.
            const int size = label.get_font_size();
            const double line_height = font.line_height(size);
            double top = PAD;
            if (style.centred_vertically) top += std::floor((box.y - one.size.y) / 2.0);
            for (size_t i = 0; i < one.lines.size(); ++i) {
                SCOPED_TRACE("line " + std::to_string(i) + ": " + one.lines[i]);
                const double band_top = top + line_height * i - (i == 0 ? 1 : 0);
                const double band_bottom =
                    top + line_height * (i + 1) + (i + 1 == one.lines.size() ? 1 : 0);
                const Extent at_one = ink(small, 1, style.background, band_top, band_bottom);
                const Extent at_four = ink(large, 4, style.background, band_top, band_bottom);
                ASSERT_FALSE(at_one.empty());
                ASSERT_FALSE(at_four.empty());
                EXPECT_GE(at_four.left, at_one.left - 1);
                EXPECT_LE(at_four.right, at_one.right + 1);
                EXPECT_GE(at_four.top, at_one.top - 1);
                EXPECT_LE(at_four.bottom, at_one.bottom + 1);
                EXPECT_GE(at_four.right - at_four.left, 0.7 * (at_one.right - at_one.left));
            }
        }
    }
}
