#pragma once
// CommandResolver: decides a command duel, one attacker's command against the commands of zero
// or more defenders. Stats, command power, matchups, the guts each side holds and a bounded roll
// make one integer score per side; several defenders add up to one defence score with
// diminishing support; contact duels also roll fouls and cards. The answer is a DuelResult
// dictionary that the executor acts on: the resolver itself spends no guts, moves no ball and
// shows no card.
//
// Reference-counted and stateless but for its own generator, which serves both the score rolls
// and the foul rolls, so every duel of a run draws from one sequence in call order. Command mode
// keeps one for the whole run.

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/random.h"
#include "engine/core/resource.h"
#include "game/resources/command_resource.h"

namespace game {

class CommandResolver : public engine::Resource {
public:
    // The duel figures of one participant (see Player::get_command_actor_data).
    using CommandActorData = engine::Dictionary;

    static constexpr int MATCHUP_BONUS = 10;
    static constexpr int ROLL_MIN = -12;
    static constexpr int ROLL_MAX = 12;
    static constexpr int FOUL_ROLL_MIN = 0;
    static constexpr int FOUL_ROLL_MAX = 99;
    // Guts scale every score: 0.75 when empty, 1.1 when full, linear between.
    static constexpr double MIN_GUTS_MODIFIER = 0.75;
    static constexpr double GUTS_MODIFIER_SPAN = 0.35;
    static constexpr double DEFAULT_MAX_GUTS = 100.0;
    // Defenders beyond the strongest add a share of their score, and a little more for bringing
    // a different action or a favourable matchup.
    static constexpr double SECOND_DEFENDER_SUPPORT_RATIO = 0.45;
    static constexpr double LATER_DEFENDER_SUPPORT_RATIO = 0.25;
    static constexpr double NEW_ACTION_SUPPORT_BONUS = 6.0;
    static constexpr double MATCHUP_SUPPORT_BONUS = 6.0;
    static constexpr double CATCH_STAT_BONUS = 6.0;
    static constexpr double PUNCH_STAT_BONUS = 3.0;
    static constexpr double VOLLEY_SHOT_WEIGHT = 0.65;
    static constexpr double VOLLEY_TECHNIQUE_WEIGHT = 0.35;
    // The overhead kick leans on both and slightly rewards the all-rounder (weights sum to 1.05).
    static constexpr double OVERHEAD_SHOT_WEIGHT = 0.7;
    static constexpr double OVERHEAD_TECHNIQUE_WEIGHT = 0.35;
    static constexpr double OVERHEAD_FALLBACK_TECHNIQUE_WEIGHT = 0.08;

    static constexpr const char* ACTION_PASS = CommandResource::ACTION_PASS;
    static constexpr const char* ACTION_SHOOT = CommandResource::ACTION_SHOOT;
    static constexpr const char* ACTION_ONE_TWO = CommandResource::ACTION_ONE_TWO;
    static constexpr const char* ACTION_DRIBBLE = CommandResource::ACTION_DRIBBLE;
    static constexpr const char* ACTION_TACKLE = CommandResource::ACTION_TACKLE;
    static constexpr const char* ACTION_INTERCEPT = CommandResource::ACTION_INTERCEPT;
    static constexpr const char* ACTION_CHARGE = CommandResource::ACTION_CHARGE;
    static constexpr const char* ACTION_CATCH = CommandResource::ACTION_CATCH;
    static constexpr const char* ACTION_PUNCH = CommandResource::ACTION_PUNCH;
    static constexpr const char* ACTION_DIVE = "dive";
    static constexpr const char* ACTION_HEADER = CommandResource::ACTION_HEADER;
    static constexpr const char* ACTION_VOLLEY = CommandResource::ACTION_VOLLEY;
    static constexpr const char* ACTION_OVERHEAD_KICK = CommandResource::ACTION_OVERHEAD_KICK;
    static constexpr const char* ACTION_CHEST_CONTROL = CommandResource::ACTION_CHEST_CONTROL;
    static constexpr const char* ACTION_AIR_INTERCEPT = CommandResource::ACTION_AIR_INTERCEPT;
    static constexpr const char* ACTION_JUMP_BLOCK = CommandResource::ACTION_JUMP_BLOCK;

    static constexpr const char* SIDE_ATTACK = "attack";
    static constexpr const char* SIDE_DEFENSE = "defense";
    static constexpr const char* CARD_RED = "red";
    static constexpr const char* CARD_YELLOW = "yellow";
    static constexpr const char* DEFAULT_ATTACKER_NAME = "attacker";
    static constexpr const char* DEFAULT_DEFENDER_NAME = "defender";
    static constexpr const char* WINNER_TEXT = "%s wins";

    // Keys of a defender choice.
    static constexpr const char* CHOICE_PLAYER = "player";
    static constexpr const char* CHOICE_COMMAND = "command";

    // Keys of the DuelResult.
    static constexpr const char* KEY_WINNER_SIDE = "winner_side";
    static constexpr const char* KEY_ATTACK_SCORE = "attack_score";
    static constexpr const char* KEY_ATTACK_MATCHUP_BONUS = "attack_matchup_bonus";
    static constexpr const char* KEY_DEFENSE_SCORE = "defense_score";
    static constexpr const char* KEY_DEFENSE_CHOICE_SCORES = "defense_choice_scores";
    static constexpr const char* KEY_DEFENSE_WINNER_NAME = "defense_winner_name";
    static constexpr const char* KEY_DEFENSE_WINNER_COMMAND_ID = "defense_winner_command_id";
    static constexpr const char* KEY_DEFENSE_WINNER_INDEX = "defense_winner_index";
    static constexpr const char* KEY_GUTS_SPENT = "guts_spent";
    static constexpr const char* KEY_SCORE_BREAKDOWN = "score_breakdown";
    static constexpr const char* KEY_ATTACK_COMMAND_ID = "attack_command_id";
    static constexpr const char* KEY_FOULS = "fouls";
    static constexpr const char* KEY_TEXT = "text";
    // Keys of the breakdown and of its entries.
    static constexpr const char* BREAKDOWN_ATTACK = "attack";
    static constexpr const char* BREAKDOWN_DEFENSE = "defense";
    static constexpr const char* BREAKDOWN_BASE_SCORE = "base_score";
    static constexpr const char* BREAKDOWN_CONTEXT_BONUS = "context_bonus";
    static constexpr const char* BREAKDOWN_MATCHUP_BONUS = "matchup_bonus";
    static constexpr const char* BREAKDOWN_RAW_TOTAL = "raw_total";
    static constexpr const char* BREAKDOWN_SUPPORT_PRESSURE = "support_pressure";
    static constexpr const char* BREAKDOWN_TOTAL = "total";
    static constexpr const char* BREAKDOWN_CHOICES = "choices";
    // Keys of a choice entry (and of a breakdown entry).
    static constexpr const char* ENTRY_PLAYER_NAME = "player_name";
    static constexpr const char* ENTRY_COMMAND_ID = "command_id";
    static constexpr const char* ENTRY_BASE_ACTION = "base_action";
    static constexpr const char* ENTRY_MATCHUP_ADVANTAGE = "matchup_advantage";
    static constexpr const char* ENTRY_SCORE = "score";
    static constexpr const char* ENTRY_INDEX = "index";
    // Key of a foul record beside the player name and the command id.
    static constexpr const char* FOUL_CARD = "card";

    // Seeded once from the game's random source.
    CommandResolver();

    // `defender_choices`: dictionaries with "player" (the defender's actor data) and "command"
    // (his CommandResource or nil), in the order the result lists them.
    engine::Dictionary resolve_single(const CommandActorData& attacker,
                                      const CommandResource* attack_command,
                                      const engine::Dictionary& context = engine::Dictionary(),
                                      const engine::Array& defender_choices = engine::Array());
    engine::Dictionary resolve_single(const CommandActorData& attacker,
                                      const std::shared_ptr<CommandResource>& attack_command,
                                      const engine::Dictionary& context = engine::Dictionary(),
                                      const engine::Array& defender_choices = engine::Array()) {
        return resolve_single(attacker, attack_command.get(), context, defender_choices);
    }

    // Draws one roll, and only when the actor can pay the command.
    int score_command(const CommandActorData& actor, const CommandResource* command,
                      const engine::Dictionary& context = engine::Dictionary());
    int get_matchup_bonus(const CommandResource* command, const CommandResource* opposing_command,
                          const engine::Dictionary& context = engine::Dictionary()) const;
    bool can_use_command(const CommandActorData& actor, const CommandResource* command) const;
    double get_action_stat(const CommandActorData& actor, const std::string& base_action,
                           const engine::Dictionary& context = engine::Dictionary()) const;
    double get_guts(const CommandActorData& actor) const;
    double get_max_guts(const CommandActorData& actor) const;
    double get_guts_modifier(const CommandActorData& actor) const;
    // Over choice entries (as in "defense_choice_scores").
    int aggregate_defense_score(const engine::Array& choice_entries) const;
    // Fouls exist in contact duels only; elsewhere no foul roll is drawn.
    engine::Array evaluate_fouls(const engine::Dictionary& context,
                                 const engine::Array& defender_choices);
    std::string determine_card(const CommandResource* command);

    int get_roll();
    int get_foul_roll();

    // Tests seed it or script the rolls.
    engine::Random& get_random() { return random_; }

private:
    engine::Random random_;
};

}  // namespace game
