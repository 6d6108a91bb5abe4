/*
 * Holds timed keys and answers two questions about them: which value each track has at a moment,
 * and which calls lie in a span of time. The playhead belongs to the caller, who passes the span
 * to call_methods and the moment to apply_values. Both rely on the key lists staying sorted, which
 * the add functions ensure at each insertion.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <iostream>

namespace engine {

Animation::Animation(double length_sec, bool loop)
    : length_(std::max(0.0, length_sec)), loop_(loop) {}

Animation& Animation::set_length(double length_sec) {
    length_ = std::max(0.0, length_sec);
    return *this;
}

size_t Animation::add_value_track(std::function<void(int)> setter) {
    value_tracks_.push_back(ValueTrack{std::move(setter), {}});
    return value_tracks_.size() - 1;
}

Animation& Animation::add_value_key(size_t track, double time_sec, int value) {
    if (track >= value_tracks_.size()) {
        std::cerr << "animation: no value track " << track << "\n";
        return *this;
    }
    auto& keys = value_tracks_[track].keys;
    // upper_bound puts a new key after those with an equal time, so for two keys at 0.0 with
    // values 3 and then 5, apply_values(0.0) hands over 5.
    auto at = std::upper_bound(keys.begin(), keys.end(), time_sec,
                               [](double t, const ValueKey& k) { return t < k.time; });
    keys.insert(at, ValueKey{time_sec, value});
    return *this;
}

Animation& Animation::add_method_key(double time_sec, std::function<void()> method) {
    auto at = std::upper_bound(method_keys_.begin(), method_keys_.end(), time_sec,
                               [](double t, const MethodKey& k) { return t < k.time; });
    method_keys_.insert(at, MethodKey{time_sec, false, {}, std::move(method)});
    return *this;
}

Animation& Animation::add_method_key(double time_sec, const Object& owner,
                                     std::function<void()> method) {
    add_method_key(time_sec, std::move(method));
    // The key just inserted is the last one with this time.
    auto it = std::upper_bound(method_keys_.begin(), method_keys_.end(), time_sec,
                               [](double t, const MethodKey& k) { return t < k.time; });
    --it;
    it->tracked = true;
    // A weak reference, so the key does not keep its owner alive.
    it->owner = owner.life_token();
    return *this;
}

void Animation::apply_values(double time_sec) const {
    for (const ValueTrack& track : value_tracks_) {
        if (track.keys.empty() || !track.setter) continue;
        const ValueKey* current = &track.keys.front();
        for (const ValueKey& k : track.keys) {
            if (k.time <= time_sec) current = &k;
        }
        track.setter(current->value);
    }
}

void Animation::call_methods(double from, double to, bool include_from,
                             const std::function<bool()>& keep_going) const {
    auto call = [&](const MethodKey& k) {
        // A key whose owner is gone counts as passed, and the later keys still get their turn.
        if (k.tracked && k.owner.expired()) return true;
        if (k.method) k.method();
        return keep_going();
    };
    auto in_span = [&](const MethodKey& k) {
        // Leaving out the start keeps adjoining spans from calling a key twice: one at 0.5 belongs
        // to 0.2 to 0.5, not to 0.5 to 0.8.
        if (from <= to) return (include_from ? k.time >= from : k.time > from) && k.time <= to;
        return (include_from ? k.time <= from : k.time < from) && k.time >= to;
    };
    // Most frames pass no key: then there is nothing to call and nothing to copy.
    if (std::none_of(method_keys_.begin(), method_keys_.end(), in_span)) return;
    // Copy: a method may change this animation's keys.
    const std::vector<MethodKey> keys = method_keys_;
    if (from <= to) {
        for (const MethodKey& k : keys) {
            if (in_span(k) && !call(k)) return;
        }
    } else {
        // Backward play also reverses ties: of two keys at one time, the later added runs first.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            if (in_span(*it) && !call(*it)) return;
        }
    }
}

}  // namespace engine
