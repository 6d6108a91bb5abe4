#pragma once
// The words of a restart record: the details a ball that leaves over a goal line carries with the
// end of its shot attempt (which goal it crossed, the restart it earns, who touched it last). The
// field writes them and the HUD reads them. Every class names a key through these constants.

namespace game::set_piece_record {

inline constexpr const char* TARGET_COUNTRY = "target_country";
inline constexpr const char* RESTART_TYPE = "restart_type";
inline constexpr const char* LAST_TOUCH_COUNTRY = "last_touch_country";

// Values of "restart_type".
inline constexpr const char* RESTART_GOAL_KICK = "goal_kick";
inline constexpr const char* RESTART_CORNER_KICK = "corner_kick";

}  // namespace game::set_piece_record
