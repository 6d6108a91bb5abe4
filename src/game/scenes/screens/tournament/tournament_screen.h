#pragma once
// TournamentScreen: the World Cup between the human's matches. While the cup runs it shows the
// bracket of flags stage by stage with the results so far, the current stage's title and a
// prompt; shoot or a press starts the human's next match. Once the cup is complete the bracket
// gives way to the champion panel (name, results on the way, flag, six celebrating figures in
// the champion's kit); shoot or a press returns to the main menu.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/screens/tournament/tournament.h"

namespace engine {
class ColorRect;
class Label;
class Node2D;
class Panel;
class Sprite;
class TextureRect;
}  // namespace engine

namespace game {

class BracketFlag;

class TournamentScreen : public Screen {
public:
    using Stage = Tournament::Stage;

    static constexpr const char* BACKGROUND_PATH = "assets/art/ui/backgrounds/tournament.png";
    static const std::map<Stage, std::string> STAGE_TEXTURES;
    static constexpr std::array<int, 4> CELEBRATION_FRAMES{0, 18, 24, 18};
    static constexpr int CELEBRATION_FIGURE_COUNT = 6;
    static constexpr double CELEBRATION_FIGURE_SCALE = 0.86;

    // One celebrating figure of the champion panel.
    struct CelebrationFigure {
        engine::Node2D* root = nullptr;
        engine::Sprite* sprite = nullptr;
        engine::Sprite* hair = nullptr;
        engine::Sprite* shadow = nullptr;
        engine::Vector2 base_position;
        double phase = 0.0;
        double body_scale = 1.0;
        std::string hair_style;
        std::string hair_color;
    };

    TournamentScreen();

    void submit_selection();
    void refresh_brackets();
    void update_champion_panel();
    std::vector<std::string> get_champion_route_display_lines() const;
    void update_champion_celebration_team(const std::string& country);
    void animate_champion_celebration(double delta);
    void apply_champion_player_visuals(CelebrationFigure& figure);

    std::string player_country;
    std::shared_ptr<Tournament> tournament;
    // The cells of each stage in bracket order: left container first, then right.
    std::map<Stage, std::vector<BracketFlag*>> flag_containers;
    int64_t last_submit_frame = -1;

    engine::TextureRect* background = nullptr;
    engine::Node2D* brackets_container = nullptr;
    engine::TextureRect* stage_texture = nullptr;
    engine::Label* press_key_label = nullptr;

    engine::Node2D* champion_panel = nullptr;
    engine::ColorRect* champion_shadow = nullptr;
    engine::Panel* champion_body = nullptr;
    engine::ColorRect* champion_header = nullptr;
    engine::Label* champion_title_label = nullptr;
    engine::Label* champion_name_label = nullptr;
    engine::Label* champion_route_label = nullptr;
    engine::Panel* champion_flag_frame = nullptr;
    engine::TextureRect* champion_flag = nullptr;
    std::vector<CelebrationFigure> champion_celebration_players;
    double champion_celebration_time = 0.0;

protected:
    void ready() override;
    void process(double delta) override;
    void input(engine::InputEvent& event) override;

private:
    void build_bracket();
    void build_champion_panel();
    void build_celebration_figures();
    bool is_complete() const;
};

}  // namespace game
