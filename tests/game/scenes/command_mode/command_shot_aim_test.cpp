/*
 * Drives the timed aiming step of a shot against a small test field, by moving a controllable
 * clock, stepping frames and pressing keys. Opening an attack decision and turning it into an aim
 * starts a marker sweeping over a panel. A fresh shoot press or the deadline turns the marker's
 * place into a field position, which reaches the attack flow as a target option, while the pass
 * key cancels. The pure calculations, sweep over time and frame to goal, are checked without
 * opening an aim. Key presses live in a global input object, so the fixture releases them when it
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/command_mode/shot_aim_hud.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;
using testing::options_of;
using Session = DecisionSession;

// A human shooter of FRANCE in an attack whose flow takes the aimed target, under a HUD.
struct AimField : CommandModeField {
    AimField() {
        hud = services.tree.get_root()->make_child<engine::Node>("Hud");
        // The aim panel is looked up by group, so this node has to join it before an aim opens;
        // the panel is later expected to be its child.
        hud->add_to_group(CommandMode::COMMAND_MODAL_HOST_GROUP);
        // This stands in for the attack flow: it keeps the option for the test to inspect, then
        // closes the menu, which ends the pause. Returning true reports the choice as taken.
        command_mode->selection_dispatch->attack.on_target_selected =
            [this](CommandMode& mode, const engine::Variant& option) {
                taken.push_back(option.as_resource<CommandTargetOption>());
                mode.close_menu();
                return true;
            };
        shooter = spawn_human();
    }
    ~AimField() {
        // The input object is a singleton that outlives the fixture, so a key left down here would
        // still be held when the next test starts.
        for (const char* action : {"p1_shoot", "p1_pass"})
            engine::Input::singleton().action_release(action);
    }

    // The aim is a later step of a running decision, so an ordinary attack menu has to be open
    // first. Passing another phase puts the aim into a phase that the attack flow doesn't own. A
    // failed ASSERT leaves only this helper, not the calling test.
    void start_aim(const std::string& phase = Session::PHASE_ATTACK_TARGET) {
        ASSERT_TRUE(command_mode->open_decision_session_menu(Session::KIND_ATTACK,
                                                             Session::PHASE_ATTACK, "Choose",
                                                             shooter, options_of({shot}), true));
        command_mode->transition_decision_session_shot_aim(phase, "Shoot", shooter, shot, true);
    }
    // A fresh press of the key in the next frame.
    void press_and_step(const char* action) {
        // Releasing first makes the press count as new even when an earlier one is still held
        // down.
        engine::Input::singleton().action_release(action);
        engine::Input::singleton().action_press(action);
        step();
    }

    ShotAimHud* panel() const { return command_mode->get_shot_aim_hud(); }

    engine::Node* hud = nullptr;
    Player* shooter = nullptr;
    std::shared_ptr<CommandResource> shot = make_command("shoot");
    std::vector<std::shared_ptr<CommandTargetOption>> taken;
};

TEST(ShotAim, TheMarkerBouncesAcrossTheFrameAtItsTwoSpeeds) {
    CommandModeField field;
    CommandMode& mode = *field.command_mode;
    // The sweep holds a starting progress, a direction for each axis and a start time, so the
    // marker's place follows from the clock alone and no frames need to be stepped.
    mode.set_shot_aim_sweep({{0.5, 0.5}, {1.0, 1.0}, CommandModeField::now()});

    // In 340 ms x travels 0.5, from the middle to the right edge, while the slower y travels about
    // 0.346. Another 340 ms brings x back to 0.5.
    CommandModeField::wait_ms(340);
    EXPECT_NEAR(mode.get_current_shot_aim_hud_progress().x, 1.0, 1e-6);
    EXPECT_NEAR(mode.get_current_shot_aim_hud_progress().y, 0.846154, 1e-6);
    CommandModeField::wait_ms(340);
    EXPECT_NEAR(mode.get_current_shot_aim_hud_progress().x, 0.5, 1e-6);

    // Backwards from near the left edge it wraps up off the edge, never below 0.
    mode.set_shot_aim_sweep({{0.1, 0.5}, {-1.0, 1.0}, CommandModeField::now()});
    // At the same speed 136 ms covers 0.2, so x would reach 0.1 - 0.2 = -0.1 and is reflected to
    // 0.1.
    CommandModeField::wait_ms(136);
    EXPECT_NEAR(mode.get_current_shot_aim_hud_progress().x, 0.1, 1e-6);
}

// Progress x runs along the goal mouth and progress y runs in depth. With a half-span of 20,
// progress (0, 0) lies 30.8 nearer the shooter than the goal at 830 and 28.33 to one side, giving
// (799.2, 161.67). Shooting toward decreasing x turns both axes round, so the same progress gives
// (70.8, 218.33).
TEST(ShotAim, TheMarkersPlaceInTheFrameBecomesAPointAtTheRealGoal) {
    struct Case {
        const char* name;
        double goal_x;
        double half_span;
        double shooter_x;
        engine::Vector2 progress;
        engine::Vector2 expected;
    };
    const double top = CommandMode::get_shot_aim_hud_goal_progress("top").y;
    const Case cases[] = {
        {"centre", 830, 20, 700, {0.5, 0.5}, {830, 190}},
        {"top left corner of the aim frame", 830, 20, 700, {0, 0}, {799.2, 161.666667}},
        {"bottom right corner", 830, 20, 700, {1, 1}, {860.8, 218.333333}},
        {"shooting toward decreasing x", 40, 20, 200, {0, 0}, {70.8, 218.333333}},
        {"narrow mouth keeps a depth of 12", 830, 5, 700, {0.5, top}, {818, 190}},
        {"progress beyond the frame is held at its edge",
         830,
         20,
         700,
         {2, -1},
         {799.2, 218.333333}},
    };
    // Each case gets its own field because the goal and its target markers are moved. The same
    // away goal is placed at x 40 for the reversed case, so the team stays the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandModeField field;
        Goal* goal = field.away_goal;
        goal->set_position({c.goal_x, 190});
        for (size_t i = 0; i < goal->targets->get_child_count(); ++i) {
            auto* marker = dynamic_cast<engine::Node2D*>(goal->targets->get_child(i));
            // Spreads the markers evenly over the mouth: three of them with a half-span of 20
            // would stand at -20, 0 and 20. The division needs at least two markers.
            marker->set_position(
                {0.0, -c.half_span + c.half_span * 2.0 * double(i) /
                                         double(goal->targets->get_child_count() - 1)});
        }
        Player* shooter = field.spawn("FRANCE", {c.shooter_x, 190});
        const engine::Vector2 point =
            field.command_mode->get_shot_aim_hud_world_position(shooter, c.progress);
        EXPECT_NEAR(point.x, c.expected.x, 1e-4);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4);
    }
    CommandModeField field;
    Player* lost = field.spawn("FRANCE", {300, 120});
    // With no goal to aim at, the shooter's own position comes back; with no shooter, the zero
    // vector.
    lost->target_goal = nullptr;
    EXPECT_EQ(field.command_mode->get_shot_aim_hud_world_position(lost, {0, 0}),
              engine::Vector2(300, 120));
    EXPECT_EQ(field.command_mode->get_shot_aim_hud_world_position(nullptr, {0, 0}),
              engine::Vector2());
}

TEST(ShotAim, TheOpeningPressNeverFiresButALaterOneFiresAtTheMarker) {
    AimField field;
    field.start_aim();
    ASSERT_TRUE(field.command_mode->is_shot_aim_active());
    ASSERT_NE(field.panel(), nullptr);
    EXPECT_TRUE(field.command_mode->is_shot_aim_hud_active());
    EXPECT_EQ(field.panel()->get_parent(), field.hud);
    EXPECT_EQ(field.panel()->get_position(), engine::Vector2(144, 14));

    // This press falls in the first frame after the aim opened, as if the key that chose the shot
    // were still down, and it must not fire.
    engine::Input::singleton().action_press("p1_shoot");
    field.step();
    EXPECT_TRUE(field.command_mode->is_shot_aim_active());
    EXPECT_TRUE(field.taken.empty());
    // Each frame redraws the marker where the aim now points.
    const engine::Vector2 progress = field.command_mode->get_current_shot_aim_hud_progress();
    // Progress is a fraction of the 102 by 56 aim rectangle, so (0.5, 0.5) would put the marker 51
    // right of and 28 below its corner.
    const engine::Vector2 expected_marker = ShotAimHud::SHOT_AIM_HUD_AIM_RECT.position +
                                            engine::Vector2(102 * progress.x, 56 * progress.y);
    EXPECT_NEAR(field.panel()->get_marker_position().x, expected_marker.x, 1e-6);
    EXPECT_NEAR(field.panel()->get_marker_position().y, expected_marker.y, 1e-6);
    const engine::Vector2 aimed = field.command_mode->get_shot_aim_target_position();

    field.press_and_step("p1_shoot");
    ASSERT_EQ(field.taken.size(), 1u);
    EXPECT_EQ(field.taken[0]->id, "area:shot_aim");
    EXPECT_TRUE(field.taken[0]->has_target_position);
    EXPECT_TRUE(CommandMode::is_shot_aim_option(field.taken[0]));
    // The point is worked out again at the press; the clock has run on by one frame.
    EXPECT_NEAR(field.taken[0]->target_position.x, aimed.x, 10.0);
    EXPECT_FALSE(field.command_mode->is_shot_aim_active());
    EXPECT_FALSE(field.command_mode->is_shot_aim_hud_active());
    EXPECT_FALSE(field.services.tree.is_paused());
}

TEST(ShotAim, UntouchedTheShotGoesOffAtTheDeadlineWhereTheMarkerStands) {
    AimField field;
    field.start_aim();
    const int64_t deadline = field.command_mode->get_shot_aim_deadline_msec();
    EXPECT_EQ(deadline, CommandModeField::now() + 2000);
    // Half of the 2000 ms are gone, so the ratio is near 0.5 and the bar near 28, half of 56. The
    // tolerances leave room for the time the stepped frame adds.
    CommandModeField::wait_ms(1000);
    field.step();
    EXPECT_NEAR(field.command_mode->get_shot_aim_time_left_ratio(), 0.5, 0.02);
    EXPECT_NEAR(field.panel()->get_timer_fill_height(), 28.0, 1.0);

    CommandMode& mode = *field.command_mode;
    // Copied while the aim is still running, so that the motion can be replayed after the shot has
    // ended it.
    const CommandMode::ShotAimSweep sweep = mode.get_shot_aim_sweep();
    // Stops one millisecond short of the deadline, so that the next frame is the one that crosses
    // it.
    CommandModeField::wait_ms(deadline - CommandModeField::now() - 1);
    field.step();
    ASSERT_EQ(field.taken.size(), 1u);
    EXPECT_EQ(field.taken[0]->id, "area:shot_aim");
    // The same motion read at the moment of firing.
    mode.set_shot_aim_sweep(sweep);
    // Exact equality works because the clock hasn't moved since the frame that fired, so the
    // restored sweep gives the same progress.
    EXPECT_EQ(field.taken[0]->target_position,
              mode.get_shot_aim_hud_world_position(field.shooter,
                                                   mode.get_current_shot_aim_hud_progress()));
}

TEST(ShotAim, ThePassKeyBacksOutAndPlayResumesWithTheShooterOnTheBall) {
    AimField field;
    // Possession is recorded on both the player and the ball, so both sides are set to agree.
    field.shooter->ball = field.ball;
    field.ball->carrier = field.shooter;
    field.start_aim();
    // Held from before the cancel, so the phase can still be read once the decision is no longer
    // active.
    const auto session = field.command_mode->get_active_decision_session();
    // One frame without input passes, which keeps the pass press out of the aim's opening frame.
    field.step();
    field.press_and_step("p1_pass");

    EXPECT_TRUE(field.taken.empty());
    EXPECT_EQ(session->phase, "cancelled");
    EXPECT_FALSE(field.command_mode->is_shot_aim_active());
    EXPECT_FALSE(field.command_mode->is_shot_aim_hud_active());
    EXPECT_EQ(field.command_mode->get_shot_aim_target_position(), engine::NO_POSITION);
    EXPECT_FALSE(field.services.tree.is_paused());
    EXPECT_EQ(field.ball->carrier.get(), field.shooter);
}

TEST(ShotAim, AnAimInAPhaseNoAimingFlowOwnsEndsWithoutAShot) {
    AimField field;
    // The keeper's target phase has no aim handler, so resolving reports false, closes the mode
    // and hands the attack flow nothing. The second call finds no aim left and also reports false.
    field.start_aim(Session::PHASE_KEEPER_TARGET);
    EXPECT_FALSE(field.command_mode->resolve_shot_aim());
    EXPECT_TRUE(field.taken.empty());
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.command_mode->resolve_shot_aim());
}

// Four kinds of shot qualify, and only for a human player. A pass, a computer-controlled teammate,
// a missing player and a missing command are each turned down.
TEST(ShotAim, OnlyAHumanShotAtATargetIsAimed) {
    CommandModeField field;
    Player* human = field.spawn_human();
    Player* cpu = field.spawn("FRANCE", {320, 190});
    CommandMode& mode = *field.command_mode;
    for (const char* action : {"shoot", "header", "volley", "overhead_kick"}) {
        EXPECT_TRUE(mode.should_open_shot_aim(human, make_command(action))) << action;
    }
    EXPECT_FALSE(mode.should_open_shot_aim(human, make_command("pass")));
    EXPECT_FALSE(mode.should_open_shot_aim(cpu, make_command("shoot")));
    EXPECT_FALSE(mode.should_open_shot_aim(nullptr, make_command("shoot")));
    EXPECT_FALSE(mode.should_open_shot_aim(human, nullptr));
}

}  // namespace
}  // namespace game
