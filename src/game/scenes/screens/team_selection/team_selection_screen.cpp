/*
 * Runs a one- or two-step pick over a grid of countries. Key actions in process() and presses in
 * input() both work on `selection` and end in submit_current_selection(), which moves to the CPU
 * step or asks for the next screen. refresh_ui() does more than draw: it stores the country under
 * the cursor as the pick of the current phase. Code that changes phase must therefore set both
 * selection_phase and `selection` before calling it.
 */
#include "game/scenes/screens/team_selection/team_selection_screen.h"

#include <algorithm>

#include "engine/core/node_2d.h"
#include "engine/core/rect2.h"
#include "engine/input/input_event.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_rect.h"
#include "engine/render/viewport.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/screens/team_selection/flag_selector.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/utils/data_loader.h"
#include "game/utils/flag_helper.h"
#include "game/utils/game_settings.h"
#include "game/utils/key_utils.h"
#include "game/utils/match_bootstrap.h"

namespace game {

namespace {
const engine::Color PROMPT_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color SELECTED_NAME_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color NAME_COLOR{1, 1, 1, 1};
const engine::Color PREFIX_COLOR{0.62f, 0.84f, 1.0f, 1};
const engine::Color STATUS_BAND_COLOR{0.02f, 0.03f, 0.1f, 0.7f};
constexpr double STATUS_ROW_HEIGHT = 12;
// With the grid at y = 78 the row starts at 78 - 12 - 4 = 62. The band behind it spans 60 to 76
// and so ends two pixels above the flags.
constexpr double STATUS_ROW_Y = TeamSelectionScreen::FLAG_GRID_ORIGIN.y - STATUS_ROW_HEIGHT - 4;

// Without a data loader the raw country key is shown instead of a translated name.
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
    label->set_outline_size(1);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    label->set_clip_text(true);
    label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    return label;
}
}  // namespace

TeamSelectionScreen::TeamSelectionScreen()
    : Screen("TeamSelectionScreen", MusicPlayer::Music::MENU) {
    background = make_child<engine::TextureRect>("Background");
    flags_container = make_child<engine::Node2D>("FlagsContainer");
}

// Cell {3, 1} starts at (12 + 64 * 3, 78 + 50) = (204, 128) and ends at (268, 178), just inside
// the 280 x 180 logical screen.
engine::Vector2 TeamSelectionScreen::cell_origin(Cell cell) {
    return {FLAG_GRID_ORIGIN.x + FLAG_CELL_SIZE.x * cell.column,
            FLAG_GRID_ORIGIN.y + FLAG_CELL_SIZE.y * cell.row};
}

// The mode is read here rather than in the constructor because setup() fills screen_data after
// construction.
void TeamSelectionScreen::ready() {
    is_cup_mode = screen_data.is_cup_mode();
    background->set_size(engine::Viewport::singleton().get_visible_size());
    background->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
    background->set_texture(engine::TextureCache::singleton().get(BACKGROUND_PATH));

    if (DataLoader* data = DataLoader::instance()) {
        const auto& all = data->get_countries();
        // Entry 0 is the placeholder. A list holding nothing else leaves `countries` empty, which
        // the rest of the screen copes with.
        if (all.size() > 1) countries.assign(all.begin() + 1, all.end());
    }
    player_country = countries.empty() ? "" : countries.front();
    // Starts the CPU on the second country so that the two defaults differ; with a single country
    // both names are the same and has_enough_countries() blocks the start.
    cpu_country = countries.size() > 1 ? countries[1] : player_country;
    selection = country_to_selection(player_country);

    using Align = engine::Label::HorizontalAlignment;
    // The status row lies over the busy crowd of the background: a dark band keeps it legible.
    auto* band = make_child<engine::ColorRect>("StatusBand");
    band->set_position({0, STATUS_ROW_Y - 2});
    band->set_size({double(engine::Viewport::LOGICAL_WIDTH), STATUS_ROW_HEIGHT + 4});
    band->set_color(STATUS_BAND_COLOR);
    for (size_t index = 0; index < countries.size(); ++index) {
        // Cells fill row by row: index 5 becomes column 5 % 4 = 1, row 5 / 4 = 1.
        // country_to_selection() and selection_to_country() use the same layout, so the three must
        // change together.
        const Cell cell{static_cast<int>(index % NB_COLS), static_cast<int>(index / NB_COLS)};
        const engine::Vector2 origin = cell_origin(cell);
        auto* flag =
            flags_container->make_child<engine::TextureRect>("Flag" + std::to_string(index));
        // Centres the flag across its cell: (64 - 44) / 2 = 10 pixels in from the left.
        // refresh_ui() repeats this offset to put the cursor exactly over the flag.
        flag->set_position(
            {origin.x + (FLAG_CELL_SIZE.x - FLAG_TEXTURE_RENDER_SIZE.x) / 2, origin.y});
        flag->set_size(FLAG_TEXTURE_RENDER_SIZE);
        flag->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
        flag->set_texture(FlagHelper::get_texture(countries[index]));
        flag_textures.push_back(flag);
        auto* label =
            make_label(*flags_container, "FlagLabel", {origin.x, origin.y + FLAG_LABEL_OFFSET_Y},
                       FLAG_LABEL_SIZE, Align::CENTER);
        label->set_name("FlagLabel" + std::to_string(index));
        flag_labels.push_back(label);
    }

    player_prefix_label = make_label(*this, "PlayerPrefixLabel", {4, STATUS_ROW_Y},
                                     {18, STATUS_ROW_HEIGHT}, Align::LEFT);
    player_team_label = make_label(*this, "PlayerTeamLabel", {22, STATUS_ROW_Y},
                                   {64, STATUS_ROW_HEIGHT}, Align::LEFT);
    prompt_label = make_label(*this, "PromptLabel", {86, STATUS_ROW_Y}, {108, STATUS_ROW_HEIGHT},
                              Align::CENTER);
    prompt_label->set_font_color(PROMPT_COLOR);
    cpu_prefix_label = make_label(*this, "CpuPrefixLabel", {194, STATUS_ROW_Y},
                                  {20, STATUS_ROW_HEIGHT}, Align::LEFT);
    cpu_team_label = make_label(*this, "CpuTeamLabel", {212, STATUS_ROW_Y}, {64, STATUS_ROW_HEIGHT},
                                Align::RIGHT);
    player_prefix_label->set_font_color(PREFIX_COLOR);
    cpu_prefix_label->set_font_color(PREFIX_COLOR);

    flag_selector = make_child<FlagSelector>(FLAG_TEXTURE_RENDER_SIZE);
    flag_selector->control_scheme = ControlScheme::P1;
    flag_selector->set_control_indicators_visible(false);
    // Comes last because it writes to the status labels without null checks.
    refresh_ui();
}

// Moves are handled before the pick, so a direction and shoot in the same frame submit the newly
// reached country. If shoot and pass arrive together, shoot wins and pass is ignored.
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
        // A click in this frame already picked.
        if (claim_submission_frame(last_touch_submit_frame)) submit_current_selection();
    } else if (pressed(Action::PASS)) {
        cancel_or_back();
    }
}

void TeamSelectionScreen::input(engine::InputEvent& event) {
    if (!is_accept_press_event(event)) return;
    const std::string country =
        country_at_logical_position(to_logical_viewport_position(event.position));
    // A press that hits no flag stays unhandled and does not use up the frame's submission.
    if (country.empty()) return;
    event.handled = true;
    select_country_and_submit(country);
}

// The whole 64 x 50 cell counts as the target, including the name and the margins beside the flag.
// The point (100, 90) falls in the cell from (76, 78) to (140, 128) and gives countries[1].
std::string TeamSelectionScreen::country_at_logical_position(
    const engine::Vector2& position) const {
    if (position.x < 0 || position.x > engine::Viewport::LOGICAL_WIDTH || position.y < 0 ||
        position.y > engine::Viewport::LOGICAL_HEIGHT) {
        return "";
    }
    for (size_t index = 0; index < countries.size(); ++index) {
        const Cell cell{static_cast<int>(index % NB_COLS), static_cast<int>(index / NB_COLS)};
        if (engine::Rect2(cell_origin(cell), FLAG_CELL_SIZE).has_point(position))
            return countries[index];
    }
    return "";
}

void TeamSelectionScreen::select_country_and_submit(const std::string& country) {
    // The claim comes before any change. Otherwise the emulated click that follows a tap would run
    // after the first one had moved on to the CPU phase, and the same flag would be taken as the
    // CPU pick too.
    if (!claim_submission_frame(last_touch_submit_frame)) return;
    selection = country_to_selection(country);
    refresh_ui();
    submit_current_selection();
}

// The cursor stops at the edges instead of wrapping, and refuses cells that hold no country. With
// six countries, moving down from {2, 0} would reach index 6, so the cursor stays and no sound
// plays.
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

// Acts on the country under the cursor according to the phase. In a friendly the first call stores
// the human's team and enters the CPU phase, the second starts the match; in a cup the first call
// already leaves the screen.
void TeamSelectionScreen::submit_current_selection() {
    const std::string country = selection_to_country(selection);
    // Without an opponent or commands nothing can start; the status row says why and pass
    // leads back.
    if (country.empty() || !can_start_match()) return;
    play_sound(SoundPlayer::Sound::UI_SELECT);
    if (selection_phase == PHASE_PLAYER) {
        player_country = country;
        if (is_cup_mode) {
            // Only the human's team is known here, so the opponent is left empty; the new
            // Tournament travels to the next screen inside the ScreenData.
            MatchBootstrap::configure_player_setup(player_country, "");
            transition_screen(SoccerGame::ScreenType::TOURNAMENT,
                              ScreenData::build()
                                  .set_mode(ScreenData::MODE_CUP)
                                  .set_tournament(std::make_shared<Tournament>(player_country)));
            return;
        }
        selection_phase = PHASE_CPU;
        // Keeps an earlier CPU choice unless it clashes with the human's. If the human takes
        // countries[1], the initial CPU default, the CPU moves on to countries[2], or back to
        // countries[0] in a list of two.
        if (cpu_country.empty() || cpu_country == player_country) {
            cpu_country = get_next_country(player_country);
        }
        // The cursor has to leave the human's flag before the refresh, which would otherwise copy
        // the human's country into cpu_country.
        selection = country_to_selection(cpu_country);
        refresh_ui();
        return;
    }
    cpu_country = country;
    // A team cannot play itself. The cursor jumps to the next country and the phase stays as it
    // is, so the human sees the replacement and must submit again to accept it.
    if (cpu_country == player_country) {
        cpu_country = get_next_country(player_country);
        selection = country_to_selection(cpu_country);
        refresh_ui();
        return;
    }
    // The teams reach the match through MatchBootstrap, as the ScreenData passed on is a default
    // one; they are set before the transition is requested.
    MatchBootstrap::configure_single_player_match(player_country, cpu_country);
    transition_screen(SoccerGame::ScreenType::IN_GAME, ScreenData::build());
}

// Going back from the CPU phase leaves cpu_country alone, so the next submit puts the cursor on it
// again unless the human has now chosen that same team.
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
    // An empty list has no country under the cursor: the picks stay as they are.
    if (!under_cursor.empty()) {
        (selection_phase == PHASE_PLAYER ? player_country : cpu_country) = under_cursor;
    }
    GameSettings* settings = GameSettings::instance();
    // The language is looked up on every refresh, and a missing settings object counts as not
    // Chinese, which selects the EN font sizes.
    const bool chinese =
        settings != nullptr && settings->get_language_code() == GameSettings::LANGUAGE_ZH_CN;
    for (size_t index = 0; index < flag_labels.size(); ++index) {
        engine::Label* label = flag_labels[index];
        label->set_text(display_name(countries[index]));
        label->set_font_size(chinese ? FLAG_LABEL_FONT_SIZE_ZH : FLAG_LABEL_FONT_SIZE_EN);
        label->set_font_color(countries[index] == under_cursor ? SELECTED_NAME_COLOR : NAME_COLOR);
    }
    if (flag_selector != nullptr) {
        flag_selector->set_visible(!under_cursor.empty());
        const engine::Vector2 origin = cell_origin(selection);
        // place_at() also restarts the blink, so the frame is visible right after each move.
        flag_selector->place_at(
            {origin.x + (FLAG_CELL_SIZE.x - FLAG_TEXTURE_RENDER_SIZE.x) / 2, origin.y});
    }
    update_status_labels(chinese);
}

void TeamSelectionScreen::update_status_labels(bool chinese) {
    const int side_size = chinese ? STATUS_SIDE_FONT_SIZE_ZH : STATUS_SIDE_FONT_SIZE_EN;
    for (engine::Label* label :
         {player_prefix_label, player_team_label, cpu_prefix_label, cpu_team_label}) {
        label->set_font_size(side_size);
    }
    prompt_label->set_font_size(chinese ? STATUS_PROMPT_FONT_SIZE_ZH : STATUS_PROMPT_FONT_SIZE_EN);
    player_prefix_label->set_text(DataLoader::localized("ui.team_select.my_prefix", "MY"));
    player_team_label->set_text(display_name(player_country));
    // The order sets the priority: reasons that block a start hide the normal prompts, too few
    // countries is reported before missing commands, and the phase matters only in a friendly.
    if (!has_enough_countries()) {
        prompt_label->set_text(
            DataLoader::localized(NOT_ENOUGH_TEAMS_KEY, NOT_ENOUGH_TEAMS_FALLBACK));
    } else if (!has_commands()) {
        prompt_label->set_text(DataLoader::localized(NO_COMMANDS_KEY, NO_COMMANDS_FALLBACK));
    } else if (is_cup_mode) {
        prompt_label->set_text(
            DataLoader::localized("ui.team_select.world_cup_team", "WORLD CUP TEAM"));
    } else if (selection_phase == PHASE_PLAYER) {
        prompt_label->set_text(DataLoader::localized("ui.team_select.my_team", "MY TEAM"));
    } else {
        prompt_label->set_text(DataLoader::localized("ui.team_select.cpu_team", "CPU TEAM"));
    }
    // No opponent to show when no match can start.
    cpu_prefix_label->set_visible(!is_cup_mode && can_start_match());
    cpu_team_label->set_visible(!is_cup_mode && can_start_match());
    cpu_prefix_label->set_text(DataLoader::localized("ui.team_select.cpu_prefix", "CPU"));
    cpu_team_label->set_text(display_name(cpu_country));
}

bool TeamSelectionScreen::has_commands() const {
    const DataLoader* data = DataLoader::instance();
    // A missing data store counts as having no commands, which blocks the start in the same way.
    return data != nullptr && data->has_usable_commands();
}

// Wraps from the last country to the first. An unknown name also gives the first, and an empty
// list returns the name unchanged. The result differs from the argument only if the list has
// another country to offer.
std::string TeamSelectionScreen::get_next_country(const std::string& country) const {
    if (countries.empty()) return country;
    auto it = std::find(countries.begin(), countries.end(), country);
    if (it == countries.end() || std::next(it) == countries.end()) return countries.front();
    return *std::next(it);
}

TeamSelectionScreen::Cell TeamSelectionScreen::country_to_selection(
    const std::string& country) const {
    auto it = std::find(countries.begin(), countries.end(), country);
    // An unknown country, or an empty list, falls back to cell {0, 0}; callers that need a real
    // country check it through selection_to_country().
    if (it == countries.end()) return {};
    const int index = static_cast<int>(it - countries.begin());
    return {index % NB_COLS, index / NB_COLS};
}

std::string TeamSelectionScreen::selection_to_country(Cell cell) const {
    // The column needs its own check: {4, 0} would compute index 4, which is really the first cell
    // of the second row. A row that is too large needs none here, since its index fails the size
    // test below.
    if (cell.column < 0 || cell.column >= NB_COLS || cell.row < 0) return "";
    const size_t index = static_cast<size_t>(cell.column + cell.row * NB_COLS);
    return index < countries.size() ? countries[index] : "";
}

}  // namespace game
