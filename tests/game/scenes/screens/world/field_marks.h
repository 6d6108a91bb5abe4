#pragma once
// Looking up the field's short-lived marks (sparks, effects, stages, previews) in tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/render/line.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game::testing {

template <class T>
std::vector<T*> marks_of(const engine::Node* parent, const std::string& name = "") {
    std::vector<T*> found;
    for (engine::Node* child : parent->get_children()) {
        auto* mark = dynamic_cast<T*>(child);
        if (mark != nullptr && (name.empty() || mark->get_name() == name)) found.push_back(mark);
    }
    return found;
}

// The centre of a ring (its points but the closing one), in its parent's coordinates.
inline engine::Vector2 ring_centre(const engine::Line* ring) {
    const auto& points = ring->get_points();
    engine::Vector2 sum;
    for (size_t i = 0; i + 1 < points.size(); ++i) sum += points[i];
    return points.size() > 1 ? sum / double(points.size() - 1) : engine::Vector2{};
}

inline double ring_radius(const engine::Line* ring) {
    return ring->get_points().front().distance_to(ring_centre(ring));
}

inline void expect_point(const engine::Vector2& actual, const engine::Vector2& expected,
                         const std::string& what, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace game::testing
