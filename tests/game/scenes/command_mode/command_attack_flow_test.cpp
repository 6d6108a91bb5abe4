// The human carrier's attack menu: what it offers where he stands, who may open it, the
// special variants and the target step of a command, the play once chosen, and the CPU
// carrier who plays at once without a menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/command_mode/attack_flow_field.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/flows/attack_flow.h"

namespace game {
namespace {

using testing::AttackFlowField;
using Session = DecisionSession;
using Builder = CommandContextBuilder;
using Ids = std::vector<std::string>;

// A pitch with a P1 carrier of FRANCE on the ball at x 300 and a teammate ahead of him at x 420.
// The tests that run a table build a new one for each row, so cooldowns, open menus and recorded
// calls do not carry over from one case to the next. The full names matter: they turn up in option
// ids such as "player:Mate" and in played lines such as "perform Carrier pass".
struct CarrierField : AttackFlowField {
    CarrierField() {
        carrier = spawn_with_commands("FRANCE", {300, 190}, ControlScheme::P1);
        carrier->fullname = "Carrier";
        mate = spawn_with_commands("FRANCE", {420, 150});
        mate->fullname = "Mate";
        give_ball(carrier);
    }
    // Both are filled in by the constructor, and the tests use them without a null check.
    Player* carrier = nullptr;
    Player* mate = nullptr;
};

TEST(AttackFlow, TheCarrierOpensChooseCommandWithTheShotFromTheHalfwayLineOn) {
    struct Case {
        double x;
        Ids ids;
    };
    // The rows close in on the point where the shot joins the menu: at x 300 there are two
    // commands, at 425 and 600 a third. Whole lists are compared, so the order counts too and
    // "shoot" has to come last.
    const Case cases[] = {
        {300, {"pass", "dribble"}},
        {425, {"pass", "dribble", "shoot"}},
        {600, {"pass", "dribble", "shoot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CarrierField field;
        // He has to be moved before the press, because the offer is expected to follow the spot
        // where he opens the menu.
        field.carrier->set_global_position({c.x, 190});
        ASSERT_TRUE(field.press(field.carrier));
        const auto session = field.command_mode->get_active_decision_session();
        // The session is dereferenced from here on. A failed ASSERT leaves the whole test, so the
        // remaining rows do not run either.
        ASSERT_TRUE(session);
        EXPECT_EQ(session->kind, "attack");
        EXPECT_EQ(session->phase, "attack");
        EXPECT_EQ(session->prompt, "Choose Command");
        EXPECT_EQ(session->actor.get(), field.carrier);
        EXPECT_EQ(session->human_side, "attacker");
        EXPECT_TRUE(session->can_cancel);
        EXPECT_EQ(field.shown_ids(), c.ids);
        EXPECT_TRUE(field.services.tree.is_paused());
    }
}

// Each row starts from a carrier who could open the menu and changes his situation through
// arrange. The press must then return the value in the opens column, which is true only for the
// last row.
TEST(AttackFlow, NoMenuOpensForWhoMayNotAttackNow) {
    struct Case {
        const char* name;
        void (*arrange)(CarrierField&);
        bool opens;
    };
    const Case cases[] = {
        {"a CPU carrier", [](CarrierField& f) { f.carrier->control_scheme = ControlScheme::CPU; },
         false},
        {"without the ball", [](CarrierField& f) { f.give_ball(f.mate); }, false},
        {"sent off", [](CarrierField& f) { f.carrier->is_sent_off = true; }, false},
        {"a menu already open",
         [](CarrierField& f) {
             // Another decision is already on screen for the same carrier. This makes is_active
             // true before the press, which is why the check below looks at was_active.
             f.command_mode->open_decision_session_menu("x", "attack", "Other", f.carrier,
                                                        engine::Array{f.command("pass")}, true);
         },
         false},
        {"another's throw-in pending",
         [](CarrierField& f) {
             // The order matters: the mate needs the ball while his throw-in begins, then the
             // carrier gets it back. He is refused although he holds the ball, so the pending
             // throw-in is the reason and not a missing ball.
             f.give_ball(f.mate);
             f.command_mode->begin_throw_in(f.mate, {420, 20}, "SPAIN");
             f.give_ball(f.carrier);
         },
         false},
        {"failed-decision cooldown in open play",
         [](CarrierField& f) { f.command_mode->apply_failed_decision_cooldown(f.carrier); }, false},
        {"failed-decision cooldown at his own free kick",
         [](CarrierField& f) {
             // The same cooldown as in the row above, but now with a free kick of his own pending,
             // and the menu opens. Together the two rows show that the cooldown holds him back in
             // open play and not at his own restart.
             f.command_mode->apply_failed_decision_cooldown(f.carrier);
             f.command_mode->begin_free_kick(f.carrier, nullptr, {300, 190});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierField field;
        c.arrange(field);
        // Read after arrange and before the press, so it tells a menu that was there already from
        // one the press opened.
        const bool was_active = field.command_mode->is_active;
        EXPECT_EQ(field.press(field.carrier), c.opens);
        // In the row with a menu already open, is_active rightly stays true after the refusal, so
        // the check is skipped there.
        if (!c.opens && !was_active) {
            EXPECT_FALSE(field.command_mode->is_active);
        }
        // This holds for the row that opens as well: opening the menu does not play anything yet.
        EXPECT_TRUE(field.command_mode->calls.empty());
    }
}

TEST(AttackFlow, AListMenuOffersTheSpecialVariantsOfTheChosenCommand) {
    CarrierField field;
    field.use_list_menu();
    // He has two specials, but only "drive_pass" appears after choosing "pass". "rocket" must stay
    // out, because the variant step lists just what belongs to the chosen command.
    field.carrier->special_move_ids = {"drive_pass", "rocket"};
    field.carrier->set_global_position({600, 190});
    ASSERT_TRUE(field.press(field.carrier));
    // Kept to show that the variant step continues the same decision and does not open a new one
    // under another id.
    const int64_t id = field.command_mode->get_active_decision_session()->id;

    field.choose(field.option("pass"));
    // Fetched once and read again after the next choice. The later checks therefore also show that
    // the session is updated in place.
    const auto session = field.command_mode->get_active_decision_session();
    EXPECT_EQ(session->phase, "attack_variant");
    EXPECT_EQ(session->prompt, "Pass");
    EXPECT_EQ(session->id, id);
    EXPECT_EQ(field.shown_ids(), (Ids{"pass", "drive_pass"}));

    // The variant goes on to its target step, in the same decision.
    field.choose(field.option("drive_pass"));
    EXPECT_EQ(session->phase, "attack_target");
    EXPECT_EQ(session->prompt, "Drive Pass Target");
    EXPECT_EQ(session->target_command->id, "drive_pass");
    // Only the last entry is checked, so this test does not depend on which teammates are listed
    // before the area.
    EXPECT_EQ(field.shown_ids().back(), "area:forward");
}

TEST(AttackFlow, TheCardHandDealsHisSpecialsBehindTheirCommandsTheListMenuAsVariants) {
    struct Case {
        const char* name;
        bool card_menu;
        bool free_kick;
        Ids hand;
        // Where choosing "pass" leads: its target step, or its variants in a list menu.
        const char* after_pass;
        Ids then_shown;
    };
    const Ids targets{"player:Mate", "area:forward"};
    // "drive_pass" follows "pass" in both card hands. "wall_pass" follows "one_two" at the free
    // kick, where that command is offered. "dribble" is there only in open play. The list menus
    // show none of the specials at first and bring "drive_pass" up after "pass" is chosen.
    const Case cases[] = {
        // In open play the special of a one-two, which is not offered, joins at the end.
        {"card hand, open play", true, false,
         Ids{"pass", "drive_pass", "dribble", "shoot", "wall_pass"}, "attack_target", targets},
        {"card hand, free kick", true, true,
         Ids{"pass", "drive_pass", "one_two", "wall_pass", "shoot"}, "restart_target", targets},
        {"list menu, open play", false, false, Ids{"pass", "dribble", "shoot"}, "attack_variant",
         Ids{"pass", "drive_pass"}},
        {"list menu, free kick", false, true, Ids{"pass", "one_two", "shoot"}, "restart_variant",
         Ids{"pass", "drive_pass"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierField field;
        if (!c.card_menu) field.use_list_menu();
        field.carrier->special_move_ids = {"drive_pass", "wall_pass"};
        field.carrier->set_global_position({600, 190});
        // Started at the spot where he stands and before the press. With the free kick pending,
        // the later steps are named "restart_target" and "restart_variant" in place of their
        // "attack_" counterparts.
        if (c.free_kick) field.command_mode->begin_free_kick(field.carrier, nullptr, {600, 190});
        ASSERT_TRUE(field.press(field.carrier));
        EXPECT_EQ(field.shown_ids(), c.hand);

        field.choose(field.option("pass"));
        EXPECT_EQ(field.command_mode->get_active_decision_phase(), c.after_pass);
        EXPECT_EQ(field.shown_ids(), c.then_shown);
    }
}

TEST(AttackFlow, TheCardHandGoesStraightToTheTargetOfAPass) {
    CarrierField field;
    // With a special for the pass in hand, a list menu would ask for the variant next. The card
    // hand has already shown it as a card of its own, so the plain pass goes directly to its
    // target.
    field.carrier->special_move_ids = {"drive_pass"};
    ASSERT_TRUE(field.press(field.carrier));
    field.choose(field.option("pass"));
    const auto session = field.command_mode->get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->phase, "attack_target");
    EXPECT_EQ(session->prompt, "Pass Target");
    EXPECT_TRUE(field.command_mode->calls.empty());

    // The chosen target plays the pass once the menu is closed.
    field.choose(field.option("area:forward"));
    EXPECT_FALSE(field.command_mode->is_active);
    // An ASSERT, because calls[0] is read next and needs at least one recorded call.
    ASSERT_EQ(field.played(), (Ids{"perform Carrier pass"}));
    // The pause state was recorded when the play was called. False means the tree was already
    // running again by then.
    EXPECT_FALSE(field.command_mode->calls[0].tree_paused);
}

TEST(AttackFlow, ACommandWithoutATargetIsPlayedAtOnceAndAShotGoesToTheAim) {
    CarrierField field;
    field.carrier->set_global_position({600, 190});
    ASSERT_TRUE(field.press(field.carrier));
    field.choose(field.option("shoot"));
    EXPECT_TRUE(field.command_mode->is_shot_aim_active());
    EXPECT_EQ(field.command_mode->get_active_decision_phase(), "attack_target");
    // Leaves the aim without shooting, so that the carrier can press again. The final check
    // expects the dribble as the only play, which also proves that the aim left none behind.
    field.command_mode->close_menu(true);

    ASSERT_TRUE(field.press(field.carrier));
    field.choose(field.option("dribble"));
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_EQ(field.played(), (Ids{"perform Carrier dribble"}));
}

TEST(AttackFlow, ACancelPlaysNothingAndTheCarrierMayAskAgain) {
    CarrierField field;
    ASSERT_TRUE(field.press(field.carrier));
    field.choose(field.option("pass"));
    // The cancel comes at the target step, not in the first menu. It ends the whole decision and
    // does not go back to the command list.
    field.command_mode->on_cancelled();
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.services.tree.is_paused());
    EXPECT_TRUE(field.command_mode->calls.empty());
    // A failed-decision cooldown would refuse this press in open play, so a cancel must not leave
    // him with one.
    EXPECT_TRUE(field.press(field.carrier));
}

// Calls build_target_context directly, without a menu, to see which settings each kind of target
// adds to the play.
TEST(AttackFlow, TheTargetContextCarriesTheSetPieceAndTheAimedShot) {
    CarrierField field;
    CommandMode& mode = *field.command_mode;
    const auto pass = DataLoader::instance()->get_command("pass");
    const auto shoot = DataLoader::instance()->get_command("shoot");
    const auto teammate = CommandTargetOption::make_teammate(field.mate);

    // A teammate is the target and nothing more, at a corner too.
    mode.begin_corner_kick(field.carrier, {806, 20}, "SPAIN");
    const AttackFlow& flow = *mode.attack_flow;
    engine::Dictionary context =
        flow.build_target_context(&mode, field.carrier, pass, engine::Variant(teammate));
    // The full key list is compared: even with the corner pending, PHASE must not slip in beside a
    // teammate.
    EXPECT_EQ(context.keys(), (std::vector<std::string>{command_context::TARGET}));
    EXPECT_EQ(context.get(command_context::TARGET).as_object<Player>(), field.mate);

    // A corner area brings the corner's settings.
    const auto corner_area =
        CommandTargetOption::make_area("area:corner_near_post", "Near", {780, 160}, "");
    context = flow.build_target_context(&mode, field.carrier, pass, engine::Variant(corner_area));
    EXPECT_EQ(context.get(command_context::PHASE).as_string(), "corner_kick");
    // The corner is cleared before the penalty begins, so the phase read below comes from the
    // penalty and not from a leftover corner.
    mode.clear_corner_kick();

    // The penalty aim: the penalty's settings over the aimed shot's.
    field.give_ball(field.carrier);
    mode.begin_penalty_kick(field.carrier, nullptr);
    const auto aim = CommandTargetOption::make_area(CommandMode::PENALTY_SHOT_AIM_OPTION_ID, "Aim",
                                                    {806, 170}, "");
    context = flow.build_target_context(&mode, field.carrier, shoot, engine::Variant(aim));
    EXPECT_EQ(context.get(command_context::PHASE).as_string(), "penalty_kick");
    EXPECT_TRUE(context.get(command_context::SHOT_AIM_BONUS_ENABLED).as_bool());
    // Compared with the lane that the targeting itself gives for the same aim point, so this test
    // does not fix the lane's name.
    EXPECT_EQ(context.get(command_context::SHOT_TARGET_LANE).as_string(),
              mode.targeting->get_penalty_shot_lane(field.carrier, {806, 170}));

    // Without a target the context is empty, even though the penalty is still pending.
    EXPECT_TRUE(flow.build_target_context(&mode, field.carrier, shoot, engine::Variant()).empty());
}

TEST(AttackFlow, ACpuCarrierPlaysAtOnceWithoutAMenu) {
    CarrierField field;
    field.carrier->control_scheme = ControlScheme::CPU;
    // The ids are passed in directly, where a human would pick from the menu, and the play is
    // recorded before the call returns.
    EXPECT_TRUE(field.command_mode->perform_cpu_attack_action(field.carrier, {"dribble"}));
    EXPECT_EQ(field.played(), (Ids{"perform Carrier dribble"}));
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.command_mode->calls[0].tree_paused);
}

TEST(AttackFlow, ACpuCarrierIsRefusedWhileHeMayNotPlay) {
    struct Case {
        const char* name;
        void (*arrange)(CarrierField&);
    };
    const Case cases[] = {
        {"a decision open",
         [](CarrierField& f) {
             // The open decision belongs to the mate, not to the carrier who wants to play: a
             // decision of another player is enough to refuse him.
             f.command_mode->open_decision_session_menu("x", "attack", "Other", f.mate,
                                                        engine::Array{f.command("pass")}, true,
                                                        true, {}, ControlScheme::P1);
         }},
        {"another's throw-in pending",
         [](CarrierField& f) {
             // As in the menu test above, the ball goes to the mate for the start of the throw-in
             // and then back, so that the carrier is not refused for lacking it.
             f.give_ball(f.mate);
             f.command_mode->begin_throw_in(f.mate, {420, 20}, "SPAIN");
             f.give_ball(f.carrier);
         }},
        {"failed-decision cooldown",
         [](CarrierField& f) { f.command_mode->apply_failed_decision_cooldown(f.carrier); }},
        {"without the ball", [](CarrierField& f) { f.give_ball(f.mate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierField field;
        // Set before arrange, so the carrier is a CPU player in every row and each refusal comes
        // from the row's own obstacle.
        field.carrier->control_scheme = ControlScheme::CPU;
        c.arrange(field);
        EXPECT_FALSE(field.command_mode->perform_cpu_attack_action(field.carrier, {"pass"}));
        EXPECT_TRUE(field.command_mode->calls.empty());
    }
}

}  // namespace
}  // namespace game
