#pragma once
// MainMenuScreen: the first screen, and the one every game path returns to. Three items: a
// friendly match, the World Cup and the language toggle; the direction actions move between
// them, pass or shoot activates the selected one, and a click or a tap on an item activates
// it at once. Friendly and World Cup open team selection in their mode; the toggle switches
// the language of every text in the game.

#include <cstdint>
#include <string>

#include "engine/core/rect2.h"
#include "game/scenes/screens/screen.h"

namespace engine {
class ColorRect;
class Label;
class Panel;
class TextureRect;
}  // namespace engine

namespace game {

class MainMenuScreen : public Screen {
public:
    static constexpr int FRIENDLY_INDEX = 0;
    static constexpr int CUP_INDEX = 1;
    static constexpr int LANGUAGE_INDEX = 2;
    static constexpr const char* BACKGROUND_PATH = "assets/art/ui/backgrounds/main-menu.png";
    static constexpr double SELECTED_TINT_OPACITY = 0.22;

    MainMenuScreen();

    void refresh_ui();
    void change_selected_index(int index);
    void activate_current_selection();
    void submit_selection();
    void submit_cup_selection();
    void toggle_language_selection();
    void on_friendly_pressed();
    void on_cup_pressed();
    void on_language_pressed();
    // The item whose panel or label holds the logical point; -1 for none.
    int item_at_logical_position(const engine::Vector2& position) const;

    int current_selected_index = FRIENDLY_INDEX;
    engine::TextureRect* background = nullptr;
    engine::Panel* start_panel = nullptr;
    engine::Panel* cup_panel = nullptr;
    engine::Panel* language_toggle_panel = nullptr;
    // The selection tint of each main button, laid over its panel.
    engine::ColorRect* start_tint = nullptr;
    engine::ColorRect* cup_tint = nullptr;
    engine::Label* start_label = nullptr;
    engine::Label* cup_label = nullptr;
    engine::Label* language_toggle_label = nullptr;
    engine::Label* title_label = nullptr;
    // The frame of the last activation, so a tap and its emulated click count once.
    int64_t last_submit_frame = -1;

protected:
    void enter_tree() override;
    void ready() override;
    void process(double delta) override;
    void input(engine::InputEvent& event) override;

private:
    // Key activation and pointer presses share one submission per frame.
    bool claim_activation();
};

}  // namespace game
