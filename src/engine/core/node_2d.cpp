#include "engine/core/node_2d.h"

namespace engine {

Node2D* Node2D::get_parent_2d() const {
    for (Node* p = get_parent(); p != nullptr; p = p->get_parent()) {
        if (auto* p2d = dynamic_cast<Node2D*>(p)) return p2d;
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
    Vector2 p = apply_local(local);
    const Node2D* parent = get_parent_2d();
    return parent != nullptr ? parent->to_global(p) : p;
}

Vector2 Node2D::to_local(const Vector2& global) const {
    const Node2D* parent = get_parent_2d();
    return unapply_local(parent != nullptr ? parent->to_local(global) : global);
}

Vector2 Node2D::get_global_position() const {
    const Node2D* parent = get_parent_2d();
    return parent != nullptr ? parent->to_global(position_) : position_;
}

void Node2D::set_global_position(const Vector2& global) {
    const Node2D* parent = get_parent_2d();
    position_ = parent != nullptr ? parent->to_local(global) : global;
}

Vector2 Node2D::get_global_scale() const {
    const Node2D* parent = get_parent_2d();
    return parent != nullptr ? parent->get_global_scale() * scale_ : scale_;
}

double Node2D::get_global_rotation() const {
    const Node2D* parent = get_parent_2d();
    return parent != nullptr ? parent->get_global_rotation() + rotation_ : rotation_;
}

}  // namespace engine
