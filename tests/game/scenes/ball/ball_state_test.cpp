/*
 * Checks the carried and shot states of the ball and the way one state replaces another. Switching
 * makes the new state current at once, but it joins the ball as a child node only during the next
 * frame, so most tests step before they look. Signals are collected in lists or counters, which
 * shows that possession, shots and goals are announced in the right order and no more often than
 * they should be. The shot context is kept on the ball itself and can outlast the state that flies
 * the shot.
 */
#include "game/scenes/ball/ball_states/ball_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball_field.h"
#include "engine/core/clock.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/ball/ball_states/ball_state_factory.h"
#include "game/scenes/ball/ball_states/ball_state_shot.h"
#include "game/scenes/game_manager/game_manager.h"

namespace game {
namespace {

using engine::Vector2;
using testing::BallField;

// Leaves out states that are marked for deletion, since such a node is still among the children
// until it is removed. What remains is the set of states really at work, which should be one.
std::vector<BallState*> attached_states(const Ball* ball) {
    std::vector<BallState*> states;
    for (engine::Node* child : ball->get_children()) {
        auto* state = dynamic_cast<BallState*>(child);
        if (state != nullptr && !state->is_queued_for_deletion()) states.push_back(state);
    }
    return states;
}

class CarriedBall : public ::testing::Test {
protected:
    // The listeners are connected before players and ball exist, so the log misses nothing.
    void SetUp() override {
        // Possession signals as one log: "+name" for ball_possessed, "-" for ball_released.
        field.services.events->ball_possessed.connect(
            [this](Player* player) { possession.push_back("+" + player->alias_en); });
        field.services.events->ball_released.connect([this] { possession.push_back("-"); });
        first = field.spawn("FRANCE", {300, 190});
        first->alias_en = "first";
        second = field.spawn("FRANCE", {360, 250});
        second->alias_en = "second";
        ball = field.add_ball({290, 190});
    }

    // The carrier is named before the switch, so the new state has somebody to follow and to
    // announce. The caller still has to step before the state is at work.
    void carry(Player* player) {
        ball->carrier = player;
        ball->switch_state(Ball::State::CARRIED);
    }

    // Ten units ahead of him, four lower; a running carrier's wobble is at most 3 across.
    void expect_at_feet_of(const Player* player, const char* what) {
        // Facing right at (300, 190), for example, he should have the ball near x 310 and at y
        // 194.
        const Vector2 feet =
            player->get_global_position() +
            Vector2{player->heading.x * 10.0, BallStateCarried::OFFSET_FROM_PLAYER.y};
        EXPECT_NEAR(ball->get_global_position().x, feet.x, 3.0) << what;
        EXPECT_DOUBLE_EQ(ball->get_global_position().y, feet.y) << what;
    }

    // Declared before the field: the field's teardown still releases the ball.
    std::vector<std::string> possession;
    BallField field;
    Player* first = nullptr;
    Player* second = nullptr;
    Ball* ball = nullptr;
};

TEST_F(CarriedBall, FollowsItsCarrierAndDropsWithoutBouncing) {
    // Starts above the ground so that there is a drop to watch.
    ball->height = 8.0;
    carry(first);
    field.step(2);  // attached at the end of the first frame, at work from the next
    EXPECT_EQ(possession, std::vector<std::string>{"+first"});
    expect_at_feet_of(first, "at his feet");
    // Each frame's height becomes the limit for the next, so even a small bounce fails the test,
    // not only one above the starting height.
    double lowest = ball->height;
    for (int i = 0; i < 60; ++i) {
        first->set_position(first->get_position() + Vector2{1.0, 0.5});
        field.step();
        expect_at_feet_of(first, "while he moves");
        EXPECT_LE(ball->height, lowest) << "a carried ball never rises again";
        lowest = ball->height;
    }
    EXPECT_EQ(ball->height, 0.0);
    EXPECT_EQ(ball->current_state_id, Ball::State::CARRIED);
}

TEST_F(CarriedBall, HandsOverWithOnePairOfSignalsPerCarriedState) {
    carry(first);
    field.step(2);
    // Another component names a new carrier: the state follows him, no new possession.
    ball->carrier = second;
    field.step();
    expect_at_feet_of(second, "follows the carrier set from outside");
    EXPECT_EQ(possession, std::vector<std::string>{"+first"});

    // A hand-over through a new carried state ends one possession before the next starts.
    carry(first);
    // The old state's release has to come before the new state's possession, although both fall
    // within these two frames. Were the order turned round, the log would end in "-" while he has
    // the ball.
    field.step(2);
    expect_at_feet_of(first, "after the hand-over");
    EXPECT_EQ(possession, (std::vector<std::string>{"+first", "-", "+first"}));
    EXPECT_EQ(attached_states(ball).size(), 1u);
}

TEST_F(CarriedBall, ACarrierImmuneToDuelsIsPutBackOnTheBall) {
    carry(first);
    field.step(2);
    // Immunity is measured in play time and lasts 1000 ms, far longer than the single frame in
    // which the carrier is cleared and must be restored.
    first->duel_immunity_until = engine::Clock::play_msec() + 1000;
    ball->carrier = nullptr;
    field.step();
    EXPECT_EQ(ball->carrier.get(), first);
    EXPECT_EQ(ball->current_state_id, Ball::State::CARRIED);
    EXPECT_EQ(possession, std::vector<std::string>{"+first"}) << "the same possession goes on";
}

TEST_F(CarriedBall, ReleasesTheBallWhenTheCarrierCannotKeepIt) {
    struct Case {
        const char* what;
        void (*spoil)(Ball*, Player*);
    };
    // Each entry takes away one condition for keeping the ball: being in play, being the named
    // carrier, or being in a state that can carry.
    const std::vector<Case> cases = {
        {"sent off", [](Ball*, Player* p) { p->set_active_for_play(false); }},
        // He steps away too, or the loose ball at his feet would be his again at once.
        {"cleared without immunity",
         [](Ball* b, Player* p) {
             b->carrier = nullptr;
             p->set_position(p->get_position() + Vector2{0, 100});
         }},
        {"hurt", [](Ball*, Player* p) { p->switch_state(Player::State::HURT); }},
    };
    for (const Case& c : cases) {
        // Undoes what the case before may have left behind, a player out of play or hurt. His
        // position may stay as it is, since a carried ball goes to him.
        first->set_active_for_play(true);
        first->switch_state(Player::State::MOVING);
        carry(first);
        field.step(2);
        ASSERT_EQ(ball->current_state_id, Ball::State::CARRIED) << c.what;
        // Drops the possession just announced, so the log holds only what the release adds.
        possession.clear();
        // Gives the ball a speed to lose; with none, the check for zero below would prove nothing.
        ball->velocity = {50, 0};
        c.spoil(ball, first);
        field.step(2);
        EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM) << c.what;
        EXPECT_EQ(ball->carrier.get(), nullptr) << c.what;
        EXPECT_EQ(ball->velocity, Vector2(0, 0)) << c.what;
        EXPECT_EQ(possession, std::vector<std::string>{"-"}) << c.what;
    }
}

TEST_F(CarriedBall, TakingTheBallDropsAnUnannouncedShotSilently) {
    int resolved = 0;
    field.services.events->command_shot_attempt_resolved.connect(
        [&](Player*, const GameEvents::CommandPtr&, Ball*, const std::string&,
            const engine::Dictionary&) { ++resolved; });
    ball->shoot({200, 0}, first, nullptr, field.away_goal);
    const int64_t shot_id = ball->shot_context_id;
    ASSERT_TRUE(ball->has_active_shot_attempt());
    // No frame runs between the shot and this, so the context has to go in the switch itself. The
    // id moves on as well, so anything that kept the old one no longer matches, and a late attempt
    // to resolve the shot returns false and sends no signal.
    carry(second);
    EXPECT_FALSE(ball->has_shot_context());
    EXPECT_GT(ball->shot_context_id, shot_id);
    EXPECT_FALSE(ball->resolve_shot_attempt("goal"));
    EXPECT_EQ(resolved, 0);
}

TEST(BallShotState, EndsWhenSlowOrAfterASecond) {
    struct Case {
        const char* what;
        double speed;
        bool ends_by_time;
    };
    // Drag takes 95 a second; at 24 or less the shot is a free ball, else after 1000 ms.
    const std::vector<Case> cases = {
        {"slow from the start", 25.0, false},
        {"slows to 24", 40.0, false},
        {"fast: a second of flight", 300.0, true},
    };
    for (const Case& c : cases) {
        BallField field;
        Ball* ball = field.add_ball({300, 100});
        ball->shoot({0, c.speed});
        field.step();  // the shot state joins the ball
        // In play time: the pause the shot's own impact asks for takes nothing from it.
        const int64_t entered = engine::Clock::play_msec();
        double speed_at_end = 0.0;
        for (int i = 0; i < 120 && ball->current_state_id == Ball::State::SHOT; ++i) {
            // Read before the step, so after the loop it holds the last speed the ball had as a
            // shot. Above 24 there and at most 24 afterwards means the state ended without a
            // frame's delay.
            speed_at_end = ball->velocity.length();
            field.step();
        }
        ASSERT_EQ(ball->current_state_id, Ball::State::FREEFORM) << c.what;
        const int64_t flown = engine::Clock::play_msec() - entered;
        if (c.ends_by_time) {
            EXPECT_GE(flown, 1000) << c.what;
            // The extra 40 ms allow for a little over two frames, as time is only looked at frame
            // by frame.
            EXPECT_LE(flown, 1040) << c.what;
            EXPECT_GT(ball->velocity.length(), 100.0) << c.what << ": still fast";
        } else {
            EXPECT_LE(ball->velocity.length(), 24.0) << c.what;
            EXPECT_GT(speed_at_end, 24.0) << c.what << ": ended at the first slow frame";
            EXPECT_LT(flown, 500) << c.what;
        }
    }
}

TEST(BallShotState, BouncesOffABodyButPassesThroughItsShooter) {
    BallField field;
    Player* shooter = field.spawn("FRANCE", {300, 190});
    Player* defender = field.spawn("SPAIN", {360, 190});
    Ball* ball = field.add_ball({300, 190});
    // The shot starts on top of its shooter and the defender stands 60 units ahead in its path.
    // Touching the shooter must not turn it back, so the ball's leftward speed at the end can come
    // only from the defender.
    ball->shoot({300, 0}, shooter, nullptr, field.away_goal);
    for (int i = 0; i < 30 && ball->current_state_id == Ball::State::SHOT; ++i) field.step();
    EXPECT_EQ(ball->current_state_id, Ball::State::FREEFORM);
    EXPECT_LT(ball->velocity.x, 0.0) << "bounced back off the defender";
    EXPECT_LT(ball->get_position().x, defender->get_position().x);
    EXPECT_TRUE(ball->has_active_shot_attempt()) << "the shot's context outlives its state";
}

TEST(BallShotState, AShotIntoTheNetAnnouncesItsGoalOnce) {
    BallField field;
    Player* shooter = field.spawn("FRANCE", {740, 190});
    Ball* ball = field.add_ball({750, 192});
    field.services.manager->switch_state(GameManager::State::IN_PLAY);
    int goals = 0;
    field.services.events->goal_scored.connect([&](const std::string&, const std::string&, Player*,
                                                   const GameEvents::CommandPtr&) { ++goals; });
    // Outcome and shot id are kept side by side, so a repeated announcement or one carrying
    // another shot's id would show up.
    std::vector<std::string> outcomes;
    std::vector<int64_t> ids;
    field.services.events->command_shot_attempt_resolved.connect(
        [&](Player* attacker, const GameEvents::CommandPtr&, Ball*, const std::string& outcome,
            const engine::Dictionary& detail) {
            EXPECT_EQ(attacker, shooter);
            outcomes.push_back(outcome);
            ids.push_back(detail.get("shot_context_id").as_int());
            if (outcome == "goal") {
                EXPECT_EQ(detail.get("country_scored_on").as_string(), "SPAIN");
            }
        });

    ball->shoot({400, 0}, shooter, nullptr, field.away_goal);
    const int64_t shot_id = ball->shot_context_id;
    // The goal is 56 units away at a speed of 400, so it falls early in these 30 frames. The
    // frames left over are there to expose a second announcement while the ball lies in the net.
    field.step(30);
    EXPECT_EQ(outcomes, std::vector<std::string>{"goal"});
    EXPECT_EQ(ids, std::vector<int64_t>{shot_id});
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(ball->current_state_id, Ball::State::SHOT) << "held in the net until the reset";
    // Past the goal's own x of 806 by at least 5 units.
    EXPECT_GE(ball->get_position().x, 806 + 5.0);
    const Vector2 held = ball->get_position();
    field.step(5);
    EXPECT_EQ(ball->get_position(), held);
    // The attempt was settled by the goal, so a later outcome for it is refused.
    EXPECT_FALSE(ball->resolve_shot_attempt("miss"));

    // A new shot is a new attempt with every encounter ahead of it.
    ball->mark_keeper_resolved();
    ball->shoot({-100, 0}, shooter, nullptr, field.home_goal);
    EXPECT_GT(ball->shot_context_id, shot_id);
    EXPECT_FALSE(ball->shot_keeper_resolved);
    // The same outcome that was refused above is accepted now, because it belongs to a new
    // attempt.
    EXPECT_TRUE(ball->resolve_shot_attempt("miss"));
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST(BallStateMachine, OnlyTheLastSwitchOfAFrameIsAttached) {
    BallField field;
    Ball* ball = field.add_ball();
    // Three switches without a frame between them. The first and last are both shots, so the state
    // id alone could not tell which of them stayed; the pointer and the direction of flight can.
    ball->shoot({100, 0});
    ball->switch_state(Ball::State::FREEFORM);
    ball->shoot({0, 100});
    BallState* current = ball->get_current_state();
    field.step();
    const auto states = attached_states(ball);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.front(), current);
    EXPECT_EQ(states.front()->get_name(), "BallStateMachine");
    EXPECT_EQ(ball->current_state_id, Ball::State::SHOT);
    field.step(10);  // the shot's impact pause, then flight
    EXPECT_GT(ball->get_position().y, 190.0) << "moved by the shot that stayed";
    // Exactly the starting x: the first shot's sideways speed of 100 has left no trace.
    EXPECT_EQ(ball->get_position().x, 425.0);
}

TEST(BallStateMachineDeathTest, UnknownStateStops) {
    // 7 is cast to get a value the factory has no state for. EXPECT_DEATH runs the call in a child
    // process, so the abort doesn't end the test run, and matches the text against its error
    // output.
    EXPECT_DEATH(BallStateFactory().get_fresh_state(static_cast<Ball::State>(7)),
                 "state doesn't exist!");
}

}  // namespace
}  // namespace game
