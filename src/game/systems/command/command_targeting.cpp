/*
 * Turns a lane name into a point on the field and wraps that point in a target option or in the
 * context of a restart. The option builders pair a fixed text with the point that a position
 * function works out from the taker and the goal he attacks. The goal-kick and corner context
 * builders fall back on the same position functions when no point was chosen, so the default ball
 * goes to the first option of its restart. For shots the mapping also runs backwards, from a point
 * to the nearest lane. Nothing is stored between calls, so results follow the positions at the
 * time of the call.
 */
#include "game/systems/command/command_targeting.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_target_option.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

// Fixed wording of one area option. The id stays the same in each language and identifies the
// option, while label and description are a lookup key plus the English text handed over as
// fallback. The pointers refer to string constants, so nothing here has to be freed.
struct AreaText {
    const char* id;
    const char* label_key;
    const char* label_fallback;
    const char* description_key;
    const char* description_fallback;
};

constexpr AreaText GOAL_KICK_MIDFIELD_TEXT{
    CommandTargeting::AREA_GOAL_KICK_MIDFIELD, "target.midfield_launch", "Midfield Launch",
    "target.midfield_launch.description", "Lift the restart toward the midfield aerial lane."};
constexpr AreaText GOAL_KICK_FORWARD_TEXT{
    CommandTargeting::AREA_GOAL_KICK_FORWARD, "target.forward_launch", "Forward Launch",
    "target.forward_launch.description", "Drive the restart toward the advanced aerial lane."};
constexpr AreaText CORNER_NEAR_POST_TEXT{
    CommandTargeting::AREA_CORNER_NEAR_POST, "target.near_post_cross", "Near Post Cross",
    "target.near_post_cross.description", "Lift the corner into the near-post aerial lane."};
constexpr AreaText CORNER_PENALTY_SPOT_TEXT{
    CommandTargeting::AREA_CORNER_PENALTY_SPOT, "target.penalty_spot_cross", "Penalty Spot Cross",
    "target.penalty_spot_cross.description", "Lift the corner into the central aerial lane."};
// Must stay in the order of SHOT_LANES: the option builder reads both arrays with one index, so
// swapping two entries here would put the "Top Corner" label on another lane's point.
constexpr AreaText PENALTY_SHOT_TEXTS[] = {
    {CommandTargeting::AREA_PENALTY_SHOT_TOP, "target.area.penalty_shot_top", "Top Corner",
     "target.area.penalty_shot_top.description", "Drive the penalty into the upper lane."},
    {CommandTargeting::AREA_PENALTY_SHOT_CENTER, "target.area.penalty_shot_center", "Center",
     "target.area.penalty_shot_center.description", "Keep the penalty through the middle."},
    {CommandTargeting::AREA_PENALTY_SHOT_BOTTOM, "target.area.penalty_shot_bottom", "Bottom Corner",
     "target.area.penalty_shot_bottom.description", "Drive the penalty into the lower lane."},
};
// Follows the order of SHOT_LANES too. These ids start with "area:shot_", which matches none of
// the set-piece prefixes, so a shot from play is not taken for a penalty.
constexpr AreaText SHOT_TEXTS[] = {
    {CommandTargeting::AREA_SHOT_TOP, "target.area.shot_top", "Top Corner",
     "target.area.shot_top.description", "Drive the shot into the upper lane."},
    {CommandTargeting::AREA_SHOT_CENTER, "target.area.shot_center", "Center",
     "target.area.shot_center.description", "Keep the shot through the middle."},
    {CommandTargeting::AREA_SHOT_BOTTOM, "target.area.shot_bottom", "Bottom Corner",
     "target.area.shot_bottom.description", "Drive the shot into the lower lane."},
};
// Shot lanes in the order the goal lists its aim targets; a tie goes to the earlier one.
constexpr const char* SHOT_LANES[] = {CommandTargeting::LANE_TOP, CommandTargeting::LANE_CENTER,
                                      CommandTargeting::LANE_BOTTOM};

// The texts are looked up while the option is built, not when the table is defined, because the
// table is constexpr and holds keys alone.
engine::Variant make_area_option(const AreaText& text, engine::Vector2 point) {
    return engine::Variant(CommandTargetOption::make_area(
        text.id, DataLoader::localized(text.label_key, text.label_fallback), point,
        DataLoader::localized(text.description_key, text.description_fallback)));
}

// Folds "no taker" and "taker without a goal" into one null result, so callers need a single
// check. A goal that is not null therefore also proves that the taker is not null.
Goal* target_goal_of(const Player* taker) {
    return taker != nullptr ? taker->target_goal.get() : nullptr;
}

// A missing command matches no action, which lets the context builders take their default null
// command without a check of their own.
bool is_base_action(const CommandResource* command, const char* action) {
    return command != nullptr && command->base_action == action;
}

}  // namespace

// ---- Shared measures -------------------------------------------------------------------------

size_t CommandTargeting::count_pass_target_candidates(const Player* taker) {
    return taker != nullptr ? taker->get_pass_target_candidates().size() : 0;
}

double CommandTargeting::get_distance_to_target_goal(const Player* taker) {
    const Goal* goal = target_goal_of(taker);
    if (goal == nullptr) return NO_GOAL_DISTANCE;
    return taker->get_global_position().distance_to(goal->get_center_target_position());
}

// ---- Goal kicks ------------------------------------------------------------------------------

engine::Vector2 CommandTargeting::get_goal_kick_launch_target_position(
    Player* taker, const std::string& lane) const {
    // Without a taker there is no origin to measure from, so the result is a default vector rather
    // than a marker for "no position".
    if (taker == nullptr) return {};
    const engine::Vector2 origin = taker->get_global_position();
    const Goal* goal = target_goal_of(taker);
    // The launch runs along the line to the goal centre, or along the taker's heading when he has
    // no goal. Normalising makes the distances below field units, however far away the goal is.
    engine::Vector2 direction = goal != nullptr
                                    ? (goal->get_center_target_position() - origin).normalized()
                                    : taker->heading.normalized();
    // The direction can vanish when the taker stands on the goal centre, or has no goal and no
    // heading. Left at zero, the tangent would vanish as well and both launches would land on the
    // taker himself.
    if (direction.is_zero_approx()) direction = engine::Vector2::right();
    // The direction turned by a quarter, with the same unit length, so the lane width below is a
    // true sideways offset.
    const engine::Vector2 tangent{-direction.y, direction.x};
    // Any lane name other than "forward" is treated as the midfield launch.
    const bool forward = lane == LANE_FORWARD;
    const double distance =
        forward ? GOAL_KICK_LAUNCH_FORWARD_DISTANCE : GOAL_KICK_LAUNCH_MIDFIELD_DISTANCE;
    // The two launches land on either side of the line, so they never share a receiver.
    const double side = forward ? 1.0 : -1.0;
    // For a taker at (20, 100) facing a goal centre at (820, 100), direction is (1, 0) and tangent
    // (0, 1). Midfield gives (20 + 178, 100 - 34) = (198, 66) and forward gives (20 + 265, 100 +
    // 34) = (285, 134). For a team attacking the other way the tangent flips too, so the sides
    // swap in y.
    return origin + direction * distance + tangent * (GOAL_KICK_LAUNCH_LANE_WIDTH * side);
}

engine::Array CommandTargeting::build_goal_kick_target_options(Player* taker) const {
    engine::Array options;
    if (taker == nullptr) return options;
    options.push_back(make_area_option(GOAL_KICK_MIDFIELD_TEXT,
                                       get_goal_kick_launch_target_position(taker, LANE_MIDFIELD)));
    options.push_back(make_area_option(GOAL_KICK_FORWARD_TEXT,
                                       get_goal_kick_launch_target_position(taker, LANE_FORWARD)));
    return options;
}

engine::Dictionary CommandTargeting::build_goal_kick_context(
    Player* taker, const CommandResource* command, engine::Vector2 target_position) const {
    // These entries go with any command. Pressure and lane risk are fixed at zero instead of being
    // measured from the players around the taker.
    engine::Dictionary context{
        {command_context::PHASE, command_context::PHASE_GOAL_KICK},
        {command_context::PRESSURE_COUNT, 0},
        {command_context::SET_PIECE_RUNNER_COUNT,
         static_cast<int64_t>(count_pass_target_candidates(taker))},
        {command_context::PASS_LANE_RISK, 0.0},
    };
    // The launch settings belong to a pass. Another command, or none, leaves with the plain
    // restart context and without a target position or route keys.
    if (!is_base_action(command, CommandResource::ACTION_PASS)) return context;
    // A point that is not finite means that none was chosen, and the midfield launch takes its
    // place. The test has to come before the point is stored, so that later readers get a usable
    // target.
    context.set(command_context::TARGET_POSITION,
                target_position.is_finite()
                    ? target_position
                    : get_goal_kick_launch_target_position(taker, LANE_MIDFIELD));
    context.set(command_context::ROUTE_HEIGHT_VELOCITY, GOAL_KICK_LAUNCH_HEIGHT_VELOCITY);
    context.set(command_context::ROUTE_SPEED_MULTIPLIER, GOAL_KICK_LAUNCH_SPEED_MULTIPLIER);
    context.set(command_context::ROUTE_LOCK_DURATION_MS, GOAL_KICK_LAUNCH_LOCK_MS);
    context.set(command_context::ROUTE_CUT_DIFFICULTY, GOAL_KICK_LAUNCH_CUT_DIFFICULTY);
    return context;
}

// ---- Corner kicks ----------------------------------------------------------------------------

engine::Vector2 CommandTargeting::get_corner_cross_target_position(
    Player* taker, const std::string& lane, engine::Vector2 corner_position) const {
    if (taker == nullptr) return {};
    const Goal* goal = target_goal_of(taker);
    // With no goal there is nothing to cross towards, so the target collapses to the taker's own
    // position.
    if (goal == nullptr) return taker->get_global_position();
    const engine::Vector2 center = goal->get_center_target_position();
    const double top_y = goal->get_top_target_position().y;
    const double bottom_y = goal->get_bottom_target_position().y;
    const double goal_x = goal->get_global_position().x;
    // Which way the field runs out from this goal: toward the taker's side of it.
    double direction = engine::signd(taker->get_global_position().x - goal_x);
    // A taker exactly level with the goal in x gives no side. His heading decides then, and 1.0 is
    // the last resort, since a zero here would drop the depth and put the cross on the goal's own
    // x.
    if (direction == 0.0) direction = engine::signd(taker->heading.x);
    if (direction == 0.0) direction = 1.0;
    // The spot cross ignores the corner's side and uses the centre height. Any other lane name
    // falls through to the near post.
    if (lane == LANE_PENALTY_SPOT)
        return {goal_x + direction * CORNER_CROSS_PENALTY_SPOT_DEPTH, center.y};
    // The near post is the one on the corner's side of the goal centre.
    const double post_y =
        corner_position.y <= center.y ? std::min(top_y, bottom_y) : std::max(top_y, bottom_y);
    return {goal_x + direction * CORNER_CROSS_NEAR_POST_DEPTH, post_y};
}

// The near post comes first, matching the fallback in build_corner_kick_context. A missing taker
// gives an empty list, but a taker without a goal still gets both options, placed on himself.
engine::Array CommandTargeting::build_corner_target_options(Player* taker,
                                                            engine::Vector2 corner_position) const {
    engine::Array options;
    if (taker == nullptr) return options;
    options.push_back(
        make_area_option(CORNER_NEAR_POST_TEXT,
                         get_corner_cross_target_position(taker, LANE_NEAR_POST, corner_position)));
    options.push_back(make_area_option(
        CORNER_PENALTY_SPOT_TEXT,
        get_corner_cross_target_position(taker, LANE_PENALTY_SPOT, corner_position)));
    return options;
}

engine::Dictionary CommandTargeting::build_corner_kick_context(
    Player* taker, const CommandResource* command, engine::Vector2 target_position,
    engine::Vector2 corner_position) const {
    // Unlike the goal-kick context this one carries the distance to goal, which is
    // NO_GOAL_DISTANCE when there is no taker or no goal.
    engine::Dictionary context{
        {command_context::PHASE, command_context::PHASE_CORNER_KICK},
        {command_context::DISTANCE_TO_GOAL, get_distance_to_target_goal(taker)},
        {command_context::PRESSURE_COUNT, 0},
        {command_context::SET_PIECE_RUNNER_COUNT,
         static_cast<int64_t>(count_pass_target_candidates(taker))},
        {command_context::PASS_LANE_RISK, 0.0},
    };
    // A one-two counts as a cross here as well as a pass. Any other command, or none, gets no
    // target and no route settings.
    if (!is_base_action(command, CommandResource::ACTION_PASS) &&
        !is_base_action(command, CommandResource::ACTION_ONE_TWO))
        return context;
    context.set(command_context::TARGET_POSITION,
                target_position.is_finite()
                    ? target_position
                    : get_corner_cross_target_position(taker, LANE_NEAR_POST, corner_position));
    context.set(command_context::ROUTE_HEIGHT_VELOCITY, CORNER_CROSS_HEIGHT_VELOCITY);
    context.set(command_context::ROUTE_SPEED_MULTIPLIER, CORNER_CROSS_SPEED_MULTIPLIER);
    context.set(command_context::ROUTE_LOCK_DURATION_MS, CORNER_CROSS_LOCK_MS);
    context.set(command_context::ROUTE_CUT_DIFFICULTY, CORNER_CROSS_CUT_DIFFICULTY);
    return context;
}

// ---- Shots -----------------------------------------------------------------------------------

engine::Vector2 CommandTargeting::get_shot_target_position(Player* taker,
                                                           const std::string& lane) const {
    // The three fallbacks differ: no taker gives a default vector, no goal gives the taker's
    // position, and an unknown lane name gives the centre target.
    if (taker == nullptr) return {};
    const Goal* goal = target_goal_of(taker);
    if (goal == nullptr) return taker->get_global_position();
    if (lane == LANE_TOP) return goal->get_top_target_position();
    if (lane == LANE_BOTTOM) return goal->get_bottom_target_position();
    return goal->get_center_target_position();
}

// Penalties share the aim points of shots from play, so the two lane lookups agree on any given
// point.
engine::Vector2 CommandTargeting::get_penalty_shot_target_position(Player* taker,
                                                                   const std::string& lane) const {
    return get_shot_target_position(taker, lane);
}

std::string CommandTargeting::get_shot_target_lane(Player* taker, engine::Vector2 point) const {
    // Without this check a missing goal would put all three lanes on the taker, and the tie would
    // name "top" instead of "center".
    if (target_goal_of(taker) == nullptr || !point.is_finite()) return LANE_CENTER;
    std::string best;
    double best_distance = 0.0;
    for (const char* lane : SHOT_LANES) {
        const double distance = point.distance_to(get_shot_target_position(taker, lane));
        // The empty name marks the first round; no distance is below the starting 0.0, so without
        // that test nothing would ever be picked. With targets at y 170, 200 and 230 on one x, a
        // point there at y 210 is 40, 10 and 20 away and becomes "center", while y 185 is 15 from
        // the first two and stays "top".
        if (best.empty() || distance < best_distance) {
            best = lane;
            best_distance = distance;
        }
    }
    return best;
}

std::string CommandTargeting::get_penalty_shot_lane(Player* taker, engine::Vector2 point) const {
    return get_shot_target_lane(taker, point);
}

// The list has three entries even without a taker, in which case the points are default vectors.
// The restart builders return an empty list in that case.
engine::Array CommandTargeting::build_penalty_shot_target_options(Player* taker) const {
    engine::Array options;
    for (size_t i = 0; i < std::size(SHOT_LANES); ++i)
        options.push_back(make_area_option(PENALTY_SHOT_TEXTS[i],
                                           get_penalty_shot_target_position(taker, SHOT_LANES[i])));
    return options;
}

engine::Array CommandTargeting::build_shot_target_options(Player* taker) const {
    engine::Array options;
    for (size_t i = 0; i < std::size(SHOT_LANES); ++i)
        options.push_back(
            make_area_option(SHOT_TEXTS[i], get_shot_target_position(taker, SHOT_LANES[i])));
    return options;
}

}  // namespace game
