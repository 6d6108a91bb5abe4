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
