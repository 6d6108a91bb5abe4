#pragma once
// A node that counts down by the frame delta and emits `timeout`, once or repeatedly.
// It runs under its process mode like any node, so a pausable timer stops with the tree.

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class Timer : public Node {
public:
    Timer() = default;
    explicit Timer(double wait_time_sec, bool one_shot = true) : wait_time_(wait_time_sec), one_shot_(one_shot) {}

    void set_wait_time(double sec) { wait_time_ = sec; }
    double get_wait_time() const { return wait_time_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    bool is_one_shot() const { return one_shot_; }
    void set_autostart(bool autostart) { autostart_ = autostart; }
    // Timer's own pause, independent of the tree's.
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    // Starts (or restarts) counting; a positive argument replaces the wait time.
    void start(double wait_time_sec = -1.0);
    void stop();
    bool is_stopped() const { return !running_; }
    double get_time_left() const { return running_ ? time_left_ : 0.0; }

    Signal<> timeout;

protected:
    void ready() override;
    void process(double delta) override;

private:
    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = true;
    bool autostart_ = false;
    bool paused_ = false;
    bool running_ = false;
};

}  // namespace engine
