// Set pieces from the award to the play: what each offers its taker and under which title, the
// hold on everyone else while one waits, the human taker's menu, the CPU taker after his
// delay, and the set piece that is dropped because its taker is gone or has nothing to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenes/command_mode/attack_flow_field.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using testing::AttackFlowField;
using Ids = std::vector<std::string>;

// Two team mates on a field of their own for each test: one takes the set piece, the other is
// there to be held back. The field's tree holds both players; these pointers only refer to them.
struct RestartField : AttackFlowField {
    RestartField() {
        taker = spawn_with_commands("FRANCE", {500, 190});
        taker->fullname = "Taker";
        // One special that varies the pass and one that varies the shot, so tests can tell where
        // specials are offered and where not.
        taker->special_move_ids = {"drive_pass", "rocket"};
        other = spawn_with_commands("FRANCE", {420, 150});
        other->fullname = "Other";
    }
    Player* taker = nullptr;
    Player* other = nullptr;
};

// One kind of set piece: how it is awarded, how long a CPU taker waits, and the title and basic
// commands its taker gets.
struct SetPieceCase {
    const char* name;
    std::function<void(CommandMode&, Player*)> award;
    int64_t cpu_delay_ms;
    const char* title;
    Ids commands;
};

// Built once on the first call and shared by the tests that go through all five kinds.
const std::vector<SetPieceCase>& set_piece_cases() {
    static const std::vector<SetPieceCase> cases = {
        {"free kick",
         [](CommandMode& m, Player* t) {
             m.begin_free_kick(t, nullptr, {500, 190});
         },
         650,
         "Free Kick",
         {"pass", "one_two", "shoot"}},
        {"penalty kick",
         [](CommandMode& m, Player* t) { m.begin_penalty_kick(t, nullptr); },
         620,
         "Penalty Kick",
         {"shoot"}},
        {"throw-in",
         [](CommandMode& m, Player* t) {
             m.begin_throw_in(t, {500, 20}, "SPAIN");
         },
         520,
         "Throw In",
         {"pass", "one_two"}},
        {"goal kick",
         [](CommandMode& m, Player* t) {
             m.begin_goal_kick(t, {80, 190}, "SPAIN");
         },
         560,
         "Goal Kick",
         {"pass"}},
        {"corner kick",
         [](CommandMode& m, Player* t) {
             m.begin_corner_kick(t, {806, 20}, "SPAIN");
         },
         620,
         "Corner Kick",
         {"pass", "one_two", "shoot"}},
    };
    return cases;
}

TEST(RestartFlow, EachSetPieceWaitsForItsTakerWithItsOwnCommandsAndTitle) {
    for (const SetPieceCase& c : set_piece_cases()) {
        SCOPED_TRACE(c.name);
        RestartField field;
        CommandMode& mode = *field.command_mode;
        // Before the award the taker gets the ordinary title, so the title checked below can come
        // only from the set piece.
        EXPECT_EQ(mode.get_restart_menu_title(field.taker), "Choose Command");
        c.award(mode, field.taker);
        EXPECT_TRUE(mode.has_pending_restart());
        EXPECT_TRUE(mode.is_restart_pending_for(field.taker));
        EXPECT_FALSE(mode.is_restart_pending_for(field.other));
        EXPECT_EQ(mode.get_restart_menu_title(field.taker), c.title);
        // Special moves never join the set piece's own list.
        EXPECT_EQ(AttackFlowField::ids_of(mode.get_restart_commands(field.taker, true)),
                  c.commands);
        EXPECT_TRUE(mode.get_restart_commands(field.other, true).empty());
        // Nobody else plays while it waits.
        field.give_ball(field.other);
        // He has the ball, so its lack cannot be the reason he is refused; the waiting set piece
        // is.
        EXPECT_FALSE(mode.perform_cpu_attack_action(field.other, {"pass"}));
    }
}

TEST(RestartFlow, TheFirstSetPieceInOrderLeadsWhenTwoWaitForOneTaker) {
    RestartField field;
    CommandMode& mode = *field.command_mode;
    // The corner is awarded first, yet the throw-in leads below: a fixed order of the kinds
    // decides, not the order of the awards.
    mode.begin_corner_kick(field.taker, {806, 20}, "SPAIN");
    mode.begin_throw_in(field.taker, {500, 20}, "SPAIN");
    EXPECT_EQ(mode.get_restart_menu_title(field.taker), "Throw In");
    EXPECT_EQ(AttackFlowField::ids_of(mode.get_restart_commands(field.taker)),
              (Ids{"pass", "one_two"}));
}

TEST(RestartFlow, ACpuTakerPlaysOnceHisDelayHasRun) {
    for (const SetPieceCase& c : set_piece_cases()) {
        SCOPED_TRACE(c.name);
        RestartField field;
        c.award(*field.command_mode, field.taker);
        // A frame moves the clock on by less than 20 ms.
        AttackFlowField::wait_ms(c.cpu_delay_ms - 20);
        field.step();
        EXPECT_TRUE(field.command_mode->calls.empty());
        AttackFlowField::wait_ms(20);
        field.step();
        ASSERT_FALSE(field.command_mode->calls.empty());
        const auto& call = field.command_mode->calls.front();
        EXPECT_EQ(call.first, field.taker);
        // A null command would crash the comparison below, so the test stops here.
        ASSERT_NE(call.command, nullptr);
        // His special moves of those actions may be chosen too.
        const Ids& actions = c.commands;
        // The base action is compared, not the id, so a special pass counts as a pass.
        EXPECT_NE(std::find(actions.begin(), actions.end(), call.command->base_action),
                  actions.end())
            << call.command->id;
    }
}

TEST(RestartFlow, AnOpenMenuHoldsTheCpuTaker) {
    RestartField field;
    Player* human = field.spawn_human();
    field.command_mode->begin_throw_in(field.taker, {500, 20}, "SPAIN");
    // A menu that has nothing to do with the throw-in, opened for another player.
    ASSERT_TRUE(field.command_mode->open_decision_session_menu(
        "x", "attack", "Other", human, engine::Array{AttackFlowField::command("pass")}, true));
    // Far beyond the throw-in's delay of 520 ms, so only the open menu can be holding the taker.
    AttackFlowField::wait_ms(5000);
    field.step(3);
    EXPECT_TRUE(field.command_mode->calls.empty());
    field.command_mode->close_menu(true);
    // One frame is enough after the menu closes: the delay went on running behind it and does not
    // start again.
    field.step();
    ASSERT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(field.command_mode->calls[0].first, field.taker);
}

TEST(RestartFlow, AHumanTakerWaitsAsLongAsHeLikesAndTakesItThroughHisMenu) {
    RestartField field;
    field.taker->control_scheme = ControlScheme::P1;
    auto& mode = *field.command_mode;
    mode.begin_corner_kick(field.taker, {806, 20}, "SPAIN");
    // A whole minute, to show that no delay plays the set piece for a human.
    AttackFlowField::wait_ms(60000);
    field.step(3);
    EXPECT_TRUE(mode.calls.empty());
    EXPECT_TRUE(mode.is_corner_kick_pending_for(field.taker));

    // Cancelled, the corner still waits and the next press brings the same menu back.
    ASSERT_TRUE(field.press(field.taker));
    // Cancelling closes the menu but not the set piece; the record of the corner stays.
    mode.on_cancelled();
    EXPECT_TRUE(mode.is_corner_kick_pending_for(field.taker));
    ASSERT_TRUE(field.press(field.taker));
    // The session is kept in a local, because the same object moves on to the target phase below.
    const auto session = mode.get_active_decision_session();
    EXPECT_EQ(session->kind, "restart");
    EXPECT_EQ(session->phase, "restart");
    EXPECT_EQ(session->prompt, "Corner Kick");
    // The card hand deals his specials behind the commands they vary.
    EXPECT_EQ(field.shown_ids(), (Ids{"pass", "drive_pass", "one_two", "shoot", "rocket"}));

    // A pass goes to the corner's areas, never into space.
    field.choose(field.option("pass"));
    EXPECT_EQ(session->phase, "restart_target");
    const Ids targets = field.shown_ids();
    ASSERT_FALSE(targets.empty());
    // rfind(…, 0) looks only at position 0, so this asks whether the id starts with
    // "area:corner_".
    EXPECT_EQ(targets.front().rfind("area:corner_", 0), 0u) << targets.front();
    EXPECT_EQ(std::find(targets.begin(), targets.end(), "area:forward"), targets.end());
    field.choose(field.option(targets.front()));
    // Choosing the target was the last step, so the menu is closed and the pass is played once.
    EXPECT_FALSE(mode.is_active);
    EXPECT_EQ(field.played(), (Ids{"perform Taker pass"}));
}

// Losing the player and losing the ball are treated alike, for CPU and human takers: the set piece
// is dropped and nobody plays it.
TEST(RestartFlow, ATakerWhoIsGoneOrSentOffLosesTheSetPieceOnTheNextFrame) {
    struct Case {
        const char* name;
        ControlScheme scheme;
        void (*remove)(RestartField&);
    };
    const Case cases[] = {
        {"CPU sent off", ControlScheme::CPU, [](RestartField& f) { f.taker->is_sent_off = true; }},
        {"human sent off", ControlScheme::P1, [](RestartField& f) { f.taker->is_sent_off = true; }},
        {"freed", ControlScheme::CPU,
         [](RestartField& f) {
             // queue_free() deletes the player later, during the frames that follow, so the
             // field's pointer is cleared now and not used again.
             f.taker->queue_free();
             f.taker = nullptr;
         }},
        {"robbed of the ball", ControlScheme::P1, [](RestartField& f) { f.give_ball(f.other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartField field;
        field.taker->control_scheme = c.scheme;
        field.command_mode->begin_goal_kick(field.taker, {80, 190}, "SPAIN");
        c.remove(field);
        field.step(2);
        EXPECT_FALSE(field.command_mode->has_pending_restart());
        // The record's taker reads as null afterwards, also in the case where the player himself
        // still exists.
        EXPECT_EQ(field.command_mode->get_pending_goal_kick().taker.get(), nullptr);
        EXPECT_TRUE(field.command_mode->calls.empty());
    }
}

TEST(RestartFlow, ATakerWithoutTheSetPiecesCommandsIsTakenByTheCpuOrDropsIt) {
    struct Case {
        const char* name;
        ControlScheme scheme;
        std::vector<std::string> commands;
        Ids played;  // empty: the goal kick is dropped
    };
    const Case cases[] = {
        // The CPU's choice falls back on any attack command he can play.
        {"CPU taker without a pass",
         ControlScheme::CPU,
         {"shoot", "tackle"},
         {"perform Taker shoot"}},
        // His menu would be empty: his press hands the goal kick to the CPU's choice.
        {"human taker without a pass",
         ControlScheme::P1,
         {"shoot", "tackle"},
         {"perform Taker shoot"}},
        {"CPU taker with no attack command", ControlScheme::CPU, {"tackle"}, {}},
        {"human taker with no attack command", ControlScheme::P1, {"tackle"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartField field;
        field.taker->control_scheme = c.scheme;
        field.taker->command_ids = c.commands;
        // The specials go too, since a special pass would still be a pass he could play.
        field.taker->special_move_ids = {};
        field.command_mode->begin_goal_kick(field.taker, {80, 190}, "SPAIN");
        std::ostringstream errors;
        // The message about a dropped set piece goes to cerr, so it is caught here. The old buffer
        // has to be put back before errors goes out of scope, or cerr would write into a destroyed
        // one. For that reason nothing in between may leave the test early, as an ASSERT would.
        std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
        // Longer than the goal kick's CPU delay of 560 ms, so a CPU taker decides in the next
        // frame.
        AttackFlowField::wait_ms(1000);
        field.step();
        if (c.scheme != ControlScheme::CPU) {
            // The press counts as taken even though no menu opens: it either plays the CPU's
            // choice or drops the goal kick.
            EXPECT_TRUE(field.press(field.taker));
        }
        std::cerr.rdbuf(old);
        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_EQ(field.played(), c.played);
        if (c.played.empty()) {
            // Dropping has to free the others as well, so no set piece may be left waiting.
            EXPECT_FALSE(field.command_mode->has_pending_restart());
            EXPECT_NE(errors.str().find("goal kick is dropped"), std::string::npos);
        }
    }
}

TEST(RestartFlow, TheFinalWhistleCancelsTheTakersMenuDropsHisSetPieceAndStartsNothingMore) {
    RestartField field;
    CommandMode& mode = *field.command_mode;
    // The opponent is needed only for the duels tried after the whistle.
    Player* opponent = field.spawn_with_commands("SPAIN", {520, 190});
    field.taker->control_scheme = ControlScheme::P1;
    field.give_ball(field.taker);
    mode.begin_free_kick(field.taker, nullptr, {500, 190});
    ASSERT_TRUE(field.press(field.taker));
    // Held here so that its phase can still be read once the mode has let go of it.
    const auto session = mode.get_active_decision_session();
    int closed = 0;
    field.services.events->command_menu_closed.connect([&closed] { ++closed; });

    // The change of state alone has to do it all: cancel the session, report the menu closed once,
    // let the tree run again and drop the free kick.
    field.services.manager->switch_state(GameManager::State::GAMEOVER);
    EXPECT_EQ(session->phase, DecisionSession::PHASE_CANCELLED);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(mode.is_active);
    EXPECT_FALSE(field.services.tree.is_paused());
    EXPECT_FALSE(mode.has_pending_restart());

    // Nothing opens, starts or plays until the next match.
    EXPECT_FALSE(field.press(field.taker));
    const auto duel = DecisionRequest::build();
    duel->setup(DecisionRequest::KIND_CONTACT_DUEL, field.taker)
        .with_attacker(field.taker)
        .with_defenders(engine::Array{opponent});
    EXPECT_FALSE(mode.start_decision_request(duel));
    // The qualified name calls CommandMode's own version directly, past any override in a derived
    // class.
    EXPECT_FALSE(mode.CommandMode::start_contact_duel(field.taker, engine::Array{opponent}));
    // He is made a CPU player so that the CPU's way of attacking is tried as well, not just menus
    // and duels.
    field.taker->control_scheme = ControlScheme::CPU;
    EXPECT_FALSE(mode.perform_cpu_attack_action(field.taker, {"pass"}));
    EXPECT_TRUE(field.played().empty());
    EXPECT_FALSE(mode.is_active);

    // A new match lifts the block, and the same press that was refused above works again.
    field.services.manager->start_game();
    field.taker->control_scheme = ControlScheme::P1;
    EXPECT_TRUE(field.press(field.taker));
}

// A taker out of breath (a keeper after a diving save, a runner after a sprint) gets his guts
// back standing at the ball: the set piece waits for him and he takes it. Only one who can
// never pay for it leaves it untaken.
TEST(RestartFlow, ATakerShortOfGutsCatchesHisBreathAndTakesIt) {
    struct Case {
        const char* name;
        ControlScheme scheme;
        double regen_per_sec;
        bool taken;
    };
    // At 0.5 guts and a cost of 2 he lacks 1.5. At 7 a second that takes about 0.21 s; at 0 he
    // never gets there.
    const Case cases[] = {
        {"CPU taker", ControlScheme::CPU, 7.0, true},
        {"human taker", ControlScheme::P1, 7.0, true},
        {"CPU taker who never gets his guts back", ControlScheme::CPU, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartField field;
        // All four basic attack commands cost the same, so no cheaper one can stand in for the
        // pass.
        for (const char* id : {"pass", "one_two", "dribble", "shoot"})
            DataLoader::instance()->get_command(id)->guts_cost = 2.0;
        field.taker->control_scheme = c.scheme;
        field.taker->guts_regen_per_sec = c.regen_per_sec;
        field.taker->spirit = 0.5;
        field.command_mode->begin_goal_kick(field.taker, {80, 190}, "SPAIN");
        std::ostringstream errors;
        std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
        // The CPU delay of 560 ms is over after this, so only the missing guts can hold the set
        // piece up.
        AttackFlowField::wait_ms(1000);
        field.step();
        // The result is not checked here: he cannot pay yet, and the press must neither open an
        // empty menu nor drop the goal kick.
        if (c.scheme != ControlScheme::CPU) field.press(field.taker);
        EXPECT_EQ(field.command_mode->has_pending_restart(), c.taken) << "waits for him";
        // Runs until something is played or a menu opens, and for 60 frames at most, so the taker
        // without regeneration ends the loop too.
        for (int frame = 0; frame < 60 && field.played().empty() && !field.command_mode->is_active;
             ++frame) {
            field.step();
            if (c.scheme != ControlScheme::CPU) field.press(field.taker);
        }
        std::cerr.rdbuf(old);
        if (c.scheme == ControlScheme::CPU) {
            EXPECT_EQ(field.played(), c.taken ? Ids{"perform Taker pass"} : Ids{});
        } else {
            EXPECT_TRUE(field.command_mode->is_active) << "his menu opens once he can pay";
        }
        // Both sides are true or both false: the message appears exactly when the goal kick was
        // not taken.
        EXPECT_EQ(errors.str().find("goal kick is dropped") == std::string::npos, c.taken);
    }
}

// A taker knocked down, diving or recovering when his set piece is awarded gets up to take it,
// with the ball at his feet, instead of dropping it where he lies.
TEST(RestartFlow, ATakerOnTheGroundGetsUpWithTheBall) {
    RestartField field;
    // Without specials the plain pass is the only pass he can choose, so the play expected at the
    // end is certain.
    field.taker->special_move_ids = {};
    field.step();
    field.taker->get_hurt({1, 0});
    field.step();
    // Makes sure he really is down when the goal kick is awarded; otherwise getting up would prove
    // nothing.
    ASSERT_EQ(field.taker->current_state_id, Player::State::HURT);
    field.command_mode->begin_goal_kick(field.taker, {80, 190}, "SPAIN");
    field.step(2);
    EXPECT_EQ(field.taker->current_state_id, Player::State::MOVING);
    EXPECT_EQ(field.ball->carrier.get(), field.taker);
    // Getting up must not cost him the set piece: it still waits for him, and he plays it once the
    // delay has run.
    EXPECT_TRUE(field.command_mode->is_goal_kick_pending_for(field.taker));
    AttackFlowField::wait_ms(1000);
    field.step();
    EXPECT_EQ(field.played(), Ids{"perform Taker pass"});
}

}  // namespace
}  // namespace game
