#pragma once
// Checks a screenshot of the test card: size, background, recolouring, mirroring, the canvas
// layer and both labels, at the places the card puts them.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/image.h"
#include "engine/render/test_card.h"

namespace test_card_checks {

inline engine::Image::Rgba rgba(const engine::Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

inline int count_colour(const engine::Image& image, int x0, int y0, int x1, int y1,
                        const engine::Color& colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += image.get_pixel(x, y) == rgba(colour);
    return n;
}

inline void expect_test_card(const std::string& png) {
    using engine::TestCard;
    std::string error;
    auto image = engine::Image::load_png(png, &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->width(), 280);
    ASSERT_EQ(image->height(), 180);

    struct Probe {
        const char* what;
        int x, y;
        engine::Color colour;
    };
    const Probe probes[] = {
        {"background", 1, 1, TestCard::BACKGROUND},
        {"background below the labels", 270, 170, TestCard::BACKGROUND},
        {"sprite: skin on the left", 44, 50, TestCard::SKIN},
        {"sprite: kit on the right", 68, 70, TestCard::KIT},
        {"mirrored sprite: kit on the left", 92, 50, TestCard::KIT},
        {"mirrored sprite: skin on the right", 116, 70, TestCard::SKIN},
        {"panel on the canvas layer", 230, 25, TestCard::PANEL},
        {"panel border", 201, 11, TestCard::PANEL_BORDER},
    };
    for (const Probe& p : probes) {
        engine::Image::Rgba got = image->get_pixel(p.x, p.y);
        EXPECT_EQ(got, rgba(p.colour)) << p.what << " at (" << p.x << ", " << p.y << ") is "
                                       << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // Text: enough glyph pixels in the label's colour where each label stands, none elsewhere.
    EXPECT_GT(count_colour(*image, 10, 100, 120, 118, TestCard::ENGLISH_TEXT), 40)
        << "English label";
    EXPECT_GT(count_colour(*image, 10, 130, 70, 148, TestCard::CHINESE_TEXT), 60)
        << "Chinese label";
    EXPECT_EQ(count_colour(*image, 0, 150, 280, 180, TestCard::CHINESE_TEXT), 0);
}

}  // namespace test_card_checks
