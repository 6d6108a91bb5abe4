// UI's event line and event log: their widgets, the line with its deadline and its place in the
// popup queue, the log of the last lines, and the bus handlers whose news they tell (aerial
// duels, fouls, the five restarts, shot results).
#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "game/resources/command_resource.h"
#include "game/resources/entry_reader.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/ui/ui.h"
#include "game/scenes/ui/ui_parts.h"
#include "game/systems/command/set_piece_record_keys.h"
#include "game/systems/command/shot_outcome_keys.h"

namespace game {

namespace {

using namespace ui_parts;
using engine::Vector2;
using entry_reader::trim;

// The event log's lower edge, just above the carrier line.
constexpr double EVENT_LOG_BOTTOM = 164.0;
// Height the log label gets before its text is measured; its final height follows from the
// measured text.
constexpr double EVENT_LOG_MAX_HEIGHT = 44.0;

// The text of a detail entry: a player by name, a command by title, anything else as text.
std::string detail_text(const engine::Dictionary& detail, const std::string& key,
                        const std::string& fallback) {
    // A missing key gives the fallback at once. Objects are tried as a Player, then as a
    // CommandResource, before anything is turned into text.
    const engine::Variant value = detail.get(key);
    if (value.is_nil()) return fallback;
    if (const Player* player = value.as_object<Player>()) {
        return UI::get_player_display_name(player, fallback);
    }
    if (auto command = value.as_resource<CommandResource>()) {
        return UI::get_command_display_name(command.get(), fallback);
    }
    // This test has to come before the text conversion, or an object of another kind would reach
    // the screen as its to_string() text.
    if (value.type() == engine::Variant::Type::OBJECT ||
        value.type() == engine::Variant::Type::RESOURCE) {
        return fallback;  // freed, or of another kind
    }
    const std::string text = trim(value.is_string() ? value.as_string() : value.to_string());
    return text.empty() ? fallback : text;
}

}  // namespace

// Both widgets start hidden; refresh_event_log() and restore_event_popup() bring them up once
// their popup is active. The log label is a child of its panel, so the code switches the panel
// alone.
void UI::build_event_widgets() {
    event_log_panel =
        make_panel(*this, "EventLogPanel", {2, 122}, {164, 44}, BAR_COLOR, BAR_BORDER_COLOR);
    event_log_label = make_label(*event_log_panel, "EventLogLabel", {3, 1}, {158, 40}, Align::LEFT);
    // make_label() centres text vertically, so this has to follow it for the log to read down from
    // the panel's upper edge.
    event_log_label->set_vertical_alignment(VAlign::TOP);
    event_log_label->set_clip_text(true);
    event_log_panel->hide();

    event_label = make_label(*this, "EventLabel", {30, 140}, {220, 24}, Align::CENTER, 9);
    event_label->set_autowrap(true);
    event_label->set_vertical_alignment(VAlign::BOTTOM);
    event_label->hide();
}

// Gives the one-line form kept in the log: the text is trimmed, a doubled space becomes one ("A
// B" turns into "A B") and an overlong line is cut. Blank input gives an empty string, which
// append_event_log() drops.
std::string UI::compact_event_log_line(const std::string& text) {
    const std::string trimmed = trim(text);
    std::string line;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        line += trimmed[i];
        if (trimmed[i] == ' ' && i + 1 < trimmed.size() && trimmed[i + 1] == ' ') ++i;
    }
    // Length is counted through the UTF-8 helpers rather than in bytes, so accented names are not
    // cut early. Three places are kept for the dots; a line of exactly EVENT_LOG_MAX_CHARS stays
    // whole.
    if (engine::utf8::length(line) > EVENT_LOG_MAX_CHARS) {
        line = engine::utf8::truncate(line, EVENT_LOG_MAX_CHARS - 3) + "...";
    }
    return line;
}

void UI::show_event(const std::string& text) {
    // Set before activate_popup(), because that call can run restore_event_popup(), which reads
    // this text.
    last_event_text = text;
    append_event_log(text, false);
    if (!feedback_enabled()) {
        hide_event_text();
        return;
    }
    // On refusal the text stays in last_event_text, and apply_popup_focus() shows it if the event
    // popup becomes active later. One text is held, so a newer event replaces one still waiting.
    if (!activate_popup(ModalCoordinator::POPUP_EVENT)) {
        refresh_event_log();
        return;
    }
    restore_event_popup();
}

void UI::restore_event_popup() {
    if (!feedback_enabled() || last_event_text.empty()) return;
    event_label->set_text(last_event_text);
    event_label->show();
    // A deadline still ahead is kept, so a line that was covered by another popup returns for the
    // rest of its time: with event_until at 5000 and now at 4200, 800 ms remain. A deadline that
    // is 0 or past starts a full EVENT_DURATION_MS.
    if (event_until <= now_msec()) event_until = now_msec() + EVENT_DURATION_MS;
}

// Takes the event line down whether it is on screen or still waiting. last_event_text is kept, but
// the zero deadline means the next restore starts a full period.
void UI::hide_event_text() {
    event_label->hide();
    event_until = 0;
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT)) {
        close_active_popup(ModalCoordinator::POPUP_EVENT);
    } else {
        // Without this, an event waiting behind another popup would still appear after the line
        // was dismissed.
        modal_coordinator->remove_queued_popup(ModalCoordinator::POPUP_EVENT);
    }
}

// Adds a line to the log and, with take_focus, asks for the screen. show_event() passes false
// because its own popup is about to ask for it.
void UI::append_event_log(const std::string& text, bool take_focus) {
    const std::string line = compact_event_log_line(text);
    if (line.empty()) return;
    event_log_lines.push_back(line);
    // The oldest line is at the front, so the log drops from there and keeps the latest
    // EVENT_LOG_MAX_LINES in order.
    while (event_log_lines.size() > EVENT_LOG_MAX_LINES) {
        event_log_lines.erase(event_log_lines.begin());
    }
    if (!feedback_enabled()) {
        refresh_event_log();
        return;
    }
    const std::string& active = modal_coordinator->get_active_popup_id();
    // The log takes the screen when it is free or already its own; it does not push aside another
    // popup.
    if (take_focus && (active.empty() || active == ModalCoordinator::POPUP_EVENT_LOG)) {
        activate_popup(ModalCoordinator::POPUP_EVENT_LOG);
        return;
    }
    refresh_event_log();
}

// Rebuilds the log text from its lines and fits the panel to it. The label text is updated even
// while the panel is hidden, and the layout is left until it is shown.
void UI::refresh_event_log() {
    std::string text;
    for (const std::string& line : event_log_lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    event_log_label->set_text(text);
    const bool shown = feedback_enabled() && !event_log_lines.empty() &&
                       modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT_LOG);
    event_log_panel->set_visible(shown);
    // Only a panel on show is laid out (this is the one place that shows it).
    if (!shown) return;
    // The panel fits its lines and grows upward from its place above the carrier line.
    event_log_label->set_size({event_log_label->get_size().x, EVENT_LOG_MAX_HEIGHT});
    // Wrapping and measuring the lines costs far more than the rest; the log is refreshed on
    // every event and focus change, mostly with the lines it already shows.
    const double width = event_log_label->get_size().x;
    // Text and width together decide the wrapped height, so a change in either one calls for a new
    // measurement.
    if (text != event_log_measured_text || width != event_log_measured_width) {
        event_log_measured_text = text;
        event_log_measured_width = width;
        event_log_measured_height = event_log_label->get_text_size().y;
    }
    // A measured height of 20 gives a panel 23 high at y 141, so its lower edge stays at 164. Text
    // measured below 8 is treated as 8, giving a panel 11 high at y 153.
    const double text_height = std::max(8.0, event_log_measured_height);
    event_log_label->set_size({event_log_label->get_size().x, text_height});
    event_log_panel->set_size({event_log_panel->get_size().x, text_height + 3});
    event_log_panel->set_position(
        {event_log_panel->get_position().x, EVENT_LOG_BOTTOM - text_height - 3});
}

// Match events told on the event line ------------------------------------------------------

void UI::on_command_aerial_duel_started(Player* attacker, const Players& defenders,
                                        Ball* /*ball*/) {
    std::string names;
    // Null entries are skipped before the separator is added, so they leave no stray " + ". With
    // no defender left the line names "Defense".
    for (const Player* defender : defenders) {
        if (defender == nullptr) continue;
        if (!names.empty()) names += " + ";
        names += get_player_display_name(defender);
    }
    if (names.empty()) names = "Defense";
    show_event(format("Air ball: %s vs %s", {get_player_display_name(attacker, "Attack"), names}));
}

void UI::on_command_duel_started(Player* /*attacker*/, const Players& /*defenders*/) {
    // A starting duel clears the event line, including an event still waiting in the queue.
    hide_event_text();
}

void UI::on_command_foul_called(Player* offender, const CommandPtr& command, Player* /*victim*/,
                                const std::string& card) {
    std::string card_part;
    // A yellow card adds " / YELLOW"; any other value than the two cards leaves this part empty,
    // so the line ends after the command.
    if (card == "yellow" || card == "red") card_part = " / " + engine::utf8::to_upper_ascii(card);
    show_event(format("FOUL: %s / %s%s",
                      {get_player_display_name(offender, "Defense"),
                       get_command_display_name(command.get(), "Challenge"), card_part}));
}

namespace {
// Common wording of the five restart handlers, for example "THROW IN: " and the taker's name.
std::string restart_text(const char* title, const Player* taker) {
    return std::string(title) + ": " + UI::get_player_display_name(taker, "Restart");
}
}  // namespace

void UI::on_command_free_kick_awarded(Player* taker, Player* /*offender*/, Vector2 /*position*/) {
    show_event(restart_text("FREE KICK", taker));
}

void UI::on_command_penalty_kick_awarded(Player* taker, Player* /*offender*/,
                                         Vector2 /*position*/) {
    show_event(restart_text("PENALTY", taker));
}

void UI::on_command_throw_in_awarded(Player* taker, Vector2 /*position*/,
                                     const std::string& /*last_touch_country*/) {
    show_event(restart_text("THROW IN", taker));
}

void UI::on_command_goal_kick_awarded(Player* taker, Vector2 /*position*/,
                                      const std::string& /*last_touch_country*/) {
    show_event(restart_text("GOAL KICK", taker));
}

void UI::on_command_corner_kick_awarded(Player* taker, Vector2 /*position*/,
                                        const std::string& /*last_touch_country*/) {
    show_event(restart_text("CORNER KICK", taker));
}

void UI::on_command_shot_attempt_resolved(Player* attacker, const CommandPtr& command,
                                          Ball* /*ball*/, const std::string& outcome,
                                          const engine::Dictionary& detail) {
    auto shooter_and_shot = [&](const char* title) {
        return format("%s: %s / %s", {title, get_player_display_name(attacker, "Shooter"),
                                      get_command_display_name(command.get(), "Shot")});
    };
    // Keeper and command come from the detail dictionary, not from the handler's arguments, so a
    // missing entry falls back: an empty detail on a catch reads "SAVE: Keeper / Catch".
    auto keeper_save = [&](const char* title, const char* command_fallback) {
        return format("%s: %s / %s",
                      {title, detail_text(detail, shot_outcome::KEEPER, "Keeper"),
                       detail_text(detail, shot_outcome::KEEPER_COMMAND, command_fallback)});
    };
    std::string text;
    if (outcome == "goal") {
        text = shooter_and_shot("GOAL");
    } else if (outcome == "catch") {
        text = keeper_save("SAVE", "Catch");
    } else if (outcome == "spectacular_save") {
        text = keeper_save("SUPER SAVE", "Save");
    } else if (outcome == "parry_rebound") {
        text = keeper_save("PARRY", "Save");
    } else if (outcome == "blocked") {
        text =
            format("BLOCK: %s / %s", {detail_text(detail, shot_outcome::BLOCKER, "Defense"),
                                      detail_text(detail, shot_outcome::BLOCK_COMMAND, "Block")});
    } else if (outcome == "miss") {
        text = shooter_and_shot("MISS");
    } else if (outcome == "corner_deflection") {
        text = "DEFLECTED: CORNER";
        // The empty fallback marks a missing country, and the separator is then left out as well.
        const std::string country = detail_text(detail, set_piece_record::LAST_TOUCH_COUNTRY, "");
        if (!country.empty()) text += " / " + country;
    } else {
        // An outcome without a branch of its own is still reported, by its raw word: "post" reads
        // "SHOT: POST".
        text = "SHOT: " + engine::utf8::to_upper_ascii(outcome);
    }
    show_event(text);
}

}  // namespace game
