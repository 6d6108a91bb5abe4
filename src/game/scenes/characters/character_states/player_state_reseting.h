#pragma once
// PlayerStateReseting: walks back to his reset spot and reports arrival; the kick-off
// releases him. Arriving within one frame's step puts him on the spot, so no walk can
// overshoot and hang the kick-off.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateReseting : public PlayerState {
public:
    static constexpr double ARRIVAL_DISTANCE_SQUARED = 2.0;

    bool is_ready_for_kickoff() const override { return has_arrived; }
    void on_kickoff_started();

    bool has_arrived = false;

protected:
    void enter_tree() override;
    void process(double delta) override;
};

}  // namespace game
