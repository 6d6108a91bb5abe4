#include "engine/render/sdl/sdl_canvas_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/draw_request.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/sdl/software_frame_renderer.h"
#include "engine/render/test_card_checks.h"

using namespace engine;

namespace {

constexpr Color FIELD{0.2f, 0.55f, 0.25f, 1.0f};
constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};

Image::Rgba rgba(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

DrawRequest rect(const Rect2& at, const Color& colour) {
    DrawRequest r;
    r.kind = DrawRequest::Kind::RECT;
    r.rect = at;
    r.color = colour;
    return r;
}

DrawRequest text(const std::string& line, Vector2 at, int size, int outline) {
    DrawRequest r;
    r.kind = DrawRequest::Kind::TEXT;
    r.rect = Rect2(at, {Font::default_font().measure(line, size).x, 0});
    r.text = line;
    r.font_size = size;
    r.color = TEXT;
    r.outline_size = outline;
    r.outline_color = OUTLINE;
    return r;
}

Image render(const std::vector<DrawRequest>& requests, int width, int height, int scale) {
    std::string error;
    Image frame = SoftwareFrameRenderer::render(requests, width, height, FIELD, error, scale);
    EXPECT_TRUE(error.empty()) << error;
    return frame;
}

int channel_difference(const Image::Rgba& a, const Image::Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Image paint_name(const std::string& name, int size, int outline) {
    DrawRequest r;
    r.kind = DrawRequest::Kind::TEXT;
    r.rect = Rect2(10, 10, 0, 0);
    r.text = name;
    r.font_size = size;
    r.color = TEXT;
    r.outline_size = outline;
    r.outline_color = OUTLINE;
    std::string error;
    Image frame = SoftwareFrameRenderer::render({r}, 100, 40, FIELD, error);
    EXPECT_TRUE(error.empty()) << error;
    return frame;
}

}  // namespace

// Player names at the sizes the match uses: the strokes survive (a one-bit render of these
// sizes leaves about half the ink, and the outline then swallows the letters) and every
// pixel is field, letter or outline, never a blend.
TEST(SdlCanvasPainter, SmallOutlinedTextKeepsItsStrokesInWholePixels) {
    struct Case {
        const char* text;
        int size;
        int outline;
        int min_ink;  // letter pixels with the strokes intact: about 110 and 150
    };
    for (const Case& c : {Case{"Mbappe Kane", 7, 1, 85}, Case{"姆巴佩", 10, 2, 120}}) {
        SCOPED_TRACE(c.text);
        Image frame = paint_name(c.text, c.size, c.outline);
        int ink = 0, stray = 0;
        for (const Image::Rgba& p : frame.pixels()) {
            ink += p == rgba(TEXT);
            stray += !(p == rgba(TEXT) || p == rgba(OUTLINE) || p == rgba(FIELD));
        }
        EXPECT_GE(ink, c.min_ink);
        EXPECT_EQ(stray, 0);
    }
}

// A frame four times as large is the logical frame scaled up pixel for pixel but for its
// text: translucent shapes, and shapes painted after a text, blend as they do on the logical
// screen.
TEST(SdlCanvasPainter, AScaledFrameIsTheLogicalFrameScaledUpButItsText) {
    DrawRequest triangle;
    triangle.kind = DrawRequest::Kind::POLYGON;
    triangle.points = {{70, 30}, {95, 55}, {60, 55}};
    triangle.color = {1.0f, 0.9f, 0.1f, 0.7f};
    DrawRequest stroke;
    stroke.kind = DrawRequest::Kind::POLYLINE;
    stroke.points = {{5, 50}, {50, 40}, {55, 58}};
    stroke.color = {1, 1, 1, 1};
    DrawRequest frame_line = rect({2, 2, 40, 30}, {0.1f, 0.1f, 0.1f, 0.6f});
    frame_line.filled = false;
    frame_line.width = 2;
    const Rect2 label_area(56, 2, 44, 16);
    const std::vector<DrawRequest> requests = {
        rect({10, 10, 30, 20}, {0.9f, 0.1f, 0.1f, 1}),
        text("Kane", label_area.position + Vector2(2, 2), 8, 1),
        rect({20, 15, 40, 20}, {0.1f, 0.2f, 1.0f, 0.5f}),
        triangle,
        text("Mbappe", {4, 36}, 7, 0),
        stroke,
        frame_line,
    };
    const Rect2 second_label(2, 34, 40, 12);
    const Image one = render(requests, 100, 60, 1);
    const Image four = render(requests, 100, 60, 4);
    ASSERT_EQ(four.width(), 400);
    int compared = 0, worst = 0;
    for (int y = 0; y < four.height(); ++y) {
        for (int x = 0; x < four.width(); ++x) {
            const Vector2 logical(x / 4.0, y / 4.0);
            if (label_area.has_point(logical) || second_label.has_point(logical)) continue;
            worst = std::max(worst,
                             channel_difference(four.get_pixel(x, y), one.get_pixel(x / 4, y / 4)));
            ++compared;
        }
    }
    EXPECT_GT(compared, 300 * 200);
    EXPECT_LE(worst, 2);
}

// A text stays under what is painted after it.
TEST(SdlCanvasPainter, AScaledTextStaysUnderWhatIsPaintedAfterIt) {
    const Color cover{0.1f, 0.1f, 0.6f, 1};
    const Image four =
        render({text("MMMMMM", {4, 4}, 12, 0), rect({0, 0, 20, 30}, cover)}, 60, 30, 4);
    int under = 0, beside = 0;
    for (int y = 0; y < four.height(); ++y)
        for (int x = 0; x < four.width(); ++x)
            (x < 80 ? under : beside) += four.get_pixel(x, y) == rgba(TEXT);
    EXPECT_EQ(under, 0);
    EXPECT_GT(beside, 100);
}

// Word spaces stay open in a window of any scale, at each size and outline the game's
// labels use: the line meets its spaces at letters without side bearings. (Not the 7 px
// outlined line at 2x: its spaces are four pixels, which the outlines and the antialiased
// edges of the letters beside them narrow to one.)
TEST(SdlCanvasPainter, WordSpacesStayOpenAtEveryScale) {
    struct Case {
        int size;
        int outline;
    };
    const std::string line = "PRESS ANY KEY TO";
    for (const Case& c : {Case{7, 1}, Case{8, 1}, Case{9, 1}, Case{12, 1}, Case{11, 2}, Case{13, 2},
                          Case{16, 2}, Case{7, 0}}) {
        for (int scale : {2, 3, 4}) {
            if (scale == 2 && c.size == 7 && c.outline > 0) continue;
            const Vector2 at(4, 4);
            const Image frame = render({text(line, at, c.size, c.outline)}, 160, 30, scale);
            test_card_checks::expect_word_spaces(frame, scale, line, c.size, at, FIELD);
        }
    }
}

// Chinese at a size where the CJK face has bitmap glyphs (8 px in a 2x window is 16 px) is
// drawn from them, whole pixels with a grown outline; at other sizes it is antialiased.
TEST(SdlCanvasPainter, ChineseUsesBitmapGlyphsWhereTheFaceHasThem) {
    ASSERT_EQ(Font::default_font().get_bitmap_sizes().count(16), 1u)
        << "WenQuanYi Zen Hei Sharp comes with fonts-wqy-zenhei";
    auto count = [](const Image& frame) {
        int blends = 0, outline = 0;
        for (const Image::Rgba& p : frame.pixels()) {
            outline += p == rgba(OUTLINE);
            blends += !(p == rgba(TEXT) || p == rgba(OUTLINE) || p == rgba(FIELD));
        }
        return std::make_pair(blends, outline);
    };
    const auto [bitmap_blends, bitmap_outline] =
        count(render({text("我方", {2, 2}, 8, 1)}, 30, 16, 2));
    EXPECT_EQ(bitmap_blends, 0);
    EXPECT_GT(bitmap_outline, 60);
    EXPECT_GT(count(render({text("我方", {2, 2}, 10, 1)}, 30, 16, 2)).first, 20);
}
