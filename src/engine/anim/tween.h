#pragma once
// Tween: a little script of timed changes bound to a node. Steps run one after another;
// steps added while parallel (set_parallel, or parallel() for the next step) run together
// with the step before them. A property step eases a value from what its getter reads when
// the step starts to a final value, through a setter; a callback step calls once; an
// interval waits.
//
// The tween runs once per frame after the nodes' processing, only while its node can
// process: it pauses with a pausable node and keeps running in a paused tree when its node
// always processes. It dies with its node. `finished` fires once at the end; kill() stops it
// without that signal.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/color.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"

namespace engine {

class Tween : public Object {
  public:
    // One step. The setters return the step for chaining.
    class Tweener {
      public:
        Tweener& set_delay(double delay_sec);
        Tweener& set_trans(TransitionType transition);
        Tweener& set_ease(EaseType ease);

      private:
        friend class Tween;
        double delay = 0.0;
        double duration = 0.0;
        TransitionType transition = TransitionType::LINEAR;
        EaseType ease = EaseType::IN_OUT;
        std::function<void()> start;        // reads the start value
        std::function<void(double)> apply;  // eased progress 0..1
        std::function<void()> callback;     // a callback step
        bool started = false;
        bool done = false;
    };

    // Runs with `node` (in its tree, or the current tree while it is not in one yet).
    static std::shared_ptr<Tween> create(Node& node);

    template <class T>
    Tweener& tween_property(std::function<T()> getter, std::function<void(T)> setter, T final_value,
                            double duration_sec) {
        auto from = std::make_shared<T>();
        Tweener& t = add_step(duration_sec);
        t.start = [getter, from] { *from = getter(); };
        t.apply = [setter, from, final_value](double p) {
            setter(interpolate(*from, final_value, p));
        };
        return t;
    }
    // Calls `method` with values eased from `from` to `to`.
    Tweener& tween_method(std::function<void(double)> method, double from, double to,
                          double duration_sec);
    Tweener& tween_callback(std::function<void()> callback);
    Tweener& tween_interval(double duration_sec);

    // Defaults for the steps added after the call.
    Tween& set_trans(TransitionType transition);
    Tween& set_ease(EaseType ease);
    // All following steps run together with the step before them (until chain()).
    Tween& set_parallel(bool parallel = true);
    // The next step runs together with the step before it.
    Tween& parallel();
    // The next step starts after the steps before it.
    Tween& chain();

    void kill();
    bool is_running() const { return !killed_ && !finished_; }
    bool is_valid() const { return !killed_; }

    Signal<> finished;

    // Advances by `delta` seconds if the bound node can process (the tree's per-frame update
    // calls this). False once the tween is over.
    bool step(double delta);

    static double interpolate(double a, double b, double p) { return a + (b - a) * p; }
    static Vector2 interpolate(const Vector2& a, const Vector2& b, double p) {
        return a.lerp(b, p);
    }
    static Color interpolate(const Color& a, const Color& b, double p) {
        return a.lerp(b, static_cast<float>(p));
    }

  private:
    Tweener& add_step(double duration_sec);
    // Runs the current group for `time` seconds; returns the time left over once the group
    // is complete, or a negative value while it still runs.
    double run_group(std::vector<std::unique_ptr<Tweener>>& group, double time);

    ObjectRef<Node> node_;
    std::vector<std::vector<std::unique_ptr<Tweener>>> groups_;
    size_t current_ = 0;
    double group_time_ = 0.0;
    TransitionType default_transition_ = TransitionType::LINEAR;
    EaseType default_ease_ = EaseType::IN_OUT;
    bool parallel_all_ = false;
    bool parallel_next_ = false;
    bool chain_next_ = false;
    bool killed_ = false;
    bool finished_ = false;
};

}  // namespace engine
