/*
 * Sends match events over the bus to a HUD in a small tree and reads back its labels, panels and
 * log. An event becomes a text and a log line, and with the matching switch on it also asks the
 * modal coordinator for the screen; the one that gets it is shown and the others wait or are
 * dropped. Event lines, duel results and cut-ins end at a time stored in the HUD, which the tests
 * reach by stepping frames or by setting the clock. Players are owned by the tests, so some events
 * also arrive with null or vanished players.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/variant.h"
#include "engine/render/color_rect.h"
#include "engine/render/line.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/ui/hud_field.h"
#include "game/scenes/ui/ui.h"

namespace game {
namespace {

using engine::Dictionary;
using testing::HudField;
using Lines = std::vector<std::string>;
constexpr const char* MENU = ModalCoordinator::POPUP_COMMAND_MENU;
constexpr const char* DUEL = ModalCoordinator::POPUP_DUEL_RESULT;
constexpr const char* EVENT = ModalCoordinator::POPUP_EVENT;
constexpr const char* LOG = ModalCoordinator::POPUP_EVENT_LOG;
constexpr const char* CUTIN = ModalCoordinator::POPUP_SPECIAL_CUTIN;

// The scores are 71 and 64 whichever side attacker_won names. A null defender is passed on as a
// list holding one null, not as an empty list.
void resolve_duel(HudField& hud, Player* attacker, Player* defender, bool attacker_won) {
    hud.events().command_duel_resolved.emit(attacker, HudField::command("Dribble"), 71, {defender},
                                            {HudField::command("Tackle")}, 64, attacker_won);
}

const std::string& active(const HudField& hud) {
    return hud.ui->modal_coordinator->get_active_popup_id();
}

TEST(HudPopups, WithTheSwitchesOffNothingShowsButTheLogKeepsItsLastFourLines) {
    HudField hud;
    auto leo = hud.player("Leo");
    auto pep = hud.player("Pep", "SPAIN");
    // The first of five logged events. The log holds four lines, so this one has dropped out by
    // the time it is read.
    hud.events().command_throw_in_awarded.emit(leo.get(), {}, "SPAIN");
    resolve_duel(hud, leo.get(), pep.get(), true);
    hud.events().command_action_played.emit(leo.get(), HudField::command("Eagle", true));
    hud.events().command_corner_kick_awarded.emit(nullptr, {}, "FRANCE");
    hud.events().command_foul_called.emit(pep.get(), nullptr, leo.get(), "red");
    hud.services.step();

    EXPECT_EQ(hud.ui->event_log_lines,
              (Lines{"Leo wins 71-64", "Leo: Eagle", "CORNER KICK: Restart",
                     "FOUL: Pep / Challenge / RED"}));
    EXPECT_FALSE(hud.ui->event_label->is_visible());
    EXPECT_FALSE(hud.ui->event_log_panel->is_visible());
    EXPECT_FALSE(hud.ui->duel_result_panel->is_visible());
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
    // The title is kept even though the panel was never shown.
    EXPECT_EQ(hud.ui->last_duel_result_title, "Leo wins");
    EXPECT_EQ(active(hud), "");
}

TEST(HudEventLog, LinesAreTrimmedHalvedAndCut) {
    // Blanks at the ends go, and each pair of blanks inside becomes one. A line may have 36
    // characters: 36 digits stay whole, while 40 digits are cut to the first 33 plus three dots.
    // Characters are counted, not bytes, so the 37 Chinese ones are cut to 33 in the same way.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"  GOAL:  Leo  ", "GOAL: Leo"},
        {"a    b", "a  b"},  // one pass: four blanks become two
        {"0123456789012345678901234567890123456789", "012345678901234567890123456789012..."},
        {"012345678901234567890123456789012345", "012345678901234567890123456789012345"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三..."},
        {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UI::compact_event_log_line(c.text), c.line) << c.text;

    HudField hud;
    // Trimming leaves nothing of this text, and the log checks for that before it adds a line.
    hud.ui->append_event_log("   ");
    EXPECT_TRUE(hud.ui->event_log_lines.empty()) << "an empty line is not logged";
}

// The panel fits its lines: one more line makes it taller, and a refresh with the same lines,
// or a focus change, leaves it as it is.
TEST(HudEventLog, ThePanelGrowsWithItsLinesAndStaysWhenTheyStay) {
    HudField hud;
    hud.feedback_on();
    auto height = [&] { return hud.ui->event_log_panel->get_size().y; };
    hud.ui->append_event_log("FREE KICK: Leo");
    const double one_line = height();
    hud.ui->append_event_log("THROW IN: Pep");
    const double two_lines = height();
    EXPECT_GT(two_lines, one_line);
    // Neither call brings a new line, so a height that added up from one refresh to the next would
    // show here.
    hud.ui->refresh_event_log();
    hud.ui->apply_popup_focus();
    EXPECT_DOUBLE_EQ(height(), two_lines);
    // Written straight into the list, past append_event_log, so the panel changes only with the
    // refresh that follows.
    hud.ui->event_log_lines = {"GOAL: Leo"};
    hud.ui->refresh_event_log();
    EXPECT_DOUBLE_EQ(height(), one_line) << "fewer lines, a smaller panel";
}

TEST(HudEventLine, ASecondEventReplacesTheTextWithoutExtendingItsTime) {
    HudField hud;
    hud.feedback_on();
    hud.ui->show_event("FREE KICK: Leo");
    // The end set by the first event. The second one comes 1000 ms later and must leave this time
    // as it is.
    const int64_t until = HudField::now() + UI::EVENT_DURATION_MS;
    EXPECT_TRUE(hud.ui->event_label->is_visible());
    hud.run_ms(1000);
    hud.ui->show_event("THROW IN: Pep");
    EXPECT_EQ(hud.ui->event_label->get_text(), "THROW IN: Pep");
    EXPECT_EQ(hud.ui->event_until, until);

    // Runs 20 ms past the end, a little more than one frame of about 17 ms, so that a frame falls
    // after the end and hides the line.
    hud.run_ms(until - HudField::now() + 20);
    EXPECT_FALSE(hud.ui->event_label->is_visible());
    EXPECT_EQ(active(hud), LOG) << "the log takes the screen when nothing else holds it";
    EXPECT_TRUE(hud.ui->event_log_panel->is_visible());
    // The event label showed one text at a time, but both events were logged.
    EXPECT_EQ(hud.ui->event_log_label->get_text(), "FREE KICK: Leo\nTHROW IN: Pep");
}

TEST(HudEventLine, AnEventDuringTheMenuShowsAfterItForItsFullTimeNewestTextOnly) {
    HudField hud;
    hud.feedback_on();
    hud.open_menu();
    hud.ui->show_event("FREE KICK: Leo");
    // Both events come while the menu has the screen. One popup id waits for the two of them, and
    // it shows the later text.
    hud.ui->show_event("PENALTY: Leo");
    EXPECT_FALSE(hud.ui->event_label->is_visible());
    EXPECT_FALSE(hud.ui->event_log_panel->is_visible());
    // Time spent behind the menu doesn't count: the event's end is set when the menu closes and
    // the line appears.
    hud.run_ms(3000);

    hud.close_menu();
    const int64_t closed_at = HudField::now();
    EXPECT_EQ(active(hud), EVENT);
    EXPECT_EQ(hud.ui->event_label->get_text(), "PENALTY: Leo");
    EXPECT_TRUE(hud.ui->event_label->is_visible());
    EXPECT_EQ(hud.ui->event_until, closed_at + UI::EVENT_DURATION_MS);
}

TEST(HudDuelResult, WaitingBehindTheMenuItShowsBeforeTheEventThenTheLogStays) {
    HudField hud;
    hud.feedback_on();
    auto leo = hud.player("Leo");
    auto pep = hud.player("Pep", "SPAIN");
    hud.open_menu();
    // The duel result and the event below both wait behind the menu. Closing it brings the duel
    // first, as it has the higher priority, then the event, then the log.
    resolve_duel(hud, leo.get(), pep.get(), false);
    hud.ui->show_event("FREE KICK: Pep");
    hud.close_menu();

    EXPECT_EQ(active(hud), DUEL);
    EXPECT_TRUE(hud.ui->duel_result_panel->is_visible());
    EXPECT_FALSE(hud.ui->event_label->is_visible());
    // Stops 50 ms before the result's end; the 100 ms that follow cross it, and the event then
    // starts its own full time.
    hud.run_ms(UI::DUEL_RESULT_DURATION_MS - 50);
    EXPECT_EQ(active(hud), DUEL);
    hud.run_ms(100);
    EXPECT_EQ(active(hud), EVENT);
    EXPECT_FALSE(hud.ui->duel_result_panel->is_visible());
    EXPECT_TRUE(hud.ui->event_label->is_visible());
    hud.run_ms(UI::EVENT_DURATION_MS + 50);
    EXPECT_EQ(active(hud), LOG);
    // The log has no end time, so it is still there five seconds later.
    hud.run_ms(5000);
    EXPECT_TRUE(hud.ui->event_log_panel->is_visible());
}

TEST(HudDuelResult, TextsWithFallbacksAndTheDetailLineFromTheBreakdown) {
    HudField hud;
    hud.feedback_on();
    auto leo = hud.player("Leo");
    auto pep = hud.player("Pep", "SPAIN");
    // The null defender is passed over and the title names Pep, the next one. The null command
    // between "Tackle" and "Charge" is left out of the joined text, and the missing attack command
    // reads "Attack".
    hud.events().command_duel_resolved.emit(
        leo.get(), nullptr, 40, {nullptr, pep.get()},
        {HudField::command("Tackle"), nullptr, HudField::command("Charge")}, 52, false);
    EXPECT_EQ(hud.ui->duel_result_title_label->get_text(), "Pep wins");
    EXPECT_EQ(hud.ui->duel_result_attack_label->get_text(), "ATK  Attack  40");
    EXPECT_EQ(hud.ui->duel_result_defense_label->get_text(), "DEF  Tackle + Charge  52");
    EXPECT_FALSE(hud.ui->duel_result_detail_label->is_visible());
    EXPECT_EQ(hud.ui->duel_result_panel->get_bg_color().b, 0.045f) << "cool: the defence won";

    // Lets a second of the result's time go by, so that the new end time checked below can only
    // come from the breakdown.
    hud.run_ms(1000);
    Dictionary attack;
    // Bonuses print as whole numbers, so 4.4 gives C4 and -2 gives M-2. The defence below has
    // neither a context nor a matchup bonus and prints C0 and M0, followed by its support pressure
    // as S6.
    attack.set("base_score", 30).set("context_bonus", 4.4).set("matchup_bonus", -2);
    Dictionary defense;
    defense.set("base_score", 41).set("support_pressure", 6);
    Dictionary breakdown;
    breakdown.set("attack", attack).set("defense", defense);
    Dictionary result;
    result.set("score_breakdown", breakdown);
    hud.events().command_duel_breakdown_resolved.emit(leo.get(), nullptr, {pep.get()}, {}, result);
    EXPECT_EQ(hud.ui->duel_result_detail_label->get_text(), "ATK B30 C4 M-2 / DEF B41 C0 M0 S6");
    EXPECT_TRUE(hud.ui->duel_result_detail_label->is_visible());
    // The breakdown gives the result its full time again from the moment it arrives.
    EXPECT_EQ(hud.ui->duel_result_until, HudField::now() + UI::DUEL_RESULT_DURATION_MS);

    // A result without a breakdown leaves the earlier detail line in place.
    hud.events().command_duel_breakdown_resolved.emit(leo.get(), nullptr, {}, {}, Dictionary());
    EXPECT_EQ(hud.ui->duel_result_detail_label->get_text(), "ATK B30 C4 M-2 / DEF B41 C0 M0 S6");

    // With no attacker and no defenders the sides are called "Attack" and "Defense". The detail
    // line belonged to the duel before and is hidden.
    hud.events().command_duel_resolved.emit(nullptr, nullptr, 60, {}, {}, 10, true);
    EXPECT_EQ(hud.ui->duel_result_title_label->get_text(), "Attack wins");
    EXPECT_EQ(hud.ui->duel_result_defense_label->get_text(), "DEF  Defense  10");
    EXPECT_FALSE(hud.ui->duel_result_detail_label->is_visible()) << "a new duel has no detail";
}

TEST(HudDuelResult, OpeningTheMenuHidesItForGood) {
    HudField hud;
    hud.feedback_on();
    auto leo = hud.player("Leo");
    resolve_duel(hud, leo.get(), nullptr, true);
    ASSERT_TRUE(hud.ui->duel_result_panel->is_visible());
    // A result already on screen is dropped when the menu opens. That differs from one resolved
    // while the menu is open, which waits and shows afterwards.
    hud.open_menu();
    EXPECT_FALSE(hud.ui->duel_result_panel->is_visible());
    hud.close_menu();
    EXPECT_FALSE(hud.ui->duel_result_panel->is_visible());
    EXPECT_EQ(active(hud), LOG);
}

TEST(HudEventTexts, EachEncounterAndShotOutcomeHasItsLine) {
    HudField hud;
    auto leo = hud.player("Leo");
    auto keeper = hud.player("Kas", "SPAIN");
    auto shot = HudField::command("Eagle Shot");
    auto save = HudField::command("Miracle");
    // The popup switches are off in this test; last_event_text is set all the same, so the wording
    // can be read without showing anything.
    auto emit_shot = [&](const std::string& outcome, const Dictionary& detail) {
        hud.events().command_shot_attempt_resolved.emit(leo.get(), shot, nullptr, outcome, detail);
        return hud.ui->last_event_text;
    };
    Dictionary keeper_detail;
    // The keeper goes in as a pointer to a player that this test owns and later frees, the command
    // as a shared pointer that keeps its object alive.
    keeper_detail.set("keeper", engine::Variant(keeper.get())).set("keeper_command", save);
    Dictionary block_detail;
    // A blocker may be given as plain text, which is trimmed. An empty command text counts as
    // missing and reads "Block".
    block_detail.set("blocker", "  Wall  ").set("block_command", "");
    Dictionary corner_detail;
    corner_detail.set("last_touch_country", " SPAIN ");

    EXPECT_EQ(emit_shot("goal", {}), "GOAL: Leo / Eagle Shot");
    EXPECT_EQ(emit_shot("catch", keeper_detail), "SAVE: Kas / Miracle");
    // Without any detail, the keeper and the command fall back to "Keeper" and "Save".
    EXPECT_EQ(emit_shot("spectacular_save", {}), "SUPER SAVE: Keeper / Save");
    EXPECT_EQ(emit_shot("parry_rebound", keeper_detail), "PARRY: Kas / Miracle");
    EXPECT_EQ(emit_shot("blocked", block_detail), "BLOCK: Wall / Block");
    EXPECT_EQ(emit_shot("miss", {}), "MISS: Leo / Eagle Shot");
    EXPECT_EQ(emit_shot("corner_deflection", corner_detail), "DEFLECTED: CORNER / SPAIN");
    EXPECT_EQ(emit_shot("corner_deflection", {}), "DEFLECTED: CORNER");
    EXPECT_EQ(emit_shot("post", {}), "SHOT: POST");
    hud.events().command_shot_attempt_resolved.emit(nullptr, nullptr, nullptr, "goal", {});
    EXPECT_EQ(hud.ui->last_event_text, "GOAL: Shooter / Shot");

    // Frees the player while keeper_detail still refers to it. The text must notice this and say
    // "Keeper"; the command is still held, so its name stays.
    keeper.reset();
    EXPECT_EQ(emit_shot("catch", keeper_detail), "SAVE: Keeper / Miracle") << "keeper gone";

    hud.events().command_aerial_duel_started.emit(leo.get(), {}, nullptr);
    EXPECT_EQ(hud.ui->last_event_text, "Air ball: Leo vs Defense");
    auto pep = hud.player("Pep", "SPAIN");
    auto ivo = hud.player("Ivo", "SPAIN");
    // Several defenders are joined with a plus sign, while the empty list above reads "Defense".
    hud.events().command_aerial_duel_started.emit(nullptr, {pep.get(), ivo.get()}, nullptr);
    EXPECT_EQ(hud.ui->last_event_text, "Air ball: Attack vs Pep + Ivo");
    // With an empty card text the line ends after the command and has no third part.
    hud.events().command_foul_called.emit(nullptr, HudField::command("Charge"), leo.get(), "");
    EXPECT_EQ(hud.ui->last_event_text, "FOUL: Defense / Charge");
    hud.events().command_free_kick_awarded.emit(leo.get(), pep.get(), {});
    EXPECT_EQ(hud.ui->last_event_text, "FREE KICK: Leo");
    hud.events().command_penalty_kick_awarded.emit(leo.get(), pep.get(), {});
    EXPECT_EQ(hud.ui->last_event_text, "PENALTY: Leo");
    hud.events().command_goal_kick_awarded.emit(pep.get(), {}, "FRANCE");
    EXPECT_EQ(hud.ui->last_event_text, "GOAL KICK: Pep");
}

TEST(HudEventTexts, AContactDuelStartHidesTheEventLine) {
    HudField hud;
    hud.feedback_on();
    hud.ui->show_event("THROW IN: Leo");
    // The event line is ended and not just covered, since EVENT is no longer the active popup
    // afterwards.
    hud.events().command_duel_started.emit(nullptr, {});
    EXPECT_FALSE(hud.ui->event_label->is_visible());
    EXPECT_NE(active(hud), EVENT);
}

// Makes a command that triggers a cut-in. The key serves as id, shown name and cinematic key, and
// the length is 1800 ms unless a test gives another.
std::shared_ptr<CommandResource> special(const std::string& key, std::vector<std::string> beats,
                                         int64_t duration_ms = 1800) {
    auto command = HudField::command(key, true);
    command->cinematic_beats = std::move(beats);
    command->cinematic_duration_ms = duration_ms;
    return command;
}

TEST(HudCutin, EachBeatHoldsAnEqualShareOfTheLength) {
    HudField hud;
    hud.cutin_on();
    auto leo = hud.player("Leo");
    // Beats are trimmed and empty ones dropped, so three are left and each gets 1800 / 3 = 600 ms.
    hud.events().command_action_played.emit(leo.get(),
                                            special("eagle", {" Aim ", "", "Fly", "Hit"}));
    EXPECT_TRUE(hud.ui->cutin_panel->is_visible());
    EXPECT_EQ(hud.ui->cutin_player_label->get_text(), "Leo");
    EXPECT_EQ(hud.ui->cutin_command_label->get_text(), "eagle");
    EXPECT_NE(hud.ui->cutin_portrait->get_texture(), nullptr) << "some picture always shows";
    std::vector<std::string> seen;
    const int64_t start = hud.ui->cutin_started_at;
    // The first and last millisecond of each share: 599 still belongs to "Aim" and 600 is already
    // "Fly". The clock is set directly, and the beat is worked out from it without running a
    // frame.
    for (int64_t at : {0, 599, 600, 1199, 1200, 1799}) {
        engine::Clock::reset(start + at);
        seen.push_back(hud.ui->get_current_cutin_beat());
    }
    EXPECT_EQ(seen, (Lines{"Aim", "Aim", "Fly", "Fly", "Hit", "Hit"}));
    engine::Clock::reset(start + 700);
    hud.services.step();
    EXPECT_EQ(hud.ui->cutin_beat_label->get_text(), "Fly") << "refreshed every frame";
    // The clock stood at 700 ms, so another 1200 ms passes the 1800 ms end.
    hud.run_ms(1200);
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
    EXPECT_EQ(active(hud), "");
}

TEST(HudCutin, WithoutBeatsTheKeyShowsAndTheLengthIsAtLeast250ms) {
    HudField hud;
    hud.cutin_on();
    // The only beat is blank and is dropped, so the key takes its place, in capitals and with the
    // underscore as a blank. The length of 100 ms is below the minimum and is raised to it.
    auto command = special("miracle_save", {"  "}, 100);
    command->cinematic_key = "miracle_save";
    hud.ui->show_special_cutin(nullptr, command);
    EXPECT_EQ(hud.ui->cutin_beat_label->get_text(), "MIRACLE SAVE");
    EXPECT_EQ(hud.ui->cutin_until - hud.ui->cutin_started_at, UI::MIN_CUTIN_DURATION_MS);
    EXPECT_EQ(hud.ui->cutin_player_label->get_text(), "Player");
}

TEST(HudCutin, FullscreenLayoutAddsTheBackdropAndSpeedLinesInTheAccent) {
    HudField hud;
    hud.cutin_on();
    auto command = special("burst", {});
    command->cinematic_layout = "fullscreen";
    command->cinematic_accent_color = {0.4f, 0.2f, 0.0f, 1.0f};
    hud.ui->show_special_cutin(nullptr, command);
    const engine::Color backdrop = hud.ui->cutin_backdrop->get_color();
    EXPECT_TRUE(hud.ui->cutin_backdrop->is_visible());
    EXPECT_FLOAT_EQ(backdrop.r, 0.22f);
    EXPECT_FLOAT_EQ(backdrop.a, 0.72f);
    for (engine::Line* line : hud.ui->cutin_speed_lines) EXPECT_TRUE(line->is_visible());
    EXPECT_FLOAT_EQ(hud.ui->cutin_speed_lines[1]->get_default_color().g, 0.97f);
    EXPECT_FLOAT_EQ(hud.ui->cutin_speed_lines[2]->get_default_color().r, 1.0f);

    // This command leaves the layout at its default. The backdrop and speed lines of the cut-in
    // still showing must be taken away, not carried over.
    hud.ui->show_special_cutin(nullptr, special("plain", {}));
    EXPECT_FALSE(hud.ui->cutin_backdrop->is_visible());
    EXPECT_FALSE(hud.ui->cutin_speed_lines[0]->is_visible());
}

TEST(HudCutin, APlainCommandEndsItAndASecondSpecialRestartsIt) {
    HudField hud;
    hud.cutin_on();
    auto leo = hud.player("Leo");
    hud.events().command_action_played.emit(leo.get(), special("first", {"One"}, 3000));
    hud.run_ms(1000);
    // Comes 1000 ms into a cut-in of 3000 ms and replaces it at once. The end moves forward to
    // 1900 ms after the first one's start, so the old length no longer counts.
    hud.events().command_action_played.emit(leo.get(), special("second", {"Two"}, 900));
    EXPECT_EQ(hud.ui->cutin_beat_label->get_text(), "Two");
    EXPECT_EQ(hud.ui->cutin_until, HudField::now() + 900);

    // A command that isn't special ends the running cut-in early and clears its stored beat text
    // as well.
    hud.events().command_action_played.emit(leo.get(), HudField::command("pass"));
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
    EXPECT_NE(active(hud), CUTIN);
    EXPECT_EQ(hud.ui->last_cutin_beat_text, "");
}

TEST(HudCutin, AskedForWhileTheMenuIsOpenItNeverShows) {
    HudField hud;
    hud.cutin_on();
    hud.feedback_on();
    hud.open_menu();
    // Refused while the menu has the screen and, unlike an event or a duel result, not queued. The
    // play is still logged, which is why the log comes up once the menu closes.
    hud.events().command_action_played.emit(nullptr, special("eagle", {"Aim"}));
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
    hud.close_menu();
    hud.services.step();
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
    EXPECT_EQ(active(hud), LOG);
}

TEST(HudCutin, ItPushesAShowingDuelResultBackAndTheMenuHidesIt) {
    HudField hud;
    hud.cutin_on();
    hud.feedback_on();
    auto leo = hud.player("Leo");
    resolve_duel(hud, leo.get(), nullptr, true);
    // The cut-in outranks the duel result, which goes to wait ahead of the log and comes back when
    // the 500 ms are over.
    hud.events().command_action_played.emit(leo.get(), special("eagle", {"Aim"}, 500));
    EXPECT_EQ(active(hud), CUTIN);
    EXPECT_FALSE(hud.ui->duel_result_panel->is_visible());
    EXPECT_EQ(hud.ui->modal_coordinator->get_queued_popup_ids(), (Lines{DUEL, LOG}));
    hud.run_ms(550);
    EXPECT_EQ(active(hud), DUEL);
    EXPECT_TRUE(hud.ui->duel_result_panel->is_visible());

    hud.events().command_action_played.emit(leo.get(), special("again", {"Aim"}));
    // The menu takes the screen from the cut-in, whose panel is hidden in the same call, with no
    // frame in between.
    hud.open_menu();
    EXPECT_EQ(active(hud), MENU);
    EXPECT_FALSE(hud.ui->cutin_panel->is_visible());
}

}  // namespace
}  // namespace game
