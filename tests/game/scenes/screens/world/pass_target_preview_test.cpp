/*
 * Checks the arrow shown while a pass target is being picked, from its geometry to its lifetime.
 * Each test asks the container for a preview and reads the named Line children back through
 * marks_of, converting their points to field coordinates. The container keeps at most one preview:
 * a new request frees the old one at once, and the preview stays until it is replaced or cleared.
 */
#include "game/scenes/screens/world/pass_target_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_marks.h"
#include "match_field.h"

namespace game {
namespace {

using engine::Line;
using engine::Vector2;
using testing::expect_point;
using testing::marks_of;
using testing::ring_centre;
using testing::ring_radius;

// The marks' points are relative to the preview node. Adding its position is enough only while the
// preview is neither rotated nor scaled.
Vector2 on_field(const PassTargetPreview* preview, const Vector2& local) {
    return preview->get_position() + local;
}

TEST(PassTargetPreview, ArrowFromThePasserToTheTarget) {
    testing::MatchField field;
    Player* passer = field.home[3];
    passer->set_position({300.0, 200.0});
    PassTargetPreview* preview =
        field.container->show_command_pass_target_preview(passer, {400.0, 200.0}, field.home[5]);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->get_parent(), field.container);
    EXPECT_EQ(preview->get_name(), "CommandPassTargetPreview");
    expect_point(preview->get_position(), {350.0, 200.0}, "at the midpoint");
    EXPECT_FALSE(preview->is_z_relative());
    EXPECT_EQ(preview->get_global_z_index(), 82);

    const auto line = marks_of<Line>(preview, "PassLine");
    ASSERT_EQ(line.size(), 1u);
    // The preview sits at x = 350, so this point is stored as (-50, 0) and the far end as (50, 0).
    expect_point(on_field(preview, line[0]->get_points().front()), {300.0, 200.0}, "from");
    expect_point(on_field(preview, line[0]->get_points().back()), {400.0, 200.0}, "to");
    EXPECT_EQ(line[0]->get_width(), 2.2);
    EXPECT_EQ(line[0]->get_default_color(), PassTargetPreview::LINE_COLOR);

    // d = 100: the head is 16 long and 5.5 wide each side.
    const auto head = marks_of<Line>(preview, "ArrowHead");
    ASSERT_EQ(head.size(), 2u);
    // The barbs end 16 behind the tip, at 400 - 16 = 384, and 5.5 to either side of y = 200. For
    // an arrow along +x the first barb lies on the +y side.
    expect_point(on_field(preview, head[0]->get_points().back()), {384.0, 205.5}, "left barb");
    expect_point(on_field(preview, head[1]->get_points().back()), {384.0, 194.5}, "right barb");
    EXPECT_EQ(head[0]->get_width(), 2.0);

    const auto source_ring = marks_of<Line>(preview, "SourceRing");
    const auto target_ring = marks_of<Line>(preview, "TargetRing");
    ASSERT_EQ(source_ring.size(), 1u);
    ASSERT_EQ(target_ring.size(), 1u);
    expect_point(on_field(preview, ring_centre(source_ring[0])), {300.0, 200.0}, "source ring");
    EXPECT_NEAR(ring_radius(source_ring[0]), 7.0, 1e-9);
    expect_point(on_field(preview, ring_centre(target_ring[0])), {400.0, 200.0}, "target ring");
    EXPECT_NEAR(ring_radius(target_ring[0]), 10.0, 1e-9);
    EXPECT_EQ(target_ring[0]->get_default_color(), PassTargetPreview::TARGET_COLOR);

    // The reference turns false when the node is freed, so the check after 120 frames does not
    // touch a dead pointer.
    engine::ObjectRef<PassTargetPreview> kept = preview;
    field.step(120);
    ASSERT_TRUE(kept) << "stays until cleared";
    EXPECT_EQ(kept->get_modulate().a, 1.0f) << "without fading";
}

TEST(PassTargetPreview, ArrowHeadSizeIsClampedAndMissingWhenTooNear) {
    struct Case {
        double distance;
        size_t barbs;
        double length;
        double half_width;
    };
    // These sizes fit a length of 0.16 d held to 8..16 and a half width of 0.055 d held to 4..8.
    // At 60 that gives 9.6 and 3.3, the latter raised to 4; at 200 it gives 32 and 11, cut to 16
    // and 8. Below 8 there is no head at all.
    const std::vector<Case> cases = {
        {7.9, 0, 0, 0}, {8.0, 2, 8.0, 4.0}, {60.0, 2, 9.6, 4.0}, {200.0, 2, 16.0, 8.0}};
    for (const auto& test : cases) {
        testing::MatchField field;
        Player* passer = field.home[3];
        passer->set_position({300.0, 200.0});
        const Vector2 target{300.0, 200.0 + test.distance};
        auto* preview = field.container->show_command_pass_target_preview(passer, target);
        const auto head = marks_of<Line>(preview, "ArrowHead");
        ASSERT_EQ(head.size(), test.barbs) << test.distance;
        // Without barbs there is no head[0] to read.
        if (head.empty()) continue;
        // Pointing down (+y): n = (-1, 0).
        expect_point(on_field(preview, head[0]->get_points().back()),
                     target + Vector2{-test.half_width, -test.length}, "barb");
    }
}

TEST(PassTargetPreview, ReplacedAndClearedAtOnce) {
    testing::MatchField field;
    Player* passer = field.home[3];
    auto* container = field.container;
    engine::ObjectRef<PassTargetPreview> first =
        container->show_command_pass_target_preview(passer, {400.0, 100.0});
    engine::ObjectRef<PassTargetPreview> second =
        container->show_command_pass_target_preview(passer, {420.0, 120.0});
    // No frame is stepped between the calls, so the old preview must be freed inside the second
    // request and not at the end of a frame.
    EXPECT_FALSE(first) << "replaced";
    ASSERT_TRUE(second);
    EXPECT_EQ(marks_of<PassTargetPreview>(container).size(), 1u);

    container->clear_command_pass_target_preview();
    EXPECT_FALSE(second);
    EXPECT_TRUE(marks_of<PassTargetPreview>(container).empty());
    container->clear_command_pass_target_preview();  // none shown: nothing to do

    engine::ObjectRef<PassTargetPreview> third =
        container->show_command_pass_target_preview(passer, {400.0, 100.0});
    EXPECT_EQ(container->show_command_pass_target_preview(nullptr, {1.0, 1.0}), nullptr);
    EXPECT_FALSE(third) << "a request without a passer still removes the shown preview";
    EXPECT_TRUE(marks_of<PassTargetPreview>(container).empty());
}

}  // namespace
}  // namespace game
