#pragma once
// AIBehaviorFieldTuning: the tuning numbers of the outfield behaviour that its header offers, a
// block per part. The behaviour inherits them, so that its code and its callers name them as
// before (AIBehaviorField::SHOT_DISTANCE); the numbers only one part reads for its own terms
// stand at the top of that part's file.
#include <cstdint>

namespace game {

struct AIBehaviorFieldTuning {
    // Tick and steering ---------------------------------------------------------------------------
    static constexpr int64_t DEFENSIVE_AI_TICK_FREQUENCY = 90;
    static constexpr double SPREAD_ASSIST_FACTOR = 0.8;

    static constexpr double CARRIER_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double CARRIER_DEFAULT_URGENCY = 0.86;
    static constexpr double CARRIER_OUTER_RADIUS_EXTRA = 96.0;
    static constexpr double CARRIER_FORCE_MAX = 1.12;
    static constexpr double OFF_BALL_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double OFF_BALL_OUTER_RADIUS_EXTRA = 78.0;
    static constexpr double ARRIVAL_INNER_WEIGHT = 0.05;

    // Defensive duties ----------------------------------------------------------------------------
    // Distances in field units, speeds in field units per second; the AI sprint reads the
    // press commit distance, the fast carrier speed and the structure danger threshold too.
    static constexpr double DEFENSIVE_PURSUIT_LEAD_MIN_SEC = 0.1;
    static constexpr double DEFENSIVE_PURSUIT_LEAD_MAX_SEC = 0.52;
    static constexpr double DEFENSIVE_PRESS_BITE_DISTANCE = 18.0;
    static constexpr double DEFENSIVE_PRESS_COMMIT_DISTANCE = 28.0;
    static constexpr double DEFENSIVE_PRESS_ATTACK_DISTANCE = 92.0;
    static constexpr double DEFENSIVE_FAST_CARRIER_SPEED = 88.0;
    static constexpr double DEFENSIVE_DANGER_GOAL_DISTANCE = 320.0;
    static constexpr double DEFENSIVE_RECOVERY_LANE_WIDTH = 118.0;
    static constexpr double DEFENSIVE_WIDE_CHANNEL_MARGIN = 74.0;
    static constexpr double DEFENSIVE_POSITION_DECISION_WEIGHT = 0.7;
    static constexpr double DEFENSIVE_OPPORTUNITY_DECISION_WEIGHT = 0.3;
    static constexpr double DEFENSIVE_FORWARD_COUNTERPRESS_MIN_PROGRESS = 0.58;
    static constexpr double DEFENSIVE_FORWARD_COUNTERPRESS_MAX_DISTANCE = 72.0;
    static constexpr double DEFENSIVE_BOX_GUARD_DEPTH = 118.0;
    static constexpr double DEFENSIVE_BOX_GUARD_MAX_DEPTH = 218.0;
    static constexpr double DEFENSIVE_BACKLINE_CONTROL_DEPTH = 340.0;
    static constexpr double DEFENSIVE_BACKLINE_CONTROL_HALF_HEIGHT = 192.0;
    static constexpr double DEFENSIVE_BACKLINE_CONTROL_PROGRESS = 0.5;
    static constexpr double DEFENSIVE_LANE_GUARD_DEPTH_FACTOR = 0.68;
    static constexpr double DEFENSIVE_LANE_GUARD_MIN_DEPTH = 86.0;
    static constexpr double DEFENSIVE_LANE_GUARD_CARRIER_BUFFER = 52.0;
    static constexpr double DEFENSIVE_LANE_GUARD_Y_LIMIT = 136.0;
    static constexpr double DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD = 0.42;
    static constexpr double DEFENSIVE_STRUCTURE_BITE_DISTANCE = 14.0;
    static constexpr double DEFENSIVE_STRUCTURE_COMMIT_DISTANCE = 34.0;
    static constexpr double DEFENSIVE_STRUCTURE_ATTACK_DISTANCE = 118.0;
    static constexpr double DEFENSIVE_MIDFIELD_COVER_GOAL_SIDE_OFFSET = 74.0;
    static constexpr double DEFENSIVE_DEFENDER_STEP_DISTANCE = 104.0;

    // AI sprint -----------------------------------------------------------------------------------
    static constexpr double AI_SPRINT_MIN_STEERING = 0.48;
    static constexpr double AI_SPRINT_BOUNDARY_LOOKAHEAD_SEC = 0.45;
    static constexpr double DEFENSIVE_SPRINT_MIN_DISTANCE = 42.0;
    static constexpr double DEFENSIVE_SPRINT_MAX_DISTANCE = 292.0;
    static constexpr double DEFENSIVE_SPRINT_DANGER_THRESHOLD = 0.48;
    static constexpr double DEFENSIVE_STRUCTURE_SPRINT_MIN_TARGET_DISTANCE = 52.0;

    // Carrier decisions ---------------------------------------------------------------------------
    static constexpr double SHOT_PROBABILITY = 0.3;
    static constexpr double PASS_PROBABILITY = 0.05;
    static constexpr double SHOT_DISTANCE = 150.0;
    static constexpr double HIGH_VALUE_INTENT_PASS_SCORE = 68.0;
    static constexpr double CARRIER_FORWARD_PASS_MIN_AHEAD = 12.0;
};

}  // namespace game
