#pragma once
// ShotResolver: rates a shot before it is struck. From where the shooter stands it weighs how
// near the goal is and how open its mouth looks, and turns that into the keeper duel's attack
// bonus and the strike's power multiplier; for a shot aimed with the marker it rates how close
// the aim lies to the edge of the goal and the shooting points that earns.
//
// It decides nothing: keeper and block duels read the bonus it hands out. Stateless and
// reference-counted; command mode keeps one.

#include <memory>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class CommandResource;

class ShotResolver : public engine::Resource {
public:
    // Up to this distance the distance quality is full; from the effective distance on it is 0.
    static constexpr double SHOT_CLOSE_DISTANCE = 36.0;
    static constexpr double SHOT_EFFECTIVE_DISTANCE = 220.0;
    static constexpr double MIN_SHOT_POWER_MULTIPLIER = 0.78;
    static constexpr double MAX_SHOT_POWER_MULTIPLIER = 1.16;
    static constexpr double MIN_ATTACK_CONTEXT_BONUS = -32.0;
    static constexpr double MAX_ATTACK_CONTEXT_BONUS = 30.0;
    static constexpr double SPECIAL_ATTACK_CONTEXT_BONUS = 6.0;
    static constexpr int MIN_SHOT_AIM_STAT_BONUS = 1;
    static constexpr int MAX_SHOT_AIM_STAT_BONUS = 10;
    static constexpr double SHOT_AIM_VERTICAL_WEIGHT = 0.72;
    static constexpr double SHOT_AIM_DEPTH_WEIGHT = 0.28;
    // How far in front of or behind the goal line an aim can go, as a share of half the goal
    // height, before its depth counts fully.
    static constexpr double SHOT_AIM_DEPTH_NORMALIZE_RATIO = 0.65;
    static constexpr double SHOT_AIM_MIN_DEPTH_SPAN = 12.0;
    // A mouth seen under this angle or wider is fully open.
    static constexpr double FULL_MOUTH_ANGLE_DEG = 10.0;
    // Added to half the mouth height so that a shooter level with a post still sees some lane.
    static constexpr double LANE_MARGIN = 90.0;
    static constexpr double DISTANCE_QUALITY_WEIGHT = 0.62;
    static constexpr double ANGLE_QUALITY_WEIGHT = 0.38;
    static constexpr double ANGLE_SCORE_WEIGHT = 0.55;
    static constexpr double LANE_SCORE_WEIGHT = 0.45;
    static constexpr double NULL_DISTANCE_TO_GOAL = 999.0;

    // A new context on every call. `aim_target_position` counts only when both coordinates are
    // finite.
    engine::Dictionary build_context(
        engine::Vector2 shooter_position, engine::Vector2 goal_center, engine::Vector2 goal_top,
        engine::Vector2 goal_bottom, const CommandResource* attack_command = nullptr,
        engine::Vector2 aim_target_position = engine::NO_POSITION) const;
    engine::Dictionary build_context(
        engine::Vector2 shooter_position, engine::Vector2 goal_center, engine::Vector2 goal_top,
        engine::Vector2 goal_bottom, const std::shared_ptr<CommandResource>& attack_command,
        engine::Vector2 aim_target_position = engine::NO_POSITION) const {
        return build_context(shooter_position, goal_center, goal_top, goal_bottom,
                             attack_command.get(), aim_target_position);
    }
    // For a shooter who is missing or attacks no goal: the worst shot there is.
    engine::Dictionary build_null_context() const;

    double estimate_angle_quality(engine::Vector2 shooter_position, engine::Vector2 goal_center,
                                  engine::Vector2 goal_top, engine::Vector2 goal_bottom) const;
    double get_shot_aim_corner_quality(engine::Vector2 goal_center, engine::Vector2 goal_top,
                                       engine::Vector2 goal_bottom,
                                       engine::Vector2 aim_target_position) const;
    // 0 without an aim point; any aim point earns at least 1.
    int get_shot_aim_stat_bonus(engine::Vector2 goal_center, engine::Vector2 goal_top,
                                engine::Vector2 goal_bottom,
                                engine::Vector2 aim_target_position) const;
};

}  // namespace game
