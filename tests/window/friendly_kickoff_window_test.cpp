// The match screen at kick-off in a real (virtual) window: the pitch with both squads in
// their kits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/image.h"
#include "support/scratch_file.h"

namespace {

using engine::Image;
using Key = std::tuple<int, int, int>;

Key key_of(Image::Rgba p) {
    return {p.r, p.g, p.b};
}

TEST(Window, FriendlyAtKickoffShowsBothSquadsInTheirKitsOnThePitch) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
        << "xvfb-run is needed (Debian: xvfb, xauth)";
    const ScratchFile png("window_friendly_kickoff", ".png");
    const ScratchFile script("window_friendly_kickoff", ".txt");
    // Friendly, the human's team, the CPU's team; then the squads line up for the kick-off.
    std::ofstream(script.path()) << "10 tap p1_shoot\n20 tap p1_shoot\n30 tap p1_shoot\n";
    // No leak check in a real window: stopping the GL driver's threads at exit now and then
    // crashes the leak tracer itself. The headless runs check our code for leaks.
    const std::string command =
        std::string("xvfb-run -a -s '-screen 0 1280x800x24' env SDL_AUDIODRIVER=dummy ") +
        "ASAN_OPTIONS=detect_leaks=0 " + SOCCER_BINARY + " --frames 240 --seed 3 --script " + script.string() + " --screenshot " + png.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto shot = Image::load_png(png.string());
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width(), 280);
    ASSERT_EQ(shot->height(), 180);

    // Kit colours: the team palette's rows 1.., keeping the colours that belong to one row only.
    auto palette = Image::load_png(std::string(SOCCER_SOURCE_DIR) +
                                   "/assets/art/palettes/teams-color-palette.png");
    ASSERT_TRUE(palette.has_value());
    std::map<Key, std::set<int>> rows_of_colour;
    for (int row = 0; row < palette->height(); ++row) {
        for (int x = 0; x < palette->width(); ++x) {
            if (palette->get_pixel(x, 0).a == 0) continue;
            rows_of_colour[key_of(palette->get_pixel(x, row))].insert(row);
        }
    }
    std::map<int, int> kit_pixels;
    int green = 0;
    for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
            const auto p = shot->get_pixel(x, y);
            if (p.g > p.r + 30 && p.g > p.b + 30) ++green;
            auto found = rows_of_colour.find(key_of(p));
            if (found != rows_of_colour.end() && found->second.size() == 1 &&
                *found->second.begin() > 0) {
                ++kit_pixels[*found->second.begin()];
            }
        }
    }
    EXPECT_GT(green, shot->width() * shot->height() / 2) << "mostly pitch";
    int kits_seen = 0;
    for (const auto& [row, count] : kit_pixels) kits_seen += count >= 20 ? 1 : 0;
    EXPECT_GE(kits_seen, 2) << "two squads, each in its own kit";
}

}  // namespace
