/*
 * Checks who may touch a free ball, and when: locks by time, by pass route and by rebound, cutting
 * a route, special passes that must arrive, high balls and an open command menu. Tests either
 * attach a free state with chosen data and ask it directly, or send a real pass and step frames
 * until somebody carries the ball. In both, players are spawned first and then start() places the
 * ball and holds them still, so that only the ball's own rules decide the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ball_field.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/command_mode/command_mode.h"

namespace game {
namespace {

using engine::Vector2;
using testing::BallField;

// Sets only the three fields these tests need; the rest keep their defaults.
std::shared_ptr<CommandResource> command(const std::string& id, const std::string& base_action,
                                         bool special) {
    auto made = std::make_shared<CommandResource>();
    made->id = id;
    made->base_action = base_action;
    made->is_special = special;
    return made;
}

// A field whose players stand beside the ball and do nothing by themselves: they are put
// in the moving state (the only one that may take the ball) and then held still.
class FreeBall : public ::testing::Test {
protected:
    // Logs the receiver's name for each pass announced as received. An interception has to leave
    // this list empty.
    void SetUp() override {
        field.services.events->command_pass_route_received.connect(
            [this](Player* receiver, Ball*, const GameEvents::CommandPtr&) {
                received.push_back(receiver->alias_en);
            });
    }

    // The field gives every player the same English name, so it is replaced here by one that tells
    // them apart. Call this before start(), which readies only the players spawned so far.
    Player* spawn(const std::string& name, const std::string& country, Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = field.spawn(country, at, role);
        player->alias_en = name;
        spawned.push_back(player);
        return player;
    }

    // The ball at rest at `at`; every spawned player moving and held still. The ball sits
    // out the frame in which they start moving, so nobody has taken it yet.
    void start(Vector2 at) {
        // Order matters here. add_ball runs a frame of its own while the players are not yet
        // moving, then the ball is disabled for the frame in which their moving state takes hold.
        // Only when they are held still does the ball work again; otherwise a player near it could
        // have it before the test begins.
        ball = field.add_ball(at);
        ball->set_process_mode(engine::Node::ProcessMode::DISABLED);
        for (Player* player : spawned) player->switch_state(Player::State::MOVING);
        field.step();
        for (Player* player : spawned)
            player->set_process_mode(engine::Node::ProcessMode::DISABLED);
        ball->set_process_mode(engine::Node::ProcessMode::INHERIT);
    }

    // Switches the ball free with `data` and lets the state attach.
    BallStateFreeform* free_with(const BallStateData& data) {
        // A switch takes effect in the tree during the next frame, hence the step. The result is
        // null if the ball has already left the free state, so callers check it before use.
        ball->switch_state(Ball::State::FREEFORM, data);
        field.step();
        return dynamic_cast<BallStateFreeform*>(ball->get_current_state());
    }

    std::string carrier_name() const {
        // An empty string means nobody carries the ball.
        const Player* carrier = ball->carrier.get();
        return carrier != nullptr ? carrier->alias_en : "";
    }

    // Declared before the field: the field's teardown may still announce.
    std::vector<std::string> received;
    BallField field{true};
    std::vector<Player*> spawned;
    Ball* ball = nullptr;
};

TEST_F(FreeBall, LocksFollowTheRecordAndTheLockTime) {
    Player* passer = spawn("passer", "FRANCE", {100, 100});
    Player* target = spawn("target", "FRANCE", {100, 300});
    Player* mate = spawn("mate", "FRANCE", {700, 100});
    Player* rival = spawn("rival", "SPAIN", {700, 300});
    Player* keeper = spawn("keeper", "FRANCE", {60, 190}, PlayerRole::GOALIE);
    start({425, 190});

    // Each case names the full set of players who are free to touch, so a player wrongly let in
    // fails it just as one wrongly shut out does.
    struct Case {
        const char* what;
        BallStateData data;
        int frames_after;  // frames once the state is attached (lock 500 ms = 30 frames)
        std::vector<std::string> free;  // who may touch, the rest is locked
    };
    // The number after the target decides about rivals: 0.0 shuts them out, 40.0 lets them cut the
    // route. The time lock is separate from this. 32 frames are about 533 ms and so outlast the
    // 500 ms lock; 14 frames are about 233 ms, by which time the tumble lock must be over.
    const std::vector<Case> cases = {
        {"targeted pass: only its target",
         BallStateData::build().set_lock_duration(500).set_pass_route(
             "FRANCE", target, 0.0, command("pass", "pass", false), passer),
         0,
         {"target"}},
        {"targeted cuttable pass: the target and the rivals",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", target, 40.0,
                                                                      nullptr, passer),
         0,
         {"target", "rival"}},
        {"pass into space: everybody but the passer and the rivals",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", nullptr, 0.0,
                                                                      nullptr, passer),
         0,
         {"target", "mate", "keeper"}},
        {"cuttable pass into space: the rivals too",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", nullptr, 40.0,
                                                                      nullptr, passer),
         0,
         {"target", "mate", "rival", "keeper"}},
        {"keeper's pass into space: nobody",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", nullptr, 0.0,
                                                                      nullptr, keeper),
         0,
         {}},
        {"keeper's cuttable pass into space: only the rivals",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", nullptr, 40.0,
                                                                      nullptr, keeper),
         0,
         {"rival"}},
        {"keeper's pass into space, dead after its lock: everybody",
         BallStateData::build().set_lock_duration(500).set_pass_route("FRANCE", nullptr, 0.0,
                                                                      nullptr, keeper),
         32,
         {"passer", "target", "mate", "rival", "keeper"}},
        {"knocked loose: nobody",
         BallStateData::build().set_lock_duration(Ball::DURATION_TUMBLE_LOCK),
         0,
         {}},
        {"knocked loose, lock over: everybody",
         BallStateData::build().set_lock_duration(Ball::DURATION_TUMBLE_LOCK),
         14,
         {"passer", "target", "mate", "rival", "keeper"}},
        {"rebound: its owner's side at once",
         BallStateData::build().set_lock_duration(Ball::DURATION_TUMBLE_LOCK).set_rebound("SPAIN"),
         0,
         {"rival"}},
        {"rebound, lock over: everybody",
         BallStateData::build().set_lock_duration(Ball::DURATION_TUMBLE_LOCK).set_rebound("SPAIN"),
         14,
         {"passer", "target", "mate", "rival", "keeper"}},
    };
    for (const Case& c : cases) {
        // The ball stands still in each case, so a pass route lives only as long as its lock. That
        // is why the keeper's pass is open to everybody after 32 frames.
        ball->stop();
        ball->set_position({425, 190});
        BallStateFreeform* state = free_with(c.data);
        ASSERT_NE(state, nullptr) << c.what;
        field.step(c.frames_after);
        std::vector<std::string> free;
        // The vectors are compared in order, so this list and the expected names must keep the
        // same sequence.
        for (Player* player : {passer, target, mate, rival, keeper}) {
            if (!state->is_locked_for_body(player)) free.push_back(player->alias_en);
        }
        EXPECT_EQ(free, c.free) << c.what;
    }
}

TEST_F(FreeBall, NobodyTouchesARouteBeforeItsMinimumProgress) {
    Player* target = spawn("target", "FRANCE", {700, 300});
    Player* rival = spawn("rival", "SPAIN", {700, 100});
    start({100, 190});
    // A lock of 0 ms leaves route progress as the only barrier. The route runs from x 100 to x 300
    // and opens at 0.45 of it, so at x 190: 185 is 0.425 and locked, 191 is 0.455 and open. The
    // 40.0 lets the rival in as well, so both sides meet the same limit.
    BallStateFreeform* state = free_with(BallStateData::build().set_lock_duration(0).set_pass_route(
        "FRANCE", target, 40.0, nullptr, nullptr, ControlScheme::CPU, {100, 190}, {300, 190},
        0.45));
    ASSERT_NE(state, nullptr);
    struct Case {
        double x;
        bool locked;
    };
    for (const Case& c : {Case{185.0, true}, Case{191.0, false}, Case{290.0, false}}) {
        // Still rolling, so the route is alive.
        ball->velocity = {100, 0};
        // No frame is stepped between placing the ball and asking, so the progress is exactly the
        // one in the table.
        ball->set_position({c.x, 190});
        EXPECT_EQ(state->is_locked_for_body(target), c.locked) << "target at x " << c.x;
        EXPECT_EQ(state->is_locked_for_body(rival), c.locked) << "rival at x " << c.x;
        EXPECT_EQ(state->can_receive_pass_route(target), !c.locked) << "at x " << c.x;
    }
}

TEST_F(FreeBall, ATargetedPassGoesPastOthersToItsTarget) {
    // Beside the line, inside the ball's reach but clear of its path.
    spawn("rival", "SPAIN", {280, 199});
    // Rival and mate both stand 9 units off the line and are passed before the target at x 330, so
    // a lock that failed would give the ball to one of them.
    spawn("mate", "FRANCE", {300, 181});
    Player* target = spawn("target", "FRANCE", {330, 190});
    start({250, 190});
    ball->pass_to({330, 190}, 0, "FRANCE", target, 1.0, 0.0, -1.0, command("pass", "pass", false));
    // Stops at the first frame in which the ball is no longer free, or after 120 frames, two
    // seconds, in which case the carrier check fails instead of the test hanging.
    for (int i = 0; i < 120 && ball->current_state_id == Ball::State::FREEFORM; ++i) field.step();
    EXPECT_EQ(carrier_name(), "target");
    EXPECT_EQ(received, std::vector<std::string>{"target"});
    EXPECT_LE(ball->get_position().distance_to(target->get_position()), 28.0);
}

TEST_F(FreeBall, ARouteTheTargetCannotTakeDiesAndIsALooseBall) {
    Player* target = spawn("target", "FRANCE", {700, 300});
    spawn("rival", "SPAIN", {440, 200});
    start({400, 190});
    // He is out of play before the pass is made, so its route has a target who can never take it.
    // The ball ends near the rival instead, about 14 units from where it was aimed.
    target->set_active_for_play(false);
    ball->pass_to({430, 190}, 100, "FRANCE", target, 1.0, 0.0, -1.0,
                  command("pass", "pass", false));
    for (int i = 0; i < 120 && ball->current_state_id == Ball::State::FREEFORM; ++i) field.step();
    EXPECT_EQ(carrier_name(), "rival") << "a dead route is anybody's";
    EXPECT_TRUE(received.empty()) << "only the target is ever sent the pass";
}

TEST_F(FreeBall, WithoutAnEncounterARivalTakesACuttableRouteByTouch) {
    // He stands at the same 9 units from the line as the rival in the targeted pass test. What
    // differs is the 40.0 in the pass, which makes the route cuttable, so he takes the ball before
    // it gets to the target.
    spawn("rival", "SPAIN", {290, 199});
    Player* target = spawn("target", "FRANCE", {330, 190});
    start({250, 190});
    ball->pass_to({330, 190}, 0, "FRANCE", target, 1.0, 40.0);
    for (int i = 0; i < 120 && ball->current_state_id == Ball::State::FREEFORM; ++i) field.step();
    EXPECT_EQ(carrier_name(), "rival");
    // Taking a pass by cutting it is not receiving it, so no arrival is announced.
    EXPECT_TRUE(received.empty());
}

TEST_F(FreeBall, GuaranteedSpecialPassArrivesOnlyNearItsEnd) {
    Player* target = spawn("target", "FRANCE", {700, 300});
    start({100, 190});
    const auto special = command("special_through", "pass", true);
    BallStateFreeform* state = free_with(BallStateData::build().set_pass_route(
        "FRANCE", target, 0.0, special, nullptr, ControlScheme::CPU, {100, 190}, {400, 190}));
    ASSERT_NE(state, nullptr);
    // Both conditions are checked first, because the arrival rule below applies to a special route
    // that rivals cannot cut.
    ASSERT_TRUE(state->is_guaranteed_special_route());
    ASSERT_FALSE(state->state_data.route_cut_enabled);
    struct Case {
        const char* what;
        Vector2 at;
        Vector2 velocity;
        bool arrived;
    };
    // The route is 300 units long, from x 100 to x 400. At x 370 it is 90 % done with 30 left:
    // close enough, but not far enough along. In the last case the ball is only a third of the
    // way, yet it is rolling away from the end, and that counts as arrived so that the pass cannot
    // be missed for good.
    const std::vector<Case> cases = {
        {"half way", {250, 190}, {100, 0}, false},
        {"within 32 short of 94 %", {370, 190}, {100, 0}, false},
        {"94 % and within 32", {383, 190}, {100, 0}, true},
        {"within 18", {390, 170}, {100, 0}, true},
        {"past the end", {200, 190}, {-100, 0}, true},
    };
    for (const Case& c : cases) {
        ball->set_position(c.at);
        ball->velocity = c.velocity;
        EXPECT_EQ(state->can_capture_guaranteed_special_route(), c.arrived) << c.what;
    }
}

TEST_F(FreeBall, AGuaranteedSpecialPassLandsOnItsTargetAtHeightZero) {
    Player* target = spawn("target", "FRANCE", {412, 190});
    start({395, 190});
    // The ball is at x 395 on a route from 100 to 400, so it has 98 % behind it and 5 units left:
    // it counts as arrived at once.
    free_with(BallStateData::build().set_pass_route(
        "FRANCE", target, 0.0, command("special_through", "pass", true), nullptr,
        ControlScheme::CPU, {100, 190}, {400, 190}));
    // A height above the ground must not keep the target from his pass, and none of it may be left
    // once he has the ball.
    ball->height = 6.0;
    ball->velocity = {60, 0};
    field.step(2);
    EXPECT_EQ(carrier_name(), "target");
    EXPECT_EQ(ball->height, 0.0);
    EXPECT_EQ(received, std::vector<std::string>{"target"});
    // Receiving the pass also gives him a bonus, which shows as a multiplier above 1.
    EXPECT_GT(target->get_active_pass_receive_bonus_multiplier(), 1.0);
}

TEST_F(FreeBall, PlayersUnderAHighBallWaitUntilItComesDown) {
    Player* first = spawn("first", "FRANCE", {700, 100});
    Player* second = spawn("second", "SPAIN", {700, 190});
    start({400, 190});
    BallStateFreeform* state = free_with(BallStateData::build());
    ASSERT_NE(state, nullptr);
    // Set only after the free state is attached, and still rising, so the ball stays out of reach
    // through the checks on the waiting list.
    ball->height = 30.0;
    ball->height_velocity = 3.0;
    // Held still, he moves only when placed: from 300 units away to 4 units beside the ball.
    first->set_position({404, 190});
    field.step(3);
    ASSERT_EQ(state->pending_aerial_bodies.size(), 1u);
    EXPECT_EQ(state->pending_aerial_bodies[0].get(), first);
    // One who comes and goes again leaves the list.
    second->set_position({396, 190});
    field.step(2);
    EXPECT_EQ(state->pending_aerial_bodies.size(), 2u);
    second->set_position({700, 190});
    field.step(2);
    EXPECT_EQ(state->pending_aerial_bodies.size(), 1u);
    EXPECT_TRUE(ball->carrier.get() == nullptr) << "nobody takes a ball above 10";

    // Four seconds at most for the ball to come down. The first player has not moved from under it
    // and is the only one still waiting, so it becomes his without a new approach.
    for (int i = 0; i < 240 && ball->current_state_id == Ball::State::FREEFORM; ++i) field.step();
    EXPECT_EQ(carrier_name(), "first");
    EXPECT_LE(ball->height, BallStateFreeform::GROUND_CAPTURE_MAX_HEIGHT);
}

TEST_F(FreeBall, AnOpenMenuHoldsEveryTouch) {
    Player* player = spawn("near", "FRANCE", {410, 190});
    auto* command_mode = field.services.tree.get_root()->make_child<CommandMode>();
    // Opened before the ball enters the tree, so there is no frame in which the player, 10 units
    // away, could take it.
    command_mode->is_active = true;
    start({400, 190});
    BallStateFreeform* state = free_with(BallStateData::build());
    ASSERT_NE(state, nullptr);
    field.step(5);
    // Calls the entry handler directly, so that way to the ball is held shut too, besides whatever
    // the five frames tried.
    state->on_player_enter(player);
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);
    EXPECT_EQ(ball->carrier.get(), nullptr);

    // Closing the menu is enough: the player stands within reach already and need not leave and
    // come back.
    command_mode->is_active = false;
    field.step(2);
    EXPECT_EQ(carrier_name(), "near");
}

}  // namespace
}  // namespace game
