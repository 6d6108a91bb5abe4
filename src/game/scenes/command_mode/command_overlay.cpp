// CommandOverlay: what every look shares. Construction, the interface command mode drives it
// through (show, hide, the passive prompt of the shot aim, the deadline, redraws and moves of the
// highlight with their signals), the choice of look from the settings, the prompt and player
// lines, the time-out countdown of the hint, the per-frame update with its guard frame, and
// the texture look-up. The list, the hand, the played card's flight and the pointer input live
// in the files beside this one.
#include "game/scenes/command_mode/command_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node_2d.h"
#include "engine/core/text_format.h"
#include "engine/render/label.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/card_command_presenter.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/command_mode/command_overlay_parts.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/utils/game_settings.h"

namespace game {

using command_overlay_parts::play_sound;

namespace {

// Cuts toward zero for the %d fields of a format: 37.8 gives 37. NaN and infinity give 0, since
// casting them to an integer is undefined.
int64_t whole(double value) {
    return std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
}

}  // namespace

// Both sets of parts are built before the look is applied, and the layer ends up hidden until
// show_commands opens it.
CommandOverlay::CommandOverlay() : engine::CanvasLayer("CommandOverlay") {
    set_layer(OVERLAY_LAYER);
    set_process_mode(ProcessMode::ALWAYS);
    presenter = std::make_shared<CommandMenuPresenter>();
    card_presenter = std::make_shared<CardCommandPresenter>();
    build_list_parts();
    build_hand_parts();
    visual_mode = get_configured_visual_mode();
    apply_visual_mode();
    hide();
}

CommandOverlay::~CommandOverlay() = default;

// Interface ---------------------------------------------------------------------------------

std::string CommandOverlay::get_configured_visual_mode() const {
    const GameSettings* settings = GameSettings::instance();
    // Without settings the defaults hold: the card hand.
    if (settings == nullptr || settings->is_card_command_menu_enabled()) return VISUAL_MODE_CARD;
    // The order of the tests decides when both settings are on: card wins over pixel, and clear is
    // what remains when neither is on.
    if (settings->is_pixel_command_menu_enabled()) return VISUAL_MODE_PIXEL;
    return VISUAL_MODE_CLEAR;
}

// Spirit 37.8 of 50 reads "GT 37/50". Without a player both lines are blanked, so nothing of an
// earlier player stays in the reused labels.
void CommandOverlay::write_header_texts(const std::string& prompt) {
    title_label->set_text(prompt);
    const Player* player = display_player.get();
    player_label->set_text(player != nullptr ? player->get_display_name() : "");
    guts_label->set_text(player != nullptr
                             ? engine::format_text(GUTS_LINE_FORMAT, {whole(player->spirit),
                                                                      whole(player->max_spirit)})
                             : "");
}

// A flight still running from an earlier menu is stopped before the list is replaced, so its card
// is not reported into the new decision. The signal goes out last, when the list, the highlight
// and the drawing already agree.
void CommandOverlay::show_commands(const std::string& prompt, Player* player,
                                   const engine::Array& new_commands, ControlScheme scheme,
                                   bool can_cancel, int64_t deadline_msec) {
    cancel_card_play();
    forget_card_touch();
    visual_mode = get_configured_visual_mode();
    apply_visual_mode();

    // A copy: the caller may go on using its list.
    commands = new_commands.duplicate(false);
    display_player = player;
    control_scheme = scheme;
    selected_index = 0;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
    // Makes the first process call after the show skip the keys; they are read from the second one
    // on.
    input_guard_frames = 1;
    write_header_texts(prompt);

    // Must come before the two calls below, since update_back_button tests is_visible(). Its own
    // call here also covers the list looks, where refresh_hand does not run and the button has to
    // go.
    show();
    refresh_options();
    update_back_button();
    emit_selection_changed();
}

// The selected index keeps its old value; with the list empty, get_selected_option answers nil
// whatever it holds, and the next show sets it to 0.
void CommandOverlay::hide_commands() {
    cancel_card_play();
    forget_card_touch();
    hide();
    decision_deadline_msec = 0;
    input_guard_frames = 0;
    display_player = nullptr;
    commands = engine::Array();
    visible_row_data = engine::Array();
    card_models = engine::Array();
    visible_card_models = engine::Array();
    visible_card_layout = engine::Array();
    back_button->hide();
}

// The texts and the deadline are stored although the layer is hidden. Process returns early while
// it is hidden or the list is empty, so no countdown is redrawn. The look is not read again from
// the settings here.
void CommandOverlay::set_passive_prompt(const std::string& prompt, Player* player,
                                        ControlScheme scheme, bool can_cancel,
                                        int64_t deadline_msec) {
    cancel_card_play();
    forget_card_touch();
    commands = engine::Array();
    visible_row_data = engine::Array();
    card_models = engine::Array();
    visible_card_models = engine::Array();
    visible_card_layout = engine::Array();
    display_player = player;
    control_scheme = scheme;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
    input_guard_frames = 0;
    write_header_texts(prompt);
    hide();
    back_button->hide();
}

// An absolute time on the engine clock in milliseconds, not a duration. The hint is rewritten at
// once instead of on the next frame.
void CommandOverlay::set_decision_deadline(int64_t deadline_msec) {
    decision_deadline_msec = deadline_msec;
    update_hint_text();
}

// Only redraws; the callers emit selection_changed themselves, after this.
void CommandOverlay::refresh_options() {
    if (is_card_mode()) {
        refresh_hand();
    } else {
        refresh_list();
    }
}

void CommandOverlay::move_selection(int delta) {
    // An empty list would make the upper bound below -1, less than the lower one, which std::clamp
    // does not permit.
    if (commands.empty()) return;
    const int previous = selected_index;
    selected_index = std::clamp(selected_index + delta, 0, static_cast<int>(commands.size()) - 1);
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_options();
    // With three options and the highlight on 2, a step of 1 clamps back to 2: sound and redraw
    // still happen, but listeners hear nothing.
    if (selected_index != previous) emit_selection_changed();
}

engine::Variant CommandOverlay::get_selected_option() const {
    if (commands.empty()) return {};
    // The index is a public field, so it is clamped again before it is used to read the list.
    return commands[static_cast<size_t>(
        CommandMenuPresenter::clamp_index(selected_index, commands.size()))];
}

void CommandOverlay::emit_selection_changed() {
    // Clamped the same way as in get_selected_option, so that the index and the option sent
    // together match.
    const int index = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    selection_changed.emit(index, get_selected_option());
}

// Does not test `allow_cancel` and does not hide the menu; read_card_keys tests the flag before it
// calls this.
void CommandOverlay::emit_cancel() {
    play_sound(SoundPlayer::Sound::UI_NAV);
    cancelled.emit();
}

std::shared_ptr<const engine::Texture> CommandOverlay::load_runtime_texture(
    const std::string& path) {
    return ActorsContainer::load_runtime_texture(path);
}

// Hint and countdown --------------------------------------------------------------------------

void CommandOverlay::update_hint_text() {
    if (visual_mode == VISUAL_MODE_CLEAR || decision_deadline_msec <= 0) {
        hint_label->set_text(base_hint_text);
        return;
    }
    // A deadline of 12500 at clock time 9200 leaves 3.3 and appends "AUTO 3.3s". Once the deadline
    // has passed the text stays at 0.0; reaching it triggers nothing here.
    const double seconds_left = std::max(
        0.0, static_cast<double>(decision_deadline_msec - engine::Clock::ticks_msec()) / 1000.0);
    hint_label->set_text(engine::format_text(COUNTDOWN_FORMAT, {base_hint_text, seconds_left}));
}

// Per frame -----------------------------------------------------------------------------------

void CommandOverlay::process(double /*delta*/) {
    // The countdown is refreshed before the two early returns below, so it keeps running during a
    // card's flight and during the guard frame, while keys are ignored in both.
    if (!is_visible() || commands.empty()) return;
    update_hint_text();
    if (card_play_in_progress) return;
    if (input_guard_frames > 0) {
        // The press that opened the menu must not also act on it.
        --input_guard_frames;
        return;
    }
    if (is_card_mode()) {
        read_card_keys();
    } else {
        read_list_keys();
    }
}

}  // namespace game
