#pragma once
// PlayerStateShooting: the kick of a shot; the ball leaves at the end of the kick, and only
// if the player still has it then.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateShooting : public PlayerState {
public:
    void on_animation_complete() override;
    void shoot_ball();

protected:
    void enter_tree() override;
};

}  // namespace game
