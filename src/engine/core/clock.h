#pragma once
// The simulation's monotonic clock. The main loop advances it by each frame's delta, also
// while the scene tree is paused; deadlines, cooldowns and pauses all read it. Tests drive it.

#include <cstdint>

namespace engine {

class Clock {
public:
    static int64_t ticks_msec();
    static int64_t ticks_usec();
    static void advance(double delta_sec);
    // Tests only: put the clock at a known tick.
    static void reset(int64_t msec = 0);
};

}  // namespace engine
