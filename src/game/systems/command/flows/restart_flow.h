#pragma once
// RestartFlow: the rules of the five set pieces (free kick, penalty kick, throw-in, goal kick,
// corner kick). An award puts the taker and the ball on the spot and keeps the set piece
// pending in command mode's records until the taker has played: a human through his restart
// menu (the attack flow), a CPU taker after a short delay. A taker who is gone, sent off or has
// lost the ball loses his set piece on the next frame, so play never waits on him.
//
// Stateless; command mode keeps one and offers the pending tests, the command list and title,
// and the begin and clear operations under the same names.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"
#include "game/systems/command/encounter_command_lists.h"

namespace game {

class CommandMode;
class Player;

class RestartFlow : public engine::Resource {
public:
    using CommandList = EncounterCommandLists::CommandList;

    // How long a taker is shielded from duels after his award.
    static constexpr int64_t FREE_KICK_DUEL_IMMUNITY_MS = 3200;
    static constexpr int64_t PENALTY_KICK_DUEL_IMMUNITY_MS = 3200;
    static constexpr int64_t THROW_IN_DUEL_IMMUNITY_MS = 2600;
    static constexpr int64_t GOAL_KICK_DUEL_IMMUNITY_MS = 2800;
    static constexpr int64_t CORNER_KICK_DUEL_IMMUNITY_MS = 2800;

    bool has_pending_restart(const CommandMode* mode) const;
    bool is_restart_pending_for(const CommandMode* mode, const Player* player) const;
    // Per set piece: pending with this player as its taker.
    bool is_free_kick_pending_for(const CommandMode* mode, const Player* player) const;
    bool is_penalty_kick_pending_for(const CommandMode* mode, const Player* player) const;
    bool is_throw_in_pending_for(const CommandMode* mode, const Player* player) const;
    bool is_goal_kick_pending_for(const CommandMode* mode, const Player* player) const;
    bool is_corner_kick_pending_for(const CommandMode* mode, const Player* player) const;

    // The taker's own attack commands (no special moves) of the set piece's actions: what he
    // may be shown when unavailable ones are included, else what he can play now.
    CommandList get_free_kick_commands(const CommandMode* mode, const Player* player,
                                       bool include_unavailable = false) const;
    CommandList get_penalty_kick_commands(const CommandMode* mode, const Player* player,
                                          bool include_unavailable = false) const;
    CommandList get_throw_in_commands(const CommandMode* mode, const Player* player,
                                      bool include_unavailable = false) const;
    CommandList get_goal_kick_commands(const CommandMode* mode, const Player* player,
                                       bool include_unavailable = false) const;
    CommandList get_corner_kick_commands(const CommandMode* mode, const Player* player,
                                         bool include_unavailable = false) const;
    CommandList get_restart_commands_for_actions(const CommandMode* mode, const Player* player,
                                                 const std::vector<std::string>& actions,
                                                 bool include_unavailable = false) const;
    // The list of the first set piece pending for him (free kick, penalty, throw-in, goal
    // kick, corner); empty for none.
    CommandList get_restart_commands(const CommandMode* mode, const Player* player,
                                     bool include_unavailable = false) const;
    // The title of that set piece, else "Choose Command".
    std::string get_restart_menu_title(const CommandMode* mode, const Player* player) const;

    // Restart awards of the field and of a foul: the taker is put on the spot with the ball at
    // his feet (a free kick is taken where the foul was, so he stays), shielded from duels for a
    // while, and the award is announced last. Nothing without a taker or his ball.
    void begin_free_kick(CommandMode* mode, Player* taker, Player* offender,
                         engine::Vector2 position) const;
    void begin_penalty_kick(CommandMode* mode, Player* taker, Player* offender) const;
    void begin_throw_in(CommandMode* mode, Player* taker, engine::Vector2 position,
                        const std::string& last_touch_country) const;
    void begin_goal_kick(CommandMode* mode, Player* taker, engine::Vector2 position,
                         const std::string& last_touch_country) const;
    void begin_corner_kick(CommandMode* mode, Player* taker, engine::Vector2 position,
                           const std::string& last_touch_country) const;
    // Where the penalty is taken: in front of the goal the taker attacks, level with its centre.
    engine::Vector2 get_penalty_spot_position(const CommandMode* mode, const Player* taker) const;

    // A set piece is over: its record is emptied; players and ball stay as they are.
    void clear_free_kick(CommandMode* mode) const;
    void clear_penalty_kick(CommandMode* mode) const;
    void clear_throw_in(CommandMode* mode) const;
    void clear_goal_kick(CommandMode* mode) const;
    void clear_corner_kick(CommandMode* mode) const;

    // Every frame, in that order; an open menu holds them all.
    void process_pending_cpu_restarts(CommandMode* mode) const;
    void process_pending_cpu_free_kick(CommandMode* mode) const;
    void process_pending_cpu_penalty_kick(CommandMode* mode) const;
    void process_pending_cpu_throw_in(CommandMode* mode) const;
    void process_pending_cpu_goal_kick(CommandMode* mode) const;
    void process_pending_cpu_corner_kick(CommandMode* mode) const;
    // What a CPU taker's choice reads at a throw-in, a goal kick and a corner.
    static engine::Dictionary build_throw_in_cpu_context(const Player* taker);
    static engine::Dictionary build_goal_kick_cpu_context(const Player* taker);
    static engine::Dictionary build_corner_kick_cpu_context(const Player* taker);
    // A human taker with nothing he could choose: his first pending set piece is taken as the
    // CPU takes it, at once; true when it was played or dropped.
    bool take_restart_for_human_taker(CommandMode* mode, Player* taker) const;
};

}  // namespace game
