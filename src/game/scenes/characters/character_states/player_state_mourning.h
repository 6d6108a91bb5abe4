#pragma once
// PlayerStateMourning: hangs his head after conceding or losing; a team reset sends
// him to his kick-off spot, since the side scored on kicks off.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateMourning : public PlayerState {
public:
    void on_team_reset();

protected:
    void enter_tree() override;
};

}  // namespace game
