#pragma once
// PlayerStateDiving: a goalkeeper's dive along his own line toward where the ball crosses it
// (the ball's level when it does not come at his line); he recovers after half a second.
#include <cstdint>

#include "engine/core/vector2.h"
#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateDiving : public PlayerState {
public:
    static constexpr int64_t DURATION_DIVE = 500;

    int64_t time_start_dive = 0;
    // Where the dive ends: on his line, where the ball crosses it.
    engine::Vector2 dive_target;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    double get_dive_target_y() const;
};

}  // namespace game
