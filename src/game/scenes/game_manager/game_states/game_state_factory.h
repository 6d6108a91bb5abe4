#pragma once
// GameStateFactory: makes a fresh state object for a state id. An id it does not hold stops
// the program ("state does not exist").

#include <functional>
#include <map>
#include <memory>

#include "game/scenes/game_manager/game_manager.h"

namespace game {

class GameState;

class GameStateFactory {
public:
    GameStateFactory();

    std::unique_ptr<GameState> get_fresh_state(GameManager::State state) const;

private:
    std::map<GameManager::State, std::function<std::unique_ptr<GameState>()>> states_;
};

}  // namespace game
