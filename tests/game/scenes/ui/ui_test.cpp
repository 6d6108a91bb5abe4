/*
 * Drives the match HUD through a HudField and reads back its labels, colours, banner and event
 * log. A test changes the clock, the goals or a player, or emits a game event, then steps frames
 * where the HUD needs them and compares texts. Goal tests follow one order: goal_scored announces
 * the goal, increase_score changes the match, and score_changed makes the HUD write banner and log
 * from both. The country passed first to goal_scored, and to increase_score, is the side that
 * conceded, so "SPAIN" adds a goal for FRANCE, the home side.
 */
#include "game/scenes/ui/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/anim/animation_player.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/ui/hud_field.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"
#include "game/utils/time_helper.h"

namespace game {
namespace {

using testing::HudField;

const engine::Color WHITE{1, 1, 1, 1};

// Alpha is left out, so a label that is fading still counts as having the same tint.
bool same_color(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The test neither steps nor emits anything before reading, so these texts must be there as soon
// as the field is built.
TEST(HudReady, HostsCommandModeAndShowsTheMatchAtOnce) {
    HudField hud;
    EXPECT_TRUE(hud.ui->is_in_group(CommandMode::COMMAND_MODAL_HOST_GROUP));
    EXPECT_EQ(hud.ui->score_label->get_text(), "0 - 0");
    EXPECT_EQ(hud.ui->time_label->get_text(), "02 : 00");
    EXPECT_EQ(hud.ui->home_country_label->get_text(), "FRA");
    EXPECT_EQ(hud.ui->away_country_label->get_text(), "ESP");
    EXPECT_NE(hud.ui->home_flag_texture->get_texture(), nullptr);
    EXPECT_EQ(hud.ui->player_label->get_text(), "");
}

TEST(HudCountryCode, ThreeLettersUpperCasedExceptSpain) {
    // SPAIN is the special case, since its first three letters would give SPA. "us" shows that a
    // name shorter than three letters is used whole, and "England" that the case of the input does
    // not matter.
    const struct {
        const char* country;
        const char* code;
    } cases[] = {{"SPAIN", "ESP"}, {"ARGENTINA", "ARG"}, {"us", "US"}, {"England", "ENG"}};
    for (const auto& c : cases) EXPECT_EQ(UI::get_country_code(c.country), c.code) << c.country;
}

TEST(HudClock, OnlyAMatchInOvertimeReadsOvertimeInYellow) {
    HudField hud;
    // Exactly zero is still normal time: the clock reads 00 : 00 in white.
    hud.services.manager->time_left = 0.0;
    hud.services.step();
    EXPECT_EQ(hud.ui->time_label->get_text(), "00 : 00");
    EXPECT_TRUE(same_color(hud.ui->time_label->get_font_color(), WHITE));

    // Time ran out in the last frame of a match decided in normal time.
    hud.services.manager->time_left = -0.01;
    // A clock below zero is not enough for the overtime text. This match ended without passing
    // through OVERTIME, so the label stays at 00 : 00.
    hud.services.manager->switch_state(GameManager::State::GAMEOVER);
    hud.services.step(2);
    EXPECT_EQ(hud.ui->time_label->get_text(), "00 : 00");

    hud.services.manager->switch_state(GameManager::State::OVERTIME);
    hud.services.step(2);
    EXPECT_EQ(hud.ui->time_label->get_text(), "OVERTIME!");
    // Any tint other than white passes; the exact shade is not pinned here.
    EXPECT_FALSE(same_color(hud.ui->time_label->get_font_color(), WHITE));
    // State and clock are now the same as in the earlier GAMEOVER check (-0.01), yet the text
    // differs. The HUD therefore has to know that overtime was played and cannot decide from the
    // current state alone.
    hud.services.manager->switch_state(GameManager::State::GAMEOVER);
    hud.services.step(2);
    EXPECT_EQ(hud.ui->time_label->get_text(), "OVERTIME!") << "after the golden goal";
}

TEST(HudClock, TheLabelTurnsWithEverySecondAndHoldsWithinOne) {
    // One HUD serves the whole list, so a label that failed to refresh would still show the
    // previous entry. 61.5 and 61.01 lie within one second, 60.99 crosses into another, and the
    // last step from 58.5 to 125.0 checks that the label also follows a clock that jumps up.
    HudField hud;
    // A hair below a full minute, the division already reads the next minute.
    for (double time_left : {61.5, 61.01, 60.99, 60.0 - 1e-15, 59.999, 59.0, 58.5, 125.0}) {
        hud.services.manager->time_left = time_left;
        hud.services.step();
        // The expected text comes from TimeHelper itself, so this checks that the label agrees
        // with the helper, not how the time is formatted.
        EXPECT_EQ(hud.ui->time_label->get_text(), TimeHelper::get_time_text(time_left))
            << time_left;
    }
}

TEST(HudMatchState, LateInTheMatchItTellsTheFocusSideWhatItNeeds) {
    // The number is the focus side's goals minus the other side's. At 2 - 1 FRANCE reads PROTECT
    // +1 while SPAIN, the away side, reads CHASE -1. The 30.0 and 33.0 rows with the score at 0 -
    // 2 enclose the moment when the text starts to appear, and the 0.0 row shows it is still there
    // when the clock is empty.
    const struct {
        const char* human;
        int home_goals, away_goals;
        double time_left;
        const char* text;
    } cases[] = {
        {"FRANCE", 1, 1, 30.0, "NEXT GOAL"},  {"FRANCE", 0, 2, 30.0, "CHASE -2"},
        {"FRANCE", 2, 1, 30.0, "PROTECT +1"}, {"SPAIN", 2, 1, 30.0, "CHASE -1"},
        {"FRANCE", 0, 2, 33.0, ""},           {"FRANCE", 2, 0, 0.0, "PROTECT +2"},
        {"", 0, 1, 10.0, "CHASE -1"},          // no human, no carrier: the home side
        {"GERMANY", 0, 1, 10.0, "NEXT GOAL"},  // a focus side that does not play
    };
    for (const auto& c : cases) {
        // A new field for each row keeps a carrier or a text from one row out of the next.
        HudField hud;
        hud.services.manager->player_setup = {c.human, ""};
        // The goals are written straight into the match without score_changed, so the step alone
        // has to bring the label up to date.
        hud.match().goals_home = c.home_goals;
        hud.match().goals_away = c.away_goals;
        hud.services.manager->time_left = c.time_left;
        hud.services.step();
        EXPECT_EQ(hud.ui->match_state_label->get_text(), c.text) << c.human << c.time_left;
        // An empty text must also hide the label, not just leave it blank.
        EXPECT_EQ(hud.ui->match_state_label->is_visible(), std::string(c.text) != "");
    }
}

TEST(HudMatchState, WithoutAHumanTheCarriersSideIsTheFocusAndOvertimeIsGoldenGoal) {
    HudField hud;
    // The carrier plays for the side that is behind. With FRANCE leading 1 - 0 his side needs
    // CHASE -1, whereas falling back to the home side would give PROTECT +1.
    auto carrier = hud.player("Away", "SPAIN");
    hud.match().goals_home = 1;
    hud.services.manager->time_left = 10.0;
    hud.events().ball_possessed.emit(carrier.get());
    hud.services.step();
    EXPECT_EQ(hud.ui->get_match_state_text(), "CHASE -1");

    // With 170 seconds left, normal time would show nothing, as 33 seconds is already too early.
    // GOLDEN GOAL must therefore come from the state and not from the clock.
    hud.services.manager->time_left = 170.0;
    hud.services.manager->switch_state(GameManager::State::OVERTIME);
    hud.services.step(2);
    EXPECT_EQ(hud.ui->match_state_label->get_text(), "GOLDEN GOAL");
}

TEST(HudCarrierLine, NameAndGutsRoundedAndHeldToTheMaximum) {
    HudField hud;
    auto carrier = hud.player("Leo");
    carrier->max_spirit = 100.0;
    // A half rounds up: 57.5 reads G58. The later values lie outside the range on both sides, so
    // 130 reads G100 and -3 reads G0.
    carrier->spirit = 57.5;
    hud.events().ball_possessed.emit(carrier.get());
    EXPECT_EQ(hud.ui->player_label->get_text(), "Leo G58") << "shown at once";
    carrier->spirit = 130.0;
    hud.services.step();
    EXPECT_EQ(hud.ui->player_label->get_text(), "Leo G100");
    carrier->spirit = -3.0;
    hud.services.step();
    EXPECT_EQ(hud.ui->player_label->get_text(), "Leo G0");

    // The player is destroyed while the HUD still counts him as the carrier. The next step must
    // notice that he is gone before reading his spirit, and falls back to the bare name.
    carrier.reset();
    hud.services.step();
    EXPECT_EQ(hud.ui->player_label->get_text(), "Leo") << "a carrier gone keeps his name";
    hud.events().ball_released.emit();
    EXPECT_EQ(hud.ui->player_label->get_text(), "");
    // Releasing the ball clears the label but not the remembered name, which a goal without an
    // announced scorer falls back on.
    EXPECT_EQ(hud.ui->last_ball_carrier, "Leo");

    // The same line as before the loose ball is written again.
    auto again = hud.player("Leo");
    again->max_spirit = 100.0;
    // Zero spirit gives "Leo G0", the last line that carried a number. A HUD that skips unchanged
    // texts must forget the old one on release, or the label would stay empty here.
    again->spirit = 0.0;
    hud.events().ball_possessed.emit(again.get());
    hud.services.step();
    EXPECT_EQ(hud.ui->player_label->get_text(), "Leo G0");
}

TEST(HudCarrierLine, ARefusedSprintFlashesRedAndWhiteThenASprintIsBlue) {
    HudField hud;
    auto carrier = hud.player("Leo");
    hud.events().ball_possessed.emit(carrier.get());
    carrier->trigger_sprint_feedback();
    int red = 0, white = 0;
    for (int frame = 0; frame < 24; ++frame) {
        hud.services.step();
        const engine::Color tint = hud.ui->player_label->get_font_color();
        // Time is cut into slices of SPRINT_WARNING_FLASH_MS: slice 0 is tinted, slice 1 white,
        // slice 2 tinted again. The test reads the clock after the step, so the tint has to match
        // the slice of that same frame.
        const bool even_step = (HudField::now() / UI::SPRINT_WARNING_FLASH_MS) % 2 == 0;
        EXPECT_EQ(same_color(tint, WHITE), !even_step) << "at " << HudField::now();
        (same_color(tint, WHITE) ? white : red)++;
    }
    // Both counts must be above zero, which shows that the 24 frames covered both phases of the
    // flash.
    EXPECT_GT(red, 0);
    EXPECT_GT(white, 0);

    // Half a second later, with the sprint running, the label has the steady sprint tint instead
    // of the flash.
    hud.run_ms(500);
    carrier->sprint_active = true;
    hud.services.step();
    EXPECT_TRUE(same_color(hud.ui->player_label->get_font_color(), {0.62f, 0.9f, 1.0f, 1}));
}

TEST(HudGoal, TheBannerNamesTheScorerAndTheEventAddsTheCommandAndScore) {
    HudField hud;
    auto scorer = hud.player("Leo");
    // The goal is announced before the score changes, so the HUD keeps scorer and command as
    // pending context until score_changed uses them up. That is why has_pending_goal_context is
    // false further down.
    hud.events().goal_scored.emit("SPAIN", "FRANCE", scorer.get(), HudField::command("Volley"));
    hud.match().increase_score("SPAIN");
    hud.events().score_changed.emit();
    hud.services.step(30);
    EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), "Leo SCORED!");
    EXPECT_EQ(hud.ui->score_info_label->get_text(), "FRANCE LEADS 1 - 0");
    EXPECT_TRUE(hud.ui->goal_banner->is_visible());
    EXPECT_TRUE(hud.ui->goal_scorer_label->is_visible());
    EXPECT_EQ(hud.ui->score_label->get_text(), "1 - 0");
    EXPECT_EQ(hud.last_log_line(), "GOAL: Leo / Volley 1 - 0");
    EXPECT_FALSE(hud.ui->has_pending_goal_context);

    hud.events().team_reset.emit();
    hud.services.step();
    EXPECT_FALSE(hud.ui->goal_banner->is_visible());
}

TEST(HudGoal, AGoalWithoutScorerNamesTheLastCarrierElseScorer) {
    {
        HudField hud;
        auto carrier = hud.player("Leo");
        hud.events().ball_possessed.emit(carrier.get());
        // The ball is loose when the goal falls, so the name can only come from the remembered
        // last carrier.
        hud.events().ball_released.emit();
        hud.events().goal_scored.emit("SPAIN", "FRANCE", nullptr, nullptr);
        hud.match().increase_score("SPAIN");
        hud.events().score_changed.emit();
        EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), "Leo SCORED!");
        EXPECT_EQ(hud.last_log_line(), "GOAL: Leo 1 - 0");
    }
    {
        HudField hud;
        // No goal_scored and no carrier come before this score change, which leaves the HUD
        // without a name and brings out the placeholder.
        hud.match().increase_score("FRANCE");
        hud.events().score_changed.emit();
        EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), "Scorer SCORED!");
    }
}

// The banner never credits a player of the side that conceded: when their touch came last it
// is their own goal, and otherwise it names the scoring side's player. Off a match field the
// last touch is the announced scorer's, else the last carrier's.
TEST(HudGoal, TheConcedingSidesLastTouchIsAnOwnGoal) {
    struct Case {
        const char* what;
        const char* scorer_country;  // "" for no scorer announced
        const char* carrier_country;
        const char* banner;
        const char* event;
    };
    const Case cases[] = {
        {"the conceding keeper carried it last", "", "SPAIN", "OWN GOAL!", "GOAL: OWN GOAL! 1 - 0"},
        {"a conceding player's shot went in his own goal", "SPAIN", "FRANCE", "OWN GOAL!",
         "GOAL: OWN GOAL! 1 - 0"},
        {"the scoring side's shot after the other side carried it", "FRANCE", "SPAIN",
         "Shooter SCORED!", "GOAL: Shooter 1 - 0"},
        {"the scoring side carried it last", "", "FRANCE", "Carrier SCORED!",
         "GOAL: Carrier 1 - 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudField hud;
        auto carrier = hud.player("Carrier", c.carrier_country);
        // The shooter is created in each row, but is passed to goal_scored only when the row names
        // a scorer country. Otherwise the scorer is null and the carrier decides.
        auto shooter = hud.player("Shooter", *c.scorer_country ? c.scorer_country : "FRANCE");
        hud.events().ball_possessed.emit(carrier.get());
        hud.events().ball_released.emit();
        hud.events().goal_scored.emit("SPAIN", "FRANCE",
                                      *c.scorer_country ? shooter.get() : nullptr, nullptr);
        hud.match().increase_score("SPAIN");
        hud.events().score_changed.emit();
        EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), c.banner);
        EXPECT_EQ(hud.last_log_line(), c.event);
    }
}

TEST(HudGoal, TheOwnGoalBannerSpeaksBothLanguages) {
    for (const auto& [language, banner] : {std::pair{GameSettings::LANGUAGE_EN, "OWN GOAL!"},
                                           std::pair{GameSettings::LANGUAGE_ZH_CN, "乌龙球！"}}) {
        SCOPED_TRACE(language);
        HudField hud;
        hud.services.tree.get_root()->make_child<DataLoader>();  // the shipped texts
        hud.services.settings->set_language_code(language);
        auto keeper = hud.player("Keeper", "SPAIN");
        // The keeper does not release the ball before the goal, so a carrier still in possession
        // counts as the last touch too.
        hud.events().ball_possessed.emit(keeper.get());
        hud.events().goal_scored.emit("SPAIN", "FRANCE", nullptr, nullptr);
        hud.match().increase_score("SPAIN");
        hud.events().score_changed.emit();
        EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), banner);
    }
}

TEST(HudGoal, BeforeTheFirstGoalAResetHidesNothing) {
    HudField hud;
    // The banner is shown by hand so that a reset which hid it would be noticed.
    hud.ui->goal_banner->show();
    hud.events().team_reset.emit();
    hud.services.step();
    EXPECT_TRUE(hud.ui->goal_banner->is_visible());
}

TEST(HudFullTime, AnOvertimeGoalGivesNoGoalBannerOnlyTheFullTimeOne) {
    HudField hud;
    auto scorer = hud.player("Leo");
    // Only the clock is moved below zero here, and that is enough for the HUD to hold back the
    // goal banner and the log line. The score label still changes at once.
    hud.services.manager->time_left = -0.01;
    hud.events().goal_scored.emit("SPAIN", "FRANCE", scorer.get(), nullptr);
    hud.match().increase_score("SPAIN");
    hud.events().score_changed.emit();
    EXPECT_EQ(hud.ui->goal_scorer_label->get_text(), "");
    EXPECT_TRUE(hud.ui->event_log_lines.empty());
    EXPECT_EQ(hud.ui->score_label->get_text(), "1 - 0");

    // The spaces around the name must be trimmed: the banner reads FRANCE and the log line France.
    hud.events().game_over.emit(" FRANCE ");
    hud.services.step(30);
    EXPECT_EQ(hud.ui->score_info_label->get_text(), "FRANCE WINS 1 - 0");
    EXPECT_TRUE(hud.ui->goal_banner->is_visible());
    EXPECT_TRUE(hud.ui->full_time_label->is_visible());
    EXPECT_FALSE(hud.ui->goal_scorer_label->is_visible());
    EXPECT_EQ(hud.last_log_line(), "FULL TIME: France 1 - 0");
}

TEST(HudFullTime, TheWinnerComesFromTheMatchElseItIsADraw) {
    HudField hud;
    hud.match().increase_score("FRANCE");
    // An empty winner makes the HUD ask the match. FRANCE conceded, so at 0 - 1 the winner is
    // Spain; after the equaliser the same event gives a draw.
    hud.events().game_over.emit("");
    EXPECT_EQ(hud.last_log_line(), "FULL TIME: Spain 0 - 1");
    hud.match().increase_score("SPAIN");
    hud.events().game_over.emit("");
    EXPECT_EQ(hud.last_log_line(), "FULL TIME: DRAW 1 - 1");
}

}  // namespace
}  // namespace game
