#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;
using testing::options_of;
using Session = DecisionSession;
using Dispatch = CommandSelectionDispatch;

// Stand-in flows: each answer of the dispatch records who was asked, and a hand-over ends the
// decision the way a flow does (close, then play).
struct DispatchField : CommandModeField {
    // Replaces the target handler of four flows and the resolver of each resolution row. Names are
    // copied into the lambdas by value, because the loop variables are gone by the time a choice
    // is made.
    DispatchField() {
        Dispatch& dispatch = *command_mode->selection_dispatch;
        for (Dispatch::FlowChoices* flow : {&dispatch.keeper_save, &dispatch.contact_duel,
                                            &dispatch.attack, &dispatch.aerial_duel}) {
            const std::string name = flow->name;
            flow->on_target_selected = [this, name](CommandMode& mode, const engine::Variant&) {
                return hand_over(mode, "target " + name);
            };
        }
        for (Dispatch::Resolution& row : dispatch.resolutions) {
            const std::string name = row.name;
            row.resolve = [this, name](CommandMode& mode, const engine::Variant&) {
                return hand_over(mode, "resolve " + name);
            };
        }
    }

    // Logs the entry before closing, and returns true to report the choice as taken.
    bool hand_over(CommandMode& mode, const std::string& entry) {
        asked.push_back(entry);
        mode.close_menu();
        return true;
    }

    // The attack flow opens variants for "dribble" and a target step for "pass".
    void give_attack_steps() {
        // Dribble qualifies for both steps on purpose, so the result shows which one the menu
        // tries first. The openers only log and leave the menu open, so the log gets one entry per
        // step opened.
        Dispatch::FlowChoices& attack = command_mode->selection_dispatch->attack;
        attack.should_open_variant_choices = [](CommandMode&, const CommandMode::CommandPtr& c) {
            return c->base_action == "dribble";
        };
        attack.open_variant_choices = [this](CommandMode&, const CommandMode::CommandPtr&) {
            asked.push_back("variants");
        };
        attack.should_open_target_choices = [](CommandMode&, const CommandMode::CommandPtr& c) {
            return c->base_action == "pass" || c->base_action == "dribble";
        };
        attack.open_target_choices = [this](CommandMode&, const CommandMode::CommandPtr&) {
            asked.push_back("targets");
        };
    }

    // The kind is a fixed placeholder, so nothing but the phase can decide which flow answers.
    bool open(Player* player, const std::string& phase, const engine::Array& options) {
        return command_mode->open_decision_session_menu("test", phase, "Choose", player, options,
                                                        true);
    }
    // Emits the signal that the overlay sends for a pick, so a menu has to be open. The option
    // isn't checked here against those on offer.
    void choose(const engine::Variant& option) {
        command_mode->get_overlay()->command_selected.emit(option);
    }

    std::vector<std::string> asked;
};

// Target options go to a flow's target handler and plain commands to a resolution row. Several
// phases can share a flow: attack_target and restart_target both reach the attack flow, and
// restart_variant resolves through it too.
TEST(CommandSelection, EachPhaseIsAnsweredByItsOwnFlow) {
    struct Case {
        const char* phase;
        bool target_option;
        const char* answer;
    };
    const Case cases[] = {
        {"keeper_target", true, "target keeper_save"},
        {"contact_target", true, "target contact_duel"},
        {"attack_target", true, "target attack"},
        {"restart_target", true, "target attack"},
        {"aerial_target", true, "target aerial_duel"},
        {"duel_defense_variant", false, "resolve contact_duel_defense"},
        {"duel_attack", false, "resolve contact_duel_attack"},
        {"keeper_defense", false, "resolve keeper_save"},
        {"route_cut", false, "resolve route_cut"},
        {"shot_block", false, "resolve shot_block"},
        {"free_kick_wall_block", false, "resolve free_kick_wall"},
        {"aerial_attack_variant", false, "resolve aerial_duel_attack"},
        {"aerial_defense", false, "resolve aerial_duel_defense"},
        {"restart_variant", false, "resolve attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        DispatchField field;
        Player* human = field.spawn_human();
        // The option's type has to suit the phase: an area option for the target phases, a command
        // for the rest.
        const engine::Variant option =
            c.target_option
                ? engine::Variant(CommandTargetOption::make_area("area:x", "X", {500, 190}, ""))
                : engine::Variant(make_command("tackle"));
        ASSERT_TRUE(field.open(human, c.phase, engine::Array{option}));
        field.choose(option);
        // Comparing the whole list also proves that no second flow was asked. The empty call list
        // below shows that the choice wasn't played as a generic command as well.
        EXPECT_EQ(field.asked, (std::vector<std::string>{c.answer}));
        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_TRUE(field.command_mode->calls.empty());
    }
}

TEST(CommandSelection, ARefusedChoiceKeepsTheMenuAndAnAffordableOneGoesOn) {
    DispatchField field;
    // With 30 spirit the cooling command, at a cost of 10, is affordable and is refused only for
    // its cooldown, while the dear one, at 40, is refused for its cost. Each refusal thus has a
    // single cause.
    Player* human = field.spawn_human(30.0);
    const auto cooling = make_command("special_cooling", 10, true);
    const auto dear = make_command("special_dear", 40, true);
    const auto pass = make_command("pass");
    human->start_command_cooldown(cooling.get());
    const engine::Array options = options_of({cooling, dear, pass});
    ASSERT_TRUE(field.open(human, Session::PHASE_ATTACK, options));
    const auto session = field.command_mode->get_active_decision_session();

    field.choose(cooling);
    field.choose(dear);
    EXPECT_TRUE(field.command_mode->is_active);
    EXPECT_TRUE(field.services.tree.is_paused());
    // The same session object must still be active: a refusal leaves the decision as it was and
    // doesn't reopen it.
    EXPECT_EQ(field.command_mode->get_active_decision_session(), session);
    EXPECT_EQ(field.command_mode->get_overlay()->commands.size(), options.size());
    EXPECT_TRUE(field.asked.empty());

    field.choose(pass);
    EXPECT_EQ(field.asked, (std::vector<std::string>{"resolve attack"}));
    // Still the full 30, so neither refused choice was charged.
    EXPECT_EQ(human->spirit, 30.0);
}

// In the list menu dribble opens its variants, although it would qualify for a target step too.
// The card menu skips variants, so the same command goes on to the targets. Shoot qualifies for
// neither step and is resolved at once.
TEST(CommandSelection, VariantsOpenOnlyInTheListMenusAndTargetStepsInEveryMenu) {
    struct Case {
        const char* name;
        bool card_menu;
        const char* command;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"list menu, base with specials", false, "dribble", {"variants"}},
        {"card menu, base with specials", true, "dribble", {"targets"}},
        {"list menu, pass", false, "pass", {"targets"}},
        {"card menu, pass", true, "pass", {"targets"}},
        {"card menu, plain command", true, "shoot", {"resolve attack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchField field;
        field.services.settings->set_card_command_menu_enabled(c.card_menu);
        field.give_attack_steps();
        Player* human = field.spawn_human();
        const auto command = make_command(c.command);
        ASSERT_TRUE(field.open(human, Session::PHASE_ATTACK, options_of({command})));
        field.choose(command);
        EXPECT_EQ(field.asked, c.asked);
    }
}

TEST(CommandSelection, AGenericMenuPlaysTheChoiceAfterClosingAndNoDecisionOnlyCloses) {
    DispatchField field;
    Player* human = field.spawn_human();
    const auto pass = make_command("pass");
    // This menu is opened without a decision, so there is no phase to pick a flow, and the chosen
    // command is played for the player.
    ASSERT_TRUE(field.command_mode->open_menu("Choose", human, options_of({pass}), true));
    field.choose(pass);
    ASSERT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(field.command_mode->calls[0].first, human);
    EXPECT_EQ(field.command_mode->calls[0].command, pass);
    // The recorded call saw an unpaused tree, which proves that the menu closed before the command
    // was played.
    EXPECT_FALSE(field.command_mode->calls[0].tree_paused);

    // The pause is set by hand with no menu open. A late command and an empty choice must both
    // leave the call count at one, and the tree must end up running.
    field.services.tree.set_paused(true);
    field.command_mode->on_command_selected(pass);
    field.command_mode->on_command_selected(engine::Variant());
    EXPECT_FALSE(field.services.tree.is_paused());
    EXPECT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_TRUE(field.asked.empty());
}

TEST(CommandSelection, AChoiceNoFlowTakesDropsTheEncounterInsteadOfHoldingPlay) {
    CommandModeField field;
    Player* human = field.spawn_human();
    const auto option = CommandTargetOption::make_area("area:x", "X", {500, 190}, "");
    ASSERT_TRUE(field.command_mode->open_decision_session_menu(
        "attack", Session::PHASE_ATTACK_TARGET, "Target", human, engine::Array{option}, true));
    // Kept from before the choice, since the cancelled phase is read after the mode has closed.
    const auto session = field.command_mode->get_active_decision_session();
    field.command_mode->get_overlay()->command_selected.emit(option);
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.services.tree.is_paused());
    EXPECT_EQ(session->phase, "cancelled");
}

// Target options --------------------------------------------------------------------------

std::vector<std::string> ids_of(const engine::Array& options) {
    std::vector<std::string> ids;
    for (const engine::Variant& option : options) ids.push_back(Session::get_option_id(option));
    return ids;
}

// A corner, or a pass from a goal kick, lists its own areas ahead of the teammate. A goal kick
// one-two offers the teammate alone, and a throw-in gives the same list as open play. A shot
// offers three goal areas and no players, and a missing command is treated like a pass.
TEST(CommandSelection, TargetOptionsFollowTheSetPieceAndTheCommand) {
    struct Case {
        const char* name;
        const char* restart;
        const char* command;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"open play pass", "", "pass", {"player:Mate", "area:forward"}},
        {"throw-in pass", "throw_in", "pass", {"player:Mate", "area:forward"}},
        {"no command", "", nullptr, {"player:Mate", "area:forward"}},
        {"corner one-two",
         "corner",
         "one_two",
         {"area:corner_near_post", "area:corner_penalty_spot", "player:Mate"}},
        {"goal kick pass",
         "goal_kick",
         "pass",
         {"area:goal_kick_midfield", "area:goal_kick_forward", "player:Mate"}},
        {"goal kick one-two", "goal_kick", "one_two", {"player:Mate"}},
        {"shot", "", "shoot", {"area:shot_top", "area:shot_center", "area:shot_bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandModeField field;
        Player* taker = field.spawn_human();
        // The name becomes part of the option id, as in player:Mate. The opponent spawned next
        // stands just as far ahead and must not appear in any list.
        field.spawn("FRANCE", {360, 150})->fullname = "Mate";
        field.spawn("SPAIN", {360, 230});
        const std::string restart = c.restart;
        // An empty restart matches none of these three checks, which leaves the field in open
        // play.
        if (restart == "throw_in") field.command_mode->begin_throw_in(taker, {300, 56}, "SPAIN");
        if (restart == "corner") field.command_mode->begin_corner_kick(taker, {800, 56}, "SPAIN");
        if (restart == "goal_kick") field.command_mode->begin_goal_kick(taker, {70, 190}, "SPAIN");
        const CommandMode::CommandPtr command = c.command ? make_command(c.command) : nullptr;
        EXPECT_EQ(ids_of(field.command_mode->build_target_options(taker, command)), c.ids);
    }
    // Without a player there is nobody to choose targets for, so the list is empty even for a
    // pass.
    CommandModeField field;
    EXPECT_TRUE(field.command_mode->build_target_options(nullptr, make_command("pass")).empty());
}

// The area lies 130 ahead along the heading, or toward the goal when the heading is zero, so x 300
// becomes 430. The result is then kept on the field: from (300, 300) downward, y 430 is held at
// 318, and from x 60 backward, -70 is held at 44.
TEST(CommandSelection, TheForwardAreaStaysOnTheFieldAndOutOfTheKeepersClaim) {
    struct Case {
        const char* name;
        engine::Vector2 at;
        engine::Vector2 heading;
        engine::Vector2 expected;
    };
    // The away goal's centre is (806, 190); the keeper claims 114 around it.
    const Case cases[] = {
        {"open field ahead", {300, 190}, {1, 0}, {430, 190}},
        {"no heading: toward the goal", {300, 190}, {0, 0}, {430, 190}},
        {"straight at the goal", {700, 190}, {1, 0}, {692, 190}},
        {"inside the claim off to the side", {620, 150}, {1, 0}, {713.2344, 123.7388}},
        {"level with the goal", {700, 120}, {1, 0}, {692, 190}},
        {"beyond the touchline", {300, 300}, {0, 1}, {300, 318}},
        {"behind the own goal line", {60, 190}, {-1, 0}, {44, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandModeField field;
        Player* player = field.spawn("FRANCE", c.at);
        player->heading = c.heading;
        // From (620, 150) the raw point (750, 150) is 68.8 from the goal's centre. Its offset
        // (-56, -40) is stretched to length 114, which gives (713.23, 123.74). From x 700 the raw
        // point would be at 830, past the goal at 806, so the answer is the spot straight in
        // front: 806 - 114 = 692, at the goal's own y of 190.
        const engine::Vector2 point = field.command_mode->get_forward_area_target_position(player);
        EXPECT_NEAR(point.x, c.expected.x, 1e-3);
        EXPECT_NEAR(point.y, c.expected.y, 1e-3);
    }
    CommandModeField field;
    EXPECT_EQ(field.command_mode->get_forward_area_target_position(nullptr), engine::Vector2());
}

// A lane is added only when the card menu is on and the command is a shot. The first two checks
// rely on the field starting with that menu on.
TEST(CommandSelection, TheCardMenuGivesAnAimedShotItsLaneAndLeavesOtherCommandsAlone) {
    CommandModeField field;
    Player* shooter = field.spawn_human();
    engine::Dictionary aimed;
    aimed.set("target_position", field.away_goal->get_top_target_position());

    // The lane is derived from the aimed position, here the goal's top target, and goes into the
    // returned dictionary. The one passed in must stay unchanged, because it is used again for the
    // calls below.
    const engine::Dictionary shot =
        field.command_mode->build_card_auto_target_context(shooter, make_command("volley"), aimed);
    EXPECT_EQ(shot.get("shot_target_lane").as_string(), CommandTargeting::LANE_TOP);
    EXPECT_FALSE(aimed.has("shot_target_lane"));
    EXPECT_FALSE(
        field.command_mode->build_card_auto_target_context(shooter, make_command("pass"), aimed)
            .has("shot_target_lane"));

    // With the card menu off even a shot gets no lane, so the setting matters as well as the
    // command.
    field.services.settings->set_card_command_menu_enabled(false);
    EXPECT_FALSE(
        field.command_mode->build_card_auto_target_context(shooter, make_command("shoot"), aimed)
            .has("shot_target_lane"));
}

}  // namespace
}  // namespace game
