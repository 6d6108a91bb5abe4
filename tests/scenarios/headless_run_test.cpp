// Whole-game runs of the real binary, headless.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int run_game(const std::string& args) {
    std::string command = std::string(SOCCER_BINARY) + " " + args + " > /dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, RunsTheGivenFramesAndExitsCleanly) {
    EXPECT_EQ(run_game("--headless --frames 600 --seed 1"), 0);
}

TEST(HeadlessRun, RejectsBadOptionsWithAUsageError) {
    EXPECT_EQ(run_game("--headless --frames lots 2>/dev/null"), 2);
    EXPECT_EQ(run_game("--headless --script /nonexistent/script.txt 2>/dev/null"), 2);
}

}  // namespace
