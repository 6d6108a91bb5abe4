#pragma once
// The words of a player's actor data: the dictionary of duel ratings a player hands over for one
// encounter (every value a real except the name and the aim bonus). The player writes it, the
// ball keeps a copy for a shot in flight, and the command resolver reads it. Every class names a
// key through these constants.

namespace game::actor_data {

inline constexpr const char* NAME = "name";
inline constexpr const char* SHOT = "shot";
inline constexpr const char* HEAD = "head";
inline constexpr const char* POWER = "power";
inline constexpr const char* PASS = "pass";
inline constexpr const char* TECHNIQUE = "technique";
inline constexpr const char* DRIBBLE = "dribble";
inline constexpr const char* TACKLE = "tackle";
inline constexpr const char* INTERCEPT = "intercept";
inline constexpr const char* CHARGE = "charge";
inline constexpr const char* SHOT_BLOCK = "shot_block";
inline constexpr const char* DEFENSE = "defense";
inline constexpr const char* KEEPER = "keeper";
inline constexpr const char* AERIAL_SHOT = "aerial_shot";
inline constexpr const char* AERIAL_CONTROL = "aerial_control";
inline constexpr const char* AERIAL_DEFENSE = "aerial_defense";
inline constexpr const char* BODY_SCALE = "body_scale";
inline constexpr const char* GUTS = "guts";
inline constexpr const char* MAX_GUTS = "max_guts";
inline constexpr const char* GUTS_REGEN_PER_SEC = "guts_regen_per_sec";
// The shot aim's bonus (a whole number) already added to the shot ratings, so that a shot aimed
// again is not raised twice.
inline constexpr const char* SHOT_AIM_STAT_BONUS = "shot_aim_stat_bonus";

}  // namespace game::actor_data
