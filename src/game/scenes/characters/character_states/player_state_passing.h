#pragma once
// PlayerStatePassing: the kick of a pass; the player stands while the ball leaves.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStatePassing : public PlayerState {
public:
    void on_animation_complete() override;

protected:
    void enter_tree() override;
};

}  // namespace game
