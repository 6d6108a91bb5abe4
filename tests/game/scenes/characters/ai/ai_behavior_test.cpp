// The CPU behaviour's base: the tick throttle and its stagger, the role factory, the weighting
// ramp, the random draws and the possession tests.
#include "game/scenes/characters/ai/ai_behavior.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/scenes/characters/ai/ai_behavior_factory.h"
#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/ai/ai_behavior_goalie.h"
#include "game/scenes/characters/player_field.h"

namespace game {
namespace {

using testing::PlayerField;

// Replaces the movement step with a counter and leaves the rest of `Base` as it is, so the
// throttle under test is the real one. Being a template, it can count for the base, outfield and
// goalkeeper behaviours alike.
template <class Base>
class CountingBehavior : public Base {
public:
    void perform_ai_movement() override { ++ticks; }
    int ticks = 0;
};

// A counting behaviour on `owner`, in the tree at `PlayerField::now()` with the given stagger.
template <class Base>
CountingBehavior<Base>* attach_counter(PlayerField& field, Player* owner, int stagger_ms) {
    // The order matters: the stagger is drawn as the behaviour enters the tree, so the scripted
    // value must be in place before `add_child`. Ownership passes to the player there, and the
    // returned pointer is only borrowed.
    auto behavior = std::make_unique<CountingBehavior<Base>>();
    behavior->setup(owner, field.ball, owner->opponent_detection_area,
                    owner->teammate_detection_area);
    behavior->rng.script({static_cast<double>(stagger_ms)});
    return owner->add_child(std::move(behavior));
}

// Sets the clock to an absolute time rather than advancing it, so a test can also go back to an
// earlier moment.
void at(int64_t msec) {
    engine::Clock::reset(msec);
}

// The stagger is added to the entry time to form the first stamp, entered + 200. With a period of
// 200 the first tick is due after entered + 400, so at 401. That tick stamps its own time, which
// makes 601 exactly one period later and still too early, and 602 due.
TEST(AIBehaviorTick, FirstTickWaitsOutStaggerAndFullPeriodThenTicksStrictlyAfterEachPeriod) {
    PlayerField field;
    Player* owner = field.spawn("FRANCE", {300, 190});
    const int64_t entered = PlayerField::now();
    auto* behavior = attach_counter<AIBehavior>(field, owner, 200);
    EXPECT_EQ(behavior->time_since_last_ai_tick, entered + 200);

    at(entered + 400);
    behavior->process_ai();
    EXPECT_EQ(behavior->ticks, 0) << "exactly one period after the stamp is not yet due";
    at(entered + 401);
    behavior->process_ai();
    behavior->process_ai();
    EXPECT_EQ(behavior->ticks, 1) << "one tick per period, however often it is called";
    at(entered + 601);
    behavior->process_ai();
    EXPECT_EQ(behavior->ticks, 1);
    at(entered + 602);
    behavior->process_ai();
    EXPECT_EQ(behavior->ticks, 2);

    // The clock is far past the next due time, so only being inactive can hold the tick back. The
    // stamp must not move either.
    owner->set_active_for_play(false);
    at(entered + 2000);
    behavior->process_ai();
    EXPECT_EQ(behavior->ticks, 2) << "a sent-off player never ticks";
    EXPECT_EQ(behavior->time_since_last_ai_tick, entered + 602);
}

// Two counters share one outfield player, which shows that the period depends on the class of the
// behaviour and not on the player's role. Both have a stagger of 0, so a single stamp serves for
// both.
TEST(AIBehaviorTick, OutfieldPeriodShortensAtOnceWhileAnActiveOpponentCarries) {
    PlayerField field;
    Player* owner = field.spawn("FRANCE", {300, 190});
    Player* teammate = field.spawn("FRANCE", {350, 190});
    Player* opponent = field.spawn("SPAIN", {400, 190});
    auto* behavior = attach_counter<AIBehaviorField>(field, owner, 0);
    auto* keeper = attach_counter<AIBehaviorGoalie>(field, owner, 0);
    const int64_t stamp = behavior->time_since_last_ai_tick;

    struct Case {
        const char* what;
        Player* carrier;
        bool carrier_sent_off;
        int64_t period;
    };
    const Case cases[] = {
        {"loose ball", nullptr, false, 200},
        {"teammate's ball", teammate, false, 200},
        {"own ball", owner, false, 200},
        {"opponent's ball", opponent, false, 90},
        {"sent-off opponent's ball", opponent, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field.ball->carrier = c.carrier;
        if (c.carrier != nullptr) c.carrier->set_active_for_play(!c.carrier_sent_off);
        EXPECT_EQ(behavior->get_current_ai_tick_frequency(), c.period);
        // The stamp and the count are put back for each case, because the tick at the end of the
        // previous one changed both. The period is then checked by its effect: no tick at exactly
        // one period, one tick a millisecond later.
        behavior->time_since_last_ai_tick = stamp;
        behavior->ticks = 0;
        at(stamp + c.period);
        behavior->process_ai();
        EXPECT_EQ(behavior->ticks, 0);
        at(stamp + c.period + 1);
        behavior->process_ai();
        EXPECT_EQ(behavior->ticks, 1);
    }

    // The goalkeeper keeps the base period even against an opponent's ball.
    opponent->set_active_for_play(true);
    field.ball->carrier = opponent;
    // 150 ms lies between the short period of 90 and the base period of 200, so a tick here would
    // mean that the goalkeeper had used the short one.
    keeper->time_since_last_ai_tick = stamp;
    at(stamp + 150);
    keeper->process_ai();
    EXPECT_EQ(keeper->ticks, 0);
}

// The factory only creates: what it returns has no parent and no player until `setup` and
// `add_child` are called. The three outfield roles share one class.
TEST(AIBehaviorFactory, MakesTheBehaviourOfEachRoleAndStopsOnAnUnknownOne) {
    const AIBehaviorFactory factory;
    EXPECT_NE(dynamic_cast<AIBehaviorGoalie*>(factory.get_ai_behavior(PlayerRole::GOALIE).get()),
              nullptr);
    for (PlayerRole role : {PlayerRole::DEFENSE, PlayerRole::MIDFIELD, PlayerRole::OFFENSE}) {
        auto behavior = factory.get_ai_behavior(role);
        EXPECT_NE(dynamic_cast<AIBehaviorField*>(behavior.get()), nullptr);
        EXPECT_EQ(behavior->get_parent(), nullptr);
        EXPECT_EQ(behavior->player.get(), nullptr) << "not set up yet";
    }
    // The cast makes a value outside the enumerators. A death test runs the call in a child
    // process, so the abort does not end this run.
    EXPECT_DEATH(factory.get_ai_behavior(static_cast<PlayerRole>(7)), "role doesn't exist!");
}

// Spawning alone must have done the wiring: the behaviour is a child that can be found by name,
// and its player, ball and detection areas are those of its owner.
TEST(AIBehaviorFactory, EachPlayerOwnsABehaviourOfHisRoleAsANamedChild) {
    PlayerField field;
    Player* keeper = field.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* striker = field.spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
    auto* keeper_ai = dynamic_cast<AIBehaviorGoalie*>(keeper->current_ai_behavior.get());
    auto* striker_ai = dynamic_cast<AIBehaviorField*>(striker->current_ai_behavior.get());
    ASSERT_NE(keeper_ai, nullptr);
    ASSERT_NE(striker_ai, nullptr);
    EXPECT_EQ(keeper->find_child("AI Behavior", false), keeper_ai);
    EXPECT_EQ(striker_ai->player.get(), striker);
    EXPECT_EQ(striker_ai->ball.get(), field.ball);
    EXPECT_EQ(striker_ai->opponent_detection_area.get(), striker->opponent_detection_area);
    EXPECT_EQ(striker_ai->teammate_detection_area.get(), striker->teammate_detection_area);
}

// Between the radii the weight changes linearly. At 85 the point is 35 of 70 units past the inner
// radius, hence 0.5.
TEST(AIBehaviorMath, BicircularWeightHoldsItsWeightsUpToAndIncludingEachRadius) {
    struct Case {
        double distance;
        double expected;
    };
    // Inner 50 at weight 1, outer 120 at weight 0, as the pull toward a loose ball.
    const Case cases[] = {{0, 1.0}, {50, 1.0}, {85, 0.5}, {120, 0.0}, {500, 0.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(
            AIBehavior::get_bicircular_weight({c.distance, 0}, {0, 0}, 50, 1.0, 120, 0.0),
            c.expected)
            << "at " << c.distance;
    }
    // The outer weight may be the larger one: 45 is halfway from 30 to 60, so the result is 0.2 +
    // 0.5 x 0.8 = 0.6. The offset lies along y here, so both axes count toward the distance.
    EXPECT_DOUBLE_EQ(AIBehavior::get_bicircular_weight({0, 45}, {0, 0}, 30, 0.2, 60, 1.0), 0.6)
        << "a rising ramp";
}

// Even rounds pass (200, 0) and odd ones (0, 200). There are 201 possible values, so 2000 draws
// leave ample room to meet both ends, and the fixed seed makes the outcome repeatable.
TEST(AIBehaviorMath, RandomIntTakesItsBoundsInEitherOrder) {
    AIBehavior behavior;
    behavior.rng.set_seed(11);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = behavior.next_random_int(i % 2 == 0 ? 200 : 0, i % 2 == 0 ? 0 : 200);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 200);
        saw_low |= value == 0;
        saw_high |= value == 200;
    }
    EXPECT_TRUE(saw_low && saw_high) << "both bounds are included";
}

// A second match seeded alike in one process (a benchmark's repetitions, the determinism
// check) must play as the first: its behaviours draw what the first match's drew.
TEST(AIBehaviorMath, ReseedingTheProcessStartsTheBehaviourSeedsOver) {
    // The global seed is set before the field is built, because the behaviours take their own
    // seeds as the players are spawned. The field dies with each call, so the second match starts
    // from nothing but the same seed.
    auto first_draws = [] {
        engine::Random::global().set_seed(42);
        PlayerField field;
        Player* keeper = field.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
        Player* striker = field.spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
        return std::pair(keeper->current_ai_behavior->rng.randi(),
                         striker->current_ai_behavior->rng.randi());
    };
    const auto first_match = first_draws();
    EXPECT_NE(first_match.first, first_match.second) << "each behaviour has a seed of its own";
    EXPECT_EQ(first_draws(), first_match);
}

// The carrier is assigned directly, without the ball's states, since these tests read only who has
// the ball and whether he is active. The two cases with a sent-off player come last and leave him
// inactive.
TEST(AIBehaviorPossession, TestsSeeOnlyActiveCarriersAndNeverTheCarrierAsHisOwnTeammate) {
    PlayerField field;
    Player* owner = field.spawn("FRANCE", {300, 190});
    Player* teammate = field.spawn("FRANCE", {350, 190});
    Player* opponent = field.spawn("SPAIN", {400, 190});
    const AIBehavior* behavior = owner->current_ai_behavior.get();

    struct Case {
        const char* what;
        Player* carrier;
        bool active;
        bool opponent_has_it;
        bool teammate_has_it;
    };
    const Case cases[] = {
        {"loose", nullptr, true, false, false},
        {"himself", owner, true, false, false},
        {"teammate", teammate, true, false, true},
        {"opponent", opponent, true, true, false},
        {"sent-off teammate", teammate, false, false, false},
        {"sent-off opponent", opponent, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field.ball->carrier = c.carrier;
        if (c.carrier != nullptr) c.carrier->set_active_for_play(c.active);
        EXPECT_EQ(behavior->is_ball_possessed_by_opponent(), c.opponent_has_it);
        EXPECT_EQ(behavior->is_ball_carried_by_teammate(), c.teammate_has_it);
    }
}

// Each query follows two stepped frames, which give the detection areas time to register a player
// who was just added or sent off.
TEST(AIBehaviorPossession, OpponentsNearbyCountsOnlyActivePlayersOfTheOtherSide) {
    PlayerField field;
    Player* owner = field.spawn("FRANCE", {300, 190});
    field.spawn("FRANCE", {305, 190});
    field.step(2);
    const AIBehavior* behavior = owner->current_ai_behavior.get();
    EXPECT_FALSE(behavior->has_opponents_nearby()) << "a teammate close by is no opponent";
    Player* opponent = field.spawn("SPAIN", {310, 190});  // in front of him
    field.step(2);
    EXPECT_TRUE(behavior->has_opponents_nearby());
    // He is still standing in the same place, so this isolates the activity check from the
    // distance.
    opponent->set_active_for_play(false);
    field.step(2);
    EXPECT_FALSE(behavior->has_opponents_nearby());
}

}  // namespace
}  // namespace game
