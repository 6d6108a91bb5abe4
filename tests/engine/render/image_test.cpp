/*
 * Checks Image in memory and on its way through PNG files: pixel access, blitting, saving, loading
 * and the reasons given for a refusal. The tests that write files put the process id in the name,
 * so runs side by side do not overwrite each other's pictures, and remove the file at the end.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Image;

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Image image(3, 2);
    image.set_pixel(0, 0, {255, 0, 0, 255});
    image.set_pixel(1, 0, {0, 255, 0, 128});
    image.set_pixel(2, 1, {1, 2, 3, 0});
    const auto path = (std::filesystem::temp_directory_path() /
                       ("image_test_round_trip_" + std::to_string(getpid()) + ".png"))
                          .string();
    std::string error;
    ASSERT_TRUE(image.save_png(path, &error)) << error;
    const auto loaded = Image::load_png(path, &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto want = image.get_pixel(x, y), got = loaded->get_pixel(x, y);
            EXPECT_EQ(got.a, want.a) << x << "," << y;
            // Colour is compared only where something shows. The pixel at (2, 1) has alpha 0, so
            // its 1, 2, 3 need not survive the trip, but its alpha must.
            if (want.a != 0) {
                EXPECT_EQ(got, want) << x << "," << y;
            }
        }
    }
    std::filesystem::remove(path);
}

TEST(ImageTest, LoadingAMissingOrBrokenFileGivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(Image::load_png("/nonexistent/picture.png", &error));
    EXPECT_FALSE(error.empty());
    // An image without pixels cannot be saved, and that is reported as a failure.
    EXPECT_FALSE(Image().save_png("/tmp/never.png", &error));
}

// A PNG of a megabyte once unpacked into gigabytes: a picture wider or taller than the limit is
// refused from its header, before it is decoded.
TEST(ImageTest, APictureBeyondTheSizeLimitOrNoPngIsRefused) {
    const auto path = (std::filesystem::temp_directory_path() /
                       ("image_test_limit_" + std::to_string(getpid()) + ".png"))
                          .string();
    // The cases sit right at the limit and one past it, on each axis in turn. The other side stays
    // at one pixel, which keeps the pictures small.
    const int side = static_cast<int>(Image::MAX_SIDE_PIXELS);
    const struct {
        int width, height;
        std::string why;  // "" when it loads
    } cases[] = {
        {side, 1, ""},
        {1, side, ""},
        {side + 1, 1, "2049 x 1 pixels, more than the 2048 x 2048 an image may have"},
        {1, side + 1, "1 x 2049 pixels, more than the 2048 x 2048 an image may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string error;
        // Saving has to accept the oversized pictures as well: the limit is applied on loading.
        ASSERT_TRUE(Image(c.width, c.height, {1, 2, 3, 255}).save_png(path, &error)) << error;
        const auto loaded = Image::load_png(path, &error);
        EXPECT_EQ(loaded.has_value(), c.why.empty());
        if (loaded) {
            EXPECT_EQ(loaded->width(), c.width);
        } else {
            EXPECT_EQ(error, "could not load image " + path + ": " + c.why);
        }
    }
    // Replaces the last case's PNG with text. The stream is a temporary, so it is closed at the
    // end of this statement and the text is in the file before the load.
    std::ofstream(path, std::ios::trunc) << "GIF89a, or anything else";
    std::string error;
    EXPECT_FALSE(Image::load_png(path, &error));
    EXPECT_EQ(error, "could not load image " + path + ": not a PNG file");
    std::filesystem::remove(path);
}

TEST(ImageTest, AccessOutsideThePictureIsClipped) {
    Image image(2, 2, {9, 9, 9, 255});
    image.set_pixel(-1, 0, {1, 1, 1, 255});
    // Indices end at 1 here, so (2, 2) is just outside. Neither write may spill into a
    // neighbouring pixel, and a read outside gives TRANSPARENT.
    image.set_pixel(2, 2, {1, 1, 1, 255});
    EXPECT_EQ(image.get_pixel(5, 5), Image::TRANSPARENT);
    EXPECT_EQ(image.get_pixel(1, 1), (Image::Rgba{9, 9, 9, 255}));
    // A negative side gives an empty image rather than a failure.
    EXPECT_TRUE(Image(-3, 4).empty());
}

TEST(ImageTest, BlitCompositesOverAndClipsAtTheEdges) {
    Image target(3, 1, {0, 0, 255, 255});
    Image source(2, 1);
    source.set_pixel(0, 0, {255, 0, 0, 255});  // opaque: replaces
    source.set_pixel(1, 0, {255, 0, 0, 0});    // transparent: keeps the target
    target.blit(source, 2, 0);                 // second pixel falls outside
    // Covers pixels 0 and 1 only, so the red at pixel 2 comes from the blit before, and the blue
    // at pixel 1 shows that the transparent source pixel changed nothing.
    target.blit(source, 0, 0);
    EXPECT_EQ(target.get_pixel(0, 0), (Image::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(target.get_pixel(1, 0), (Image::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(target.get_pixel(2, 0), (Image::Rgba{255, 0, 0, 255}));
}

}  // namespace
