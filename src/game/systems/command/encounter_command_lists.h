#pragma once
// EncounterCommandLists: who may defend in an encounter and which commands each side is
// offered there. It filters the defenders of contact and aerial duels, builds the command
// lists of every encounter menu (attack, counters, route cuts, shot blocks, free-kick walls),
// lets the CPU pick a blocker's command and the defenders' duel commands, finds the defender
// whose choice won a resolved duel, and tells whether a blocker stands in reach of the flying
// ball. It keeps no state; the encounter flows and the executor call it directly.
//
// Lists meant for a human menu hold what he may be shown (affordable or not, so he sees what
// he is saving up for); lists for the CPU hold what can be played now.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/resources/command_resource.h"

namespace game {

class Ball;
class CommandMode;
class Player;

class EncounterCommandLists {
public:
    using CommandPtr = std::shared_ptr<CommandResource>;
    using CommandList = std::vector<CommandPtr>;
    using Actions = std::vector<std::string>;

    static inline const Actions ATTACK_ACTIONS{"dribble", "pass", "one_two", "shoot"};
    static inline const Actions DEFENSE_ACTIONS{"tackle", "intercept"};
    static inline const Actions AERIAL_DEFENSE_ACTIONS{"air_intercept", "jump_block"};
    static inline const Actions AERIAL_HIGH_ATTACK_ACTIONS{"header", "chest_control"};
    static inline const Actions AERIAL_LOW_ATTACK_ACTIONS{"volley", "chest_control"};
    static inline const Actions AERIAL_SHOT_ACTIONS{"header", "volley", "overhead_kick"};
    static constexpr double AERIAL_LOW_MAX_HEIGHT = 18.0;
    static constexpr int MAX_DEFENDERS = 3;
    static inline const Actions FREE_KICK_ACTIONS{"pass", "one_two", "shoot"};
    static inline const Actions PENALTY_KICK_ACTIONS{"shoot"};
    static inline const Actions THROW_IN_ACTIONS{"pass", "one_two"};
    static inline const Actions GOAL_KICK_ACTIONS{"pass"};
    static inline const Actions CORNER_KICK_ACTIONS{"pass", "one_two", "shoot"};
    // The ball window of a ball that is not on the match field.
    static constexpr double DEFAULT_SHOT_BLOCK_CORRIDOR_WIDTH = 18.0;
    static constexpr double DEFAULT_SHOT_BLOCK_BALL_REACH_DISTANCE = 32.0;
    static constexpr double DEFAULT_SHOT_BLOCK_BALL_BACKTRACK_DISTANCE = 8.0;

    static constexpr const char* JUMP_BLOCK = "jump_block";
    // What a special move adds to its score in the CPU's pick of a block.
    static constexpr double SHOT_BLOCK_SPECIAL_BONUS = 10.0;
    static constexpr double FREE_KICK_WALL_SPECIAL_BONUS = 12.0;
    static constexpr double BLOCK_GUTS_COST_WEIGHT = 0.2;

    // Defenders ------------------------------------------------------------------------------
    // Opponents of the attacker who may take part, in the given order, at most three.
    static engine::Array get_valid_defenders(const Player* attacker,
                                             const engine::Array& defenders);
    // Unlike contact defenders, duel immunity does not keep one out, while keepers and players
    // without an aerial defence command they can play are left out.
    static engine::Array get_valid_aerial_defenders(const Player* attacker,
                                                    const engine::Array& contenders);
    static Actions get_aerial_attack_actions_for_ball(const Ball* ball);

    // Command lists --------------------------------------------------------------------------
    static CommandList get_attack_commands_for_menu(const Player* player,
                                                    bool include_unavailable = false);
    // The defender's commands that beat the attack, else those of the fallback actions, else
    // (in the defence phase only) the data store's commands of those actions.
    static CommandList get_context_counter_commands(const Player* defender,
                                                    const CommandResource* attack_command,
                                                    const std::string& phase,
                                                    const Actions& fallback_actions,
                                                    bool include_specials = true,
                                                    bool include_unavailable = false);
    static CommandList get_contact_attack_commands(const Player* player,
                                                   bool include_unavailable = true);
    // The data store's command named after each action, when of that phase; the player need
    // not own it.
    static CommandList get_fallback_commands_for_actions(const Player* player,
                                                         const Actions& actions,
                                                         const std::string& phase,
                                                         bool include_unavailable);
    static CommandList get_route_cut_commands(const Player* defender,
                                              const CommandResource* route_command,
                                              bool include_unavailable_specials = false);
    static bool is_route_cut_command_relevant(const CommandResource* command,
                                              const CommandResource* route_command);
    // Appends unless a command of that id is already listed.
    static void append_unique_command(CommandList& commands, const CommandPtr& command);
    static CommandList get_shot_block_commands(const Player* defender,
                                               bool include_unavailable_specials = false);
    static CommandPtr get_shot_block_command(Player* defender);
    static CommandList get_free_kick_wall_commands(const Player* defender,
                                                   bool include_unavailable_specials = false);
    static CommandPtr get_free_kick_wall_command(Player* defender);

    // Choices: {"player": Player, "command": CommandResource}, in the defenders' order --------
    static engine::Array get_defender_choices(CommandMode* manager, Player* attacker,
                                              const CommandPtr& attack_command,
                                              const engine::Array& defenders);
    static engine::Array get_cpu_defender_choices(CommandMode* manager, Player* attacker,
                                                  const CommandPtr& attack_command,
                                                  const engine::Array& defenders,
                                                  const Player* excluded_defender = nullptr);
    static engine::Array get_cpu_shot_block_choices(const engine::Array& defenders,
                                                    const Player* excluded_defender = nullptr);
    static engine::Array get_free_kick_wall_choices(const engine::Array& defenders,
                                                    const Player* excluded_defender = nullptr);
    static engine::Array get_cpu_free_kick_wall_choices(const engine::Array& defenders,
                                                        const Player* excluded_defender = nullptr);
    // The choice the duel result names as the winner, else the one at its winner index, else
    // the first; an empty record for no choices.
    static engine::Dictionary get_defense_winner_choice(const engine::Dictionary& duel_result,
                                                        const engine::Array& defender_choices);

    // The ball window: from a little behind the moving ball to a little ahead of it, along
    // its path. A ball at rest has none.
    static bool is_shot_blocker_in_current_ball_window(const Player* defender, const Ball* ball);
    static double get_shot_block_corridor_width(const Ball* ball);
    static double get_shot_block_ball_reach_distance(const Ball* ball);
    static double get_shot_block_ball_backtrack_distance(const Ball* ball);

    static bool has_human_defender(const engine::Array& defenders);
    static Player* get_first_human_defender(const engine::Array& defenders);
    // Where a player's command lands: on the ball he plays.
    static engine::Vector2 get_command_impact_position(const Player* player);

    static engine::Dictionary make_choice(Player* player, const CommandPtr& command);
};

}  // namespace game
