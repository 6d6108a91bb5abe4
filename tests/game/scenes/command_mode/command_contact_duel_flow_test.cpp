// Contact duels: who may be duelled, the human attacker's and the human defender's menus, the
// variants and the target step, the CPU's part, and the duels that end without a menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/flows/contact_duel_flow.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using testing::CommandModeField;
using Session = DecisionSession;

// FRANCE carries toward the SPAIN goal; SPAIN's players close in. Every command comes from the
// duel store, and the field's announcements are logged.
struct DuelField : CommandModeField {
    // The loader is hung under the tree root before anything else because the helpers below fetch
    // their commands through DataLoader::instance(). The card menu is switched off as the common
    // starting point, and a test that needs the card or pixel menu switches it on before it starts
    // the duel.
    DuelField() {
        services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                         "/duel_flows");
        services.settings->set_card_command_menu_enabled(false);
        GameEvents* events = services.events;
        // Logs how many defenders the duel announced, not how many were handed in. A list of three
        // with one of them locked out is logged as 2.
        events->command_duel_started.connect([this](Player*, const GameEvents::Players& defenders) {
            started.push_back(static_cast<int>(defenders.size()));
        });
        // Writes one line per resolved duel: the attack's id, then the id of each defence in the
        // order the event lists them, separated by blanks. A dribble met by a tackle becomes
        // "dribble tackle", and a null command shows as "?".
        events->command_duel_resolved.connect(
            [this](Player*, const GameEvents::CommandPtr& attack, int64_t,
                   const GameEvents::Players&, const GameEvents::Commands& defense, int64_t, bool) {
                std::string line = attack ? attack->id : "?";
                for (const auto& command : defense) line += " " + (command ? command->id : "?");
                resolved.push_back(line);
            });
        // The carrier is set up by hand: the ball takes his position, names him as carrier and
        // enters the CARRIED state. The carrier has to stay set, since a duel against a player
        // without the ball is refused with "no_ball".
        attacker = player("FRANCE", "Carrier", {600, 190}, {"dribble", "pass", "shoot"});
        ball->set_global_position(attacker->get_global_position());
        ball->carrier = attacker;
        ball->switch_state(Ball::State::CARRIED);
    }

    // Spirit and its maximum are both filled to 100, so the cost of a command does not get in the
    // way unless a test lowers the spirit itself.
    Player* player(const std::string& country, const std::string& name, engine::Vector2 at,
                   const std::vector<std::string>& commands,
                   const std::vector<std::string>& specials = {}) {
        Player* body = spawn(country, at);
        body->fullname = name;
        body->command_ids = commands;
        body->special_move_ids = specials;
        body->spirit = body->max_spirit = 100.0;
        return body;
    }
    // In his own half with no team-mate to find, a CPU carrier can only dribble.
    void cpu_carrier_in_own_half() {
        // With the dribble as his only command the CPU's choice is fixed, and the tests can expect
        // exact result lines. The ball has to be moved along with him; its carrier and state
        // remain as the constructor set them.
        attacker->command_ids = {"dribble"};
        attacker->set_global_position({300, 190});
        ball->set_global_position(attacker->get_global_position());
    }
    // With the default commands a CPU defender has two answers to pick from. Tests that compare a
    // whole result line therefore give him a single command.
    Player* defender(const std::string& name, engine::Vector2 at,
                     const std::vector<std::string>& commands = {"tackle", "intercept"},
                     const std::vector<std::string>& specials = {}) {
        return player("SPAIN", name, at, commands, specials);
    }

    // The order of the defenders is kept in the list handed over. The returned bool says that the
    // encounter was taken up, not that it produced a result: a duel dropped because nobody can
    // answer returns true as well.
    bool start(const std::vector<Player*>& defenders) {
        engine::Array list;
        for (Player* body : defenders) list.push_back(body);
        // The real flow, not the recording stand-in of the fixture.
        return command_mode->CommandMode::start_contact_duel(attacker, list);
    }
    // Asks for the refusal's reason without starting anything, with the same attacker and the same
    // kind of list as start().
    std::string block_reason(const std::vector<Player*>& defenders) {
        engine::Array list;
        for (Player* body : defenders) list.push_back(body);
        return command_mode->get_contact_duel_block_reason(attacker, list);
    }
    // The command is looked up by its id in the loader, not picked from the open menu. A test that
    // cares about what was on offer has to check menu_ids() as well.
    void choose(const std::string& id) {
        command_mode->on_command_selected(engine::Variant(DataLoader::instance()->get_command(id)));
    }
    // Keeps the order of the menu, so a comparison with a list of ids checks the order of the
    // options too.
    std::vector<std::string> menu_ids() const {
        std::vector<std::string> ids;
        for (const engine::Variant& option : command_mode->get_active_decision_commands())
            ids.push_back(Session::get_option_id(option));
        return ids;
    }
    bool paused() { return services.tree.is_paused(); }

    Player* attacker = nullptr;
    std::vector<int> started;
    std::vector<std::string> resolved;
};

// Each case starts from a duel that could take place, a human carrier facing one opponent, and
// spoils a single condition. The reason is compared as well as the refusal, so a case cannot pass
// because some other check stopped the duel.
TEST(ContactDuelFlow, AnAttackerWhoMayNotBeDuelledIsLeftInPeace) {
    // The set-up receives the opponent as well as the field, because the last case changes him and
    // not the attacker.
    struct Case {
        const char* name;
        std::function<void(DuelField&, Player*)> set_up;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"the menu of another encounter is open",
         [](DuelField& f, Player*) { f.command_mode->is_active = true; }, "active_menu"},
        {"he lost the ball", [](DuelField& f, Player*) { f.ball->carrier = nullptr; }, "no_ball"},
        {"he is shooting",
         [](DuelField& f, Player*) { f.attacker->switch_state(Player::State::SHOOTING); },
         "attacker_committing_shot"},
        {"he lost a duel a moment ago",
         [](DuelField& f, Player*) { f.command_mode->apply_failed_decision_cooldown(f.attacker); },
         "attacker_failed_decision_cooldown"},
        {"he came out of a duel",
         [](DuelField& f, Player*) {
             // Immunity is stored as the moment at which it ends, not as a duration, so it is set
             // ahead of the current clock.
             f.attacker->duel_immunity_until = CommandModeField::now() + 900;
         },
         "attacker_cooldown"},
        {"the only opponent lost a duel a moment ago",
         [](DuelField& f, Player* opponent) {
             // The cooldown removes this one defender from the list, and the duel is refused only
             // because nobody is left. The next test shows the same cooldown with two other
             // defenders remaining, where the duel goes ahead.
             f.command_mode->apply_failed_decision_cooldown(opponent);
         },
         "no_valid_defenders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, since the set-ups leave cooldowns, states and an open menu
        // behind them.
        DuelField field;
        Player* opponent = field.defender("Back", {620, 190});
        field.attacker->control_scheme = ControlScheme::P1;
        c.set_up(field, opponent);
        // The reason is read before the start is tried, so it describes the situation the set-up
        // made and not something the start changed.
        EXPECT_EQ(field.block_reason({opponent}), c.reason);
        EXPECT_FALSE(field.start({opponent}));
        // A refused duel has to leave no trace: neither event is sent and the match is not paused.
        EXPECT_TRUE(field.started.empty());
        EXPECT_TRUE(field.resolved.empty());
        EXPECT_FALSE(field.paused());
    }
}

TEST(ContactDuelFlow, HumanAttackerIsMarkedByTheValidDefendersAndTheyAnswerHisCommand) {
    DuelField field;
    field.attacker->control_scheme = ControlScheme::P1;
    Player* near = field.defender("Near", {615, 190});
    Player* locked = field.defender("Locked", {620, 200});
    Player* far = field.defender("Far", {630, 180});
    // Of the three opponents handed in, this one is filtered out. That leaves two, which is why
    // the prompt, the session's defenders and the logged start all say 2 below.
    field.command_mode->apply_failed_decision_cooldown(locked);

    ASSERT_TRUE(field.start({near, locked, far}));
    const auto session = field.command_mode->get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->prompt, "Marked by 2");
    EXPECT_EQ(session->phase, Session::PHASE_DUEL_ATTACK);
    EXPECT_EQ(session->human_side, "attacker");
    EXPECT_EQ(session->actor.get(), field.attacker);
    // The marked carrier has to play one of his commands; this first menu offers no way back out
    // of the duel.
    EXPECT_FALSE(session->can_cancel);
    EXPECT_EQ(session->defenders.size(), 2u);
    EXPECT_EQ(field.started, std::vector<int>{2});
    EXPECT_TRUE(field.paused());
    // A deadline of 0 means that no clock is running for this menu.
    EXPECT_EQ(field.command_mode->get_decision_deadline_msec(), 0);

    field.choose("dribble");
    ASSERT_EQ(field.resolved.size(), 1u);
    // A search limited to position 0 tests the beginning of the line. Both defenders can tackle or
    // intercept, so only the attack is certain and the answers are left open.
    EXPECT_EQ(field.resolved[0].rfind("dribble ", 0), 0u);
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.command_mode->has_active_decision_session());
    EXPECT_FALSE(field.paused());
}

// The card menu turns the shot into a step of its own, in which the player aims before anything is
// resolved. Cancelling there ends the whole duel and does not lead back to the first menu.
TEST(ContactDuelFlow, CancellingTheShotAimDropsTheDuelAndTheCarrierKeepsTheBall) {
    DuelField field;
    field.services.settings->set_card_command_menu_enabled(true);
    field.attacker->control_scheme = ControlScheme::P1;
    Player* back = field.defender("Back", {615, 190});
    ASSERT_TRUE(field.start({back}));

    field.choose("shoot");
    ASSERT_TRUE(field.command_mode->is_shot_aim_active());
    EXPECT_EQ(field.command_mode->get_active_decision_phase(), Session::PHASE_CONTACT_TARGET);
    field.command_mode->on_cancelled();

    // The duel ended without a result, so the carrier gets neither the loser's cooldown nor the
    // immunity of a player who came out of a duel. Either of them would block his next duel, as
    // the first test shows.
    EXPECT_TRUE(field.resolved.empty());
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_TRUE(field.attacker->has_ball());
    EXPECT_FALSE(field.attacker->has_failed_decision_cooldown());
    EXPECT_FALSE(field.attacker->has_duel_immunity());
}

// The defender knows only the tackle, so the result line can be compared in full.
TEST(ContactDuelFlow, PassInTheListMenuGoesThroughItsTargetStep) {
    DuelField field;
    field.attacker->control_scheme = ControlScheme::P1;
    Player* mate = field.player("FRANCE", "Mate", {700, 120}, {"pass"});
    Player* back = field.defender("Back", {615, 190}, {"tackle"});
    ASSERT_TRUE(field.start({back}));

    field.choose("pass");
    // Choosing the pass does not resolve the duel yet. The session moves on to the target phase
    // and remembers the pass as the command that the target belongs to.
    EXPECT_EQ(field.command_mode->get_active_decision_phase(), Session::PHASE_CONTACT_TARGET);
    const engine::Array targets = field.command_mode->get_active_decision_target_options();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(field.command_mode->get_active_decision_target_command()->id, "pass");
    // The result log holds only command ids and cannot show who was aimed at. The context is
    // therefore built directly from the first option, to check that it names the team-mate as the
    // target.
    const engine::Dictionary context =
        field.command_mode->contact_duel_flow->build_target_context(
            field.command_mode, field.attacker, targets[0], nullptr);
    EXPECT_EQ(context.get("target").as_object<Player>(), mate);

    // A target is chosen through the same entry point as a command; the phase of the session
    // decides how the option is understood.
    field.command_mode->on_command_selected(targets[0]);
    ASSERT_EQ(field.resolved.size(), 1u);
    EXPECT_EQ(field.resolved[0], "pass tackle");
    EXPECT_FALSE(field.paused());
}

TEST(ContactDuelFlow, OnlyTheTargetListTimesOutInThePixelListMenu) {
    DuelField field;
    field.services.settings->set_pixel_command_menu_enabled(true);
    field.attacker->control_scheme = ControlScheme::P1;
    field.player("FRANCE", "Mate", {700, 120}, {"pass"});
    Player* back = field.defender("Back", {615, 190}, {"tackle"});
    ASSERT_TRUE(field.start({back}));
    EXPECT_EQ(field.command_mode->get_decision_deadline_msec(), 0)
        << "the marked carrier has no clock";

    field.choose("pass");
    ASSERT_EQ(field.command_mode->get_active_decision_phase(), Session::PHASE_CONTACT_TARGET);
    // The clock starts with the target step, although the menu before it had none.
    EXPECT_GT(field.command_mode->get_decision_deadline_msec(), 0);
    // Waits in real time until one millisecond past the timeout. The step after it gives the
    // command mode a turn in which to act on the expired deadline.
    CommandModeField::wait_ms(CommandMode::DEFAULT_DECISION_TIMEOUT_MS + 1);
    field.step();
    // Running out of time does not drop the duel: the pass is played without a target having been
    // chosen by hand, and the defender answers it.
    EXPECT_EQ(field.resolved, std::vector<std::string>{"pass tackle"});
    EXPECT_FALSE(field.command_mode->is_active);
}

// Each team-mate knows a single command, so the CPU's choices are fixed and the order of the
// answers can be checked.
TEST(ContactDuelFlow, HumanDefenderAnswersFirstAndHisCpuTeamMatesChoseBeforeHim) {
    DuelField field;
    field.cpu_carrier_in_own_half();
    Player* human = field.defender("Human", {315, 190});
    human->control_scheme = ControlScheme::P1;
    Player* mate_one = field.defender("One", {320, 200}, {"tackle"});
    Player* mate_two = field.defender("Two", {325, 180}, {"intercept"});

    // The human stands in the middle of the list on purpose; otherwise his place at the front of
    // the answers could come from the order of the list alone.
    ASSERT_TRUE(field.start({mate_one, human, mate_two}));
    const auto session = field.command_mode->get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->prompt, "Stop " + field.attacker->get_display_name());
    EXPECT_EQ(session->phase, Session::PHASE_DUEL_DEFENSE);
    EXPECT_EQ(session->actor.get(), human);
    EXPECT_EQ(session->human_side, "defender");
    // The attack and both team-mates' answers are already stored in the session while the human's
    // menu is open. Nothing is resolved until he has chosen.
    EXPECT_EQ(session->attack_command->id, "dribble");
    EXPECT_EQ(session->cpu_choices.size(), 2u);
    EXPECT_TRUE(field.resolved.empty());

    field.choose("intercept");
    ASSERT_EQ(field.resolved.size(), 1u);
    // Reads as the carrier's dribble, the human's intercept, then One's tackle and Two's
    // intercept. The human has moved to the front, and the team-mates keep their order.
    EXPECT_EQ(field.resolved[0], "dribble intercept tackle intercept");
    EXPECT_FALSE(field.paused());
}

// The carrier can only dribble, so the attack that the variants are measured against is the same
// in each case: sweep_tackle beats it and lunge does not.
TEST(ContactDuelFlow, ADefenderIsOfferedOnlyTheVariantsThatBeatTheAttack) {
    struct Case {
        const char* name;
        std::vector<std::string> specials;
        bool card_menu;
        // The ids expected in the first menu, while the next field holds those of the menu that
        // opens after the tackle has been chosen.
        std::vector<std::string> hand;
        std::vector<std::string> variants;  // empty: the tackle resolves at once
    };
    const std::vector<Case> cases = {
        {"a variant that beats the dribble",
         {"lunge", "sweep_tackle"},
         false,
         {"tackle"},
         {"tackle", "sweep_tackle"}},
        {"only a variant that loses to it", {"lunge"}, false, {"tackle"}, {}},
        // The card hand deals the same variants as cards beside the tackle.
        {"the card hand", {"lunge", "sweep_tackle"}, true, {"tackle", "sweep_tackle"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelField field;
        field.services.settings->set_card_command_menu_enabled(c.card_menu);
        field.cpu_carrier_in_own_half();
        Player* human = field.defender("Human", {315, 190}, {"tackle"}, c.specials);
        human->control_scheme = ControlScheme::P1;
        ASSERT_TRUE(field.start({human}));
        EXPECT_EQ(field.menu_ids(), c.hand);
        field.choose("tackle");
        // Without a useful variant a second menu would offer only the plain tackle, so the choice
        // counts at once. In the card hand the variant was already on offer beside the tackle, and
        // the tackle is final there too.
        if (c.variants.empty()) {
            EXPECT_EQ(field.resolved, std::vector<std::string>{"dribble tackle"});
            continue;
        }
        EXPECT_TRUE(field.resolved.empty());
        EXPECT_EQ(field.command_mode->get_active_decision_phase(),
                  Session::PHASE_DUEL_DEFENSE_VARIANT);
        EXPECT_EQ(field.menu_ids(), c.variants);
        // Unlike the attacker's first menu, the variant menu may be cancelled.
        EXPECT_TRUE(field.command_mode->get_active_decision_session()->can_cancel);
        field.choose("sweep_tackle");
        EXPECT_EQ(field.resolved, std::vector<std::string>{"dribble sweep_tackle"});
    }
}

// With no human on either side the duel needs no session and no step of the field; its result is
// already logged when the start returns.
TEST(ContactDuelFlow, CpuPlayersAloneDuelWithinTheStart) {
    DuelField field;
    field.cpu_carrier_in_own_half();
    Player* back = field.defender("Back", {315, 190}, {"tackle"});
    ASSERT_TRUE(field.start({back}));
    EXPECT_EQ(field.resolved, std::vector<std::string>{"dribble tackle"});
    EXPECT_FALSE(field.command_mode->has_active_decision_session());
    EXPECT_FALSE(field.paused());
}

// A human defender who can afford none of his answers would hold the match paused for ever.
TEST(ContactDuelFlow, HumanDefenderWithNothingToPlayLeavesTheAnswerToTheCpu) {
    struct Case {
        const char* name;
        bool cpu_team_mate;
        std::vector<std::string> resolved;
    };
    const std::vector<Case> cases = {
        {"his team-mate still answers", true, {"dribble tackle"}},
        {"nobody can answer: the duel is dropped", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelField field;
        field.cpu_carrier_in_own_half();
        // His only command costs more than the empty spirit set below can pay for, so the human is
        // left with no answer to choose.
        Player* human = field.defender("Human", {315, 190}, {"hard_tackle"});
        human->control_scheme = ControlScheme::P1;
        human->spirit = 0.0;
        std::vector<Player*> defenders{human};
        if (c.cpu_team_mate) defenders.push_back(field.defender("Mate", {320, 200}, {"tackle"}));

        // The start reports true in both cases, even where the duel is dropped and nothing is
        // resolved. What matters here is that no menu stays open and the match is not paused.
        EXPECT_TRUE(field.start(defenders));
        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_FALSE(field.paused());
        // The human adds nothing to the line, not even a "?"; only the team-mate's tackle stands
        // against the dribble.
        EXPECT_EQ(field.resolved, c.resolved);
    }
}

}  // namespace
}  // namespace game
