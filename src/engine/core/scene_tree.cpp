#include "engine/core/scene_tree.h"

#include <algorithm>
#include <iostream>

#include "engine/core/clock.h"
#include "engine/input/input_event.h"

namespace engine {

namespace {
SceneTree* current_tree = nullptr;
// Deferred calls may queue more deferred calls; past this many rounds something loops.
constexpr int MAX_FLUSH_ROUNDS = 64;
// Every walk gets its own serial, so a node knows whether the walk it was stamped by still runs.
uint64_t next_walk_serial = 1;
// The trees whose walk runs now (one, unless a node steps another tree).
std::vector<SceneTree*>& walking_trees() {
    static std::vector<SceneTree*> trees;
    return trees;
}
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")), previous_current_(current_tree) {
    current_tree = this;
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    if (root_) {
        root_->propagate_exit();
        root_.reset();
    }
    if (current_tree == this) current_tree = previous_current_;
}

SceneTree* SceneTree::current() { return current_tree; }

void SceneTree::step(double delta) {
    Clock::advance(delta);
    play_delta_pending_ = delta;
    for (auto& hook : pre_frame_hooks_) hook(*this, delta);

    std::vector<std::unique_ptr<InputEvent>> events;
    events.swap(events_);
    events.swap(pending_input_);
    for (auto& event : events) {
        for (auto& hook : input_hooks_) {
            if (event->handled) break;
            hook(*event);
        }
        if (event->handled) continue;
        walk([&event](Node& n) {
            n.input(*event);
            return !event->handled;
        });
    }
    events.clear();
    events.swap(events_);

    walk(
        [delta](Node& n) {
            n.physics_process(delta);
            return true;
        },
        Node::WALK_PHYSICS);
    walk(
        [delta](Node& n) {
            n.process(delta);
            return true;
        },
        Node::WALK_PROCESS);
    for (auto& hook : frame_hooks_) hook(*this, delta);
    flush_end_of_frame();
    ++frame_;
}

void SceneTree::snapshot_walk() {
    if (walk_structure_epoch_ == Node::structure_epoch() &&
        walk_mode_epoch_ == Node::process_mode_epoch() && !walk_.empty())
        return;
    walk_structure_epoch_ = Node::structure_epoch();
    walk_mode_epoch_ = Node::process_mode_epoch();
    walk_.clear();
    walk_serial_ = next_walk_serial++;
    // The root has no parent to inherit from: it stops with the tree.
    snapshot_from(*root_, Node::ProcessMode::PAUSABLE);
    size_t next_busy[Node::WALK_CALLS] = {walk_.size(), walk_.size()};
    size_t next_always[Node::WALK_CALLS + 1] = {walk_.size(), walk_.size(), walk_.size()};
    for (size_t i = walk_.size(); i-- > 0;) {
        WalkSlot& slot = walk_[i];
        const bool always = slot.mode == Node::ProcessMode::ALWAYS;
        for (int call = 0; call < Node::WALK_CALLS; ++call) {
            slot.next_busy[call] = next_busy[call];
            slot.next_always[call] = next_always[call];
            const bool busy = (slot.idle & (1u << call)) == 0;
            if (busy) next_busy[call] = i;
            if (busy && always) next_always[call] = i;
        }
        slot.next_always[Node::WALK_CALLS] = next_always[Node::WALK_CALLS];
        if (always) next_always[Node::WALK_CALLS] = i;
    }
}

// Pre-order; returns whether `n` or a node below it has a process mode of its own. `inherited`
// is the parent's effective mode, which the node takes unless it has one of its own (the rule of
// Node::get_effective_process_mode, handed down instead of asked up).
bool SceneTree::snapshot_from(Node& n, Node::ProcessMode inherited) {
    const size_t slot = walk_.size();
    n.walk_serial_ = walk_serial_;
    n.walk_slot_ = slot;
    uint8_t idle = 0;
    for (int call = 0; call < Node::WALK_CALLS; ++call) {
        if (n.idle_in_walk_[call]) idle |= static_cast<uint8_t>(1u << call);
    }
    const Node::ProcessMode mode =
        n.process_mode_ != Node::ProcessMode::INHERIT ? n.process_mode_ : inherited;
    walk_.push_back({&n, 0, mode, false, idle, {0, 0}});
    bool below = false;
    for (size_t i = 0, count = n.get_child_count(); i < count; ++i) {
        if (snapshot_from(*n.get_child(i), mode)) below = true;
    }
    walk_[slot].end = walk_.size();
    walk_[slot].modes_below = below;
    return below || n.process_mode_ != Node::ProcessMode::INHERIT;
}

bool SceneTree::subtree_stopped(size_t slot) const {
    // Only while the snapshot still matches the tree and its modes: then every node below
    // inherits this one's mode, and stops with it.
    if (walk_[slot].modes_below || walk_structure_epoch_ != Node::structure_epoch() ||
        walk_mode_epoch_ != Node::process_mode_epoch())
        return false;
    const Node* n = walk_[slot].node;
    if (n->tree_ != this) return false;
    const Node::ProcessMode mode = n->get_effective_process_mode();
    return mode == Node::ProcessMode::DISABLED || (mode == Node::ProcessMode::PAUSABLE && paused_);
}

// Node::can_process() of the slot's node, without a call: the walks ask it of every node each
// frame. While no mode and no tree's shape has changed since the snapshot, the node is still in
// this tree with the effective mode the snapshot took; only a queued deletion is read anew.
bool SceneTree::slot_can_process(size_t slot) const {
    const Node* n = walk_[slot].node;
    if (walk_mode_epoch_ != Node::process_mode_epoch()) return n->can_process();
    if (n->queued_for_deletion_) return false;
    switch (walk_[slot].mode) {
        case Node::ProcessMode::DISABLED:
            return false;
        case Node::ProcessMode::ALWAYS:
            return true;
        default:
            return !paused_;
    }
}

// Runs `visit` on every node of the snapshot that can process, in order, until it returns false.
template <class Visit>
void SceneTree::walk(Visit&& visit, int call) {
    if (walking_) {
        // A walk started from inside another (a node stepping its own tree) keeps its own list.
        std::vector<ObjectRef<Node>> nodes;
        for (Node* n : collect_nodes()) nodes.emplace_back(n);
        for (auto& ref : nodes) {
            Node* n = ref.get();
            if (n == nullptr || !n->can_process()) continue;
            run_play_time_before(*n);
            if (!visit(*n)) break;
        }
        return;
    }
    snapshot_walk();
    walking_ = true;
    walking_trees().push_back(this);
    const uint8_t idle_bit = call >= 0 ? static_cast<uint8_t>(1u << call) : 0;
    const int always_chain = call >= 0 ? call : Node::WALK_CALLS;
    for (size_t i = 0; i < walk_.size();) {
        // Held, and no mode changed since the snapshot: a node runs only if it runs always, so
        // the walk goes from one such node with work to the next.
        if (paused_ && walk_mode_epoch_ == Node::process_mode_epoch()) {
            const WalkSlot& slot = walk_[i];
            if (slot.mode != Node::ProcessMode::ALWAYS || (slot.idle & idle_bit) != 0) {
                i = slot.next_always[always_chain];
                continue;
            }
        }
        // Most nodes have nothing to do in a call: while the tree runs they are passed by at
        // once (paused, the test below still steps over whole stopped subtrees). Until play time
        // has moved on this frame, none is passed by: the first that may run starts it.
        if ((walk_[i].idle & idle_bit) != 0 && !paused_ && play_delta_pending_ == 0.0) {
            i = walk_[i].next_busy[call];
            continue;
        }
        Node* n = walk_[i].node;
        if (n == nullptr) {
            ++i;
        } else if (slot_can_process(i)) {
            run_play_time_before(*n);
            if (!visit(*n)) break;
            // The node may have gone during its call (its slot is cleared then).
            if (idle_bit != 0 && walk_[i].node != nullptr && walk_[i].node->idle_in_walk_[call])
                walk_[i].idle |= idle_bit;
            ++i;
        } else {
            // A paused or disabled node whose subtree holds no mode of its own: nothing below
            // runs either (and nothing skipped runs code that could change that).
            i = subtree_stopped(i) ? walk_[i].end : i + 1;
        }
    }
    std::erase(walking_trees(), this);
    walking_ = false;
}

void SceneTree::run_play_time_before(const Node& n) {
    // While the tree is held only nodes that run always can run: no pausable one is coming.
    if (play_delta_pending_ == 0.0 || paused_) return;
    if (n.get_effective_process_mode() != Node::ProcessMode::PAUSABLE) return;
    Clock::advance_play(play_delta_pending_);
    play_delta_pending_ = 0.0;
}

void SceneTree::forget_walked(const Node& node) {
    for (SceneTree* tree : walking_trees()) {
        if (tree->walk_serial_ == node.walk_serial_ && node.walk_slot_ < tree->walk_.size() &&
            tree->walk_[node.walk_slot_].node == &node)
            tree->walk_[node.walk_slot_].node = nullptr;
    }
}

void SceneTree::push_input(std::unique_ptr<InputEvent> event) {
    if (event) pending_input_.push_back(std::move(event));
}

void SceneTree::call_deferred(std::function<void()> fn) {
    deferred_.push_back(Deferred{false, {}, nullptr, std::move(fn)});
}

void SceneTree::call_deferred(const Object& target, std::function<void()> fn) {
    deferred_.push_back(Deferred{true, target.life_token(), &target, std::move(fn)});
}

void SceneTree::queue_delete(Node* node) { delete_queue_.emplace_back(node); }

void SceneTree::flush_end_of_frame() {
    for (int round = 0; round < MAX_FLUSH_ROUNDS; ++round) {
        if (deferred_.empty() && delete_queue_.empty()) return;
        // The buffers go back and forth between frames, so a frame allocates nothing here.
        std::vector<Deferred> calls;
        calls.swap(calls_);
        calls.swap(deferred_);
        for (auto& call : calls) {
            if (call.bound) {
                if (call.target.expired()) continue;
                auto* node = dynamic_cast<const Node*>(call.target_ptr);
                if (node != nullptr && node->is_queued_for_deletion()) continue;
            }
            call.fn();
        }
        calls.clear();
        calls.swap(calls_);
        std::vector<ObjectRef<Node>> doomed;
        doomed.swap(doomed_);
        doomed.swap(delete_queue_);
        for (auto& ref : doomed) {
            Node* node = ref.get();
            if (node == nullptr) continue;
            if (Node* parent = node->get_parent()) {
                std::unique_ptr<Node> owned = parent->remove_child(node);
                owned.reset();
            } else if (node == root_.get()) {
                std::cerr << "queue_free: the tree's root cannot be freed\n";
            } else {
                // A node without a parent is owned by whoever made it; it only stops running.
            }
        }
        doomed.clear();
        doomed.swap(doomed_);
    }
    std::cerr << "scene tree: deferred calls keep queueing more; the rest waits for the next frame\n";
}

std::vector<Node*> SceneTree::collect_nodes() const {
    std::vector<Node*> out;
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        for (size_t i = n->get_child_count(); i-- > 0;) stack.push_back(n->get_child(i));
    }
    return out;
}

const std::vector<Node*>& SceneTree::group_members(const std::string& group) const {
    GroupMembers& members = group_members_[group];
    if (members.structure_epoch != Node::structure_epoch() ||
        members.group_epoch != Node::group_epoch()) {
        members.nodes.clear();
        for (Node* n : collect_nodes()) {
            if (n->is_in_group(group)) members.nodes.push_back(n);
        }
        members.structure_epoch = Node::structure_epoch();
        members.group_epoch = Node::group_epoch();
    }
    return members.nodes;
}

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& group) const {
    return group_members(group);
}

Node* SceneTree::get_first_node_in_group(const std::string& group) const {
    for (Node* n : group_members(group)) {
        if (!n->is_queued_for_deletion()) return n;
    }
    return nullptr;
}

void SceneTree::call_group(const std::string& group, const std::function<void(Node*)>& fn) const {
    std::vector<ObjectRef<Node>> nodes;
    for (Node* n : get_nodes_in_group(group)) nodes.emplace_back(n);
    for (auto& ref : nodes) {
        if (Node* n = ref.get()) fn(n);
    }
}

}  // namespace engine
