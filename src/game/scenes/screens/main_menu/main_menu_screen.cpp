#include "game/scenes/screens/main_menu/main_menu_screen.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/render/label.h"
#include "game/scenes/audio/sound_player.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {
const engine::Color SELECTED_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color MAIN_COLOR{1, 1, 1, 1};
const engine::Color TOGGLE_COLOR{0.94f, 0.94f, 0.94f, 1};

std::string localized(const std::string& key, const std::string& fallback) {
    DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : fallback;
}

bool is_english() {
    GameSettings* settings = GameSettings::instance();
    return settings == nullptr || settings->get_language_code() == GameSettings::LANGUAGE_EN;
}

int main_font_size(const std::string& text) {
    std::string trimmed = text;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    const size_t length = engine::utf8::length(trimmed);
    if (length <= 3) return 13;
    if (length <= 9) return 11;
    return 10;
}

engine::Label* make_item(engine::Node& parent, const char* name, engine::Vector2 position,
                         engine::Vector2 size) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(position);
    label->set_size(size);
    label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
    label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    return label;
}

void play_sound(SoundPlayer::Sound sound) {
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(sound);
}
}  // namespace

MainMenuScreen::MainMenuScreen() : Screen("MainMenuScreen", MusicPlayer::Music::MENU) {
    start_label = make_item(*this, "StartLabel", {26, 104}, {106, 38});
    cup_label = make_item(*this, "CupLabel", {148, 104}, {106, 38});
    language_toggle_label = make_item(*this, "LanguageToggleLabel", {96, 150}, {88, 17});
    start_label->set_outline_size(2);
    cup_label->set_outline_size(2);
    language_toggle_label->set_outline_size(1);
    language_toggle_label->set_font_size(7);
}

void MainMenuScreen::ready() {
    refresh_ui();
}

void MainMenuScreen::process(double /*delta*/) {
    using Action = KeyUtils::Action;
    auto pressed = [](Action action) {
        return KeyUtils::is_action_just_pressed(ControlScheme::P1, action);
    };
    const bool on_toggle = current_selected_index == LANGUAGE_INDEX;
    if (pressed(Action::UP)) {
        change_selected_index(current_selected_index - 1);
    } else if (pressed(Action::DOWN)) {
        change_selected_index(current_selected_index + 1);
    } else if (pressed(Action::LEFT)) {
        on_toggle ? toggle_language_selection() : change_selected_index(FRIENDLY_INDEX);
    } else if (pressed(Action::RIGHT)) {
        on_toggle ? toggle_language_selection() : change_selected_index(CUP_INDEX);
    } else if (pressed(Action::PASS) || pressed(Action::SHOOT)) {
        activate_current_selection();
    }
}

void MainMenuScreen::refresh_ui() {
    current_selected_index = std::clamp(current_selected_index, FRIENDLY_INDEX, LANGUAGE_INDEX);
    const bool english = is_english();
    auto main_text = [english](const std::string& key, const std::string& fallback) {
        const std::string text = localized(key, fallback);
        return english ? engine::utf8::to_upper_ascii(text) : text;
    };
    start_label->set_text(main_text("ui.main.friendly", "Friendly"));
    cup_label->set_text(main_text("ui.main.world_cup", "World Cup"));
    start_label->set_font_size(main_font_size(start_label->get_text()));
    cup_label->set_font_size(main_font_size(cup_label->get_text()));
    language_toggle_label->set_text(localized("ui.main.language_toggle", "Language / EN"));
    start_label->set_font_color(current_selected_index == FRIENDLY_INDEX ? SELECTED_COLOR
                                                                         : MAIN_COLOR);
    cup_label->set_font_color(current_selected_index == CUP_INDEX ? SELECTED_COLOR : MAIN_COLOR);
    language_toggle_label->set_font_color(current_selected_index == LANGUAGE_INDEX ? SELECTED_COLOR
                                                                                   : TOGGLE_COLOR);
}

void MainMenuScreen::change_selected_index(int index) {
    const int next = std::clamp(index, FRIENDLY_INDEX, LANGUAGE_INDEX);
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

void MainMenuScreen::toggle_language_selection() {
    if (GameSettings* settings = GameSettings::instance()) settings->toggle_language_code();
    refresh_ui();
}

}  // namespace game
