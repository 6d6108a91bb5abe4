// UI's special-move cut-in: its widgets (panel, portrait, full-screen backdrop and speed
// lines), the announced command that starts or ends it, its texts, layout and length, the
// portrait with its fallbacks, and the beat it shows as time goes by.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/math_util.h"
#include "engine/core/utf8.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/resources/command_resource.h"
#include "game/resources/entry_reader.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/ui/ui.h"
#include "game/scenes/ui/ui_parts.h"
#include "game/utils/flag_helper.h"

namespace game {

namespace {

using namespace ui_parts;
using engine::Color;
using entry_reader::trim;

// Share of each accent channel that is kept, not the amount removed: 0.8 becomes 0.44.
constexpr double FULLSCREEN_BACKDROP_DARKEN = 0.55;
constexpr float FULLSCREEN_BACKDROP_OPACITY = 0.72f;
constexpr float SPEED_LINE_OPACITY = 0.32f;
constexpr std::array<double, 3> SPEED_LINE_LIGHTEN = {0.65, 0.77, 0.89};
// The first frame of the player sheet, the last picture a cut-in can fall back on.
constexpr int SHEET_FRAME_SIZE = 32;

Color lightened(const Color& color, double amount, float alpha) {
    auto channel = [amount](float c) { return static_cast<float>(std::min(1.0, c + amount)); };
    return {channel(color.r), channel(color.g), channel(color.b), alpha};
}

Color darkened(const Color& color, double share, float alpha) {
    return {static_cast<float>(color.r * share), static_cast<float>(color.g * share),
            static_cast<float>(color.b * share), alpha};
}

}  // namespace

// Creation order is drawing order: the backdrop first, the speed lines over it, the panel with its
// portrait and labels on top. Everything starts hidden.
void UI::build_cutin_widgets() {
    cutin_backdrop = make_child<engine::ColorRect>("CutinBackdrop");
    cutin_backdrop->set_size({VIEWPORT_WIDTH, VIEWPORT_HEIGHT});
    cutin_backdrop->hide();
    for (int i = 0; i < FULLSCREEN_CINEMATIC_LINE_COUNT; ++i) {
        auto* line = make_child<engine::Line>("CutinSpeedLine" + std::to_string(i));
        // Tilted streaks across the screen, spread over its height.
        const double y = 10.0 + i * 22.0;
        const double x = (i % 2 == 0) ? -20.0 : 30.0;
        line->set_points({{x, y + 18.0}, {x + 260.0, y - 18.0}});
        line->set_width(i % 3 == 0 ? 2.0 : 1.0);
        line->hide();
        cutin_speed_lines[static_cast<size_t>(i)] = line;
    }
    cutin_panel = make_panel(*this, "CutinPanel", {16, 112}, {248, 50},
                             CommandResource::DEFAULT_ACCENT_COLOR, {1, 1, 1, 0.9f});
    cutin_portrait = cutin_panel->make_child<engine::TextureRect>("CutinPortrait");
    cutin_portrait->set_position({4, 4});
    cutin_portrait->set_size({42, 42});
    cutin_portrait->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    cutin_player_label =
        make_label(*cutin_panel, "CutinPlayerLabel", {52, 3}, {192, 11}, Align::LEFT);
    cutin_command_label =
        make_label(*cutin_panel, "CutinCommandLabel", {52, 14}, {192, 18}, Align::LEFT, 12);
    cutin_command_label->set_font_color({1, 0.92f, 0.45f, 1});
    cutin_beat_label =
        make_label(*cutin_panel, "CutinBeatLabel", {52, 33}, {192, 13}, Align::LEFT, 9);
    for (engine::Label* label : {cutin_player_label, cutin_command_label, cutin_beat_label}) {
        label->set_clip_text(true);
        label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    }
    cutin_panel->hide();
}

void UI::on_command_action_played(Player* player, const CommandPtr& command) {
    const std::string line =
        get_player_display_name(player) + ": " + get_command_display_name(command.get());
    // A null command takes the ordinary branch. A special one is logged without asking for focus,
    // since the cut-in wants the screen.
    if (command != nullptr && command->is_special) {
        append_event_log(line, false);
        show_special_cutin(player, command);
    } else {
        // While a cut-in is active the log cannot take the screen here; close_special_cutin() then
        // frees it, and close_active_popup() opens the log if nothing else holds it.
        append_event_log(line, true);
        close_special_cutin();
    }
}

// Works out the texts, layout, length and beats first, then decides whether to show them, so the
// last_cutin_ fields are filled even with cut-ins switched off. A null command gets the panel
// layout and the default length and accent.
void UI::show_special_cutin(Player* player, const CommandPtr& command) {
    last_cutin_player_name = get_player_display_name(player);
    last_cutin_command_name = get_command_display_name(command.get());
    last_cutin_cinematic_key = command != nullptr ? command->cinematic_key : "";
    last_cutin_layout = command != nullptr ? command->cinematic_layout : "panel";
    last_cutin_text = last_cutin_player_name + ": " + last_cutin_command_name;
    last_cutin_duration_ms = std::max<int64_t>(
        MIN_CUTIN_DURATION_MS, command != nullptr ? command->cinematic_duration_ms
                                                  : CommandResource::DEFAULT_CINEMATIC_DURATION_MS);
    last_cutin_beats.clear();
    if (command != nullptr) {
        for (const std::string& beat : command->cinematic_beats) {
            std::string trimmed = trim(beat);
            if (!trimmed.empty()) last_cutin_beats.push_back(std::move(trimmed));
        }
    }
    // Blank beats were dropped above; if none is left, the cinematic key stands in, "power_shot"
    // becoming "POWER SHOT". The list thus holds at least one entry.
    if (last_cutin_beats.empty()) {
        std::string key = last_cutin_cinematic_key;
        std::replace(key.begin(), key.end(), '_', ' ');
        last_cutin_beats.push_back(engine::utf8::to_upper_ascii(key));
    }

    // Switching cut-ins off also ends one already on screen: its widgets go, and its popup is
    // closed if active.
    if (!cutin_enabled()) {
        hide_cutin_widgets();
        last_cutin_beat_text.clear();
        cutin_until = 0;
        if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) {
            close_active_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN);
        }
        return;
    }
    // A cut-in never waits: one that cannot show now is skipped.
    if (!modal_coordinator->can_open_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN)) return;
    if (!activate_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN)) return;

    cutin_started_at = now_msec();
    const Color accent = command != nullptr ? command->cinematic_accent_color
                                            : CommandResource::DEFAULT_ACCENT_COLOR;
    const bool fullscreen = last_cutin_layout == "fullscreen";
    cutin_backdrop->set_color(
        darkened(accent, FULLSCREEN_BACKDROP_DARKEN, FULLSCREEN_BACKDROP_OPACITY));
    // Visibility is set both ways, so a panel cut-in following a fullscreen one clears the
    // backdrop and, below, the speed lines.
    cutin_backdrop->set_visible(fullscreen);
    for (size_t i = 0; i < cutin_speed_lines.size(); ++i) {
        cutin_speed_lines[i]->set_default_color(lightened(
            accent, SPEED_LINE_LIGHTEN[i % SPEED_LINE_LIGHTEN.size()], SPEED_LINE_OPACITY));
        cutin_speed_lines[i]->set_visible(fullscreen);
    }
    cutin_panel->set_bg_color(accent);
    cutin_player_label->set_text(last_cutin_player_name);
    cutin_command_label->set_text(last_cutin_command_name);
    load_cutin_portrait(player, command.get());
    cutin_panel->show();
    // Deadline and beat progress count from the same start, so the beats are spread over exactly
    // the time on show.
    cutin_until = cutin_started_at + last_cutin_duration_ms;
    // Shows the first beat at once; it needs the start time and length set above.
    // process_popup_expiry() refreshes it from then on.
    refresh_cutin_beat();
}

// Tries the player's portrait, then the command's icon, then the player sheet. A path that is
// empty or yields no picture passes on to the next source.
void UI::load_cutin_portrait(const Player* player, const CommandResource* command) {
    std::shared_ptr<const engine::Texture> picture;
    if (player != nullptr && !player->portrait_path.empty()) {
        picture = FlagHelper::load_image_texture(player->portrait_path);
    }
    if (!picture && command != nullptr && !command->icon_path.empty()) {
        picture = FlagHelper::load_image_texture(command->icon_path);
    }
    if (!picture) {
        // The whole sheet is unreadable at portrait size; its first frame shows a player.
        if (auto sheet = FlagHelper::load_image_texture(Player::SPRITE_SHEET_PATH)) {
            picture = engine::Texture::from_image(
                sheet->get_image().sub_image(0, 0, SHEET_FRAME_SIZE, SHEET_FRAME_SIZE),
                Player::SPRITE_SHEET_PATH);
        }
    }
    cutin_portrait->set_texture(picture);
}

std::string UI::get_current_cutin_beat() const {
    if (last_cutin_beats.empty()) return "";
    const int64_t elapsed = std::max<int64_t>(0, now_msec() - cutin_started_at);
    // The divisor is at least 1, so a zero length cannot divide by zero. The cap of 0.999 keeps
    // the last beat up at the end: with 3 beats over 1500 ms, 800 ms gives 1.6 and beat 1, and
    // 1500 ms gives 2.997 and beat 2.
    const double progress = engine::clampd(
        static_cast<double>(elapsed) / std::max<int64_t>(1, last_cutin_duration_ms), 0.0, 0.999);
    const auto count = static_cast<int64_t>(last_cutin_beats.size());
    const int64_t index =
        std::clamp<int64_t>(static_cast<int64_t>(std::floor(progress * count)), 0, count - 1);
    return last_cutin_beats[static_cast<size_t>(index)];
}

void UI::refresh_cutin_beat() {
    last_cutin_beat_text = get_current_cutin_beat();
    cutin_beat_label->set_text(last_cutin_beat_text);
}

// Touches widgets alone, not the coordinator: apply_popup_focus() calls this whenever the cut-in
// is not active, and closing a popup from here would lead back into that method.
void UI::hide_cutin_widgets() {
    cutin_panel->hide();
    cutin_backdrop->hide();
    for (engine::Line* line : cutin_speed_lines) line->hide();
}

void UI::close_special_cutin() {
    hide_cutin_widgets();
    last_cutin_beat_text.clear();
    last_cutin_layout.clear();
    // The check keeps an ordinary command, which calls this even with no cut-in running, from
    // disturbing the popup that holds the screen.
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) {
        close_active_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN);
    }
}

}  // namespace game
