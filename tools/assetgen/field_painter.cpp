/*
 * Paints the pitch and the things on it, each method building a fresh image from constants and its
 * arguments, with no state kept between calls. Pictures are layered back to front: a later shape
 * replaces what lies beneath it, so the order of the drawing calls is part of the result. The
 * animated pieces paint every frame on a small image of its own and then copy it into a strip or a
 * 2 x 2 grid, which keeps one frame's strokes out of its neighbours. Randomness is replaced by
 * fixed arithmetic, so equal arguments give equal pixels.
 */
#include "field_painter.h"

#include <cmath>
#include <numbers>

#include "art_palette.h"
#include "pixel_font.h"
#include "pixel_painter.h"

using engine::Image;
using Rgba = Image::Rgba;
using P = PixelPainter;

namespace {

// First and last rows and columns that carry a line, both inclusive. The midpoints follow from
// them: (44 + 806) / 2 = 425 and (48 + 336) / 2 = 192, so moving an edge means recomputing MID_X
// or MID_Y by hand.
constexpr int TOP = 48, BOTTOM = 336, LEFT = 44, RIGHT = 806, MID_X = 425, MID_Y = 192;

void thick_rect(Image& img, int x, int y, int w, int h) {
    P::rect_outline(img, x, y, w, h, ArtPalette::LINE);
}

}  // namespace

// The grass goes down first, then the tufts, then the white lines, so no tuft can break a line.
// The strips along the top and bottom edges come last and cover grass only, since rows 0 to 21 and
// 370 to 383 lie outside the touchlines.
Image FieldPainter::field() {
    Image img(FIELD_WIDTH, FIELD_HEIGHT, ArtPalette::GRASS);
    // Mown stripes, 34 units wide, across the whole pitch.
    for (int x = 0; x < FIELD_WIDTH; ++x) {
        if ((x / 34) % 2 == 0) img.fill_rect(x, 0, 1, FIELD_HEIGHT, ArtPalette::GRASS_LIGHT);
    }
    // A sprinkle of darker grass tufts, from a fixed sequence so the picture never changes.
    unsigned state = 12345;
    for (int i = 0; i < 1400; ++i) {
        // The multiplication is meant to overflow: unsigned arithmetic wraps, which is what
        // scrambles the state. The low bits of such a generator repeat after short cycles, so the
        // shift by 8 drops them before the remainder is taken.
        state = state * 1103515245u + 12345u;
        const int x = static_cast<int>((state >> 8) % FIELD_WIDTH);
        state = state * 1103515245u + 12345u;
        const int y = static_cast<int>((state >> 8) % FIELD_HEIGHT);
        img.set_pixel(x, y, P::rgb(54, 130, 56));
    }
    // The + 1 makes the far edge inclusive: 806 - 44 + 1 = 763 columns starting at 44 end exactly
    // on 806.
    thick_rect(img, LEFT, TOP, RIGHT - LEFT + 1, BOTTOM - TOP + 1);
    P::line(img, MID_X, TOP, MID_X, BOTTOM, ArtPalette::LINE);
    P::ring(img, MID_X, MID_Y, 36, ArtPalette::LINE);
    // Integer coordinates are pixel centres here, so radius 1.5 fills a 3 x 3 block (the corners
    // are 1.41 away), while the 1.2 of the penalty spots leaves a five-pixel plus.
    P::disc(img, MID_X, MID_Y, 1.5, ArtPalette::LINE);
    // Penalty areas reach 92 from the goal line and 72 above and below the goal's centre.
    thick_rect(img, LEFT, MID_Y - 72, 93, 145);
    // Starting at RIGHT - 92 with 93 columns puts the last one on the goal line itself, so box and
    // pitch outline share that column. The 145 rows are 72 above the centre, the centre, and 72
    // below.
    thick_rect(img, RIGHT - 92, MID_Y - 72, 93, 145);
    thick_rect(img, LEFT, MID_Y - 36, 31, 73);
    thick_rect(img, RIGHT - 30, MID_Y - 36, 31, 73);
    P::disc(img, LEFT + 58, MID_Y, 1.2, ArtPalette::LINE);
    P::disc(img, RIGHT - 58, MID_Y, 1.2, ArtPalette::LINE);
    // Penalty arcs: the part of a 30 circle round the spot outside the area.
    for (int side = 0; side < 2; ++side) {
        const double sx = side == 0 ? LEFT + 58 : RIGHT - 58;
        const double edge = side == 0 ? LEFT + 92 : RIGHT - 92;
        for (int a = 0; a < 360; ++a) {
            const double x = sx + 30 * std::cos(a * std::numbers::pi / 180),
                         y = MID_Y + 30 * std::sin(a * std::numbers::pi / 180);
            if ((side == 0 && x > edge + 0.5) || (side == 1 && x < edge - 0.5)) {
                img.set_pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                              ArtPalette::LINE);
            }
        }
    }
    // Corner arcs.
    const int cx[] = {LEFT, RIGHT}, cy[] = {TOP, BOTTOM};
    for (int x : cx) {
        for (int y : cy) {
            for (int a = 0; a < 90; ++a) {
                const double r = a * std::numbers::pi / 180;
                // The sign of the 5 turns each quarter circle into the pitch. At the top left
                // corner the arc starts at (49, 48) and bends round toward (44, 53).
                const int px =
                    x + static_cast<int>(std::lround((x == LEFT ? 5 : -5) * std::cos(r)));
                const int py = y + static_cast<int>(std::lround((y == TOP ? 5 : -5) * std::sin(r)));
                img.set_pixel(px, py, ArtPalette::LINE);
            }
        }
    }
    // Advertising boards along the far touchline and a darker strip beyond the near one.
    img.fill_rect(0, 0, FIELD_WIDTH, 20, P::rgb(40, 44, 72));
    // Boards repeat every 60 columns, 52 wide with a gap of 8, and x / 60 alternates their
    // colours. The last one starts at 840 and runs past the 850 edge, so this relies on fill_rect
    // cutting off what lies outside.
    for (int x = 0; x < FIELD_WIDTH; x += 60) {
        img.fill_rect(x + 4, 4, 52, 12, (x / 60) % 2 ? P::rgb(200, 60, 60) : P::rgb(240, 200, 60));
        img.fill_rect(x + 8, 9, 44, 2, ArtPalette::WHITE);
    }
    img.fill_rect(0, 20, FIELD_WIDTH, 2, ArtPalette::INK);
    img.fill_rect(0, FIELD_HEIGHT - 14, FIELD_WIDTH, 14, P::rgb(40, 44, 72));
    return img;
}

// Drawn once with the goal line at x = 0 and the back bar at the right, which suits the goal at
// large x. The home goal is the mirror image, so both stay in step when the drawing changes.
Image FieldPainter::goal(bool left) {
    // 20 wide and 76 tall: the mouth spans 60 units of y (posts 8 in from each end).
    Image img(20, 76);
    const Rgba net = P::rgb(230, 236, 240, 150), post = ArtPalette::WHITE,
               shade = P::rgb(150, 160, 170);
    for (int y = 8; y < 68; ++y) {
        for (int x = 2; x < 18; ++x) {
            // Two families of diagonals cross to form the mesh. 99 is a multiple of 3, so it keeps
            // the second operand positive (the smallest is 2 - 67 + 99 = 34) without moving the
            // pattern.
            if ((x + y) % 3 == 0 || (x - y + 99) % 3 == 0) img.set_pixel(x, y, net);
        }
    }
    img.fill_rect(0, 6, 20, 3, post);    // top post (seen from above)
    img.fill_rect(0, 67, 20, 3, post);   // bottom post
    img.fill_rect(17, 6, 3, 64, shade);  // back bar, drawn on the far side
    P::rect_outline(img, 0, 5, 20, 66, ArtPalette::OUTLINE);
    // Has to follow the outline, whose left column it paints over; otherwise the open side would
    // show a dark edge instead of a white bar.
    img.fill_rect(0, 9, 2, 58, post);  // crossbar at the goal line
    return left ? img.flipped_horizontally() : img;
}

Image FieldPainter::ball() {
    Image img(BALL_FRAME * BALL_FRAMES, BALL_FRAME);
    for (int f = 0; f < BALL_FRAMES; ++f) {
        Image frame(BALL_FRAME, BALL_FRAME);
        // Radius 3.2 round 3.5 fills columns and rows 1 to 6 of the 8, leaving a free border of
        // one pixel for the outline added at the end.
        P::disc(frame, 3.5, 3.5, 3.2, ArtPalette::WHITE);
        // Dark patches that travel across the ball as it rolls.
        for (int k = 0; k < 3; ++k) {
            const double a = (f * 0.5 + k * 2.1);
            const double px = 3.5 + 2.0 * std::sin(a), py = 3.5 + 1.4 * std::cos(a * 0.7 + k);
            // A patch is drawn only while the cosine of its angle stays above -0.3, as if it were
            // on the near side. In frame 0, k = 0 gives a = 0 and lands on (3, 4); the other two
            // have cosines near -0.5 and are skipped.
            if (std::cos(a) > -0.3)
                frame.set_pixel(static_cast<int>(px), static_cast<int>(py), ArtPalette::INK);
        }
        frame.set_pixel(2, 2, P::rgb(255, 255, 255));
        for (int y = 0; y < BALL_FRAME; ++y) {
            for (int x = 0; x < BALL_FRAME; ++x) {
                const Rgba p = frame.get_pixel(x, y);
                // Shades the lower right by recolouring plain white pixels only, so the dark
                // patches keep their colour.
                if (p == ArtPalette::WHITE && x + y > 8)
                    frame.set_pixel(x, y, P::rgb(196, 200, 210));
            }
        }
        P::outline(frame, ArtPalette::OUTLINE);
        img.copy_from(frame, f * BALL_FRAME, 0);
    }
    return img;
}

Image FieldPainter::control_marker(const std::string& text, Rgba color) {
    // Two columns of margin on each side of the text: "CPU" is 11 wide and gives 15, "1P" gives
    // 11. For non-empty text the width is always odd, so w / 2 is a true middle column for the
    // pointer.
    const int w = PixelFont::text_width(text) + 4;
    Image img(w, 11);
    img.fill_rect(0, 0, w, 7, color);
    P::rect_outline(img, 0, 0, w, 7, ArtPalette::OUTLINE);
    PixelFont::draw(img, 2, 1, text, ArtPalette::INK);
    const int mid = w / 2;
    // Rows of 5, 3 and 1 pixels form the pointer. The first overwrites part of the plate's
    // surroundings at row 7, and the two pixels below close its shoulders with the outline colour.
    for (int i = 0; i < 3; ++i) img.fill_rect(mid - 2 + i, 7 + i, 5 - 2 * i, 1, color);
    img.set_pixel(mid - 3, 7, ArtPalette::OUTLINE);
    img.set_pixel(mid + 3, 7, ArtPalette::OUTLINE);
    return img;
}

Image FieldPainter::spark() {
    Image img(SPARK_FRAME * 2, SPARK_FRAME * 2);
    for (int f = 0; f < 4; ++f) {
        Image frame(SPARK_FRAME, SPARK_FRAME);
        // The radius grows 2, 3.8, 5.6, 7.4, so the longest ray ends at most 7 pixels from the
        // centre at 8 and stays inside the 16-pixel frame.
        const double r = 2 + f * 1.8;
        const Rgba core = P::mix(P::rgb(255, 250, 200), P::rgb(255, 140, 40), f / 3.0);
        for (int k = 0; k < 8; ++k) {
            // Odd frames are turned by 0.39 radians, about half the 45 degrees between rays, so
            // the spark flickers instead of merely growing.
            const double a = k * std::numbers::pi / 4 + (f % 2) * 0.39;
            const double len = (k % 2 ? 0.6 : 1.0) * r;
            P::line(frame, 8, 8, 8 + static_cast<int>(std::lround(std::cos(a) * len)),
                    8 + static_cast<int>(std::lround(std::sin(a) * len)), core);
        }
        if (f < 2) P::disc(frame, 8, 8, 1.5 - f * 0.5, P::rgb(255, 255, 255));
        img.copy_from(frame, (f % 2) * SPARK_FRAME, (f / 2) * SPARK_FRAME);
    }
    return img;
}

// The action picks a shape and two colours; a name not listed keeps the orange burst. Frames then
// blend from cool (frame 0) to hot (frame 3) while the shape spreads.
Image FieldPainter::effect_sheet(const std::string& base_action, unsigned seed) {
    Rgba hot = P::rgb(255, 160, 40), cool = P::rgb(255, 240, 160);
    int shape = 0;  // 0 burst, 1 swirl, 2 slash, 3 shield
    if (base_action == "dribble" || base_action == "one_two" || base_action == "pass") {
        hot = P::rgb(60, 200, 255), cool = P::rgb(210, 250, 255), shape = 1;
    } else if (base_action == "tackle" || base_action == "charge" || base_action == "intercept") {
        hot = P::rgb(240, 240, 255), cool = P::rgb(150, 170, 255), shape = 2;
    } else if (base_action == "catch" || base_action == "punch" || base_action == "dive" ||
               base_action == "jump_block" || base_action == "air_intercept") {
        hot = P::rgb(90, 160, 255), cool = P::rgb(220, 240, 255), shape = 3;
    } else if (base_action == "header" || base_action == "volley" ||
               base_action == "overhead_kick") {
        hot = P::rgb(255, 220, 40), cool = P::rgb(255, 255, 210);
    }
    // Only seven angles exist, so seeds 3 and 10 both give 0.9. The burst and the swirl use the
    // twist; the slash and the shield do not read it.
    const double twist = (seed % 7) * 0.3;
    Image img(FX_FRAME * 2, FX_FRAME * 2);
    for (int f = 0; f < 4; ++f) {
        Image frame(FX_FRAME, FX_FRAME);
        // Reaches 4, 7.5, 11 and 14.5; from the centre at 15.5 the largest ends at 30, inside the
        // 32-pixel frame.
        const double grow = 4 + f * 3.5;
        const Rgba c = P::mix(cool, hot, f / 3.0);
        const double cx = 15.5, cy = 15.5;
        switch (shape) {
            case 0:
                for (int k = 0; k < 12; ++k) {
                    const double a = k * std::numbers::pi / 6 + twist;
                    const double len = grow * (k % 3 == 0 ? 1.0 : 0.65);
                    P::line(frame, static_cast<int>(cx + std::cos(a) * grow * 0.3),
                            static_cast<int>(cy + std::sin(a) * grow * 0.3),
                            static_cast<int>(cx + std::cos(a) * len),
                            static_cast<int>(cy + std::sin(a) * len), c);
                }
                if (f < 3) P::disc(frame, cx, cy, 3 - f, cool);
                break;
            case 1:
                for (double t = 0; t < 3 * std::numbers::pi; t += 0.08) {
                    // The angle covers one and a half turns while the radius rises evenly from 0
                    // to grow. Adding f to the angle spins the spiral by one radian per frame, and
                    // the 0.7 flattens it.
                    const double r = t / (3 * std::numbers::pi) * grow;
                    frame.set_pixel(static_cast<int>(cx + std::cos(t + f + twist) * r),
                                    static_cast<int>(cy + std::sin(t + f + twist) * r * 0.7), c);
                }
                break;
            case 2:
                for (int k = -1; k <= 1; ++k) {
                    const int off = k * 4 + f;
                    P::line(frame, 4 + off, 26 - f * 2, 26 + off, 6 + f, c);
                }
                break;
            default:
                P::ring(frame, cx, cy, grow, c);
                if (grow > 3) P::ring(frame, cx, cy, grow - 2.5, P::mix(c, cool, 0.5));
                break;
        }
        img.copy_from(frame, (f % 2) * FX_FRAME, (f / 2) * FX_FRAME);
    }
    return img;
}
