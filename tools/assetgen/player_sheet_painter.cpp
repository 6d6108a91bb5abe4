/*
 * Turns text files of poses and hair grids into sprite sheets of a jointed figure. The constructor
 * loads both; after that the sheet and the hair masks are made by walking the same pose list,
 * solving each pose into joint positions and painting it in a frame of its own. Body and hair go
 * through the same solver, which is why a mask cell fits the head in the sheet cell of the same
 * number. The frame number in the pose, not its place in the file, decides the cell.
 */
#include "player_sheet_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>

#include "pixel_painter.h"
#include "source_text.h"

using engine::Image;
using Rgba = Image::Rgba;

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double GROUND_Y = 29.5;  // lowest row a standing figure reaches (row 30 is its outline)
constexpr double HIP_X = 15.5;
constexpr double TORSO = 7.0, HEAD_UP = 4.0, HEAD_R = 3.4;
constexpr double THIGH = 4.5, SHIN = 4.0, FOOT = 2.0;
constexpr double UPPER_ARM = 3.6, FOREARM = 3.2;

// A point or direction in frame pixels, with y growing downward and x toward the front.
struct V {
    double x = 0, y = 0;
};
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, double k) {
    return {a.x * k, a.y * k};
}
// Direction of a limb angle: 0 straight down, positive toward the front (+x).
V limb(double degrees) {
    // Zero degrees gives (0, 1) and 90 gives (1, 0), so angles add up along a limb: a shin's
    // direction is the thigh angle plus its own.
    return {std::sin(degrees * DEG), std::cos(degrees * DEG)};
}

}  // namespace

// One pose solved into frame coordinates. All the V members are points except up, which is a
// direction: it is turned with the figure but never shifted. head_turn is in degrees.
struct PlayerSheetPainter::Joints {
    V hip, neck, head, shoulder;
    V front_knee, front_ankle, front_toe, back_knee, back_ankle, back_toe;
    V front_elbow, front_hand, back_elbow, back_hand;
    V up;  // torso direction after every turn
    double head_turn = 0;
};

// Each name is both the file name under player/hair and the key for hair_mask, so a new style
// needs a grid file of the same name.
const std::vector<std::string>& PlayerSheetPainter::hair_styles() {
    static const std::vector<std::string> styles{
        "afro_curl", "buzz_cut",    "cropped_fade", "curly_top", "long_back",
        "long_curl", "medium_wave", "short_spike",  "side_part", "swept_back"};
    return styles;
}

// Reads one pose per line: frame number, animation name, then twelve numbers. A line with the
// wrong field count or a frame outside the sheet is reported and dropped, while text that
// std::stoi or std::stod cannot convert throws out of the constructor.
PlayerSheetPainter::PlayerSheetPainter(const std::string& source_dir, const ArtPalette& palette)
    : palette_(palette) {
    for (const auto& line : SourceText::lines(source_dir + "/player/poses.txt")) {
        const auto w = SourceText::words(line);
        if (w.size() != 14) {
            std::cerr << "assetgen: pose line needs 14 fields: " << line << "\n";
            continue;
        }
        Pose p;
        p.frame = std::stoi(w[0]);
        // The order of these pointers is the column order of the pose file, starting at the third
        // word; changing one without the other silently swaps joints.
        double* fields[] = {&p.dx,           &p.air,           &p.lean,
                            &p.front_arm,    &p.front_forearm, &p.back_arm,
                            &p.back_forearm, &p.front_leg,     &p.front_shin,
                            &p.back_leg,     &p.back_shin,     &p.rot};
        for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = std::stod(w[i + 2]);
        if (p.frame < 0 || p.frame >= COLUMNS * ROWS) {
            std::cerr << "assetgen: pose frame out of the sheet: " << line << "\n";
            continue;
        }
        poses_.push_back(p);
        // Frames are kept in file order, so the order of the lines is the playing order stored for
        // an animation.
        animations_[w[1]].push_back(p.frame);
    }
    for (const auto& style : hair_styles()) {
        auto grid = SourceText::raw_lines(source_dir + "/player/hair/" + style + ".txt");
        hair_grids_[style] = grid;
    }
}

// Works in four steps that must stay in this order: build the upright chain from a hip at y = 0,
// turn it by rot, measure its extent, then shift it onto the ground. Measuring before the turn
// would leave a lying or diving figure floating or sunk.
PlayerSheetPainter::Joints PlayerSheetPainter::place(const Pose& p) const {
    Joints j;
    j.hip = {HIP_X + p.dx, 0};
    j.up = {std::sin(p.lean * DEG), -std::cos(p.lean * DEG)};
    j.neck = j.hip + j.up * TORSO;
    j.head = j.neck + j.up * HEAD_UP;
    j.shoulder = j.hip + j.up * (TORSO - 1.0);
    j.front_knee = j.hip + limb(p.front_leg) * THIGH;
    j.front_ankle = j.front_knee + limb(p.front_leg + p.front_shin) * SHIN;
    // The extra 90 degrees hold the foot at a right angle to the shin. With a leg at 20 and a shin
    // at -30 the shin points to -10 and the foot to 80.
    j.front_toe = j.front_ankle + limb(p.front_leg + p.front_shin + 90) * FOOT;
    j.back_knee = j.hip + limb(p.back_leg) * THIGH;
    j.back_ankle = j.back_knee + limb(p.back_leg + p.back_shin) * SHIN;
    j.back_toe = j.back_ankle + limb(p.back_leg + p.back_shin + 90) * FOOT;
    j.front_elbow = j.shoulder + limb(p.front_arm) * UPPER_ARM;
    j.front_hand = j.front_elbow + limb(p.front_arm + p.front_forearm) * FOREARM;
    j.back_elbow = j.shoulder + limb(p.back_arm) * UPPER_ARM;
    j.back_hand = j.back_elbow + limb(p.back_arm + p.back_forearm) * FOREARM;
    j.head_turn = p.lean + p.rot;

    // Turn the whole figure about the hip, top toward the front.
    const double c = std::cos(p.rot * DEG), s = std::sin(p.rot * DEG);
    V* points[] = {&j.neck,       &j.head,       &j.shoulder,   &j.front_knee, &j.front_ankle,
                   &j.front_toe,  &j.back_knee,  &j.back_ankle, &j.back_toe,   &j.front_elbow,
                   &j.front_hand, &j.back_elbow, &j.back_hand,  &j.up};
    for (V* v : points) {
        // Points turn about the hip, so they are taken relative to it and put back; the direction
        // up has no position and is turned as it is. A neck at (0, -7) from the hip with rot 90
        // ends at (7, 0), toward the front.
        const V d = (v == &j.up) ? *v : *v - j.hip;
        const V r{d.x * c - d.y * s, d.x * s + d.y * c};
        *v = (v == &j.up) ? r : j.hip + r;
    }

    // Stand on the ground (or `air` above it); a turned figure is centred in its frame.
    double lowest = j.head.y + HEAD_R, left = j.head.x - HEAD_R, right = j.head.x + HEAD_R;
    for (V* v : points) {
        if (v == &j.up) continue;
        // One pixel around each joint stands for the thickness of the limb; the head uses its
        // radius and the hip, which is not in the list, gets 2 below.
        lowest = std::max(lowest, v->y + 1.0);
        left = std::min(left, v->x - 1.0);
        right = std::max(right, v->x + 1.0);
    }
    lowest = std::max(lowest, j.hip.y + 2.0);
    // For an upright pose with straight legs the lowest point is 4.5 + 4 + 1 = 9.5, so the hip
    // moves to y = 20 and the head to y = 9. With air = 5 all of it sits five pixels higher.
    V shift{0, GROUND_Y - p.air - lowest};
    // A turned body stretches to one side of its hip, so the middle of its extent goes where the
    // hip would be. Unturned poses skip this, or a swinging arm or leg would push the body
    // sideways from frame to frame.
    if (p.rot != 0) shift.x = HIP_X + p.dx - (left + right) / 2;
    j.hip = j.hip + shift;
    for (V* v : points) {
        if (v != &j.up) *v = *v + shift;
    }
    // Whole pixels for the head, so hair grids sit on it exactly.
    j.head = {std::round(j.head.x), std::round(j.head.y)};
    return j;
}

namespace {

// Fills the pixels within `radius` of the segment a-b; `color(t, side)` picks each pixel's
// colour from how far along the segment it lies (0..1) and on which side (positive: front).
void segment(Image& image, V a, V b, double radius,
             const std::function<Rgba(double, double)>& color) {
    const V d = b - a;
    // The lower limit keeps a segment of zero length from dividing by zero; it is then drawn as a
    // dot around a.
    const double len2 = std::max(1e-9, d.x * d.x + d.y * d.y);
    const double len = std::sqrt(len2);
    // The sign of side depends on the order of the end points. Going up from hip to neck, d = (0,
    // -7) gives n = (1, 0), so positive is the front; swapping a and b would swap the lit and
    // shaded halves.
    const V n{-d.y / len, d.x / len};
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - radius - 1));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + radius + 1));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - radius - 1));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Here a pixel's centre is at + 0.5, unlike the circles and ellipses of PixelPainter,
            // which take the integer coordinate itself.
            const V p{x + 0.5, y + 0.5};
            const V ap = p - a;
            // Clamping to the ends gives the limb round caps, so neighbouring segments join
            // without a notch at the joint.
            const double t = std::clamp((ap.x * d.x + ap.y * d.y) / len2, 0.0, 1.0);
            const V q = a + d * t;
            if (std::hypot(p.x - q.x, p.y - q.y) > radius) continue;
            image.set_pixel(x, y, color(t, ap.x * n.x + ap.y * n.y));
        }
    }
}

}  // namespace

// Paints from far to near: back arm, back leg, torso, front leg, head, front arm. Parts on the far
// side use the shade colours so crossing limbs can be told apart. The outline comes last, because
// it looks for transparent pixels beside the finished silhouette.
void PlayerSheetPainter::draw_figure(Image& frame, const Pose& pose) const {
    const Joints j = place(pose);
    const ArtPalette& pal = palette_;
    const Rgba skin = pal.skin_key(ArtPalette::SKIN),
               skin_shade = pal.skin_key(ArtPalette::SKIN_SHADE);
    const Rgba shirt = pal.kit_key(ArtPalette::SHIRT),
               shirt_shade = pal.kit_key(ArtPalette::SHIRT_SHADE);
    const Rgba stripe = pal.kit_key(ArtPalette::STRIPE),
               stripe_shade = pal.kit_key(ArtPalette::STRIPE_SHADE);
    const Rgba trim = pal.kit_key(ArtPalette::TRIM), socks = pal.kit_key(ArtPalette::SOCKS);
    const Rgba shorts = pal.kit_key(ArtPalette::SHORTS),
               shorts_shade = pal.kit_key(ArtPalette::SHORTS_SHADE);

    auto arm = [&](V elbow, V hand, bool back) {
        segment(frame, j.shoulder, elbow, 1.05, [&](double t, double) {
            // Fractions of the upper arm: sleeve up to half, a trim cuff up to 0.7, then bare skin
            // down to the elbow.
            if (t < 0.5) return back ? shirt_shade : shirt;
            if (t < 0.7) return trim;
            return back ? skin_shade : skin;
        });
        segment(frame, elbow, hand, 0.85, [&](double, double) { return back ? skin_shade : skin; });
    };
    auto leg = [&](V knee, V ankle, V toe, bool back) {
        segment(frame, j.hip, knee, 1.25, [&](double t, double) {
            // Shorts cover a little over half the thigh; the sock then starts 30 percent down the
            // shin, leaving the knee bare.
            if (t < 0.55) return back ? shorts_shade : shorts;
            return back ? skin_shade : skin;
        });
        segment(frame, knee, ankle, 1.1,
                [&](double t, double) { return t < 0.3 ? (back ? skin_shade : skin) : socks; });
        segment(frame, ankle, toe, 0.9, [&](double, double) { return ArtPalette::BOOT; });
    };

    arm(j.back_elbow, j.back_hand, true);
    leg(j.back_knee, j.back_ankle, j.back_toe, true);
    // Torso: the front side toward the heading is lit, the back side shaded; the stripe key
    // runs down every other column so striped kits can colour it.
    segment(frame, j.hip, j.neck, 2.45, [&](double t, double side) {
        const bool shade = side < -1.2;  // the back half of the torso
        if (t < 0.28) return shade ? shorts_shade : shorts;
        if (t > 0.86 && std::abs(side) < 1.0) return trim;
        // Adding 10 keeps the value positive, since side stays within 2.45 of zero, and being even
        // it does not change the parity. A side of 0.4 gives 10, a stripe; 1.4 gives 11, plain
        // shirt.
        const bool on_stripe = static_cast<int>(std::floor(side + 10.0)) % 2 == 0;
        if (on_stripe) return shade ? stripe_shade : stripe;
        return shade ? shirt_shade : shirt;
    });
    leg(j.front_knee, j.front_ankle, j.front_toe, false);
    // Head with a shaded nape and one eye toward the front.
    const V front{-j.up.y, j.up.x};
    for (int y = -4; y <= 4; ++y) {
        for (int x = -4; x <= 4; ++x) {
            // With the radius squared at 11.56 the head reaches 3 pixels each way, so the loop
            // bounds of 4 leave room to spare.
            if (x * x + y * y > HEAD_R * HEAD_R) continue;
            const double along_front = x * front.x + y * front.y;
            const double along_up = x * j.up.x + y * j.up.y;
            const bool nape = along_front < -1.5 && along_up < 0.5;
            frame.set_pixel(static_cast<int>(j.head.x) + x, static_cast<int>(j.head.y) + y,
                            nape ? skin_shade : skin);
        }
    }
    frame.set_pixel(static_cast<int>(std::lround(j.head.x + front.x * 2)),
                    static_cast<int>(std::lround(j.head.y + front.y * 2)), ArtPalette::EYE);
    arm(j.front_elbow, j.front_hand, false);
    PixelPainter::outline(frame, ArtPalette::OUTLINE);
}

// Solves the pose again instead of taking the joints from draw_figure; the same pose gives the
// same rounded head position, so the hair lands on the head drawn in the sheet.
void PlayerSheetPainter::draw_hair(Image& frame, const Pose& pose,
                                   const std::vector<std::string>& grid) const {
    const Joints j = place(pose);
    // The angle is negated because the loop runs over target pixels and looks back into the grid,
    // which leaves no holes in turned hair.
    const double c = std::cos(-j.head_turn * DEG), s = std::sin(-j.head_turn * DEG);
    for (int y = -8; y <= 8; ++y) {
        for (int x = -8; x <= 8; ++x) {
            // Sample the upright grid at the point that turns onto (x, y).
            const int gx = static_cast<int>(std::lround(x * c - y * s)) + 6;
            // Row 6, column 6 of the grid is the centre of the head. With a turn of 90 degrees the
            // pixel 3 in front of the head reads row 3, column 6, the cell that is 3 above the
            // centre when upright.
            const int gy = static_cast<int>(std::lround(x * s + y * c)) + 6;
            if (gy < 0 || gy >= static_cast<int>(grid.size()) || gx < 0 ||
                gx >= static_cast<int>(grid[gy].size())) {
                continue;
            }
            Rgba color;
            switch (grid[gy][gx]) {
                case '#':
                    color = ArtPalette::HAIR;
                    break;
                case '+':
                    color = ArtPalette::HAIR_SHADE;
                    break;
                case 'o':
                    color = ArtPalette::HAIR_DARK;
                    break;
                default:
                    // Any other character leaves the pixel untouched; the continue moves on to the
                    // next x, not just out of the switch.
                    continue;
            }
            frame.set_pixel(static_cast<int>(j.head.x) + x, static_cast<int>(j.head.y) + y, color);
        }
    }
}

Image PlayerSheetPainter::sheet() const {
    Image out(COLUMNS * FRAME_SIZE, ROWS * FRAME_SIZE);
    for (const Pose& pose : poses_) {
        Image frame(FRAME_SIZE, FRAME_SIZE);
        draw_figure(frame, pose);
        // The cell is the remainder and quotient by COLUMNS. The constructor has already refused
        // frames outside the grid, so no check is needed here.
        out.copy_from(frame, (pose.frame % COLUMNS) * FRAME_SIZE,
                      (pose.frame / COLUMNS) * FRAME_SIZE);
    }
    return out;
}

Image PlayerSheetPainter::hair_mask(const std::string& style) const {
    Image out(COLUMNS * FRAME_SIZE, ROWS * FRAME_SIZE);
    const auto found = hair_grids_.find(style);
    // An unknown style yields a blank sheet of full size, without a message.
    if (found == hair_grids_.end()) return out;
    for (const Pose& pose : poses_) {
        Image frame(FRAME_SIZE, FRAME_SIZE);
        draw_hair(frame, pose, found->second);
        out.copy_from(frame, (pose.frame % COLUMNS) * FRAME_SIZE,
                      (pose.frame / COLUMNS) * FRAME_SIZE);
    }
    return out;
}

Image PlayerSheetPainter::shadow() const {
    Image out(16, 6);
    // Half-transparent black centred in the 16 x 6 image; the ellipse fills columns 1 to 14 at its
    // widest and touches all six rows.
    PixelPainter::ellipse(out, 7.5, 2.5, 7.0, 2.6, PixelPainter::rgb(0, 0, 0, 96));
    return out;
}

// The inverse of the placement used when the sheets are built. It does not check the number, so
// the caller must pass 0 to COLUMNS * ROWS - 1.
Image PlayerSheetPainter::frame_of(const Image& sheet, int frame) {
    return sheet.sub_image((frame % COLUMNS) * FRAME_SIZE, (frame / COLUMNS) * FRAME_SIZE,
                           FRAME_SIZE, FRAME_SIZE);
}
