#pragma once
// FreeKickWallBlockFlow: a free-kick shot crosses the defending wall. Wall players on the pitch
// who can pay for a wall command take part. A human in the wall gets the "Wall Block" menu,
// which cannot be cancelled while the shot waits in the air; an all-CPU wall blocks at once.
// The executor gets the human's block first, then the CPU team-mates' in wall order. The wall
// stands for the free kick itself, so the pending restart it belongs to does not stop it.
//
// Stateless and reference-counted: command mode keeps one, and every operation takes command
// mode first. The session and its resolution run as for the shot block.

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/resource.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class Player;

class FreeKickWallBlockFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr const char* PROMPT = "Wall Block";
    static constexpr const char* HUMAN_SIDE = "free_kick_wall_blocker";

    // False while a menu is open, without attacker, command or ball, and when no wall player is
    // valid; true once the block was announced and handed to a menu or played.
    bool start(CommandMode* mode, Player* attacker, const CommandPtr& attack_command,
               const engine::Array& defenders, Ball* target_ball) const;
    static bool is_resolution_phase(const std::string& phase);
    // The human's choice: closes the menu, then the executor plays the wall's block. False when
    // the session lost a participant, which drops the encounter.
    bool resolve_selected_command(CommandMode* mode, const CommandPtr& command) const;
    // Gives the wall phase its resolution in command mode's selection dispatch.
    void install_resolution(CommandMode* mode) const;

    // Wall players who are on the pitch and able to pay for a wall command, in the given order.
    static engine::Array get_valid_wall_players(const engine::Array& blockers);
    // A human in the wall whose menu could not open is decided by the CPU: his pick first, then
    // the CPU team-mates' picks.
    static engine::Array get_choices_for_undecided_human(Player* human,
                                                         const engine::Array& blockers);
};

}  // namespace game
