#pragma once
// TeamSelectionScreen: the human picks a country from a grid. In a friendly the human picks
// their own team, then the CPU's, and the match starts; in a cup the human picks only their
// own team and the World Cup starts. Direction actions move the cursor, shoot picks, pass
// goes back (to the human's pick, then to the main menu).

#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/screens/screen.h"

namespace engine {
class Label;
}

namespace game {

class TeamSelectionScreen : public Screen {
public:
    static constexpr int NB_COLS = 4;
    static constexpr int NB_ROWS = 2;
    static constexpr int PHASE_PLAYER = 0;
    static constexpr int PHASE_CPU = 1;

    struct Cell {
        int column = 0;
        int row = 0;
    };

    TeamSelectionScreen();

    void try_navigate(int dx, int dy);
    void submit_current_selection();
    void cancel_or_back();
    void refresh_ui();
    std::string get_next_country(const std::string& country) const;
    Cell country_to_selection(const std::string& country) const;
    std::string selection_to_country(Cell cell) const;

    // The pickable countries (the data's placeholder entry left out), in data order.
    std::vector<std::string> countries;
    Cell selection;
    int selection_phase = PHASE_PLAYER;
    std::string player_country;
    std::string cpu_country;
    bool is_cup_mode = false;

    engine::Label* player_team_label = nullptr;
    engine::Label* prompt_label = nullptr;
    engine::Label* cpu_team_label = nullptr;

protected:
    void ready() override;
    void process(double delta) override;

private:
    std::vector<engine::Label*> flag_labels_;
};

}  // namespace game
