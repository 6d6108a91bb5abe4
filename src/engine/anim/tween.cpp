/*
 * Plays timed steps kept as a list of groups: the steps in a group run together, the groups one
 * after another. Creation registers a tween with a per-tree runner, whose frame hook steps it
 * until step() returns false. Each frame adds the delta to the time spent in the current group,
 * and time left over when a group completes flows into the next. Killing only sets a flag, so a
 * killed tween leaves the runner at its next step.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "engine/core/scene_tree.h"

namespace engine {

namespace {

// Owns the running tweens of one tree; the tree's frame hook owns the runner.
class TweenRunner {
  public:
    void add(std::shared_ptr<Tween> tween) { tweens_.push_back(std::move(tween)); }
    void step(double delta) {
        // Tweens started by a tween's callback begin next frame.
        std::vector<std::shared_ptr<Tween>> running = tweens_;
        // The copy also keeps each tween alive while it steps, and the loop valid when add() grows
        // tweens_.
        for (auto& t : running) {
            if (!t->step(delta)) std::erase(tweens_, t);
        }
    }

  private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

TweenRunner* runner_for(SceneTree& tree) {
    static std::vector<std::pair<SceneTree*, std::weak_ptr<TweenRunner>>> runners;
    std::erase_if(runners, [](const auto& e) { return e.second.expired(); });
    for (auto& [t, weak] : runners) {
        if (t == &tree) {
            if (auto r = weak.lock()) return r.get();
        }
    }
    auto runner = std::make_shared<TweenRunner>();
    // The hook's copy of the pointer keeps the runner alive; the static list holds only weak ones,
    // so a runner ends with its hook.
    tree.add_frame_hook([runner](SceneTree&, double delta) { runner->step(delta); });
    runners.emplace_back(&tree, runner);
    return runner.get();
}

}  // namespace

Tween::Tweener& Tween::Tweener::set_delay(double delay_sec) {
    delay = std::max(0.0, delay_sec);
    return *this;
}

Tween::Tweener& Tween::Tweener::set_trans(TransitionType t) {
    transition = t;
    return *this;
}

Tween::Tweener& Tween::Tweener::set_ease(EaseType e) {
    ease = e;
    return *this;
}

std::shared_ptr<Tween> Tween::create(Node& node) {
    auto tween = std::make_shared<Tween>();
    tween->node_ = &node;
    SceneTree* tree = node.get_tree() != nullptr ? node.get_tree() : SceneTree::current();
    if (tree == nullptr) {
        std::cerr << "tween: no scene tree for node '" << node.get_name()
                  << "'; the tween will not run\n";
        tween->killed_ = true;
        return tween;
    }
    runner_for(*tree)->add(tween);
    return tween;
}

Tween::Tweener& Tween::add_step(double duration_sec) {
    // chain() wins over both parallel settings, and the two one-shot flags are spent on this step.
    // With set_parallel on, A, B, chain(), C, D gives the groups {A, B} and {C, D}.
    bool join = !groups_.empty() && !chain_next_ && (parallel_all_ || parallel_next_);
    if (!join) groups_.emplace_back();
    parallel_next_ = false;
    chain_next_ = false;
    auto t = std::make_unique<Tweener>();
    t->duration = std::max(0.0, duration_sec);
    t->transition = default_transition_;
    t->ease = default_ease_;
    groups_.back().push_back(std::move(t));
    return *groups_.back().back();
}

Tween::Tweener& Tween::tween_method(std::function<void(double)> method, double from, double to,
                                    double duration_sec) {
    Tweener& t = add_step(duration_sec);
    t.apply = [method = std::move(method), from, to](double p) {
        method(interpolate(from, to, p));
    };
    return t;
}

Tween::Tweener& Tween::tween_callback(std::function<void()> callback) {
    // Zero length makes progress 1 as soon as the step is reached, which fires the callback.
    Tweener& t = add_step(0.0);
    t.callback = std::move(callback);
    return t;
}

Tween::Tweener& Tween::tween_interval(double duration_sec) {
    return add_step(duration_sec);
}

Tween& Tween::set_trans(TransitionType transition) {
    default_transition_ = transition;
    return *this;
}

Tween& Tween::set_ease(EaseType ease) {
    default_ease_ = ease;
    return *this;
}

Tween& Tween::set_parallel(bool parallel) {
    parallel_all_ = parallel;
    return *this;
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    return *this;
}

Tween& Tween::chain() {
    chain_next_ = true;
    return *this;
}

void Tween::kill() {
    killed_ = true;
}

double Tween::run_group(std::vector<std::unique_ptr<Tweener>>& group, double time) {
    double longest = 0.0;
    for (auto& t : group) {
        // Finished steps count too, since the leftover is measured from the end of the longest
        // step.
        longest = std::max(longest, t->delay + t->duration);
        if (t->done) continue;
        double local = time - t->delay;
        if (local < 0.0) continue;
        if (!t->started) {
            // The start value is read here, after any delay and the earlier groups, not when the
            // step was added.
            t->started = true;
            if (t->start) t->start();
        }
        double progress = t->duration > 0.0 ? std::min(local / t->duration, 1.0) : 1.0;
        if (t->apply) t->apply(easing::apply(t->transition, t->ease, progress));
        if (progress >= 1.0) {
            t->done = true;
            if (t->callback) t->callback();
        }
        // A callback may have killed the tween or freed its node.
        if (killed_) return -1.0;
    }
    bool all_done = std::all_of(group.begin(), group.end(), [](const auto& t) { return t->done; });
    // Steps of 0.3 and 0.5 s at time 0.6 leave 0.1 s; an exact finish gives 0, which still counts
    // as complete.
    return all_done ? std::max(0.0, time - longest) : -1.0;
}

bool Tween::step(double delta) {
    if (killed_ || finished_) return false;
    Node* node = node_.get();
    if (node == nullptr) {
        killed_ = true;
        return false;
    }
    if (!node->can_process()) {
        // Paused (or not in the tree yet) it waits; a node on its way out takes it along.
        if (!node->is_queued_for_deletion()) return true;
        killed_ = true;
        return false;
    }
    double time = group_time_ + delta;
    while (current_ < groups_.size()) {
        double left = run_group(groups_[current_], time);
        // Checked before the sign of left, because a kill also comes back as -1.
        if (killed_) return false;
        if (left < 0.0) {
            group_time_ = time;
            return true;
        }
        ++current_;
        // With groups of 0.25 and 0.5 s, a time of 0.3 starts the second group at 0.05 in the same
        // frame.
        time = left;
    }
    // Set before the signal, so handlers already see is_running() as false. A tween without steps
    // gets here the first time its node can process.
    finished_ = true;
    finished.emit();
    return false;
}

}  // namespace engine
