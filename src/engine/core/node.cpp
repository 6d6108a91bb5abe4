/*
 * Keeps a node tree whose links own their children, and runs the lifecycle hooks over it. Adding
 * links the child first and then makes two passes over its subtree, enter and then ready; removing
 * runs the exit pass while the child is still attached and only then unlinks it. Hooks may change
 * the tree, so these passes walk weak handles and check each child again before stepping into it.
 * Static epoch counters, shared by all trees, tell caches elsewhere that they are out of date.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <iostream>

#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"

namespace engine {

Node::Node() = default;
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first, last to first, so siblings added later never outlive earlier ones.
    while (!children_.empty()) children_.pop_back();
    if (walk_serial_ != 0) SceneTree::forget_walked(*this);
}

void Node::add_child_node(std::unique_ptr<Node> child) {
    if (!child) return;
    if (child->parent_ != nullptr) {
        std::cerr << "add_child: node '" << child->name_ << "' already has a parent\n";
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    // Moved before any lifecycle hook runs, so a mode the child cached as a root is resolved again
    // through its new parent when enter_tree() asks for it.
    ++process_mode_epoch_;
    ++structure_epoch_;
    Node2D::drop_global_caches(*raw);
    if (raw->name_.empty()) raw->name_ = "Node" + std::to_string(raw->get_instance_id());
    children_.push_back(std::move(child));
    // The whole subtree enters before the first ready(), so ready() can count on descendants that
    // know their tree.
    if (tree_ != nullptr) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
}

// The child is dereferenced only once it is found in the list, so null or a stranger's pointer
// just gives null. The caller owns the result; ignoring it destroys the child with its subtree.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto find = [this, child] {
        return std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    };
    if (find() == children_.end()) return nullptr;
    if (child->tree_ != nullptr) child->propagate_exit();
    // exit_tree() may have changed the children; look the child up again.
    auto it = find();
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // Dropped while still attached, so a shape can tell its body it has gone.
    Node2D::drop_global_caches(*owned);
    owned->parent_ = nullptr;
    // Comes after the exit hooks and the unlinking: a mode cached by exit_tree() through the old
    // parent must not outlive the move.
    ++process_mode_epoch_;
    ++structure_epoch_;
    return owned;
}

// Refusing a descendant as the new parent prevents a cycle of nodes owning each other. Within a
// tree the exit and enter hooks still run, but ready_done_ stays set, so ready() does not repeat.
// A node without a parent is left alone, since there is no owner here to take it from. The node
// becomes the last child of its new parent.
void Node::reparent(Node* new_parent) {
    if (new_parent == nullptr || new_parent == parent_ || is_ancestor_of(new_parent) || new_parent == this) return;
    std::unique_ptr<Node> self;
    if (parent_ != nullptr) {
        // Leave the tree quietly: a reparented node keeps its state and does not ready() again.
        self = parent_->remove_child(this);
    }
    if (!self) return;
    new_parent->add_child_node(std::move(self));
}

std::vector<Node*> Node::get_children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::get_index() const {
    if (parent_ == nullptr) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index counts positions after the child is taken out: moving A to 2 in A B C D gives B C A D,
// and 9 is cut to 3, the end. No lifecycle hooks run.
void Node::move_child(Node* child, size_t to_index) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    to_index = std::min(to_index, children_.size());
    ++structure_epoch_;
    children_.insert(children_.begin() + static_cast<long>(to_index), std::move(owned));
}

// Direct children win over deeper matches. Below them the search goes branch by branch, so a deep
// match under the first child beats a shallower one under the second.
Node* Node::find_child(const std::string& name, bool recursive) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    if (recursive) {
        for (const auto& c : children_) {
            if (Node* found = c->find_child(name, true)) return found;
        }
    }
    return nullptr;
}

// Empty parts and "." stay in place, so "" gives this node and "/a" is the same as "a". For "../b"
// the first part climbs to the parent and the second looks for b there; climbing above a root
// gives null.
Node* Node::get_node_or_null(const std::string& path) const {
    const Node* at = this;
    size_t start = 0;
    while (at != nullptr && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            at = at->parent_;
        } else if (!part.empty() && part != ".") {
            const Node* next = nullptr;
            for (const auto& c : at->children_) {
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
            }
            at = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(at);
}

bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node != nullptr ? node->parent_ : nullptr; p != nullptr; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    groups_.push_back(group);
    ++group_epoch_;
}

void Node::remove_from_group(const std::string& group) {
    if (std::erase(groups_, group) != 0) ++group_epoch_;
}

bool Node::is_in_group(const std::string& group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::set_process_mode(ProcessMode mode) {
    process_mode_ = mode;
    ++process_mode_epoch_;
}

// The cached epoch starts at 0 and the shared one at 1, so the first call computes. The recursion
// also fills the parents' caches, so a sibling asking next stops at the parent.
Node::ProcessMode Node::get_effective_process_mode() const {
    if (effective_mode_epoch_ != process_mode_epoch_) {
        if (process_mode_ != ProcessMode::INHERIT)
            effective_mode_ = process_mode_;
        else
            effective_mode_ =
                parent_ != nullptr ? parent_->get_effective_process_mode() : ProcessMode::PAUSABLE;
        effective_mode_epoch_ = process_mode_epoch_;
    }
    return effective_mode_;
}

bool Node::can_process() const {
    if (tree_ == nullptr || queued_for_deletion_) return false;
    switch (get_effective_process_mode()) {
        case ProcessMode::DISABLED: return false;
        case ProcessMode::ALWAYS: return true;
        default: return !tree_->is_paused();
    }
}

// The flag makes repeated calls harmless: the node is queued once. Without a tree it stays clear,
// so a later call can still succeed.
void Node::queue_free() {
    if (queued_for_deletion_) return;
    SceneTree* tree = tree_ != nullptr ? tree_ : SceneTree::current();
    if (tree == nullptr) {
        std::cerr << "queue_free: no scene tree for node '" << name_ << "'\n";
        return;
    }
    queued_for_deletion_ = true;
    tree->queue_delete(this);
}

// With no tree to run it, `fn` is dropped without a message.
void Node::call_deferred(std::function<void()> fn) {
    SceneTree* tree = tree_ != nullptr ? tree_ : SceneTree::current();
    if (tree != nullptr) tree->call_deferred(*this, std::move(fn));
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    if (has_kind(KIND_COLLISION_OBJECT)) bump_collision_membership();
    enter_tree();
    // Children may be added or removed by enter_tree(); walk a snapshot of handles.
    std::vector<ObjectRef<Node>> kids;
    for (const auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        // A child added by enter_tree() has already entered through add_child_node(), as tree_ was
        // set before the hook; the null check keeps it from entering twice.
        if (Node* c = k.get(); c != nullptr && c->parent_ == this && c->tree_ == nullptr) c->propagate_enter(tree);
    }
}

void Node::propagate_ready() {
    std::vector<ObjectRef<Node>> kids;
    for (const auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (Node* c = k.get(); c != nullptr && c->parent_ == this && c->tree_ != nullptr) c->propagate_ready();
    }
    // A child's ready() may have taken this node out of the tree; its own ready() then waits for
    // the next entry.
    if (!ready_done_ && tree_ != nullptr) {
        ready_done_ = true;
        ready();
    }
}

void Node::propagate_exit() {
    std::vector<ObjectRef<Node>> kids;
    for (const auto& c : children_) kids.emplace_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Node* c = it->get(); c != nullptr && c->tree_ != nullptr) c->propagate_exit();
    }
    exit_tree();
    // Cleared after exit_tree(), so the hook can still reach the tree, but before tree_exited,
    // whose listeners see the node outside.
    tree_ = nullptr;
    if (has_kind(KIND_COLLISION_OBJECT)) bump_collision_membership();
    tree_exited.emit();
}

}  // namespace engine
