/*
 * Feeds hand-made frames to a PlayChecker, with no game behind them, and compares the kinds of
 * finding it lists. A test sets fields of the shared view, then calls live() or step(), which pass
 * the view to observe() and move the frame number on. Fields stay as set until something changes
 * them, so a pause or a carried ball lasts over later calls. Some findings appear while frames are
 * fed, others only once the match is over or finish() is called.
 */
#include "play_checker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace soak {
namespace {

// Frames of one run, fed to a checker with short bounds.
struct SoakRun {
    SoakRun() {
        PlayChecker::Limits limits;
        // The frame counts in the tests are chosen around these three bounds: 300 still frames are
        // the five seconds of the stall test, and the cup's 150 bracket frames fit under 200.
        // Changing a bound means changing those counts too.
        limits.stall_frames = 300;
        limits.match_frames = 2000;
        limits.menu_frames = 200;
        checker = PlayChecker(limits);
        // Both players start inside the box, so neither is reported until a test moves one.
        view.players = {{"FRANCE/Remi_Sorlat", {60, 190}, {}, 0.0, true},
                        {"SPAIN/Pau_Escartin", {700, 190}, {}, 0.0, true}};
    }

    // A match screen with live play, the ball rolling on each frame unless told otherwise.
    void live(int frames, bool ball_moves = true) {
        // Screen and phase are set again on each call, so a test that wants another phase sets it
        // after live() and feeds the frame with step().
        view.on_field = true;
        view.at_main_menu = false;
        // Starts match 1, but keeps a higher number that the test has set, such as 2 for a second
        // match.
        view.match = std::max<int64_t>(view.match, 1);
        view.phase = FrameView::Phase::LIVE;
        for (int i = 0; i < frames; ++i) {
            if (ball_moves) view.ball_position.x += 2.0;
            step();
        }
    }

    void step() {
        // The view is observed before its number moves on, so after live(5) the next frame
        // observed is number 5, as the walk-off test expects.
        checker.observe(view);
        ++view.frame;
    }

    // Keeps order and repeats, so comparing with a list of one kind also proves that the finding
    // came only once.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Finding& finding : checker.findings()) out.push_back(finding.kind);
        return out;
    }

    PlayChecker checker;
    FrameView view;
};

TEST(PlayChecker, APlayerOutsideTheBoxIsReportedOncePerMatchAndASentOffOneNotAtAll) {
    struct Case {
        engine::Vector2 at;
        bool in_play;
        bool reported;
    };
    const std::vector<Case> cases = {
        {{44.0, 54.0}, true, false},       // the corner of the box
        {{806.4, 326.4}, true, false},     // within the rounding room
        {{43.0, 190.0}, true, true},       // over the left edge
        {{425.0, 327.0}, true, true},      // below the bottom edge
        {{-1200.0, 190.0}, false, false},  // sent off: not in play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        SoakRun run;
        run.view.players[1].position = c.at;
        run.view.players[1].in_play = c.in_play;
        run.live(10);
        EXPECT_TRUE(run.kinds().empty()) << "told at the match's end";
        // With false the run does not count as cut by its frame bound, so the unfinished match
        // adds no "no_game_over" to the list.
        run.checker.finish(run.view, false);
        EXPECT_EQ(run.kinds(), c.reported ? std::vector<std::string>{"outside_box"}
                                          : std::vector<std::string>{});
    }
}

TEST(PlayChecker, APlayerWhoWalksOffIsToldWithHowLongAndHowFar) {
    SoakRun run;
    run.live(5);
    // These are frames 5 to 8: the first three positions are outside, 100.0 is inside again. With
    // frame 9 below that makes 4 frames outside, and the furthest is 44 - (-1200) = 1244 past the
    // left edge.
    for (double x : {40.0, -300.0, -1200.0, 100.0}) {
        run.view.players[0].position.x = x;
        run.live(1);
    }
    // Off again under the full-time banner: the same player, the same match.
    run.view.phase = FrameView::Phase::GAME_OVER;
    run.view.players[0].position.x = -50.0;
    run.step();
    EXPECT_TRUE(run.kinds().empty()) << "told once the match screen is gone";
    run.view.match = 2;
    run.view.players[0].position.x = 60.0;
    run.live(1);
    ASSERT_EQ(run.kinds(), std::vector<std::string>{"outside_box"});
    const Finding& finding = run.checker.findings()[0];
    EXPECT_EQ(finding.frame, 5);
    EXPECT_EQ(finding.detail,
              "FRANCE/Remi_Sorlat outside for 4 frames, furthest at -1200.0,190.0 (1244.0 "
              "outside) in frame 7");
    EXPECT_EQ(finding.match, 1);
}

TEST(PlayChecker, NonFiniteBallOrPlayerIsReported) {
    SoakRun run;
    // The value stays in the view for all three frames, yet one finding is expected.
    run.view.players[0].velocity.x = std::numeric_limits<double>::quiet_NaN();
    run.live(3);
    ASSERT_EQ(run.kinds(), std::vector<std::string>{"non_finite"});
    EXPECT_NE(run.checker.findings()[0].detail.find("FRANCE/Remi_Sorlat"), std::string::npos);

    SoakRun ball;
    ball.view.ball_height = std::numeric_limits<double>::infinity();
    ball.live(3);
    EXPECT_EQ(ball.kinds(), std::vector<std::string>{"non_finite"});
}

TEST(PlayChecker, ABallStillAndUntouchedForMoreThanFiveSecondsOfPlayIsAStall) {
    SoakRun exactly;
    // The ball rolls on this frame, so the still frames are exactly those of the next call.
    exactly.live(1);
    exactly.live(300, false);
    EXPECT_TRUE(exactly.kinds().empty()) << "five seconds to the frame is not more";

    SoakRun stalled;
    stalled.live(1);
    stalled.view.overtime = true;
    stalled.live(400, false);
    ASSERT_EQ(stalled.kinds(), std::vector<std::string>{"stall"});
    EXPECT_NE(stalled.checker.findings()[0].detail.find("in overtime"), std::string::npos);

    // A menu's pause holds the count, a carrier and the kick-off reset clear it.
    SoakRun paused;
    paused.live(1);
    paused.live(200, false);
    paused.view.paused = true;
    paused.live(500, false);
    paused.view.paused = false;
    paused.view.ball_carried = true;
    paused.live(1, false);
    paused.view.ball_carried = false;
    // If the carrier had not cleared the count, 200 frames before and 200 here would make 400,
    // past the bound of 300. The same sum holds for the reset below.
    paused.live(200, false);
    paused.view.phase = FrameView::Phase::OTHER;
    paused.step();
    paused.live(200, false);
    EXPECT_TRUE(paused.kinds().empty());
}

TEST(PlayChecker, AMatchMustReachGameOverAndTheRunEndsBackAtTheMainMenu) {
    SoakRun endless;
    endless.live(2000);
    EXPECT_FALSE(endless.checker.done());
    endless.live(1);
    EXPECT_EQ(endless.kinds(), std::vector<std::string>{"no_game_over"});
    EXPECT_TRUE(endless.checker.done());

    // Frames a menu holds do not count.
    SoakRun slow;
    slow.live(1500);
    slow.view.paused = true;
    // The counted frames are 1500 + 400 = 1900, under the bound of 2000; these 3000 would break it
    // if they counted.
    slow.live(3000);
    slow.view.paused = false;
    slow.live(400);
    EXPECT_TRUE(slow.kinds().empty());

    // A run cut by its frame bound in the middle of a match did not see it end.
    SoakRun cut;
    cut.live(100);
    cut.checker.finish(cut.view, true);
    EXPECT_EQ(cut.kinds(), std::vector<std::string>{"no_game_over"});
    SoakRun quit;
    quit.live(100);
    quit.checker.finish(quit.view, false);
    EXPECT_TRUE(quit.kinds().empty()) << "a given script may end where it likes";

    SoakRun finished;
    finished.live(500);
    finished.view.phase = FrameView::Phase::GAME_OVER;
    // Game over is observed on the field first, and only then the main menu, so the match counts
    // as finished when the run is done.
    finished.step();
    finished.view.on_field = false;
    finished.view.at_main_menu = true;
    finished.step();
    EXPECT_TRUE(finished.kinds().empty());
    EXPECT_TRUE(finished.checker.done());
    EXPECT_EQ(finished.checker.matches_finished(), 1);
}

TEST(PlayChecker, MenusThatLeadNowhereAreStuck) {
    SoakRun never;
    for (int i = 0; i < 200; ++i) never.step();
    EXPECT_TRUE(never.kinds().empty());
    // The 200 frames so far just reach the bound; these two go past it and must still give a
    // single finding.
    never.step();
    never.step();
    EXPECT_EQ(never.kinds(), std::vector<std::string>{"stuck"});

    // The bracket between two matches of a cup is no menu that hangs.
    SoakRun cup;
    cup.live(100);
    cup.view.phase = FrameView::Phase::GAME_OVER;
    cup.step();
    cup.view.on_field = false;
    for (int i = 0; i < 150; ++i) cup.step();
    cup.view.match = 2;
    cup.live(100);
    EXPECT_TRUE(cup.kinds().empty());
    EXPECT_EQ(cup.checker.matches_started(), 2);
}

}  // namespace
}  // namespace soak
