#pragma once
// ShotBlockFlow: outfield opponents stand in the path of a shot in flight. Only blockers on the
// pitch, in the flying ball's window and able to pay for a block take part. A human blocker gets
// the "Block Shot" menu, which cannot be cancelled while the shot waits in the air; an all-CPU
// block is played at once. The executor gets the human's block first, then the CPU team-mates'
// in blocker order.
//
// The free-kick wall blocks the same way and shares the session and resolution helpers below.
//
// Stateless and reference-counted: command mode keeps one, and every operation takes command
// mode first, reaching through it the open session and the executor.

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"

namespace game {

class Ball;
class CommandExecutor;
class CommandMode;
class CommandResource;
class Player;

class ShotBlockFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    // The executor's play of a block: the shot block or the free-kick wall.
    using BlockExecution = engine::Dictionary (CommandExecutor::*)(CommandMode*, Player*,
                                                                   const CommandPtr&,
                                                                   const engine::Array&,
                                                                   const engine::Array&,
                                                                   Ball*) const;

    static constexpr const char* PROMPT = "Block Shot";
    static constexpr const char* HUMAN_SIDE = "shot_blocker";

    // False while a restart is pending or a menu is open, without attacker, command or ball, and
    // when no blocker is valid; true once the block was announced and handed to a menu or played.
    bool start(CommandMode* mode, Player* attacker, const CommandPtr& attack_command,
               const engine::Array& defenders, Ball* target_ball) const;
    static bool is_resolution_phase(const std::string& phase);
    // The human's choice: closes the menu, then the executor plays the block. False when the
    // session lost a participant, which drops the encounter.
    bool resolve_selected_command(CommandMode* mode, const CommandPtr& command) const;
    // Gives the shot-block phase its resolution in command mode's selection dispatch.
    void install_resolution(CommandMode* mode) const;

    // Blockers of the given ones who are on the pitch, in the flying ball's window and able to
    // pay for a block, in the given order.
    static engine::Array get_valid_blockers(const engine::Array& blockers, const Ball* ball);
    // A human blocker whose menu could not open (nothing on it he may use) is decided by the CPU:
    // his pick first, then the CPU team-mates' picks.
    static engine::Array get_choices_for_undecided_human(Player* human,
                                                         const engine::Array& blockers);

    // What a block session carries to its resolution.
    static engine::Dictionary build_session_context(Player* human, Player* attacker,
                                                    const CommandPtr& attack_command,
                                                    const engine::Array& blockers,
                                                    const engine::Array& cpu_choices, Ball* ball,
                                                    const char* human_side);
    // Plays the open block session with the human's command first, then the session's CPU
    // choices; false when the session lost a participant.
    static bool resolve_block(CommandMode* mode, const CommandPtr& command, BlockExecution execute);
};

}  // namespace game
