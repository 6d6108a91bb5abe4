#pragma once
// PlayerStateRecovering: standing still for a moment after an action, then moving again.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateRecovering : public PlayerState {
public:
    static constexpr int64_t DURATION_RECOVERY = 500;

    int64_t time_start_recovery = 0;
    // The record's duration when it gives a positive one, else DURATION_RECOVERY.
    int64_t recovery_duration_ms = DURATION_RECOVERY;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
