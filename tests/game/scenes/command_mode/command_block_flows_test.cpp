// Defenders meeting a ball in flight: the route cut of a pass, the block of a shot and the wall
// of a free kick, for human and CPU defenders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using testing::CommandModeField;
using E = CommandExecutor;
using Session = DecisionSession;

// Reduces menu options to their ids in menu order, so one comparison checks content, order and
// number. An empty menu gives an empty list.
std::vector<std::string> ids_of(const engine::Array& options) {
    std::vector<std::string> ids;
    for (const engine::Variant& option : options) ids.push_back(Session::get_option_id(option));
    return ids;
}

// Does the same for blockers, by full name and in the order the event delivered them. The pointers
// must not be null.
std::vector<std::string> names_of(const GameEvents::Players& players) {
    std::vector<std::string> names;
    for (const Player* player : players) names.push_back(player->fullname);
    return names;
}

// A FRANCE attacker with the ball in front of the SPAIN goal; SPAIN defends. The entry points
// are the game's own, not the recording stand-ins of the field.
struct BlockField : CommandModeField {
    // The loader comes first, because the helpers and tests fetch commands through
    // DataLoader::instance(). The handlers connected below capture this, so the field has to stay
    // at one address while events can still fire.
    BlockField() {
        services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                         "/encounter_commands");
        attacker = named(spawn("FRANCE", {600, 190}), "Attacker");
        ball->set_global_position(attacker->get_global_position());
        // The carrier is set before the switch, so the ball does not enter CARRIED without one.
        ball->carrier = attacker;
        ball->switch_state(Ball::State::CARRIED);
        GameEvents* events = services.events;
        // One entry for each resolved cut. A comparison with a list of one value therefore also
        // shows that the cut was resolved exactly once.
        events->command_pass_route_cut_resolved.connect(
            [this](Player*, const E::CommandPtr&, Ball*, const E::CommandPtr&, bool success,
                   int64_t, double) { cuts.push_back(success); });
        // Shot blocks and free-kick walls write to the same started list. A test uses only one of
        // the two, so the entries do not mix.
        events->command_shot_block_started.connect(
            [this](Player*, const GameEvents::Players& blockers, Ball*, const E::CommandPtr&) {
                started.push_back(names_of(blockers));
            });
        events->command_free_kick_wall_block_started.connect(
            [this](Player*, const GameEvents::Players& blockers, Ball*, const E::CommandPtr&) {
                started.push_back(names_of(blockers));
            });
        // One handler for both kinds of block. It adds to the two lists together, so entry i of
        // the names and entry i of the command ids belong to the same resolution.
        const auto record = [this](Player*, const GameEvents::Players& blockers, Ball*,
                                   const engine::Dictionary& result) {
            resolved_blockers.push_back(names_of(blockers));
            resolved_commands.push_back(result.get(E::RESULT_BLOCK_COMMAND_IDS).as_array());
        };
        events->command_shot_block_resolved.connect(record);
        events->command_free_kick_wall_block_resolved.connect(record);
    }

    // Returns the player it was given, so a spawn can be named and stored in one expression.
    static Player* named(Player* player, const std::string& name) {
        player->fullname = name;
        return player;
    }
    // A defender with known commands, no specials and full spirit, so a test only has to state
    // what differs. "jump_block" is not in his command_ids, yet the block menus below offer it: it
    // does not depend on this list.
    Player* defender(const std::string& name, engine::Vector2 at, bool human = false) {
        Player* player = named(spawn("SPAIN", at), name);
        player->command_ids = {"tackle", "intercept"};
        player->special_move_ids = {};
        // The maximum is set along with the value, so 100 is a full bar for each defender whatever
        // his spawn gave him.
        player->spirit = player->max_spirit = 100.0;
        if (human) player->control_scheme = ControlScheme::P1;
        return player;
    }
    // A pass of FRANCE in flight whose route may be cut.
    void fly_pass(double difficulty) {
        // The difficulty decides how the cut ends in these tests: at 0 the CPU defender succeeds,
        // at 100000 he fails.
        ball->pass_to({700, 190}, 0, "FRANCE", nullptr, 1.0, difficulty, -1.0,
                      DataLoader::instance()->get_command("pass"));
        // This must follow pass_to, because the flag sits in the data of the freeform state that
        // the pass puts the ball in.
        dynamic_cast<BallStateFreeform*>(ball->get_current_state())->state_data.route_cut_enabled =
            true;
    }
    void shoot() {
        // Has to run before block() or wall(), since both hand on the shot command that the ball
        // holds afterwards.
        ball->shoot({200, 0}, attacker, DataLoader::instance()->get_command("shoot"), away_goal);
    }

    CommandMode& mode() { return *command_mode; }
    bool cut(Player* cutter, Ball* route_ball) {
        // The qualified name switches off virtual dispatch, so CommandMode's own code runs even
        // where the field's mode overrides the method. block() and wall() do the same.
        return mode().CommandMode::start_route_cut(cutter, route_ball);
    }
    bool block(const engine::Array& blockers) {
        return mode().CommandMode::start_shot_block(attacker, ball->shot_command, blockers, ball);
    }
    bool wall(const engine::Array& blockers) {
        return mode().CommandMode::start_free_kick_wall_block(attacker, ball->shot_command,
                                                              blockers, ball);
    }
    // The option of the open menu with this id, chosen as the human would.
    void choose(const std::string& id) {
        // Returns straight after the selection, so the loop does not go on over a menu that the
        // choice may have closed or replaced. If no option matches, the test is marked as failed
        // but carries on.
        for (const engine::Variant& option : mode().get_current_command_snapshot()) {
            if (Session::get_option_id(option) == id) return mode().on_command_selected(option);
        }
        ADD_FAILURE() << id << " is not on the menu";
    }
    bool paused() { return services.tree.is_paused(); }

    Player* attacker = nullptr;
    std::vector<bool> cuts;
    std::vector<std::vector<std::string>> started;
    // Filled in step with resolved_commands, one entry for each resolved block or wall.
    std::vector<std::vector<std::string>> resolved_blockers;
    std::vector<engine::Array> resolved_commands;
};

// Route cut ---------------------------------------------------------------------------------

TEST(RouteCutFlow, HumanDefenderGetsTheCutMenuWhileThePassWaits) {
    BlockField field;
    Player* cutter = field.defender("Cutter", {640, 190}, true);
    cutter->special_move_ids = {"ghost_cut"};
    // Below the price of "ghost_cut" but still enough for "intercept", which he chooses further
    // down.
    cutter->spirit = 10.0;
    field.fly_pass(0.0);

    // True is returned while the menu is still open: the defender's contact is dealt with,
    // although no cut has been resolved yet.
    EXPECT_TRUE(field.cut(cutter, field.ball));

    const auto session = field.mode().get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->kind, Session::KIND_ROUTE_CUT);
    EXPECT_EQ(session->phase, Session::PHASE_ROUTE_CUT);
    EXPECT_EQ(session->prompt, "Cut Pass");
    EXPECT_EQ(session->human_side, "route_defender");
    // He cannot back out, so one of the offered commands has to end the wait.
    EXPECT_FALSE(session->can_cancel);
    // The special he is saving up for is shown, though he cannot pay for it yet.
    EXPECT_EQ(ids_of(session->command_snapshot),
              (std::vector<std::string>{"intercept", "ghost_cut"}));
    EXPECT_TRUE(field.paused());
    EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);

    field.choose("intercept");

    EXPECT_FALSE(field.mode().is_active);
    EXPECT_FALSE(field.paused());
    // With difficulty 0 the cut succeeds: one resolution, and the ball changes from the flying
    // pass to the cutter.
    EXPECT_EQ(field.cuts, std::vector<bool>{true});
    EXPECT_EQ(field.ball->carrier.get(), cutter);
}

TEST(RouteCutFlow, CpuDefenderCutsAtOnceAndAFailedCutLetsThePassFlyOn) {
    // At 0 the cut is recorded as true, the ball ends CARRIED and he has no cooldown. At 100000 it
    // is recorded as false, the ball stays FREEFORM and he gets the failed-decision cooldown.
    for (const double difficulty : {0.0, 100000.0}) {
        SCOPED_TRACE(difficulty);
        BlockField field;
        Player* cutter = field.defender("Cutter", {640, 190});
        field.fly_pass(difficulty);
        const bool cuttable = difficulty == 0.0;

        // True in both runs, so the return value says that the cut was handled, not that it was
        // won.
        EXPECT_TRUE(field.cut(cutter, field.ball));

        EXPECT_FALSE(field.mode().is_active);
        EXPECT_EQ(field.cuts, std::vector<bool>{cuttable});
        EXPECT_EQ(field.ball->current_state_id,
                  cuttable ? Ball::State::CARRIED : Ball::State::FREEFORM);
        EXPECT_EQ(cutter->has_failed_decision_cooldown(), !cuttable);
    }
}

TEST(RouteCutFlow, DefenderWhoCannotCutLeavesThePassFlying) {
    struct Case {
        const char* label;
        bool human;
        void (*prepare)(BlockField&, Player*);
    };
    // The pass has difficulty 0 and would be cut by a fit defender, so each row fails only through
    // what prepare does to him or to the mode.
    const std::vector<Case> cases = {
        {"failed-decision cooldown", false,
         [](BlockField& field, Player* cutter) {
             field.mode().apply_failed_decision_cooldown(cutter);
         }},
        {"sent off", false, [](BlockField&, Player* cutter) { cutter->is_sent_off = true; }},
        {"no intercept", false,
         [](BlockField&, Player* cutter) { cutter->command_ids = {"tackle"}; }},
        {"human while a menu is open", true,
         [](BlockField& field, Player* cutter) {
             // ASSERT_TRUE is allowed here because the lambda returns void. On a failure it leaves
             // just the lambda, and the test goes on.
             ASSERT_TRUE(field.mode().open_decision_session_menu(
                 Session::KIND_ATTACK, Session::PHASE_ATTACK, "Choose", cutter,
                 engine::Array{DataLoader::instance()->get_command("tackle")}, true));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BlockField field;
        Player* cutter = field.defender("Cutter", {640, 190}, c.human);
        field.fly_pass(0.0);
        c.prepare(field, cutter);
        // Taken after prepare. In the open-menu row it is the attack phase, so the later
        // comparison shows that the cut did not replace that menu.
        const std::string phase_before = field.mode().get_active_decision_phase();

        // True: he does not take the ball the ordinary way either.
        EXPECT_TRUE(field.cut(cutter, field.ball));

        EXPECT_TRUE(field.cuts.empty());
        EXPECT_EQ(field.mode().get_active_decision_phase(), phase_before);
        EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);
    }

    BlockField field;
    Player* cutter = field.defender("Cutter", {640, 190});
    field.fly_pass(0.0);
    // Unlike the refusals above, a missing cutter or ball gives false: there is no contact to deal
    // with.
    EXPECT_FALSE(field.cut(nullptr, field.ball));
    EXPECT_FALSE(field.cut(cutter, nullptr));
}

// Shot block --------------------------------------------------------------------------------

TEST(ShotBlockFlow, HumanChoosesFirstThenTheCpuBlockersInTheirOrder) {
    BlockField field;
    field.shoot();
    Player* near = field.defender("Near", {610, 190});
    Player* human = field.defender("Human", {620, 195}, true);
    human->special_move_ids = {"sky_wall"};
    Player* far = field.defender("Far", {630, 185});

    // The human is deliberately second in the list. The start event keeps the order given here,
    // while the resolution puts him first and leaves Near before Far.
    EXPECT_TRUE(field.block(engine::Array{near, human, far}));

    EXPECT_EQ(field.started, (std::vector<std::vector<std::string>>{{"Near", "Human", "Far"}}));
    const auto session = field.mode().get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->prompt, "Block Shot");
    EXPECT_EQ(session->phase, Session::PHASE_SHOT_BLOCK);
    EXPECT_EQ(session->actor.get(), human);
    EXPECT_EQ(session->attacker.get(), field.attacker);
    EXPECT_EQ(session->human_side, "shot_blocker");
    EXPECT_EQ(ids_of(session->command_snapshot),
              (std::vector<std::string>{"jump_block", "sky_wall"}));
    EXPECT_TRUE(field.paused());
    EXPECT_TRUE(field.resolved_blockers.empty()) << "the shot waits for his choice";

    field.choose("sky_wall");

    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.resolved_blockers,
              (std::vector<std::vector<std::string>>{{"Human", "Near", "Far"}}));
    ASSERT_EQ(field.resolved_commands.size(), 1u);
    // The first index is the resolution and the second the blocker. Human leads the resolved
    // blockers, so his chosen command comes first.
    EXPECT_EQ(field.resolved_commands[0][0].as_string(), "sky_wall");
}

TEST(ShotBlockFlow, OnlyBlockersInTheBallWindowCount) {
    struct Case {
        double behind;
        bool valid;
    };
    // The edge of the window lies between these two distances: 8 behind the ball still counts, 10
    // does not.
    for (const Case c : {Case{8.0, true}, Case{10.0, false}}) {
        SCOPED_TRACE(c.behind);
        BlockField field;
        field.shoot();
        // The shot flies towards larger x, so subtracting from the ball's position puts the
        // blocker behind it, where the ball has already passed him.
        Player* blocker = field.defender(
            "Blocker", field.ball->get_global_position() - engine::Vector2(c.behind, 0));

        EXPECT_EQ(field.block(engine::Array{blocker}), c.valid);

        // A CPU blocker is played within the call, without a menu.
        EXPECT_FALSE(field.mode().is_active);
        EXPECT_EQ(field.started.size(), c.valid ? 1u : 0u);
        EXPECT_EQ(field.resolved_blockers.size(), c.valid ? 1u : 0u);
    }
}

TEST(ShotBlockFlow, RefusesWithoutAShotOrWhileAMenuIsOpen) {
    struct Case {
        const char* label;
        bool with_shot;
        bool with_ball;
        bool menu_open;
        bool poor_blocker;
    };
    // The flags stand for shot, ball, open menu and poor blocker, in that order. Each row spoils
    // exactly one of them, so every refusal has a single cause.
    const std::vector<Case> cases = {
        {"no attack command", false, true, false, false},
        {"no ball", true, false, false, false},
        {"a menu is open", true, true, true, false},
        {"nobody can pay for a block", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BlockField field;
        field.shoot();
        Player* blocker = field.defender("Blocker", {620, 190});
        if (c.poor_blocker) blocker->spirit = 0.0;
        // Present in every row but not among the blockers. He owns the open menu in one row, which
        // shows that the decision of an uninvolved player also stops a block.
        Player* other = field.defender("Other", {300, 190}, true);
        if (c.menu_open) {
            ASSERT_TRUE(field.mode().open_decision_session_menu(
                Session::KIND_ATTACK, Session::PHASE_ATTACK, "Choose", other,
                engine::Array{DataLoader::instance()->get_command("tackle")}, true));
        }
        // Called directly because block() always passes the real shot and ball, and two rows need
        // one of them to be null.
        const bool answered = field.mode().CommandMode::start_shot_block(
            field.attacker, c.with_shot ? field.ball->shot_command : nullptr,
            engine::Array{blocker}, c.with_ball ? field.ball : nullptr);

        EXPECT_FALSE(answered);
        EXPECT_TRUE(field.started.empty());
        EXPECT_TRUE(field.resolved_blockers.empty());
        // In the open-menu row the other player's menu is still up, so is_active says nothing
        // about the block there.
        if (!c.menu_open) {
            EXPECT_FALSE(field.mode().is_active);
        }
    }
}

// Free-kick wall ----------------------------------------------------------------------------

TEST(FreeKickWallFlow, CpuWallIsResolvedWithinTheStart) {
    BlockField field;
    field.shoot();
    Player* left = field.defender("Left", {700, 180});
    Player* right = field.defender("Right", {700, 200});

    // With only CPU players in the wall nobody has to be asked, so start and resolution both fall
    // within this call and the game is not left paused.
    EXPECT_TRUE(field.wall(engine::Array{left, right}));

    EXPECT_FALSE(field.mode().is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.started, (std::vector<std::vector<std::string>>{{"Left", "Right"}}));
    EXPECT_EQ(field.resolved_blockers, (std::vector<std::vector<std::string>>{{"Left", "Right"}}));
}

TEST(FreeKickWallFlow, HumanShortOfGutsForTheJumpSeesItAmongHisWallCommands) {
    BlockField field;
    field.shoot();
    Player* human = field.defender("Human", {700, 180}, true);
    human->special_move_ids = {"wall_brace"};
    // Enough for "wall_brace" but not for "jump_block". Both are listed all the same, and only the
    // jump is marked as unavailable.
    human->spirit = 10.0;
    Player* mate = field.defender("Mate", {700, 200});

    EXPECT_TRUE(field.wall(engine::Array{human, mate}));

    const auto session = field.mode().get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->prompt, "Wall Block");
    EXPECT_EQ(session->phase, Session::PHASE_FREE_KICK_WALL_BLOCK);
    EXPECT_EQ(session->human_side, "free_kick_wall_blocker");
    EXPECT_EQ(ids_of(session->command_snapshot),
              (std::vector<std::string>{"jump_block", "wall_brace"}));
    EXPECT_TRUE(field.mode().is_unavailable_player_command(session->command_snapshot[0]));
    EXPECT_FALSE(field.mode().is_unavailable_player_command(session->command_snapshot[1]));

    // The jump he cannot pay for is refused and the menu stays.
    field.choose("jump_block");
    // Choosing an unavailable command must neither close the menu nor resolve the wall. The next
    // choice, which he can pay for, does both.
    EXPECT_TRUE(field.mode().is_active);
    field.choose("wall_brace");

    EXPECT_FALSE(field.mode().is_active);
    EXPECT_EQ(field.resolved_blockers, (std::vector<std::vector<std::string>>{{"Human", "Mate"}}));
}

TEST(FreeKickWallFlow, HumanWithNothingUsableOnHisMenuIsDecidedByTheCpu) {
    BlockField field;
    field.shoot();
    Player* human = field.defender("Human", {700, 180}, true);
    // Both entries of his menu are ruled out: at spirit 10 he cannot pay for the jump, and the
    // cooldown started below blocks "wall_brace".
    human->special_move_ids = {"wall_brace"};
    human->spirit = 10.0;
    human->start_command_cooldown(DataLoader::instance()->get_command("wall_brace").get());
    // Secures the premise: without the cooldown he could still use "wall_brace", and an open menu
    // would be the right outcome.
    ASSERT_TRUE(
        human->is_command_on_cooldown(DataLoader::instance()->get_command("wall_brace").get()));

    EXPECT_TRUE(field.wall(engine::Array{human}));

    // A menu he could never leave would hold the match for ever.
    EXPECT_FALSE(field.mode().is_active);
    EXPECT_FALSE(field.mode().has_active_decision_session());
    // He still counts as a blocker although he was never asked.
    EXPECT_EQ(field.resolved_blockers, (std::vector<std::vector<std::string>>{{"Human"}}));
}

}  // namespace
}  // namespace game
