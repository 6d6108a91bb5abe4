#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/test_card_checks.h"

// Headless runs paint their screenshot in software: the same picture as a window, no display.
TEST(Screenshot, HeadlessRunSavesTheLogicalFrame) {
    auto png = std::filesystem::temp_directory_path() /
               ("screenshot_test_headless_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(png);
    std::string command = std::string("env SOCCER_SCENE=test-card ") + SOCCER_BINARY +
                          " --headless --frames 5 --screenshot " + png.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    test_card_checks::expect_test_card(png.string());
}
