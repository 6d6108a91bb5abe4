/*
 * Checks small core helpers at their edges: UTF-8 cutting, rounding, vectors, text formatting,
 * random rolls and the timer. The tests share no fixture, and each builds the values it needs.
 * Only the timer test needs a SceneTree, because the timer counts time in tree frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/text_format.h"
#include "engine/core/timer.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/core/vector2.h"

namespace engine {
namespace {

TEST(Utf8, CountsAndCutsByCodePoint) {
    const std::string mixed = "Li 李小龙";
    // Three ASCII characters and three Chinese ones make 6 code points, though they take 3 + 9 =
    // 12 bytes.
    EXPECT_EQ(utf8::length(mixed), 6u);
    EXPECT_EQ(utf8::truncate(mixed, 4), "Li 李");
    EXPECT_EQ(utf8::substr(mixed, 3, 2), "李小");
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(utf8::substr(mixed, 10, 2), "");
    EXPECT_EQ(utf8::to_upper_ascii("tiger 虎 shot"), "TIGER 虎 SHOT");
    // A truncated sequence at the end counts as one replacement character, never more.
    EXPECT_EQ(utf8::length(std::string("ab\xE6\x9D")), 4u);
}

TEST(Rounding, HalvesGoUpOrAwayFromZero) {
    // The two roundings differ only on negative halves: -2.5 goes up to -2 but away from zero to
    // -3.
    struct Case { double in, up, away; };
    for (auto c : {Case{2.5, 3, 3}, Case{-2.5, -2, -3}, Case{1.4, 1, 1}, Case{-1.6, -2, -2}, Case{0.5, 1, 1}}) {
        EXPECT_EQ(round_half_up(c.in), c.up) << c.in;
        EXPECT_EQ(round_half_away(c.in), c.away) << c.in;
    }
    EXPECT_DOUBLE_EQ(round_to_step(0.125, 0.01), 0.13);
    // Steps round half up too: -0.125 is -12.5 steps, which becomes -12.
    EXPECT_DOUBLE_EQ(round_to_step(-0.125, 0.01), -0.12);
    EXPECT_DOUBLE_EQ(round_to_step(1.234, 0.01), 1.23);
}

TEST(Vector2Helpers, ZeroStaysZeroAndNoPositionIsNotFinite) {
    // A zero vector has no length to divide by, so it must come back as zero and not as NaN.
    EXPECT_EQ(Vector2().normalized(), Vector2());
    EXPECT_NEAR(Vector2(3, 4).normalized().length(), 1.0, 1e-12);
    EXPECT_FALSE(NO_POSITION.is_finite());
    EXPECT_TRUE(Vector2(1, 2).is_finite());
    EXPECT_NEAR(Vector2(10, 0).limit_length(1).x, 1.0, 1e-12);
}

TEST(FormatText, SubstitutesPlaceholdersOrLeavesTheTextAlone) {
    struct Case { std::string pattern; std::vector<Variant> values; std::string expected; };
    // On any mismatch the whole pattern comes back untouched: "%d and %d" with one value does not
    // fill even its first placeholder.
    std::vector<Case> cases = {
        {"%d - %d", {2, 1}, "2 - 1"},
        {"%02d : %02d", {3, 5}, "03 : 05"},
        {"%s LEADS %s", {"BRAZIL", "2 - 1"}, "BRAZIL LEADS 2 - 1"},
        {"盯防 %d 人", {3}, "盯防 3 人"},
        {"100%%", {}, "100%"},
        {"%d and %d", {1}, "%d and %d"},      // too few values
        {"only %s", {"a", "b"}, "only %s"},   // too many values
        {"%d", {"text"}, "%d"},               // wrong type
        {"%x", {1}, "%x"},                    // unknown placeholder
    };
    for (const auto& c : cases) EXPECT_EQ(format_text(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(Random, SameSeedSameRollsAndScriptedRollsComeFirst) {
    Random a(42), b(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.randi_range(0, 1000), b.randi_range(0, 1000));
    Random r(1);
    // Each roll takes the next scripted value, whichever method asks: 0.25, then 7, then 99, which
    // is held to 10.
    r.script({0.25, 7, 99});
    EXPECT_DOUBLE_EQ(r.randf(), 0.25);
    EXPECT_EQ(r.randi_range(0, 10), 7);
    EXPECT_EQ(r.randi_range(0, 10), 10);  // held to the range
    // The script is used up by now, so this is a generated roll; the upper bound is excluded.
    double v = r.randf_range(-2.0, 2.0);
    EXPECT_GE(v, -2.0);
    EXPECT_LT(v, 2.0);
}

TEST(Timer, OneShotFiresOnceAndStopsWithAPausedTree) {
    SceneTree tree;
    auto* timer = tree.get_root()->make_child<Timer>(0.05, true);
    int fired = 0;
    timer->timeout.connect([&] { ++fired; });
    timer->start();
    tree.set_paused(true);
    // Ten frames are about 0.167 s, over three times the timer's 0.05 s, but paused frames must
    // not count.
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(fired, 0);
    tree.set_paused(false);
    // A repeating timer would fire three times in these frames; one shot gives 1.
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->is_stopped());
}

}  // namespace
}  // namespace engine
