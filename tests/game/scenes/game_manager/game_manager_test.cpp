/*
 * Runs the match controller in a scene tree, frame by frame, and checks how it moves between
 * kick-off, play, goal, reset, overtime and game over. It also checks the match clock, impact
 * pauses and the pause that a command menu holds. The fixture puts the events, the manager,
 * command mode and a fake field under one root, and the tests read the current state, the tree's
 * pause and counters fed by signals. A state entered in one frame does its work from the next, so
 * many checks step one extra frame after a switch.
 */
#include "game/scenes/game_manager/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_states/game_state_factory.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/game_manager/game_states/game_state_reset.h"
#include "game/scenes/game_manager/game_states/game_state_scored.h"
#include "game/scenes/game_manager/game_states/kickoff_readiness.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {
namespace {

using State = GameManager::State;
constexpr double FRAME = 1.0 / 60.0;

// Stands in for the field: it reports kick-off readiness and, like the field's goal check,
// raises a goal in its own per-frame update, after the match controller has run.
class FakeField : public engine::Node, public KickoffReadiness {
public:
    FakeField() : engine::Node("FakeField") {
        // Code that looks for the field by this group finds the fake and asks it for readiness.
        add_to_group(KickoffReadiness::ACTORS_CONTAINER_GROUP);
    }
    bool is_ready_for_kickoff_reset() const override { return ready; }
    // Stores the country that concedes; the goal is raised in the next frame, so a step must
    // follow. A second call before that replaces the first.
    void score_against(std::string country) { pending_goal_ = std::move(country); }

    bool ready = true;

protected:
    void process(double) override {
        if (pending_goal_.empty()) return;
        // The exchange empties the pending goal before the signal goes out, so one call to
        // score_against raises one goal.
        GameEvents::instance()->team_scored.emit(std::exchange(pending_goal_, ""));
    }

private:
    std::string pending_goal_;
};

class MatchFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::reset(0);
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        engine::Node* root = tree.get_root();
        events = root->make_child<GameEvents>();
        // The manager is added before the field so that it runs first in a frame. The golden goal
        // test needs this: the clock must run out before the goal of the same frame arrives.
        manager = root->make_child<GameManager>();
        command_mode = root->make_child<CommandMode>();
        field = root->make_child<FakeField>();
        manager->current_match = std::make_shared<Match>("FRANCE", "SPAIN");
        // The first entry makes the home side a human's; the empty second one leaves Spain to the
        // CPU, which decides who has to press at a kick-off.
        manager->player_setup = {"FRANCE", ""};
        events->team_reset.connect([this] { ++team_resets; });
        events->kickoff_started.connect([this] { ++kickoffs; });
        events->game_over.connect([this](const std::string& winner) { winners.push_back(winner); });
    }
    // The input was tied to this fixture's tree, which is about to be destroyed.
    void TearDown() override { engine::Input::singleton().reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) tree.step(FRAME);
    }
    // Frames until the clock has moved on by more than `ms`.
    void run_for_ms(int64_t ms) {
        // The loop ends on the first frame beyond the limit: 60 ms takes four frames, about 67 ms.
        // It depends on a step moving the clock on, or it would not end.
        const int64_t start = engine::Clock::ticks_msec();
        while (engine::Clock::ticks_msec() - start <= ms) tree.step(FRAME);
    }
    template <class T>
    bool in() const {
        return manager->current_state.as<T>() != nullptr;
    }
    template <class T>
    void run_until() {
        // The limit of 20000 frames, about 333 seconds of match time, turns a state that is not
        // reached into a failure instead of a hang. A failed ASSERT here leaves this helper, not
        // the calling test.
        for (int i = 0; i < 20000 && !in<T>(); ++i) tree.step(FRAME);
        ASSERT_TRUE(in<T>());
    }
    void tap(const std::string& action) {
        // The press lasts exactly one frame and is then released, so the next tap of the same
        // action is a fresh press again.
        engine::Input::singleton().action_press(action);
        frames(1);
        engine::Input::singleton().action_release(action);
    }
    // A command menu as command mode opens one: active, with the whole tree paused.
    void open_menu() {
        command_mode->is_active = true;
        tree.set_paused(true);
    }
    void start_match_in_play() {
        manager->start_game();
        run_until<GameStateKickoff>();
        // The kick-off state gets one frame to start before the press, and the state of play gets
        // one after it, so callers begin with a running match.
        frames(1);
        tap("p1_shoot");
        ASSERT_TRUE(in<GameStateInPlay>());
        frames(1);
    }

    engine::SceneTree tree;
    GameEvents* events = nullptr;
    GameManager* manager = nullptr;
    CommandMode* command_mode = nullptr;
    FakeField* field = nullptr;
    int team_resets = 0;
    int kickoffs = 0;
    std::vector<std::string> winners;
};

TEST_F(MatchFlowTest, CycleFromKickoffThroughGoalToFullTime) {
    manager->set_match_duration_sec(20.0);
    manager->start_game();
    EXPECT_DOUBLE_EQ(manager->time_left, 20.0);
    run_until<GameStateKickoff>();
    EXPECT_EQ(team_resets, 1);

    // The home side is the human's: the kick-off waits for a fresh pass or shoot.
    frames(180);
    // 180 frames are 3 seconds, far longer than the 600 ms after which a CPU side kicks off on its
    // own.
    EXPECT_TRUE(in<GameStateKickoff>());
    EXPECT_DOUBLE_EQ(manager->time_left, 20.0);
    tap("p1_pass");
    EXPECT_TRUE(in<GameStateInPlay>());
    EXPECT_EQ(kickoffs, 1);

    frames(60);  // a second of play: the state runs from the frame after the press
    EXPECT_NEAR(manager->time_left, 19.0, 1e-9);

    field->score_against("SPAIN");
    frames(1);
    ASSERT_TRUE(in<GameStateScored>());
    frames(1);
    // The signal names the side that conceded, so a goal against Spain counts for France, the home
    // side.
    EXPECT_EQ(manager->current_match->goals_home, 1);
    const double clock_at_goal = manager->time_left;

    // The celebration lasts more than 3000 ms; the field then is not ready at once.
    field->ready = false;
    // This ends at most one frame past 2950 ms. Together with the frame already run that is about
    // 2984 ms, still short of the 3000.
    run_for_ms(2950);
    EXPECT_TRUE(in<GameStateScored>());
    run_until<GameStateReset>();
    frames(1);
    // Entering the state asks for a reset as well, so the count is taken after that and the check
    // below sees just the repeats.
    const int resets_at_entry = team_resets;
    // 1100 ms has room for repeats at about 350, 700 and 1050 ms; a fourth would need about 1400.
    run_for_ms(1100);
    EXPECT_EQ(team_resets - resets_at_entry, 3);  // repeated every 350 ms while not ready
    field->ready = true;
    frames(1);
    ASSERT_TRUE(in<GameStateKickoff>());
    frames(1);

    // Spain was scored on and is the CPU: it kicks off in the first frame after 600 ms,
    // without any press; the clock stood still since the goal.
    const int64_t kickoff_entered = manager->current_state.as<GameStateKickoff>()->time_entered;
    run_until<GameStateInPlay>();
    const int64_t waited = engine::Clock::ticks_msec() - kickoff_entered;
    EXPECT_GT(waited, GameStateKickoff::DURATION_CPU_KICKOFF);
    // The 17 is one frame of 16.7 ms rounded up: the kick-off must come in the first frame past
    // the wait, not a later one.
    EXPECT_LE(waited, GameStateKickoff::DURATION_CPU_KICKOFF + 17);
    EXPECT_DOUBLE_EQ(manager->time_left, clock_at_goal);

    // Time up with a lead: straight to game over.
    run_until<GameStateGameOver>();
    frames(1);
    EXPECT_EQ(winners, std::vector<std::string>{"FRANCE"});
    frames(60);
    EXPECT_TRUE(in<GameStateGameOver>());
    // The winner is announced once on entering the state and not again in the 60 frames after it.
    EXPECT_EQ(winners.size(), 1u);
}

TEST_F(MatchFlowTest, TieAtFullTimeGoesToGoldenGoal) {
    manager->set_match_duration_sec(1.0);
    start_match_in_play();
    run_until<GameStateOvertime>();
    frames(30);
    // The clock stands still in overtime: this value, read after 30 frames, must be the same after
    // the goal.
    const double clock_in_overtime = manager->time_left;
    EXPECT_LE(clock_in_overtime, 0.0);
    EXPECT_TRUE(winners.empty());

    // A goal in overtime skips the celebration and the reset and leads to game over within the
    // same frame.
    field->score_against("FRANCE");
    frames(1);
    EXPECT_TRUE(in<GameStateGameOver>());
    frames(1);
    EXPECT_EQ(manager->current_match->goals_away, 1);
    EXPECT_EQ(winners, std::vector<std::string>{"SPAIN"});
    EXPECT_DOUBLE_EQ(manager->time_left, clock_in_overtime);
}

TEST_F(MatchFlowTest, GoalInTheFrameTheTiedClockRunsOutIsTheGoldenGoal) {
    start_match_in_play();
    // Half a frame is left, so the next step runs the clock out. The manager goes first and finds
    // a tie, then the field's goal arrives in that same frame and decides the match.
    manager->time_left = FRAME / 2;
    field->score_against("SPAIN");
    frames(1);
    EXPECT_TRUE(in<GameStateGameOver>());
    frames(1);
    EXPECT_EQ(manager->current_match->goals_home, 1);
    EXPECT_EQ(winners, std::vector<std::string>{"FRANCE"});
}

TEST_F(MatchFlowTest, ClockRunsOnAndRunsOutWhileAMenuHoldsTheTreePaused) {
    start_match_in_play();
    manager->time_left = 1.0;
    open_menu();
    frames(30);
    // 30 frames take 0.5 seconds off the 1.0, although the tree is paused throughout.
    EXPECT_NEAR(manager->time_left, 0.5, 1e-9);
    run_until<GameStateOvertime>();
    frames(1);
    // Overtime leaves the open menu alone.
    EXPECT_TRUE(command_mode->is_active);
    EXPECT_TRUE(tree.is_paused());
}

TEST_F(MatchFlowTest, RestartStatesAndTheWhistleClearMenuAndImpactPauseOthersLeaveThem) {
    struct Case {
        State state;
        bool clears;
    };
    const Case cases[] = {{State::SCORED, true},   {State::RESET, true},
                          {State::KICKOFF, true},  {State::GAMEOVER, true},
                          {State::IN_PLAY, false}, {State::OVERTIME, false}};
    int closed = 0;
    events->command_menu_closed.connect([&closed] { ++closed; });
    for (const Case& c : cases) {
        SCOPED_TRACE(GameManager::get_state_name(c.state));
        // Both locks are set before the switch, so one case shows what the new state does to the
        // impact pause, the menu and the tree's pause together.
        manager->request_impact_pause(500);
        open_menu();
        closed = 0;
        manager->switch_state(c.state);
        EXPECT_EQ(command_mode->is_active, !c.clears);
        EXPECT_EQ(manager->is_impact_pause_active(), !c.clears);
        EXPECT_EQ(tree.is_paused(), !c.clears);
        EXPECT_EQ(closed, c.clears ? 1 : 0);
        // The states that leave the locks alone would pass them on to the next case, so they are
        // taken off by hand.
        command_mode->is_active = false;
        manager->clear_runtime_locks();
    }
}

TEST_F(MatchFlowTest, ResetClearsAPauseThatHoldsTheFieldButWaitsForAMenu) {
    // A field that is not ready keeps the match in its reset state for as long as the test needs.
    field->ready = false;
    manager->start_game();
    frames(2);
    open_menu();
    frames(5);
    EXPECT_TRUE(tree.is_paused());  // a menu keeps its pause
    // The flag is cleared directly instead of through close_menu, which would also unpause the
    // tree. The pause is thus left over with no menu behind it, and the reset state has to lift
    // it.
    command_mode->is_active = false;
    frames(1);
    EXPECT_FALSE(tree.is_paused());
    field->ready = true;
    frames(1);
    EXPECT_TRUE(in<GameStateKickoff>());
}

TEST_F(MatchFlowTest, ImpactPauses) {
    // A duration of zero or less is ignored and does not start a pause.
    manager->request_impact_pause(0);
    manager->request_impact_pause(-5);
    EXPECT_FALSE(manager->is_impact_pause_active());
    EXPECT_FALSE(tree.is_paused());

    // The flag tells a high impact from a low one, and a low one does not pause.
    events->impact_received.emit({0, 0}, false);
    EXPECT_FALSE(manager->is_impact_pause_active());
    events->impact_received.emit({0, 0}, true);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(manager->get_current_impact_pause_ms(), GameManager::DURATION_IMPACT_PAUSE);

    // A high impact during the pause neither restarts nor lengthens it.
    run_for_ms(60);
    events->impact_received.emit({0, 0}, true);
    // About 117 ms have now passed since the first impact, but only about 50 since the second, so
    // a restarted pause would have had much less time to end.
    run_for_ms(45);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_FALSE(manager->is_impact_pause_active());

    // An open menu stops the pause from counting out.
    events->impact_pause_requested.emit(250);
    EXPECT_EQ(manager->get_current_impact_pause_ms(), 250);
    command_mode->is_active = true;
    run_for_ms(400);
    EXPECT_TRUE(manager->is_impact_pause_active());
    // Closing the menu unpauses; the next frame drops the pause.
    command_mode->close_menu();
    frames(1);
    EXPECT_FALSE(manager->is_impact_pause_active());
    // Once a pause has ended, the getter gives the default duration again, not the 250 ms last
    // asked for.
    EXPECT_EQ(manager->get_current_impact_pause_ms(), GameManager::DURATION_IMPACT_PAUSE);
}

TEST(GameStateFactory, MakesAFreshStatePerIdAndStopsOnAnUnknownOne) {
    GameStateFactory factory;
    auto first = factory.get_fresh_state(State::SCORED);
    auto second = factory.get_fresh_state(State::SCORED);
    EXPECT_NE(dynamic_cast<GameStateScored*>(first.get()), nullptr);
    // Both states are still held here, so different addresses prove two objects and not one
    // address used twice.
    EXPECT_NE(first.get(), second.get());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 42 is no state id. The factory ends the process with this message, hence the death test.
    EXPECT_DEATH(factory.get_fresh_state(static_cast<State>(42)), "state does not exist");
}

}  // namespace
}  // namespace game
