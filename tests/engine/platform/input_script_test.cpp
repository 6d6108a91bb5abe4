#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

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
    for (const char* bad : {"x press p1_left", "3 jump p1_left", "4 press", "-1 quit"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.load_text(std::string("1 quit\n") + bad + "\n", error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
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
