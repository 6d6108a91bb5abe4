#pragma once
// TimeHelper: the clock text of the match HUD.

#include <string>

namespace game {

class TimeHelper {
  public:
    // "OVERTIME!" once the seconds left go below zero, else "MM : SS" in whole minutes and
    // whole seconds (never rounded up: 59.9 s left still reads "00 : 59").
    static std::string get_time_text(double time_left);
};

}  // namespace game
