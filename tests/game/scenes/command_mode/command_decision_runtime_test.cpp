/*
 * Checks the two duties of the decision runtime: sending a request to the entry point for its
 * kind, and keeping the session that the menus of one decision share. The first test goes through
 * the fixture's command mode, which records its calls, so the routing is seen without a real duel
 * being played. The second drives a runtime directly, opening and closing sessions in sequence,
 * because ids and phases depend on what was opened before.
 */
#include "game/scenes/command_mode/command_decision_runtime.h"

#include <gtest/gtest.h>

#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;

// Nearly every request carries the same full set of participants, so the cases differ in which of
// them the entry point receives first. Attack, restart and route cut put the actor first; the
// duels, saves, blocks and walls put the attacker first.
TEST(CommandDecisionRuntime, SendsEachKindToItsEntryPointWithItsParticipants) {
    CommandModeField field;
    Player* actor = field.spawn("FRANCE", {300, 190});
    Player* attacker = field.spawn("SPAIN", {320, 190});
    Player* keeper = field.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    const auto shot = make_command("shoot");

    struct Case {
        const char* kind;
        bool with_attacker;
        const char* entry;  // nullptr: no entry point serves the kind
        Player* first;
    };
    // The aerial duel appears twice because its attacker is optional: with one he comes first,
    // without one the actor takes his place.
    const Case cases[] = {
        {"attack", true, "attack", actor},
        {"restart", true, "attack", actor},
        {"contact_duel", true, "contact_duel", attacker},
        {"keeper_save", true, "keeper_save", attacker},
        {"aerial_duel", true, "aerial_duel", attacker},
        {"aerial_duel", false, "aerial_duel", actor},
        {"route_cut", true, "route_cut", actor},
        {"shot_block", true, "shot_block", attacker},
        {"free_kick_wall", true, "free_kick_wall", attacker},
        {"legacy", true, nullptr, nullptr},
        {"", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.with_attacker ? "" : " without attacker"));
        // The field is shared by all cases, so the calls of the previous case have to be removed
        // before the new ones are counted.
        field.command_mode->calls.clear();
        auto request = DecisionRequest::build();
        request->setup(c.kind, actor)
            .with_keeper(keeper)
            .with_ball(field.ball)
            .with_source_command(shot)
            .with_defenders(engine::Array{keeper});
        if (c.with_attacker) request->with_attacker(attacker);

        const bool started = field.command_mode->start_decision_request(request);
        if (c.entry == nullptr) {
            // A kind without an entry point, the empty one included, is turned down and no call is
            // made.
            EXPECT_FALSE(started);
            EXPECT_TRUE(field.command_mode->calls.empty());
            continue;
        }
        EXPECT_TRUE(started);
        ASSERT_EQ(field.command_mode->calls.size(), 1u);
        const auto& call = field.command_mode->calls[0];
        EXPECT_EQ(call.entry, c.entry);
        EXPECT_EQ(call.first, c.first);
        if (call.entry == "keeper_save") {
            EXPECT_EQ(call.second, keeper);
            EXPECT_EQ(call.command, shot);
        }
        // These two entry points take a list of defenders; the keeper is the only player in it
        // here.
        if (call.entry == "contact_duel" || call.entry == "shot_block") {
            ASSERT_EQ(call.players.size(), 1u);
            EXPECT_EQ(call.players[0].as_object<Player>(), keeper);
        }
    }
    CommandDecisionRuntime runtime;
    EXPECT_FALSE(runtime.start_request(nullptr, DecisionRequest::build()));
    EXPECT_FALSE(runtime.start_request(field.command_mode, nullptr));
}

TEST(CommandDecisionRuntime, OneDecisionKeepsItsIdAcrossMenusAndTheNextGetsTheNextId) {
    CommandDecisionRuntime runtime;
    // Closing with nothing open is allowed and returns null.
    EXPECT_EQ(runtime.close_session(), nullptr);

    const auto first = runtime.open_session("attack", "attack", "Choose", nullptr, {},
                                            ControlScheme::P1, true, false);
    const auto variant = runtime.open_session("attack", "attack_variant", "Variants", nullptr, {},
                                              ControlScheme::P1, true, false);
    // Opening a menu while a session is active returns the same session object, so the id stays 1
    // across the attack menu and its variants.
    EXPECT_EQ(first, variant);
    EXPECT_EQ(variant->id, 1);
    // The argument true marks the session as cancelled. The closed session is handed back, and its
    // phase can still be read.
    EXPECT_EQ(runtime.close_session(true), first);
    EXPECT_EQ(first->phase, "cancelled");
    EXPECT_FALSE(runtime.has_active_session());
    // The given kind is only a fallback for when no session is active; once one is open its own
    // kind is returned, as seen below.
    EXPECT_EQ(runtime.get_active_kind("legacy"), "legacy");

    const auto second = runtime.open_session("route_cut", "route_cut", "Cut Pass", nullptr, {},
                                             ControlScheme::P1, false, true);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(runtime.get_active_kind("legacy"), "route_cut");
    // Closed without an argument, a session counts as complete and not as cancelled.
    runtime.close_session();
    EXPECT_EQ(second->phase, "complete");

    // A session that ended while someone still held it is never opened again.
    runtime.active_session = second;
    // The finished session is still set as the active one, so its ended phase has to be what rules
    // it out. A new one is made, and the ids go on to 3.
    const auto third =
        runtime.open_session("attack", "attack", "", nullptr, {}, ControlScheme::P1, true, true);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->id, 3);
}

}  // namespace
}  // namespace game
