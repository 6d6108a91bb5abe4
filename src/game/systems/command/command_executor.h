#pragma once
// CommandExecutor: carries out a command encounter once every side has chosen. It asks the
// resolver for the duel result, makes the players pay their commands, applies the outcome to
// players and ball (who takes the ball, who is hurt, who jumps or dives, fouls with their cards
// and the restart after them), hands the losing side its failed-decision cooldown and
// announces the result and its impact.
//
// Encounters: the contact duel (a carrier against up to three defenders), the aerial duel, the
// keeper save, a plain attack command (open play and restarts), the cut of a pass route, the
// block of a shot in flight and the free-kick wall.
//
// Defender choices come in flow form: dictionaries with "player" (a Player) and "command" (a
// CommandResource), the human's choice first. The resolver gets them in its own form, the same
// order, each player replaced by his duel figures, leaving out every choice that lacks player
// or command.
//
// Stateless and reference-counted: command mode keeps one, and every operation takes command
// mode first, reaching through it the resolver, the context builder, the emitter and the
// restart state. Runs after the command menu closed, so the tree is not paused by command mode.
// A refusal changes nothing: no guts, no events.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class Player;

class CommandExecutor : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using Players = std::vector<Player*>;
    using Commands = std::vector<CommandPtr>;

    // Outcomes of a shot attempt reported by the executor.
    static constexpr const char* OUTCOME_SPECTACULAR_SAVE = "spectacular_save";
    static constexpr const char* OUTCOME_CATCH = "catch";
    static constexpr const char* OUTCOME_PARRY_REBOUND = "parry_rebound";
    static constexpr const char* OUTCOME_BLOCKED = "blocked";
    static constexpr const char* MIRACLE_SAVE_COMMAND_ID = "special_miracle_save";
    static constexpr const char* DEFAULT_SHOT_COMMAND_ID = "shoot";

    // Keys added to the result of a block or wall, and of the block record.
    static constexpr const char* RESULT_BLOCKER_NAME = "blocker_name";
    static constexpr const char* RESULT_BLOCK_COMMAND_ID = "block_command_id";
    static constexpr const char* RESULT_BLOCK_COMMAND_IDS = "block_command_ids";
    static constexpr const char* RECORD_PLAYERS = "players";
    static constexpr const char* RECORD_COMMAND_IDS = "command_ids";

    // A blocked shot leaves the blocker at no less than this speed.
    static constexpr double MIN_BLOCKED_BALL_SPEED = 90.0;

    // Duels ------------------------------------------------------------------------------------
    // Each answers the duel result, or an empty dictionary when it refuses to run.

    engine::Dictionary execute_contact_duel(
        CommandMode* controller, Player* attacker, const CommandPtr& attack_command,
        const engine::Array& defenders, const engine::Array& defender_choices = engine::Array(),
        const engine::Dictionary& attack_execution_context = engine::Dictionary()) const;
    engine::Dictionary execute_aerial_duel(
        CommandMode* controller, Player* attacker, const CommandPtr& attack_command,
        const engine::Array& defenders, const engine::Array& defender_choices, Ball* aerial_ball,
        const engine::Dictionary& attack_context = engine::Dictionary()) const;
    // Without an attack command the plain "shoot" of the command store stands in. The keeper
    // context is the save's built context (dive lane or the CPU keeper's read, and the context
    // bonuses); its phase is "keeper" when it names none.
    engine::Dictionary execute_keeper_duel(
        CommandMode* controller, Player* attacker, CommandPtr attack_command, Player* keeper,
        const CommandPtr& keeper_command, Ball* ball,
        const engine::Dictionary& keeper_context = engine::Dictionary()) const;

    // Encounters without a duel of bodies ------------------------------------------------------

    bool execute_attack_command(CommandMode* controller, Player* player, const CommandPtr& command,
                                const engine::Dictionary& context = engine::Dictionary()) const;
    void clear_restart_for_player(CommandMode* controller, Player* player) const;
    // True when the defender took the ball; false leaves the pass flying.
    bool execute_route_cut(CommandMode* controller, Player* defender, const CommandPtr& command,
                           Ball* route_ball) const;
    static CommandPtr get_stored_route_attack_command(const Ball* route_ball);
    engine::Dictionary execute_shot_block(CommandMode* controller, Player* attacker,
                                          const CommandPtr& attack_command,
                                          const engine::Array& defenders,
                                          const engine::Array& defender_choices,
                                          Ball* target_ball) const;
    engine::Dictionary execute_free_kick_wall_block(CommandMode* controller, Player* attacker,
                                                    const CommandPtr& attack_command,
                                                    const engine::Array& defenders,
                                                    const engine::Array& defender_choices,
                                                    Ball* target_ball) const;
    // Back toward where the shot came from.
    static engine::Vector2 get_block_direction(const Player* attacker, const Player* blocker,
                                               const Ball* target_ball);
    static engine::Dictionary build_block_record(const engine::Array& defender_choices);

    // Shared helpers ---------------------------------------------------------------------------

    // Every choice with a player pays its command; one who cannot pays nothing, silently.
    static void spend_defender_commands(const engine::Array& defender_choices);
    void apply_failed_side_decision_cooldown(CommandMode* controller, Player* attacker,
                                             const engine::Array& defenders,
                                             bool attacker_won) const;
    void apply_failed_contact_decision_cooldown(CommandMode* controller, Player* attacker,
                                                const engine::Array& defender_choices,
                                                bool attacker_won) const;
    void apply_failed_player_decision_cooldown(CommandMode* controller, Player* player) const;
    static bool is_shot_attempt_command(const CommandResource* command);
    static std::string get_keeper_shot_attempt_outcome(const CommandResource* keeper_command);
    static bool is_same_command_choice(const engine::Variant& a, const engine::Variant& b);

    // The resolver form of the choices, and the commands of the choices it kept.
    static engine::Array build_resolver_choices(const engine::Array& defender_choices);
    static Commands collect_defense_commands(const engine::Array& defender_choices);
    static Players players_of(const engine::Array& values);

    // The winning defender choice of a duel result: the choice whose player's full name and
    // command id the result names, else the one at the result's winner index, else the first;
    // empty for no choices.
    static engine::Dictionary get_defense_winner_choice(const engine::Dictionary& result,
                                                        const engine::Array& defender_choices);
    // Where a command lands: the match ball the player refers to, else the player himself.
    static engine::Vector2 get_command_impact_position(const Player* player);

    // Contact duel pieces.
    static void emit_contact_command_actions(Player* attacker, const CommandPtr& attack_command,
                                             const engine::Array& defender_choices);
    static void emit_contact_losing_command_actions(Player* attacker,
                                                    const CommandPtr& attack_command,
                                                    const engine::Array& defender_choices,
                                                    const engine::Variant& winner_choice);
    static void emit_contact_defender_action(const engine::Variant& choice);
    void apply_contact_fouls(CommandMode* controller, Player* attacker,
                             const engine::Array& defender_choices,
                             const engine::Array& fouls) const;
    static bool is_penalty_area_foul(const Player* attacker);
    static engine::Variant find_foul_choice(const engine::Array& defender_choices,
                                            const engine::Dictionary& foul);
    static bool has_carded_foul(const engine::Array& fouls);
    static void apply_contact_attacker_success(Player* attacker, const CommandPtr& attack_command,
                                               const engine::Array& defenders,
                                               const engine::Dictionary& context,
                                               const engine::Dictionary& attacker_data);
    static void apply_contact_defender_success(Player* attacker,
                                               const engine::Dictionary& winner_choice);
    static void apply_aerial_defender_success(const engine::Dictionary& winner_choice,
                                              Ball* aerial_ball);

private:
    engine::Dictionary execute_block(CommandMode* controller, Player* attacker,
                                     const CommandPtr& attack_command,
                                     const engine::Array& defenders,
                                     const engine::Array& defender_choices, Ball* target_ball,
                                     bool free_kick_wall) const;
    // The restart a foul gives the attacker.
    void begin_foul_restart(CommandMode* controller, Player* attacker, Player* offender) const;
};

}  // namespace game
