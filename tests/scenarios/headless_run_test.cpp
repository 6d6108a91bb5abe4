// Whole-game runs of the real binary, headless.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/command_line.h"
#include "support/scratch_file.h"

namespace {

int run_game(const std::string& args) {
    std::string command = std::string(SOCCER_BINARY) + " " + args + " > /dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, RunsTheGivenFramesAndExitsCleanly) {
    EXPECT_EQ(run_game("--headless --frames 600 --seed 1"), 0);
}

// The exit code of a run and what it wrote on the error stream.
struct RunResult {
    int code = -1;
    std::string errors;
};

RunResult run_game_for_errors(const std::string& args) {
    ScratchFile errors("headless_run_errors", ".txt");
    RunResult run;
    run.code = run_game(args + " 2> " + errors.string());
    std::ifstream in(errors.path());
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

TEST(HeadlessRun, RejectsBadOptionsWithAUsageError) {
    EXPECT_EQ(run_game("--headless --frames lots 2>/dev/null"), 2);
    EXPECT_EQ(run_game("--headless --script /nonexistent/script.txt 2>/dev/null"), 2);
}

// A command line the run cannot go on with stops it at once with one line (a usage error with
// the usage after it) and a non-zero exit, before any look-up fails.
TEST(HeadlessRun, ABadCommandLineStopsWithOneLine) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string file = std::string(SOCCER_SOURCE_DIR) + "/README.md";
    ScratchFile extra_words("headless_run_extra_words", ".txt");
    std::ofstream(extra_words.path()) << "10 tap p1_shoot\n20 press p1_left now\n";
    ScratchFile long_line("headless_run_long_line", ".txt");
    std::ofstream(long_line.path()) << "10 tap p1_" << std::string(1'000'000, 'x') << "\n";
    const std::filesystem::path no_assets = std::filesystem::temp_directory_path() /
                                            ("headless_run_no_assets_" + std::to_string(getpid()));
    std::filesystem::create_directories(no_assets);
    const std::string usage = engine::CommandLine::usage();
    const struct {
        std::string args;
        std::string errors;
    } cases[] = {
        {"--data /nonexistent/soccer-data",
         "soccer: --data /nonexistent/soccer-data: no such folder\n"},
        {"--data " + file, "soccer: --data " + file + ": not a folder\n"},
        // A folder of no game's data once ran on with a trail of look-up failures.
        {"--data " + no_assets.string(),
         "soccer: --data " + no_assets.string() + ": no assets/ folder in it\n"},
        {"--data ''", "soccer: --data needs a folder, got ''\n" + usage},
        {"--script ''", "soccer: --script needs a file, got ''\n" + usage},
        {"--script " + folder, "soccer: script " + folder + " is a folder, not a file\n"},
        {"--script /dev/zero",
         "soccer: could not read script /dev/zero: more than 33554432 bytes\n"},
        {"--script " + extra_words.string(),
         "soccer: script line 2: unexpected 'now' after the action: 20 press p1_left now\n"},
        {"--script " + long_line.string(), "soccer: script line 1: unknown action 'p1_" +
                                               std::string(57, 'x') + "...': 10 tap p1_" +
                                               std::string(50, 'x') + "...\n"},
        {"--screenshot ''", "soccer: --screenshot needs a file, got ''\n" + usage},
        // The file was once written as PNG bytes under whatever name it was given.
        {"--screenshot " + folder + "/shot.jpg",
         "soccer: --screenshot saves a PNG: its file name must end in .png, got '" + folder +
             "/shot.jpg'\n" + usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult run = run_game_for_errors("--headless --frames 60 " + c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.errors, c.errors);
    }
    std::filesystem::remove_all(no_assets);
}

}  // namespace
