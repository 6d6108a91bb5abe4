#pragma once
// Checks a screenshot of the test card, at one logical screen or `scale` times as large:
// size, background, recolouring, mirroring, the canvas layer and both labels, at the places
// the card puts them; and, drawn at a larger scale, the word spaces of its smallest line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/test_card.h"

namespace test_card_checks {

inline engine::Image::Rgba rgba(const engine::Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Pixels of `colour` in a rectangle of logical pixels.
inline int count_colour(const engine::Image& image, int x0, int y0, int x1, int y1,
                        const engine::Color& colour, int scale = 1) {
    int n = 0;
    for (int y = y0 * scale; y < y1 * scale; ++y)
        for (int x = x0 * scale; x < x1 * scale; ++x) n += image.get_pixel(x, y) == rgba(colour);
    return n;
}

// The ink of a line of `text` drawn at `at` on `background` falls apart, at gaps of clear
// columns at least a logical pixel wide (`scale` columns of the picture; a sixth of the drawn
// size for large sizes, whose letters stand further apart), into one part per word: every
// word space stays open, outlines included, and no gap between the letters of a word is as
// wide as a space.
inline void expect_word_spaces(const engine::Image& image, int scale, const std::string& text,
                               int size, engine::Vector2 at, const engine::Color& background) {
    const int gap = std::max(scale, size * scale / 6);
    engine::Font& font = engine::Font::default_font();
    // The line's box and a little more, for the outline.
    const int top = std::max(0, int(at.y - 3) * scale);
    const int bottom = std::min(image.height(), int(at.y + font.line_height(size) + 3) * scale);
    const int left = std::max(0, int(at.x - 3) * scale);
    const int right = std::min(image.width(), int(at.x + font.measure(text, size).x + 3) * scale);
    auto inked = [&](int x) {
        for (int y = top; y < bottom; ++y)
            if (!(image.get_pixel(x, y) == rgba(background))) return true;
        return false;
    };
    int parts = 0, clear = gap;
    for (int x = left; x < right; ++x) {
        if (!inked(x)) {
            ++clear;
            continue;
        }
        if (clear >= gap) ++parts;
        clear = 0;
    }
    int words = 0;
    for (size_t at_char = 0; at_char < text.size(); ++at_char)
        words += text[at_char] != ' ' && (at_char == 0 || text[at_char - 1] == ' ');
    EXPECT_EQ(parts, words) << "\"" << text << "\" at " << size << " px, " << scale
                            << "x, parted at gaps of " << gap << " pixels";
}

// The test card's spaced line.
inline void expect_word_spaces(const engine::Image& image, int scale) {
    using engine::TestCard;
    expect_word_spaces(image, scale, TestCard::SPACED, TestCard::SPACED_FONT_SIZE,
                       TestCard::SPACED_POSITION, TestCard::BACKGROUND);
}

inline void expect_test_card(const std::string& png, int scale = 1) {
    using engine::TestCard;
    std::string error;
    auto image = engine::Image::load_png(png, &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->width(), 280 * scale);
    ASSERT_EQ(image->height(), 180 * scale);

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
        engine::Image::Rgba got =
            image->get_pixel(p.x * scale + scale / 2, p.y * scale + scale / 2);
        EXPECT_EQ(got, rgba(p.colour)) << p.what << " at (" << p.x << ", " << p.y << ") is "
                                       << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // Text: enough glyph pixels in the label's colour where each label stands, none elsewhere
    // (antialiased glyphs have fewer pixels of the very colour than a whole-pixel drawing).
    const int area = scale == 1 ? 1 : scale * scale / 2;
    EXPECT_GT(count_colour(*image, 10, 100, 120, 118, TestCard::ENGLISH_TEXT, scale), 40 * area)
        << "English label";
    EXPECT_GT(count_colour(*image, 10, 130, 70, 148, TestCard::CHINESE_TEXT, scale), 60 * area)
        << "Chinese label";
    EXPECT_EQ(count_colour(*image, 0, 150, 280, 180, TestCard::CHINESE_TEXT, scale), 0);
    // The logical screen has no room for them: there "PRESS" runs into "ANY".
    if (scale > 1) expect_word_spaces(*image, scale);
}

}  // namespace test_card_checks
