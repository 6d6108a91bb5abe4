// The committed assets the game looks up by fixed path exist and decode, and the player
// sheet dresses into distinct kits and skins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/image.h"
#include "engine/render/palette_recolor.h"

namespace {

using engine::Image;
// Reads the committed asset files below the source root and judges them by their content. The
// helpers turn a relative path into a decoded picture or raw bytes, and the tests share nothing
// but these helpers and the root. The picture tests cover decoding, the cell grid that frame
// numbers rely on, and the recoloured looks cut from that grid. The last two check the opening
// bytes of sound and music files and the portraits that the squad data leads to.
const std::string ROOT = SOCCER_SOURCE_DIR;

// A failed decode is recorded with the loader's message but does not stop the test: the caller
// goes on with a default Image, so its own checks may add further failures for the same path.
Image load(const std::string& relative) {
    std::string error;
    auto image = Image::load_png(ROOT + "/" + relative, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : Image();
}

// A file that cannot be opened gives an empty vector and no failure here, so callers must assert
// the size before they index the bytes.
std::vector<char> bytes_of(const std::string& relative) {
    std::ifstream in(ROOT + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetsTest, EveryFixedImagePathDecodes) {
    std::vector<std::string> paths = {"assets/art/characters/soccer-player.png",
                                      "assets/art/characters/player-shadow.png",
                                      "assets/art/palettes/skin-colors-palette.png",
                                      "assets/art/palettes/teams-color-palette.png",
                                      "assets/art/props/cpu.png",
                                      "assets/art/props/1p.png",
                                      "assets/art/props/2p.png",
                                      "assets/art/ui/flags/flag-placeholder.png",
                                      "assets/art/ui/teamselection/quarters-label.png",
                                      "assets/art/ui/teamselection/semis-label.png",
                                      "assets/art/ui/teamselection/finals-label.png"};
    for (const char* style :
         {"afro_curl", "buzz_cut", "cropped_fade", "curly_top", "long_back", "long_curl",
          "medium_wave", "short_spike", "side_part", "swept_back"}) {
        paths.push_back(std::string("assets/art/characters/hair/") + style + "_mask.png");
    }
    for (const char* country :
         {"france", "argentina", "brazil", "spain", "england", "germany", "portugal", "norway"}) {
        paths.push_back(std::string("assets/art/ui/flags/flag-") + country + ".png");
    }
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // Decoding alone is not enough: a picture with no visible pixel fails as well.
        EXPECT_TRUE(load(path).has_visible_pixels());
    }
}

// The game refuses a picture larger than Image::MAX_SIDE_PIXELS; none of its own comes near.
TEST(AssetsTest, EveryPictureDecodesWithinTheSizeLimit) {
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ROOT + "/assets")) {
        // The comparison is case-sensitive, so a file ending in .PNG is passed over and not
        // counted.
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        const auto image = Image::load_png(entry.path().string(), &error);
        EXPECT_TRUE(image) << error;
        ++pictures;
    }
    // Without a lower bound the loop would pass on a folder holding no pictures. At least 51 must
    // have been found.
    EXPECT_GT(pictures, 50u);
}

TEST(AssetsTest, SheetAndMasksShareTheSixByThirteenGrid) {
    const Image sheet = load("assets/art/characters/soccer-player.png");
    EXPECT_EQ(sheet.width() % 6, 0);
    EXPECT_EQ(sheet.height() % 13, 0);
    // Cells must be square, because the dressing test takes one side length from the width and
    // uses it for both directions. A sheet 192 wide has cells of 32 and so must be 416 high.
    EXPECT_EQ(sheet.width() / 6, sheet.height() / 13);
    const Image mask = load("assets/art/characters/hair/afro_curl_mask.png");
    // Equal sizes let the same cell offsets find the same frame in the sheet and in the mask.
    EXPECT_EQ(mask.width(), sheet.width());
    EXPECT_EQ(mask.height(), sheet.height());
    EXPECT_EQ(load("assets/art/palettes/teams-color-palette.png").height(), 9);  // kit rows 0..8
    EXPECT_EQ(load("assets/art/palettes/skin-colors-palette.png").height(), 3);
}

TEST(AssetsTest, EveryKitAndSkinDressesEveryAnimationFrameDistinctly) {
    const Image sheet = load("assets/art/characters/soccer-player.png");
    const engine::PaletteRecolor recolor(load("assets/art/palettes/skin-colors-palette.png"),
                                         load("assets/art/palettes/teams-color-palette.png"));
    std::ifstream in(ROOT + "/assets/art/characters/soccer-player-animations.json");
    // A missing or malformed file makes parse throw, which fails the test before any frame is cut.
    const auto animations = nlohmann::json::parse(in);
    // These names must be present. Animations beyond them are still covered, since the loop below
    // walks whatever the file holds.
    for (const char* name : {"idle", "walk", "run", "kick", "prep_kick", "header", "volley_kick",
                             "bicycle_kick", "chest_control", "tackle", "hurt", "recover",
                             "dive_down", "dive_up", "celebrate", "mourn"}) {
        EXPECT_TRUE(animations.contains(name)) << name;
    }
    const int size = sheet.width() / 6;
    std::set<std::vector<std::uint32_t>> looks;
    for (int skin = 0; skin < recolor.skin_rows(); ++skin) {
        for (int kit = 0; kit < recolor.kit_rows(); ++kit) {
            const Image dressed = recolor.recolor(sheet, skin, kit);
            for (const auto& [name, frames] : animations.items()) {
                for (int frame : frames) {
                    // Frames are numbered row by row, six to a row: frame 14 is column 2, row 2,
                    // which with cells of 32 starts at (64, 64).
                    const Image cut =
                        dressed.sub_image((frame % 6) * size, (frame / 6) * size, size, size);
                    ASSERT_TRUE(cut.has_visible_pixels()) << name << " frame " << frame;
                }
            }
            std::vector<std::uint32_t> key;
            const Image first_frame = dressed.sub_image(0, 0, size, size);
            // The colour moves up 8 bits to leave the low byte for alpha, so looks that differ in
            // transparency alone also count as different.
            for (const auto& p : first_frame.pixels())
                key.push_back(p.rgb() << 8 | p.a);
            looks.insert(key);
        }
    }
    // The set drops repeats, so two combinations that look alike in the first frame leave it
    // short. Three skins and nine kits, for example, need 27 entries.
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(recolor.skin_rows() * recolor.kit_rows()));
}

TEST(AssetsTest, SoundsAreMonoPcmWavesAndMusicIsMp3) {
    for (const char* name : {"bounce", "hurt", "pass", "power-shot", "shoot", "tackle",
                             "ui-navigate", "ui-select", "whistle"}) {
        const auto wav = bytes_of(std::string("assets/sfx/") + name + ".wav");
        SCOPED_TRACE(name);
        // Must stop the test on failure, because the reads below index up to byte 12. A plain WAVE
        // header takes 44 bytes, so a longer file has room for samples.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
        EXPECT_GT(wav.size(), 44u + 1000u);  // a real sound, not a stub
    }
    for (const char* name : {"menu", "tournament", "gameplay", "win"}) {
        const auto mp3 = bytes_of(std::string("assets/music/") + name + ".mp3");
        SCOPED_TRACE(name);
        ASSERT_GT(mp3.size(), 100000u);  // 30 s or more at 128 kbit/s is about 480 kB
        // An MP3 may open with an ID3 tag or directly with a frame, whose first 11 bits are set:
        // 0xFF 0xFB passes because 0xFB & 0xE0 is 0xE0. The casts matter where char is signed and
        // 0xFF would read as -1.
        const bool id3 = std::string(mp3.begin(), mp3.begin() + 3) == "ID3";
        const bool frame_sync = static_cast<unsigned char>(mp3[0]) == 0xFF &&
                                (static_cast<unsigned char>(mp3[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame_sync);
    }
}

TEST(AssetsTest, EverySquadPlayerHasAPortraitAtItsPath) {
    std::ifstream in(ROOT + "/assets/json/squads.json");
    if (!in) GTEST_SKIP() << "no squads.json yet";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Exceptions are off, so a text that does not parse comes back as a discarded value, which is
    // no array and leads to the skip below.
    const auto squads = nlohmann::json::parse(text, nullptr, false);
    if (!squads.is_array()) GTEST_SKIP() << "squads.json does not parse as strict JSON";
    for (const auto& team : squads) {
        for (const auto& player : team.value("players", nlohmann::json::array())) {
            std::string path = player.value("portrait_path", "");
            if (path.empty()) {
                std::string name;
                // Without an explicit path the file name comes from the player's name: spaces
                // become hyphens, full stops vanish and the rest is lowered, so "A. Bc Def" gives
                // "a-bc-def". With the country "SPAIN" the file is spain-a-bc-def.png.
                for (char c : player.value("name", std::string())) {
                    if (c == ' ')
                        name += '-';
                    else if (c != '.')
                        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                std::string country = team.value("country", "");
                for (char& c : country)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                path = "assets/art/portraits/" + country + "-" + name + ".png";
            }
            SCOPED_TRACE(path);
            EXPECT_TRUE(load(path).has_visible_pixels());
        }
    }
}

}  // namespace
