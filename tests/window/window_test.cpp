#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/test_card_checks.h"
#include "support/scratch_file.h"

namespace {

// Runs the test card in a real (virtual) window and saves its screenshot.
void screenshot_test_card_in_a_window(const ScratchFile& png, const std::string& options) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
        << "xvfb-run is needed (Debian: xvfb, xauth)";
    // No leak check in a real window: stopping the GL driver's threads at exit now and then
    // crashes the leak tracer itself. The headless runs check our code for leaks.
    std::string command =
        std::string("xvfb-run -a -s '-screen 0 1280x800x24' env SOCCER_SCENE=test-card ") +
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + SOCCER_BINARY + " --frames 20 " +
        options + " --screenshot " + png.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace

// The real binary in a real (virtual) window: SDL renderer, render target, read-back.
TEST(Window, TestCardScreenshotFromAWindow) {
    const ScratchFile png("window_test_card", ".png");
    ASSERT_NO_FATAL_FAILURE(screenshot_test_card_in_a_window(png, ""));
    test_card_checks::expect_test_card(png.string());
}

// A window four times the logical screen draws its text from glyphs four times the size:
// the smallest outlined line keeps every word space at least a logical pixel wide, where
// the logical frame scaled up runs "PRESS" into "ANY".
TEST(Window, TextAtFourTimesKeepsItsWordSpaces) {
    const ScratchFile png("window_test_card_4x", ".png");
    ASSERT_NO_FATAL_FAILURE(screenshot_test_card_in_a_window(png, "--screenshot-scale 4"));
    test_card_checks::expect_test_card(png.string(), 4);
}

TEST(Window, WithoutADisplayTheGameSaysSoAndFails) {
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                          SOCCER_BINARY + " --frames 1 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    int status = pclose(out);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("no display available"), std::string::npos) << text;
}
