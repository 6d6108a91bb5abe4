/*
 * Drives the Input singleton through a SceneTree and checks when actions count as pressed, just
 * pressed or released, and how strong they are. Tests push key and stick events into the tree or
 * press actions from code, then step the tree so that probe nodes sample the state during their
 * own process call. Key and axis codes are looked up in the InputMap, so the tests depend on its
 * bindings: the shoot and pass actions each need two keys, and left needs a pad axis.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"

namespace engine {
namespace {

// Samples an action every frame from inside the tree, as game code reads it.
class ActionProbe : public Node {
  public:
    explicit ActionProbe(std::string action) : Node("Probe"), action_(std::move(action)) {}
    // Both lists gain one entry per frame in which the probe is processed, so an index is a count
    // of processed frames and a paused probe adds nothing.
    std::vector<bool> just_pressed;
    std::vector<bool> pressed;

  protected:
    void process(double) override {
        just_pressed.push_back(Input::singleton().is_action_just_pressed(action_));
        pressed.push_back(Input::singleton().is_action_pressed(action_));
    }

  private:
    std::string action_;
};

// The n-th binding of a kind on an action, from the game's table.
int bound(const std::string& action, InputMap::Binding::Kind kind, int nth = 0) {
    for (const InputMap::Binding& b : InputMap::singleton().get_bindings(action)) {
        // The kind is tested first, so nth counts down only on bindings of that kind. With nth = 1
        // the first key compares 1 with 0 and leaves nth at 0, and the second key is returned.
        if (b.kind == kind && nth-- == 0) return b.code;
    }
    // This marks the test as failed but does not stop it; the caller carries on with code -1.
    ADD_FAILURE() << "no such binding on " << action;
    return -1;
}
int key_of(const std::string& action, int nth = 0) {
    return bound(action, InputMap::Binding::Kind::KEY, nth);
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The singleton outlives each test, so presses from the one before are dropped before it
        // is tied to this fixture's tree.
        input().reset();
        input().attach(tree);
    }
    // Runs before the fixture's members are destroyed, so the tree still exists during the reset.
    void TearDown() override { input().reset(); }
    static Input& input() { return Input::singleton(); }
    void key(int keycode, bool pressed) {
        tree.push_input(std::make_unique<InputEvent>(InputEvent::key(keycode, pressed)));
    }
    ActionProbe* probe(const std::string& action) {
        return tree.get_root()->make_child<ActionProbe>(action);
    }

    SceneTree tree;
};

TEST_F(InputTest, KeyMakesActionJustPressedInExactlyOneFrame) {
    ActionProbe* p = probe("p1_shoot");
    // A frame without input gives both lists their leading false, so the press shows up at index
    // 1.
    tree.step(1.0 / 60);
    key(key_of("p1_shoot"), true);
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    key(key_of("p1_shoot"), true);  // a second key-down (no release) is not a new press
    tree.step(1.0 / 60);
    key(key_of("p1_shoot"), false);
    tree.step(1.0 / 60);
    EXPECT_EQ(p->just_pressed, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(p->pressed, (std::vector<bool>{false, true, true, true, false}));
    // Read after the last step, in whose frame the release arrived.
    EXPECT_TRUE(input().is_action_just_released("p1_shoot"));
}

TEST_F(InputTest, JustPressedIsReadableWhilePausedAndAfterTheStep) {
    auto* always = tree.get_root()->make_child<ActionProbe>("p1_pass");
    // Two probes watch the same action, and only this one runs while the tree is paused.
    always->set_process_mode(Node::ProcessMode::ALWAYS);
    ActionProbe* pausable = probe("p1_pass");
    tree.set_paused(true);
    key(key_of("p1_pass"), true);
    tree.step(1.0 / 60);
    EXPECT_EQ(always->just_pressed, std::vector<bool>{true});
    EXPECT_TRUE(pausable->just_pressed.empty());
    EXPECT_TRUE(input().is_action_just_pressed("p1_pass"));
    tree.step(1.0 / 60);
    EXPECT_FALSE(input().is_action_just_pressed("p1_pass"));
}

TEST_F(InputTest, AnotherTreeDoesNotInheritThePressesOfTheLast) {
    tree.step(1.0 / 60);
    input().action_press("p1_shoot");
    tree.step(1.0 / 60);
    ASSERT_TRUE(input().is_action_just_pressed("p1_shoot"));
    input().action_release("p1_shoot");
    // The new tree is stepped past this frame number and the one after it. A press remembered by
    // frame number alone would look fresh again once the new tree's count reached the same value.
    const int64_t pressed_in = input().get_frame();

    SceneTree next;
    input().attach(next);
    ActionProbe* p = next.get_root()->make_child<ActionProbe>("p1_shoot");
    while (next.get_frame() <= pressed_in + 1) next.step(1.0 / 60);
    for (bool just : p->just_pressed) EXPECT_FALSE(just);
    EXPECT_FALSE(input().is_action_just_released("p1_shoot"));
}

TEST_F(InputTest, PressFromCodeWorksLikeAKeyAndSharesTheAction) {
    ActionProbe* p = probe("p1_left");
    input().action_press("p1_left", 0.5);  // between frames: counts for the next one
    EXPECT_TRUE(input().is_action_pressed("p1_left"));
    tree.step(1.0 / 60);
    key(key_of("p1_left"), true);  // already held: no second "just pressed"
    tree.step(1.0 / 60);
    // With the code press at 0.5 and the key held as well, the action reads full strength, not the
    // 0.5 it was first given.
    EXPECT_DOUBLE_EQ(input().get_action_strength("p1_left"), 1.0);
    input().action_release("p1_left");  // the key still holds it
    tree.step(1.0 / 60);
    key(key_of("p1_left"), false);
    tree.step(1.0 / 60);
    EXPECT_EQ(p->just_pressed, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(p->pressed, (std::vector<bool>{true, true, true, false}));
    EXPECT_DOUBLE_EQ(input().get_action_strength("p1_left"), 0.0);
}

TEST_F(InputTest, VectorAppliesDeadZoneAndLimitsLength) {
    struct Case {
        double left, right, up, down;
        Vector2 expected;
    };
    // Read from the table so that 0.9 of it stays inside the dead zone whatever value is set
    // there.
    const double dz = InputMap::singleton().get_deadzone("p1_left");
    // The third case presses right and down fully: (1, 1) has length 1.414, so it is scaled to
    // length 1, about 0.707 on each axis. In the fourth, left and right give 0 and up gives y =
    // -1, since y grows downwards.
    const Case cases[] = {
        {0.0, dz * 0.9, 0.0, 0.0, {0.0, 0.0}},                   // inside the dead zone
        {0.0, 0.6, 0.0, 0.0, {0.6, 0.0}},                        // passes through unchanged
        {0.0, 1.0, 0.0, 1.0, {std::sqrt(0.5), std::sqrt(0.5)}},  // a diagonal is not faster
        {1.0, 1.0, 1.0, 0.0, {0.0, -1.0}},                       // opposite directions cancel
    };
    for (const Case& c : cases) {
        // Presses from code stay held until released, so without this one case would leak into the
        // next.
        input().reset();
        const std::pair<const char*, double> actions[] = {
            {"p1_left", c.left}, {"p1_right", c.right}, {"p1_up", c.up}, {"p1_down", c.down}};
        for (auto [name, s] : actions) {
            if (s > 0.0) input().action_press(name, s);
        }
        Vector2 v = input().get_vector("p1_left", "p1_right", "p1_up", "p1_down");
        EXPECT_NEAR(v.x, c.expected.x, 1e-9)
            << c.left << " " << c.right << " " << c.up << " " << c.down;
        EXPECT_NEAR(v.y, c.expected.y, 1e-9)
            << c.left << " " << c.right << " " << c.up << " " << c.down;
        // The small margin allows for rounding in the scaled diagonal.
        EXPECT_LE(v.length(), 1.0 + 1e-12);
    }
}

TEST_F(InputTest, PadStickPressesDirectionsBeyondItsDeadZone) {
    // One axis code, taken from the left action's binding, serves both directions: negative values
    // press left and positive ones press right. Each call also steps the tree, so the checks that
    // follow see the new value.
    auto axis = [&](double value) {
        tree.push_input(std::make_unique<InputEvent>(
            InputEvent::pad_axis(0, bound("p1_left", InputMap::Binding::Kind::PAD_AXIS), value)));
        tree.step(1.0 / 60);
    };
    axis(-0.1);
    EXPECT_FALSE(input().is_action_pressed("p1_left"));
    axis(-0.7);
    EXPECT_TRUE(input().is_action_pressed("p1_left"));
    // Strength is the size of the deflection, so -0.7 reads as 0.7.
    EXPECT_DOUBLE_EQ(input().get_action_strength("p1_left"), 0.7);
    EXPECT_FALSE(input().is_action_pressed("p1_right"));
    axis(0.8);  // swinging across releases the other side
    EXPECT_FALSE(input().is_action_pressed("p1_left"));
    EXPECT_TRUE(input().is_action_pressed("p1_right"));
    // Adds a second holder while the stick is still at 0.8, so the checks below can tell the pad's
    // hold from the code's. Once the pad is released only this press remains, and releasing it
    // must leave nothing.
    input().action_press("p1_right");
    input().release_pad(0);  // unplugged while held: no stuck direction, code presses stay
    EXPECT_TRUE(input().is_action_pressed("p1_right"));
    input().action_release("p1_right");
    EXPECT_FALSE(input().is_action_pressed("p1_right"));
}

TEST_F(InputTest, EventHandledByAHookNeverReachesTheActions) {
    Node owner;
    input().add_input_hook(owner, [](InputEvent& e) {
        // Marks just the second key bound to shoot as handled. The pass key goes through the same
        // hook untouched, which shows that the hook blocks single events and not all input.
        if (e.type == InputEvent::Type::KEY && e.keycode == key_of("p1_shoot", 1)) e.handled = true;
    });
    key(key_of("p1_shoot", 1), true);
    key(key_of("p1_pass", 1), true);
    tree.step(1.0 / 60);
    EXPECT_FALSE(input().is_action_pressed("p1_shoot"));
    EXPECT_TRUE(input().is_action_pressed("p1_pass"));
}

}  // namespace
}  // namespace engine
