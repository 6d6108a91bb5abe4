/*
 * Checks what the field does when the ball leaves it: the bounce off the touchlines, throw-ins,
 * goal kicks, corners, goals and the kick-off after a goal. Most tests place the ball by hand and
 * call a single check of the container, so that nothing else moves in between. Announcements
 * listens to the game events and keeps what was heard, and the tests compare that record with the
 * ball, the taker and his position. The last ones step live play to see the checks work in the
 * running match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::MatchField;

// Every restart award and shot outcome the field announces.
struct Announcements {
    explicit Announcements(GameEvents* events) {
        // The three award events carry the same arguments, so one factory makes a handler for each
        // and adds the kind as a label. The handlers keep a pointer to this object, which
        // therefore must not be copied or moved while the field can still emit.
        auto record = [this](const char* kind) {
            return [this, kind](Player* taker, Vector2 spot, const std::string& last_touch) {
                awards.push_back({kind, taker, spot, last_touch});
            };
        };
        events->command_throw_in_awarded.connect(record("throw_in"));
        events->command_goal_kick_awarded.connect(record("goal_kick"));
        events->command_corner_kick_awarded.connect(record("corner_kick"));
        events->command_shot_attempt_resolved.connect([this](Player*, const GameEvents::CommandPtr&,
                                                             Ball*, const std::string& outcome,
                                                             const engine::Dictionary& detail) {
            // Outcome and restart type are added together, so equal indexes in both lists belong
            // to the same shot.
            outcomes.push_back(outcome);
            restart_types.push_back(detail.get("restart_type").to_string());
        });
    }

    struct Award {
        std::string kind;
        Player* taker;
        Vector2 spot;
        std::string last_touch;
    };
    std::vector<Award> awards;
    std::vector<std::string> outcomes;
    std::vector<std::string> restart_types;
};

// Compares each axis with a tiny tolerance, since damped speeds and clamped spots come from
// floating-point arithmetic.
void expect_near(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// A ball beyond a line is put back to y 49 at the top or 335 at the bottom. If it was not already
// moving inwards, its vertical direction is turned as well.
TEST(FieldTouchline, LooseBallsAndShotsBounceBackInsideTheLines) {
    struct Case {
        std::string name;
        Vector2 at;
        Vector2 velocity;
        bool shot;
        bool acted;
        Vector2 expected_at;
        // Both parts of a bouncing velocity are multiplied by 0.82, so 30 becomes 24.6 and 100
        // becomes 82. The inward speed never falls below 42.64: a ball arriving at 10 would leave
        // at 8.2 and gets 42.64 instead, and so does one at rest.
        Vector2 expected_velocity;
    } cases[] = {
        {"slow over the top: pushed back at the least speed",
         {300, 47},
         {30, -10},
         false,
         true,
         {300, 49},
         {24.6, 42.64}},
        {"fast over the top: damped", {300, 48}, {0, -100}, false, true, {300, 49}, {0, 82}},
        {"resting on the bottom line", {300, 336}, {0, 0}, false, true, {300, 335}, {0, -42.64}},
        {"a shot bounces too", {300, 340}, {-50, 60}, true, true, {300, 335}, {-41, -49.2}},
        {"already coming back: only put back",
         {300, 47},
         {10, 20},
         false,
         true,
         {300, 49},
         {10, 20}},
        {"inside the field", {300, 100}, {0, -100}, false, false, {300, 100}, {0, -100}},
    };
    for (const auto& c : cases) {
        MatchField field;
        if (c.shot)
            field.ball->shoot(c.velocity, field.away[5], nullptr, field.container->goal_home);
        // Position and velocity are written after the shot, so the case's values are tested and
        // not those the shot began with.
        field.ball->set_position(c.at);
        field.ball->velocity = c.velocity;
        // The result tells whether the ball was touched at all. In the one false case position and
        // velocity must come through unchanged.
        EXPECT_EQ(field.container->resolve_ball_touchline_bounce(), c.acted) << c.name;
        expect_near(field.ball->get_position(), c.expected_at, c.name);
        EXPECT_NEAR(field.ball->velocity.x, c.expected_velocity.x, 1e-9) << c.name;
        EXPECT_NEAR(field.ball->velocity.y, c.expected_velocity.y, 1e-9) << c.name;
    }
}

TEST(FieldTouchline, ALooseBallOverTheLineInPlayGivesNoThrowIn) {
    MatchField field;
    Announcements heard(field.services.events);
    field.start_live_play();
    field.ball->set_position({300, 340});
    field.ball->velocity = {0, 50};
    field.step();
    // Without a carrier the bounce deals with the ball, so the throw-in check must not award
    // anything for it.
    EXPECT_TRUE(heard.awards.empty());
    EXPECT_LT(field.ball->get_position().y, ActorsContainer::TOUCHLINE_BOTTOM_Y);
}

TEST(FieldTouchline, ACarrierOverTheTouchlineGivesTheOtherSideAThrowIn) {
    struct Case {
        Vector2 ball_at;
        Vector2 spot;
    } cases[] = {
        {{820, 337}, {800, 326}},  // the bottom line's spot is clamped into the field
        {{100, 47}, {100, 56}},
    };
    for (const auto& c : cases) {
        MatchField field;
        Announcements heard(field.services.events);
        // The Spanish keeper stands nearest, but a keeper never throws in.
        field.away[0]->set_position(c.spot);
        field.away[2]->set_position(c.spot + Vector2{30, 0});
        // FRANCE's player has the ball, which makes FRANCE the last to touch it and SPAIN the side
        // that throws.
        field.carry(field.home[3]);
        // Only the ball is moved over the line, after the carry began, so the check and the spot
        // go by the ball and not by the carrier. From 820, 337 the spot is clamped to 800, 326.
        field.ball->set_position(c.ball_at);
        ASSERT_TRUE(field.container->check_for_touchline_throw_ins());
        ASSERT_EQ(heard.awards.size(), 1u);
        EXPECT_EQ(heard.awards[0].kind, "throw_in");
        // Player 2 wins although he is 30 away and the keeper stands on the spot itself.
        EXPECT_EQ(heard.awards[0].taker, field.away[2]);
        expect_near(heard.awards[0].spot, c.spot, "throw-in spot");
        EXPECT_EQ(heard.awards[0].last_touch, "FRANCE");
        // The taker stands on the spot with the ball at his feet before the award is heard.
        expect_near(field.away[2]->get_position(), c.spot, "taker");
        // No step runs between the award and this line, so the play clock still shows the same
        // time. A throw-in protects its taker for 2600 milliseconds, against 2800 for the
        // goal-line restarts below.
        EXPECT_EQ(field.away[2]->duel_immunity_until, engine::Clock::play_msec() + 2600);
        EXPECT_EQ(field.ball->carrier.get(), field.away[2]);
        EXPECT_EQ(field.ball->current_state_id, Ball::State::CARRIED);
    }
}

// The side defending the goal gets a goal kick if the attackers touched the ball last, and
// concedes a corner if it did so itself. The same touch by FRANCE therefore gives a corner at the
// home end and a goal kick at the away end.
TEST(FieldGoalLine, OutOverAGoalLineGivesAGoalKickOrACornerByLastTouch) {
    struct Case {
        std::string name;
        Vector2 ball_at;
        // "" for no last touch; "shot" for a shot by the Spanish striker at the home goal.
        std::string last_touch;
        std::string expected_kind;  // "" for no restart
        // Goal-kick spots mirror each other, x 86 at the home end and 764 at the other, both at y
        // 190. A corner goes to y 60 or 324, whichever lies on the ball's side of the centre.
        Vector2 expected_spot;
        bool home_taker;
        // Index 0 is the keeper, who takes goal kicks. Index 5 is the striker, who takes the
        // corners here.
        int taker_index;
    } cases[] = {
        {"attackers' shot wide: goal kick", {30, 100}, "shot", "goal_kick", {86, 190}, true, 0},
        {"attackers last at the away end", {820, 250}, "FRANCE", "goal_kick", {764, 190}, false, 0},
        {"defenders last, above the centre: top corner",
         {30, 100},
         "FRANCE",
         "corner_kick",
         {56, 60},
         false,
         5},
        {"defenders last, below the centre: bottom corner",
         {30, 300},
         "FRANCE",
         "corner_kick",
         {56, 324},
         false,
         5},
        {"inside the mouth it is a goal, not a restart", {30, 200}, "FRANCE", "", {}, true, 0},
        // Nobody may leave the field to fetch it: left there, it would stall the match.
        {"no one touched it last: the defenders' goal kick",
         {30, 100},
         "",
         "goal_kick",
         {86, 190},
         true,
         0},
    };
    for (const auto& c : cases) {
        MatchField field;
        Announcements heard(field.services.events);
        if (c.last_touch == "shot") {
            // Shooting makes SPAIN the last side to touch the ball, so no country has to be set
            // for this case.
            field.ball->shoot({-200, 0}, field.away[5], nullptr, field.container->goal_home);
        } else {
            field.ball->switch_state(Ball::State::FREEFORM,
                                     BallStateData::build().set_last_touch_country(c.last_touch));
        }
        // The ball goes out only after its state is set, so the check sees the final position
        // together with the last touch.
        field.ball->set_position(c.ball_at);
        const bool restarted = field.container->check_for_goal_line_restarts();
        // Between the posts, as at y 200, the check must decline, so that the ball can count as a
        // goal.
        EXPECT_EQ(restarted, !c.expected_kind.empty()) << c.name;
        if (!restarted) {
            EXPECT_TRUE(heard.awards.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(heard.awards.size(), 1u) << c.name;
        const auto& squad = c.home_taker ? field.home : field.away;
        EXPECT_EQ(heard.awards[0].kind, c.expected_kind) << c.name;
        EXPECT_EQ(heard.awards[0].taker, squad[size_t(c.taker_index)]) << c.name;
        expect_near(heard.awards[0].spot, c.expected_spot, c.name);
        Player* taker = squad[size_t(c.taker_index)];
        // The award must leave the taker with the ball already at his feet, as for a throw-in.
        EXPECT_EQ(field.ball->carrier.get(), taker) << c.name;
        EXPECT_EQ(taker->duel_immunity_until, engine::Clock::play_msec() + 2800) << c.name;
        // A taker of the human's side is the human's to play.
        EXPECT_EQ(field.p1(), c.home_taker ? taker : field.home[5]) << c.name;
    }
}

TEST(FieldGoalLine, AShotOutIsAMissOrACornerDeflectionAnnouncedOnce) {
    struct Case {
        // Gives the player who touches the shot on its way, or null for a shot that nobody
        // touches.
        Player* (*deflector)(MatchField&);
        std::string outcome;
        std::string restart_type;
    } cases[] = {
        {[](MatchField&) -> Player* { return nullptr; }, "miss", "goal_kick"},
        {[](MatchField& f) -> Player* { return f.home[1]; }, "corner_deflection", "corner_kick"},
    };
    for (const auto& c : cases) {
        MatchField field;
        Announcements heard(field.services.events);
        field.ball->shoot({-200, 0}, field.away[5], nullptr, field.container->goal_home);
        // A touch by the defender changes the last country from SPAIN to FRANCE, which turns the
        // miss with its goal kick into a deflection with a corner.
        if (Player* defender = c.deflector(field))
            field.ball->set_last_touch_country(defender->country);
        field.ball->set_position({30, 100});
        EXPECT_TRUE(field.container->check_for_goal_line_restarts());
        // Comparing the whole list also fails on a second announcement of the same shot.
        EXPECT_EQ(heard.outcomes, std::vector<std::string>{c.outcome});
        EXPECT_EQ(heard.restart_types, std::vector<std::string>{c.restart_type});
    }
}

TEST(FieldGoalLine, WithoutAnActiveKeeperTheNearestDefenderTakesTheGoalKick) {
    MatchField field;
    Announcements heard(field.services.events);
    field.home[0]->set_active_for_play(false);
    // Close to the spot at 86, 190 where the keeper's goal kicks are taken, so he is the nearest
    // defender left.
    field.home[2]->set_position({100, 200});
    field.ball->shoot({-200, 0}, field.away[5], nullptr, field.container->goal_home);
    field.ball->set_position({20, 100});
    ASSERT_TRUE(field.container->check_for_goal_line_restarts());
    ASSERT_EQ(heard.awards.size(), 1u);
    EXPECT_EQ(heard.awards[0].kind, "goal_kick");
    EXPECT_EQ(heard.awards[0].taker, field.home[2]);
    EXPECT_EQ(heard.outcomes, std::vector<std::string>{"miss"});
}

TEST(FieldGoalLine, ACornerTakerTieGoesToTheMoreAttackingRole) {
    const Vector2 spot{56, 60};
    struct Case {
        std::string name;
        int first;   // earlier in squad order, less attacking
        int second;  // same distance, more attacking
    } cases[] = {{"a forward before a midfielder", 3, 5}, {"a midfielder before a back", 1, 4}};
    for (const auto& c : cases) {
        MatchField field;
        Announcements heard(field.services.events);
        // Everyone is gathered far from the corner first, so that only the two players placed next
        // can compete for it.
        for (Player* p : field.away) p->set_position({700, 300});
        // Offsets of 30, 40 and of 50, 0 are both 50 long, so distance cannot decide. Squad order
        // would favour the first player, and only the role can choose the second.
        field.away[size_t(c.first)]->set_position(spot + Vector2{30, 40});
        field.away[size_t(c.second)]->set_position(spot + Vector2{50, 0});
        // FRANCE touched the ball last at its own end, which gives SPAIN the corner.
        field.ball->switch_state(Ball::State::FREEFORM,
                                 BallStateData::build().set_last_touch_country("FRANCE"));
        field.ball->set_position({30, 100});
        ASSERT_TRUE(field.container->check_for_goal_line_restarts()) << c.name;
        ASSERT_EQ(heard.awards.size(), 1u) << c.name;
        EXPECT_EQ(heard.awards[0].taker, field.away[size_t(c.second)]) << c.name;
    }
}

TEST(FieldGoalLine, ACarrierOverHisOwnLineInsideTheMouthConcedes) {
    MatchField field;
    field.start_live_play();
    field.home[0]->set_position({30, 186});
    field.carry(field.home[0]);
    // Placed after the carry, so that the ball itself is behind the line and between the posts
    // when the step runs.
    field.ball->set_position({30, 190});
    std::string scored_on;
    field.services.events->team_scored.connect([&](const std::string& c) { scored_on = c; });
    field.step();
    // The event names the side that conceded. A carried ball counts here too, without any shot.
    EXPECT_EQ(scored_on, "FRANCE");
}

TEST(FieldMatchFlow, AfterAGoalBothSidesResetAndTheSideScoredOnKicksOff) {
    MatchField field;
    std::vector<std::string> flow;
    GameEvents* events = field.services.events;
    // The handlers add to one list, so the order between different events can be checked as well
    // as their number.
    events->goal_scored.connect(
        [&](const std::string&, const std::string& scorer, Player*, const GameEvents::CommandPtr&) {
            flow.push_back("goal " + scorer);
        });
    events->kickoff_ready.connect([&] { flow.push_back("ready"); });
    // The positions are checked inside the handler because players move on once play starts, and
    // after all the steps they would no longer stand there.
    events->kickoff_started.connect([&] {
        flow.push_back("kick-off");
        // The Spanish takers stand on their spots, the French on their home spots.
        expect_near(field.away[5]->get_position(), field.away[5]->kickoff_position, "away taker");
        expect_near(field.home[5]->get_position(), field.home[5]->spawn_position, "home striker");
    });
    field.start_live_play();
    // Inside the mouth at the away end, so FRANCE scores and SPAIN has to kick off.
    field.ball->set_position({815, 190});
    // Enough steps for the goal, the reset and the kick-off to follow one another without further
    // help from the test.
    field.step(240);
    // The exact list shows that each event came once and in this order, so the ball lying in the
    // goal did not count again.
    EXPECT_EQ(flow, (std::vector<std::string>{"goal FRANCE", "ready", "kick-off"}));
    EXPECT_EQ(field.services.manager->current_match->get_goals_for("FRANCE"), 1);
    for (const auto* squad : {&field.home, &field.away}) {
        for (const Player* p : *squad) {
            // Nobody may be left in a state from the celebration or the reset, or he would not
            // take part in the new play.
            EXPECT_EQ(p->current_state_id, Player::State::MOVING) << p->fullname;
        }
    }
}

}  // namespace
}  // namespace game
