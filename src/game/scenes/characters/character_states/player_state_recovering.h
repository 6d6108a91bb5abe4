#pragma once
// PlayerStateRecovering: standing still for a moment after an action, then moving again.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateRecovering : public PlayerState {
public:
    static constexpr int64_t DEFAULT_DURATION_MS = 500;

    int64_t get_duration_ms() const;

    int64_t time_start_recovery = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
