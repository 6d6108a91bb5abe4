/*
 * Scores the commands a player can play and returns the one with the highest total. The choosers
 * differ in how they gather candidates and in the scoring phase they name, and every one ends in
 * choose_best_command. There a base score, built from the player's own command score, team bias,
 * context and guts, is joined by a learned adjustment. The context dictionary is read through
 * Situation, which fills in a default for each absent key, so a partial context still scores.
 * Choosers that answer an attack first write the attacking command into a copy of the context,
 * which is what makes the matchup bonus reachable.
 */
#include "game/systems/command/command_ai.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/core/array.h"
#include "game/resources/command_resource.h"
#include "game/resources/team_resource.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using R = CommandResource;

// Default readings of a context that lacks a key.
constexpr double DEFAULT_DISTANCE_TO_GOAL = 999.0;
// With no lane risk given, a pass scores 0.5 * 24 - 0.5 * 52 = -14 on its lane term, so a silent
// context counts slightly against passing.
constexpr double DEFAULT_PASS_LANE_RISK = 0.5;
constexpr double DEFAULT_SHOT_ANGLE_QUALITY = 1.0;
// Upper limit for the disguise read from the context. At 60 it moves a special keeper command by
// 27 points and a dive by 9.6.
constexpr double MAX_SHOT_DISGUISE_BONUS = 60.0;

// Late in the match: chasing below this share of time left, protecting a lead below the other.
constexpr double CHASING_LATE_TIME_RATIO = 0.35;
constexpr double LEADING_LATE_TIME_RATIO = 0.25;

// What a special move would leave of the guts, as a share of the maximum.
struct GutsBand {
    // Exclusive upper bound: a share equal to it falls through to the next band.
    double below_ratio;
    double score;
};
// Keep these in rising order, because the lookup stops at the first band whose bound is above the
// share. A share of 0.10 passes 0.08, stops at 0.18 and costs 90.
constexpr GutsBand GUTS_BANDS[] = {{0.08, -180.0}, {0.18, -90.0}, {0.35, -35.0}};
constexpr double GUTS_COMFORTABLE_SCORE = 12.0;
// With guts to spare, only a quarter of the urgency counts; inside the bands above it counts in
// full.
constexpr double GUTS_COMFORTABLE_URGENCY_SHARE = 0.25;

// A finite real, or the fallback (a context value of another type or not finite).
double read_real(const engine::Dictionary& context, const char* key, double fallback) {
    // The finite check matters because NaN passes through std::clamp and would spoil the whole
    // sum. A NaN score also loses every "greater than" comparison, so its command could not be
    // chosen.
    const double value = context.get(key).as_real(fallback);
    return std::isfinite(value) ? value : fallback;
}

double read_unit(const engine::Dictionary& context, const char* key, double fallback) {
    return std::clamp(read_real(context, key, fallback), 0.0, 1.0);
}

// An absent key reads as 0, which for the score delta means a draw and for the pressure count
// means nobody close.
int64_t read_int(const engine::Dictionary& context, const char* key) {
    return context.get(key).as_int(0);
}

bool is_pass_like(const std::string& action) {
    return action == R::ACTION_PASS || action == R::ACTION_ONE_TWO;
}

bool is_attack_scoring_phase(const std::string& phase) {
    return phase == R::PHASE_ATTACK || phase == R::PHASE_AERIAL_ATTACK;
}

// The pointer leads into the team resource, so the caller must hold the team for as long as it
// reads the table. A phase outside the five handled here gives null and no bias entry.
const std::map<std::string, double>* bias_table(const TeamResource& team,
                                                const std::string& scoring_phase) {
    if (is_attack_scoring_phase(scoring_phase)) return &team.attack_command_bias;
    if (scoring_phase == R::PHASE_DEFENSE || scoring_phase == R::PHASE_AERIAL_DEFENSE)
        return &team.defense_command_bias;
    if (scoring_phase == R::PHASE_KEEPER) return &team.keeper_command_bias;
    return nullptr;
}

// A missing key is worth 0, so a team needs to list only the commands it leans toward or away
// from.
double bias_entry(const std::map<std::string, double>& table, const std::string& key) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : 0.0;
}

// The situation as the scoring reads it, each value with its default and range.
struct Situation {
    int64_t pressure = 0;
    double distance = DEFAULT_DISTANCE_TO_GOAL;
    double lane_risk = DEFAULT_PASS_LANE_RISK;
    double keeper_error = 0.0;
    double shot_pressure = 0.0;
    double disguise = 0.0;
    double ball_height = 0.0;
    int64_t score_delta = 0;
    std::string phase;
    int64_t runners = 0;
    double wall_pressure = 0.0;
    double angle_quality = DEFAULT_SHOT_ANGLE_QUALITY;
    double time_ratio = 1.0;
    CommandAI::CommandPtr opposing;
    std::string counter_action;

    // Parses the whole context in one go. Both get_context_score and get_special_stamina_score
    // build their own, so a special move parses the context twice per candidate.
    explicit Situation(const engine::Dictionary& context) {
        using A = CommandAI;
        pressure = read_int(context, command_context::PRESSURE_COUNT);
        distance = read_real(context, command_context::DISTANCE_TO_GOAL, DEFAULT_DISTANCE_TO_GOAL);
        lane_risk = read_unit(context, command_context::PASS_LANE_RISK, DEFAULT_PASS_LANE_RISK);
        keeper_error = read_unit(context, command_context::KEEPER_POSITION_ERROR, 0.0);
        shot_pressure = read_unit(context, command_context::SHOT_PRESSURE, 0.0);
        disguise = std::clamp(read_real(context, command_context::SHOT_DISGUISE_BONUS, 0.0), 0.0,
                              MAX_SHOT_DISGUISE_BONUS);
        ball_height = read_real(context, command_context::BALL_HEIGHT, 0.0);
        score_delta = read_int(context, command_context::SCORE_DELTA);
        phase = context.get(command_context::PHASE).as_string();
        runners = read_int(context, command_context::SET_PIECE_RUNNER_COUNT);
        wall_pressure = read_unit(context, command_context::WALL_PRESSURE, 0.0);
        angle_quality =
            read_unit(context, command_context::SHOT_ANGLE_QUALITY, DEFAULT_SHOT_ANGLE_QUALITY);
        time_ratio = A::read_time_left_ratio(context);
        // May be null when nothing is being answered; the scoring tests it before each use.
        opposing = context.get(command_context::OPPOSING_COMMAND).as_resource<CommandResource>();
        counter_action = context.get(command_context::COUNTER_ACTION).as_string();
    }

    // Both tests are strict: at exactly 0.35 of the time left a trailing side is not yet late.
    // Without a clock the ratio is 1.0, so neither state can occur.
    bool chasing_late() const { return score_delta < 0 && time_ratio < CHASING_LATE_TIME_RATIO; }
    bool leading_late() const { return score_delta > 0 && time_ratio < LEADING_LATE_TIME_RATIO; }
    // Grows with the goal difference and the time gone, and has no cap by goals: two goals apart
    // with 0.2 of the time left gives 2 * 0.8 = 1.6.
    double late_urgency() const {
        return std::abs(static_cast<double>(score_delta)) * (1.0 - time_ratio);
    }
};

}  // namespace

// Choosers -------------------------------------------------------------------------------------

CommandAI::CommandPtr CommandAI::choose_attack_command(
    Player* player, const std::vector<std::string>& preferred_actions,
    const engine::Dictionary& context) const {
    // Works in two tiers: first the preferred actions, then everything playable, so a preference
    // narrows the choice but cannot by itself leave the carrier without a command.
    if (player == nullptr) return nullptr;
    CommandList candidates;
    // The context phase decides which list is asked for. Set pieces bypass the open-play getter,
    // yet both routes are scored under the attack phase.
    if (is_set_piece_phase(context.get(command_context::PHASE).as_string())) {
        candidates = player->get_available_commands_for_actions(preferred_actions, R::PHASE_ATTACK);
        if (candidates.empty()) candidates = player->get_available_commands(R::PHASE_ATTACK);
    } else {
        candidates = player->get_available_open_play_attack_commands(preferred_actions);
        // A preference the player cannot meet here (a shot from his own half) is no reason to
        // stand still with the ball.
        if (candidates.empty()) candidates = player->get_available_open_play_attack_commands();
    }
    return choose_best_command(player, candidates, R::PHASE_ATTACK, context);
}

CommandAI::CommandPtr CommandAI::choose_defense_command(Player* defender, Player* /*attacker*/,
                                                        const CommandPtr& attack_command,
                                                        const engine::Dictionary& context) const {
    if (defender == nullptr) return nullptr;
    // Commands that counter this attack come first, and only when there are none does the plain
    // tackle or interception pool open. The two lists are not mixed, so a strong tackle is not
    // weighed against an existing counter.
    CommandList candidates =
        defender->get_counter_commands_for_command(attack_command.get(), R::PHASE_DEFENSE);
    if (candidates.empty()) {
        candidates = defender->get_available_commands_for_actions(
            {R::ACTION_TACKLE, R::ACTION_INTERCEPT}, R::PHASE_DEFENSE);
    }
    return choose_best_command(defender, candidates, R::PHASE_DEFENSE,
                               build_answer_context(attack_command, context));
}

CommandAI::CommandPtr CommandAI::choose_keeper_command(Player* keeper,
                                                       const CommandPtr& attack_command,
                                                       const engine::Dictionary& context) const {
    if (keeper == nullptr) return nullptr;
    // The keeper has no counter list: all his keeper commands compete, and an answer to the shot
    // stands out only through the matchup bonus and the keeper terms in the context score.
    return choose_best_command(keeper, keeper->get_available_commands(R::PHASE_KEEPER),
                               R::PHASE_KEEPER, build_answer_context(attack_command, context));
}

CommandAI::CommandPtr CommandAI::choose_aerial_attack_command(
    Player* player, const engine::Dictionary& context,
    const std::vector<std::string>& action_types) const {
    if (player == nullptr) return nullptr;
    // An empty list means the three standard aerial actions. The overhead kick is not among them,
    // so it is considered only when the caller names it.
    const std::vector<std::string> actions =
        action_types.empty()
            ? std::vector<std::string>{R::ACTION_HEADER, R::ACTION_VOLLEY, R::ACTION_CHEST_CONTROL}
            : action_types;
    return choose_best_command(
        player, player->get_available_commands_for_actions(actions, R::PHASE_AERIAL_ATTACK),
        R::PHASE_AERIAL_ATTACK, context);
}

CommandAI::CommandPtr CommandAI::choose_aerial_defense_command(
    Player* defender, const CommandPtr& attack_command, const engine::Dictionary& context) const {
    if (defender == nullptr) return nullptr;
    // Same order as in choose_defense_command: counters to the aerial attack first, then air
    // intercept and jump block as the general pool.
    CommandList candidates =
        defender->get_counter_commands_for_command(attack_command.get(), R::PHASE_AERIAL_DEFENSE);
    if (candidates.empty()) {
        candidates = defender->get_available_commands_for_actions(
            {R::ACTION_AIR_INTERCEPT, R::ACTION_JUMP_BLOCK}, R::PHASE_AERIAL_DEFENSE);
    }
    return choose_best_command(defender, candidates, R::PHASE_AERIAL_DEFENSE,
                               build_answer_context(attack_command, context));
}

CommandAI::CommandPtr CommandAI::choose_best_command(Player* player, const CommandList& candidates,
                                                     const std::string& scoring_phase,
                                                     const engine::Dictionary& context) const {
    if (player == nullptr) return nullptr;
    CommandPtr best;
    // Starting at minus infinity lets a candidate win with a negative total, which is common once
    // guts and lane penalties apply. A lone candidate at -150 is still returned.
    double best_score = -std::numeric_limits<double>::infinity();
    double best_base = 0.0;
    double best_adjustment = 0.0;
    engine::Array records;
    for (const CommandPtr& command : candidates) {
        // Null entries are skipped before scoring, so they do not show up in the recorded
        // alternatives either.
        if (!command) continue;
        const double base = score_command_base(player, command, scoring_phase, context);
        // Kept apart from the base score because the learning store is given both parts as well as
        // their sum.
        const double adjustment = get_learned_adjustment(player, command, scoring_phase, context);
        const double final_score = base + adjustment;
        records.push_back(engine::Dictionary{{intent_record::ACTION_ID, command->base_action},
                                             {intent_record::BASE_SCORE, base},
                                             {intent_record::ADJUSTMENT, adjustment},
                                             {intent_record::FINAL_SCORE, final_score}});
        // Strictly greater: among equal scores the first in the player's list stays.
        if (final_score > best_score) {
            best = command;
            best_score = final_score;
            best_base = base;
            best_adjustment = adjustment;
        }
    }
    if (best) {
        // Runs only when something was chosen. The records hold every scored candidate, the winner
        // included, under a type made of the prefix and the scoring phase.
        if (DecisionLearning* learning = DecisionLearning::instance()) {
            learning->record_choice(DecisionLearning::COMMAND_TYPE_PREFIX + scoring_phase,
                                    best->base_action, player, context, best_base, best_adjustment,
                                    true, records);
        }
    }
    return best;
}

// Scores ---------------------------------------------------------------------------------------

double CommandAI::score_command_base(Player* player, const CommandPtr& command,
                                     const std::string& scoring_phase,
                                     const engine::Dictionary& context) const {
    if (player == nullptr || !command) return -std::numeric_limits<double>::infinity();
    // The starting value is the player's own score for the command; the team bias multiplies this
    // part alone. With a score of 100 and a bias of 1.1 it becomes 110, and the terms below are
    // then added unscaled.
    double score = player->get_command_score(command.get());
    const std::shared_ptr<TeamResource> team = get_team_profile(*player);
    // A player without a team profile keeps the raw score and is treated as balanced further down.
    if (team) {
        if (is_attack_scoring_phase(scoring_phase)) {
            score *= team->attack_bias;
        } else if (scoring_phase == R::PHASE_DEFENSE || scoring_phase == R::PHASE_AERIAL_DEFENSE ||
                   scoring_phase == R::PHASE_KEEPER) {
            score *= team->defense_bias;
        }
        if (const auto* table = bias_table(*team, scoring_phase)) {
            // A base command named after its base action ("shoot") takes its entry twice.
            score += bias_entry(*table, command->id) + bias_entry(*table, command->base_action);
        }
    }
    // The balanced profile has no branch in get_context_score, so a missing team adds no style
    // terms.
    score += get_context_score(*command, scoring_phase, context,
                               team ? team->command_ai_profile : PROFILE_BALANCED);
    score += get_special_stamina_score(*player, *command, scoring_phase, context);
    return score;
}

double CommandAI::get_context_score(const CommandResource& command,
                                    const std::string& scoring_phase,
                                    const engine::Dictionary& context, const std::string& profile) {
    const Situation s(context);
    const std::string& action = command.base_action;
    const bool attack = scoring_phase == R::PHASE_ATTACK;
    // Needs both the attack scoring phase and a free-kick context, so the wall and runner terms
    // stay out of defensive scoring even if the context still names a free kick.
    const bool free_kick = attack && s.phase == command_context::PHASE_FREE_KICK;
    double score = 0.0;

    // Answering an attack command: the matchup first, else the base action it counters.
    if (s.opposing && command.has_advantage_over(s.opposing.get())) {
        // The two tests are alternatives, so the bonus is granted at most once even when the
        // command beats the attack both by matchup and by base action.
        score += MATCHUP_SELECTION_BONUS;
    } else if (!s.counter_action.empty() && command.counters(s.counter_action)) {
        score += MATCHUP_SELECTION_BONUS;
    }

    // The term turns negative above a risk of about 0.32 (24 / 76). At 0.2 it gives 19.2 - 10.4 =
    // 8.8.
    if (is_pass_like(action)) score += (1.0 - s.lane_risk) * 24.0 - s.lane_risk * 52.0;

    if (action == R::ACTION_SHOOT) {
        score += s.keeper_error * 38.0;
        // Free kicks are left out because they weigh the angle in their own block below. Elsewhere
        // in attack an angle of 0.5 gives 12 - 27 = -15, and the term breaks even near 0.69.
        if (attack && s.phase != command_context::PHASE_FREE_KICK) {
            score += s.angle_quality * 24.0 - (1.0 - s.angle_quality) * 54.0;
        }
        // One goal down with 0.2 of the time left, a shot gains 0.8 * 48 = 38.4. One goal up at
        // the same moment it loses 19.2.
        if (s.chasing_late()) {
            score += s.late_urgency() * 48.0;
        } else if (s.leading_late()) {
            score -= s.late_urgency() * 24.0;
        }
    }

    // Applies in every scoring phase and comes on top of the late deduction that a shot has
    // already taken.
    if (command.is_special && s.leading_late()) score -= 36.0;

    if (free_kick) {
        if (is_pass_like(action)) {
            // Runners past the second add nothing. With three runners and a lane risk of 0.2 this
            // gives 36 + 11.2 = 47.2, added to the general lane term above.
            score += static_cast<double>(std::min<int64_t>(s.runners, 2)) * 18.0 +
                     (1.0 - s.lane_risk) * 14.0;
            if (action == R::ACTION_ONE_TWO) score += 8.0;
            // A lofted ball over a wall this close lands behind the goal line.
            if (action == R::ACTION_PASS && command.route_height_velocity > 4.0 &&
                s.distance < 70.0)
                score -= 72.0;
        } else if (action == R::ACTION_SHOOT) {
            // Closeness to goal, worth 0 from a distance of 86 and capped at 60 from 26 inward. At
            // distance 46, angle 0.8 and wall 0.5 an ordinary shot gets 35.2 - 11.6 - 17 = 6.6 and
            // a special one 40 - 3.6 - 9 = 27.4.
            const double direct = std::clamp(86.0 - s.distance, 0.0, 60.0);
            const bool special = command.is_special;
            score += direct * s.angle_quality * (special ? 1.25 : 1.1);
            score -= (1.0 - s.angle_quality) * (special ? 18.0 : 58.0);
            score -= s.wall_pressure * (special ? 18.0 : 34.0);
        }
    }

    if (scoring_phase == R::PHASE_KEEPER) {
        if (command.is_special) {
            // A special save differs by 84 points depending on whether the shot is special too.
            // The answered shot must therefore be in the context, which build_answer_context sees
            // to.
            score += s.opposing && s.opposing->is_special ? 42.0 : -42.0;
            score += s.disguise * 0.45;
            if (s.shot_pressure > 0.95 && s.keeper_error > 0.75) score += 12.0;
        }
        // These three trade off against each other. With error and pressure both 0.5 and no
        // disguise, a catch gets -26, a punch 26 and a dive 38. With error 0.1 and pressure 0.2
        // they get -6.8, 8 and -10.2, as the dive then pays its 22 for an easy ball.
        if (action == R::ACTION_CATCH) {
            score += -s.keeper_error * 36.0 - s.shot_pressure * 16.0 - s.disguise * 0.2;
        } else if (action == R::ACTION_PUNCH) {
            score += s.keeper_error * 24.0 + s.shot_pressure * 28.0 + s.disguise * 0.1;
        } else if (action == Player::ACTION_DIVE) {
            score += s.keeper_error * 34.0 + s.shot_pressure * 42.0 + s.disguise * 0.16;
            if (s.shot_pressure < 0.45 && s.keeper_error < 0.45) score -= 22.0;
        }
    }

    if (scoring_phase == R::PHASE_AERIAL_ATTACK) {
        const double h = s.ball_height;
        if (action == R::ACTION_HEADER) {
            // The cap makes a plateau rather than a peak: heights from 8 to 28 all give 24, and
            // the bonus fades to 0 at 52. Volley and overhead kick follow the same shape around
            // lower heights, with plateaus from 4 to 20 and from 4 to 16.
            score += std::clamp(34.0 - std::abs(h - 18.0), 0.0, 24.0);
        } else if (action == R::ACTION_VOLLEY) {
            score += std::clamp(28.0 - std::abs(h - 12.0), 0.0, 20.0);
        } else if (action == R::ACTION_OVERHEAD_KICK) {
            score += std::clamp(24.0 - std::abs(h - 10.0), 0.0, 18.0);
            if (s.distance < 70.0) score += 6.0;
        } else if (action == R::ACTION_CHEST_CONTROL) {
            // Counts only above height 16 and is full at 34. One opponent close by takes away 18,
            // which cancels even the full bonus.
            score += std::clamp(h - 16.0, 0.0, 18.0);
            if (s.pressure > 0) score -= 18.0;
        }
    }

    if (scoring_phase == R::PHASE_AERIAL_DEFENSE) {
        if (action == R::ACTION_AIR_INTERCEPT) {
            score += std::clamp(s.ball_height - 12.0, 0.0, 22.0);
        } else if (action == R::ACTION_JUMP_BLOCK) {
            score += s.shot_pressure * 30.0;
        }
    }

    if (profile == PROFILE_DIRECT_POWER) {
        // Full value of 31.5 within a distance of 50, 14 at 100 and nothing from 140, so the
        // default distance of 999 adds nothing.
        if (action == R::ACTION_SHOOT) score += std::clamp(140.0 - s.distance, 0.0, 90.0) * 0.35;
        if (action == R::ACTION_DRIBBLE && s.pressure >= 2) score -= 35.0;
    } else if (profile == PROFILE_TECHNICAL_CONTROL) {
        const bool contact = s.phase == command_context::PHASE_CONTACT;
        // The style flips between one and two opponents: a dribble goes from +26 (+64 in a contact
        // duel) to -95, while passes gain 44.
        if (s.pressure <= 1) {
            if (action == R::ACTION_DRIBBLE) score += contact ? 26.0 + 38.0 : 26.0;
            if (is_pass_like(action) && contact) score -= 24.0;
        } else {
            if (action == R::ACTION_DRIBBLE) score -= 95.0;
            if (is_pass_like(action)) score += 44.0;
        }
        if (action == R::ACTION_ONE_TWO && s.pressure > 0) score += 8.0;
    }
    return score;
}

double CommandAI::get_special_stamina_score(const Player& player, const CommandResource& command,
                                            const std::string& scoring_phase,
                                            const engine::Dictionary& context) {
    // Ordinary commands skip the guts terms altogether.
    if (!command.is_special) return 0.0;
    const Situation s(context);
    if (scoring_phase == R::PHASE_KEEPER) {
        // A keeper spends a special move only on a special shot, or on a shot he barely reads.
        if (s.opposing && s.opposing->is_special)
            return 18.0 + s.shot_pressure * 12.0 + s.keeper_error * 8.0;
        // Against an ordinary shot a special save is always marked down, by 48 in the extreme case
        // and by 110 otherwise. The keeper branch returns before the guts bands, so what he has
        // left does not count here.
        return s.shot_pressure > 0.98 && s.keeper_error > 0.82 ? -48.0 : -110.0;
    }
    // Negative when the cost exceeds the guts, which lands in the first band. With 40 of 100 and a
    // cost of 25 the share is 0.15, so the -90 band applies. The floor of 1.0 avoids dividing by
    // zero.
    const double remaining = (player.spirit - command.guts_cost) / std::max(1.0, player.max_spirit);
    // One goal down with 0.2 of the time left gives 110 + 0.8 * 45 = 146, enough to outweigh the
    // -90 band.
    double urgency = s.chasing_late() ? 110.0 + s.late_urgency() * 45.0 : 0.0;
    if (is_attack_scoring_phase(scoring_phase))
        urgency += s.shot_pressure * 18.0 + s.keeper_error * 14.0;
    for (const GutsBand& band : GUTS_BANDS) {
        if (remaining < band.below_ratio) return band.score + urgency;
    }
    return GUTS_COMFORTABLE_SCORE + urgency * GUTS_COMFORTABLE_URGENCY_SHARE;
}

double CommandAI::get_learned_adjustment(Player* player, const CommandPtr& command,
                                         const std::string& scoring_phase,
                                         const engine::Dictionary& context) {
    DecisionLearning* learning = DecisionLearning::instance();
    // No learning store means no adjustment, and the choice then rests on the base score alone.
    if (learning == nullptr || !command) return 0.0;
    return learning->get_command_adjustment(player, command, scoring_phase, context);
}

// Helpers --------------------------------------------------------------------------------------

bool CommandAI::is_set_piece_phase(const std::string& context_phase) {
    // Phases listed here send choose_attack_command to the set-piece candidates; any other phase,
    // an empty one included, counts as open play.
    return context_phase == command_context::PHASE_FREE_KICK ||
           context_phase == command_context::PHASE_PENALTY_KICK ||
           context_phase == command_context::PHASE_THROW_IN ||
           context_phase == command_context::PHASE_GOAL_KICK ||
           context_phase == command_context::PHASE_CORNER_KICK;
}

double CommandAI::read_time_left_ratio(const engine::Dictionary& context) {
    // A ratio already in the context wins over the raw times, even when both are present.
    if (context.has(command_context::TIME_LEFT_RATIO))
        return read_unit(context, command_context::TIME_LEFT_RATIO, 1.0);
    if (context.has(command_context::TIME_LEFT) && context.has(command_context::MATCH_DURATION)) {
        const double time_left = read_real(context, command_context::TIME_LEFT, 0.0);
        const double duration = read_real(context, command_context::MATCH_DURATION, 1.0);
        // With 30 left of 120 this gives 0.25. The floor of 1.0 guards a zero duration, and the
        // clamp holds a clock below zero at 0.
        return std::clamp(time_left / std::max(1.0, duration), 0.0, 1.0);
    }
    // An unknown clock reads as the full match ahead, which keeps every late-match term switched
    // off.
    return 1.0;
}

std::shared_ptr<TeamResource> CommandAI::get_team_profile(const Player& player) {
    const DataLoader* data = DataLoader::instance();
    // Teams are looked up by the player's country. Without a data loader the result is null, which
    // score_command_base accepts.
    return data != nullptr ? data->get_team_profile(player.country) : nullptr;
}

engine::Dictionary CommandAI::build_answer_context(const CommandPtr& attack_command,
                                                   const engine::Dictionary& context) {
    // Works on a copy so that the answered command does not leak into the context the caller goes
    // on using.
    engine::Dictionary scored = context.duplicate();
    if (attack_command) {
        // Both keys replace what the context held under them. Without an attack command the copy
        // stays as it came, including any such keys the caller had set.
        scored.set(command_context::COUNTER_ACTION, attack_command->base_action);
        scored.set(command_context::OPPOSING_COMMAND, attack_command);
    }
    return scored;
}

}  // namespace game
