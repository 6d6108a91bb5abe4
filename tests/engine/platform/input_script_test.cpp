/*
 * Checks how input scripts are loaded into entries that are looked up by frame, and how command
 * line options are parsed. Loading and parsing return false on bad input and put the reason in a
 * string, which the script tests compare word for word since the user sees where and why a line
 * was refused. Scripts come from text in most tests and from disk where size limits and read
 * errors matter.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/command_line.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

TEST(InputScript, ParsesVerbsAndExpandsTaps) {
    InputScript script;
    std::string error;
    // The lines are not in frame order, and the comment and the blank line yield no entries. The
    // tap on frame 10 becomes a press on 10 and a release on 11, so each of those frames has one
    // entry.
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
        // Words after the action were once dropped without a word.
        {"5 press p1_left now", "unexpected 'now' after the action"},
        {"5 tap p1_pass p1_shoot", "unexpected 'p1_shoot' after the action"},
        {"5 quit now", "unexpected 'now' after quit"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.load_text(std::string("1 quit\n") + c.line + "\n", error)) << c.line;
        EXPECT_EQ(error, std::string("script line 2: ") + c.why + ": " + c.line);
    }
    InputScript last;
    std::string error;
    // The highest frame a script may name still works for a tap. Its release lands on 1000000001,
    // one past MAX_FRAME, which a written line may not use.
    EXPECT_TRUE(last.load_text("1000000000 tap p1_shoot\n", error)) << error;
    EXPECT_EQ(last.entries().back().frame, InputScript::MAX_FRAME + 1);
}

// A bad line of a megabyte once came back whole in the error.
TEST(InputScript, ALongBadLineIsQuotedCutShort) {
    // Each quoted piece keeps 60 characters before the dots. In the first case the action keeps
    // "p1_" and 57 more, and the line keeps the 9 characters of "5 tap p1_" and 51 more; in the
    // second the line keeps "9 " and 58 more.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"5 tap p1_" + std::string(1'000'000, 'x'), "script line 1: unknown action 'p1_" +
                                                        std::string(57, 'x') + "...': 5 tap p1_" +
                                                        std::string(51, 'x') + "..."},
        {"9 " + std::string(70, 'v'), "script line 1: unknown verb '" + std::string(60, 'v') +
                                          "...': 9 " + std::string(58, 'v') + "..."},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.load_text(c.line, error));
        EXPECT_EQ(error, c.error);
    }
    // Cut by character, never inside one.
    InputScript script;
    std::string error;
    // The accented letter takes two bytes in UTF-8. 59 letters and one of these make 60 characters
    // but 61 bytes, so a cut at 60 bytes would leave half a character.
    EXPECT_FALSE(script.load_text("1 tap " + std::string(59, 'a') + "\u00e9\u00e9", error));
    EXPECT_NE(error.find(std::string(59, 'a') + "\u00e9...'"), std::string::npos) << error;
}

// A file that never ends once filled the memory, and a failed read left the run without its
// script and without a word.
TEST(InputScript, AFileTooLargeOrUnreadableIsAnError) {
    InputScript script;
    std::string error;
    // This device yields bytes without end, so the reader has to stop at its own limit, 32 * 1024
    // * 1024 bytes, and cannot wait for the end of the file.
    EXPECT_FALSE(script.load_file("/dev/zero", error));
    EXPECT_EQ(error, "could not read script /dev/zero: more than 33554432 bytes");
    EXPECT_FALSE(script.load_file("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "could not read script /nonexistent/script.txt: No such file or directory");

    // A folder opens, but does not read.
    std::string text;
    const std::string folder = std::filesystem::temp_directory_path().string();
    // load_file has its own message for a folder, so the reader is called directly to reach the
    // error of the read itself.
    EXPECT_FALSE(paths::read_text_file(folder, text, 100, error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_FALSE(paths::read_text_file(folder, text));
}

TEST(InputScript, EntriesOfAFrameAreFoundAmongMany) {
    std::string text;
    // Frames run in threes from 0 to 4999 * 3 = 14997 with two entries each, which leaves gaps to
    // look up between them.
    for (int frame = 0; frame < 5000; ++frame) {
        text += std::to_string(frame * 3) + " press p1_left\n";
        text += std::to_string(frame * 3) + " release p1_right\n";
    }
    InputScript script;
    std::string error;
    // The tap stands at the end of the text but belongs to frame 6. It has to move up next to that
    // frame's entries and still come after them, so ordering by frame must keep file order among
    // equals.
    ASSERT_TRUE(script.load_text(text + "6 tap p1_shoot\n", error)) << error;
    const auto at6 = script.entries_for(6);
    ASSERT_EQ(at6.size(), 3u);  // in file order
    EXPECT_EQ(at6[0].action, "p1_left");
    EXPECT_EQ(at6[1].action, "p1_right");
    EXPECT_EQ(at6[2].action, "p1_shoot");
    EXPECT_EQ(script.entries_for(7).size(), 1u);  // the tap's release
    EXPECT_TRUE(script.entries_for(8).empty());
    // The last frame with entries; 15000 and -1 fall outside at either end and must give an empty
    // result.
    EXPECT_EQ(script.entries_for(14997).size(), 2u);
    EXPECT_TRUE(script.entries_for(15000).empty());
    EXPECT_TRUE(script.entries_for(-1).empty());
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
    // The scale was not given above, so this is its default.
    EXPECT_EQ(cl.screenshot_scale, 1);
    ASSERT_TRUE(
        CommandLine::parse({"--screenshot", "f.png", "--screenshot-scale", "4"}, cl, error));
    EXPECT_EQ(cl.screenshot_scale, 4);
    // Options without their value, values that are not whole numbers, an unknown option, and
    // scales on either side of the accepted range. "2x" must not pass as 2 with the rest ignored.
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
