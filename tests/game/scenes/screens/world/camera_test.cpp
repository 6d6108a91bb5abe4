/*
 * Drives a Camera through its choice of target: the ball, a point ahead of its carrier, a
 * previewed spot or an impact. Signals and direct calls change what it should look at, and
 * services.step advances the clock and the camera together. An impact focus outranks a preview,
 * and a preview outranks following the ball. Tests tell the rules apart by target position and
 * smoothing speed, and note the clock at an impact before stepping, since durations run from that
 * moment.
 */
#include "game/scenes/screens/world/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/clock.h"
#include "engine/render/viewport.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing::FieldServices;

// These three points differ from each other and from the player's (400, 150), so the position
// alone shows which target won.
constexpr Vector2 BALL_AT{300, 200};
constexpr Vector2 IMPACT_AT{700, 120};
constexpr Vector2 PREVIEW_AT{500, 260};

// A camera in a tree with the match services, and a ball and a player kept out of the tree
// so that they stay exactly where a test puts them. The camera runs through the match
// controller's impact pauses, as on the match screen.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = services.tree.get_root()->make_child<Camera>();
        camera->set_process_mode(engine::Node::ProcessMode::ALWAYS);
        ball->set_position(BALL_AT);
        camera->ball = ball.get();
        player->set_position({400, 150});
        // Lets the camera take up the ball before the test body starts; the follow test checks
        // this without a step of its own.
        services.step();
    }

    // The player is never stepped, so the lead is measured from (400, 150). The ball stays carried
    // until a test clears the carrier.
    void carry(Vector2 heading) {
        player->heading = heading;
        ball->carrier = player.get();
    }
    // The camera reacts within emit: tests find the focus active right after this call, with no
    // step between.
    void high_impact(Vector2 at = IMPACT_AT) { services.events->impact_received.emit(at, true); }
    // Steps until `msec` have passed since `from`.
    void step_until(int64_t from, int64_t msec) {
        while (engine::Clock::ticks_msec() - from < msec) services.step();
    }
    // The global position is the point the camera aims at and jumps at once, so it is compared
    // exactly. The view glides after it and is read through get_screen_center_position.
    void expect_target(Vector2 at, double speed, const char* what) {
        EXPECT_EQ(camera->get_global_position(), at) << what;
        EXPECT_EQ(camera->get_position_smoothing_speed(), speed) << what;
    }

    FieldServices services;
    std::unique_ptr<Ball> ball = std::make_unique<Ball>();
    std::unique_ptr<Player> player = std::make_unique<Player>();
    Camera* camera = nullptr;
};

// The lead is 100 along the heading: from (400, 150), facing right gives (500, 150) and facing
// left (300, 150).
TEST_F(CameraTest, FollowsTheLooseBallOrLeadsTheCarrierAlongHisHeading) {
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "loose ball");

    struct Case {
        const char* what;
        Vector2 heading;
        Vector2 target;
    };
    for (const Case& c :
         {Case{"facing right", {1, 0}, {500, 150}}, Case{"facing left", {-1, 0}, {300, 150}}}) {
        carry(c.heading);
        services.step();
        expect_target(c.target, Camera::SMOOTHING_BALL_CARRIED, c.what);
    }

    // He stops and keeps his last heading: the view settles 100 ahead of him, not on him.
    services.step(300);
    // The smoothed view closes in on its target gradually, hence the half-unit tolerance even
    // after 300 steps.
    EXPECT_NEAR(camera->get_screen_center_position().x, 300.0, 0.5);
    EXPECT_NEAR(camera->get_screen_center_position().y, 150.0, 0.5);

    ball->carrier = nullptr;
    services.step();
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "ball let go");
}

TEST_F(CameraTest, WithoutABallItStaysWhereItIs) {
    camera->ball = nullptr;
    // A hand-set place that no rule would produce, so any move shows. The follow rule is then also
    // called directly, without a ball.
    camera->set_global_position({123, 145});
    services.step(3);
    EXPECT_EQ(camera->get_global_position(), Vector2(123, 145));
    camera->apply_default_follow_position();
    EXPECT_EQ(camera->get_global_position(), Vector2(123, 145));
}

TEST_F(CameraTest, LowImpactNeitherShakesNorMoves) {
    services.events->impact_received.emit(IMPACT_AT, false);
    services.step();
    EXPECT_FALSE(camera->is_shaking);
    EXPECT_FALSE(camera->is_high_impact_focus_active());
    EXPECT_EQ(camera->get_offset(), Vector2());
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "after a low impact");
}

TEST_F(CameraTest, HighImpactShakesBrieflyAndFocusesLonger) {
    const int64_t start = engine::Clock::ticks_msec();
    high_impact();
    EXPECT_TRUE(camera->is_high_impact_focus_active());
    EXPECT_EQ(camera->get_high_impact_focus_position(), IMPACT_AT);

    std::set<double> offsets_x;
    // Stops 20 ms early because a step takes about 17 ms: the last one starts before the limit and
    // still ends within the shake.
    while (engine::Clock::ticks_msec() - start < Camera::DURATION_SHAKE - 20) {
        services.step();
        const Vector2 offset = camera->get_offset();
        EXPECT_LE(std::abs(offset.x), Camera::SHAKE_INTENSITY);
        EXPECT_LE(std::abs(offset.y), Camera::SHAKE_INTENSITY);
        offsets_x.insert(offset.x);
        expect_target(IMPACT_AT, Camera::SMOOTHING_IMPACT_FOCUS, "during the shake");
    }
    EXPECT_GE(offsets_x.size(), 5u) << "a fresh offset every frame";

    step_until(start, Camera::DURATION_SHAKE);
    // step_until returns on the first frame at or past the limit; one more step lets the camera
    // act with the time already up.
    services.step();
    EXPECT_FALSE(camera->is_shaking);
    EXPECT_EQ(camera->get_offset(), Vector2());
    expect_target(IMPACT_AT, Camera::SMOOTHING_IMPACT_FOCUS, "focus outlasts the shake");

    step_until(start, Camera::DURATION_IMPACT_FOCUS);
    services.step();
    EXPECT_FALSE(camera->is_high_impact_focus_active());
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "after the focus");
}

TEST_F(CameraTest, ALaterHighImpactRestartsShakeAndFocus) {
    high_impact({600, 100});
    const int64_t first = engine::Clock::ticks_msec();
    // The second impact comes 100 ms into the first. Without a restart the shake would end 100 ms
    // too early, before the check at 10 ms short of the full duration.
    step_until(first, 100);
    high_impact();
    const int64_t second = engine::Clock::ticks_msec();

    step_until(second, Camera::DURATION_SHAKE - 10);
    EXPECT_TRUE(camera->is_shaking);
    // No step runs between the impact and reading the clock, so the two times must be equal.
    EXPECT_EQ(camera->time_start_shake, second);
    expect_target(IMPACT_AT, Camera::SMOOTHING_IMPACT_FOCUS, "focus on the second impact");

    step_until(second, Camera::DURATION_IMPACT_FOCUS - 10);
    EXPECT_TRUE(camera->is_high_impact_focus_active());
    // The deadline is counted afresh from the second impact; what was left of the first is not
    // added.
    EXPECT_EQ(camera->high_impact_focus_until, second + Camera::DURATION_IMPACT_FOCUS);
    step_until(second, Camera::DURATION_IMPACT_FOCUS);
    services.step();
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "after the second focus");
}

TEST_F(CameraTest, TargetPreviewHoldsUntilClearedAndYieldsToAnImpact) {
    camera->set_command_target_preview_focus(PREVIEW_AT);
    EXPECT_TRUE(camera->is_command_target_preview_active());
    EXPECT_EQ(camera->get_command_target_preview_position(), PREVIEW_AT);
    // Setting a preview moves the target without waiting for a step, and the 30 steps after it
    // show that it does not time out.
    expect_target(PREVIEW_AT, Camera::SMOOTHING_COMMAND_TARGET_PREVIEW, "set at once");
    services.step(30);
    expect_target(PREVIEW_AT, Camera::SMOOTHING_COMMAND_TARGET_PREVIEW, "held");

    const int64_t start = engine::Clock::ticks_msec();
    // The preview stays set beneath the impact, which is why it returns once the focus ends.
    high_impact();
    services.step();
    expect_target(IMPACT_AT, Camera::SMOOTHING_IMPACT_FOCUS, "impact goes first");
    step_until(start, Camera::DURATION_IMPACT_FOCUS);
    services.step();
    expect_target(PREVIEW_AT, Camera::SMOOTHING_COMMAND_TARGET_PREVIEW, "back to the preview");

    camera->clear_command_target_preview_focus();
    EXPECT_FALSE(camera->is_command_target_preview_active());
    // Clearing applies the follow rule at once, again without a step.
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "follows the ball at once");
}

TEST_F(CameraTest, ClearingThePreviewDuringAnImpactLeavesTheFocusRunning) {
    camera->set_command_target_preview_focus(PREVIEW_AT);
    const int64_t start = engine::Clock::ticks_msec();
    high_impact();
    services.step();
    // Forgets the preview but must not move the target while the focus runs; afterwards the camera
    // goes to the ball, not back to the preview.
    camera->clear_command_target_preview_focus();
    expect_target(IMPACT_AT, Camera::SMOOTHING_IMPACT_FOCUS, "cleared during the focus");
    step_until(start, Camera::DURATION_IMPACT_FOCUS);
    services.step();
    expect_target(BALL_AT, Camera::SMOOTHING_BALL_DEFAULT, "follow rule after the focus");
}

TEST_F(CameraTest, ClearingWithoutAPreviewDoesNothing) {
    // Position and speed are set by hand and no step follows, because a step would apply the
    // follow rule. Clearing must not apply it either, or both values would change.
    camera->set_global_position({10, 20});
    camera->set_position_smoothing_speed(3.0);
    camera->clear_command_target_preview_focus();
    expect_target({10, 20}, 3.0, "no preview to clear");
}

TEST_F(CameraTest, LimitsKeepTheViewInsideTheField) {
    const Vector2 view = engine::Viewport::singleton().get_visible_size();
    // Kept a shake's width inside, so that a shake at the edge never shows past it.
    const double half_w = view.x / 2 + Camera::SHAKE_INTENSITY;
    // The target's smallest distance from a horizontal edge: half the view plus the largest shake
    // offset.
    const double half_h = view.y / 2 + Camera::SHAKE_INTENSITY;
    // The limits are x, y, width and height.
    camera->set_limits({0, 0, 850, 384});
    struct Case {
        const char* what;
        Vector2 ball_at;
        Vector2 target;
    };
    for (const Case& c : {
             Case{"inside", {425, 190}, {425, 190}},
             Case{"top-left corner", {20, 10}, {half_w, half_h}},
             Case{"past the bottom-right", {900, 500}, {850 - half_w, 384 - half_h}},
         }) {
        ball->set_position(c.ball_at);
        services.step();
        EXPECT_EQ(camera->get_global_position(), c.target) << c.what;
    }
    // Settled in the corner, a shake there still shows nothing past the edges.
    ball->set_position({0, 0});
    // Gives the smoothed view two seconds to settle in the corner. The impact at (0, 0) is held to
    // the same corner, so the shake is the one movement left.
    services.step(120);
    const int64_t start = engine::Clock::ticks_msec();
    high_impact({0, 0});
    while (engine::Clock::ticks_msec() - start < Camera::DURATION_SHAKE) {
        services.step();
        // At rest the view's top-left lies one shake width inside the field, so the largest offset
        // towards the edge brings it to 0. The slack of 0.01 covers what is left of the smoothing.
        const Vector2 top_left = camera->get_screen_center_position() - view / 2;
        EXPECT_GE(top_left.x, -0.01);
        EXPECT_GE(top_left.y, -0.01);
    }
    // The impact focus must run out first, as it would outrank the preview set next.
    step_until(start, Camera::DURATION_IMPACT_FOCUS);

    camera->set_command_target_preview_focus({-50, 190});
    EXPECT_EQ(camera->get_global_position(), Vector2(half_w, 190)) << "preview at the edge";
    // Limits hold back the camera, not the stored preview point, which keeps its -50.
    EXPECT_EQ(camera->get_command_target_preview_position(), Vector2(-50, 190));
    camera->clear_command_target_preview_focus();

    // A region narrower than the view is centred on that axis.
    camera->set_limits({100, 0, 200, 1000});
    ball->set_position({900, 500});
    services.step();
    // The region runs from x = 100 to 300, so its middle is 200 whatever the ball's x. On the y
    // axis there is room, and the ball's 500 is kept.
    EXPECT_EQ(camera->get_global_position(), Vector2(200, 500));
}

}  // namespace
}  // namespace game
