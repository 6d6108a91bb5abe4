#include "game/scenes/command_mode/command_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;
using testing::options_of;
using Session = DecisionSession;

// The command-mode field with the menu signals of the event bus logged.
struct MenuField : CommandModeField {
    MenuField() {
        services.events->command_menu_opened.connect(
            [this](Player*, const std::string& prompt) { log.push_back("opened " + prompt); });
        services.events->command_menu_closed.connect([this] { log.push_back("closed"); });
    }

    bool open_attack_menu(Player* player, const engine::Array& options,
                          const engine::Dictionary& context = engine::Dictionary()) {
        return command_mode->open_decision_session_menu(Session::KIND_ATTACK, Session::PHASE_ATTACK,
                                                        "Choose Command", player, options, true,
                                                        true, context);
    }

    void use_timed_list_menu() {
        services.settings->set_card_command_menu_enabled(false);
        services.settings->set_pixel_command_menu_enabled(true);
    }

    bool paused() const { return services.tree.is_paused(); }
    CommandOverlay* overlay() const { return command_mode->get_overlay(); }

    std::vector<std::string> log;
};

TEST(CommandMode, AMenuPausesTheMatchUntilItClosesAndCommandModeKeepsRunning) {
    MenuField field;
    Player* human = field.spawn_human();
    ASSERT_TRUE(field.open_attack_menu(human, options_of({make_command("pass")})));

    EXPECT_TRUE(field.command_mode->is_active);
    EXPECT_TRUE(field.paused());
    EXPECT_TRUE(field.command_mode->can_process());
    EXPECT_FALSE(human->can_process());
    ASSERT_NE(field.overlay(), nullptr);
    EXPECT_TRUE(field.overlay()->is_visible());
    EXPECT_EQ(field.overlay()->commands.size(), 1u);
    EXPECT_TRUE(field.command_mode->is_card_menu_visible_for_touch());
    EXPECT_EQ(field.log, (std::vector<std::string>{"opened Choose Command"}));

    const auto session = field.command_mode->get_active_decision_session();
    field.command_mode->close_menu();
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_FALSE(field.overlay()->is_visible());
    EXPECT_EQ(session->phase, "complete");
    EXPECT_EQ(field.command_mode->get_active_decision_session(), nullptr);

    // Closing with nothing open still lets play run, but announces nothing.
    field.services.tree.set_paused(true);
    field.command_mode->close_menu(true);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.log, (std::vector<std::string>{"opened Choose Command", "closed"}));
}

TEST(CommandMode, ASubMenuStaysInTheSameDecisionAndTheNextDecisionGetsANewId) {
    MenuField field;
    Player* human = field.spawn_human();
    Player* defender = field.spawn("SPAIN", {320, 190});
    engine::Dictionary context;
    context.set(Session::CONTEXT_ATTACKER, human);
    context.set(Session::CONTEXT_DEFENDERS, engine::Array{defender});
    ASSERT_TRUE(field.open_attack_menu(human, options_of({make_command("dribble")}), context));
    const auto session = field.command_mode->get_active_decision_session();
    const int64_t id = session->id;

    ASSERT_TRUE(field.command_mode->transition_decision_session_menu(
        Session::PHASE_ATTACK_VARIANT, "Variants", human,
        options_of({make_command("dribble"), make_command("special_cheap", 20, true)}), true));

    EXPECT_EQ(field.command_mode->get_active_decision_session(), session);
    EXPECT_EQ(session->id, id);
    EXPECT_EQ(field.command_mode->get_active_session_kind(), "attack");
    EXPECT_EQ(field.command_mode->get_active_decision_phase(), "attack_variant");
    EXPECT_EQ(field.command_mode->get_active_decision_attacker(), human);
    EXPECT_EQ(field.command_mode->get_active_decision_defenders().size(), 1u);
    EXPECT_EQ(field.overlay()->commands.size(), 2u);
    EXPECT_EQ(field.log, (std::vector<std::string>{"opened Choose Command", "opened Variants"}));

    field.command_mode->close_menu();
    ASSERT_TRUE(field.open_attack_menu(human, options_of({make_command("pass")})));
    EXPECT_EQ(field.command_mode->get_active_decision_session()->id, id + 1);
    EXPECT_EQ(field.log, (std::vector<std::string>{"opened Choose Command", "opened Variants",
                                                   "closed", "opened Choose Command"}));
}

TEST(CommandMode, AShotAimHidesTheMenuInTheSameDecisionAndEndsAfterTwoSeconds) {
    MenuField field;
    Player* human = field.spawn_human();
    const auto shot = make_command("shoot");
    ASSERT_TRUE(field.open_attack_menu(human, options_of({shot})));
    const auto session = field.command_mode->get_active_decision_session();

    field.command_mode->transition_decision_session_shot_aim(Session::PHASE_ATTACK_TARGET,
                                                             "Shoot Target", human, shot, true);

    EXPECT_TRUE(field.command_mode->is_shot_aim_active());
    EXPECT_TRUE(field.paused());
    EXPECT_FALSE(field.overlay()->is_visible());
    EXPECT_FALSE(field.command_mode->is_card_menu_visible_for_touch());
    EXPECT_EQ(field.command_mode->get_active_decision_session(), session);
    EXPECT_EQ(field.command_mode->get_active_decision_target_command(), shot);
    EXPECT_EQ(field.command_mode->get_decision_deadline_msec(), CommandModeField::now() + 2000);
    EXPECT_EQ(field.log,
              (std::vector<std::string>{"opened Choose Command", "opened Shoot Target"}));

    CommandModeField::wait_ms(1900);
    field.step();
    EXPECT_TRUE(field.command_mode->is_active);
    CommandModeField::wait_ms(100);
    field.step();
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.command_mode->is_shot_aim_active());
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.log.back(), "closed");
}

TEST(CommandMode, OnlyATimedListMenuGetsADeadline) {
    struct Case {
        const char* name;
        bool card_menu;
        bool pixel_list;
        bool use_timeout;
        bool timed;
    };
    const Case cases[] = {
        {"default settings", true, false, true, false},
        {"card menu with the pixel list on", true, true, true, false},
        {"pixel list", false, true, true, true},
        {"pixel list, menu without time-out", false, true, false, false},
        {"clear list", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuField field;
        field.services.settings->set_card_command_menu_enabled(c.card_menu);
        field.services.settings->set_pixel_command_menu_enabled(c.pixel_list);
        Player* human = field.spawn_human();
        ASSERT_TRUE(field.command_mode->open_decision_session_menu(
            Session::KIND_ROUTE_CUT, Session::PHASE_ROUTE_CUT, "Cut Pass", human,
            options_of({make_command("intercept")}), false, c.use_timeout));
        const int64_t expected = c.timed ? CommandModeField::now() + 2600 : 0;
        EXPECT_EQ(field.command_mode->get_decision_deadline_msec(), expected);
        EXPECT_EQ(field.command_mode->get_active_decision_session()->decision_deadline_msec,
                  expected);

        CommandModeField::wait_ms(10000);
        field.step();
        EXPECT_EQ(field.command_mode->is_active, !c.timed);
    }
}

// The menu's deadline runs on the tick counter, the player's windows on play time, which the
// open menu holds: a window with 200 ms left when the menu opened has 200 ms left after it.
TEST(CommandMode, AnOpenMenuHoldsPlayTimeWhileItsDeadlineRunsOn) {
    MenuField field;
    field.use_timed_list_menu();
    Player* human = field.spawn_human();
    human->duel_immunity_until = engine::Clock::play_msec() + 200;
    ASSERT_TRUE(field.command_mode->open_decision_session_menu(
        Session::KIND_ROUTE_CUT, Session::PHASE_ROUTE_CUT, "Cut Pass", human,
        options_of({make_command("intercept")}), false));
    const int64_t opened_play = engine::Clock::play_msec();

    field.step(150);  // two and a half seconds in the menu
    EXPECT_TRUE(field.command_mode->is_active);
    EXPECT_EQ(engine::Clock::play_msec(), opened_play);
    for (int i = 0; i < 20 && field.command_mode->is_active; ++i) field.step();
    EXPECT_FALSE(field.command_mode->is_active) << "its deadline came on the tick counter";
    EXPECT_LE(engine::Clock::play_msec() - opened_play, 17) << "the closing frame at most";
    EXPECT_TRUE(human->has_duel_immunity());

    field.step(12);
    EXPECT_FALSE(human->has_duel_immunity()) << "the rest of its 200 ms ran in play";
}

TEST(CommandMode, ATimeOutTakesTheFirstOptionThePlayerCanAffordFromTheHighlight) {
    MenuField field;
    field.use_timed_list_menu();
    Player* human = field.spawn_human(30.0);
    const auto dear = make_command("special_dear", 40, true);
    const auto cheap = make_command("special_cheap", 20, true);
    const auto pass = make_command("pass");
    ASSERT_TRUE(
        field.command_mode->open_menu("Choose", human, options_of({dear, cheap, pass}), true));
    ASSERT_EQ(field.overlay()->selected_index, 0);

    // A frame's step advances the clock too.
    CommandModeField::wait_ms(2500);
    field.step();
    ASSERT_TRUE(field.command_mode->is_active);
    CommandModeField::wait_ms(100);
    field.step();

    EXPECT_FALSE(field.command_mode->is_active);
    ASSERT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(field.command_mode->calls[0].entry, "perform");
    EXPECT_EQ(field.command_mode->calls[0].command, cheap);
    // The menu is closed and play runs again before the command is played.
    EXPECT_FALSE(field.command_mode->calls[0].tree_paused);
}

TEST(CommandMode, ATimeOutWithNothingAffordableEndsTheDecisionAndPlaysNothing) {
    MenuField field;
    field.use_timed_list_menu();
    Player* human = field.spawn_human(30.0);
    ASSERT_TRUE(field.command_mode->open_menu("Choose", human,
                                              options_of({make_command("special_dear", 40, true),
                                                          make_command("special_cheap", 20, true)}),
                                              true));
    const auto session = field.command_mode->get_active_decision_session();
    human->spirit = 0.0;

    CommandModeField::wait_ms(2600);
    field.step();

    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(session->phase, "complete");
    EXPECT_TRUE(field.command_mode->calls.empty());
}

TEST(CommandMode, TheOverlaysChoiceIsRefusedWhenUnaffordableAndACancelPlaysNothing) {
    MenuField field;
    Player* human = field.spawn_human(30.0);
    const auto dear = make_command("special_dear", 40, true);
    const auto cheap = make_command("special_cheap", 20, true);
    ASSERT_TRUE(field.command_mode->open_menu("Choose", human, options_of({dear, cheap}), true));

    field.overlay()->command_selected.emit(dear);
    EXPECT_TRUE(field.command_mode->is_active);
    EXPECT_TRUE(field.command_mode->calls.empty());

    field.overlay()->command_selected.emit(cheap);
    EXPECT_FALSE(field.command_mode->is_active);
    ASSERT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(field.command_mode->calls[0].command, cheap);

    ASSERT_TRUE(field.command_mode->open_menu("Choose", human, options_of({cheap}), true));
    const auto session = field.command_mode->get_active_decision_session();
    field.overlay()->cancelled.emit();
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(session->phase, "cancelled");
    EXPECT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(human->spirit, 30.0);
}

TEST(CommandMode, TheHandsKeysReachTheDecisionWhileTheMatchStaysPaused) {
    MenuField field;
    engine::Input& input = engine::Input::singleton();
    input.reset();
    input.attach(field.services.tree);
    auto press = [&](const char* action) {
        input.action_press(action);
        field.step();
        input.action_release(action);
    };
    Player* human = field.spawn_human();
    const auto pass = make_command("pass");
    const auto dribble = make_command("dribble");
    ASSERT_TRUE(field.command_mode->open_menu("Choose", human, options_of({pass, dribble}), true));
    field.step();  // the opening frame reads no keys

    press("p1_right");
    press("p1_shoot");
    // The played card flies for 0.36 s before the choice is reported.
    EXPECT_TRUE(field.command_mode->calls.empty());
    EXPECT_TRUE(field.paused());
    field.step(23);
    ASSERT_EQ(field.command_mode->calls.size(), 1u);
    EXPECT_EQ(field.command_mode->calls[0].command, dribble);
    EXPECT_FALSE(field.paused());

    ASSERT_TRUE(field.command_mode->open_menu("Choose", human, options_of({pass}), true));
    field.step();
    press("p1_pass");
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.command_mode->calls.size(), 1u);
    input.reset();
}

TEST(CommandMode, AMenuWithNoOptionTheHumanCouldTakeIsNotOpened) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CommandResource>> options;
        bool cooling_down;
    };
    const auto dear = make_command("special_dear", 40, true);
    const Case cases[] = {
        {"empty list", {}, false},
        {"nothing affordable", {dear, make_command("special_more", 60, true)}, false},
        {"everything cooling down", {make_command("special_free", 0, true)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuField field;
        Player* human = field.spawn_human(30.0);
        if (c.cooling_down) human->start_command_cooldown(c.options[0].get());
        EXPECT_FALSE(field.open_attack_menu(human, options_of(c.options)));
        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_FALSE(field.paused());
        EXPECT_EQ(field.command_mode->get_active_decision_session(), nullptr);
        EXPECT_TRUE(field.log.empty());
    }
}

TEST(CommandMode, TheOverlayHangsUnderTheCurrentHudAndIsMadeAgainWhenThatHudGoes) {
    MenuField field;
    Player* human = field.spawn_human();
    auto* first_hud = field.services.tree.get_root()->make_child<engine::Node>("Hud");
    first_hud->add_to_group(CommandMode::COMMAND_MODAL_HOST_GROUP);
    ASSERT_TRUE(field.open_attack_menu(human, options_of({make_command("pass")})));
    CommandOverlay* first_overlay = field.overlay();
    EXPECT_EQ(first_overlay->get_parent(), first_hud);
    field.command_mode->close_menu();

    first_hud->queue_free();
    field.step();
    EXPECT_EQ(field.overlay(), nullptr);
    auto* second_hud = field.services.tree.get_root()->make_child<engine::Node>("Hud");
    second_hud->add_to_group(CommandMode::COMMAND_MODAL_HOST_GROUP);
    ASSERT_TRUE(field.open_attack_menu(human, options_of({make_command("pass")})));
    ASSERT_NE(field.overlay(), nullptr);
    EXPECT_EQ(field.overlay()->get_parent(), second_hud);
    field.overlay()->cancelled.emit();
    EXPECT_FALSE(field.command_mode->is_active);
}

TEST(CommandMode, TheHumanDecidesForHisCountrysKeeperUnlessNoHumanPlays) {
    CommandModeField field;
    Player* own_keeper = field.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* other_keeper = field.spawn("SPAIN", {790, 190}, PlayerRole::GOALIE);
    CommandMode* mode = field.command_mode;

    field.services.manager->player_setup = {"FRANCE", ""};
    EXPECT_EQ(mode->get_keeper_decision_scheme(own_keeper), ControlScheme::P1);
    EXPECT_EQ(mode->get_keeper_decision_scheme(other_keeper), ControlScheme::CPU);
    EXPECT_EQ(mode->get_keeper_decision_scheme(nullptr), ControlScheme::CPU);

    field.services.manager->player_setup = {"", ""};
    EXPECT_EQ(mode->get_keeper_decision_scheme(own_keeper), ControlScheme::CPU);
    own_keeper->control_scheme = ControlScheme::P1;
    EXPECT_EQ(mode->get_keeper_decision_scheme(own_keeper), ControlScheme::P1);
}

TEST(CommandMode, ReachToAnAirBallGrowsWithATallBodyOnly) {
    CommandModeField field;
    struct Case {
        const char* name;
        PlayerRole role;
        double body_scale;
        double distance;
        bool reaches;
    };
    const Case cases[] = {
        {"tall player at his reach", PlayerRole::OFFENSE, 1.1, 72.68, true},
        {"tall player beyond it", PlayerRole::OFFENSE, 1.1, 72.7, false},
        {"small player at the base reach", PlayerRole::DEFENSE, 0.9, 72.0, true},
        {"small player beyond it", PlayerRole::DEFENSE, 0.9, 72.01, false},
        {"goalkeeper next to the ball", PlayerRole::GOALIE, 1.0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* player = field.spawn("FRANCE", {425.0 - c.distance, 190.0}, c.role);
        player->body_scale = c.body_scale;
        EXPECT_EQ(field.command_mode->can_player_reach_aerial_ball(player, field.ball), c.reaches);
    }
    EXPECT_FALSE(field.command_mode->can_player_reach_aerial_ball(nullptr, field.ball));
}

TEST(CommandMode, ThePenaltyAreaReachesFromTheGoalLineAndAroundItsCentreEdgesIncluded) {
    CommandModeField field;
    const Goal* goal = field.away_goal;
    const engine::Vector2 centre{goal->get_global_position().x,
                                 goal->get_center_target_position().y};
    struct Case {
        const char* name;
        engine::Vector2 offset;
        bool inside;
    };
    const Case cases[] = {
        {"on the goal line", {0.0, 0.0}, true},        {"at its far corner", {-92.0, 72.0}, true},
        {"at the other corner", {-92.0, -72.0}, true}, {"a step too deep", {-92.01, 0.0}, false},
        {"a step too wide", {-10.0, 72.01}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandMode::is_in_penalty_area(goal, centre + c.offset), c.inside);
    }
    EXPECT_FALSE(CommandMode::is_in_penalty_area(nullptr, centre));
}

TEST(CommandMode, ALostDuelLocksThePlayerForTwoSecondsAndHeRecoversForOne) {
    CommandModeField field;
    Player* player = field.spawn("FRANCE", {300, 190});
    field.step();
    const int64_t lost_at = CommandModeField::now();
    field.command_mode->apply_failed_decision_cooldown(player);
    field.step();
    EXPECT_TRUE(field.command_mode->is_failed_decision_locked(player));
    EXPECT_EQ(player->current_state_id, Player::State::RECOVERING);

    CommandModeField::wait_ms(lost_at + 1100 - CommandModeField::now());
    field.step();
    EXPECT_NE(player->current_state_id, Player::State::RECOVERING);
    EXPECT_TRUE(field.command_mode->is_failed_decision_locked(player));

    CommandModeField::wait_ms(lost_at + 2000 - CommandModeField::now());
    EXPECT_FALSE(field.command_mode->is_failed_decision_locked(player));
    EXPECT_FALSE(field.command_mode->is_failed_decision_locked(nullptr));
}

TEST(CommandMode, ANewMatchForgetsTheRestartsOfTheLastOne) {
    CommandModeField field;
    Player* taker = field.spawn("FRANCE", {300, 190});
    field.command_mode->begin_throw_in(taker, {300, 56}, "SPAIN");
    field.command_mode->begin_corner_kick(taker, {800, 56}, "SPAIN");
    ASSERT_TRUE(field.command_mode->get_pending_throw_in().pending);

    field.services.manager->start_game();

    EXPECT_FALSE(field.command_mode->get_pending_throw_in().pending);
    EXPECT_FALSE(field.command_mode->get_pending_corner_kick().pending);
    EXPECT_EQ(field.command_mode->get_pending_throw_in().taker.get(), nullptr);
}

}  // namespace
}  // namespace game
