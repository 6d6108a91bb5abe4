#include "engine/render/sdl/sdl_canvas_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_request.h"
#include "engine/render/image.h"
#include "engine/render/sdl/software_frame_renderer.h"

using namespace engine;

namespace {

constexpr Color FIELD{0.2f, 0.55f, 0.25f, 1.0f};
constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};

Image::Rgba rgba(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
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
