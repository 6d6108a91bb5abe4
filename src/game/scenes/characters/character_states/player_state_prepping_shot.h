#pragma once
// PlayerStatePreppingShot: a human charges his shot while SHOOT is held and steers its aim;
// releasing the key shoots with a power that grows with the time held.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStatePreppingShot : public PlayerState {
public:
    static constexpr double DURATION_MAX_BONUS = 1000.0;
    static constexpr double EASE_REWARD_FACTOR = 2.0;

    bool can_pass() const override { return true; }

    engine::Vector2 shot_direction;
    int64_t time_start_shot = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
