#include "engine/core/clock.h"

#include <cmath>

namespace engine {

namespace {
int64_t now_usec = 0;
double carry_usec = 0.0;  // sub-microsecond remainder, so 1/60 s frames never drift
}  // namespace

int64_t Clock::ticks_msec() { return now_usec / 1000; }
int64_t Clock::ticks_usec() { return now_usec; }

void Clock::advance(double delta_sec) {
    if (!(delta_sec > 0.0) || !std::isfinite(delta_sec)) return;
    double usec = delta_sec * 1e6 + carry_usec;
    double whole = std::floor(usec);
    carry_usec = usec - whole;
    now_usec += static_cast<int64_t>(whole);
}

void Clock::reset(int64_t msec) {
    now_usec = msec * 1000;
    carry_usec = 0.0;
}

}  // namespace engine
