#pragma once
// PlayerStateTackling: a slide that hurts an opposing carrier it touches. The slide keeps
// the speed the player entered with and loses it to ground friction; once stopped he lies
// for the recovery time, then gets up through the recovering state. Leaving always switches
// the contact area off.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateTackling : public PlayerState {
public:
    static constexpr int64_t DURATION_PRIOR_RECOVERY = 200;
    static constexpr double GROUND_FRICTION = 250.0;

    int64_t get_defense_recovery_ms() const { return defense_recovery_ms; }

    int64_t defense_recovery_ms = DURATION_PRIOR_RECOVERY;
    bool is_tackle_complete = false;
    int64_t time_finish_tackle = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;
};

}  // namespace game
