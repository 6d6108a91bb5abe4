#pragma once
// Node2D: the base of every positioned node (drawing nodes, bodies, areas, shapes).
// Holds a position, a rotation, a scale (a negative scale.x mirrors the node and its
// children), a z-index and a visibility flag. A point of the node's own space is scaled,
// then rotated, then moved by the position, and so on up through every Node2D parent; a
// plain Node in between passes its parent's transform through unchanged. Global values are
// kept once computed and dropped when the node, an ancestor or the node's place in the tree
// changes, so they are never stale and always come out of the same arithmetic.

#include "engine/core/node.h"
#include "engine/core/vector2.h"

namespace engine {

class Node2D : public Node {
  public:
    Node2D() { add_kind(KIND_NODE_2D); }
    explicit Node2D(std::string name) : Node(std::move(name)) { add_kind(KIND_NODE_2D); }

    const Vector2& get_position() const { return position_; }
    void set_position(const Vector2& position);

    double get_rotation() const { return rotation_; }
    void set_rotation(double radians);

    const Vector2& get_scale() const { return scale_; }
    void set_scale(const Vector2& scale);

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
    // Maps `count` points in place, each exactly as to_global maps it, in one walk up the chain.
    void to_global_in_place(Vector2* points, size_t count) const;

    // Kept for callers that bring transforms up to date before a query: the kept values are
    // dropped on every change already.
    void force_update_transform() {}

    // The nearest Node2D parent (skipping plain nodes), or null.
    Node2D* get_parent_2d() const;

    // Drops the kept global values of every Node2D in `node`'s subtree (the node included).
    static void drop_global_caches(Node& node);

  protected:
    // Bits of the global values kept; a subclass may keep its own in the bits from OWN_CACHE up.
    enum CacheBit : uint8_t {
        CACHE_POSITION = 1u << 0,
        CACHE_SCALE = 1u << 1,
        CACHE_ROTATION = 1u << 2,
        OWN_CACHE = 1u << 3,
    };
    // Called on collision objects and shapes when their global values are dropped.
    virtual void global_transform_dropped() {}
    bool is_cached(uint8_t bit) const { return (cached_ & bit) != 0; }
    void mark_cached(uint8_t bit) const {
        cached_ |= bit;
        if (settled_) unsettle();
    }
    // A value is kept here, or a collision object here is no longer listed as moved: the next
    // drop must come this way again.
    void unsettle() const;
    void drop_cached(uint8_t bit) const { cached_ &= static_cast<uint8_t>(~bit); }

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
    mutable uint8_t cached_ = 0;
    // Set by a drop; while it stands, nothing in this subtree keeps a global value and every
    // collision object in it is already listed as moved, so another drop has nothing to do
    // there. Whatever breaks that clears it here and in every Node2D above.
    mutable bool settled_ = false;
    mutable Vector2 global_position_;
    mutable Vector2 global_scale_;
    mutable double global_rotation_ = 0.0;
};

}  // namespace engine
