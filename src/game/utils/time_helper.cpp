#include "game/utils/time_helper.h"

#include <cmath>
#include <cstdint>

#include "engine/core/text_format.h"

namespace game {

std::string TimeHelper::get_time_text(double time_left) {
    return get_time_text(get_clock_face(time_left));
}

TimeHelper::ClockFace TimeHelper::get_clock_face(double time_left) {
    if (time_left < 0.0) return {true, 0, 0};
    // A clock that is not a number reads as run down rather than feeding a bad cast.
    if (std::isnan(time_left)) time_left = 0.0;
    // Far beyond any match length; keeps the integer conversion defined.
    time_left = std::fmin(time_left, 1.0e9);
    const int64_t minutes = static_cast<int64_t>(time_left / 60.0);
    const int64_t seconds = static_cast<int64_t>(time_left - 60.0 * static_cast<double>(minutes));
    return {false, minutes, seconds};
}

std::string TimeHelper::get_time_text(const ClockFace& face) {
    if (face.overtime) return "OVERTIME!";
    return engine::format_text("%02d : %02d",
                               {engine::Variant(face.minutes), engine::Variant(face.seconds)});
}

}  // namespace game
