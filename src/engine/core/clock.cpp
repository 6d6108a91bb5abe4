/*
 * Keeps both clocks as whole microseconds in static counters; millisecond reads drop the
 * remainder.
 */
#include "engine/core/clock.h"

#include <cmath>

namespace engine {

namespace {

struct Counter {
    int64_t usec = 0;
    double carry_usec = 0.0;  // sub-microsecond remainder, so 1/60 s frames never drift

    void advance(double delta_sec) {
        // The negated test also rejects NaN, along with zero and negative steps.
        if (!(delta_sec > 0.0) || !std::isfinite(delta_sec)) return;
        // Three frames of 1/60 s, 16666.67 usec each, add 16666, 16667 and 16667, about 50000 in
        // all.
        const double whole_and_part = delta_sec * 1e6 + carry_usec;
        const double whole = std::floor(whole_and_part);
        carry_usec = whole_and_part - whole;
        usec += static_cast<int64_t>(whole);
    }
};

Counter ticks;
Counter play;

}  // namespace

int64_t Clock::ticks_msec() {
    return ticks.usec / 1000;
}
int64_t Clock::ticks_usec() {
    return ticks.usec;
}
int64_t Clock::play_msec() {
    return play.usec / 1000;
}
int64_t Clock::play_usec() {
    return play.usec;
}

void Clock::advance(double delta_sec) {
    ticks.advance(delta_sec);
}
void Clock::advance_play(double delta_sec) {
    play.advance(delta_sec);
}

void Clock::reset(int64_t msec) {
    // The carried fraction is cleared too, so equal steps after a reset give equal times.
    ticks = Counter{msec * 1000, 0.0};
    play = Counter{msec * 1000, 0.0};
}

void Clock::skip(int64_t msec) {
    if (msec <= 0) return;
    ticks.usec += msec * 1000;
    play.usec += msec * 1000;
}

}  // namespace engine
