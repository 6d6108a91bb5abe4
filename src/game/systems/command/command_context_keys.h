#pragma once
// The words of a command context: the dictionary an encounter is resolved from. The context
// builder writes it; the resolvers, the command AI, the flows and the executor read it, and the
// AI's tactical contexts use the same words for the same facts of the match situation. Every
// class names a key through these constants.

namespace game::command_context {

// Situation keys.
inline constexpr const char* PHASE = "phase";
inline constexpr const char* PRESSURE_COUNT = "pressure_count";
inline constexpr const char* DISTANCE_TO_GOAL = "distance_to_goal";
inline constexpr const char* SHOT_ANGLE_QUALITY = "shot_angle_quality";
inline constexpr const char* PASS_LANE_RISK = "pass_lane_risk";
inline constexpr const char* SET_PIECE_RUNNER_COUNT = "set_piece_runner_count";
inline constexpr const char* WALL_PRESSURE = "wall_pressure";
inline constexpr const char* SHOT_PRESSURE = "shot_pressure";
inline constexpr const char* KEEPER_POSITION_ERROR = "keeper_position_error";
inline constexpr const char* SHOT_DISGUISE_BONUS = "shot_disguise_bonus";
inline constexpr const char* BALL_HEIGHT = "ball_height";
inline constexpr const char* SCORE_DELTA = "score_delta";
inline constexpr const char* TIME_LEFT = "time_left";
inline constexpr const char* MATCH_DURATION = "match_duration";
inline constexpr const char* TIME_LEFT_RATIO = "time_left_ratio";
inline constexpr const char* COUNTER_ACTION = "counter_action";
inline constexpr const char* OPPOSING_COMMAND = "opposing_command";
// Resolution keys.
inline constexpr const char* ATTACK_CONTEXT_BONUS = "attack_context_bonus";
inline constexpr const char* DEFENSE_CONTEXT_BONUS = "defense_context_bonus";
inline constexpr const char* KEEPER_TARGET_LANE = "keeper_target_lane";
inline constexpr const char* SHOT_QUALITY = "shot_quality";
// Execution keys.
inline constexpr const char* TARGET = "target";
inline constexpr const char* TARGET_POSITION = "target_position";
inline constexpr const char* SHOT_TARGET_LANE = "shot_target_lane";
inline constexpr const char* SHOT_AIM_BONUS_ENABLED = "shot_aim_bonus_enabled";
inline constexpr const char* SHOT_AIM_STAT_BONUS = "shot_aim_stat_bonus";
inline constexpr const char* SHOT_POWER_MULTIPLIER = "shot_power_multiplier";
inline constexpr const char* ROUTE_LOCK_DURATION_MS = "route_lock_duration_ms";
inline constexpr const char* ROUTE_SPEED_MULTIPLIER = "route_speed_multiplier";
inline constexpr const char* ROUTE_CUT_DIFFICULTY = "route_cut_difficulty";
inline constexpr const char* ROUTE_HEIGHT_VELOCITY = "route_height_velocity";
inline constexpr const char* SHOT_ACTOR_DATA = "shot_actor_data";
inline constexpr const char* ATTACKER = "attacker";
inline constexpr const char* BALL = "ball";

// Values of "phase".
inline constexpr const char* PHASE_FREE_KICK = "free_kick";
inline constexpr const char* PHASE_PENALTY_KICK = "penalty_kick";
inline constexpr const char* PHASE_THROW_IN = "throw_in";
inline constexpr const char* PHASE_GOAL_KICK = "goal_kick";
inline constexpr const char* PHASE_CORNER_KICK = "corner_kick";
inline constexpr const char* PHASE_SHOT = "shot";
inline constexpr const char* PHASE_CONTACT = "contact";
inline constexpr const char* PHASE_CONTACT_DEFENSE = "contact_defense";
inline constexpr const char* PHASE_AERIAL = "aerial";
inline constexpr const char* PHASE_KEEPER = "keeper";
inline constexpr const char* PHASE_ROUTE_CUT = "route_cut";
inline constexpr const char* PHASE_SHOT_BLOCK = "shot_block";
inline constexpr const char* PHASE_FREE_KICK_WALL = "free_kick_wall";

}  // namespace game::command_context
