/*
 * Drives the on-screen stick with touch events and checks three results together: the strengths of
 * the four direction actions, the offset of the drawn knob, and which finger holds the stick. One
 * test walks a single finger through a table of offsets; the other brings in further fingers to
 * show who may take the stick.
 */
#include "game/scenes/input/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/scenes/input/touch_controls_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing::TouchControlsTest;

TEST_F(TouchControlsTest, DragsPressTheDirectionsWithTheirStrength) {
    struct Case {
        const char* name;
        Vector2 offset;
        double left, right, up, down;
        Vector2 knob;
    };
    // Each component of a unit vector at 45 degrees, about 0.7071. The offset (-40, 40) is cut to
    // length 25, giving a knob at about (-17.68, 17.68) and 17.68 / 25 = 0.7071 for left and down.
    const double diagonal = std::sqrt(0.5);
    // Strength is the knob offset divided by 25, so 12.5 up gives 0.5 and 200 is cut to 25 and
    // gives 1. Inside the dead zone the knob still follows the finger although no action is
    // pressed.
    const std::vector<Case> cases = {
        {"far right keeps full strength", {200.0, 0.0}, 0, 1, 0, 0, {25.0, 0.0}},
        {"up half way", {0.0, -12.5}, 0, 0, 0.5, 0, {0.0, -12.5}},
        {"full diagonal",
         {-40.0, 40.0},
         diagonal,
         0,
         0,
         diagonal,
         {-25.0 * diagonal, 25.0 * diagonal}},
        {"just past the dead zone", {7.0001, 0.0}, 0, 7.0001 / 25.0, 0, 0, {7.0001, 0.0}},
        {"back inside the dead zone", {0.0, 7.0}, 0, 0, 0, 0, {0.0, 7.0}},
        {"a sliver of a direction is no press", {20.0, 1.0}, 0, 20.0 / 25.0, 0, 0, {20.0, 1.0}},
    };
    // One press serves the whole table. The cases are successive drags of the same finger, so each
    // also checks that directions of the case before it have been let go.
    touch(0, true, stick_centre());
    for (const Case& c : cases) {
        drag(0, stick_centre() + c.offset);
        EXPECT_NEAR(strength("p1_left"), c.left, 1e-9) << c.name;
        EXPECT_NEAR(strength("p1_right"), c.right, 1e-9) << c.name;
        EXPECT_NEAR(strength("p1_up"), c.up, 1e-9) << c.name;
        EXPECT_NEAR(strength("p1_down"), c.down, 1e-9) << c.name;
        EXPECT_NEAR(overlay->joystick->cap_offset.x, c.knob.x, 1e-9) << c.name;
        EXPECT_NEAR(overlay->joystick->cap_offset.y, c.knob.y, 1e-9) << c.name;
    }
    touch(0, false, stick_centre() + Vector2(30.0, 0.0));
    EXPECT_EQ(overlay->joystick->active_touch_index, VirtualJoystick::NO_TOUCH);
    EXPECT_EQ(overlay->joystick->cap_offset, Vector2());
    EXPECT_FALSE(pressed("p1_right"));
}

TEST_F(TouchControlsTest, OnlyTheFirstFingerInsideTheCircleTakesTheStick) {
    touch(0, true, stick_centre() + Vector2(40.0, 0.0));
    EXPECT_EQ(overlay->joystick->active_touch_index, VirtualJoystick::NO_TOUCH) << "40 away";
    EXPECT_FALSE(pressed("p1_right"));

    // The circle's edge at 36 counts as inside. It lies beyond the knob's reach of 25, so the
    // press alone gives full strength without a drag.
    touch(1, true, stick_centre() + Vector2(0.0, 36.0));
    EXPECT_EQ(overlay->joystick->active_touch_index, 1) << "on the activation circle";
    EXPECT_DOUBLE_EQ(strength("p1_down"), 1.0);

    // Finger 2 lands well inside the circle, but finger 1 holds the stick: its press, drag and
    // release must all be ignored, and its release must not free the stick.
    touch(2, true, stick_centre() + Vector2(-20.0, 0.0));
    drag(2, stick_centre() + Vector2(-30.0, 0.0));
    touch(2, false, stick_centre());
    EXPECT_EQ(overlay->joystick->active_touch_index, 1);
    EXPECT_FALSE(pressed("p1_left"));
    EXPECT_DOUBLE_EQ(strength("p1_down"), 1.0);
}

}  // namespace
}  // namespace game
