/*
 * Takes a decision session through its life: a context fills in the participants, configure opens
 * a phase with its menu, update_phase moves on from there, and the two marks end it. The first two
 * tests pin down which of these steps overwrite what earlier ones stored and which leave it alone.
 * The last asks a configured session whether an option may be chosen, which depends on its menu
 * and on the actor's guts and cooldowns.
 */
#include "game/systems/command/decision_session.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/command_target_option.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;
using testing::options_of;

TEST(DecisionSession, AContextSetsPlayersAndCommandsButNeverClearsThem) {
    CommandModeField field;
    Player* attacker = field.spawn("FRANCE", {300, 190});
    Player* defender = field.spawn("SPAIN", {320, 190});
    const auto dribble = make_command("dribble");
    DecisionSession session;

    engine::Dictionary first;
    first.set(DecisionSession::CONTEXT_ATTACKER, attacker);
    first.set(DecisionSession::CONTEXT_ATTACK_COMMAND, dribble);
    // The number 3 is no player and is dropped, which leaves one defender. The unknown key further
    // down is passed over without upsetting the others.
    first.set(DecisionSession::CONTEXT_DEFENDERS, engine::Array{defender, 3});
    first.set(DecisionSession::CONTEXT_HUMAN_SIDE, "defender");
    first.set("unknown_key", 1);
    session.set_context(first);
    ASSERT_EQ(session.defenders.size(), 1u);

    engine::Dictionary second;
    // An empty value for a player or a command means no change, while an empty defenders array is
    // a value like any other and replaces the old list. Code that wants the defenders gone must
    // therefore send the array.
    second.set(DecisionSession::CONTEXT_ATTACKER, engine::Variant());
    second.set(DecisionSession::CONTEXT_ATTACK_COMMAND, engine::Variant());
    second.set(DecisionSession::CONTEXT_DEFENDERS, engine::Array());
    second.set(DecisionSession::CONTEXT_HUMAN_SIDE, "attacker");
    session.set_context(second);

    EXPECT_EQ(session.attacker.get(), attacker);
    EXPECT_EQ(session.attack_command, dribble);
    EXPECT_TRUE(session.defenders.empty());
    EXPECT_EQ(session.human_side, "attacker");
}

TEST(DecisionSession, ReconfiguringKeepsTheParticipantsAndAnEmptyUpdateKeepsTheMenu) {
    CommandModeField field;
    Player* actor = field.spawn_human();
    Player* keeper = field.spawn("SPAIN", {790, 190}, PlayerRole::GOALIE);
    DecisionSession session;
    session.configure(4, DecisionSession::KIND_KEEPER_SAVE, DecisionSession::PHASE_KEEPER_DEFENSE,
                      actor, "Save", options_of({make_command("catch")}), ControlScheme::P1, false);
    session.keeper = keeper;
    session.mark_complete();

    // The session was complete, so configuring it again must reopen it. The keeper was set apart
    // from configure and has to survive the change of phase.
    session.configure(4, DecisionSession::KIND_KEEPER_SAVE, DecisionSession::PHASE_KEEPER_TARGET,
                      actor, "Target", engine::Array(), ControlScheme::P1, true);
    EXPECT_FALSE(session.is_complete);
    EXPECT_EQ(session.keeper.get(), keeper);

    session.command_snapshot = options_of({make_command("dive")});
    // Given a phase alone, the update leaves prompt, actor and menu as they were. The one-entry
    // menu stored just before would show up as size 0 if the missing options were taken as an
    // empty list.
    session.update_phase(DecisionSession::PHASE_KEEPER_DEFENSE);
    EXPECT_EQ(session.phase, "keeper_defense");
    EXPECT_EQ(session.prompt, "Target");
    EXPECT_EQ(session.actor.get(), actor);
    EXPECT_EQ(session.command_snapshot.size(), 1u);

    session.mark_cancelled();
    EXPECT_TRUE(session.is_complete);
    EXPECT_EQ(session.phase, "cancelled");
}

TEST(DecisionSession, AnOptionIsAvailableWhenShownAffordableAndNotCoolingDown) {
    CommandModeField field;
    const auto shown = make_command("special_shown", 30.0, true);
    const auto hidden = make_command("special_hidden", 0.0, true);
    auto target = std::make_shared<CommandTargetOption>();
    target->id = "area:forward";

    struct Case {
        const char* name;
        bool with_actor;
        double guts;
        engine::Variant option;
        std::function<void(Player*)> arrange;
        bool available;
    };
    const Case cases[] = {
        {"guts exactly the cost", true, 30.0, shown, nullptr, true},
        {"guts below the cost", true, 29.9, shown, nullptr, false},
        {"affordable but not on show", true, 100.0, hidden, nullptr, false},
        {"cooling down", true, 100.0, shown,
         [&](Player* p) { p->start_command_cooldown(shown.get()); }, false},
        {"no actor", false, 0.0, shown, nullptr, false},
        {"a target option without an actor", false, 0.0, target, nullptr, true},
        {"no option", true, 100.0, engine::Variant(), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* player = field.spawn_human(c.guts);
        // Most cases need no preparation and hold an empty function, which would throw if it were
        // called.
        if (c.arrange) c.arrange(player);
        DecisionSession session;
        session.configure(1, DecisionSession::KIND_ATTACK, DecisionSession::PHASE_ATTACK,
                          c.with_actor ? player : nullptr, "", options_of({shown}),
                          ControlScheme::P1, true);
        // The menu holds just the shown command. A hidden one is refused even at no cost, yet the
        // target option passes without being on the menu or having an actor.
        EXPECT_EQ(session.is_command_available(c.option), c.available);
    }
}

}  // namespace
}  // namespace game
