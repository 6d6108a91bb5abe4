#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    int64_t frames = -1;  // quit after this many frames; -1 runs until the window closes
    std::optional<uint64_t> seed;
    std::string script;      // scripted input file
    std::string data_dir;    // folder holding assets/
    std::string screenshot;  // PNG of the last frame
    int screenshot_scale = 1;  // the screenshot's size in logical screens, text drawn to match
    bool verbose = false;
    bool help = false;

    // Parses argv; false with `error` set on a bad option.
    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string usage();

    static constexpr int MAX_SCREENSHOT_SCALE = 8;
};

}  // namespace engine
