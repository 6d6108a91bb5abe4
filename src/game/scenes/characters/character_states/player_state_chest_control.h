#pragma once
// PlayerStateChestControl: the player stands still while he settles a high ball.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateChestControl : public PlayerState {
public:
    static constexpr int64_t DURATION_CONTROL = 500;

    bool can_pass() const override { return true; }

    int64_t time_since_control = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
