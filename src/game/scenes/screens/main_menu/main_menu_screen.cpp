/*
 * Offers two ways into team selection and a language toggle, and leads keys and pointer presses to
 * the same actions. process reads P1's keys, input reads presses on the panels, and both must pass
 * claim_activation before they activate anything. They share current_selected_index, which
 * refresh_ui turns into tints, colours and texts, so a change of the index has to be followed by a
 * refresh. Friendly and cup open the same screen and differ in the mode they hand over, while the
 * toggle stays here and redraws.
 */
#include "game/scenes/screens/main_menu/main_menu_screen.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/input/input_event.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_rect.h"
#include "engine/render/viewport.h"
#include "game/scenes/audio/sound_player.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {
const engine::Color SELECTED_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color MAIN_COLOR{1, 1, 1, 1};
const engine::Color TOGGLE_COLOR{0.94f, 0.94f, 0.94f, 1};
const engine::Color FRIENDLY_TINT{1.0f, 0.9f, 0.15f, 1};
const engine::Color CUP_TINT{0.45f, 0.78f, 1.0f, 1};
const engine::Color PANEL_COLOR{0.04f, 0.06f, 0.16f, 0.55f};
const engine::Color PANEL_BORDER_COLOR{0.95f, 0.95f, 1.0f, 0.8f};
const engine::Color TITLE_COLOR{1.0f, 0.84f, 0.2f, 1};

// Panels, and the labels that lie over them (a main label sits five units higher).
const engine::Rect2 START_PANEL_RECT{26, 109, 106, 38};
// The two large panels mirror each other on the 280 wide screen: 26 free at either side and 16
// between them. These rectangles also decide what a press hits, so moving one moves its touch area
// too.
const engine::Rect2 CUP_PANEL_RECT{148, 109, 106, 38};
const engine::Rect2 LANGUAGE_PANEL_RECT{96, 150, 88, 17};
constexpr double MAIN_LABEL_RAISE = 5;

// Without a GameSettings instance the menu counts as English, which also puts its two main labels
// in capitals.
bool is_english() {
    GameSettings* settings = GameSettings::instance();
    return settings == nullptr || settings->get_language_code() == GameSettings::LANGUAGE_EN;
}

// Longer texts get a smaller font so that they fit the panel. The length is in characters, not
// bytes, and without outer spaces: "FRIENDLY" has 8 and gets 11, a text of three gets 13, one of
// ten gets 10.
int main_font_size(const std::string& text) {
    std::string trimmed = text;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    // A text of spaces only is already empty here; find_last_not_of then returns npos, npos + 1
    // wraps to 0, and the erase does nothing.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    const size_t length = engine::utf8::length(trimmed);
    if (length <= 3) return 13;
    if (length <= 9) return 11;
    return 10;
}

engine::Panel* make_panel(engine::Node& parent, const char* name, const engine::Rect2& rect) {
    auto* panel = parent.make_child<engine::Panel>(name);
    panel->set_position(rect.position);
    panel->set_size(rect.size);
    panel->set_bg_color(PANEL_COLOR);
    panel->set_border_color(PANEL_BORDER_COLOR);
    panel->set_border_width(1);
    return panel;
}

// Copies the panel's size once, so the panel must have its size before this call. The tint stays
// hidden until refresh_ui finds its item selected.
engine::ColorRect* make_tint(engine::Panel& panel) {
    auto* tint = panel.make_child<engine::ColorRect>("Tint");
    tint->set_size(panel.get_size());
    tint->set_visible(false);
    return tint;
}

engine::Label* make_label(engine::Node& parent, const char* name, const engine::Rect2& rect) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(rect.position);
    label->set_size(rect.size);
    label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
    label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    return label;
}

engine::Rect2 raised(const engine::Rect2& rect) {
    return {rect.position - engine::Vector2(0, MAIN_LABEL_RAISE), rect.size};
}

void play_sound(SoundPlayer::Sound sound) {
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(sound);
}

void show_tint(engine::ColorRect& tint, bool selected, const engine::Color& color) {
    tint.set_visible(selected);
    // Only the colour's red, green and blue are used; its own alpha is replaced by the common
    // opacity.
    tint.set_color(
        {color.r, color.g, color.b, static_cast<float>(MainMenuScreen::SELECTED_TINT_OPACITY)});
}
}  // namespace

MainMenuScreen::MainMenuScreen() : Screen("MainMenuScreen", MusicPlayer::Music::MENU) {
    background = make_child<engine::TextureRect>("Background");
    title_label = make_label(*this, "TitleLabel", {0, 30, 280, 30});
    title_label->set_text("QUILLFEN SOCCER");
    title_label->set_font_size(16);
    title_label->set_font_color(TITLE_COLOR);
    title_label->set_outline_size(2);
    start_panel = make_panel(*this, "StartPanel", START_PANEL_RECT);
    start_tint = make_tint(*start_panel);
    cup_panel = make_panel(*this, "CupPanel", CUP_PANEL_RECT);
    cup_tint = make_tint(*cup_panel);
    language_toggle_panel = make_panel(*this, "LanguageTogglePanel", LANGUAGE_PANEL_RECT);
    // The labels are children of the screen and not of the panels, so they can use the panels'
    // rectangles in the same units.
    start_label = make_label(*this, "StartLabel", raised(START_PANEL_RECT));
    cup_label = make_label(*this, "CupLabel", raised(CUP_PANEL_RECT));
    language_toggle_label = make_label(*this, "LanguageToggleLabel", LANGUAGE_PANEL_RECT);
    start_label->set_outline_size(2);
    cup_label->set_outline_size(2);
    language_toggle_label->set_outline_size(1);
    language_toggle_label->set_font_size(7);
}

void MainMenuScreen::enter_tree() {
    Screen::enter_tree();
    // The art covers the logical screen whatever its own size, cropped rather than squeezed.
    background->set_position({0, 0});
    background->set_size(engine::Viewport::singleton().get_visible_size());
    background->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
    background->set_texture(engine::TextureCache::singleton().get(BACKGROUND_PATH));
}

void MainMenuScreen::ready() {
    refresh_ui();
}

// Keys and pointer share last_submit_frame, so a claim made through one is seen by the other.
bool MainMenuScreen::claim_activation() {
    return claim_submission_frame(last_submit_frame);
}

void MainMenuScreen::process(double /*delta*/) {
    using Action = KeyUtils::Action;
    auto pressed = [](Action action) {
        return KeyUtils::is_action_just_pressed(ControlScheme::P1, action);
    };
    // The two main items lie side by side, so left and right select one directly. On the toggle
    // they switch the language instead, and up is the key that leads away from it, as down is
    // clamped there. The chain handles one key per frame, with up first.
    const bool on_toggle = current_selected_index == LANGUAGE_INDEX;
    if (pressed(Action::UP)) {
        change_selected_index(current_selected_index - 1);
    } else if (pressed(Action::DOWN)) {
        change_selected_index(current_selected_index + 1);
    } else if (pressed(Action::LEFT)) {
        if (!on_toggle) {
            change_selected_index(FRIENDLY_INDEX);
        } else if (claim_activation()) {
            toggle_language_selection();
        }
    } else if (pressed(Action::RIGHT)) {
        if (!on_toggle) {
            change_selected_index(CUP_INDEX);
        } else if (claim_activation()) {
            toggle_language_selection();
        }
    } else if (pressed(Action::PASS) || pressed(Action::SHOOT)) {
        // Unlike a move of the selection, an activation needs a claim.
        if (claim_activation()) activate_current_selection();
    }
}

void MainMenuScreen::input(engine::InputEvent& event) {
    if (!is_accept_press_event(event)) return;
    const int item = item_at_logical_position(to_logical_viewport_position(event.position));
    // A press beside the items is left unhandled for others to use.
    if (item < 0) return;
    // Marked before the claim, so that a press on an item is used up even when the claim is
    // refused.
    event.handled = true;
    if (!claim_activation()) return;
    switch (item) {
        case FRIENDLY_INDEX:
            on_friendly_pressed();
            break;
        case CUP_INDEX:
            on_cup_pressed();
            break;
        default:
            on_language_pressed();
            break;
    }
}

// Returns the item under the point, or -1. A main item answers on its panel and on its raised
// label together: y = 106 lies above the start panel, which begins at 109, but inside its label,
// which begins at 104.
int MainMenuScreen::item_at_logical_position(const engine::Vector2& position) const {
    // The rows are looked up by item index, so their order must match the index constants. The
    // toggle's label is not raised, hence the same rectangle twice.
    const engine::Rect2 areas[][2] = {
        {START_PANEL_RECT, raised(START_PANEL_RECT)},
        {CUP_PANEL_RECT, raised(CUP_PANEL_RECT)},
        {LANGUAGE_PANEL_RECT, LANGUAGE_PANEL_RECT},
    };
    for (int item = FRIENDLY_INDEX; item <= LANGUAGE_INDEX; ++item) {
        if (areas[item][0].has_point(position) || areas[item][1].has_point(position)) return item;
    }
    return -1;
}

// Sets the index directly rather than through change_selected_index, so a press plays the select
// sound without the navigation sound before it. The refresh marks the item before the transition
// is requested.
void MainMenuScreen::on_friendly_pressed() {
    current_selected_index = FRIENDLY_INDEX;
    refresh_ui();
    submit_selection();
}

void MainMenuScreen::on_cup_pressed() {
    current_selected_index = CUP_INDEX;
    refresh_ui();
    submit_cup_selection();
}

void MainMenuScreen::on_language_pressed() {
    current_selected_index = LANGUAGE_INDEX;
    // This refreshes the screen itself, so the new selection shows without a separate call.
    toggle_language_selection();
}

void MainMenuScreen::refresh_ui() {
    current_selected_index = std::clamp(current_selected_index, FRIENDLY_INDEX, LANGUAGE_INDEX);
    const bool english = is_english();
    // Only English is put in capitals, and the conversion covers ASCII letters; other languages
    // show their text as it is stored.
    auto main_text = [english](const std::string& key, const std::string& fallback) {
        const std::string text = DataLoader::localized(key, fallback);
        return english ? engine::utf8::to_upper_ascii(text) : text;
    };
    start_label->set_text(main_text("ui.main.friendly", "Friendly"));
    cup_label->set_text(main_text("ui.main.world_cup", "World Cup"));
    // The size depends on the text just set, so these lines must follow set_text.
    start_label->set_font_size(main_font_size(start_label->get_text()));
    cup_label->set_font_size(main_font_size(cup_label->get_text()));
    language_toggle_label->set_text(
        DataLoader::localized("ui.main.language_toggle", "Language / EN"));

    const bool friendly = current_selected_index == FRIENDLY_INDEX;
    const bool cup = current_selected_index == CUP_INDEX;
    const bool toggle = current_selected_index == LANGUAGE_INDEX;
    show_tint(*start_tint, friendly, FRIENDLY_TINT);
    show_tint(*cup_tint, cup, CUP_TINT);
    start_label->set_font_color(friendly ? SELECTED_COLOR : MAIN_COLOR);
    cup_label->set_font_color(cup ? SELECTED_COLOR : MAIN_COLOR);
    language_toggle_label->set_font_color(toggle ? SELECTED_COLOR : TOGGLE_COLOR);
}

void MainMenuScreen::change_selected_index(int index) {
    const int next = std::clamp(index, FRIENDLY_INDEX, LANGUAGE_INDEX);
    // At either end of the list the clamped index equals the current one, so there is no sound and
    // no redraw.
    if (next == current_selected_index) return;
    current_selected_index = next;
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_ui();
}

void MainMenuScreen::activate_current_selection() {
    switch (current_selected_index) {
        case FRIENDLY_INDEX:
            submit_selection();
            break;
        case CUP_INDEX:
            submit_cup_selection();
            break;
        default:
            toggle_language_selection();
            break;
    }
}

void MainMenuScreen::submit_selection() {
    play_sound(SoundPlayer::Sound::UI_SELECT);
    transition_screen(SoccerGame::ScreenType::TEAM_SELECTION,
                      ScreenData::build().set_mode(ScreenData::MODE_FRIENDLY));
}

void MainMenuScreen::submit_cup_selection() {
    play_sound(SoundPlayer::Sound::UI_SELECT);
    transition_screen(SoccerGame::ScreenType::TEAM_SELECTION,
                      ScreenData::build().set_mode(ScreenData::MODE_CUP));
}

// The labels hold the texts of the last refresh, so the new language appears only through
// refresh_ui. Without a GameSettings instance the language stays and the screen is merely redrawn.
void MainMenuScreen::toggle_language_selection() {
    if (GameSettings* settings = GameSettings::instance()) settings->toggle_language_code();
    refresh_ui();
}

}  // namespace game
