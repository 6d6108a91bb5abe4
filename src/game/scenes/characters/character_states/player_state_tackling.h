#pragma once
// PlayerStateTackling: a slide that hurts an opposing carrier it touches. The slide itself
// comes with the tackle rules; leaving always switches the contact area off.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateTackling : public PlayerState {
public:
protected:
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace game
