// The off-ball decision: who gets one, the hold margin while a run is committed, ties, and the
// points each run goes to.
#include "game/systems/ai/off_ball/off_ball_intent_brain.h"

#include <gtest/gtest.h>

#include "game/scenes/characters/player_field.h"
#include "game/systems/ai/off_ball/off_ball_target_resolver.h"

namespace game {
namespace {

using engine::Vector2;
using testing::PlayerField;

// The ball's ownership changes step by step on one field, so the order of the carry calls matters:
// loose first, then the rival, then the carrier. The same runner is refused twice and accepted
// only once a teammate has the ball. The carrier and the goalkeeper are refused even then.
TEST(OffBallIntentBrain, OnlyCpuTeammatesOfTheCarrierDecide) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* runner = f.spawn("FRANCE", {500, 150}, PlayerRole::OFFENSE);
    Player* keeper = f.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* rival = f.spawn("SPAIN", {600, 190});
    OffBallIntentBrain brain;
    EXPECT_TRUE(brain.evaluate(runner, f.ball).empty()) << "a loose ball";
    f.carry(rival);
    EXPECT_TRUE(brain.evaluate(runner, f.ball).empty()) << "the other side has it";
    f.carry(carrier);
    EXPECT_TRUE(brain.evaluate(carrier, f.ball).empty());
    EXPECT_TRUE(brain.evaluate(keeper, f.ball).empty());

    const engine::Dictionary decision = brain.evaluate(runner, f.ball);
    // An assertion rather than an expectation, because the checks below read keys out of this
    // decision and mean nothing on an empty one.
    ASSERT_FALSE(decision.empty());
    for (const char* key : {"intent_id", "total", "target_position", "arrival_style",
                            "spacing_radius", "commitment_ms", "profile_source", "archetype"})
        EXPECT_TRUE(decision.has(key)) << key;
    EXPECT_EQ(decision.get("profile_source").as_string(), "default");
    // The summary names the carrier as text, country and full name joined by a colon, whereas the
    // tactical snapshot holds the Player itself under the same key.
    EXPECT_EQ(decision.get("context_summary").as_dictionary().get("carrier").as_string(),
              "FRANCE:名字");
}

// With the ball wide and a cross on, a midfielder's central pocket scores p/2 + 25 (+10 held)
// and his box crash p/2 + 45, so the two preferences set both totals exactly.
struct HoldScene {
    // Three stars earn no star bonus, so nothing is added to the two formulas above. A pocket
    // preference of 50 gives 25 + 25 = 50, or 60 while held, and a crash preference of 80 gives 40
    // + 45 = 85.
    HoldScene(double pocket_preference, double crash_preference) {
        player->role = PlayerRole::MIDFIELD;
        player->star_rating = 3;
        profile = {{"attack_intents", engine::Dictionary{{"central_pocket", pocket_preference},
                                                         {"box_crash", crash_preference}}}};
    }
    std::string choose(const std::vector<std::string>& candidates) {
        return brain.choose_intent(player.get(), profile, context, candidates)
            .get("intent_id")
            .as_string();
    }
    // The deadline is absolute on the play clock, so the clock must be set before this is called.
    // A negative duration makes a hold that has already expired but still names its run.
    void hold(const char* intent, int64_t for_ms) {
        player->current_off_ball_intent_id = intent;
        player->current_off_ball_intent_until_msec = engine::Clock::play_msec() + for_ms;
    }

    std::unique_ptr<Player> player = std::make_unique<Player>();
    engine::Dictionary profile;
    engine::Dictionary context = {{"ball_lane", "left"}, {"carrier_can_cross", true}};
    OffBallIntentBrain brain;
};

// The margin of 25 is inclusive: against a held 60, a rival at 84.99 loses and one at 85 wins. It
// protects a run only while its deadline lies ahead and it is still among the candidates.
TEST(OffBallIntentBrain, AHeldRunGivesWayOnlyToARivalTwentyFiveBetter) {
    struct Case {
        const char* what;
        double pocket_preference;
        double crash_preference;
        const char* held;  // "" for none
        int64_t hold_ms;
        std::vector<std::string> candidates;
        const char* chosen;
    };
    const std::vector<std::string> pocket_first = {"central_pocket", "box_crash"};
    const Case cases[] = {
        {"pocket 60 held, crash 84.99", 50, 79.98, "central_pocket", 500, pocket_first,
         "central_pocket"},
        {"pocket 60 held, crash 85", 50, 80, "central_pocket", 500, pocket_first, "box_crash"},
        // The sum of the rounded totals is a hair above the rival's in binary.
        {"pocket 39.02 held, crash exactly 25 more", 8.04, 38.04, "central_pocket", 500,
         pocket_first, "box_crash"},
        {"crash 60.01, but the hold has run out", 50, 30.02, "central_pocket", -1, pocket_first,
         "box_crash"},
        {"the held run is no candidate any more", 50, 0, "rest_defense", 500, pocket_first,
         "central_pocket"},
        {"both at 50: the earlier candidate wins", 50, 10, "", 0, pocket_first, "central_pocket"},
        {"both at 50, crash first", 50, 10, "", 0, {"box_crash", "central_pocket"}, "box_crash"},
    };
    // A fixed start makes the deadlines known: 500 ms ends at 5500, and -1 ends at 4999, already
    // past. In that expired case the pocket keeps its 10 for being held and stands at 60, so a
    // crash at 60.01 wins by plain comparison.
    engine::Clock::reset(5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldScene scene(c.pocket_preference, c.crash_preference);
        // This looks at the first character, since the empty marker is a real string and not a
        // null pointer. Without a hold the player's intent fields stay as constructed.
        if (*c.held != '\0') scene.hold(c.held, c.hold_ms);
        EXPECT_EQ(scene.choose(c.candidates), c.chosen);
    }
}

// The runner at y 100 is above the goal centre at 190, so the near post point lies 34 above that
// centre and the far post point 42 below it. The x values step back from the goal at 800, for
// example 800 - 48 = 752 for the box crash.
TEST(OffBallTargetResolver, RunsGoToTheirPointsInsideTheField) {
    auto player = std::make_unique<Player>();
    player->set_position({600, 100});
    const engine::Dictionary scene = {{"target_goal_position", Vector2(800, 190)},
                                      {"carrier_position", Vector2(500, 150)},
                                      {"forward", 1.0}};
    struct Case {
        const char* intent;
        Vector2 expected;
    };
    const Case cases[] = {
        {"box_crash", {752, 190}},       {"near_post_run", {768, 156}},
        {"far_post_run", {760, 232}},    {"penalty_spot_attack", {732, 190}},
        {"cutback_arrival", {708, 170}}, {"wide_isolation_right", {562, 284}},
        {"switch_option", {534, 284}},
    };
    for (const Case& c : cases) {
        const engine::Dictionary target =
            OffBallTargetResolver::resolve(c.intent, player.get(), scene);
        EXPECT_EQ(target.get("target_position").as_vector2(), c.expected) << c.intent;
    }
    const engine::Dictionary crash =
        OffBallTargetResolver::resolve("box_crash", player.get(), scene);
    EXPECT_EQ(crash.get("arrival_style").as_string(), "sprint");
    EXPECT_EQ(crash.get("commitment_ms").as_int(), 920);

    // A copy is changed so that the shared scene keeps its carrier for the later calls. A carrier
    // near either end would push these targets out of play, so x is held at 44 on one side and 806
    // on the other.
    engine::Dictionary deep = scene.duplicate();
    deep.set("carrier_position", Vector2(100, 150));
    EXPECT_DOUBLE_EQ(OffBallTargetResolver::resolve("rest_defense", player.get(), deep)
                         .get("target_position")
                         .as_vector2()
                         .x,
                     44.0);
    deep.set("carrier_position", Vector2(780, 150));
    EXPECT_DOUBLE_EQ(OffBallTargetResolver::resolve("left_channel_run", player.get(), deep)
                         .get("target_position")
                         .as_vector2()
                         .x,
                     806.0);

    // A negative offset points to smaller y, the upper half. At exactly y 190 the tie goes to that
    // half, so 20 comes back as -20.
    player->set_position({600, 190});
    EXPECT_DOUBLE_EQ(OffBallTargetResolver::get_side_offset(player.get(), 20), -20.0)
        << "the centre line counts as the upper half";
    EXPECT_TRUE(OffBallTargetResolver::resolve("box_crash", nullptr, scene).empty());
    // A missing player or an empty scene gives an empty result, not a default point, so callers
    // have to check for it.
    EXPECT_TRUE(OffBallTargetResolver::resolve("box_crash", player.get(), {}).empty());
}

}  // namespace
}  // namespace game
