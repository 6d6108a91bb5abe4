/*
 * Checks how a window shows the 280 x 180 logical screen: the scale and centred bars that place
 * it, and the way back from window positions to logical ones.
 */
#include "engine/render/viewport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Viewport, WindowPositionsMapToTheLogicalScreen) {
    struct Case {
        const char* what;
        Vector2 window;
        Vector2 position;
        Vector2 logical;
    };
    // 1000 x 700 holds the screen 3 whole times (1000 / 280 = 3.57), leaving 160 pixels each way,
    // 80 per bar, so x 919 gives (919 - 80) / 3 = 279.67.
    const Case cases[] = {
        {"scale 4, no bars", {1120, 720}, {560, 360}, {140, 90}},
        {"scale 4, top-left is not taken as logical", {1120, 720}, {200, 100}, {50, 25}},
        {"scale 3 with bars (hbar 80, vbar 80)", {1000, 700}, {80, 80}, {0, 0}},
        {"scale 3 with bars, last pixel",
         {1000, 700},
         {919, 619},
         {279.666666666667, 179.666666666667}},
        {"scale 3, a click on the bar is off screen", {1000, 700}, {50, 80}, {-10, 0}},
        {"smaller than the screen shrinks by the fraction", {140, 120}, {70, 60}, {140, 90}},
        {"exactly the logical size", {280, 180}, {10, 20}, {10, 20}},
        {"no window size: unchanged", {0, 0}, {700, 400}, {700, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 got = Viewport::to_logical_viewport_position(c.position, c.window);
        EXPECT_NEAR(got.x, c.logical.x, 1e-9);
        EXPECT_NEAR(got.y, c.logical.y, 1e-9);
    }
}

TEST(Viewport, ContentIsCentredAtTheWholeScale) {
    EXPECT_EQ(Viewport::content_rect_for_window({1000, 700}), Rect2(80, 80, 840, 540));
    // Half scale leaves 120 - 90 = 30 rows, 15 above and 15 below.
    EXPECT_EQ(Viewport::content_rect_for_window({140, 120}), Rect2(0, 15, 140, 90));
}
