#include "engine/core/node_2d.h"

#include <bit>

namespace engine {

namespace {
// Bit for bit, so that a -0 written over a 0 still counts as a change.
bool same(const Vector2& a, const Vector2& b) {
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
           std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}
bool is_plus_zero(double v) {
    return std::bit_cast<uint64_t>(v) == 0;
}
bool is_minus_zero(double v) {
    return std::bit_cast<uint64_t>(v) == std::bit_cast<uint64_t>(-0.0);
}
}  // namespace

void Node2D::set_position(const Vector2& position) {
    if (same(position, position_)) return;
    position_ = position;
    drop_global_caches(*this);
}

void Node2D::set_rotation(double radians) {
    if (std::bit_cast<uint64_t>(radians) == std::bit_cast<uint64_t>(rotation_)) return;
    rotation_ = radians;
    drop_global_caches(*this);
}

void Node2D::set_scale(const Vector2& scale) {
    if (same(scale, scale_)) return;
    scale_ = scale;
    drop_global_caches(*this);
}

void Node2D::drop_global_caches(Node& node) {
    if (node.has_kind(KIND_NODE_2D)) {
        auto& node_2d = static_cast<Node2D&>(node);
        node_2d.cached_ = 0;
        // Before the children: anything that unsettles one of them on the way unsettles this
        // node again too.
        node_2d.settled_ = true;
        if (node.has_kind(KIND_COLLISION_OBJECT | KIND_COLLISION_SHAPE))
            node_2d.global_transform_dropped();
    }
    // A body moves many times a frame, and most of its sprites keep nothing in between.
    for (size_t i = 0, n = node.get_child_count(); i < n; ++i) {
        Node* child = node.get_child(i);
        if (child->has_kind(KIND_NODE_2D) && static_cast<Node2D*>(child)->settled_) continue;
        drop_global_caches(*child);
    }
}

void Node2D::unsettle() const {
    for (const Node2D* n = this; n != nullptr && n->settled_; n = n->get_parent_2d())
        n->settled_ = false;
}

Node2D* Node2D::get_parent_2d() const {
    for (Node* p = get_parent(); p != nullptr; p = p->get_parent()) {
        if (p->has_kind(KIND_NODE_2D)) return static_cast<Node2D*>(p);
    }
    return nullptr;
}

int Node2D::get_global_z_index() const {
    if (!z_relative_) return z_index_;
    const Node2D* parent = get_parent_2d();
    return parent != nullptr ? parent->get_global_z_index() + z_index_ : z_index_;
}

bool Node2D::is_visible_in_tree() const {
    for (const Node2D* n = this; n != nullptr; n = n->get_parent_2d()) {
        if (!n->visible_) return false;
    }
    return true;
}

Vector2 Node2D::apply_local(const Vector2& p) const {
    Vector2 scaled = p * scale_;
    return position_ + (rotation_ != 0.0 ? scaled.rotated(rotation_) : scaled);
}

Vector2 Node2D::unapply_local(const Vector2& p) const {
    Vector2 d = p - position_;
    if (rotation_ != 0.0) d = d.rotated(-rotation_);
    // A zero scale collapses the node; map everything to its origin rather than divide by 0.
    return {scale_.x != 0.0 ? d.x / scale_.x : 0.0, scale_.y != 0.0 ? d.y / scale_.y : 0.0};
}

Vector2 Node2D::to_global(const Vector2& local) const {
    Vector2 p = local;
    to_global_in_place(&p, 1);
    return p;
}

void Node2D::to_global_in_place(Vector2* points, size_t count) const {
    // Most links of a chain only move (a container at the origin, a shape at its body's
    // centre): times 1 changes nothing, so only the move is added, and adding +0 changes only
    // a -0, which no point holds once a position without a -0 has been added.
    bool no_negative_zero = false;
    for (const Node2D* n = this; n != nullptr; n = n->get_parent_2d()) {
        const Vector2& at = n->position_;
        if (n->rotation_ == 0.0 && n->scale_.x == 1.0 && n->scale_.y == 1.0) {
            if (no_negative_zero && is_plus_zero(at.x) && is_plus_zero(at.y)) continue;
            for (size_t i = 0; i < count; ++i) points[i] = at + points[i];
        } else {
            for (size_t i = 0; i < count; ++i) points[i] = n->apply_local(points[i]);
        }
        no_negative_zero = !is_minus_zero(at.x) && !is_minus_zero(at.y);
    }
}

Vector2 Node2D::to_local(const Vector2& global) const {
    const Node2D* parent = get_parent_2d();
    return unapply_local(parent != nullptr ? parent->to_local(global) : global);
}

Vector2 Node2D::get_global_position() const {
    if (!is_cached(CACHE_POSITION)) {
        const Node2D* parent = get_parent_2d();
        global_position_ = parent != nullptr ? parent->to_global(position_) : position_;
        mark_cached(CACHE_POSITION);
    }
    return global_position_;
}

void Node2D::set_global_position(const Vector2& global) {
    const Node2D* parent = get_parent_2d();
    set_position(parent != nullptr ? parent->to_local(global) : global);
}

Vector2 Node2D::get_global_scale() const {
    if (!is_cached(CACHE_SCALE)) {
        const Node2D* parent = get_parent_2d();
        global_scale_ = parent != nullptr ? parent->get_global_scale() * scale_ : scale_;
        mark_cached(CACHE_SCALE);
    }
    return global_scale_;
}

double Node2D::get_global_rotation() const {
    if (!is_cached(CACHE_ROTATION)) {
        const Node2D* parent = get_parent_2d();
        global_rotation_ =
            parent != nullptr ? parent->get_global_rotation() + rotation_ : rotation_;
        mark_cached(CACHE_ROTATION);
    }
    return global_rotation_;
}

}  // namespace engine
