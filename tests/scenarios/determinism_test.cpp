// The same seed and script give the same match, frame by frame: two runs in one process
// compare the players' and the ball's positions at every 60th frame.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/input_script.h"
#include "match_digest.h"
#include "scripted_match.h"

namespace game {
namespace {

const std::string SCRIPT = std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly.txt";
// Past the kick-off, the first command menus (which hold the field still) and into open play.
constexpr int64_t FRAMES = 3600;

tools::MatchDigest play(uint64_t seed) {
    engine::InputScript script;
    std::string error;
    EXPECT_TRUE(script.load_file(SCRIPT, error)) << error;
    tools::MatchDigest digest;
    tools::ScriptedMatch match(seed, std::move(script));
    while (match.frame() < FRAMES && match.step()) digest.after_frame(match.tree(), match.frame());
    digest.finish(match.tree(), match.frame());
    return digest;
}

TEST(Determinism, TheSameSeedPlaysTheSameMatchFrameByFrame) {
    const tools::MatchDigest first = play(7);
    const tools::MatchDigest second = play(7);
    ASSERT_EQ(first.checkpoints().size(), static_cast<size_t>(FRAMES / 60));
    // The digest must see the match: both squads and the ball on the field, and moving.
    EXPECT_EQ(first.checkpoints().back().actors, 13);
    std::set<uint64_t> states;
    for (const auto& cp : first.checkpoints()) states.insert(cp.hash);
    EXPECT_GE(states.size(), 8u);
    for (size_t i = 0; i < first.checkpoints().size(); ++i) {
        ASSERT_EQ(first.checkpoints()[i], second.checkpoints()[i])
            << "the runs part at frame " << first.checkpoints()[i].frame;
    }
    EXPECT_EQ(first.hex(), second.hex());
}

}  // namespace
}  // namespace game
