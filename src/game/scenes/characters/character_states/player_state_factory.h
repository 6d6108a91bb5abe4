#pragma once
// PlayerStateFactory: makes a fresh state node for each of the player's fifteen state ids.
// An id outside the table is a programming error: it reports "state doesn't exist!" and stops.
#include <map>
#include <memory>

#include "game/scenes/characters/player.h"

namespace game {

class PlayerState;

class PlayerStateFactory {
public:
    PlayerStateFactory();

    std::unique_ptr<PlayerState> get_fresh_state(Player::State state) const;

    bool has_state(Player::State state) const { return states_.count(state) != 0; }

private:
    std::map<Player::State, std::unique_ptr<PlayerState> (*)()> states_;
};

}  // namespace game
