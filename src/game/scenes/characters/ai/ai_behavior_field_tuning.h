/*
 * Supplies the outfield behaviour with compile-time constants and holds no state, so a changed
 * number takes effect only once the code that includes it is rebuilt. The values are not
 * independent: several form ladders of rising distances, pairs of minimum and maximum, or a base
 * with an extra, and these have to be tuned together. Their order is kept by the numbers alone.
 * Equal values are still separate settings, so changing one leaves its twin as it was.
 */
#pragma once
// AIBehaviorFieldTuning: every tuning number of the outfield behaviour, a block per part under a
// heading that names the file of that part. The behaviour inherits them, so that its code and
// its callers name them as before (AIBehaviorField::SHOT_DISTANCE); the numbers that only their
// own part reads close its block.
#include <cstdint>

namespace game {

// A struct gives its constants public access, and public inheritance keeps it for callers. In
// modern C++ static constexpr members are implicitly inline, so the arrays can be indexed at run
// time without a definition in a .cpp. The two arrays by rank hold three entries each, so a rank
// has to be capped at 2 before indexing: rank 5 then reads the last entry. A derived class that
// declares one of these names again hides the value given here.
struct AIBehaviorFieldTuning {
    // Tick and steering (ai_behavior_field.cpp) ---------------------------------------------------
    static constexpr int64_t DEFENSIVE_AI_TICK_FREQUENCY = 90;
    static constexpr double SPREAD_ASSIST_FACTOR = 0.8;

    static constexpr double CARRIER_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double CARRIER_DEFAULT_URGENCY = 0.86;
    // An extra on top of a spacing radius: with the default of 18 the outer radius comes to 114,
    // and with the off-ball extra of 78 to 96.
    static constexpr double CARRIER_OUTER_RADIUS_EXTRA = 96.0;
    static constexpr double CARRIER_FORCE_MAX = 1.12;
    static constexpr double OFF_BALL_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double OFF_BALL_OUTER_RADIUS_EXTRA = 78.0;
    static constexpr double ARRIVAL_INNER_WEIGHT = 0.05;

    // Read by this part alone.
    static constexpr double LANE_BIAS_MIN = 76.0;
    static constexpr double LANE_INSET = 48.0;
    static constexpr double LANE_FAR_DISTANCE = 150.0;
    static constexpr double LANE_FAR_WEIGHT = 0.72;
    static constexpr double LANE_NEAR_WEIGHT = 0.46;
    static constexpr double POCKET_BIAS_MIN = 82.0;
    static constexpr double POCKET_MIN_DISTANCE = 130.0;
    static constexpr double POCKET_OFFSET_Y = 32.0;

    // Each inner radius here must stay below its outer one. The bands are 30, 70 and 70 wide, and
    // a band of zero width would leave nothing to blend across.
    static constexpr double ASSIST_INNER_RADIUS = 30.0;
    static constexpr double ASSIST_INNER_WEIGHT = 0.2;
    static constexpr double ASSIST_OUTER_RADIUS = 60.0;
    static constexpr double PROXIMITY_INNER_RADIUS = 50.0;
    static constexpr double PROXIMITY_OUTER_RADIUS = 120.0;
    static constexpr double SPAWN_INNER_RADIUS = 30.0;
    static constexpr double SPAWN_OUTER_RADIUS = 100.0;

    // Defensive duties (ai_behavior_field_duties.cpp) ---------------------------------------------
    // Distances in field units, speeds in field units per second; the AI sprint reads the
    // press commit distance, the fast carrier speed and the structure danger threshold too.
    static constexpr double DEFENSIVE_PURSUIT_LEAD_MIN_SEC = 0.1;
    // A lead in seconds becomes a distance through the speed: at 88 units per second the minimum
    // of 0.1 is 8.8 units and this maximum about 45.8.
    static constexpr double DEFENSIVE_PURSUIT_LEAD_MAX_SEC = 0.52;
    // Bite, commit and attack rise as 18, 28 and 92. Keep that order, or a nearer stage would
    // begin farther out than the next.
    static constexpr double DEFENSIVE_PRESS_BITE_DISTANCE = 18.0;
    static constexpr double DEFENSIVE_PRESS_COMMIT_DISTANCE = 28.0;
    static constexpr double DEFENSIVE_PRESS_ATTACK_DISTANCE = 92.0;
    static constexpr double DEFENSIVE_FAST_CARRIER_SPEED = 88.0;
    static constexpr double DEFENSIVE_DANGER_GOAL_DISTANCE = 320.0;
    static constexpr double DEFENSIVE_RECOVERY_LANE_WIDTH = 118.0;
    static constexpr double DEFENSIVE_WIDE_CHANNEL_MARGIN = 74.0;
    // This weight and the next add up to 1, so a blend of two scores keeps their scale: 0.5 and
    // 1.0 give 0.35 + 0.3 = 0.65. Raise one and lower the other by as much.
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
    // A ladder of its own, 14, 34 and 118: next to the press ladder it bites closer but commits
    // and attacks from farther away.
    static constexpr double DEFENSIVE_STRUCTURE_BITE_DISTANCE = 14.0;
    static constexpr double DEFENSIVE_STRUCTURE_COMMIT_DISTANCE = 34.0;
    static constexpr double DEFENSIVE_STRUCTURE_ATTACK_DISTANCE = 118.0;
    static constexpr double DEFENSIVE_MIDFIELD_COVER_GOAL_SIDE_OFFSET = 74.0;
    static constexpr double DEFENSIVE_DEFENDER_STEP_DISTANCE = 104.0;

    // Read by this part alone.
    static constexpr double PRESS_RANK_MARGIN = 0.75;
    // Marks a player as unfit only while real scores stay well below it, so rescaling the scores
    // means checking this number too.
    static constexpr double NOT_SUITED_SCORE = 999.0;
    static constexpr double PURSUIT_LEAD_DISTANCE_FLOOR = 72.0;
    static constexpr double PURSUIT_LEAD_FACTOR = 0.34;
    static constexpr double PURSUIT_SPRINT_LEAD_EXTRA_SEC = 0.08;
    static constexpr double CARRIER_MOVING_SPEED_SHARE = 0.18;
    static constexpr double CARRIER_INTENT_TARGET_MIN_DISTANCE = 4.0;
    static constexpr double TRAILING_MARGIN = 4.0;
    static constexpr double ASSIGNMENT_TARGET_GOAL_SIDE_OFFSET = 22.0;
    static constexpr double BOX_ZONE_DEPTH_EXTRA = 28.0;
    static constexpr double BOX_ZONE_HALF_HEIGHT_EXTRA = 24.0;
    static constexpr double LANE_GUARD_DEEP_CARRIER_EXTRA = 42.0;
    static constexpr double LANE_GUARD_DEEP_MIN_DEPTH_EXTRA = 38.0;
    static constexpr double LANE_GUARD_NEAREST_TO_GOAL = 30.0;
    static constexpr double FRONT_REST_PROGRESS = 0.58;
    static constexpr double FRONT_REST_CARRIER_Y_SHARE = 0.12;
    static constexpr double FRONT_REST_SPACING_RADIUS = 34.0;
    static constexpr double FRONT_REST_INNER_WEIGHT = 0.05;
    static constexpr double FRONT_REST_OUTER_RADIUS_EXTRA = 92.0;
    static constexpr double FRONT_REST_FORCE_MAX = 1.15;
    static constexpr double MIDFIELD_COVER_GOAL_Y_SHARE = 0.18;
    // Goal-side offsets of a presser's target by pressure rank; a presser this close aims tight.
    static constexpr double PURSUIT_OFFSET_BY_RANK[] = {8.0, 26.0, 42.0};
    static constexpr double PURSUIT_CLOSE_DISTANCE = 54.0;
    // Tighter than even the first rank's offset of 8. At 8 or more, being close would no longer
    // bring that rank's aim point nearer.
    static constexpr double PURSUIT_CLOSE_OFFSET = 6.0;
    static constexpr double SUPPORT_COLLAPSE_CLOSE_DISTANCE = 46.0;
    static constexpr double PRESS_FORCE_MAX = 1.15;
    static constexpr double STRUCTURE_FORCE_MAX = 1.12;

    // AI sprint (ai_behavior_field_sprint.cpp) ----------------------------------------------------
    static constexpr double AI_SPRINT_MIN_STEERING = 0.48;
    static constexpr double AI_SPRINT_BOUNDARY_LOOKAHEAD_SEC = 0.45;
    static constexpr double DEFENSIVE_SPRINT_MIN_DISTANCE = 42.0;
    static constexpr double DEFENSIVE_SPRINT_MAX_DISTANCE = 292.0;
    static constexpr double DEFENSIVE_SPRINT_DANGER_THRESHOLD = 0.48;
    static constexpr double DEFENSIVE_STRUCTURE_SPRINT_MIN_TARGET_DISTANCE = 52.0;

    // Read by this part alone.
    static constexpr double CARRIER_SPRINT_MIN_TARGET_DISTANCE = 48.0;
    static constexpr double CARRIER_SPRINT_MAX_PRESSURE = 0.68;
    static constexpr double CARRIER_SPRINT_MIN_TOTAL = 58.0;
    static constexpr double CARRIER_SPRINT_EXPECTED_SEC = 1.05;
    static constexpr double OFF_BALL_SPRINT_MIN_TARGET_DISTANCE = 56.0;
    static constexpr double OFF_BALL_SPRINT_MIN_TOTAL = 70.0;
    static constexpr double OFF_BALL_SPRINT_UNSUPPORTED_MIN_TOTAL = 82.0;
    static constexpr double OFF_BALL_SPRINT_MIN_GUTS_RATIO = 0.24;
    static constexpr double OFF_BALL_SPRINT_EXPECTED_SEC = 1.15;
    // The keeper has his own copies of this distance and of the 0.48 steering minimum in
    // AIBehaviorGoalie, so a change here does not reach him.
    static constexpr double LOOSE_BALL_SPRINT_MIN_DISTANCE = 54.0;
    static constexpr double LOOSE_BALL_SPRINT_EXPECTED_SEC = 0.85;
    static constexpr double SPEED_MISMATCH_SHARE = 0.94;
    static constexpr double SPEED_MISMATCH_MIN_DISTANCE = 46.0;
    static constexpr double PRIMARY_GAP_OPENING_MIN = -2.0;
    static constexpr double SUPPORT_SPRINT_MIN_DISTANCE = 52.0;
    static constexpr double SUPPORT_SPRINT_MIN_LANE = 0.28;
    static constexpr double RECOVERY_SPRINT_MIN_DISTANCE = 60.0;
    static constexpr double RECOVERY_SPRINT_MIN_DANGER = 0.56;
    static constexpr double RECOVERY_SPRINT_MIN_LANE = 0.4;
    static constexpr double MIDFIELD_WIDE_SPRINT_MIN_DISTANCE = 58.0;
    static constexpr double MIDFIELD_WIDE_SPRINT_MIN_LANE = 0.32;
    // Expected length of a pressing sprint by pressure rank (the last for every higher rank).
    static constexpr double PRESS_SPRINT_EXPECTED_SEC_BY_RANK[] = {0.72, 0.6, 0.48};
    static constexpr double MIDFIELD_LANE_GAP_MAX_LANE = 0.54;
    static constexpr double STRUCTURE_SPRINT_MIN_EXPECTED_SEC = 0.42;
    // Must not fall below the minimum of 0.42: std::clamp has undefined behaviour when its low
    // bound exceeds the high one.
    static constexpr double STRUCTURE_SPRINT_MAX_EXPECTED_SEC = 0.88;

    // Carrier decisions (ai_behavior_field_carrier.cpp) -------------------------------------------
    static constexpr double SHOT_PROBABILITY = 0.3;
    static constexpr double PASS_PROBABILITY = 0.05;
    static constexpr double SHOT_DISTANCE = 150.0;
    // Above the 60 of RECOMMENDED_PASS_MIN_TRIGGER_SCORE: a score of 64 meets that bar but not
    // this one.
    static constexpr double HIGH_VALUE_INTENT_PASS_SCORE = 68.0;
    static constexpr double CARRIER_FORWARD_PASS_MIN_AHEAD = 12.0;

    // Read by this part alone.
    static constexpr double HUMAN_SIDE_SHOT_DIVISOR = 10.0;
    static constexpr double POOR_SHOT_ANGLE_QUALITY = 0.38;
    static constexpr double SHOT_PRESSURE_PER_OPPONENT = 0.1;
    // With 0.1 per opponent this cap bites at the fourth: three give 0.3, while four would give
    // 0.4 and are held at 0.35.
    static constexpr double SHOT_PRESSURE_CROWD_MAX = 0.35;
    static constexpr double RECOMMENDED_PASS_MIN_TRIGGER_SCORE = 60.0;
    static constexpr double RECOMMENDED_SHOT_MIN_TRIGGER_SCORE = 52.0;
    static constexpr double RECOMMENDED_SHOT_EXTRA_RANGE = 35.0;
    // Wider than the leading window: a share of 0.3 lies inside this one but outside the 0.25 of
    // the next.
    static constexpr double TRAILING_LATE_WINDOW = 0.35;
    static constexpr double LEADING_LATE_WINDOW = 0.25;
    static constexpr double RISKY_LANE = 0.65;
    static constexpr double PASS_LANE_HALF_WIDTH = 18.0;
    static constexpr double KEEPER_ERROR_SCALE = 90.0;
};

}  // namespace game
