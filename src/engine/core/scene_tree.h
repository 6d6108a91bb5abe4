#pragma once
// SceneTree: owns the root node and runs the frame.
//
// One frame (step): input events pass the input hooks, then the nodes; physics_process and
// then process run over the tree in pre-order for every node that can process; frame hooks
// run (the physics areas update there); then deferred calls and frees are flushed, also
// while paused. Global singleton nodes are added to the root before the game's root node,
// so they are processed first.
//
// The frame advances the Clock's tick counter first, and its play time just before the first
// pausable node of the frame runs: a frame in which the tree stays paused adds no play time,
// and one in which it is unpaused on the way (a menu closing) adds the whole frame.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"

namespace engine {

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The running tree (the last one constructed and not yet destroyed), or null.
    static SceneTree* current();

    Node* get_root() const { return root_.get(); }

    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    // Runs one frame of `delta` seconds. Advances the Clock's ticks by delta first, its play
    // time by delta once a pausable node runs in the frame.
    void step(double delta);
    int64_t get_frame() const { return frame_; }

    // Raw input for this frame; delivered at the start of the next step().
    void push_input(std::unique_ptr<InputEvent> event);
    // An input hook sees every raw event before the nodes; it may mark the event handled.
    using InputHook = std::function<void(InputEvent&)>;
    void add_input_hook(InputHook hook) { input_hooks_.push_back(std::move(hook)); }

    // Called every frame after processing (physics area updates, per-frame services).
    using FrameHook = std::function<void(SceneTree&, double)>;
    void add_frame_hook(FrameHook hook) { frame_hooks_.push_back(std::move(hook)); }
    // Called at the very start of each frame, before input (per-frame input state).
    void add_pre_frame_hook(FrameHook hook) { pre_frame_hooks_.push_back(std::move(hook)); }

    // Deferred calls run at the end of the frame in order; one bound to a node is dropped when
    // the node is freed or queued for freeing first.
    void call_deferred(std::function<void()> fn);
    void call_deferred(const Object& target, std::function<void()> fn);

    // Groups.
    std::vector<Node*> get_nodes_in_group(const std::string& group) const;
    Node* get_first_node_in_group(const std::string& group) const;
    void call_group(const std::string& group, const std::function<void(Node*)>& fn) const;

    void quit(int exit_code = 0) {
        quit_requested_ = true;
        exit_code_ = exit_code;
    }
    bool is_quit_requested() const { return quit_requested_; }
    int get_exit_code() const { return exit_code_; }

    // Nodes in pre-order (the processing order).
    std::vector<Node*> collect_nodes() const;

private:
    const std::vector<Node*>& group_members(const std::string& group) const;
    friend class Node;
    void queue_delete(Node* node);
    void flush_end_of_frame();
    // The frame's walks visit a snapshot of the tree taken when they start: nodes added on the
    // way wait for the next walk, and a node destroyed on the way drops out of it.
    void snapshot_walk();
    bool snapshot_from(Node& n, Node::ProcessMode inherited);
    bool subtree_stopped(size_t slot) const;
    bool slot_can_process(size_t slot) const;
    // `call` names the node call the walk makes (Node::WalkCall), or is -1 for another visit.
    template <class Visit>
    void walk(Visit&& visit, int call = -1);
    static void forget_walked(const Node& node);
    // Called before `n` runs: the first pausable node of a frame starts the frame's play time.
    void run_play_time_before(const Node& n);

    struct Deferred {
        bool bound = false;
        std::weak_ptr<void> target;
        const Object* target_ptr = nullptr;
        std::function<void()> fn;
    };

    std::unique_ptr<Node> root_;
    bool paused_ = false;
    int64_t frame_ = 0;
    // The frame's delta, until play time has been advanced by it.
    double play_delta_pending_ = 0.0;
    std::vector<std::unique_ptr<InputEvent>> pending_input_;
    std::vector<InputHook> input_hooks_;
    std::vector<FrameHook> frame_hooks_;
    std::vector<FrameHook> pre_frame_hooks_;
    std::vector<Deferred> deferred_;
    std::vector<ObjectRef<Node>> delete_queue_;
    // One node of the snapshot: where its subtree ends, whether a node below has a mode of its
    // own, its effective process mode when the snapshot was taken, a bit per node call it has
    // been seen to have nothing to do in, and for each call the next slot after it that had
    // something to do when the snapshot was taken (a node once idle stays idle, so no walk that
    // jumps there passes a node with work). The node reads null once it is destroyed.
    struct WalkSlot {
        Node* node = nullptr;
        size_t end = 0;
        Node::ProcessMode mode = Node::ProcessMode::INHERIT;
        bool modes_below = false;
        uint8_t idle = 0;
        size_t next_busy[Node::WALK_CALLS] = {0, 0};
        // While the tree is held only nodes that run always can run: the next such slot with
        // work in each call, and for the input walk (the last entry) the next such slot at all.
        size_t next_always[Node::WALK_CALLS + 1] = {0, 0, 0};
    };
    std::vector<WalkSlot> walk_;
    // The members of each group asked for, in tree order, while no tree's shape and no group
    // has changed: the field, the command mode and the HUD ask for theirs many times a frame.
    struct GroupMembers {
        uint64_t structure_epoch = 0;
        uint64_t group_epoch = 0;
        std::vector<Node*> nodes;
    };
    mutable std::unordered_map<std::string, GroupMembers> group_members_;
    uint64_t walk_serial_ = 0;
    // The snapshot stands until the shape of the tree changes.
    uint64_t walk_structure_epoch_ = 0;
    uint64_t walk_mode_epoch_ = 0;
    bool walking_ = false;
    std::vector<std::unique_ptr<InputEvent>> events_;
    std::vector<Deferred> calls_;
    std::vector<ObjectRef<Node>> doomed_;
    bool quit_requested_ = false;
    int exit_code_ = 0;
    SceneTree* previous_current_ = nullptr;
};

}  // namespace engine
