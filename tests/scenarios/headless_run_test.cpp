// Whole-game runs of the real binary, headless.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// A wrong --data or --script stops the run at once with one line, before any look-up fails.
TEST(HeadlessRun, AWrongDataFolderOrScriptStopsWithOneLine) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string file = std::string(SOCCER_SOURCE_DIR) + "/README.md";
    const struct {
        std::string args;
        std::string line;
    } cases[] = {
        {"--data /nonexistent/soccer-data",
         "soccer: --data /nonexistent/soccer-data: no such folder\n"},
        {"--data " + file, "soccer: --data " + file + ": not a folder\n"},
        {"--script " + folder, "soccer: script " + folder + " is a folder, not a file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult run = run_game_for_errors("--headless --frames 60 " + c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.errors, c.line);
    }
}

}  // namespace
