// The two clocks of a frame: the tick counter runs in every frame, play time only in frames in
// which the pausable part of the tree runs, so a window of play does not care how long the
// tree was held still.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// Notes the play time it saw in each frame it ran.
class PlayWatcher : public Node {
public:
    PlayWatcher() : Node("watcher") {}
    std::vector<int64_t> seen_usec;

protected:
    void process(double /*delta*/) override { seen_usec.push_back(Clock::play_usec()); }
};

// A pausable window of play, like a shot's second of flight: open from its first frame until
// more than `length_msec` of play time has passed.
class PlayWindow : public Node {
public:
    explicit PlayWindow(int64_t length_msec) : Node("window"), length_msec_(length_msec) {}
    bool open = false;
    bool closed = false;
    int64_t closed_at_play_usec = 0;

protected:
    void process(double /*delta*/) override {
        if (closed) return;
        if (!open) {
            open = true;
            opened_msec_ = Clock::play_msec();
        }
        if (Clock::play_msec() - opened_msec_ > length_msec_) {
            closed = true;
            closed_at_play_usec = Clock::play_usec();
        }
    }

private:
    int64_t length_msec_;
    int64_t opened_msec_ = 0;
};

// Runs in every frame and pauses or unpauses the tree when asked, as a menu would.
class Holder : public Node {
public:
    Holder() : Node("holder") { set_process_mode(ProcessMode::ALWAYS); }
    bool pause_next = false;
    bool release_next = false;

protected:
    void process(double /*delta*/) override {
        if (pause_next) get_tree()->set_paused(true);
        if (release_next) get_tree()->set_paused(false);
        pause_next = release_next = false;
    }
};

TEST(Clock, ResetPutsBothClocksAtATickAndSkipMovesBoth) {
    Clock::reset(1500);
    EXPECT_EQ(Clock::ticks_msec(), 1500);
    EXPECT_EQ(Clock::play_msec(), 1500);
    Clock::advance(0.25);
    EXPECT_EQ(Clock::ticks_msec(), 1750);
    EXPECT_EQ(Clock::play_msec(), 1500) << "the tick counter alone";
    Clock::skip(100);
    EXPECT_EQ(Clock::ticks_msec(), 1850);
    EXPECT_EQ(Clock::play_msec(), 1600);
}

TEST(Clock, PlayTimeStopsWhileTheTreeIsPausedAndRunsOnAfter) {
    Clock::reset(0);
    SceneTree tree;
    for (int i = 0; i < 30; ++i) tree.step(FRAME);
    EXPECT_EQ(Clock::ticks_msec(), 500);
    EXPECT_EQ(Clock::play_msec(), 500);

    tree.set_paused(true);
    for (int i = 0; i < 600; ++i) tree.step(FRAME);
    EXPECT_EQ(Clock::ticks_msec(), 10500) << "the tick counter runs on while paused";
    EXPECT_EQ(Clock::play_msec(), 500) << "ten paused seconds are no play";

    tree.set_paused(false);
    for (int i = 0; i < 30; ++i) tree.step(FRAME);
    EXPECT_EQ(Clock::ticks_msec(), 11000);
    EXPECT_EQ(Clock::play_msec(), 1000);
}

// A frame is play once a pausable node runs in it: the frame in which a menu opens on the way
// (play nodes ran before it), and the frame in which one closes, whose later play nodes see
// the frame's play time already. The frames between add none.
TEST(Clock, AFrameCountsAsPlayOnceAPausableNodeRunsInIt) {
    Clock::reset(0);
    SceneTree tree;
    auto* holder = tree.get_root()->make_child<Holder>();
    auto* watcher = tree.get_root()->make_child<PlayWatcher>();
    tree.step(FRAME);
    ASSERT_EQ(watcher->seen_usec.size(), 1u);
    EXPECT_EQ(watcher->seen_usec.back(), Clock::play_usec()) << "it sees its own frame's play";

    holder->pause_next = true;
    tree.step(FRAME);  // the root ran, then the tree paused before the watcher's turn
    EXPECT_EQ(watcher->seen_usec.size(), 1u);
    const int64_t at_pause = Clock::play_usec();
    EXPECT_GT(at_pause, watcher->seen_usec.back());
    for (int i = 0; i < 30; ++i) tree.step(FRAME);
    EXPECT_EQ(Clock::play_usec(), at_pause);

    holder->release_next = true;
    tree.step(FRAME);
    ASSERT_EQ(watcher->seen_usec.size(), 2u);
    EXPECT_GT(watcher->seen_usec.back(), at_pause) << "the frame it was released in is play";
    EXPECT_EQ(Clock::play_usec(), watcher->seen_usec.back());
}

// The same window with a hold of 0.1, 1, 5 and 30 s in the middle: it closes at the same play
// time as without one, only later on the tick counter.
TEST(Clock, AWindowOpenedBeforeAPauseClosesAtTheSamePlayTime) {
    auto play_when_closed = [](double hold_sec, int64_t& closed_at_ticks) {
        Clock::reset(0);
        SceneTree tree;
        auto* holder = tree.get_root()->make_child<Holder>();
        auto* window = tree.get_root()->make_child<PlayWindow>(1000);
        for (int i = 0; i < 20; ++i) tree.step(FRAME);
        if (hold_sec > 0.0) {
            holder->pause_next = true;
            tree.step(FRAME);
            for (int i = 0; i < static_cast<int>(hold_sec * 60.0); ++i) tree.step(FRAME);
            holder->release_next = true;
        }
        for (int i = 0; i < 600 && !window->closed; ++i) tree.step(FRAME);
        EXPECT_TRUE(window->closed);
        closed_at_ticks = Clock::ticks_msec();
        return window->closed_at_play_usec;
    };
    int64_t unheld_close = 0;
    const int64_t unheld = play_when_closed(0.0, unheld_close);
    EXPECT_GT(unheld, 1000000);
    EXPECT_LT(unheld, 1000000 + 17000 + 17000) << "the first frame past a second of play";
    for (double hold : {0.1, 1.0, 5.0, 30.0}) {
        int64_t held_close = 0;
        EXPECT_EQ(play_when_closed(hold, held_close), unheld) << hold << " s held";
        EXPECT_GE(held_close - unheld_close, static_cast<int64_t>(hold * 1000.0) - 17)
            << hold << " s held: it closes that much later on the tick counter";
    }
}

}  // namespace
}  // namespace engine
