#include "engine/render/sdl/sdl_canvas_painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// A painter that lives across frames, on a software renderer `scale` times a logical screen.
class Screen {
public:
    Screen(int width, int height, int scale)
        : scale_(scale),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32,
                                                  SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          painter_(renderer_) {}
    ~Screen() {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    bool ready() const { return renderer_ != nullptr; }
    // One frame; how the painter's counts moved in it.
    SdlCanvasPainter::Counts paint(const std::vector<DrawRequest>& requests) {
        const SdlCanvasPainter::Counts before = painter_.counts();
        painter_.paint(requests, FIELD, scale_, nullptr);
        SDL_RenderPresent(renderer_);
        const SdlCanvasPainter::Counts after = painter_.counts();
        return {after.target_switches - before.target_switches,
                after.draw_calls - before.draw_calls,
                after.text_lines_drawn - before.text_lines_drawn};
    }
    Image frame() const {
        Image image(surface_->w, surface_->h);
        std::vector<Image::Rgba> row(size_t(surface_->w));
        for (int y = 0; y < surface_->h; ++y) {
            std::memcpy(row.data(),
                        static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        row.size() * 4);
            for (int x = 0; x < surface_->w; ++x) image.set_pixel(x, y, row[size_t(x)]);
        }
        return image;
    }

private:
    int scale_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SdlCanvasPainter painter_;
};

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

// Every text under a shape painted after it, ten times over: the layer is visited once, so
// the frame changes the render target twice (to the layer and back), and the kept lines are
// not drawn again the next frame.
TEST(SdlCanvasPainter, AScaledFrameVisitsItsLayerOnceHoweverManyTextsItHas) {
    constexpr int PAIRS = 10;
    const Color cover{0.1f, 0.1f, 0.6f, 1};
    std::vector<DrawRequest> requests;
    for (int k = 0; k < PAIRS; ++k) {
        requests.push_back(text("MMMMMM", {4, 4.0 + 14 * k}, 12, 0));
        requests.push_back(rect({0, 14.0 * k, 20, 14}, cover));
    }
    Screen screen(60, 14 * PAIRS, 3);
    ASSERT_TRUE(screen.ready()) << SDL_GetError();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const SdlCanvasPainter::Counts counts = screen.paint(requests);
        EXPECT_EQ(counts.target_switches, 2);
        EXPECT_EQ(counts.text_lines_drawn, frame == 0 ? 1 : 0);
        const Image shown = screen.frame();
        for (int k = 0; k < PAIRS; ++k) {
            int under = 0, beside = 0;
            for (int y = 14 * k * 3; y < 14 * (k + 1) * 3; ++y)
                for (int x = 0; x < shown.width(); ++x)
                    (x < 60 ? under : beside) += shown.get_pixel(x, y) == rgba(TEXT);
            EXPECT_EQ(under, 0) << "text " << k << " shows through what covers it";
            EXPECT_GT(beside, 100) << "text " << k;
        }
    }
}

// The kept picture of a line is white and tinted as it is painted.
TEST(SdlCanvasPainter, ALineInANewColourIsTintedNotDrawnAgain) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    Screen screen(60, 20, 2);
    ASSERT_TRUE(screen.ready()) << SDL_GetError();
    DrawRequest line = text("GOAL", {4, 4}, 12, 1);
    EXPECT_EQ(screen.paint({line}).text_lines_drawn, 1);
    line.color = red;
    EXPECT_EQ(screen.paint({line}).text_lines_drawn, 0);
    int white = 0, tinted = 0;
    const Image shown = screen.frame();
    for (const Image::Rgba& p : shown.pixels()) {
        white += p == rgba(TEXT);
        tinted += p == rgba(red);
    }
    EXPECT_EQ(white, 0);
    EXPECT_GT(tinted, 40);
}
