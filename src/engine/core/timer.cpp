/*
 * Counts down in process() and settles its state before emitting, so a listener's start() or
 * stop() holds.
 */
#include "engine/core/timer.h"

namespace engine {

void Timer::start(double wait_time_sec) {
    if (wait_time_sec > 0.0) wait_time_ = wait_time_sec;
    time_left_ = wait_time_;
    running_ = true;
}

void Timer::stop() {
    running_ = false;
    time_left_ = 0.0;
}

void Timer::ready() {
    if (autostart_) start();
}

void Timer::process(double delta) {
    if (!running_ || paused_) return;
    time_left_ -= delta;
    if (time_left_ > 0.0) return;
    if (one_shot_) {
        running_ = false;
        time_left_ = 0.0;
    } else {
        // Carries the overshoot over: wait 1.0 with -0.2 left gives 0.8.
        time_left_ += wait_time_;
        if (time_left_ <= 0.0) time_left_ = wait_time_;
    }
    timeout.emit();
}

}  // namespace engine
