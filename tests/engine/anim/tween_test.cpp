/*
 * Checks the easing curves on their own, then tweens driven by a scene tree: property, method,
 * callback and interval steps. A tween is created on a node, takes its steps as the tree is
 * stepped through run(), and stops for good when it finishes, is killed or loses its node. Most
 * tests animate the fixture's `value` through the `get` and `set` functions.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    // Runs frames of an exactly representable length.
    void run(int frames, double delta = 0.125) {
        for (int i = 0; i < frames; ++i) tree.step(delta);
    }
    std::shared_ptr<Tween> tween_on(Node* node) { return Tween::create(*node); }

    SceneTree tree;
    // Declared after the tree because members are initialized in order and this one needs the
    // root.
    Node* node = tree.get_root()->make_child<Node>("Owner");
    double value = 0.0;
    // The tween takes its starting value from here, so a test sets `value` before the tween runs.
    std::function<double()> get = [this] { return value; };
    std::function<void(double)> set = [this](double v) { value = v; };
};

TEST_F(TweenTest, EveryCurveStartsAtTheStartAndEndsExactlyOnTheFinalValue) {
    const TransitionType transitions[] = {
        TransitionType::LINEAR,  TransitionType::SINE,  TransitionType::QUAD,
        TransitionType::CUBIC,   TransitionType::QUART, TransitionType::QUINT,
        TransitionType::EXPO,    TransitionType::CIRC,  TransitionType::BACK,
        TransitionType::ELASTIC, TransitionType::BOUNCE};
    const EaseType eases[] = {EaseType::IN, EaseType::OUT, EaseType::IN_OUT, EaseType::OUT_IN};
    for (TransitionType tr : transitions) {
        for (EaseType e : eases) {
            EXPECT_EQ(easing::apply(tr, e, 0.0), 0.0);
            EXPECT_EQ(easing::apply(tr, e, 1.0), 1.0);
            // Close to the end the curve must already be near 1, so that landing on the final
            // value is no visible jump.
            EXPECT_NEAR(easing::apply(tr, e, 0.999), 1.0, 0.05) << int(tr) << " " << int(e);
        }
    }
    // Ease-in squares the progress, 0.5 * 0.5 = 0.25; ease-out mirrors it, 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(easing::apply(TransitionType::QUAD, EaseType::IN, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(easing::apply(TransitionType::QUAD, EaseType::OUT, 0.5), 0.75);

    value = 3.0;
    // The returned pointer is dropped at the end of this statement, yet the tween must keep
    // running without it.
    tween_on(node)
        ->tween_property(get, set, 10.0, 0.5)
        .set_trans(TransitionType::QUAD)
        .set_ease(EaseType::IN);
    run(2);  // half way: a quarter of the distance on an ease-in
    EXPECT_DOUBLE_EQ(value, 3.0 + 7.0 * 0.25);
    // One frame more than the 0.5 s needs: the surplus must not carry the value past 10.
    run(3);
    EXPECT_EQ(value, 10.0);
}

TEST_F(TweenTest, StepsRunInOrderAndParallelStepsTogether) {
    std::vector<std::string> log;
    auto t = tween_on(node);
    Vector2 scale{2, 2};
    t->tween_property<Vector2>([&] { return scale; }, [&](Vector2 v) { scale = v; }, Vector2(1, 1),
                               0.25);
    // Joins the step before it. The pair lasts as long as its longer half, 0.5 s, so the callback
    // below waits four frames and not two.
    t->parallel().tween_property(get, set, 1.0, 0.5);
    t->tween_callback([&] { log.push_back("after both, value " + std::to_string(value)); });
    t->tween_interval(0.25);
    t->tween_callback([&] { log.push_back("last"); });
    int finished = 0;
    t->finished.connect([&] { ++finished; });

    run(2);
    EXPECT_EQ(scale, Vector2(1, 1));
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_TRUE(log.empty());
    run(2);
    EXPECT_EQ(log, std::vector<std::string>{"after both, value 1.000000"});
    // The 0.25 s interval takes two frames: after this one nothing new is logged, and the next
    // runs the last callback and finishes the tween.
    run(1);
    EXPECT_EQ(log.size(), 1u);
    run(1);
    EXPECT_EQ(log.back(), "last");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->is_running());
    run(4);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, KillStopsWithoutFinishing) {
    auto t = tween_on(node);
    t->tween_property(get, set, 1.0, 1.0);
    bool called = false, finished = false;
    t->tween_callback([&] { called = true; });
    t->finished.connect([&] { finished = true; });
    run(2);
    t->kill();
    double at_kill = value;
    // 1.25 s, longer than the whole tween, so a tween still alive would have moved the value and
    // run its callback.
    run(10);
    EXPECT_DOUBLE_EQ(value, at_kill);
    EXPECT_FALSE(called);
    EXPECT_FALSE(finished);
}

TEST_F(TweenTest, FollowsItsNodesProcessModeAndDiesWithIt) {
    auto* always = tree.get_root()->make_child<Node>("Always");
    always->set_process_mode(Node::ProcessMode::ALWAYS);
    double held = 0.0, running = 0.0;
    tween_on(node)->tween_method([&](double v) { held = v; }, 0.0, 1.0, 0.5);
    tween_on(always)->tween_method([&](double v) { running = v; }, 0.0, 1.0, 0.5);
    tree.set_paused(true);
    run(2);
    EXPECT_EQ(held, 0.0);
    EXPECT_DOUBLE_EQ(running, 0.5);
    tree.set_paused(false);
    // Only this frame counts for `held`: 0.125 of 0.5 s gives 0.25. The two paused frames are not
    // made up for.
    run(1);
    EXPECT_DOUBLE_EQ(held, 0.25);

    // Left alive, the tween would take `held` to 0.75 in the next two frames.
    node->queue_free();
    run(1);  // freed at the end of this frame
    run(1);
    EXPECT_DOUBLE_EQ(held, 0.25);
}

}  // namespace
}  // namespace engine
