#pragma once
// ScreenFactory: makes a fresh screen for a screen type. A type it does not hold stops the
// program ("screen does not exist").

#include <functional>
#include <map>
#include <memory>

#include "game/scenes/soccer_game/soccer_game.h"

namespace game {

class Screen;

class ScreenFactory {
public:
    ScreenFactory();

    std::unique_ptr<Screen> get_fresh_screen(SoccerGame::ScreenType screen) const;

private:
    std::map<SoccerGame::ScreenType, std::function<std::unique_ptr<Screen>()>> screens_;
};

}  // namespace game
