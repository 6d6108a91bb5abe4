#pragma once
// GameStateGameOver: the final whistle and game_over with the winner. It stays current,
// without work or transition, until the next match starts.

#include "game/scenes/game_manager/game_states/game_state.h"

namespace game {

class GameStateGameOver : public GameState {
protected:
    void enter_tree() override;
};

}  // namespace game
