#pragma once
// WorldScreen: the match screen. Once it and its children have started, it starts the match
// on the match controller (the player set-up and the current match are set by then). At game
// over it waits for its game-over timer, then returns: to the tournament in a cup (after
// reporting the human's result to it), else to the main menu.

#include <string>

#include "engine/core/timer.h"
#include "game/scenes/screens/screen.h"

namespace game {

class UI;
class ActorsContainer;
class Camera;

class WorldScreen : public Screen {
public:
    static constexpr double GAME_OVER_WAIT_SEC = 3.0;

    WorldScreen();

    void on_game_over(const std::string& winner);
    void on_transition();

    engine::Timer* game_over_timer = nullptr;
    UI* ui = nullptr;
    ActorsContainer* actors_container = nullptr;
    Camera* camera = nullptr;

protected:
    void ready() override;

private:
    // Hands the camera the match ball and keeps its view on the field.
    void setup_camera();
};

}  // namespace game
