/*
 * Rates a shot from where the shooter stands, how open the goal looks and where he aims, and packs
 * the result into a context dictionary. Distance and angle blend into one quality between 0 and 1,
 * which sets both the attack bonus and the power multiplier. The aim is rated separately and
 * enters as a whole-number bonus. Positions that are not finite lead to neutral or lowest values,
 * and both context builders fill the same keys, so readers need no special case.
 */
#include "game/systems/command/shot_resolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

bool all_finite(std::initializer_list<engine::Vector2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](const engine::Vector2& p) { return p.is_finite(); });
}

}  // namespace

// The aim is not among the points tested at the start: a shot with a non-finite aim is still rated
// and merely gets an aim bonus of 0.
engine::Dictionary ShotResolver::build_context(engine::Vector2 shooter_position,
                                               engine::Vector2 goal_center,
                                               engine::Vector2 goal_top,
                                               engine::Vector2 goal_bottom,
                                               const CommandResource* attack_command,
                                               engine::Vector2 aim_target_position) const {
    // A shooter or goal without a real position cannot be rated; treat it like no shooter
    // rather than let a NaN travel into the duel scores.
    if (!all_finite({shooter_position, goal_center, goal_top, goal_bottom})) {
        return build_null_context();
    }

    double distance = shooter_position.distance_to(goal_center);
    double angle_quality =
        estimate_angle_quality(shooter_position, goal_center, goal_top, goal_bottom);
    // Full quality up to the close distance, then a straight fall to 0 at the effective distance;
    // halfway between the two gives 0.5. The inner max stops very close shots from counting as
    // more than full.
    double distance_quality =
        engine::clampd(1.0 - std::max(0.0, distance - SHOT_CLOSE_DISTANCE) /
                                 (SHOT_EFFECTIVE_DISTANCE - SHOT_CLOSE_DISTANCE),
                       0.0, 1.0);
    double quality = engine::clampd(
        DISTANCE_QUALITY_WEIGHT * distance_quality + ANGLE_QUALITY_WEIGHT * angle_quality, 0.0,
        1.0);

    double attack_bonus =
        engine::lerpd(MIN_ATTACK_CONTEXT_BONUS, MAX_ATTACK_CONTEXT_BONUS, quality);
    // Added after the blend, so a special command's bonus comes on top of the range set by
    // quality. The power multiplier is not affected by it.
    if (attack_command && attack_command->is_special) attack_bonus += SPECIAL_ATTACK_CONTEXT_BONUS;
    double power_multiplier =
        engine::lerpd(MIN_SHOT_POWER_MULTIPLIER, MAX_SHOT_POWER_MULTIPLIER, quality);
    int aim_bonus =
        get_shot_aim_stat_bonus(goal_center, goal_top, goal_bottom, aim_target_position);

    engine::Dictionary context;
    context.set(command_context::PHASE, command_context::PHASE_SHOT);
    context.set(command_context::DISTANCE_TO_GOAL, distance);
    context.set(command_context::SHOT_ANGLE_QUALITY, angle_quality);
    context.set(command_context::SHOT_QUALITY, quality);
    context.set(command_context::SHOT_POWER_MULTIPLIER, power_multiplier);
    context.set(command_context::ATTACK_CONTEXT_BONUS, attack_bonus);
    context.set(command_context::SHOT_AIM_STAT_BONUS, aim_bonus);
    return context;
}

// Stands for the poorest shot: no quality, the lowest multiplier and the lowest attack bonus, with
// nothing extra for a special command.
engine::Dictionary ShotResolver::build_null_context() const {
    engine::Dictionary context;
    context.set(command_context::PHASE, command_context::PHASE_SHOT);
    context.set(command_context::DISTANCE_TO_GOAL, NULL_DISTANCE_TO_GOAL);
    context.set(command_context::SHOT_ANGLE_QUALITY, 0.0);
    context.set(command_context::SHOT_QUALITY, 0.0);
    context.set(command_context::SHOT_POWER_MULTIPLIER, MIN_SHOT_POWER_MULTIPLIER);
    context.set(command_context::ATTACK_CONTEXT_BONUS, MIN_ATTACK_CONTEXT_BONUS);
    context.set(command_context::SHOT_AIM_STAT_BONUS, 0);
    return context;
}

// Blends two views of openness: how wide the goal mouth appears from the shooter, and how level he
// stands with its centre. Expects a mouth that runs along y.
double ShotResolver::estimate_angle_quality(engine::Vector2 shooter_position,
                                            engine::Vector2 goal_center, engine::Vector2 goal_top,
                                            engine::Vector2 goal_bottom) const {
    if (!all_finite({shooter_position, goal_center, goal_top, goal_bottom})) return 0.0;

    engine::Vector2 to_top = goal_top - shooter_position;
    engine::Vector2 to_bottom = goal_bottom - shooter_position;
    // Standing on a target: nothing can be more open than that.
    if (to_top == engine::Vector2::zero() || to_bottom == engine::Vector2::zero()) return 1.0;

    // The sign depends only on which post is named top, so it is dropped. Posts 20 either side of
    // centre span about 22.6 degrees from 100 units straight out and about 11.4 from 200.
    double mouth_angle = std::fabs(to_top.normalized().angle_to(to_bottom.normalized()));
    double angle_score =
        engine::clampd(mouth_angle / engine::deg_to_rad(FULL_MOUTH_ANGLE_DEG), 0.0, 1.0);

    // Takes the farther post, so an off-centre goal_center still works, and at least 1 for a mouth
    // with no height.
    double half_mouth_height = std::max(
        {std::fabs(goal_top.y - goal_center.y), std::fabs(goal_bottom.y - goal_center.y), 1.0});
    // 1 when level with the centre, falling evenly to 0 at half the mouth plus the margin.
    double lane_score = engine::clampd(
        1.0 - std::fabs(shooter_position.y - goal_center.y) / (half_mouth_height + LANE_MARGIN),
        0.0, 1.0);

    return engine::clampd(ANGLE_SCORE_WEIGHT * angle_score + LANE_SCORE_WEIGHT * lane_score, 0.0,
                          1.0);
}

// 0 is an aim at the goal's centre and 1 an aim at or beyond a post's height. With an unusable
// point the result is also 0.
double ShotResolver::get_shot_aim_corner_quality(engine::Vector2 goal_center,
                                                 engine::Vector2 goal_top,
                                                 engine::Vector2 goal_bottom,
                                                 engine::Vector2 aim_target_position) const {
    if (!aim_target_position.is_finite()) return 0.0;
    if (!all_finite({goal_center, goal_top, goal_bottom})) return 0.0;

    // Sorted by value, so the two posts may be passed in either order.
    double top_y = std::min(goal_top.y, goal_bottom.y);
    double bottom_y = std::max(goal_top.y, goal_bottom.y);
    double half_height = std::max(1.0, (bottom_y - top_y) * 0.5);

    // With posts at y 100 and 140 and the centre at 120, an aim at 130 gives 0.5 and one at 140
    // gives 1. Aims outside the posts stay at 1.
    double vertical =
        engine::clampd(std::fabs(aim_target_position.y - goal_center.y) / half_height, 0.0, 1.0);
    // Depth is measured against a share of the mouth's half height, with a minimum span that keeps
    // a small goal from making slight depth count as full.
    double depth_span =
        std::max(SHOT_AIM_MIN_DEPTH_SPAN, half_height * SHOT_AIM_DEPTH_NORMALIZE_RATIO);
    double depth =
        engine::clampd(std::fabs(aim_target_position.x - goal_center.x) / depth_span, 0.0, 1.0);
    double blend = engine::clampd(
        SHOT_AIM_VERTICAL_WEIGHT * vertical + SHOT_AIM_DEPTH_WEIGHT * depth, 0.0, 1.0);
    // An aim level with a post is a corner whatever its depth.
    return std::max(vertical, blend);
}

// A non-finite aim earns 0, which is not the same path as a dead-centre aim: that one has quality
// 0 and earns the minimum bonus.
int ShotResolver::get_shot_aim_stat_bonus(engine::Vector2 goal_center, engine::Vector2 goal_top,
                                          engine::Vector2 goal_bottom,
                                          engine::Vector2 aim_target_position) const {
    if (!aim_target_position.is_finite()) return 0;
    double quality =
        get_shot_aim_corner_quality(goal_center, goal_top, goal_bottom, aim_target_position);
    // Rounded before the conversion to int, which would simply cut the fraction off: 2.5 becomes
    // 3, not 2.
    double bonus = engine::round_half_away(
        MIN_SHOT_AIM_STAT_BONUS + (MAX_SHOT_AIM_STAT_BONUS - MIN_SHOT_AIM_STAT_BONUS) * quality);
    return static_cast<int>(
        engine::clampd(bonus, MIN_SHOT_AIM_STAT_BONUS, MAX_SHOT_AIM_STAT_BONUS));
}

}  // namespace game
