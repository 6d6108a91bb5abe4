#pragma once
// CommandAI: how the CPU picks a command for every participant it controls in an encounter: the
// carrier in open play, a restart taker, both sides of a contact duel, a route cutter, the
// keeper facing a shot and both sides of an aerial contest.
//
// It gathers the commands the player can play now, scores each from his strength at it, his
// side's profile, the encounter's context, what a special move would leave of his guts and what
// the learning store has learned, and returns the best; the choice is then recorded with the
// learning store. No chance is involved: the same player, profile, context and learned weights
// always give the same command.
//
// Stateless and reference-counted: command mode holds one and the encounter flows call it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"

namespace game {

class CommandResource;
class Player;
class TeamResource;

class CommandAI : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<CommandResource>;
    using CommandList = std::vector<CommandPtr>;

    static constexpr double MATCHUP_SELECTION_BONUS = 28.0;

    static constexpr const char* PROFILE_BALANCED = "balanced";
    static constexpr const char* PROFILE_DIRECT_POWER = "direct_power";
    static constexpr const char* PROFILE_TECHNICAL_CONTROL = "technical_control";

    // Decision types of the learning store are this prefix and the scoring phase.
    static constexpr const char* DECISION_TYPE_PREFIX = "command_";

    // Context keys read here.
    static constexpr const char* KEY_PHASE = "phase";
    static constexpr const char* KEY_PRESSURE_COUNT = "pressure_count";
    static constexpr const char* KEY_DISTANCE_TO_GOAL = "distance_to_goal";
    static constexpr const char* KEY_PASS_LANE_RISK = "pass_lane_risk";
    static constexpr const char* KEY_KEEPER_POSITION_ERROR = "keeper_position_error";
    static constexpr const char* KEY_SHOT_PRESSURE = "shot_pressure";
    static constexpr const char* KEY_SHOT_DISGUISE_BONUS = "shot_disguise_bonus";
    static constexpr const char* KEY_BALL_HEIGHT = "ball_height";
    static constexpr const char* KEY_SCORE_DELTA = "score_delta";
    static constexpr const char* KEY_SET_PIECE_RUNNER_COUNT = "set_piece_runner_count";
    static constexpr const char* KEY_WALL_PRESSURE = "wall_pressure";
    static constexpr const char* KEY_SHOT_ANGLE_QUALITY = "shot_angle_quality";
    static constexpr const char* KEY_TIME_LEFT_RATIO = "time_left_ratio";
    static constexpr const char* KEY_TIME_LEFT = "time_left";
    static constexpr const char* KEY_MATCH_DURATION = "match_duration";
    // Written into the copy of the context scored for an answer to an attack command.
    static constexpr const char* KEY_COUNTER_ACTION = "counter_action";
    static constexpr const char* KEY_OPPOSING_COMMAND = "opposing_command";

    // Values of the context's "phase" (the kind of encounter) that matter here.
    static constexpr const char* CONTEXT_PHASE_FREE_KICK = "free_kick";
    static constexpr const char* CONTEXT_PHASE_PENALTY_KICK = "penalty_kick";
    static constexpr const char* CONTEXT_PHASE_THROW_IN = "throw_in";
    static constexpr const char* CONTEXT_PHASE_GOAL_KICK = "goal_kick";
    static constexpr const char* CONTEXT_PHASE_CORNER_KICK = "corner_kick";
    static constexpr const char* CONTEXT_PHASE_CONTACT = "contact";

    // The choosers: none without a player or without a playable candidate.
    CommandPtr choose_attack_command(Player* player,
                                     const std::vector<std::string>& preferred_actions = {},
                                     const engine::Dictionary& context = {}) const;
    // `attacker` is not read: the attack command carries what matters of him.
    CommandPtr choose_defense_command(Player* defender, Player* attacker,
                                      const CommandPtr& attack_command,
                                      const engine::Dictionary& context = {}) const;
    CommandPtr choose_keeper_command(Player* keeper, const CommandPtr& attack_command,
                                     const engine::Dictionary& context = {}) const;
    CommandPtr choose_aerial_attack_command(
        Player* player, const engine::Dictionary& context = {},
        const std::vector<std::string>& action_types = {}) const;
    CommandPtr choose_aerial_defense_command(Player* defender, const CommandPtr& attack_command,
                                             const engine::Dictionary& context = {}) const;

    // The first of the highest final scores; recorded with the learning store when there is one.
    CommandPtr choose_best_command(Player* player, const CommandList& candidates,
                                   const std::string& scoring_phase,
                                   const engine::Dictionary& context) const;

    // Minus infinity without a player or command.
    double score_command_base(Player* player, const CommandPtr& command,
                              const std::string& scoring_phase,
                              const engine::Dictionary& context) const;
    // `profile` is the side's command-AI profile name.
    static double get_context_score(const CommandResource& command,
                                    const std::string& scoring_phase,
                                    const engine::Dictionary& context, const std::string& profile);
    static double get_special_stamina_score(const Player& player, const CommandResource& command,
                                            const std::string& scoring_phase,
                                            const engine::Dictionary& context);
    static double get_learned_adjustment(Player* player, const CommandPtr& command,
                                         const std::string& scoring_phase,
                                         const engine::Dictionary& context);

    static bool is_set_piece_phase(const std::string& context_phase);
    // "time_left_ratio", else time left over the match duration when both are given, else 1.
    static double read_time_left_ratio(const engine::Dictionary& context);

private:
    static std::shared_ptr<TeamResource> get_team_profile(const Player& player);
    // A copy of the context that names the command being answered, when there is one.
    static engine::Dictionary build_answer_context(const CommandPtr& attack_command,
                                                   const engine::Dictionary& context);
};

}  // namespace game
