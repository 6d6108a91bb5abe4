/*
 * Builds the context dictionaries that describe a set piece, a shot, an aerial contest or a
 * keeper's save. Shot geometry goes to the ShotResolver and target questions to CommandTargeting,
 * taken from the command mode or from a local fallback. For an attack,
 * build_attack_execution_context layers its sources in a fixed order: set-piece keys fill gaps,
 * while shot figures overwrite. For a CPU keeper, a read score is weighed against the shot's
 * disguise to pick a lane, and build_keeper_context turns that lane, the geometry and his
 * condition into error, pressure and bonus before the match state is added.
 */
#include "game/systems/command/command_context_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/cpu_shot_lane_choice.h"
#include "game/systems/command/shot_resolver.h"
#include "game/utils/game_settings.h"

namespace game {

namespace {

// A borrowed pointer that is null both without a player and without a goal, so callers need a
// single test before measuring anything.
Goal* target_goal_of(const Player* player) {
    return player != nullptr ? player->target_goal.get() : nullptr;
}

// Every key of `extra` that `context` lacks.
void add_missing_keys(engine::Dictionary& context, const engine::Dictionary& extra) {
    context.merge(extra, false);
}

// Tests for the key and not for its value, so a 0 or an empty string put there by the caller is
// kept.
void add_when_absent(engine::Dictionary& context, const char* key, const engine::Variant& value) {
    if (!context.has(key)) context.set(key, value);
}

}  // namespace

// ---- Shot quality ----------------------------------------------------------------------------

// Command mode keeps the one shot resolver of the run; without it a resolver of our own serves.
const ShotResolver& CommandContextBuilder::shot_resolver_of(const CommandMode* manager) {
    // Created on first use and kept for the rest of the run, so the returned reference stays
    // valid. A reference to the manager's own resolver lasts only as long as the manager holds it.
    static const ShotResolver fallback;
    return manager != nullptr && manager->shot_resolver ? *manager->shot_resolver : fallback;
}

engine::Dictionary CommandContextBuilder::shot_quality_context(
    CommandMode* manager, engine::Vector2 shooter_position, engine::Vector2 goal_center,
    engine::Vector2 goal_top, engine::Vector2 goal_bottom, const CommandResource* attack_command,
    engine::Vector2 aim_position) {
    return shot_resolver_of(manager).build_context(shooter_position, goal_center, goal_top,
                                                   goal_bottom, attack_command, aim_position);
}

engine::Dictionary CommandContextBuilder::null_shot_quality_context(CommandMode* manager) {
    // For a shot without a goal to measure against; build_shot_context returns this in place of
    // real figures.
    return shot_resolver_of(manager).build_null_context();
}

double CommandContextBuilder::angle_quality(const CommandMode* manager,
                                            engine::Vector2 shooter_position,
                                            engine::Vector2 goal_center, engine::Vector2 goal_top,
                                            engine::Vector2 goal_bottom) {
    return shot_resolver_of(manager).estimate_angle_quality(shooter_position, goal_center, goal_top,
                                                            goal_bottom);
}

int CommandContextBuilder::shot_aim_stat_bonus(CommandMode* manager, engine::Vector2 goal_center,
                                               engine::Vector2 goal_top,
                                               engine::Vector2 goal_bottom,
                                               engine::Vector2 aim_position) {
    return shot_resolver_of(manager).get_shot_aim_stat_bonus(goal_center, goal_top, goal_bottom,
                                                             aim_position);
}

engine::Dictionary CommandContextBuilder::cpu_shot_context(CommandMode* manager, Player* player,
                                                           const CommandResource* command,
                                                           const engine::Dictionary& context) {
    return CpuShotLaneChoice::build_cpu_shot_context(manager, player, command, context);
}

// ---- Helpers ---------------------------------------------------------------------------------

const CommandTargeting& CommandContextBuilder::targeting_of(const CommandMode* manager) {
    // The same arrangement as for the shot resolver: one shared fallback that lives to the end of
    // the run.
    static const CommandTargeting fallback;
    return manager != nullptr && manager->targeting ? *manager->targeting : fallback;
}

engine::Vector2 CommandContextBuilder::get_position_value(const engine::Dictionary& context,
                                                          const std::string& key) {
    const engine::Variant value = context.get(key);
    // The type is checked first so that an absent or wrongly typed value becomes NO_POSITION,
    // which callers can tell apart from a real point on the field.
    if (value.type() != engine::Variant::Type::VECTOR2) return engine::NO_POSITION;
    return value.as_vector2();
}

// ---- Match state -----------------------------------------------------------------------------

engine::Dictionary CommandContextBuilder::build_match_state_context(
    CommandMode* /*manager*/, const Player* player, const engine::Dictionary& context) const {
    // Keys are added to a copy, leaving the caller's context as it was. Values already given win
    // over the match's own, so a caller can state a score or a clock itself.
    engine::Dictionary result = context.duplicate(false);
    const GameManager* game_manager = GameManager::instance();
    const Match* match = game_manager != nullptr ? game_manager->current_match.get() : nullptr;
    // Seen from the player's side: at 1-2 a home player gets -1 and an away player +1. It stays 0
    // without a match, without a player or for a country that is not playing.
    int64_t score_delta = 0;
    if (player != nullptr && match != nullptr) {
        if (player->country == match->country_home)
            score_delta = match->goals_home - match->goals_away;
        else if (player->country == match->country_away)
            score_delta = match->goals_away - match->goals_home;
    }
    // Set even when there is no match controller, so the score key is present in every result
    // while the clock keys may be missing.
    add_when_absent(result, command_context::SCORE_DELTA, score_delta);
    // Without a match controller the readers' own defaults stand in for the clock.
    if (game_manager == nullptr) return result;
    const double time_left = game_manager->time_left;
    const double duration = game_manager->get_match_duration_sec();
    add_when_absent(result, command_context::TIME_LEFT, time_left);
    add_when_absent(result, command_context::MATCH_DURATION, duration);
    // The ratio is stored next to the raw times because CommandAI::read_time_left_ratio looks for
    // it first. With 45 left of 180 it is 0.25.
    add_when_absent(result, command_context::TIME_LEFT_RATIO,
                    engine::clampd(time_left / std::max(1.0, duration), 0.0, 1.0));
    return result;
}

// ---- Set pieces ------------------------------------------------------------------------------

engine::Dictionary CommandContextBuilder::build_free_kick_context(CommandMode* manager,
                                                                  Player* taker) const {
    // With no goal to aim at, only three keys are given. The runner, wall and angle keys are left
    // out, so CommandAI falls back to its own defaults for them: 0, 0 and 1.0.
    if (target_goal_of(taker) == nullptr) {
        return {{command_context::PHASE, command_context::PHASE_FREE_KICK},
                {command_context::DISTANCE_TO_GOAL, NO_GOAL_DISTANCE},
                {command_context::PRESSURE_COUNT, 0}};
    }
    // From here on the taker and his goal both exist, which the distance and the angle need. The
    // wall term below falls in a straight line with distance: 1 at the goal, 0.5 at half of
    // WALL_PRESSURE_DISTANCE and 0 from there outward.
    const double distance = CommandTargeting::get_distance_to_target_goal(taker);
    return {
        {command_context::PHASE, command_context::PHASE_FREE_KICK},
        {command_context::DISTANCE_TO_GOAL, distance},
        {command_context::PRESSURE_COUNT, 0},
        {command_context::SET_PIECE_RUNNER_COUNT,
         static_cast<int64_t>(CommandTargeting::count_pass_target_candidates(taker))},
        {command_context::WALL_PRESSURE,
         engine::clampd(1.0 - distance / WALL_PRESSURE_DISTANCE, 0.0, 1.0)},
        {command_context::SHOT_ANGLE_QUALITY, estimate_shot_angle_quality(manager, taker)},
    };
}

engine::Dictionary CommandContextBuilder::build_penalty_kick_context(
    CommandMode* manager, Player* taker, engine::Vector2 target_position) const {
    double distance = NO_GOAL_DISTANCE;
    // Starts at 1.0 and is replaced only inside the goal test. Calling the estimate without a goal
    // would give 0.0 instead and mark the penalty as having no angle at all.
    double angle = 1.0;
    engine::Vector2 aim = target_position;
    if (const Goal* goal = target_goal_of(taker)) {
        distance = CommandTargeting::get_distance_to_target_goal(taker);
        angle = estimate_shot_angle_quality(manager, taker);
        // A point that was already chosen is kept; only an unset aim moves to the middle of the
        // goal. The lane further down is worked out from this final aim, so the two agree.
        if (!is_position_given(aim)) aim = goal->get_center_target_position();
    }
    // Without a taker or goal the aim stays unset, and a lane of an unset aim is the centre.
    return {
        {command_context::PHASE, command_context::PHASE_PENALTY_KICK},
        {command_context::DISTANCE_TO_GOAL, distance},
        {command_context::PRESSURE_COUNT, 0},
        {command_context::SHOT_ANGLE_QUALITY, angle},
        {command_context::PASS_LANE_RISK, 0.0},
        {command_context::TARGET_POSITION, aim},
        {command_context::SHOT_TARGET_LANE,
         targeting_of(manager).get_penalty_shot_lane(taker, aim)},
    };
}

engine::Dictionary CommandContextBuilder::build_goal_kick_context(
    CommandMode* manager, Player* taker, const CommandResource* command,
    engine::Vector2 target_position) const {
    // The manager serves only to find the targeting object; the context comes from there
    // unchanged.
    return targeting_of(manager).build_goal_kick_context(taker, command, target_position);
}

engine::Dictionary CommandContextBuilder::build_corner_kick_context(
    CommandMode* manager, Player* taker, const CommandResource* command,
    engine::Vector2 target_position) const {
    // The corner spot is known only to the command mode, so without one a default-constructed
    // vector is passed on.
    const engine::Vector2 corner =
        manager != nullptr ? manager->get_pending_corner_kick().position : engine::Vector2();
    return targeting_of(manager).build_corner_kick_context(taker, command, target_position, corner);
}

// ---- Shots -----------------------------------------------------------------------------------

double CommandContextBuilder::estimate_shot_angle_quality(const CommandMode* manager,
                                                          const Player* taker) const {
    const Goal* goal = target_goal_of(taker);
    // No goal means the worst quality, 0.0. A caller that wants another value for that case must
    // test for the goal itself, as the free-kick and penalty builders do.
    if (goal == nullptr) return 0.0;
    return angle_quality(manager, taker->get_global_position(), goal->get_center_target_position(),
                         goal->get_top_target_position(), goal->get_bottom_target_position());
}

engine::Dictionary CommandContextBuilder::build_shot_aim_bonus_context(
    CommandMode* manager, const Player* attacker, engine::Vector2 target_position) const {
    // The bonus key is set in either case, with 0 when there is no goal, so a reader need not
    // treat that case apart.
    const Goal* goal = target_goal_of(attacker);
    const int bonus =
        goal == nullptr ? 0
                        : shot_aim_stat_bonus(manager, goal->get_center_target_position(),
                                              goal->get_top_target_position(),
                                              goal->get_bottom_target_position(), target_position);
    return {{command_context::SHOT_AIM_STAT_BONUS, bonus}};
}

engine::Dictionary CommandContextBuilder::build_shot_context(CommandMode* manager,
                                                             const Player* attacker,
                                                             const CommandResource* attack_command,
                                                             engine::Vector2 aim_position) const {
    const Goal* goal = target_goal_of(attacker);
    // This is also the path for a null attacker, which lets the execution and keeper builders call
    // it without checking first.
    if (goal == nullptr) return null_shot_quality_context(manager);
    return shot_quality_context(manager, attacker->get_global_position(),
                                goal->get_center_target_position(), goal->get_top_target_position(),
                                goal->get_bottom_target_position(), attack_command, aim_position);
}

// ---- Aerial contests -------------------------------------------------------------------------

engine::Dictionary CommandContextBuilder::build_aerial_context(
    CommandMode* /*manager*/, const Player* attacker, const std::vector<Player*>& defenders,
    const Ball* aerial_ball) const {
    // Counts the entries of the list without looking at them. The raw count goes out as pressure,
    // and the same count as a share of AERIAL_MAX_DEFENDERS, held at 1, goes out as shot pressure.
    const double defender_count = static_cast<double>(defenders.size());
    return {
        {command_context::PHASE, command_context::PHASE_AERIAL},
        {command_context::PRESSURE_COUNT, static_cast<int64_t>(defenders.size())},
        {command_context::BALL_HEIGHT, aerial_ball != nullptr ? aerial_ball->height : 0.0},
        {command_context::SHOT_PRESSURE,
         engine::clampd(defender_count / AERIAL_MAX_DEFENDERS, 0.0, 1.0)},
        {command_context::DISTANCE_TO_GOAL,
         CommandTargeting::get_distance_to_target_goal(attacker)},
    };
}

// ---- Execution -------------------------------------------------------------------------------

engine::Dictionary CommandContextBuilder::build_attack_execution_context(
    CommandMode* manager, Player* player, const CommandResource* command,
    const engine::Dictionary& context) const {
    // The steps below build on this copy one after another, and their order matters: each
    // add_missing_keys sees what earlier steps wrote and leaves it alone.
    engine::Dictionary result = context.duplicate(false);
    const bool shoot = command != nullptr && command->base_action == CommandResource::ACTION_SHOOT;

    // Comes before the CPU's lane choice so that the choice can already read the free-kick phase,
    // distance and wall pressure.
    if (manager != nullptr && manager->is_free_kick_pending_for(player))
        add_missing_keys(result, build_free_kick_context(manager, player));

    if (shoot && player != nullptr) {
        const GameSettings* settings = GameSettings::instance();
        // Missing settings count as the card menu being on, so a human player's shot then goes
        // through the lane choice as well.
        const bool card_menu = settings == nullptr || settings->is_card_command_menu_enabled();
        // Nobody picks a lane for the CPU, and the card hand opens no target step.
        if (player->control_scheme == ControlScheme::CPU || card_menu)
            result = cpu_shot_context(manager, player, command, result);
    }

    // Placed after the lane choice because the penalty context fills an unset target with the
    // centre of the goal. Done earlier, that centre would already be in the context when the CPU
    // came to choose.
    if (manager != nullptr && manager->is_penalty_kick_pending_for(player)) {
        add_missing_keys(result, build_penalty_kick_context(
                                     manager, player,
                                     get_position_value(result, command_context::TARGET_POSITION)));
    }
    // A goal-kick or corner pass always flies as a launch or cross; a receiver or a point that
    // is already chosen keeps deciding where it goes.
    if (manager != nullptr && manager->is_goal_kick_pending_for(player))
        add_missing_keys(result, build_goal_kick_context(manager, player, command));
    // A target already in the result stays, since only missing keys are taken over. Neither of
    // these two calls passes a target point along.
    if (manager != nullptr && manager->is_corner_kick_pending_for(player))
        add_missing_keys(result, build_corner_kick_context(manager, player, command));

    if (shoot) {
        // The aim bonus counts only for a point set with the aim marker.
        const engine::Vector2 aim =
            result.get(command_context::SHOT_AIM_BONUS_ENABLED).as_bool()
                ? get_position_value(result, command_context::TARGET_POSITION)
                : engine::NO_POSITION;
        // Noted before the loop, because the loop itself may write the phase key. A free-kick
        // phase has to survive here: CommandAI tests for it to apply the wall and runner terms.
        const bool keep_phase = result.has(command_context::PHASE);
        // Unlike the set-piece keys, shot figures replace what is there, so values measured for
        // this command and aim win over older ones. The phase is the one exception.
        for (const auto& [key, value] : build_shot_context(manager, player, command, aim)) {
            if (key == command_context::PHASE && keep_phase) continue;
            result.set(key, value);
        }
    }
    return result;
}

// ---- Keeper saves ----------------------------------------------------------------------------

double CommandContextBuilder::get_shot_disguise_bonus(const CommandResource* command) {
    // No command means no disguise, so callers can pass an optional command straight through.
    return command != nullptr ? command->shot_disguise_bonus : 0.0;
}

double CommandContextBuilder::get_keeper_read_bonus(const CommandResource* command) {
    return command != nullptr ? command->keeper_read_bonus : 0.0;
}

double CommandContextBuilder::get_keeper_guts_ratio(const Player* keeper) {
    // A missing keeper counts as fully rested, which makes the fatigue steps in
    // build_keeper_context drop out without a test of their own.
    if (keeper == nullptr) return 1.0;
    // Guts of 40 out of 80 give 0.5. The floor of 1.0 keeps a zero maximum from dividing by zero.
    return engine::clampd(keeper->spirit / std::max(1.0, keeper->max_spirit), 0.0, 1.0);
}

double CommandContextBuilder::calculate_keeper_fatigue_pressure_from_ratio(double guts_ratio) {
    const double ratio = engine::clampd(guts_ratio, 0.0, 1.0);
    // Returns before the power below could get a negative base, which yields NaN for a fractional
    // exponent.
    if (ratio >= KEEPER_FATIGUE_FREE_RATIO) return 0.0;
    // Runs from 0 at the free ratio to 1 with no guts left. At half the free ratio the base is
    // 0.5, and the exponent then bends the curve.
    return std::pow((KEEPER_FATIGUE_FREE_RATIO - ratio) / KEEPER_FATIGUE_FREE_RATIO,
                    KEEPER_FATIGUE_EXPONENT);
}

engine::Dictionary CommandContextBuilder::build_keeper_context(
    CommandMode* manager, Player* attacker, const CommandResource* attack_command, Player* keeper,
    const Ball* ball, const engine::Dictionary& keeper_context) const {
    // Without a keeper or a ball the error starts at 0, no shot lane is known and the aim stays
    // unset; the later steps still run on those values.
    double error = 0.0;
    std::string shot_lane;
    engine::Vector2 aim = engine::NO_POSITION;
    if (keeper != nullptr && ball != nullptr) {
        const engine::Vector2 keeper_at = keeper->get_global_position();
        const double distance = keeper_at.distance_to(ball->get_global_position());
        // Two ways to measure: against the target point when the shot has one, else by the
        // keeper's distance from the ball alone.
        if (ball->has_shot_target_position()) {
            shot_lane = ball->shot_target_lane;
            // Only a shot placed with the aim marker carries its point into the shot quality.
            const engine::Dictionary figures = ball->get_shot_actor_data(attacker);
            // A positive aim bonus is the sign that the marker was used. Without it the aim stays
            // unset, and the shot quality is worked out with no aim point.
            if (figures.get(command_context::SHOT_AIM_STAT_BONUS, 0.0).as_real() > 0.0)
                aim = ball->shot_target_position;
            double lane_scale = KEEPER_LANE_SCALE_WITHOUT_GOAL;
            if (const Goal* goal = ball->shot_target_goal.get()) {
                // Half the height of the goal mouth. With the two target points 60 apart the scale
                // is 30, so a keeper 15 off the shot's line has a lane error of 0.5. The floor of
                // 1.0 keeps the division below valid if the points coincide.
                lane_scale = std::max(1.0, goal->get_top_target_position().distance_to(
                                               goal->get_bottom_target_position()) *
                                               0.5);
            }
            // Measured from where the ball is headed, marker or not: a shot picked from the lane
            // list has no aim position for the shot quality, yet the keeper must still cover it.
            const double lane_error =
                std::fabs(keeper_at.y - ball->shot_target_position.y) / lane_scale;
            const double approach_error = distance / KEEPER_APPROACH_DIVISOR;
            // The larger of the two errors counts, not their sum; the ball's own bonus is then
            // added and the total clamped. A lane error of 0.5, a weighted approach error of 0.3
            // and a bonus of 0.1 give 0.6.
            error = engine::clampd(std::max(lane_error, approach_error * KEEPER_APPROACH_WEIGHT) +
                                       ball->shot_keeper_position_error_bonus,
                                   0.0, 1.0);
        } else {
            error = engine::clampd(
                distance / KEEPER_UNAIMED_DISTANCE_DIVISOR + ball->shot_keeper_position_error_bonus,
                0.0, 1.0);
        }
    }

    // Has to wait until the aim is settled above, and comes before the pressure because its shot
    // quality feeds into it.
    const engine::Dictionary shot = build_shot_context(manager, attacker, attack_command, aim);

    double pressure = 0.0;
    if (ball != nullptr) {
        // Pressure grows in three steps: ball speed, the command's power, then shot quality. Each
        // step is clamped before the next, so 0.7 from speed and 0.5 from the command stop at 1.0
        // and do not carry 1.2 forward.
        pressure = engine::clampd(ball->velocity.length() / SHOT_PRESSURE_SPEED_DIVISOR +
                                      ball->shot_keeper_pressure_bonus,
                                  0.0, 1.0);
    }
    if (attack_command != nullptr) {
        pressure =
            engine::clampd(pressure + attack_command->power / SHOT_PRESSURE_POWER_DIVISOR +
                               (attack_command->is_special ? SHOT_PRESSURE_SPECIAL_BONUS : 0.0),
                           0.0, 1.0);
    }
    // The quality defaults to 0, so a shot context without that key leaves the pressure as it was.
    pressure = engine::clampd(pressure + shot.get(command_context::SHOT_QUALITY, 0.0).as_real() *
                                             SHOT_PRESSURE_QUALITY_WEIGHT,
                              0.0, 1.0);

    // The one key taken from keeper_context; anything else the caller puts there does not reach
    // the result.
    const std::string keeper_lane =
        keeper_context.get(command_context::KEEPER_TARGET_LANE, "").as_string();
    double bonus = 0.0;
    // Both lanes must be known. If either is empty the guess counts neither for nor against the
    // keeper.
    if (!keeper_lane.empty() && !shot_lane.empty()) {
        if (keeper_lane == shot_lane) {
            // A right guess sets a ceiling and a wrong one, below, sets a floor, so an error
            // already beyond that limit on the better or worse side is left as it is.
            error = std::min(error, KEEPER_LANE_MATCH_MAX_ERROR);
            bonus += KEEPER_LANE_MATCH_BONUS;
        } else {
            error = std::max(error, KEEPER_LANE_MISMATCH_MIN_ERROR);
            bonus += KEEPER_LANE_MISMATCH_BONUS;
        }
    }

    // The strain of his last save and his tiredness both leave him a step behind.
    const double recovery =
        keeper != nullptr ? engine::clampd(keeper->get_keeper_recovery_pressure(), 0.0, 1.0) : 0.0;
    // Recovery and fatigue come after the lane limits on purpose: a worn-out keeper who guessed
    // right can still end above the match ceiling.
    if (recovery > 0.0) {
        error = engine::clampd(error + recovery * KEEPER_RECOVERY_ERROR_WEIGHT, 0.0, 1.0);
        bonus += recovery * KEEPER_RECOVERY_BONUS_WEIGHT;
    }
    // Reads the same guts ratio as the CPU's read score, so tiredness shows both in the guess and
    // in the position.
    const double fatigue =
        calculate_keeper_fatigue_pressure_from_ratio(get_keeper_guts_ratio(keeper));
    if (fatigue > 0.0) {
        error = engine::clampd(error + fatigue * KEEPER_FATIGUE_ERROR_WEIGHT, 0.0, 1.0);
        bonus += fatigue * KEEPER_FATIGUE_BONUS_WEIGHT;
    }

    // The shot figures form the base and the keeper's own values are written over them. Building
    // it the other way round would let shot keys replace the phase set here.
    engine::Dictionary result = shot.duplicate(false);
    result.set(command_context::PHASE, command_context::PHASE_KEEPER);
    result.set(command_context::PRESSURE_COUNT, 1);
    // This is the final error, after lane, recovery and fatigue. It has to stay within 0 to 1, and
    // each step above clamps it for that reason.
    result.set(command_context::KEEPER_POSITION_ERROR, error);
    result.set(command_context::SHOT_PRESSURE, pressure);
    result.set(command_context::KEEPER_TARGET_LANE, keeper_lane);
    // Passed on as the command states it; CommandAI limits it to 0 to 60 when it scores the save.
    result.set(command_context::SHOT_DISGUISE_BONUS, get_shot_disguise_bonus(attack_command));
    result.set(command_context::DEFENSE_CONTEXT_BONUS, bonus);
    result.set(command_context::DISTANCE_TO_GOAL,
               CommandTargeting::get_distance_to_target_goal(attacker));
    // The keeper is passed, not the attacker, so the score delta is seen from his side: with his
    // team 2-1 ahead it is +1.
    return build_match_state_context(manager, keeper, result);
}

double CommandContextBuilder::calculate_cpu_keeper_read_score(
    const Player* keeper, const CommandResource* keeper_command) {
    // No keeper scores 0, with nothing added for the command.
    if (keeper == nullptr) return 0.0;
    // Used twice: as a direct share of the read and again for the fatigue term at the end.
    const double guts_ratio = get_keeper_guts_ratio(keeper);
    // A weighted sum of the keeper's figures with no clamp. It has to stay on the same scale as
    // calculate_shot_disguise_score, because the two are compared directly.
    double read = keeper->defense * READ_DEFENSE_WEIGHT +
                  keeper->technique * READ_TECHNIQUE_WEIGHT + keeper->power * READ_POWER_WEIGHT +
                  keeper->star_rating * READ_STAR_WEIGHT + guts_ratio * READ_GUTS_WEIGHT;
    if (keeper_command != nullptr && keeper_command->is_special) {
        // Power and guts cost both help the read, but a special command's share stops at
        // READ_SPECIAL_CAP however strong it is.
        read += std::min(READ_SPECIAL_CAP,
                         keeper_command->power * READ_SPECIAL_POWER_WEIGHT +
                             keeper_command->guts_cost * READ_SPECIAL_GUTS_COST_WEIGHT);
    }
    read += get_keeper_read_bonus(keeper_command);
    // Zero while the keeper is above the fatigue-free ratio. Below it, falling guts change the
    // read through this term as well as through the direct share.
    read += calculate_keeper_fatigue_pressure_from_ratio(guts_ratio) * KEEPER_FATIGUE_READ_WEIGHT;
    return read;
}

double CommandContextBuilder::calculate_shot_disguise_score(const Player* attacker,
                                                            const CommandResource* attack_command,
                                                            const Ball* ball,
                                                            const std::string& shot_lane) {
    // Default technique and power stand in for a missing attacker or command, while a missing ball
    // simply adds no speed.
    const double technique = attacker != nullptr ? attacker->technique : DISGUISE_DEFAULT_TECHNIQUE;
    const double power = attack_command != nullptr ? attack_command->power : DISGUISE_DEFAULT_POWER;
    const double speed = ball != nullptr ? ball->velocity.length() : 0.0;
    double disguise = technique * DISGUISE_TECHNIQUE_WEIGHT + power * DISGUISE_POWER_WEIGHT +
                      speed * DISGUISE_SPEED_WEIGHT;
    if (attack_command != nullptr && attack_command->is_special) disguise += DISGUISE_SPECIAL_BONUS;
    // The constant is added as it stands, so its own sign settles which way a central shot moves.
    if (shot_lane == CommandTargeting::LANE_CENTER) disguise += DISGUISE_CENTER_LANE_MALUS;
    disguise += get_shot_disguise_bonus(attack_command);
    return disguise;
}

std::string CommandContextBuilder::choose_cpu_keeper_fallback_lane(const Player* keeper,
                                                                   const Ball* ball) {
    // The lane a keeper covers after a failed read. It goes by where the ball is now and not by
    // where it is headed, so it can still match the true lane by luck.
    if (ball == nullptr) return CommandTargeting::LANE_CENTER;
    const Goal* goal = ball->shot_target_goal.get();
    // The goal the shot aims at comes first and the keeper's own goal is the substitute; with
    // neither, the centre is the only sensible answer.
    if (goal == nullptr && keeper != nullptr) goal = keeper->own_goal.get();
    if (goal == nullptr) return CommandTargeting::LANE_CENTER;
    const double centre_y = goal->get_center_target_position().y;
    const double ball_y = ball->get_global_position().y;
    if (std::fabs(ball_y - centre_y) < FALLBACK_CENTER_BAND) return CommandTargeting::LANE_CENTER;
    // A larger y lies toward the bottom lane. With the centre at 190 and a ball at 250 outside the
    // central band, the keeper goes to the bottom.
    return ball_y > centre_y ? CommandTargeting::LANE_BOTTOM : CommandTargeting::LANE_TOP;
}

engine::Dictionary CommandContextBuilder::build_cpu_keeper_lane_read(
    CommandMode* /*manager*/, Player* attacker, const CommandResource* attack_command,
    Player* keeper, const Ball* ball, const CommandResource* keeper_command) const {
    // An empty result means there was nothing to read, which is different from a failed read: a
    // failed one still names a lane.
    if (keeper == nullptr || ball == nullptr || !ball->has_shot_target_position() ||
        ball->shot_target_lane.empty())
        return {};
    const double read = calculate_cpu_keeper_read_score(keeper, keeper_command);
    const double disguise =
        calculate_shot_disguise_score(attacker, attack_command, ball, ball->shot_target_lane);
    // A tie goes to the keeper: 50 against 50 is a successful read. No chance is involved, so
    // equal inputs give the same lane.
    const bool success = read >= disguise;
    // The success flag tells whether the disguise was seen through, not whether the lane is right,
    // since the fallback may name the true lane too. build_keeper_context compares lanes only and
    // would reward that.
    return {{READ_LANE,
             success ? ball->shot_target_lane : choose_cpu_keeper_fallback_lane(keeper, ball)},
            {READ_SUCCESS, success}};
}

engine::Dictionary CommandContextBuilder::build_cpu_keeper_context(
    CommandMode* manager, Player* attacker, const CommandResource* attack_command, Player* keeper,
    const Ball* ball, const CommandResource* keeper_command) const {
    // The keeper's command matters here only through this read; the context built below is not
    // given it.
    const engine::Dictionary read =
        build_cpu_keeper_lane_read(manager, attacker, attack_command, keeper, ball, keeper_command);
    const std::string lane = read.get(READ_LANE, "").as_string();
    // Without a read no lane is passed on, so the match and mismatch steps are skipped and the
    // error rests on geometry and condition.
    if (lane.empty()) return build_keeper_context(manager, attacker, attack_command, keeper, ball);
    return build_keeper_context(manager, attacker, attack_command, keeper, ball,
                                {{command_context::KEEPER_TARGET_LANE, lane}});
}

}  // namespace game
