#pragma once
// Node: the unit of the scene tree. A node owns its children (in order), is set up by its
// creator before it enters the tree, and gets one process(delta) per frame while its
// effective process mode lets it run.
//
// Lifecycle: entering the tree runs enter_tree() parent first, then ready() children first
// (ready() only on the first entry). Leaving runs exit_tree() children first. queue_free()
// frees the node at the end of the frame; a freed node is never processed or called again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"

namespace engine {

class SceneTree;
class InputEvent;

class Node : public Object {
public:
    enum class ProcessMode { INHERIT, PAUSABLE, ALWAYS, DISABLED };
    // The engine's own node kinds, set by their constructors, so per-frame code tells Node2D
    // parents, bodies, areas and shapes apart without RTTI.
    enum Kind : uint32_t {
        KIND_NODE_2D = 1u << 0,
        KIND_COLLISION_OBJECT = 1u << 1,
        KIND_AREA = 1u << 2,
        KIND_PHYSICS_BODY = 1u << 3,
        KIND_COLLISION_SHAPE = 1u << 4,
    };
    bool has_kind(uint32_t kind) const { return (kinds_ & kind) != 0; }
    // Changes whenever a collision object is made, destroyed, enters or leaves a tree, so the
    // physics can keep each tree's list of them between frames.
    static uint64_t collision_membership_epoch() { return collision_membership_epoch_; }
    // Changes whenever a node is added, removed or moved among its siblings in any tree.
    static uint64_t structure_epoch() { return structure_epoch_; }
    // Changes whenever a process mode or the shape of any tree changes.
    static uint64_t process_mode_epoch() { return process_mode_epoch_; }
    // Changes whenever a node joins or leaves a group.
    static uint64_t group_epoch() { return group_epoch_; }

    Node();
    explicit Node(std::string name);
    ~Node() override;

    // Tree structure -----------------------------------------------------------------
    const std::string& get_name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Takes ownership; returns the child. Entering and ready run when this node is in the tree.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child_node(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    // Constructs a child in place.
    template <class T, class... Args>
    T* make_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Gives up ownership of a child (exit_tree runs first when in the tree). Null when not a child.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves this node under another parent, keeping it alive (no second ready()).
    void reparent(Node* new_parent);

    Node* get_parent() const { return parent_; }
    size_t get_child_count() const { return children_.size(); }
    Node* get_child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::vector<Node*> get_children() const;
    int get_index() const;
    void move_child(Node* child, size_t to_index);
    Node* find_child(const std::string& name, bool recursive = true) const;
    // Path of child names separated by '/', with ".." for the parent. Null when not found.
    Node* get_node_or_null(const std::string& path) const;
    template <class T>
    T* get_node(const std::string& path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }
    bool is_ancestor_of(const Node* node) const;

    // Tree membership -------------------------------------------------------------------
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* get_tree() const { return tree_; }
    bool is_ready() const { return ready_done_; }

    // Groups (membership is kept while outside the tree and counts once inside).
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // Processing ------------------------------------------------------------------------
    void set_process_mode(ProcessMode mode);
    ProcessMode get_process_mode() const { return process_mode_; }
    // The mode after INHERIT is resolved (a root with INHERIT is PAUSABLE). Kept until a mode
    // or the tree's shape changes, since every node asks it every frame.
    ProcessMode get_effective_process_mode() const;
    // True when this node runs this frame given the tree's pause state.
    bool can_process() const;

    // End-of-frame work -------------------------------------------------------------------
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }
    // Runs `fn` at the end of the frame (also while paused), unless this node is freed first.
    void call_deferred(std::function<void()> fn);

    // Emitted after exit_tree when the node leaves the tree.
    Signal<> tree_exited;

protected:
    void add_kind(uint32_t kind) { kinds_ |= kind; }
    static void bump_collision_membership() { ++collision_membership_epoch_; }

    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    // Raw input events in tree order; set the event handled to stop it.
    virtual void input(InputEvent& /*event*/) {}

private:
    friend class SceneTree;

    // The frame's calls (a subclass overrides them). Node's own do nothing but note that the
    // node has nothing to do then, so the frame's walk passes it by from then on; being private,
    // they cannot be called from an override, which would then be passed by too.
    virtual void process(double /*delta*/) { idle_in_walk_[WALK_PROCESS] = true; }
    virtual void physics_process(double /*delta*/) { idle_in_walk_[WALK_PHYSICS] = true; }
    enum WalkCall : uint8_t { WALK_PHYSICS, WALK_PROCESS, WALK_CALLS };
    bool idle_in_walk_[WALK_CALLS] = {false, false};

    void add_child_node(std::unique_ptr<Node> child);
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    ProcessMode process_mode_ = ProcessMode::INHERIT;
    uint32_t kinds_ = 0;
    static inline uint64_t collision_membership_epoch_ = 1;
    static inline uint64_t structure_epoch_ = 1;
    static inline uint64_t group_epoch_ = 1;
    // Every cached effective mode older than this is worked out again.
    static inline uint64_t process_mode_epoch_ = 1;
    mutable ProcessMode effective_mode_ = ProcessMode::PAUSABLE;
    mutable uint64_t effective_mode_epoch_ = 0;
    // Where this node stands in its tree's frame walk (see SceneTree::step).
    uint64_t walk_serial_ = 0;
    size_t walk_slot_ = 0;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;
};

}  // namespace engine
