#pragma once
// TeamSelectionScreen: the human picks a country from a grid of flags. In a friendly the human
// picks their own team, then the CPU's, and the match starts; in a cup the human picks only
// their own team and the World Cup starts. Direction actions move the cursor, shoot picks,
// pass goes back (to the human's pick, then to the main menu); a click or a tap on a flag picks
// that country at once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/screens/screen.h"
#include "game/utils/data_loader.h"

namespace engine {
class Label;
class Node2D;
class TextureRect;
}  // namespace engine

namespace game {

class FlagSelector;

class TeamSelectionScreen : public Screen {
public:
    static constexpr int NB_COLS = 4;
    static constexpr int NB_ROWS = 2;
    static constexpr int PHASE_PLAYER = 0;
    static constexpr int PHASE_CPU = 1;
    static constexpr size_t MIN_COUNTRIES = DataLoader::MIN_MATCH_COUNTRIES;
    static constexpr const char* NOT_ENOUGH_TEAMS_KEY = "ui.team_select.not_enough_teams";
    static constexpr const char* NOT_ENOUGH_TEAMS_FALLBACK = "NOT ENOUGH TEAMS";
    static constexpr const char* NO_COMMANDS_KEY = "ui.team_select.no_commands";
    static constexpr const char* NO_COMMANDS_FALLBACK = "NO COMMANDS";
    static constexpr engine::Vector2 FLAG_GRID_ORIGIN{12, 78};
    static constexpr engine::Vector2 FLAG_CELL_SIZE{64, 50};
    // The flag art is made at the size it is shown.
    static constexpr engine::Vector2 FLAG_TEXTURE_RENDER_SIZE{44, 28};
    static constexpr double FLAG_LABEL_OFFSET_Y = 29;
    static constexpr engine::Vector2 FLAG_LABEL_SIZE{64, 13};
    static constexpr int FLAG_LABEL_FONT_SIZE_ZH = 9;
    static constexpr int FLAG_LABEL_FONT_SIZE_EN = 7;
    static constexpr int STATUS_SIDE_FONT_SIZE_ZH = 8;
    static constexpr int STATUS_SIDE_FONT_SIZE_EN = 7;
    static constexpr int STATUS_PROMPT_FONT_SIZE_ZH = 10;
    static constexpr int STATUS_PROMPT_FONT_SIZE_EN = 8;
    static constexpr const char* BACKGROUND_PATH = "assets/art/ui/backgrounds/team-selection.png";

    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    TeamSelectionScreen();

    void try_navigate(int dx, int dy);
    void submit_current_selection();
    void cancel_or_back();
    void refresh_ui();
    std::string get_next_country(const std::string& country) const;
    // A match needs two countries; with fewer the screen says so and offers only the way back.
    bool has_enough_countries() const { return countries.size() >= MIN_COUNTRIES; }
    // It needs commands for the players' menus too; the data store has said why when not.
    bool has_commands() const;
    bool can_start_match() const { return has_enough_countries() && has_commands(); }
    Cell country_to_selection(const std::string& country) const;
    std::string selection_to_country(Cell cell) const;
    // A press on a flag: picks that country in the current phase, once per frame.
    void select_country_and_submit(const std::string& country);
    // "" outside the logical screen or outside every cell.
    std::string country_at_logical_position(const engine::Vector2& position) const;
    // The top-left corner of a cell on the logical screen.
    static engine::Vector2 cell_origin(Cell cell);

    // The pickable countries (the data's placeholder entry left out), in data order.
    std::vector<std::string> countries;
    Cell selection;
    int selection_phase = PHASE_PLAYER;
    std::string player_country;
    std::string cpu_country;
    bool is_cup_mode = false;
    int64_t last_touch_submit_frame = -1;

    engine::TextureRect* background = nullptr;
    engine::Node2D* flags_container = nullptr;
    std::vector<engine::TextureRect*> flag_textures;
    std::vector<engine::Label*> flag_labels;
    FlagSelector* flag_selector = nullptr;
    engine::Label* player_prefix_label = nullptr;
    engine::Label* player_team_label = nullptr;
    engine::Label* prompt_label = nullptr;
    engine::Label* cpu_prefix_label = nullptr;
    engine::Label* cpu_team_label = nullptr;

protected:
    void ready() override;
    void process(double delta) override;
    void input(engine::InputEvent& event) override;

private:
    void update_status_labels(bool chinese);
};

}  // namespace game
