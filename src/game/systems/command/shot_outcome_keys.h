#pragma once
// The words of a shot attempt's outcome detail: what the executor writes when a keeper saves or
// a defender blocks (who, with which command, the duel's winner and scores), and the id of the
// shot it ends, which the ball adds. The HUD's event line and the event log read them. A ball
// that leaves over a goal line adds the restart record of set_piece_record_keys.h.

namespace game::shot_outcome {

inline constexpr const char* KEEPER = "keeper";
inline constexpr const char* KEEPER_COMMAND = "keeper_command";
inline constexpr const char* BLOCKER = "blocker";
inline constexpr const char* BLOCK_COMMAND = "block_command";
inline constexpr const char* WINNER_SIDE = "winner_side";
inline constexpr const char* ATTACK_SCORE = "attack_score";
inline constexpr const char* DEFENSE_SCORE = "defense_score";
inline constexpr const char* SHOT_CONTEXT_ID = "shot_context_id";

}  // namespace game::shot_outcome
