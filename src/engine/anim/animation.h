#pragma once
// Animation: timed keys over a length in seconds. Value tracks hold a whole number (a sprite
// frame) from each key's time until the next key and hand it to their setter; method keys
// are calls made when the playhead passes their time. A method key given an owner is
// skipped once the owner is gone.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Animation {
  public:
    explicit Animation(double length_sec = 1.0, bool loop = false);

    double get_length() const { return length_; }
    Animation& set_length(double length_sec);
    bool is_loop() const { return loop_; }
    Animation& set_loop(bool loop) {
        loop_ = loop;
        return *this;
    }

    // Returns the new track's index.
    size_t add_value_track(std::function<void(int)> setter);
    // Keys may come in any order; a bad track index is reported and ignored.
    Animation& add_value_key(size_t track, double time_sec, int value);
    Animation& add_method_key(double time_sec, std::function<void()> method);
    Animation& add_method_key(double time_sec, const Object& owner, std::function<void()> method);

    // Sets every value track to its value at `time_sec` (the first key's before any key).
    void apply_values(double time_sec) const;
    // Calls the method keys with times in the span, in playing order: forward when
    // from <= to, backward otherwise. The span includes `to`, and `from` only when
    // `include_from`. `keep_going` is asked after each call; false stops at once.
    void call_methods(double from, double to, bool include_from,
                      const std::function<bool()>& keep_going) const;

  private:
    struct ValueKey {
        double time;
        int value;
    };
    struct ValueTrack {
        std::function<void(int)> setter;
        std::vector<ValueKey> keys;  // sorted by time
    };
    struct MethodKey {
        double time;
        bool tracked;
        std::weak_ptr<void> owner;
        std::function<void()> method;
    };

    double length_;
    bool loop_;
    std::vector<ValueTrack> value_tracks_;
    std::vector<MethodKey> method_keys_;  // sorted by time, insertion order on ties
};

}  // namespace engine
