// UI's duel-result popup: its widgets, the winner and both commands with their scores from
// the resolved duel, the detail line from the score breakdown, and its showing, restoring and
// closing.
#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/ui/ui.h"
#include "game/scenes/ui/ui_parts.h"

namespace game {

namespace {

using namespace ui_parts;
using engine::Color;

// A resolved duel is turned into finished texts, written to the event log and handed to
// show_duel_result(), which stores them in the last_duel_result_* members and asks the coordinator
// for the screen. restore_duel_result_popup() paints the panel from those members alone, so it can
// be shown again without the duel's players or commands. The breakdown event follows as a second
// step and adds the detail line to a panel that is already visible. duel_result_until holds the
// time, on the now_msec() clock, until which the panel is due to stay.
const Color ATTACK_WON_PANEL_COLOR{0.04f, 0.035f, 0.02f, 0.9f};
const Color DEFENSE_WON_PANEL_COLOR{0.02f, 0.03f, 0.045f, 0.9f};
const Color ATTACK_WON_BORDER_COLOR{1, 0.76f, 0.3f, 1};
const Color DEFENSE_WON_BORDER_COLOR{0.45f, 0.72f, 1, 1};
const Color DETAIL_COLOR{0.78f, 0.8f, 0.86f, 1};

int64_t breakdown_number(const engine::Dictionary& part, const char* key) {
    return static_cast<int64_t>(engine::round_half_away(part.get(key).as_real(0.0)));
}

}  // namespace

void UI::build_duel_result_widgets() {
    // Centred in the view: (280 - 168) / 2 = 56. The defence colours are just a start, as
    // restore_duel_result_popup() sets both colours before it shows the panel.
    duel_result_panel = make_panel(*this, "DuelResultPanel", {56, 52}, {168, 50},
                                   DEFENSE_WON_PANEL_COLOR, DEFENSE_WON_BORDER_COLOR);
    duel_result_title_label = make_label(*duel_result_panel, "DuelResultTitleLabel", {4, 2},
                                         {160, 13}, Align::CENTER, 10);
    duel_result_attack_label =
        make_label(*duel_result_panel, "DuelResultAttackLabel", {6, 16}, {156, 10}, Align::LEFT);
    duel_result_defense_label =
        make_label(*duel_result_panel, "DuelResultDefenseLabel", {6, 26}, {156, 10}, Align::LEFT);
    duel_result_detail_label = make_label(*duel_result_panel, "DuelResultDetailLabel", {6, 37},
                                          {156, 10}, Align::CENTER, 7);
    duel_result_detail_label->set_font_color(DETAIL_COLOR);
    // Names have no length limit and several defence commands are joined in one row, so every row
    // is cut with an ellipsis at its own width.
    for (engine::Label* label : {duel_result_title_label, duel_result_attack_label,
                                 duel_result_defense_label, duel_result_detail_label}) {
        label->set_clip_text(true);
        label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    }
    duel_result_panel->hide();
}

void UI::on_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                  int64_t attack_score, const Players& defenders,
                                  const Commands& defense_commands, int64_t defense_score,
                                  bool attacker_won) {
    std::string winner;
    if (attacker_won) {
        winner = get_player_display_name(attacker, "Attack");
    } else {
        // The first defender that is not null stands for the whole side. An empty list, or one of
        // nulls only, gives the name "Defense".
        const auto first = std::find_if(defenders.begin(), defenders.end(),
                                        [](const Player* p) { return p != nullptr; });
        winner = get_player_display_name(first != defenders.end() ? *first : nullptr, "Defense");
    }
    std::string defense_names;
    // Null commands are skipped, and the separator depends on the text so far, not on the index:
    // null, "Block", "Tackle" gives "Block + Tackle" with no leading plus.
    for (const CommandPtr& command : defense_commands) {
        if (command == nullptr) continue;
        if (!defense_names.empty()) defense_names += " + ";
        defense_names += get_command_display_name(command.get(), "Defense");
    }
    if (defense_names.empty()) defense_names = "Defense";

    const std::string title = format("%s wins", {winner});
    const std::string attack_text = format(
        "ATK  %s  %d", {get_command_display_name(attack_command.get(), "Attack"), attack_score});
    const std::string defense_text = format("DEF  %s  %d", {defense_names, defense_score});
    // The event line is taken away first, then the log asks for focus, and the result panel asks
    // last.
    hide_event_text();
    // The attack score comes first whoever won, so a defender's win can read "Kai wins 40-55".
    append_event_log(format("%s %d-%d", {title, attack_score, defense_score}), true);
    show_duel_result(title, attack_text, defense_text, attacker_won);
}

void UI::on_command_duel_breakdown_resolved(Player* /*attacker*/,
                                            const CommandPtr& /*attack_command*/,
                                            const Players& /*defenders*/,
                                            const Commands& /*defense_commands*/,
                                            const engine::Dictionary& result) {
    // The detail belongs to a panel on screen, so this event must come after the one that opened
    // it. If the panel is hidden, because the switch is off or another popup holds the screen, the
    // breakdown is dropped and not kept for later.
    if (!feedback_enabled() || !duel_result_panel->is_visible()) return;
    const engine::Variant breakdown_value = result.get("score_breakdown");
    if (!breakdown_value.is_dictionary()) return;
    const engine::Dictionary breakdown = breakdown_value.as_dictionary();
    std::vector<std::string> sections;
    // Each half is optional and is tested by itself. With both present the line reads like "ATK
    // B40 C5 M-3 / DEF B38 C0 M2 S4"; with one, that section stands alone without the slash.
    if (breakdown.get("attack").is_dictionary()) {
        const engine::Dictionary attack = breakdown.get("attack").as_dictionary();
        sections.push_back(format("ATK B%d C%d M%d", {breakdown_number(attack, "base_score"),
                                                      breakdown_number(attack, "context_bonus"),
                                                      breakdown_number(attack, "matchup_bonus")}));
    }
    if (breakdown.get("defense").is_dictionary()) {
        const engine::Dictionary defense = breakdown.get("defense").as_dictionary();
        sections.push_back(format(
            "DEF B%d C%d M%d S%d",
            {breakdown_number(defense, "base_score"), breakdown_number(defense, "context_bonus"),
             breakdown_number(defense, "matchup_bonus"),
             breakdown_number(defense, "support_pressure")}));
    }
    // With no section at all, the old detail and the running time are left untouched.
    if (sections.empty()) return;
    std::string text = sections[0];
    for (size_t i = 1; i < sections.size(); ++i) text += " / " + sections[i];
    // Stored as well as shown, so that a later restore brings the detail back with the other rows.
    last_duel_result_detail_text = text;
    duel_result_detail_label->set_text(text);
    duel_result_detail_label->show();
    // The panel gets its full 1800 ms from now, whatever was left, to give time to read the new
    // line.
    duel_result_until = now_msec() + DUEL_RESULT_DURATION_MS;
}

void UI::show_duel_result(const std::string& title, const std::string& attack_text,
                          const std::string& defense_text, bool attacker_won) {
    // The texts are stored before the switch and the coordinator are asked, so they are there for
    // a later restore even when the panel may not show now.
    last_duel_result_title = title;
    last_duel_result_attack_text = attack_text;
    last_duel_result_defense_text = defense_text;
    // The detail of the duel before must not stand under the new result; the breakdown event fills
    // it again.
    last_duel_result_detail_text.clear();
    last_duel_result_attacker_won = attacker_won;
    // With feedback off, the short circuit leaves the coordinator unasked, so a popup that will
    // not be drawn never takes the screen.
    if (!feedback_enabled() || !activate_popup(ModalCoordinator::POPUP_DUEL_RESULT)) {
        hide_duel_result_widgets();
        return;
    }
    restore_duel_result_popup();
}

void UI::restore_duel_result_popup() {
    // An empty title means that no duel has been stored yet, so there is nothing to restore.
    if (!feedback_enabled() || last_duel_result_title.empty()) return;
    const bool won = last_duel_result_attacker_won;
    duel_result_panel->set_bg_color(won ? ATTACK_WON_PANEL_COLOR : DEFENSE_WON_PANEL_COLOR);
    duel_result_panel->set_border_color(won ? ATTACK_WON_BORDER_COLOR : DEFENSE_WON_BORDER_COLOR);
    duel_result_title_label->set_text(last_duel_result_title);
    duel_result_title_label->set_font_color(won ? ATTACK_WON_BORDER_COLOR
                                                : DEFENSE_WON_BORDER_COLOR);
    duel_result_attack_label->set_text(last_duel_result_attack_text);
    duel_result_defense_label->set_text(last_duel_result_defense_text);
    duel_result_detail_label->set_text(last_duel_result_detail_text);
    duel_result_detail_label->set_visible(!last_duel_result_detail_text.empty());
    duel_result_panel->show();
    // A deadline still ahead is kept, so hiding and restoring does not lengthen the stay. With a
    // deadline of 5000, a restore at 4200 leaves 800 ms, while one at 5100 sets a new deadline of
    // 6900.
    if (duel_result_until <= now_msec()) duel_result_until = now_msec() + DUEL_RESULT_DURATION_MS;
}

// Hides the panel with its rows and nothing more: the stored texts, the deadline and the
// coordinator's state stay, which lets show_duel_result() use it when it is refused the screen.
void UI::hide_duel_result_widgets() {
    duel_result_panel->hide();
}

void UI::close_duel_result() {
    hide_duel_result_widgets();
    // An active popup gives the screen back. One that is still waiting is taken out of the queue
    // instead, or it would come up after it had been closed.
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_DUEL_RESULT)) {
        close_active_popup(ModalCoordinator::POPUP_DUEL_RESULT);
    } else {
        modal_coordinator->remove_queued_popup(ModalCoordinator::POPUP_DUEL_RESULT);
    }
}

}  // namespace game
