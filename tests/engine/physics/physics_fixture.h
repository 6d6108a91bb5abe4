/*
 * Gives each test a SceneTree of its own and builds collision objects in it, each with a single
 * CollisionShape child. The overload without a parent forwards to the other with the tree's root,
 * so both kinds of placement follow the same order: position, layer, then shape.
 */
#pragma once
// A tree with helpers that place bodies and areas with one shape each.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/circle_shape.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/rectangle_shape.h"

namespace engine {

class PhysicsFixture : public ::testing::Test {
  protected:
    template <class T>
    T* place(Node* parent, Vector2 position, std::shared_ptr<Shape> shape, uint32_t layer = 1) {
        T* obj = parent->make_child<T>();
        obj->set_position(position);
        obj->set_collision_layer(layer);
        // T is a template parameter, so without the word template the compiler would read the < as
        // less-than.
        obj->template make_child<CollisionShape>(std::move(shape));
        return obj;
    }
    template <class T>
    T* place(Vector2 position, std::shared_ptr<Shape> shape, uint32_t layer = 1) {
        return place<T>(tree.get_root(), position, std::move(shape), layer);
    }
    static std::shared_ptr<Shape> circle(double r) { return std::make_shared<CircleShape>(r); }
    static std::shared_ptr<Shape> rect(double w, double h) {
        return std::make_shared<RectangleShape>(Vector2(w, h));
    }
    void step() { tree.step(1.0 / 60); }

    SceneTree tree;
};

}  // namespace engine
