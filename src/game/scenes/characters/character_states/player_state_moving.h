#pragma once
// PlayerStateMoving: the ordinary state: running, dribbling and waiting in open play.
//
// A human player's input becomes movement, the carrier's sprint (PASS held with a
// direction), pass requests to a CPU teammate on the ball, the attack menu (SHOOT as
// carrier, falling back to a charged shot when the menu is refused), air-ball kicks,
// defensive swaps and tackles. A CPU player runs his behaviour. Before either, the state
// keeps a player still while a restart waits for him, continues a command run, and hands a
// carried ball of the human's side over to human control.
#include <cstdint>

#include "game/scenes/characters/character_states/player_state.h"

namespace game {

class PlayerStateMoving : public PlayerState {
public:
    static constexpr const char* TRIGGER_SOURCE = "player_state_moving";

    bool can_carry_ball() const override;
    bool can_pass() const override { return true; }

protected:
    void process(double delta) override;

private:
    bool should_continue_command_run();
    void process_player_side_cpu_possession();
    void handle_human_movement();
    bool request_defensive_player_swap();
    void process_restart_input();
    bool request_aerial_decision();
    // Command mode's reach rule, so the menu and the kick agree on who reaches an air ball.
    bool can_reach_aerial_ball() const;
    // A goalkeeper takes a loose ball only where his behaviour would claim it.
    bool can_goalie_collect_loose_goal_ball() const;
    bool can_teammate_pass_ball() const;
    void play_aerial_kick_by_stance();
    // The CPU behaviour's tick: it steers the player, may switch his state or play a command.
    void process_ai();
};

}  // namespace game
