/*
 * Moves one playhead through the assigned animation. play() chooses the animation and the starting
 * position, process() passes frame deltas to advance(), and advance() calls the method keys it
 * crosses, stores the new position, applies the values and finally reports the end. Method keys
 * may call back into the player, so play() and stop() change session_, and advance() gives up its
 * remaining work when it sees that.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace engine {

Animation& AnimationPlayer::add_animation(const std::string& name, Animation animation) {
    auto [it, inserted] = animations_.insert_or_assign(name, std::move(animation));
    if (name == assigned_) current_ = &it->second;
    return it->second;
}

Animation* AnimationPlayer::get_animation(const std::string& name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

double AnimationPlayer::get_current_animation_length() const {
    const Animation* a = current();
    return a != nullptr ? a->get_length() : 0.0;
}

void AnimationPlayer::play(const std::string& name, double custom_speed, bool from_end) {
    const std::string& wanted = name.empty() ? assigned_ : name;
    const bool same = wanted == assigned_;
    const Animation* found = same ? current_ : nullptr;
    if (found == nullptr) {
        auto it = animations_.find(wanted);
        if (it != animations_.end()) found = &it->second;
    }
    // An unknown name returns before any state changes, so whatever was playing goes on.
    if (found == nullptr) {
        // Asked for every frame by every body that lacks it: said once per run.
        static std::set<std::string> reported;
        if (reported.insert(get_name() + "\n" + wanted).second) {
            std::cerr << "animation player '" << get_name() << "': no animation \"" << wanted
                      << "\"\n";
        }
        return;
    }
    const double length = found->get_length();
    const bool backwards = custom_speed < 0.0;
    ++session_;
    if (same) {
        custom_speed_ = custom_speed;
        // The far end depends on direction: with length 1.0 and the playhead resting at 1.0,
        // forward play starts over from 0.0, while backward play carries on from 1.0.
        bool at_far_end = backwards ? position_ <= 0.0 : position_ >= length;
        if (playing_ || !at_far_end) {
            playing_ = true;
            return;
        }
    }
    assigned_ = wanted;
    current_ = found;
    custom_speed_ = custom_speed;
    position_ = (from_end || backwards) ? length : 0.0;
    playing_ = true;
    start_pending_ = true;
}

void AnimationPlayer::stop() {
    ++session_;
    playing_ = false;
    position_ = 0.0;
    // Playing again starts over, keys at the start included.
    start_pending_ = true;
}

void AnimationPlayer::seek(double time_sec, bool update) {
    const Animation* a = current();
    if (a == nullptr) return;
    position_ = std::clamp(time_sec, 0.0, a->get_length());
    // The next advance leaves out keys exactly at the sought time, as its span excludes its start.
    start_pending_ = false;
    if (update) a->apply_values(position_);
}

void AnimationPlayer::process(double delta) {
    if (playing_) advance(delta);
}

void AnimationPlayer::advance(double delta_sec) {
    const Animation* anim = current();
    if (anim == nullptr || !playing_) return;
    // A method may play, stop or free this player; then this advance ends at once. (The check
    // holds one reference, so the function made of it each frame stays small and allocates
    // nothing.)
    const struct {
        std::weak_ptr<void> life;
        uint64_t session;
    } start{life_token(), session_};
    // life is tested first, because session_ cannot be read once the player is gone.
    auto unchanged = [this, &start] { return !start.life.expired() && session_ == start.session; };

    const double length = anim->get_length();
    const double step = delta_sec * speed_scale_ * custom_speed_;
    // Taken from the speeds and not from step, so a delta of 0 keeps the direction.
    const bool forward = custom_speed_ * speed_scale_ >= 0.0;
    bool include_from = start_pending_;
    // Cleared before any method runs, so that a stop() or play() made by one can set it again.
    start_pending_ = false;
    double pos = position_;
    double target = pos + step;
    bool finished = false;

    if (forward) {
        // One pass per end reached: with length 1.0, position 0.9 and step 0.3, the first span is
        // 0.9 to 1.0, then target becomes 0.2 and the last span is 0.0 to 0.2, start included.
        while (target >= length) {
            anim->call_methods(pos, length, include_from, unchanged);
            if (!unchanged()) return;
            // A loop of length 0 finishes too, since subtracting 0 would keep this while running
            // forever.
            if (!anim->is_loop() || length <= 0.0) {
                target = length;
                finished = true;
                break;
            }
            target -= length;
            pos = 0.0;
            include_from = true;
        }
        if (!finished) anim->call_methods(pos, target, include_from, unchanged);
    } else {
        // The mirror case: from 0.1 with step -0.3, target goes from -0.2 to 0.8 and play
        // continues down from 1.0.
        while (target <= 0.0) {
            anim->call_methods(pos, 0.0, include_from, unchanged);
            if (!unchanged()) return;
            if (!anim->is_loop() || length <= 0.0) {
                target = 0.0;
                finished = true;
                break;
            }
            target += length;
            pos = length;
            include_from = true;
        }
        if (!finished) anim->call_methods(pos, target, include_from, unchanged);
    }
    if (!unchanged()) return;
    // Stored after the calls, so a method key that asks for the position gets the one from before
    // this step.
    position_ = target;
    anim->apply_values(position_);
    if (finished) {
        // Cleared before the signal, so a play() from a listener stays in force.
        playing_ = false;
        const std::string name = assigned_;  // a listener may play another one
        animation_finished.emit(name);
    }
}

}  // namespace engine
