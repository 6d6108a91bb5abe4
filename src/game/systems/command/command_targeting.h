#pragma once
// CommandTargeting: where restarts and shots can be aimed. It builds the target options of goal
// kicks, corner kicks, penalty kicks and shots with their points on the field, names the goal
// lane a point lies in, and builds the goal-kick and corner-kick contexts with the fixed route
// settings that make those balls fly as launches and crosses.
//
// Lanes: "top", "center", "bottom" are the first, middle and last aim targets of a goal (shot
// lanes, and a keeper's dive lane); "midfield" and "forward" the goal-kick launches;
// "near_post" and "penalty_spot" the corner crosses.
//
// Stateless; command mode keeps one.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class CommandResource;
class Player;

class CommandTargeting : public engine::Resource {
public:
    static constexpr double GOAL_KICK_LAUNCH_MIDFIELD_DISTANCE = 178.0;
    static constexpr double GOAL_KICK_LAUNCH_FORWARD_DISTANCE = 265.0;
    static constexpr double GOAL_KICK_LAUNCH_LANE_WIDTH = 34.0;
    static constexpr double GOAL_KICK_LAUNCH_HEIGHT_VELOCITY = 2.25;
    static constexpr double GOAL_KICK_LAUNCH_SPEED_MULTIPLIER = 1.14;
    static constexpr int GOAL_KICK_LAUNCH_LOCK_MS = 420;
    static constexpr double GOAL_KICK_LAUNCH_CUT_DIFFICULTY = 120.0;
    static constexpr double CORNER_CROSS_NEAR_POST_DEPTH = 30.0;
    static constexpr double CORNER_CROSS_PENALTY_SPOT_DEPTH = 58.0;
    static constexpr double CORNER_CROSS_HEIGHT_VELOCITY = 2.45;
    static constexpr double CORNER_CROSS_SPEED_MULTIPLIER = 1.08;
    static constexpr int CORNER_CROSS_LOCK_MS = 360;
    static constexpr double CORNER_CROSS_CUT_DIFFICULTY = 110.0;
    // Distance to goal of a taker who has no goal to attack.
    static constexpr double NO_GOAL_DISTANCE = 999.0;

    static constexpr const char* LANE_TOP = "top";
    static constexpr const char* LANE_CENTER = "center";
    static constexpr const char* LANE_BOTTOM = "bottom";
    static constexpr const char* LANE_MIDFIELD = "midfield";
    static constexpr const char* LANE_FORWARD = "forward";
    static constexpr const char* LANE_NEAR_POST = "near_post";
    static constexpr const char* LANE_PENALTY_SPOT = "penalty_spot";

    static constexpr const char* AREA_FORWARD = "area:forward";
    static constexpr const char* AREA_GOAL_KICK_MIDFIELD = "area:goal_kick_midfield";
    static constexpr const char* AREA_GOAL_KICK_FORWARD = "area:goal_kick_forward";
    static constexpr const char* AREA_CORNER_NEAR_POST = "area:corner_near_post";
    static constexpr const char* AREA_CORNER_PENALTY_SPOT = "area:corner_penalty_spot";
    static constexpr const char* AREA_PENALTY_SHOT_TOP = "area:penalty_shot_top";
    static constexpr const char* AREA_PENALTY_SHOT_CENTER = "area:penalty_shot_center";
    static constexpr const char* AREA_PENALTY_SHOT_BOTTOM = "area:penalty_shot_bottom";
    static constexpr const char* AREA_SHOT_TOP = "area:shot_top";
    static constexpr const char* AREA_SHOT_CENTER = "area:shot_center";
    static constexpr const char* AREA_SHOT_BOTTOM = "area:shot_bottom";
    static constexpr const char* AREA_SHOT_AIM = "area:shot_aim";
    static constexpr const char* AREA_PENALTY_SHOT_AIM = "area:penalty_shot_aim";
    // Prefixes by which a chosen target brings its set piece's context along.
    static constexpr const char* AREA_CORNER_PREFIX = "area:corner_";
    static constexpr const char* AREA_GOAL_KICK_PREFIX = "area:goal_kick_";
    static constexpr const char* AREA_PENALTY_SHOT_PREFIX = "area:penalty_shot_";

    engine::Array build_goal_kick_target_options(Player* taker) const;
    engine::Dictionary build_goal_kick_context(
        Player* taker, const CommandResource* command = nullptr,
        engine::Vector2 target_position = engine::NO_POSITION) const;
    engine::Vector2 get_goal_kick_launch_target_position(
        Player* taker, const std::string& lane = LANE_MIDFIELD) const;

    engine::Array build_corner_target_options(Player* taker, engine::Vector2 corner_position) const;
    engine::Dictionary build_corner_kick_context(
        Player* taker, const CommandResource* command = nullptr,
        engine::Vector2 target_position = engine::NO_POSITION,
        engine::Vector2 corner_position = {}) const;
    engine::Vector2 get_corner_cross_target_position(Player* taker,
                                                     const std::string& lane = LANE_NEAR_POST,
                                                     engine::Vector2 corner_position = {}) const;

    engine::Array build_penalty_shot_target_options(Player* taker) const;
    engine::Array build_shot_target_options(Player* taker) const;
    engine::Vector2 get_shot_target_position(Player* taker,
                                             const std::string& lane = LANE_CENTER) const;
    engine::Vector2 get_penalty_shot_target_position(Player* taker,
                                                     const std::string& lane = LANE_CENTER) const;
    // The lane whose aim target lies nearest to the point; "center" when there is no point.
    std::string get_shot_target_lane(Player* taker,
                                     engine::Vector2 point = engine::NO_POSITION) const;
    std::string get_penalty_shot_lane(Player* taker,
                                      engine::Vector2 point = engine::NO_POSITION) const;

    // Distance from the taker to the centre aim target of the goal he attacks; 999 without
    // taker or goal.
    static double get_distance_to_target_goal(const Player* taker);
    // How many teammates the taker could pass to (his own pass-target candidates); 0 without
    // a taker.
    static size_t count_pass_target_candidates(const Player* taker);
};

}  // namespace game
