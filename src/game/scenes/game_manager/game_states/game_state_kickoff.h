#pragma once
// GameStateKickoff: waits for the kick-off. The side that was scored on kicks off (the home
// side at the start of the match). A human side kicks off with a fresh press of pass or
// shoot, and waits as long as it takes; a CPU side kicks off once DURATION_CPU_KICKOFF has
// passed.

#include <cstdint>
#include <vector>

#include "game/scenes/game_manager/game_states/game_state.h"
#include "game/utils/key_utils.h"

namespace game {

class GameStateKickoff : public GameState {
public:
    static constexpr int64_t DURATION_CPU_KICKOFF = 600;

    bool is_cpu_kickoff = true;
    int64_t time_entered = 0;
    std::vector<ControlScheme> valid_control_schemes;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void start_kickoff();
};

}  // namespace game
