#include "engine/render/palette_recolor.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::PaletteRecolor;
using Rgba = Image::Rgba;

constexpr Rgba SKIN_KEY{200, 150, 100, 255}, SHIRT_KEY{100, 100, 100, 255},
    OUTLINE{10, 10, 10, 255};

// Skin palette: one column, rows light/medium/dark. Team palette: one column, kits 0..2.
PaletteRecolor palettes() {
    Image skin(1, 3);
    skin.set_pixel(0, 0, SKIN_KEY);
    skin.set_pixel(0, 1, {150, 100, 60, 255});
    skin.set_pixel(0, 2, {90, 60, 40, 255});
    Image team(1, 3);
    team.set_pixel(0, 0, SHIRT_KEY);
    team.set_pixel(0, 1, {0, 0, 200, 255});
    team.set_pixel(0, 2, {200, 0, 0, 255});
    return PaletteRecolor(skin, team);
}

// A 2 x 2 sheet: skin, shirt, a fixed outline colour and a half-transparent shirt pixel.
Image sheet() {
    Image s(2, 2);
    s.set_pixel(0, 0, SKIN_KEY);
    s.set_pixel(1, 0, SHIRT_KEY);
    s.set_pixel(0, 1, OUTLINE);
    s.set_pixel(1, 1, {100, 100, 100, 128});
    return s;
}

TEST(PaletteRecolorTest, ReplacesKeyColoursByTheChosenRowsAndKeepsTheRest) {
    struct Case {
        int skin, kit;
        Rgba skin_pixel, shirt_pixel;
    };
    const Case cases[] = {
        {0, 0, SKIN_KEY, SHIRT_KEY},  // row 0 draws the sheet as it is
        {1, 2, {150, 100, 60, 255}, {200, 0, 0, 255}},
        {2, 1, {90, 60, 40, 255}, {0, 0, 200, 255}},
        {7, -4, {90, 60, 40, 255}, SHIRT_KEY},  // rows clamp like a texture sample
    };
    for (const auto& c : cases) {
        const Image out = palettes().recolor(sheet(), c.skin, c.kit);
        SCOPED_TRACE(::testing::Message() << "skin " << c.skin << " kit " << c.kit);
        EXPECT_EQ(out.get_pixel(0, 0), c.skin_pixel);
        EXPECT_EQ(out.get_pixel(1, 0), c.shirt_pixel);
        EXPECT_EQ(out.get_pixel(0, 1), OUTLINE);
        Rgba half = c.shirt_pixel;
        half.a = 128;  // alpha is the sheet's, colour the palette's
        EXPECT_EQ(out.get_pixel(1, 1), half);
    }
}

TEST(PaletteRecolorTest, EmptyPalettesLeaveTheSheetAlone) {
    const Image out = PaletteRecolor().recolor(sheet(), 1, 1);
    EXPECT_EQ(out.pixels(), sheet().pixels());
}

}  // namespace
