#pragma once
// StateHandover: how an owner (a player, the ball, the match controller, the root's screens)
// swaps the node of its current state. A switch makes the new state current at once and leaves
// it here; at the end of the frame the states it replaces leave the owner first, so their exit
// work runs, and only then does the new state enter and do its entry work. An exit can thus
// never undo what its successor's entry set up (a carrier line, a jump, a tackle area, a shot
// trail). A state replaced within its own frame never enters at all.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"

namespace game {

template <class State>
class StateHandover {
public:
    // Keeps `fresh` until its hand-over; returns it.
    State* hold(std::unique_ptr<State> fresh) {
        State* raw = fresh.get();
        held_.push_back(std::move(fresh));
        return raw;
    }

    // True while a state waits for its hand-over.
    bool is_holding() const { return !held_.empty(); }

    // End of the frame: when `state` is still `current`, every other State child of `owner`
    // leaves and is freed, then `state` is added. Otherwise `state` is dropped unseen.
    void hand_over(engine::Node& owner, State* state, const engine::ObjectRef<State>& current) {
        auto it = std::find_if(held_.begin(), held_.end(),
                               [state](const auto& held) { return held.get() == state; });
        if (it == held_.end()) return;
        std::unique_ptr<State> owned = std::move(*it);
        held_.erase(it);
        if (current.get() != state) return;
        std::vector<engine::ObjectRef<engine::Node>> replaced;
        for (engine::Node* child : owner.get_children()) {
            if (dynamic_cast<State*>(child) != nullptr) replaced.emplace_back(child);
        }
        for (auto& ref : replaced) {
            if (engine::Node* child = ref.get(); child != nullptr && child->get_parent() == &owner)
                owner.remove_child(child);
        }
        // An exit that switched the owner again has made this state stale on the way.
        if (current.get() == state) owner.add_child(std::move(owned));
    }

private:
    std::vector<std::unique_ptr<State>> held_;
};

}  // namespace game
