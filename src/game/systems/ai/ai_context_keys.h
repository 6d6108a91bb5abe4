#pragma once
// The words of the AI's tactical contexts: the snapshots the carrier's and the off-ball
// tactical contexts build for every decision, the pass trigger's windows and the action it
// recommends, and the context words the decision trace reads. The tactical contexts and the
// pass trigger write them; the scorers, the route and target resolvers, the brains, the
// decision trace and the field AI read them. Facts of the match situation that the command
// context names too (distance to goal, score delta, time left, shot angle, target position,
// route hints) keep the command context's words.

namespace game::ai_context {

// Snapshot keys.
inline constexpr const char* CARRIER = "carrier";
inline constexpr const char* TEAMMATES = "teammates";
inline constexpr const char* OPPONENTS = "opponents";
inline constexpr const char* TARGET_GOAL_POSITION = "target_goal_position";
inline constexpr const char* FORWARD = "forward";
inline constexpr const char* FORWARD_TEAMMATE_COUNT = "forward_teammate_count";
inline constexpr const char* HAS_FORWARD_TEAMMATE = "has_forward_teammate";
inline constexpr const char* FIELD_THIRD = "field_third";
inline constexpr const char* CARRIER_LANE = "carrier_lane";
inline constexpr const char* BALL_LANE = "ball_lane";
inline constexpr const char* PLAYER_LANE = "player_lane";
inline constexpr const char* CARRIER_POSITION = "carrier_position";
inline constexpr const char* PLAYER_POSITION = "player_position";
inline constexpr const char* CARRIER_DISTANCE_TO_GOAL = "carrier_distance_to_goal";
inline constexpr const char* CARRIER_PRESSURE = "carrier_pressure";
inline constexpr const char* PLAYER_PRESSURE = "player_pressure";
inline constexpr const char* OPEN_SPACE_BY_LANE = "open_space_by_lane";
inline constexpr const char* OPEN_SPACE_AHEAD = "open_space_ahead";
inline constexpr const char* CARRIER_CAN_CROSS = "carrier_can_cross";
inline constexpr const char* CARRIER_CAN_CUTBACK = "carrier_can_cutback";
inline constexpr const char* CARRIER_CAN_THROUGH_PASS = "carrier_can_through_pass";
inline constexpr const char* DEFENSE_LINE_X = "defense_line_x";
inline constexpr const char* BOX_OCCUPANCY = "box_occupancy";
inline constexpr const char* BOX_CENTER_OPEN = "box_center_open";
inline constexpr const char* TEAMMATE_INTENT_COUNTS = "teammate_intent_counts";
inline constexpr const char* TRAILING_LATE = "trailing_late";
inline constexpr const char* PASS_WINDOWS = "pass_windows";
inline constexpr const char* BEST_PASS_WINDOW = "best_pass_window";
// Context keys the decision trace reads beside the snapshot's: the intents in play around a
// decision and, for a context without a player, his country.
inline constexpr const char* CARRIER_INTENT = "carrier_intent";
inline constexpr const char* BEST_PASS_TARGET_INTENT = "best_pass_target_intent";
inline constexpr const char* RECEIVER_INTENT = "receiver_intent";
inline constexpr const char* COUNTRY = "country";

// Keys of "box_occupancy": teammates in the box by zone, and all of them.
inline constexpr const char* BOX_NEAR = "near";
inline constexpr const char* BOX_CENTER = "center";
inline constexpr const char* BOX_FAR = "far";
inline constexpr const char* BOX_TOTAL = "total";

// Values of the lane keys, and the keys of "open_space_by_lane".
inline constexpr const char* LANE_LEFT = "left";
inline constexpr const char* LANE_HALF_LEFT = "half_left";
inline constexpr const char* LANE_CENTER = "center";
inline constexpr const char* LANE_HALF_RIGHT = "half_right";
inline constexpr const char* LANE_RIGHT = "right";
// Values of "field_third".
inline constexpr const char* THIRD_DEFENSIVE = "defensive";
inline constexpr const char* THIRD_MIDDLE = "middle";
inline constexpr const char* THIRD_ATTACKING = "attacking";

// Keys of a pass window (and of its summary in a decision, which holds the target as
// "target"); its destination and route hints keep the command context's words.
inline constexpr const char* WINDOW_RECEIVER = "receiver";
inline constexpr const char* WINDOW_RECEIVER_LABEL = "receiver_label";
inline constexpr const char* WINDOW_INTENT_ID = "intent_id";
inline constexpr const char* WINDOW_INTENT_SCORE = "intent_score";
inline constexpr const char* WINDOW_SCORE = "score";
inline constexpr const char* WINDOW_LANE_RISK = "lane_risk";
inline constexpr const char* WINDOW_LANE_SAFETY = "lane_safety";
inline constexpr const char* WINDOW_RECEIVER_SPACE = "receiver_space";
inline constexpr const char* WINDOW_ARRIVAL_ALIGNMENT = "arrival_alignment";
inline constexpr const char* WINDOW_THREAT_SCORE = "threat_score";
// Of a window and of the pass action made from it.
inline constexpr const char* PASS_KIND = "pass_kind";

// Keys of a recommended action.
inline constexpr const char* ACTION_TYPE = "type";
inline constexpr const char* TRIGGER_SCORE = "trigger_score";
inline constexpr const char* TRIGGER_REASON = "trigger_reason";
inline constexpr const char* ACTION_WINDOW = "window";
// Values of "type".
inline constexpr const char* ACTION_PASS = "pass";
inline constexpr const char* ACTION_SHOOT = "shoot";

}  // namespace game::ai_context
