#pragma once
// Node2D: the base of every positioned node (drawing nodes, bodies, areas, shapes).
// Holds a position, a rotation, a scale (a negative scale.x mirrors the node and its
// children), a z-index and a visibility flag. A point of the node's own space is scaled,
// then rotated, then moved by the position, and so on up through every Node2D parent; a
// plain Node in between passes its parent's transform through unchanged. Transforms are
// computed on demand, so a node's global transform is never stale.

#include "engine/core/node.h"
#include "engine/core/vector2.h"

namespace engine {

class Node2D : public Node {
  public:
    Node2D() = default;
    explicit Node2D(std::string name) : Node(std::move(name)) {}

    const Vector2& get_position() const { return position_; }
    void set_position(const Vector2& position) { position_ = position; }

    double get_rotation() const { return rotation_; }
    void set_rotation(double radians) { rotation_ = radians; }

    const Vector2& get_scale() const { return scale_; }
    void set_scale(const Vector2& scale) { scale_ = scale; }

    int get_z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; }
    // When true (the default) the z-index adds to the nearest Node2D parent's.
    bool is_z_relative() const { return z_relative_; }
    void set_z_relative(bool relative) { z_relative_ = relative; }
    int get_global_z_index() const;

    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Visible and every Node2D parent visible.
    bool is_visible_in_tree() const;

    // Position in the coordinates of the tree's root, through every Node2D parent.
    Vector2 get_global_position() const;
    void set_global_position(const Vector2& global);
    // Product of the scales of this node and its Node2D parents (x < 0: mirrored).
    Vector2 get_global_scale() const;

    // Sum of the rotations of this node and its Node2D parents (radians).
    double get_global_rotation() const;

    // Maps a point from this node's local space to global space and back.
    Vector2 to_global(const Vector2& local) const;
    Vector2 to_local(const Vector2& global) const;

    // Kept for callers that bring transforms up to date before a query: nothing is cached.
    void force_update_transform() {}

    // The nearest Node2D parent (skipping plain nodes), or null.
    Node2D* get_parent_2d() const;

  private:
    // This node's own transform, without the parents'.
    Vector2 apply_local(const Vector2& p) const;
    Vector2 unapply_local(const Vector2& p) const;

    Vector2 position_;
    double rotation_ = 0.0;
    Vector2 scale_{1.0, 1.0};
    int z_index_ = 0;
    bool z_relative_ = true;
    bool visible_ = true;
};

}  // namespace engine
