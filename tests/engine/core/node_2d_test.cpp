#include "engine/core/node_2d.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace engine {
namespace {

struct Link {
    Vector2 position;
    Vector2 scale{1.0, 1.0};
    double rotation = 0.0;
};

// A point taken up a chain one link at a time: scaled, turned, moved.
Vector2 up_the_chain(Vector2 p, const std::vector<Link>& links) {
    for (const Link& l : links) {
        const Vector2 scaled = p * l.scale;
        p = l.position + (l.rotation != 0.0 ? scaled.rotated(l.rotation) : scaled);
    }
    return p;
}

bool same_bits(const Vector2& a, const Vector2& b) {
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
           std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

// Links that only move are taken in a shortcut; the points must still come out bit for bit,
// down to the sign of a zero.
TEST(Node2D, PointsGoUpTheChainBitForBit) {
    const double nz = -0.0;
    struct Case {
        const char* what;
        std::vector<Link> links;  // the point's own node first
    };
    const std::vector<Case> cases = {
        {"-0 under links at the origin", {{}, {}, {}}},
        {"-0 position, then the origin", {{{nz, nz}}, {}, {{nz, 0.0}}}},
        {"moves that cancel", {{{2.0, -3.0}}, {{-2.0, 3.0}}, {}}},
        {"mirrored and turned between moves",
         {{}, {{5.0, nz}, {-1.0, 1.0}}, {{}, {1.0, 1.0}, 0.5}, {}, {{nz, nz}}}},
        {"scaled at the origin", {{{0.0, 0.0}, {2.0, 0.5}}, {}}},
    };
    const std::vector<Vector2> points = {{nz, nz}, {0.0, nz}, {-2.0, 3.0}, {1.5, -0.25}};
    for (const Case& c : cases) {
        Node2D root("Root");
        Node2D* node = &root;
        for (size_t k = c.links.size(); k-- > 0;) {
            if (k + 1 < c.links.size()) node = node->make_child<Node2D>("Link");
            node->set_position(c.links[k].position);
            node->set_scale(c.links[k].scale);
            node->set_rotation(c.links[k].rotation);
        }
        std::vector<Vector2> placed = points;
        node->to_global_in_place(placed.data(), placed.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 expected = up_the_chain(points[i], c.links);
            EXPECT_TRUE(same_bits(placed[i], expected)) << c.what << ", point " << i;
            EXPECT_TRUE(same_bits(node->to_global(points[i]), expected))
                << c.what << ", point " << i;
        }
    }
}

// A kept global value is dropped by every move above it, however deep it sits and whether or
// not the links between keep anything themselves.
TEST(Node2D, KeptGlobalsFollowEveryMoveAbove) {
    Node2D root("Root");
    auto* holder = root.make_child<Node2D>("Holder");
    auto* plain = holder->make_child<Node>("Plain");
    auto* mid = plain->make_child<Node2D>("Mid");
    auto* leaf = mid->make_child<Node2D>("Leaf");
    leaf->set_position({1.0, 0.0});
    for (int k = 1; k <= 3; ++k) {
        holder->set_position({10.0 * k, 0.0});
        EXPECT_EQ(leaf->get_global_position(), mid->to_global(leaf->get_position())) << k;
        holder->set_scale({1.0, 2.0 * k});
        EXPECT_EQ(leaf->get_global_scale(), Vector2(1.0, 2.0 * k)) << k;
        mid->set_rotation(0.5 * k);
        EXPECT_EQ(leaf->get_global_rotation(), 0.5 * k) << k;
    }
}

}  // namespace
}  // namespace engine
