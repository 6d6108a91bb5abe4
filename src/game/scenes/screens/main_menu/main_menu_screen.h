#pragma once
// MainMenuScreen: the first screen, and the one every game path returns to. Three items: a
// friendly match, the World Cup and the language toggle; the direction actions move between
// them, pass or shoot activates the selected one. Friendly and World Cup open team selection
// in their mode.

#include <array>

#include "game/scenes/screens/screen.h"

namespace engine {
class Label;
}

namespace game {

class MainMenuScreen : public Screen {
public:
    static constexpr int FRIENDLY_INDEX = 0;
    static constexpr int CUP_INDEX = 1;
    static constexpr int LANGUAGE_INDEX = 2;

    MainMenuScreen();

    void refresh_ui();
    void change_selected_index(int index);
    void activate_current_selection();
    void submit_selection();
    void submit_cup_selection();
    void toggle_language_selection();

    int current_selected_index = FRIENDLY_INDEX;
    engine::Label* start_label = nullptr;
    engine::Label* cup_label = nullptr;
    engine::Label* language_toggle_label = nullptr;

protected:
    void ready() override;
    void process(double delta) override;
};

}  // namespace game
