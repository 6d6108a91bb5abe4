/*
 * Checks AnimationPlayer by stepping a real SceneTree and reading what the keys of one half-second
 * animation did. The fixture's value track writes `frame`, its method keys append to `log` with
 * the number of the frame they ran in, and the finished signal appends to `finished`. The tests
 * start playback by name, move time on with run() and mostly compare those records.
 */
#include "engine/anim/animation_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// A player with a "kick": frames 0..3 every 0.125 s, a call at 0.25 and at its end (0.5).
class AnimationPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anim = tree.get_root()->make_child<AnimationPlayer>();
        Animation& kick = anim->add_animation("kick", Animation(0.5));
        size_t frames = kick.add_value_track([this](int f) { frame = f; });
        for (int i = 0; i < 4; ++i) kick.add_value_key(frames, i * 0.125, i);
        kick.add_method_key(0.25,
                            [this] { log.push_back("contact@" + std::to_string(frame_count)); });
        kick.add_method_key(0.5,
                            [this] { log.push_back("complete@" + std::to_string(frame_count)); });
        anim->animation_finished.connect(
            [this](const std::string& name) { finished.push_back(name); });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a call made in the first step logs 1, and one made by
            // advance(0) before any run logs 0.
            ++frame_count;
            // 0.125 is a power of two, so the sums are exact and the key times fall right on frame
            // ends.
            tree.step(0.125);
        }
    }

    SceneTree tree;
    AnimationPlayer* anim = nullptr;
    // No key holds -1, so an untouched track differs from one that showed key 0.
    int frame = -1;
    int frame_count = 0;
    std::vector<std::string> log;
    std::vector<std::string> finished;
};

TEST_F(AnimationPlayerTest, CallsMethodsAtTheirTimesAndFinishesOnce) {
    anim->play("kick");
    anim->advance(0);
    EXPECT_EQ(frame, 0);  // shown at once
    run(1);
    EXPECT_EQ(frame, 1);
    EXPECT_TRUE(log.empty());
    run(1);
    EXPECT_EQ(log, std::vector<std::string>{"contact@2"});
    run(2);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"contact@2", "complete@4"}));
    EXPECT_EQ(finished, std::vector<std::string>{"kick"});
    EXPECT_FALSE(anim->is_playing());
    run(3);
    EXPECT_EQ(finished.size(), 1u);
    anim->play("kick");  // a finished animation starts over
    EXPECT_DOUBLE_EQ(anim->get_current_animation_position(), 0.0);
}

TEST_F(AnimationPlayerTest, PlayingTheSameAnimationAgainKeepsItsPlace) {
    anim->play("kick");
    run(1);
    // A restart here would leave `frame` at 1 after the next step; 2 shows that the position was
    // kept.
    anim->play("kick");
    run(1);
    EXPECT_EQ(frame, 2);
}

TEST_F(AnimationPlayerTest, BackwardsRunsFramesAndCallsInReverse) {
    anim->play_backwards("kick");
    anim->advance(0);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(log, std::vector<std::string>{"complete@0"});  // the end is where it starts
    std::vector<int> frames;
    // From 0.5 the steps land on 0.375, 0.25, 0.125 and 0, so "contact" at 0.25 falls in the
    // second.
    for (int i = 0; i < 4; ++i) {
        run(1);
        frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete@0", "contact@2"}));
    EXPECT_EQ(finished, std::vector<std::string>{"kick"});
}

TEST_F(AnimationPlayerTest, LoopingAnimationWrapsAndNeverFinishes) {
    anim->get_animation("kick")->set_loop(true);
    anim->play("kick");
    // Two lengths of 0.5 off 1.125 leave 0.125, which is key 1. The calls come in frames 2, 4, 6
    // and 8, hence four log entries.
    run(9);  // 1.125 s: two wraps
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete@4"), 1);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_TRUE(finished.empty());
}

TEST_F(AnimationPlayerTest, PausedTreeStopsAPausableAnimation) {
    anim->play("kick");
    run(1);
    tree.set_paused(true);
    run(5);
    EXPECT_EQ(frame, 1);
    EXPECT_TRUE(finished.empty());
    // The tree is still paused; the mode alone lets the player go on from 0.125 to 0.25.
    anim->set_process_mode(Node::ProcessMode::ALWAYS);
    run(1);
    EXPECT_EQ(frame, 2);
}

TEST_F(AnimationPlayerTest, UnknownAnimationIsIgnored) {
    anim->play("kick");
    run(1);
    anim->play("no_such_animation");
    EXPECT_EQ(anim->get_current_animation(), "kick");
}

}  // namespace
}  // namespace engine
