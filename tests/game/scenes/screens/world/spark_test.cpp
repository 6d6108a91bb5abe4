/*
 * Emits impacts on a match field's event bus and looks at the sparks that turn up in its
 * container, one for each impact and at its position. One spark is then stepped frame by frame to
 * its end, and a last impact with the flag set takes the same path.
 */
#include "game/scenes/screens/world/spark.h"

#include <gtest/gtest.h>

#include "field_marks.h"
#include "match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::marks_of;

TEST(Spark, EveryImpactThrowsASparkThatPlaysOnceAndGoes) {
    testing::MatchField field;
    field.services.events->impact_received.emit({300.0, 120.0}, false);
    field.services.events->impact_received.emit({310.0, 130.0}, false);

    auto sparks = marks_of<Spark>(field.container);
    ASSERT_EQ(sparks.size(), 2u) << "each impact has its own spark";
    EXPECT_EQ(sparks[0]->get_position(), Vector2(300.0, 120.0));
    EXPECT_EQ(sparks[1]->get_position(), Vector2(310.0, 130.0));
    ASSERT_NE(sparks[0]->get_texture(), nullptr);
    EXPECT_EQ(sparks[0]->get_frame_size(), Vector2(16.0, 16.0));

    // The reference turns false once the spark is freed, which ends the loop below; the 120-frame
    // cap ends it if the spark stays.
    engine::ObjectRef<Spark> first = sparks[0];
    int last_frame = first->get_frame();
    EXPECT_EQ(last_frame, 0);
    int frames = 0;
    while (first && frames < 120) {
        EXPECT_GE(first->get_frame(), last_frame) << "frames play forward";
        // Read before the step, because the step may free the spark.
        last_frame = first->get_frame();
        field.step();
        ++frames;
    }
    EXPECT_FALSE(first) << "the spark frees itself";
    EXPECT_EQ(last_frame, Spark::FRAME_COUNT - 1) << "its last frame was shown";
    EXPECT_LE(frames, int(Spark::DURATION * 60) + 2);
    EXPECT_TRUE(marks_of<Spark>(field.container).empty());

    field.services.events->impact_received.emit({200.0, 100.0}, true);
    ASSERT_EQ(marks_of<Spark>(field.container).size(), 1u) << "a high impact throws one too";
    field.step(60);
    EXPECT_TRUE(marks_of<Spark>(field.container).empty());
}

}  // namespace
}  // namespace game
