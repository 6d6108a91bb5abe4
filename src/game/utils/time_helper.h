#pragma once
// TimeHelper: the clock text of the match HUD.

#include <cstdint>
#include <string>

namespace game {

class TimeHelper {
public:
    // "OVERTIME!" once the seconds left go below zero, else "MM : SS" in whole minutes and
    // whole seconds (never rounded up: 59.9 s left still reads "00 : 59").
    static std::string get_time_text(double time_left);

    // What the clock text shows of a time left: the HUD formats it anew only when it changes.
    struct ClockFace {
        bool overtime = false;
        int64_t minutes = 0;
        int64_t seconds = 0;
        bool operator==(const ClockFace&) const = default;
    };
    static ClockFace get_clock_face(double time_left);
    static std::string get_time_text(const ClockFace& face);
};

}  // namespace game
