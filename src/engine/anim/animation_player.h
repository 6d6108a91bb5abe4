#pragma once
// AnimationPlayer: plays named animations, driven by the frame delta in process() (so it
// stops while its node is paused, and runs headless like everything else).
//
// play() of the animation already playing keeps its place (and only turns its direction);
// a new animation, or a finished one, starts from its first key (its end when backwards).
// Keys at the start position take effect on the first advance, so advance(0) right after
// play() shows the first frame at once. A non-looping animation that reaches its end stops
// there and emits animation_finished with its name; a looping one never finishes.

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class AnimationPlayer : public Node {
  public:
    AnimationPlayer() : Node("AnimationPlayer") {}
    explicit AnimationPlayer(std::string name) : Node(std::move(name)) {}

    // Adds (or replaces) an animation and returns it for filling in.
    Animation& add_animation(const std::string& name, Animation animation = Animation());
    bool has_animation(const std::string& name) const { return animations_.count(name) != 0; }
    Animation* get_animation(const std::string& name);

    // An empty name resumes the last animation. An unknown name is ignored; it is reported the
    // first time a player of that name asks for it in the run.
    void play(const std::string& name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name = "") { play(name, -1.0, true); }
    // Stops and goes back to the start.
    void stop();
    // Stops where it is; play() resumes.
    void pause() { playing_ = false; }

    // Moves the playhead by `delta_sec` (times speed) now, applying keys and calls.
    void advance(double delta_sec);
    // Jumps to `time_sec` without calling methods; `update` applies the values there.
    void seek(double time_sec, bool update = false);

    bool is_playing() const { return playing_; }
    // The playing animation's name; "" when nothing plays.
    std::string get_current_animation() const { return playing_ ? assigned_ : std::string(); }
    const std::string& get_assigned_animation() const { return assigned_; }
    double get_current_animation_position() const { return position_; }
    double get_current_animation_length() const;
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = scale; }

    Signal<const std::string&> animation_finished;

  protected:
    void process(double delta) override;

  private:
    const Animation* current() const { return current_; }

    std::map<std::string, Animation> animations_;
    std::string assigned_;
    // The entry of assigned_, kept so a frame finds it without a look-up by name (entries of the
    // map never move, and none is ever taken out).
    const Animation* current_ = nullptr;
    double position_ = 0.0;
    double custom_speed_ = 1.0;
    double speed_scale_ = 1.0;
    bool playing_ = false;
    // The start position's keys are still due.
    bool start_pending_ = false;
    // Bumped by every play/stop so an advance notices that a method call changed course.
    uint64_t session_ = 0;
};

}  // namespace engine
