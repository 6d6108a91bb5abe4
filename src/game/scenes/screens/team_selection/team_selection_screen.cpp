#include "game/scenes/screens/team_selection/team_selection_screen.h"

#include <algorithm>

#include "engine/render/label.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/utils/data_loader.h"
#include "game/utils/key_utils.h"
#include "game/utils/match_bootstrap.h"

namespace game {

namespace {
const engine::Vector2 FLAG_GRID_ORIGIN{12, 78};
const engine::Vector2 FLAG_CELL_SIZE{64, 50};
constexpr double FLAG_LABEL_OFFSET_Y = 29;
const engine::Color SELECTED_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color NAME_COLOR{1, 1, 1, 1};

std::string localized(const std::string& key, const std::string& fallback) {
    DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : fallback;
}

std::string display_name(const std::string& country) {
    DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_team_display_name(country) : country;
}

void play_sound(SoundPlayer::Sound sound) {
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(sound);
}

engine::Label* make_label(engine::Node& parent, const char* name, engine::Vector2 position,
                          engine::Vector2 size, engine::Label::HorizontalAlignment align) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(position);
    label->set_size(size);
    label->set_font_size(7);
    label->set_horizontal_alignment(align);
    label->set_clip_text(true);
    label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    return label;
}
}  // namespace

TeamSelectionScreen::TeamSelectionScreen()
    : Screen("TeamSelectionScreen", MusicPlayer::Music::MENU) {
    using Align = engine::Label::HorizontalAlignment;
    const double status_y = FLAG_GRID_ORIGIN.y - 14;
    player_team_label = make_label(*this, "PlayerTeamLabel", {4, status_y}, {90, 12}, Align::LEFT);
    prompt_label = make_label(*this, "PromptLabel", {94, status_y}, {92, 12}, Align::CENTER);
    prompt_label->set_font_color(SELECTED_COLOR);
    cpu_team_label = make_label(*this, "CpuTeamLabel", {186, status_y}, {90, 12}, Align::RIGHT);
}

void TeamSelectionScreen::ready() {
    is_cup_mode = screen_data.is_cup_mode();
    if (DataLoader* data = DataLoader::instance()) {
        const auto& all = data->get_countries();
        if (all.size() > 1) countries.assign(all.begin() + 1, all.end());
    }
    player_country = countries.empty() ? "" : countries.front();
    cpu_country = countries.size() > 1 ? countries[1] : player_country;
    selection = country_to_selection(player_country);
    for (size_t index = 0; index < countries.size(); ++index) {
        const engine::Vector2 cell_origin{
            FLAG_GRID_ORIGIN.x + FLAG_CELL_SIZE.x * static_cast<double>(index % NB_COLS),
            FLAG_GRID_ORIGIN.y + FLAG_CELL_SIZE.y * static_cast<double>(index / NB_COLS)};
        auto* label =
            make_label(*this, "FlagLabel", {cell_origin.x, cell_origin.y + FLAG_LABEL_OFFSET_Y},
                       {FLAG_CELL_SIZE.x, 13}, engine::Label::HorizontalAlignment::CENTER);
        label->set_name("FlagLabel" + std::to_string(index));
        flag_labels_.push_back(label);
    }
    refresh_ui();
}

void TeamSelectionScreen::process(double /*delta*/) {
    using Action = KeyUtils::Action;
    auto pressed = [](Action action) {
        return KeyUtils::is_action_just_pressed(ControlScheme::P1, action);
    };
    if (pressed(Action::UP)) try_navigate(0, -1);
    if (pressed(Action::DOWN)) try_navigate(0, 1);
    if (pressed(Action::LEFT)) try_navigate(-1, 0);
    if (pressed(Action::RIGHT)) try_navigate(1, 0);
    if (pressed(Action::SHOOT)) {
        submit_current_selection();
    } else if (pressed(Action::PASS)) {
        cancel_or_back();
    }
}

void TeamSelectionScreen::try_navigate(int dx, int dy) {
    const Cell target{selection.column + dx, selection.row + dy};
    if (target.column < 0 || target.column >= NB_COLS || target.row < 0 || target.row >= NB_ROWS) {
        return;
    }
    if (selection_to_country(target).empty()) return;
    selection = target;
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_ui();
}

void TeamSelectionScreen::submit_current_selection() {
    const std::string country = selection_to_country(selection);
    if (country.empty()) return;
    play_sound(SoundPlayer::Sound::UI_SELECT);
    if (selection_phase == PHASE_PLAYER) {
        player_country = country;
        if (is_cup_mode) {
            MatchBootstrap::configure_player_setup(player_country, "");
            transition_screen(SoccerGame::ScreenType::TOURNAMENT,
                              ScreenData::build()
                                  .set_mode(ScreenData::MODE_CUP)
                                  .set_tournament(std::make_shared<Tournament>(player_country)));
            return;
        }
        selection_phase = PHASE_CPU;
        if (cpu_country.empty() || cpu_country == player_country) {
            cpu_country = get_next_country(player_country);
        }
        selection = country_to_selection(cpu_country);
        refresh_ui();
        return;
    }
    cpu_country = country;
    if (cpu_country == player_country) {
        cpu_country = get_next_country(player_country);
        selection = country_to_selection(cpu_country);
        refresh_ui();
        return;
    }
    MatchBootstrap::configure_single_player_match(player_country, cpu_country);
    transition_screen(SoccerGame::ScreenType::IN_GAME, ScreenData::build());
}

void TeamSelectionScreen::cancel_or_back() {
    play_sound(SoundPlayer::Sound::UI_NAV);
    if (selection_phase == PHASE_CPU) {
        selection_phase = PHASE_PLAYER;
        selection = country_to_selection(player_country);
        refresh_ui();
        return;
    }
    transition_screen(SoccerGame::ScreenType::MAIN_MENU, ScreenData::build());
}

void TeamSelectionScreen::refresh_ui() {
    const std::string under_cursor = selection_to_country(selection);
    if (!under_cursor.empty()) {
        (selection_phase == PHASE_PLAYER ? player_country : cpu_country) = under_cursor;
    }
    for (size_t index = 0; index < flag_labels_.size(); ++index) {
        flag_labels_[index]->set_text(display_name(countries[index]));
        flag_labels_[index]->set_font_color(countries[index] == under_cursor ? SELECTED_COLOR
                                                                             : NAME_COLOR);
    }
    player_team_label->set_text(localized("ui.team_select.my_prefix", "MY") + " " +
                                display_name(player_country));
    if (is_cup_mode) {
        prompt_label->set_text(localized("ui.team_select.world_cup_team", "WORLD CUP TEAM"));
        cpu_team_label->set_text("");
        return;
    }
    prompt_label->set_text(selection_phase == PHASE_PLAYER
                               ? localized("ui.team_select.my_team", "MY TEAM")
                               : localized("ui.team_select.cpu_team", "CPU TEAM"));
    cpu_team_label->set_text(localized("ui.team_select.cpu_prefix", "CPU") + " " +
                             display_name(cpu_country));
}

std::string TeamSelectionScreen::get_next_country(const std::string& country) const {
    if (countries.empty()) return country;
    auto it = std::find(countries.begin(), countries.end(), country);
    if (it == countries.end() || std::next(it) == countries.end()) return countries.front();
    return *std::next(it);
}

TeamSelectionScreen::Cell TeamSelectionScreen::country_to_selection(
    const std::string& country) const {
    auto it = std::find(countries.begin(), countries.end(), country);
    if (it == countries.end()) return {};
    const int index = static_cast<int>(it - countries.begin());
    return {index % NB_COLS, index / NB_COLS};
}

std::string TeamSelectionScreen::selection_to_country(Cell cell) const {
    if (cell.column < 0 || cell.column >= NB_COLS || cell.row < 0) return "";
    const size_t index = static_cast<size_t>(cell.column + cell.row * NB_COLS);
    return index < countries.size() ? countries[index] : "";
}

}  // namespace game
