// What a windowed frame costs the renderer: a match at 3x, card hands open, in a real
// (virtual) window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "support/scratch_file.h"

namespace {

// The run's standard output; empty when it failed.
std::string run(const std::string& command) {
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return "";
    std::string text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    return pclose(out) == 0 ? text : "";
}

}  // namespace

// Each frame visits the logical layer once, whatever the texts between its shapes: to the
// layer, to the screen texture, to the window.
TEST(Window, AMatchAtThreeTimesSwitchesRenderTargetsAtMostThreeTimesAFrame) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
        << "xvfb-run is needed (Debian: xvfb, xauth)";
    const ScratchFile script("window_render_targets", ".txt");
    {
        // Friendly, both teams, then shoot every 20 frames: card hands and target menus.
        std::ofstream out(script.path());
        out << "10 tap p1_shoot\n20 tap p1_shoot\n30 tap p1_shoot\n";
        for (int frame = 60; frame < 600; frame += 20) out << frame << " tap p1_shoot\n";
    }
    // No leak check in a real window: stopping the GL driver's threads at exit now and then
    // crashes the leak tracer itself. The headless runs check our code for leaks.
    const std::string command =
        std::string("xvfb-run -a -s '-screen 0 1280x800x24' env SDL_AUDIODRIVER=dummy ") +
        "ASAN_OPTIONS=detect_leaks=0 " + SOCCER_BINARY + " --frames 600 --seed 22 --script " +
        script.string() + " --verbose";
    const std::string log = run(command);
    ASSERT_FALSE(log.empty()) << command;
    EXPECT_NE(log.find(" menu_open "), std::string::npos) << "no card hand opened";

    std::smatch found;
    const std::regex line(
        R"(SdlWindowBackend: (\d+) frames painted at (\d+)x; render-target switches a frame: )"
        R"(at most (\d+))");
    ASSERT_TRUE(std::regex_search(log, found, line))
        << log.substr(log.size() > 500 ? log.size() - 500 : 0);
    EXPECT_GT(std::stoi(found[1]), 0);
    EXPECT_EQ(std::stoi(found[2]), 3);
    EXPECT_LE(std::stoi(found[3]), 3);
}
