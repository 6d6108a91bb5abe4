#pragma once
// PlayerStateMoving: the ordinary state: running, dribbling and waiting in open play.
// Human input and the CPU behaviour drive it once those modules land; until then the
// player stands and keeps his animation and heading in step with his velocity.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateMoving : public PlayerState {
public:
    bool can_carry_ball() const override;
    bool can_pass() const override { return true; }

protected:
    void process(double delta) override;
};

}  // namespace game
