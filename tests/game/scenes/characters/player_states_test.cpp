// The player's states in play: human input in the moving state, kicks, strikes, tackles,
// knocks, dives and celebrations, on a small field with a real ball and goals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/physics/area.h"
#include "game/resources/command_resource.h"
#include "game/resources/player_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/characters/character_states/player_state_celebrating.h"
#include "game/scenes/characters/character_states/player_state_passing.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game {
namespace {

using engine::Vector2;
using State = Player::State;
using CommandPtr = std::shared_ptr<CommandResource>;

// Names of the input actions a player under ControlScheme::P1 listens to. A CPU player ignores
// them, so a test can press them with both kinds of player on the field.
constexpr const char* SHOOT = "p1_shoot";
constexpr const char* PASS = "p1_pass";
constexpr const char* RIGHT = "p1_right";

// FRANCE at home attacks the goal on the right; SPAIN the one on the left.
class StateField : public ::testing::Test {
protected:
    // The input object is shared by the whole process, so keys held by an earlier test are cleared
    // first. Attaching it to the tree makes presses and releases take effect frame by frame as the
    // tests step.
    void SetUp() override {
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(services.tree);
        engine::Node* root = services.tree.get_root();
        command_mode = root->make_child<CommandMode>();
        home_goal = root->make_child<Goal>(Goal::Side::HOME);
        home_goal->set_position({44, 190});
        home_goal->initialize("FRANCE");
        away_goal = root->make_child<Goal>(Goal::Side::AWAY);
        away_goal->set_position({806, 190});
        away_goal->initialize("SPAIN");
        players = root->make_child<engine::Node2D>("Players");
        // Players are processed before the ball, so a carried ball keeps up with its carrier.
        pending_ball = std::make_unique<Ball>();
        // The ball exists from the start because spawn() hands its address to every player, but it
        // stays out of the tree until kick_off() so that the players are added ahead of it.
        pending_ball->set_position({425, 300});
        // Stays valid after kick_off() moves the unique_ptr into the tree, since the object itself
        // does not move.
        ball = pending_ball.get();
    }

    void TearDown() override { engine::Input::singleton().reset(); }

    // The country decides which goal he defends: FRANCE gets the home goal, any other name the
    // away goal. He appears in his reset state and takes part in play after kick_off(), or once
    // the test switches him itself.
    Player* spawn(const std::string& country, Vector2 at, PlayerRole role = PlayerRole::MIDFIELD,
                  ControlScheme scheme = ControlScheme::CPU) {
        auto body = std::make_unique<Player>();
        const bool home = country == "FRANCE";
        PlayerResource record("名字", "Name", PlayerSkinColor::MEDIUM, role, 100.0, 100.0);
        body->initialize(at, at, ball, home ? home_goal : away_goal, home ? away_goal : home_goal,
                         record, country);
        Player* player = players->add_child(std::move(body));
        player->set_control_scheme(scheme);
        return player;
    }

    // Puts the ball in the tree and every player into open play.
    void kick_off() {
        // The pointer is empty after the first call, so kick_off() can be repeated for players
        // spawned later without adding the ball twice.
        if (pending_ball) services.tree.get_root()->add_child(std::move(pending_ball));
        // Attaches the reset states the players enter with; the second step below attaches the
        // moving states that replace them.
        services.step();
        for (engine::Node* child : players->get_children()) {
            if (auto* player = dynamic_cast<Player*>(child)) player->switch_state(State::MOVING);
        }
        services.step();
    }

    void carry(Player* player) {
        // The carrier is set before the switch, so the carried state finds him when it starts in
        // the step below.
        ball->carrier = player;
        ball->switch_state(Ball::State::CARRIED);
        services.step();
    }

    // Frames until `done` holds, at most `limit`; -1 when it never does.
    int step_until(const std::function<bool()>& done, int limit = 240) {
        // Steps before it checks, so a condition that already holds returns 1 and not 0. With the
        // default limit it gives up after 240 frames, which is 4 s.
        for (int frame = 1; frame <= limit; ++frame) {
            services.step();
            if (done()) return frame;
        }
        return -1;
    }

    // A pressed action stays held over any number of steps until release() is called, or until
    // TearDown clears the input.
    static void press(const char* action) { engine::Input::singleton().action_press(action); }
    static void release(const char* action) { engine::Input::singleton().action_release(action); }

    testing::FieldServices services;
    CommandMode* command_mode = nullptr;
    Goal* home_goal = nullptr;
    Goal* away_goal = nullptr;
    engine::Node2D* players = nullptr;
    std::unique_ptr<Ball> pending_ball;
    Ball* ball = nullptr;
};

// Human input in the moving state ---------------------------------------------------------

TEST_F(StateField, ChargedShotGrowsWithTheTimeHeldAndLeavesAtTheEndOfTheKick) {
    // The power is the player's own times 1 + t², with t the held time in seconds capped at 1.
    // Half a second gives 1.25 and a full second 2.0, and 90 frames give no more than 60.
    struct Case {
        int frames_held;
        double power_factor;
    } cases[] = {{1, 1.0}, {30, 1.25}, {60, 2.0}, {90, 2.0}};
    Player* human = spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE, ControlScheme::P1);
    kick_off();
    for (const auto& c : cases) {
        // The case before may have left him elsewhere, and SHOOT is read in the moving state, so
        // each case starts from there with the ball at his feet.
        human->switch_state(State::MOVING);
        carry(human);
        // Command mode refuses the attack menu, so SHOOT starts charging the shot.
        press(SHOOT);
        services.step();
        EXPECT_EQ(human->current_state_id, State::PREPPING_SHOT);
        services.step(c.frames_held);
        release(SHOOT);
        services.step();
        ASSERT_EQ(human->current_state_id, State::SHOOTING) << c.frames_held;
        const PlayerStateData& shot = human->current_state->state_data;
        // The release frame counts too; a frame is about 16.7 ms.
        const double held = std::min(1.0, (c.frames_held + 1) / 60.0);
        // For 30 frames t is 31/60, about 0.517, and the factor 1.267; that is why the check
        // against the rounded 1.25 below allows 0.06.
        const double expected = c.frames_held == 1 ? 1.0 : 1.0 + held * held;
        EXPECT_NEAR(shot.shot_power, human->power * expected, human->power * 0.02) << c.frames_held;
        EXPECT_NEAR(shot.shot_power / human->power, c.power_factor, 0.06) << c.frames_held;
        EXPECT_EQ(shot.shot_direction, Vector2(1, 0)) << "aimed along his heading";

        // The ball has not left yet at this point. It is shot when the kick animation ends, in the
        // same moment as the state hands over to MOVING.
        const int kick = step_until([&] { return human->current_state_id != State::SHOOTING; });
        ASSERT_GT(kick, 0) << "the kick animation ends the state";
        EXPECT_EQ(human->current_state_id, State::MOVING) << "a human plays on";
        EXPECT_EQ(ball->current_state_id, Ball::State::SHOT);
        EXPECT_EQ(ball->shot_attacker.get(), human);
        EXPECT_GT(ball->velocity.x, 0.0);
        // The shot's impact pause holds the field for a moment.
        services.step(10);
        // Takes the ball out of its shot, so the next case can hand it to him again.
        ball->reset_for_kickoff();
    }
}

TEST_F(StateField, TheCarriersPassKeyOnlySprintsAndOnlyWithADirection) {
    Player* human = spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE, ControlScheme::P1);
    spawn("FRANCE", {360, 190});  // a teammate in view he could pass to
    kick_off();
    carry(human);

    // The key is held for three frames with no direction. The sprint needs both, so he neither
    // passes nor moves.
    press(PASS);
    services.step(3);
    EXPECT_EQ(human->current_state_id, State::MOVING) << "PASS never passes for the carrier";
    EXPECT_FALSE(human->sprint_active);
    EXPECT_EQ(human->get_velocity(), Vector2());

    press(RIGHT);
    services.step(2);
    EXPECT_TRUE(human->sprint_active);
    EXPECT_GT(human->get_velocity().x, human->speed) << "sprinting beats his normal speed";

    // RIGHT stays held, so he keeps running and it is the missing PASS key alone that ends the
    // sprint.
    release(PASS);
    services.step();
    EXPECT_FALSE(human->sprint_active) << "letting the key go stops the sprint at once";

    // SHOOT in the same frame as PASS: only the PASS handling runs, no charged shot.
    press(PASS);
    press(SHOOT);
    // Two frames are enough for a charge to show: the charged shot test is in PREPPING_SHOT one
    // frame after the press.
    services.step(2);
    EXPECT_EQ(human->current_state_id, State::MOVING);
}

TEST_F(StateField, PassKeyAsksACpuTeammateOnTheBallForAPassUnlessHeIsMidKick) {
    // He stands without the ball while a teammate has it. For him PASS means a request to that
    // teammate, unlike for the carrier, who sprints with the same key.
    Player* human = spawn("FRANCE", {380, 230}, PlayerRole::OFFENSE, ControlScheme::P1);
    Player* mate = spawn("FRANCE", {300, 190});
    kick_off();
    carry(mate);

    mate->switch_state(State::SHOOTING);
    services.step();
    press(PASS);
    services.step();
    EXPECT_EQ(mate->current_state_id, State::SHOOTING) << "no pass in the middle of a kick";
    // Without the release the key would simply stay down, and the second attempt would be no new
    // press.
    release(PASS);

    mate->switch_state(State::MOVING);
    services.step();
    press(PASS);
    services.step();
    ASSERT_EQ(mate->current_state_id, State::PASSING);
    // The pass has to go to the player who asked, not to whoever the carrier would have picked for
    // himself.
    EXPECT_EQ(mate->current_state->state_data.pass_target.get(), human);
}

// One press has a fixed order of meanings. An opponent on the ball makes it a swap request;
// otherwise a ball in reach is struck, by height a volley or a header; otherwise a running player
// tackles and a standing one does nothing.
TEST_F(StateField, ShootWithoutTheBallSwapsKicksOrTackles) {
    struct Case {
        const char* what;
        PlayerRole role;
        bool opponent_carries;
        // Not used when the opponent carries the ball.
        Vector2 ball_at;
        double ball_height;
        bool runs;
        State expected;
        bool swap;
        double body_scale = 1.0;
    };
    // The last two cases share one ball, 190 - 117.5 = 72.5 away. That is half a unit beyond the
    // reach of 72, so an ordinary body has to tackle, while the bonus of a body scaled 1.12 covers
    // the gap.
    const Case cases[] = {
        {"an opponent on the ball: the swap takes the press",
         PlayerRole::DEFENSE,
         true,
         {},
         0.0,
         true,
         State::MOVING,
         true},
        {"a loose ball far away while running: tackle",
         PlayerRole::DEFENSE,
         false,
         {600, 300},
         0.0,
         true,
         State::TACKLING,
         false},
        {"a loose ball far away standing still: nothing",
         PlayerRole::DEFENSE,
         false,
         {600, 300},
         0.0,
         false,
         State::MOVING,
         false},
        {"a ground ball at his feet, standing, facing the goal: volley",
         PlayerRole::DEFENSE,
         false,
         {306, 190},
         0.0,
         false,
         State::VOLLEY_KICK,
         false},
        {"an air ball in reach while running: header",
         PlayerRole::DEFENSE,
         false,
         {330, 190},
         20.0,
         true,
         State::HEADER,
         false},
        {"a goalkeeper never reaches an air ball: tackle",
         PlayerRole::GOALIE,
         false,
         {306, 190},
         20.0,
         true,
         State::TACKLING,
         false},
        // Command mode's reach: 72, and 0.2 of a tall body's aerial bonus on top.
        {"an air ball just out of reach: tackle",
         PlayerRole::DEFENSE,
         false,
         {300, 117.5},
         20.0,
         true,
         State::TACKLING,
         false},
        {"the same ball for a tall body: header",
         PlayerRole::DEFENSE,
         false,
         {300, 117.5},
         20.0,
         true,
         State::HEADER,
         false,
         1.12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The players of the case before are freed in the step that follows. Left alive, the old
        // human would answer the same keys and the old opponent could get in the way.
        for (engine::Node* child : players->get_children()) child->queue_free();
        services.step();
        Player* human = spawn("FRANCE", {300, 190}, c.role, ControlScheme::P1);
        // Set ahead of kick_off(), so he is already tall in his first frame of open play.
        human->body_scale = c.body_scale;
        Player* opponent = spawn("SPAIN", {500, 250});
        kick_off();
        int swaps = 0;
        // The handler counts into a local of this round, and the player it is connected to is gone
        // before the next round's press.
        human->swap_requested.connect([&swaps](Player*) { ++swaps; });
        if (c.opponent_carries) {
            carry(opponent);
        } else {
            // The carrier is cleared before the switch, so the ball does not start its free state
            // with somebody still holding it.
            ball->carrier = nullptr;
            // Locked, so the free ball's touch rules don't hand it to him before SHOOT.
            ball->switch_state(Ball::State::FREEFORM, BallStateData::build().set_lock_duration(1000));
            // Placed after the switch, and all motion is cleared, so the ball is still close to
            // the spot and height of the case when SHOOT is pressed two frames later. The lock of
            // 1000 ms easily outlasts these few frames.
            ball->set_position(c.ball_at);
            ball->velocity = {};
            ball->height = c.ball_height;
            ball->height_velocity = 0.0;
            services.step();
        }
        // The key goes down a frame before SHOOT, so he is already running when the press is
        // judged.
        if (c.runs) press(RIGHT);
        services.step();
        press(SHOOT);
        services.step(2);
        EXPECT_EQ(human->current_state_id, c.expected);
        EXPECT_EQ(swaps, c.swap ? 1 : 0);
        // Both keys are let go, so that the next case starts without input and its press counts as
        // a new one.
        release(SHOOT);
        release(RIGHT);
    }
}

TEST_F(StateField, CommandModeHoldsTheHumanStillAndEndsHisSprint) {
    Player* human = spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE, ControlScheme::P1);
    kick_off();
    carry(human);
    press(RIGHT);
    press(PASS);
    services.step(2);
    ASSERT_TRUE(human->sprint_active);

    // Both keys stay down, so it is command mode that stops him and ends the sprint, not a change
    // of input.
    command_mode->is_active = true;
    services.step();
    EXPECT_EQ(human->get_velocity(), Vector2());
    EXPECT_FALSE(human->sprint_active);
    command_mode->is_active = false;
}

TEST_F(StateField, AHumansDirectionEndsACommandRunAndACpuRunGoesOn) {
    Player* human = spawn("FRANCE", {300, 150}, PlayerRole::OFFENSE, ControlScheme::P1);
    Player* cpu = spawn("FRANCE", {300, 230});
    kick_off();
    // Both get the same run straight down for 1000 ms at normal speed. Three frames, about 50 ms,
    // pass in this test, so a run that is over at the end was stopped and did not simply expire.
    for (Player* p : {human, cpu}) p->start_command_run({0, 1}, 1000, 1.0);
    services.step(2);
    EXPECT_GT(human->get_velocity().y, 0.0) << "no input: the run goes on";

    press(RIGHT);
    services.step();
    EXPECT_FALSE(human->has_command_run());
    EXPECT_GT(human->get_velocity().x, 0.0) << "the same frame already moves by input";
    EXPECT_DOUBLE_EQ(human->get_velocity().y, 0.0);
    EXPECT_TRUE(cpu->has_command_run());
    EXPECT_GT(cpu->get_velocity().y, 0.0);
}

TEST_F(StateField, AGoalkeeperTakesOnlyALooseLowBallNearHisGoalMouth) {
    struct Case {
        const char* what;
        Vector2 ball_at;
        double height;
        bool takes;
    };
    // The limits belong to the allowed side: 96 from the goal centre and 16 beyond the mouth are
    // still taken, one unit more is not. A y of 0 marks the cases whose height on the field is
    // filled in below from the real goal mouth.
    const Case cases[] = {
        {"in front of the goal", {100, 190}, 0.0, true},
        {"96 from the goal centre", {44 + 96, 190}, 0.0, true},
        {"97 from the goal centre", {44 + 97, 190}, 0.0, false},
        {"above control height", {100, 190}, 10.5, false},
        {"beside the mouth, 16 beyond it", {60, 0}, 0.0, true},
        {"beside the mouth, 17 beyond it", {60, 0}, 0.0, false},
    };
    Player* keeper = spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* outfield = spawn("FRANCE", {400, 190}, PlayerRole::DEFENSE);
    kick_off();
    // The larger y is the lower edge on the field; taking the maximum avoids relying on which of
    // the two targets that is.
    const double mouth_bottom =
        std::max(home_goal->get_top_target_position().y, home_goal->get_bottom_target_position().y);
    for (const auto& c : cases) {
        Vector2 at = c.ball_at;
        if (at.y == 0.0) at.y = mouth_bottom + (c.takes ? 16.0 : 17.0);
        // No step runs between these lines and the checks: can_carry_ball() reads the ball's
        // present position and height, and a step would let the ball move or be collected.
        ball->set_position(at);
        ball->height = c.height;
        EXPECT_EQ(keeper->can_carry_ball(), c.takes) << c.what;
        EXPECT_TRUE(outfield->can_carry_ball()) << c.what;
    }
    carry(outfield);
    // The same spot was accepted in the first case, so the refusal now comes from the ball having
    // a carrier.
    ball->set_position({100, 190});
    EXPECT_FALSE(keeper->can_carry_ball()) << "a carried ball is nobody's to collect";
}

// Passes ----------------------------------------------------------------------------------

TEST_F(StateField, PassesFindTheirDestination) {
    auto special_pass = std::make_shared<CommandResource>();
    special_pass->base_action = CommandResource::ACTION_PASS;
    special_pass->is_special = true;
    struct Case {
        const char* what;
        bool to_receiver;
        CommandPtr command;
        bool to_point;
        // Where the route should end, from the passer, the receiver and the ball at the kick.
        std::function<Vector2(const Player&, const Player&, const Ball&)> expected;
    };
    const std::vector<Case> cases = {
        {"a running receiver is led by 0.8 s", true, nullptr, false,
         [](const Player&, const Player& r, const Ball&) {
             // He moves at 30 units a second to the right, so a lead of 0.8 s is 24 units.
             return r.get_position() + Vector2{24, 0};
         }},
        {"a special pass finds him where he stands", true, special_pass, false,
         [](const Player&, const Player& r, const Ball&) { return r.get_position(); }},
        {"a point", false, nullptr, true,
         [](const Player&, const Player&, const Ball&) {
             return Vector2{420, 100};
         }},
        {"nobody in view: into space ahead", false, nullptr, false,
         [](const Player& p, const Player&, const Ball& b) {
             // One second of his running speed along his heading, measured from the ball and not
             // from the player himself.
             return b.get_position() + p.heading * p.speed;
         }},
    };
    Player* passer = spawn("FRANCE", {300, 190});
    // Being out of view matters for the last case alone, where the passer has to choose and must
    // find nobody. The cases that name him as target reach him all the same.
    Player* receiver = spawn("FRANCE", {300, 300});  // behind him: not in his view
    kick_off();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        passer->switch_state(State::MOVING);
        carry(passer);
        // Set after the step in carry(), so that the one frame left before the kick is the one in
        // which the passing state starts.
        receiver->set_velocity({30, 0});
        Vector2 destination, expected;
        int routes = 0;
        // The expected point is computed inside the handler because players and ball move on
        // during the same step; worked out after it, the positions would no longer be those of the
        // kick.
        auto connection = services.events->command_pass_route_started.connect(
            [&](Ball*, const std::string& owner, Player* target, const Ball::CommandPtr&,
                Vector2 to, double, double) {
                ++routes;
                destination = to;
                expected = c.expected(*passer, *receiver, *ball);
                EXPECT_EQ(owner, "FRANCE");
                EXPECT_EQ(target, c.to_receiver ? receiver : nullptr);
            });
        auto data = PlayerStateData::build().set_pass_command(c.command);
        if (c.to_receiver) data.set_pass_target(receiver);
        if (c.to_point) data.set_pass_target_position({420, 100});
        passer->switch_state(State::PASSING, data);
        services.step();
        // The handler refers to locals of this round, so it has to be disconnected before they go
        // out of scope.
        connection.disconnect();
        // Also proves that the handler ran. Without it `destination` and `expected` would both
        // keep their initial value, and the comparisons below would pass for nothing.
        EXPECT_EQ(routes, 1);
        EXPECT_NEAR(destination.x, expected.x, 1e-6);
        EXPECT_NEAR(destination.y, expected.y, 1e-6);
        EXPECT_EQ(passer->get_velocity(), Vector2()) << "he stands for the kick";
        receiver->set_velocity({});
    }
}

TEST_F(StateField, APassLeavesOnceAndNotAtAllWithoutTheBall) {
    Player* passer = spawn("FRANCE", {300, 190});
    Player* mate = spawn("FRANCE", {400, 190});
    kick_off();
    int routes = 0;
    services.events->command_pass_route_started.connect(
        [&routes](Ball*, const std::string&, Player*, const Ball::CommandPtr&, Vector2, double,
                  double) { ++routes; });

    // Command execution releases the route in the frame of the switch; entry then does nothing.
    carry(passer);
    passer->switch_state(State::PASSING, PlayerStateData::build().set_pass_target(mate));
    // Called before any step, so the state is not attached yet and the route starts ahead of its
    // normal entry. The state has to remember this, or its entry in the next step would send a
    // second pass.
    dynamic_cast<PlayerStatePassing*>(passer->current_state.get())->release_pass_route();
    EXPECT_EQ(routes, 1);
    services.step();
    EXPECT_EQ(routes, 1);

    // A passer who lost the ball kicks at nothing and still finishes his kick.
    passer->switch_state(State::MOVING);
    // The ball left with the first pass and he does not get it back, so the next passing state
    // starts without it.
    services.step();
    passer->switch_state(State::PASSING, PlayerStateData::build().set_pass_target(mate));
    services.step();
    EXPECT_EQ(routes, 1);
    EXPECT_GT(step_until([&] { return passer->current_state_id == State::RECOVERING; }), 0)
        << "a CPU passer rests after the kick";
}

TEST_F(StateField, AOneTwoSendsThePasserTowardGoal) {
    struct Case {
        int64_t run_ms;
        double run_speed;
        int64_t immunity_ms;
        bool runs;
        double expected_multiplier;
    } cases[] = {
        {400, 1.5, 300, true, 1.5},
        {400, 0.05, 0, true, 0.1},  // the run's speed has a floor
        {400, -1.0, 0, true, 1.0},  // unset speed: his own
        {0, 1.5, 300, false, 1.0},  // no run time, no run
    };
    Player* passer = spawn("FRANCE", {300, 190});
    Player* mate = spawn("FRANCE", {400, 190});
    kick_off();
    for (const auto& c : cases) {
        auto one_two = std::make_shared<CommandResource>();
        one_two->base_action = CommandResource::ACTION_ONE_TWO;
        one_two->one_two_run_duration_ms = c.run_ms;
        one_two->one_two_run_speed_multiplier = c.run_speed;
        one_two->one_two_immunity_ms = c.immunity_ms;
        passer->switch_state(State::MOVING);
        // Cleared so that a value left from the previous case can't pass for the one this case has
        // to write.
        passer->duel_immunity_until = 0;
        carry(passer);
        passer->switch_state(
            State::PASSING,
            PlayerStateData::build().set_pass_command(one_two).set_pass_target(mate));
        services.step();
        // Read right after the step in which the passing state started, so it is the same time the
        // state used for the immunity.
        const int64_t now = engine::Clock::ticks_msec();
        EXPECT_EQ(passer->has_command_run(), c.runs) << c.run_ms;
        if (c.runs) {
            // He and the goal are both at y 190, so the unit vector toward it is practically {1,
            // 0}.
            EXPECT_GT(passer->command_run_direction.x, 0.99) << "toward the goal he attacks";
            EXPECT_DOUBLE_EQ(passer->command_run_speed_multiplier, c.expected_multiplier);
        }
        // 300 ms give now + 300. With 0 the value is `now` and not the 0 set above, so the state
        // writes it in either case and the protection has ended as soon as it begins.
        EXPECT_EQ(passer->duel_immunity_until, c.immunity_ms > 0 ? now + c.immunity_ms : now)
            << c.run_ms;
        // A run of 400 ms would otherwise last into the next case, and the one that expects no run
        // would find this one.
        passer->stop_command_run();
    }
}

// Aerial strikes --------------------------------------------------------------------------

TEST_F(StateField, AerialStrikesPlayOnlyABallInTheirWindow) {
    struct Case {
        const char* what;
        State strike;
        double ball_height;
        bool already_shot;    // a command chose the strike and shot the ball itself
        double power_factor;  // 0: the ball is not struck
    };
    const Case cases[] = {
        {"header at 20", State::HEADER, 20.0, false, 1.3},
        {"header at 3: under him", State::HEADER, 3.0, false, 0.0},
        {"volley at 10", State::VOLLEY_KICK, 10.0, false, 1.5},
        {"bicycle kick at 10", State::BICYCLE_KICK, 10.0, false, 2.0},
        {"volley of a ball already shot", State::VOLLEY_KICK, 10.0, true, 0.0},
    };
    Player* striker = spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
    kick_off();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        striker->switch_state(State::MOVING);
        ball->reset_for_kickoff();
        // Parked far from the striker while he gets ready, so he can't pick it up before the
        // strike begins.
        ball->set_position({500, 100});
        services.step(2);
        // The strike starts with no ball near him; the ball arrives one frame later. The window is
        // therefore checked while the strike is running, not just at its start.
        striker->switch_state(c.strike);
        services.step();
        // The ball drops into his reach, not rising.
        ball->set_position({304, 190});
        ball->height = c.ball_height;
        ball->height_velocity = 0.0;
        ball->velocity = {};
        // Shot straight up the field with no sideways speed, so a second strike toward the goal
        // would show at once as a velocity in x.
        if (c.already_shot) ball->shoot({0, -50}, striker, nullptr, away_goal);
        services.step();
        if (c.power_factor > 0.0) {
            EXPECT_EQ(ball->current_state_id, Ball::State::SHOT);
            // The strike replaces the ball's speed by the striker's power times the factor of the
            // strike: 1.3 for a header, 1.5 for a volley, 2.0 for a bicycle kick.
            EXPECT_NEAR(ball->velocity.length(), striker->power * c.power_factor, 1e-6);
            EXPECT_GT(ball->velocity.x, 0.0) << "toward the goal he attacks";
            EXPECT_EQ(ball->shot_target_goal.get(), away_goal);
        } else if (c.already_shot) {
            EXPECT_EQ(ball->velocity.x, 0.0) << "the command's shot stands";
            EXPECT_LT(ball->velocity.y, 0.0) << "the command's shot stands";
        } else {
            EXPECT_NE(ball->current_state_id, Ball::State::SHOT);
        }
        const int ended = step_until([&] { return striker->current_state_id != c.strike; });
        EXPECT_GT(ended, 0);
        EXPECT_EQ(striker->current_state_id, State::RECOVERING);
        // The strike must leave him on the ground, whether he met the ball or not.
        EXPECT_EQ(striker->height, 0.0);
    }
}

// Tackles and knocks ----------------------------------------------------------------------

TEST_F(StateField, ASlideStopsByFrictionAndLiesForItsRecoveryTime) {
    struct Case {
        // The recovery time of the command counts when it is above 0. Without a command, or with 0
        // in it, he lies for the default 200 ms.
        bool with_command;
        int64_t command_recovery_ms;
        int64_t lying_ms;
    } cases[] = {{false, 0, 200}, {true, 600, 600}, {true, 0, 200}};
    Player* slider = spawn("FRANCE", {300, 190}, PlayerRole::DEFENSE);
    kick_off();
    for (const auto& c : cases) {
        slider->switch_state(State::MOVING);
        slider->set_position({300, 190});
        services.step();
        auto data = PlayerStateData::build();
        if (c.with_command) {
            auto tackle = std::make_shared<CommandResource>();
            tackle->defense_recovery_ms = c.command_recovery_ms;
            data.set_defense_command(tackle);
        }
        // The slide has no speed of its own here: it takes over the velocity he has at the switch
        // and slows it down, so this must come first.
        slider->set_velocity({100, 0});
        slider->switch_state(State::TACKLING, data);
        const int64_t start = engine::Clock::ticks_msec();
        // The comparison is exact, so friction has to end at precisely zero and must not push him
        // backward.
        const int stopped = step_until([&] { return slider->get_velocity() == Vector2(); });
        // 100 / 250 = 0.4 s.
        EXPECT_NEAR((engine::Clock::ticks_msec() - start) / 1000.0, 0.4, 0.04)
            << c.command_recovery_ms;
        ASSERT_GT(stopped, 0);
        const int64_t stop = engine::Clock::ticks_msec();
        step_until([&] { return slider->current_state_id != State::TACKLING; });
        EXPECT_EQ(slider->current_state_id, State::RECOVERING);
        // The lying time counts from the stop, not from the start of the slide. The tolerance of
        // 20 ms is a little more than one frame.
        EXPECT_NEAR(double(engine::Clock::ticks_msec() - stop), double(c.lying_ms), 20.0)
            << c.command_recovery_ms;
        EXPECT_FALSE(slider->tackle_damage_emitter_area->is_monitoring()) << "switched off";
    }
}

TEST_F(StateField, AHumansSlideKnocksTheOpposingCarrierOffTheBall) {
    Player* human = spawn("FRANCE", {300, 190}, PlayerRole::DEFENSE, ControlScheme::P1);
    Player* carrier = spawn("SPAIN", {318, 190});
    kick_off();
    carry(carrier);
    press(RIGHT);
    services.step();
    press(SHOOT);
    services.step();
    release(SHOOT);
    release(RIGHT);
    // An opponent carries the ball: without a field to swap to, the press asks for a swap.
    ASSERT_EQ(human->current_state_id, State::MOVING);

    // The slide itself, as the tackle comes when no swap is granted.
    human->set_velocity({120, 0});
    human->switch_state(State::TACKLING);
    const int hit = step_until([&] { return carrier->current_state_id == State::HURT; }, 30);
    ASSERT_GT(hit, 0) << "the slide reaches him";
    EXPECT_EQ(ball->carrier.get(), nullptr);
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);
}

TEST_F(StateField, AKnockedPlayerSlidesOnAndLosesABallHeStillHeld) {
    Player* victim = spawn("FRANCE", {300, 190});
    kick_off();
    carry(victim);
    victim->set_velocity({80, 0});
    int impacts = 0;
    services.events->impact_received.connect([&impacts](Vector2, bool) { ++impacts; });
    // Knocked after the frame's processing, as a contact is, but without get_hurt letting the
    // ball go first: he still has it when the state starts.
    auto knocked = std::make_shared<bool>(false);
    // The hook runs every frame, so the flag limits it to a single knock. The flag is shared and
    // held by value, because the hook stays with the tree, which outlives this test body.
    services.tree.add_frame_hook([knocked, victim](engine::SceneTree&, double) {
        if (*knocked) return;
        *knocked = true;
        victim->switch_state(State::HURT, PlayerStateData::build().set_hurt_direction({0, 1}));
    });
    services.step();
    EXPECT_EQ(ball->carrier.get(), nullptr);
    // The ball leaves in the direction of the knock, {0, 1}, at 100 units a second, not in the
    // direction he was running. The tolerance leaves room for what it loses in its first frame.
    EXPECT_NEAR(ball->velocity.y, 100.0, 1.0);
    EXPECT_EQ(impacts, 1);

    // Together with the step above this makes 30 frames: 80 - 17.5 = 62.5 is the speed he should
    // still have.
    services.step(29);
    // Half a second of 35 per second per second off 80.
    EXPECT_NEAR(victim->get_velocity().length(), 80.0 - 35.0 * 30 / 60.0, 1.0);
    step_until([&] { return victim->current_state_id != State::HURT; });
    EXPECT_EQ(victim->current_state_id, State::RECOVERING);
    // The knock lifts him off the ground, so the end of the state has to clear both his height and
    // his vertical speed; RECOVERING would otherwise start in the air.
    EXPECT_EQ(victim->height, 0.0);
    EXPECT_EQ(victim->height_velocity, 0.0);
}

TEST_F(StateField, ARecoveryOfZeroOrLessLastsTheDefaultHalfSecond) {
    Player* player = spawn("FRANCE", {300, 190});
    kick_off();
    for (int duration : {0, -20, 800}) {
        player->switch_state(State::RECOVERING,
                             PlayerStateData::build().set_recovery_duration_ms(duration));
        const int frames =
            step_until([&] { return player->current_state_id == State::MOVING; }, 120);
        // 800 ms are 48 frames and the default 500 ms are 30; one more frame goes into attaching
        // the state. This gives 49 and 31.
        const int expected = duration > 0 ? 49 : 31;  // just over the duration, in frames
        EXPECT_NEAR(frames, expected, 1) << duration;
    }
}

// Keeper dives and celebrations -----------------------------------------------------------

TEST_F(StateField, AKeeperDivesAlongHisLineTowardTheBallsLevel) {
    Player* keeper = spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    kick_off();
    struct Case {
        double ball_y;
        const char* animation;
        Vector2 velocity;
    } cases[] = {
        {250, "dive_down", {0, 100}},
        {130, "dive_up", {0, -100}},
        {190, "dive_up", {0, 0}},  // already level with the ball: no move
    };
    for (const auto& c : cases) {
        // Ends the previous dive and puts him back on his line, so each direction is judged from y
        // 190.
        keeper->switch_state(State::MOVING);
        keeper->set_position({60, 190});
        keeper->set_velocity({});
        ball->set_position({200, c.ball_y});
        services.step();
        keeper->switch_state(State::DIVING);
        services.step();
        // The sign of the distance picks the animation: 250 is below 190 and gives the dive down.
        // A distance of 0 falls to the dive up, although he does not move.
        EXPECT_EQ(keeper->animation_player->get_current_animation(), c.animation) << c.ball_y;
        // The dive has no part along x, so he stays on his goal line however far in front of it
        // the ball is.
        EXPECT_NEAR(keeper->get_velocity().x, c.velocity.x, 1e-9) << c.ball_y;
        EXPECT_NEAR(keeper->get_velocity().y, c.velocity.y, 1e-9) << c.ball_y;
    }
}

// A ball coming at his line is met where it will cross it, and the dive ends there instead of
// carrying him on past that point.
TEST_F(StateField, AKeeperDivesToWhereTheBallCrossesHisLineAndStopsThere) {
    Player* keeper = spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    kick_off();
    ball->set_position({200, 130});
    // 140 units at 280 take 0.5 s, and 130 + 160 x 0.5 = 210. The ball is above him now but will
    // cross below him, so a dive toward its present position would go the wrong way.
    ball->velocity = {-280, 160};  // at his line (x 60) half a second from now, at y 210
    keeper->switch_state(State::DIVING);
    services.step();
    EXPECT_EQ(keeper->animation_player->get_current_animation(), "dive_down");
    // The frames beyond the twelfth show that he really stops at the crossing point. At 21 frames
    // in all, 350 ms, the dive of 500 ms is still running, so the stop is not just the end of the
    // state.
    services.step(20);  // 20 units at his speed of 100 take 12 frames
    EXPECT_NEAR(keeper->get_position().y, 210.0, 0.5);
    EXPECT_NEAR(keeper->get_position().x, 60.0, 1e-9);
    EXPECT_EQ(keeper->current_state_id, State::DIVING);
}

TEST_F(StateField, ACelebrationJumpsAfterItsDelayAndAgainOnEveryLanding) {
    Player* scorer = spawn("FRANCE", {300, 190});
    kick_off();
    scorer->switch_state(State::CELEBRATING);
    // Valid as long as this state is the current one, which holds for the rest of the test because
    // nothing switches it.
    auto* celebration = dynamic_cast<PlayerStateCelebrating*>(scorer->current_state.get());
    ASSERT_NE(celebration, nullptr);
    EXPECT_GE(celebration->initial_delay, 200);
    EXPECT_LE(celebration->initial_delay, 500);
    // The delay varies between 200 and 500 ms, so it is fixed here, before the first step, to make
    // the time of the jump predictable.
    celebration->initial_delay = 350;
    // Holds the clock time at which the celebration began, not an elapsed time, and so can be
    // subtracted from the clock below.
    const int64_t start = celebration->time_since_celebrating;
    const int first_jump = step_until([&] { return scorer->height > 0.0; });
    EXPECT_NEAR(double(engine::Clock::ticks_msec() - start), 350.0, 20.0);
    EXPECT_GT(first_jump, 0);
    // A new jump shows as his vertical speed going up again.
    int jumps = 1;
    // In the air gravity lowers the vertical speed from frame to frame, so a value above that of
    // the frame before shows that he has pushed off again.
    double rising = scorer->height_velocity;
    // 240 frames are 4 s. The first jump is already counted, so at least two more have to follow
    // in that time.
    for (int frame = 0; frame < 240; ++frame) {
        services.step();
        if (scorer->height_velocity > rising) ++jumps;
        rising = scorer->height_velocity;
    }
    EXPECT_GE(jumps, 3) << "he keeps jumping until the team reset";
}

}  // namespace
}  // namespace game
