#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/command_line.h"

namespace engine {
namespace {

TEST(InputScript, ParsesVerbsAndExpandsTaps) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.load_text("# kick off\n10 tap p1_pass\n\n5 press p1_left\n40 release p1_left\n99 quit\n", error))
        << error;
    auto at10 = script.entries_for(10);
    ASSERT_EQ(at10.size(), 1u);
    EXPECT_EQ(at10[0].verb, InputScriptEntry::Verb::PRESS);
    ASSERT_EQ(script.entries_for(11).size(), 1u);
    EXPECT_EQ(script.entries_for(11)[0].verb, InputScriptEntry::Verb::RELEASE);
    EXPECT_EQ(script.entries_for(99)[0].verb, InputScriptEntry::Verb::QUIT);
}

TEST(InputScript, ReportsTheBadLine) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"x press p1_left", "expected '<frame> <verb> [<action>]'"},
        {"3 jump p1_left", "unknown verb 'jump'"},
        {"4 press", "missing action"},
        {"-1 quit", "frame must be a whole number from 0"},
        // A tap's release falls on the next frame: near the top of int64 that overflows.
        {"9223372036854775807 tap p1_pass", "frame beyond 1000000000"},
        {"1000000001 quit", "frame beyond 1000000000"},
        {"5 press p1_fly", "unknown action 'p1_fly'"},
        {"5 tap P1_SHOOT", "unknown action 'P1_SHOOT'"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.load_text(std::string("1 quit\n") + c.line + "\n", error)) << c.line;
        EXPECT_EQ(error, std::string("script line 2: ") + c.why + ": " + c.line);
    }
    InputScript last;
    std::string error;
    EXPECT_TRUE(last.load_text("1000000000 tap p1_shoot\n", error)) << error;
    EXPECT_EQ(last.entries().back().frame, InputScript::MAX_FRAME + 1);
}

TEST(InputScript, AFolderInPlaceOfTheFileIsAnError) {
    InputScript script;
    std::string error;
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(script.load_file(folder, error));
    EXPECT_EQ(error, "script " + folder + " is a folder, not a file");
}

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--headless", "--frames", "600", "--seed", "1", "--data", "/d"}, cl, error));
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 600);
    EXPECT_EQ(*cl.seed, 1u);
    EXPECT_EQ(cl.data_dir, "/d");
    EXPECT_EQ(cl.screenshot_scale, 1);
    ASSERT_TRUE(
        CommandLine::parse({"--screenshot", "f.png", "--screenshot-scale", "4"}, cl, error));
    EXPECT_EQ(cl.screenshot_scale, 4);
    for (auto args : std::vector<std::vector<std::string>>{{"--frames"},
                                                           {"--frames", "ten"},
                                                           {"--bogus"},
                                                           {"--screenshot-scale"},
                                                           {"--screenshot-scale", "0"},
                                                           {"--screenshot-scale", "9"},
                                                           {"--screenshot-scale", "2x"}}) {
        CommandLine c;
        EXPECT_FALSE(CommandLine::parse(args, c, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
