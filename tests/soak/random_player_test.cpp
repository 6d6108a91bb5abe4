/*
 * Checks that RandomPlayer's scripts depend on the seed alone and load in the game's own
 * InputScript, and that plan_for() spreads its choices over many seeds.
 */
#include "random_player.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input_script.h"

namespace soak {
namespace {

TEST(RandomPlayer, TheSameSeedWritesTheSameScriptThatTheGameReads) {
    for (uint64_t seed : {1u, 2u, 3u, 40u}) {
        SCOPED_TRACE(seed);
        const std::string text = RandomPlayer(seed).write_script(20000);
        // Each script needs a fresh player, since writing one draws from the generator and leaves
        // it further on.
        EXPECT_EQ(text, RandomPlayer(seed).write_script(20000));
        // Adding 2 keeps the seed even or odd, so the texts must differ by more than the choice of
        // friendly or cup.
        EXPECT_NE(text, RandomPlayer(seed + 2).write_script(20000));
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(script.load_text(text, error)) << error;
        ASSERT_FALSE(script.entries().empty());
        EXPECT_LT(script.entries().back().frame, 20000);
        EXPECT_EQ(script.entries().back().verb, engine::InputScriptEntry::Verb::QUIT);
    }
}

TEST(RandomPlayer, EvenSeedsPlayAFriendlyAndOddSeedsTheCup) {
    int idle = 0;
    int chinese = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        const RandomPlayer::Plan plan = RandomPlayer::plan_for(seed);
        EXPECT_EQ(plan.path,
                  seed % 2 == 0 ? RandomPlayer::Path::FRIENDLY : RandomPlayer::Path::CUP);
        idle += plan.style == RandomPlayer::Style::IDLE;
        chinese += plan.chinese;
    }
    // Both kinds of human, and both languages, come up in any long soak.
    EXPECT_GT(idle, 20);
    // A quarter of 200 seeds is about 50 idle humans, and a fifth about 40 in Chinese, so the
    // bounds leave wide room on both sides.
    EXPECT_LT(idle, 100);
    EXPECT_GT(chinese, 15);
    EXPECT_LT(chinese, 80);
}

}  // namespace
}  // namespace soak
