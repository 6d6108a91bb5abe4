/*
 * Paints interface art pixel by pixel into new images, using fixed coordinates that fit the sizes
 * declared in the header. Where a name string picks the colours or the symbol, an unknown name
 * gets a fallback instead of an error. Later drawing covers earlier drawing, so the order of the
 * calls within a function is part of the picture. card() takes a finished icon image and gets its
 * frame colour from style_color(), from which it mixes its other shades. No state is kept here
 * between calls.
 */
#include "ui_painter.h"

#include <cmath>

#include "art_palette.h"
#include "pixel_font.h"
#include "pixel_painter.h"

using engine::Image;
using P = PixelPainter;

namespace {

// Each stripe runs from i * size / n to (i + 1) * size / n, so neighbours share an edge and
// rounding leaves no gap. Three stripes over a height of 28 have edges 0, 9, 18 and 28, which
// makes them 9, 9 and 10 pixels high. A fixed size / n would leave the last row unpainted.
void stripes(Image& img, bool vertical, std::initializer_list<UiPainter::Rgba> colors) {
    const int n = static_cast<int>(colors.size());
    int i = 0;
    for (auto c : colors) {
        if (vertical) {
            img.fill_rect(i * img.width() / n, 0, (i + 1) * img.width() / n - i * img.width() / n,
                          img.height(), c);
        } else {
            img.fill_rect(0, i * img.height() / n, img.width(),
                          (i + 1) * img.height() / n - i * img.height() / n, c);
        }
        ++i;
    }
}

}  // namespace

Image UiPainter::flag(const std::string& country) {
    Image img(FLAG_W, FLAG_H, P::rgb(150, 150, 160));
    const auto red = P::rgb(214, 40, 44), white = P::rgb(246, 246, 246), blue = P::rgb(30, 60, 150);
    const auto sky = P::rgb(116, 180, 232), gold = P::rgb(248, 200, 40),
               green = P::rgb(20, 150, 70);
    const auto black = P::rgb(36, 36, 40), navy = P::rgb(28, 40, 100);
    if (country == "FRANCE") {
        stripes(img, true, {blue, white, red});
    } else if (country == "ARGENTINA") {
        stripes(img, false, {sky, white, sky});
        P::disc(img, 21.5, 13.5, 3.2, gold);
    } else if (country == "BRAZIL") {
        img.fill(green);
        for (int y = 0; y < FLAG_H; ++y) {
            // Half the width of the rhombus in this row. Integer division gives 19 in the middle
            // rows 13 and 14, hence 38 pixels from x = 3, and 1 in rows 2 and 25. Rows 0 and 1
            // give -2 and 0, as do their mirror rows, and the test below skips them.
            const int half = 19 - std::abs(y * 2 - 27) * 19 / 24;
            if (half > 0) img.fill_rect(22 - half, y, half * 2, 1, gold);
        }
        P::disc(img, 21.5, 13.5, 6, navy);
        P::line(img, 16, 12, 27, 15, white);
    } else if (country == "SPAIN") {
        // Gold is listed twice to get a middle band of double height: 7 red, 14 gold, 7 red.
        stripes(img, false, {red, gold, gold, red});
        img.fill_rect(9, 10, 5, 8, red);
    } else if (country == "ENGLAND") {
        img.fill(white);
        img.fill_rect(18, 0, 8, FLAG_H, red);
        img.fill_rect(0, 10, FLAG_W, 8, red);
    } else if (country == "GERMANY") {
        stripes(img, false, {black, red, gold});
    } else if (country == "PORTUGAL") {
        img.fill(red);
        img.fill_rect(0, 0, 17, FLAG_H, green);
        P::disc(img, 16.5, 13.5, 5, gold);
        P::disc(img, 16.5, 13.5, 3, red);
    } else if (country == "NORWAY") {
        img.fill(red);
        img.fill_rect(12, 0, 8, FLAG_H, white);
        img.fill_rect(0, 10, FLAG_W, 8, white);
        img.fill_rect(14, 0, 4, FLAG_H, navy);
        img.fill_rect(0, 12, FLAG_W, 4, navy);
    } else {
        // Unknown country: every second 4 x 4 cell is darkened, and the grey the image was created
        // with shows through in the others.
        for (int y = 0; y < FLAG_H; ++y) {
            for (int x = 0; x < FLAG_W; ++x) {
                if ((x / 4 + y / 4) % 2) img.set_pixel(x, y, P::rgb(128, 128, 138));
            }
        }
        PixelFont::draw(img, 17, 6, "?", ArtPalette::WHITE, 3);
    }
    P::rect_outline(img, 0, 0, FLAG_W, FLAG_H, ArtPalette::INK);
    return img;
}

Image UiPainter::stage_label(const std::string& text) {
    const int scale = 2;
    Image img(PixelFont::text_width(text, scale) + 6, 5 * scale + 6);
    // The dark copy goes in first, one pixel lower, so that the bright text covers all but its
    // lower edge. The 6 extra pixels in each dimension leave a margin around the text for the
    // outline.
    PixelFont::draw(img, 3, 4, text, ArtPalette::GOLD_DARK, scale);
    PixelFont::draw(img, 3, 3, text, ArtPalette::GOLD, scale);
    P::outline(img, ArtPalette::INK);
    return img;
}

// The order of the tests decides: "special_defense" also contains "defense" but is caught by the
// prefix test first and gets the special colour. rfind(x, 0) == 0 means "starts with x", while
// "defense" may stand anywhere in the name. A style that matches nothing, such as "basic_attack",
// gets the last colour.
UiPainter::Rgba UiPainter::style_color(const std::string& style) {
    if (style.rfind("special", 0) == 0) return P::rgb(208, 52, 52);
    if (style.find("defense") != std::string::npos) return P::rgb(52, 104, 208);
    if (style == "keeper") return P::rgb(232, 136, 40);
    if (style.rfind("target", 0) == 0) return P::rgb(32, 168, 160);
    return P::rgb(56, 168, 72);
}

Image UiPainter::icon(const std::string& action, bool special) {
    Image img(ICON, ICON);
    const auto ink = ArtPalette::WHITE, ball = ArtPalette::WHITE, accent = P::rgb(255, 216, 64);
    auto draw_ball = [&](double x, double y) {
        P::disc(img, x, y, 2.2, ball);
        img.set_pixel(static_cast<int>(x), static_cast<int>(y), ArtPalette::INK);
    };
    // The head is two strokes of length 3 going back from the tip, each turned 0.75 radians (2.5 *
    // 0.3) from the shaft. For a shaft from (1, 8) to (14, 8) the angle is 0 and both offsets
    // round to 2, so the strokes end at (12, 6) and (12, 10).
    auto arrow = [&](int x0, int y0, int x1, int y1, UiPainter::Rgba c) {
        P::line(img, x0, y0, x1, y1, c);
        const double a = std::atan2(y1 - y0, x1 - x0);
        for (double side : {2.5, -2.5}) {
            P::line(img, x1, y1, x1 - static_cast<int>(std::lround(std::cos(a + side * 0.3) * 3)),
                    y1 - static_cast<int>(std::lround(std::sin(a + side * 0.3) * 3)), c);
        }
    };
    if (action == "pass") {
        draw_ball(4, 11);
        arrow(6, 9, 13, 4, ink);
    } else if (action == "shoot") {
        draw_ball(4, 8);
        for (int y : {5, 8, 11}) P::line(img, 8, y, 14, y, accent);
    } else if (action == "one_two") {
        arrow(2, 4, 13, 4, ink);
        arrow(13, 8, 2, 12, ink);
    } else if (action == "dribble") {
        for (int x = 1; x < 12; ++x)
            img.set_pixel(x, 8 + static_cast<int>(std::lround(std::sin(x * 0.9) * 3)), ink);
        draw_ball(13, 8);
    } else if (action == "tackle") {
        P::line(img, 2, 13, 13, 5, ink);
        P::line(img, 2, 12, 13, 4, ink);
        draw_ball(12, 11);
    } else if (action == "intercept") {
        arrow(1, 8, 14, 8, ink);
        img.fill_rect(7, 2, 2, 12, accent);
    } else if (action == "charge") {
        P::disc(img, 6, 8, 4, ink);
        for (int y : {4, 8, 12}) P::line(img, 11, y, 14, y, accent);
    } else if (action == "catch") {
        P::disc(img, 8, 9, 3, ball);
        P::line(img, 3, 3, 3, 12, ink);
        P::line(img, 12, 3, 12, 12, ink);
    } else if (action == "punch") {
        img.fill_rect(3, 5, 6, 6, ink);
        for (int x : {10, 12}) P::line(img, x, 6, x + 2, 3, accent);
        draw_ball(13, 11);
    } else if (action == "dive") {
        P::line(img, 2, 13, 12, 4, ink);
        P::line(img, 3, 13, 13, 4, ink);
        draw_ball(13, 11);
    } else if (action == "header") {
        P::disc(img, 6, 10, 3.5, ink);
        draw_ball(12, 4);
    } else if (action == "volley") {
        P::line(img, 2, 12, 10, 8, ink);
        P::line(img, 2, 13, 10, 9, ink);
        draw_ball(12, 7);
    } else if (action == "overhead_kick") {
        // Angles from 3.3 to 6.2 radians have a negative sine, and y grows downwards, so this is
        // the arc above (8, 10). The casts cut towards zero, which keeps the points within 6
        // pixels of that centre.
        for (double a = 3.3; a < 6.2; a += 0.1)
            img.set_pixel(8 + static_cast<int>(std::cos(a) * 6),
                          10 + static_cast<int>(std::sin(a) * 6), ink);
        draw_ball(3, 10);
    } else if (action == "chest_control") {
        img.fill_rect(3, 4, 7, 9, ink);
        draw_ball(12, 8);
    } else if (action == "air_intercept") {
        arrow(2, 13, 13, 3, ink);
        img.fill_rect(1, 6, 14, 2, accent);
    } else if (action == "jump_block") {
        img.fill_rect(3, 3, 10, 10, ink);
        img.fill_rect(5, 5, 6, 6, P::rgb(120, 120, 140));
    } else {
        draw_ball(8, 8);
    }
    P::outline(img, ArtPalette::INK);
    // The star comes after the outline so that it gets no dark rim of its own and stays on top of
    // the symbol. Its 5 columns start at x = 11 and end at 15, the last column of the icon.
    if (special) {
        const char* star[] = {"..#..", ".###.", "#####", ".###.", ".#.#."};
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                if (star[y][x] == '#') img.set_pixel(11 + x, y, accent);
            }
        }
    }
    return img;
}

Image UiPainter::card(const std::string& style, const Image& icon_image) {
    const Rgba frame = style_color(style);
    const Rgba dark = P::mix(frame, ArtPalette::INK, 0.65),
               light = P::mix(frame, ArtPalette::WHITE, 0.45);
    Image img(CARD_W, CARD_H, dark);
    // The weight of the frame colour grows from 0 in the top row to 52 / 80 = 0.65 in the bottom
    // one, so the face never reaches the full frame colour.
    for (int y = 0; y < CARD_H; ++y) img.fill_rect(0, y, CARD_W, 1, P::mix(dark, frame, y / 80.0));
    P::rect_outline(img, 0, 0, CARD_W, CARD_H, ArtPalette::INK);
    P::rect_outline(img, 1, 1, CARD_W - 2, CARD_H - 2, frame);
    img.fill_rect(4, 5, CARD_W - 8, 26, P::mix(frame, ArtPalette::INK, 0.35));
    P::rect_outline(img, 4, 5, CARD_W - 8, 26, light);
    img.fill_rect(3, 3, 3, 3, light);
    // A 16-pixel icon lands at x = 11 and fills rows 10 to 25, with 5 rows of the panel (rows 5 to
    // 30) free above and below. An empty icon leaves the panel bare.
    if (!icon_image.empty()) img.blit(icon_image.scaled(1), (CARD_W - icon_image.width()) / 2, 10);
    img.fill_rect(3, 35, CARD_W - 6, 10, P::mix(dark, ArtPalette::INK, 0.4));
    if (style.rfind("special", 0) == 0) {
        for (int x = 4; x < CARD_W - 4; x += 4) img.set_pixel(x, 48, ArtPalette::GOLD);
    }
    return img;
}

Image UiPainter::portrait(const Image& figure, Rgba kit_color) {
    Image img(PORTRAIT, PORTRAIT);
    for (int y = 0; y < PORTRAIT; ++y)
        img.fill_rect(0, y, PORTRAIT, 1, P::mix(kit_color, ArtPalette::INK, 0.45 + y / 120.0));
    // Head and shoulders of a 32 x 32 frame, three times the size.
    const Image close = figure.sub_image(8, 2, 16, 16).scaled(3);
    // The 16 x 16 cut becomes 48 x 48, exactly PORTRAIT wide. Placed 2 pixels down, its last two
    // rows lie beyond the lower edge. The borders follow afterwards so that the figure cannot
    // cover them.
    img.blit(close, 0, 2);
    P::rect_outline(img, 0, 0, PORTRAIT, PORTRAIT, ArtPalette::INK);
    P::rect_outline(img, 1, 1, PORTRAIT - 2, PORTRAIT - 2,
                    P::mix(kit_color, ArtPalette::WHITE, 0.4));
    return img;
}

Image UiPainter::background(const std::string& kind) {
    Image img(280, 180, P::rgb(24, 28, 52));
    // Night sky over a stand of tiny crowd dots above a strip of pitch.
    unsigned state = kind == "tournament" ? 7u : kind == "team-selection" ? 5u : 3u;
    for (int y = 0; y < 70; ++y)
        img.fill_rect(0, y, 280, 1, P::mix(P::rgb(20, 22, 48), P::rgb(48, 44, 88), y / 70.0));
    for (int y = 70; y < 120; ++y) {
        for (int x = 0; x < 280; ++x) {
            // A linear congruential generator with a fixed start value per kind, so a background
            // comes out the same on every run. Unsigned overflow is well defined and intended. The
            // upper bits are used because the low ones repeat quickly. For "tournament" the first
            // step gives 52332 after the shift, and 52332 % 9 = 6 picks the seventh colour.
            state = state * 1103515245u + 12345u;
            const unsigned r = (state >> 16) % 9;
            const P::Rgba crowd[] = {
                P::rgb(60, 56, 90),    P::rgb(200, 60, 60),  P::rgb(240, 200, 70),
                P::rgb(230, 230, 240), P::rgb(70, 110, 200), P::rgb(60, 56, 90),
                P::rgb(80, 70, 110),   P::rgb(50, 48, 80),   P::rgb(90, 80, 120)};
            img.set_pixel(x, y, crowd[r]);
        }
    }
    img.fill_rect(0, 120, 280, 60, ArtPalette::GRASS);
    for (int x = 0; x < 280; x += 40) img.fill_rect(x, 120, 20, 60, ArtPalette::GRASS_LIGHT);
    // Covers the last two crowd rows, 118 and 119, so it must follow the crowd loop.
    img.fill_rect(0, 118, 280, 2, ArtPalette::LINE);
    for (int x : {30, 250}) {
        // The mast ends at row 69, just above the crowd; the lamp drawn next covers its top two
        // rows.
        img.fill_rect(x - 1, 10, 3, 60, P::rgb(90, 90, 110));
        img.fill_rect(x - 8, 6, 17, 6, P::rgb(255, 250, 210));
    }
    return img;
}
