/*
 * Checks how a control scheme and an action become a named input, a pressed state and a movement
 * vector. Inputs are pressed by name on the shared input singleton and read back through KeyUtils,
 * first for P1 and then for the CPU and P2 schemes, which must give nothing.
 */
#include "game/utils/key_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace game {
namespace {

using Action = KeyUtils::Action;

const Action ALL_ACTIONS[] = {Action::LEFT, Action::RIGHT, Action::UP,
                              Action::DOWN, Action::SHOOT, Action::PASS};
// Same order as ALL_ACTIONS; the test compares whole vectors, so a change of order fails as well
// as a wrong name.
const std::vector<std::string> P1_NAMES = {"p1_left", "p1_right", "p1_up",
                                           "p1_down", "p1_shoot", "p1_pass"};

class KeyUtilsTest : public ::testing::Test {
  protected:
    // The input singleton outlives each test, so it is cleared on both sides: a key left down
    // would leak into the next test.
    void SetUp() override { engine::Input::singleton().reset(); }
    void TearDown() override { engine::Input::singleton().reset(); }
    void press_all() {
        for (const auto& name : P1_NAMES) engine::Input::singleton().action_press(name);
    }
};

TEST_F(KeyUtilsTest, PlayerOneIsMappedToTheSixActions) {
    EXPECT_TRUE(KeyUtils::is_scheme_input_enabled(ControlScheme::P1));
    EXPECT_EQ(KeyUtils::get_action_name(ControlScheme::P1, Action::SHOOT), "p1_shoot");
    EXPECT_EQ(KeyUtils::get_scheme_action_names(ControlScheme::P1), P1_NAMES);

    engine::Input::singleton().action_press("p1_pass");
    EXPECT_TRUE(KeyUtils::is_action_pressed(ControlScheme::P1, Action::PASS));
    // No frame passes between the press and this check, so the action is both held and just
    // pressed.
    EXPECT_TRUE(KeyUtils::is_action_just_pressed(ControlScheme::P1, Action::PASS));
    EXPECT_FALSE(KeyUtils::is_action_pressed(ControlScheme::P1, Action::SHOOT));
    engine::Input::singleton().action_release("p1_pass");
    EXPECT_TRUE(KeyUtils::is_action_just_released(ControlScheme::P1, Action::PASS));
}

TEST_F(KeyUtilsTest, InputVectorCombinesDirectionsWithinUnitLength) {
    auto& input = engine::Input::singleton();
    input.action_press("p1_right");
    input.action_press("p1_up");
    engine::Vector2 diagonal = KeyUtils::get_input_vector(ControlScheme::P1);
    // Right and up simply added would give (1, -1), about 1.414 long; the result must be brought
    // back to 1. Up is negative y.
    EXPECT_NEAR(diagonal.length(), 1.0, 1e-9);
    EXPECT_GT(diagonal.x, 0.0);
    EXPECT_LT(diagonal.y, 0.0);

    // With all four directions down, opposite pairs cancel and the vector is zero.
    input.action_press("p1_left");
    input.action_press("p1_down");
    EXPECT_TRUE(KeyUtils::get_input_vector(ControlScheme::P1).is_zero_approx());
}

TEST_F(KeyUtilsTest, SchemesWithoutInputAnswerNothingEvenWithKeysDown) {
    // With every P1 action held, the empty answers below come from the scheme and not from idle
    // input.
    press_all();
    for (ControlScheme scheme : {ControlScheme::CPU, ControlScheme::P2}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        EXPECT_FALSE(KeyUtils::is_scheme_input_enabled(scheme));
        EXPECT_TRUE(KeyUtils::get_input_vector(scheme).is_zero_approx());
        EXPECT_TRUE(KeyUtils::get_scheme_action_names(scheme).empty());
        for (Action action : ALL_ACTIONS) {
            EXPECT_FALSE(KeyUtils::is_action_pressed(scheme, action));
            EXPECT_FALSE(KeyUtils::is_action_just_pressed(scheme, action));
            EXPECT_EQ(KeyUtils::get_action_name(scheme, action), "");
        }
    }
}

}  // namespace
}  // namespace game
