#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/test_card_checks.h"
#include "support/scratch_file.h"

// Headless runs paint their screenshot in software: the same picture as a window, no display.
TEST(Screenshot, HeadlessRunSavesTheLogicalFrame) {
    const ScratchFile png("screenshot_test_headless", ".png");
    std::string command = std::string("env SOCCER_SCENE=test-card ") + SOCCER_BINARY +
                          " --headless --frames 5 --screenshot " + png.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    test_card_checks::expect_test_card(png.string());
}

// A screenshot four times the logical screen, as a 4x window draws it: the same picture, its
// text from glyphs four times the size, word spaces kept.
TEST(Screenshot, HeadlessRunSavesTheFrameAtAScale) {
    const ScratchFile png("screenshot_test_headless_4x", ".png");
    std::string command = std::string("env SOCCER_SCENE=test-card ") + SOCCER_BINARY +
                          " --headless --frames 5 --screenshot-scale 4 --screenshot " +
                          png.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    test_card_checks::expect_test_card(png.string(), 4);
}
