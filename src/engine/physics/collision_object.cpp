/*
 * Holds two process-wide lists: the live collision objects in creation order, and those that moved
 * or changed since a world last placed them. Construction and destruction maintain the first,
 * mark_moved() fills the second, and PhysicsWorld empties it while syncing its grid. The layer and
 * mask accessors translate numbers 1..32 into bits.
 */
#include "engine/physics/collision_object.h"

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

std::vector<CollisionObject*>& registry() {
    static std::vector<CollisionObject*> objects;
    return objects;
}

bool valid_layer_number(int n, const char* what) {
    if (n >= 1 && n <= 32) return true;
    std::cerr << "physics: " << what << " number " << n << " is outside 1..32\n";
    return false;
}

constexpr size_t MAX_MOVED_TRACKED = 4096;

uint32_t with_bit(uint32_t bits, int n, bool value) {
    // Number 3 gives 1u << 2, which is 4, so setting it in bits 1 yields 5. Callers check the
    // range first, as shifting by a negative count or by 32 and more is undefined.
    uint32_t bit = 1u << (n - 1);
    return value ? (bits | bit) : (bits & ~bit);
}

}  // namespace

CollisionObject::CollisionObject(std::string name) : Node2D(std::move(name)) {
    add_kind(KIND_COLLISION_OBJECT);
    registry().push_back(this);
    bump_collision_membership();
}

CollisionObject::~CollisionObject() {
    std::erase(registry(), this);
    // The flag is true exactly while the object is listed, which spares most destructors a search;
    // an entry left behind would dangle.
    if (moved_) std::erase(moved_objects(), this);
    // Worlds keep raw pointers in their member lists and gather them again when the membership
    // epoch changes.
    bump_collision_membership();
}

const std::vector<CollisionObject*>& CollisionObject::all_objects() {
    return registry();
}

std::vector<CollisionObject*>& CollisionObject::moved_objects() {
    static std::vector<CollisionObject*> moved;
    return moved;
}

void CollisionObject::mark_moved() {
    // Renewed even when the object is already listed, because area updates compare the serial to
    // decide whether they can be skipped.
    changed_at_ = ++change_serial_;
    if (moved_) return;
    std::vector<CollisionObject*>& moved = moved_objects();
    if (moved.size() >= MAX_MOVED_TRACKED) {
        // Nobody has looked for a long while (no world, or objects outside every tree): let
        // every world place everything again instead of keeping a longer list.
        for (CollisionObject* obj : moved) obj->clear_moved();
        moved.clear();
        bump_collision_membership();
    }
    moved_ = true;
    moved.push_back(this);
}

bool CollisionObject::get_collision_layer_value(int n) const {
    // The range check comes first, so a bad number is reported and reads as false without reaching
    // the shift.
    return valid_layer_number(n, "layer") && (collision_layer_ & (1u << (n - 1))) != 0;
}

void CollisionObject::set_collision_layer_value(int n, bool value) {
    if (valid_layer_number(n, "layer")) set_collision_layer(with_bit(collision_layer_, n, value));
}

bool CollisionObject::get_collision_mask_value(int n) const {
    return valid_layer_number(n, "mask") && (collision_mask_ & (1u << (n - 1))) != 0;
}

void CollisionObject::set_collision_mask_value(int n, bool value) {
    if (valid_layer_number(n, "mask")) set_collision_mask(with_bit(collision_mask_, n, value));
}

std::vector<CollisionShape*> CollisionObject::get_shape_nodes() const {
    std::vector<CollisionShape*> out;
    for (Node* child : get_children()) {
        if (!child->has_kind(KIND_COLLISION_SHAPE)) continue;
        auto* shape = static_cast<CollisionShape*>(child);
        if (!shape->is_disabled() && shape->get_shape()) {
            out.push_back(shape);
        }
    }
    return out;
}

std::vector<ShapeInstance> CollisionObject::get_global_shapes() const {
    std::vector<ShapeInstance> out;
    for_each_placed_shape([&out](const ShapeInstance& placed) {
        // Copied, because the reference points into the shape node's cache, which is overwritten
        // when the shape is placed again.
        out.push_back(placed);
        return true;
    });
    return out;
}

}  // namespace engine
