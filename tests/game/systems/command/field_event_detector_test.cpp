/*
 * Sets up match situations on a whole field and checks which encounter, if any, the detector asks
 * command mode to start. Each situation places players and ball, then the test either runs the
 * full chain of checks or puts a single question to the detector. Command mode is a recorder that
 * keeps the calls and can be told to refuse, so the tests read the outcome from its entries and
 * from the returned flag. The duel cooldown and the free-kick state live in the actors container
 * and carry over from one call to the next, so the order of calls and clock changes matters.
 */
#include "game/systems/command/field_event_detector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game {
namespace {

using engine::Vector2;
using testing::RecordingCommandMode;

// The whole field on the fixture squads, France at home attacking the away goal (large x);
// each squad: keeper 0, backs 1 and 2, midfielders 3 and 4, striker 5. Command mode records
// the encounters it is asked to start. Everyone stands out of the way and the away keeper on
// his line until a test moves them; nothing moves unless a test steps the tree.
struct DetectorField {
    DetectorField() {
        engine::Node* root = services.tree.get_root();
        command_mode = root->make_child<RecordingCommandMode>();
        services.manager->player_setup = {"FRANCE", ""};
        container = root->make_child<ActorsContainer>();
        ball = container->ball;
        home = container->squad_home;
        away = container->squad_away;
        services.step();
        // The loop starts at 1 to leave out the keepers, who are placed below. Home players stand
        // at x 110 to 150 near one touchline and away players at 210 to 250 near the other. This
        // comes after the step, so nothing done in that frame can overwrite the positions.
        for (size_t i = 1; i < 6; ++i) {
            home[i]->set_position({100.0 + 10.0 * i, 60.0});
            away[i]->set_position({200.0 + 10.0 * i, 320.0});
        }
        home[0]->set_position({60.0, 190.0});
        away[0]->set_position(centre() + Vector2(-10.0, 0.0));
    }

    const FieldEventDetector& detector() const { return *container->field_event_detector; }
    // The chain is called directly, without regard to the match state. Whether the field's own
    // frame reaches it is left to the test on live play.
    bool run_chain() { return detector().process_live_events(container); }
    Vector2 centre() const { return container->goal_away->get_center_target_position(); }
    static void wait_ms(int64_t ms) { engine::Clock::skip(ms); }

    void carry(Player* carrier, Vector2 at) {
        carrier->set_position(at);
        ball->set_position(at);
        // The carrier is in place before the switch, so the carried state is entered with a player
        // already set.
        ball->carrier = carrier;
        ball->switch_state(Ball::State::CARRIED);
    }
    // The ball is put at the shooter's feet here. A situation that needs it farther along the shot
    // must move it after this call, or the move would be lost.
    void shoot(Player* shooter, Vector2 from, Vector2 velocity) {
        shooter->set_position(from);
        ball->set_position(from);
        ball->shoot(velocity, shooter, shoot_command, shooter->target_goal.get());
    }

    // A refused encounter is recorded as well, so the number of entries tells how often command
    // mode was asked and not how many encounters began.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& call : command_mode->calls) names.push_back(call.entry);
        return names;
    }
    static std::vector<Player*> players_of(const engine::Array& values) {
        std::vector<Player*> players;
        for (const auto& value : values) players.push_back(value.as_object<Player>());
        return players;
    }

    testing::FieldServices services;
    RecordingCommandMode* command_mode = nullptr;
    ActorsContainer* container = nullptr;
    Ball* ball = nullptr;
    ActorsContainer::Squad home;
    ActorsContainer::Squad away;
    // Kept as a member so that a test can compare the command handed to an encounter with the very
    // one the shot was taken with.
    std::shared_ptr<CommandResource> shoot_command = testing::make_command("shoot");
};

using Situation = std::function<void(DetectorField&)>;

// Situations in which more than one check could act; the chain's order picks the first.
const Situation GOAL_WITH_KEEPER_CLOSE = [](DetectorField& f) {
    f.shoot(f.home[5], f.centre() + Vector2(-30.0, 0.0), {300.0, 0.0});
    f.ball->set_position(f.centre() + Vector2(6.0, 0.0));
};
// Keeper and carrier are 10 apart, within the contact reach of 18, and a keeper may also defend in
// a contact duel. Either check could act, which is what makes the order visible.
const Situation CARRIER_AT_THE_KEEPER = [](DetectorField& f) {
    f.away[0]->set_position(f.centre() + Vector2(-30.0, 0.0));
    f.carry(f.home[5], f.centre() + Vector2(-40.0, 0.0));
};
// The award must be announced before the shot, since it is this event that sets up the wall. The
// ball starts 60 from the keeper, close enough for a keeper save once the wall has been dealt
// with.
const Situation FREE_KICK_AT_THE_WALL_NEAR_THE_KEEPER = [](DetectorField& f) {
    const Vector2 spot = f.centre() + Vector2(-70.0, 0.0);
    f.home[5]->set_position(spot);
    f.services.events->command_free_kick_awarded.emit(f.home[5], f.away[1], spot);
    f.away[0]->set_position(f.centre() + Vector2(-10.0, 0.0));
    f.shoot(f.home[5], spot, {300.0, 0.0});
};
// The blocker is 28 from the shooter and from the ball, inside the limits of 24 and 32, and the
// keeper is 60 from the ball. Both checks have a candidate.
const Situation SHOT_WITH_KEEPER_IN_REACH_AND_A_BLOCKER = [](DetectorField& f) {
    f.away[0]->set_position(f.centre() + Vector2(-26.0, 0.0));
    f.away[2]->set_position(f.centre() + Vector2(-58.0, 0.0));
    f.shoot(f.home[5], f.centre() + Vector2(-86.0, 0.0), {300.0, 0.0});
};
// The blocker is again 28 ahead of the ball, but the keeper is now 156 away instead of 60, with
// the blocker on the line between them.
const Situation LONG_SHOT_WITH_A_BLOCKER = [](DetectorField& f) {
    f.away[2]->set_position(f.centre() + Vector2(-138.0, 0.0));
    f.shoot(f.home[5], f.centre() + Vector2(-166.0, 0.0), {300.0, 0.0});
};
const Situation CARRIER_OVER_THE_TOUCHLINE_WITH_A_DEFENDER = [](DetectorField& f) {
    f.away[3]->set_position({400.0, 330.0});
    f.carry(f.home[3], {400.0, ActorsContainer::TOUCHLINE_BOTTOM_Y + 1.0});
};
// The defender is 10 away, within the contact reach of 18, and the ball lies far from either goal
// and inside the touchlines, so no earlier check has anything to do.
const Situation CARRIER_WITH_A_DEFENDER = [](DetectorField& f) {
    f.away[3]->set_position({410.0, 190.0});
    f.carry(f.home[3], {400.0, 190.0});
};

TEST(FieldEventDetectorChain, TheFirstCheckThatActsEndsTheFrameInAFixedOrder) {
    struct Case {
        const char* name;
        const Situation& situation;
        // The encounter started; empty when a goal or a restart ended the chain.
        std::vector<std::string> expected;
    } cases[] = {
        {"a goal ends the chain before any encounter", GOAL_WITH_KEEPER_CLOSE, {}},
        {"a carrier at the keeper meets him before any contact duel",
         CARRIER_AT_THE_KEEPER,
         {"keeper_save"}},
        {"a free kick meets its wall before the keeper",
         FREE_KICK_AT_THE_WALL_NEAR_THE_KEEPER,
         {"free_kick_wall"}},
        {"a keeper who can act goes before the blockers",
         SHOT_WITH_KEEPER_IN_REACH_AND_A_BLOCKER,
         {"keeper_save"}},
        {"blockers meet a shot the keeper cannot reach yet",
         LONG_SHOT_WITH_A_BLOCKER,
         {"shot_block"}},
        {"a throw-in goes before a contact duel", CARRIER_OVER_THE_TOUCHLINE_WITH_A_DEFENDER, {}},
        {"a contact duel comes last", CARRIER_WITH_A_DEFENDER, {"contact_duel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorField field;
        // The field counts its own creation as the last duel. Without this wait no contact duel
        // could start, and the cases that put another check ahead of it would pass even if the
        // order were wrong.
        DetectorField::wait_ms(ActorsContainer::DUEL_COOLDOWN);
        c.situation(field);
        // True means that some check acted, whether or not command mode was asked. This is how a
        // goal or a throw-in, with its empty list of entries, is told from a frame in which
        // nothing happened.
        EXPECT_TRUE(field.run_chain());
        EXPECT_EQ(field.entries(), c.expected);
    }
}

TEST(FieldEventDetectorChain, EachEncounterNamesItsParticipants) {
    {
        // There is no wait for the duel cooldown in these three blocks, because the encounters
        // looked at here do not depend on it.
        DetectorField field;
        CARRIER_AT_THE_KEEPER(field);
        ASSERT_TRUE(field.run_chain());
        const auto& call = field.command_mode->calls.at(0);
        EXPECT_EQ(call.first, field.home[5]) << "the carrier attacks";
        EXPECT_EQ(call.second, field.away[0]);
        EXPECT_EQ(call.ball, field.ball);
    }
    {
        DetectorField field;
        SHOT_WITH_KEEPER_IN_REACH_AND_A_BLOCKER(field);
        ASSERT_TRUE(field.run_chain());
        const auto& call = field.command_mode->calls.at(0);
        EXPECT_EQ(call.first, field.home[5]);
        EXPECT_EQ(call.second, field.away[0]);
        EXPECT_EQ(call.command, field.shoot_command) << "the shot's own command";
    }
    {
        DetectorField field;
        LONG_SHOT_WITH_A_BLOCKER(field);
        ASSERT_TRUE(field.run_chain());
        const auto& call = field.command_mode->calls.at(0);
        EXPECT_EQ(call.first, field.home[5]);
        // The shot block hands over a list of blockers where the keeper save names a single
        // opponent, so the participants are read from players and not from second.
        EXPECT_EQ(DetectorField::players_of(call.players), std::vector<Player*>{field.away[2]});
    }
}

TEST(FieldEventDetectorChain, NothingStartsWhileACommandMenuIsOpen) {
    const Situation* situations[] = {&CARRIER_AT_THE_KEEPER,
                                     &SHOT_WITH_KEEPER_IN_REACH_AND_A_BLOCKER,
                                     &LONG_SHOT_WITH_A_BLOCKER, &CARRIER_WITH_A_DEFENDER};
    for (const Situation* situation : situations) {
        DetectorField field;
        DetectorField::wait_ms(ActorsContainer::DUEL_COOLDOWN);
        (*situation)(field);
        // These four situations each started an encounter in the order test above, after the same
        // wait. The open menu is the one difference, so it must be what stops them.
        field.command_mode->is_active = true;
        EXPECT_FALSE(field.run_chain());
        EXPECT_TRUE(field.entries().empty());
    }
}

TEST(FieldEventDetectorChain, TheFieldsFrameRunsTheChainInLivePlay) {
    DetectorField field;
    DetectorField::wait_ms(ActorsContainer::DUEL_COOLDOWN);
    CARRIER_WITH_A_DEFENDER(field);
    // The defender is in reach and the cooldown is over, so the match state alone holds the duel
    // back in this frame.
    field.services.step();
    EXPECT_TRUE(field.entries().empty()) << "no encounter outside live play";

    field.services.manager->time_left = 100.0;
    field.services.manager->switch_state(GameManager::State::IN_PLAY);
    // Two frames may add just one entry: once the duel is accepted, its cooldown keeps the next
    // frame from asking again.
    field.services.step(2);
    EXPECT_EQ(field.entries(), std::vector<std::string>{"contact_duel"});
}

// Contact duels ------------------------------------------------------------------------------

TEST(FieldEventDetectorContactDuel, TheThreeNearestOpponentsInReachTakePart) {
    DetectorField field;
    DetectorField::wait_ms(ActorsContainer::DUEL_COOLDOWN);
    const Vector2 at{400.0, 190.0};
    // The distances for away players 0 to 5 are 3, 17, 5, 18, 9 and about 1.4. The nearest is
    // immune and home player 4, at 1, is a team-mate, so the places go to those at 3, 5 and 9. The
    // two at 17 and 18 are in reach but come too late for the limit of three.
    field.away[0]->set_position(at + Vector2(3.0, 0.0));  // a keeper is a defender too
    field.away[1]->set_position(at + Vector2(17.0, 0.0));
    field.away[2]->set_position(at + Vector2(0.0, -5.0));
    field.away[3]->set_position(at + Vector2(0.0, 18.0));  // just in reach
    field.away[4]->set_position(at + Vector2(-9.0, 0.0));
    field.away[5]->set_position(at + Vector2(1.0, 1.0));
    field.away[5]->duel_immunity_until = engine::Clock::play_msec() + 1000;
    field.home[4]->set_position(at + Vector2(0.0, 1.0));  // a team-mate
    field.carry(field.home[3], at);

    ASSERT_TRUE(field.detector().check_for_command_duels(field.container));
    const auto& call = field.command_mode->calls.at(0);
    EXPECT_EQ(call.first, field.home[3]);
    EXPECT_EQ(DetectorField::players_of(call.players),
              (std::vector<Player*>{field.away[0], field.away[2], field.away[4]}));

    // The keeper at 18.1 is the closest miss, just beyond the reach of 18. Away player 5 has not
    // moved, but his immunity of 1000 ms outlasts the 900 ms waited below.
    field.away[0]->set_position(at + Vector2(18.1, 0.0));
    field.away[2]->set_position(at + Vector2(0.0, 30.0));
    field.away[4]->set_position(at + Vector2(0.0, -40.0));
    field.away[1]->set_position(at + Vector2(0.0, 50.0));
    field.away[3]->set_position(at + Vector2(0.0, 60.0));
    // The duel above started the cooldown. It has to run out first, or the refusal would come from
    // the timer and say nothing about reach.
    DetectorField::wait_ms(ActorsContainer::DUEL_COOLDOWN);
    EXPECT_FALSE(field.detector().check_for_command_duels(field.container)) << "nobody in reach";
}

TEST(FieldEventDetectorContactDuel, OnlyAnAcceptedDuelStartsTheCooldown) {
    DetectorField field;
    CARRIER_WITH_A_DEFENDER(field);
    // In spite of its name the field holds a moment and not a span: here it is the time of the
    // field's creation, from which the first cooldown is counted.
    const int64_t created = field.container->time_since_last_duel;
    auto duel_at = [&field, created](int64_t since_created_ms) {
        // The clock is set to an absolute time instead of being moved on, so each question is
        // asked at an exact millisecond and two can be asked at the same one.
        engine::Clock::reset(created + since_created_ms);
        return field.detector().check_for_command_duels(field.container);
    };
    const int64_t cooldown = ActorsContainer::DUEL_COOLDOWN;

    EXPECT_FALSE(duel_at(cooldown - 1)) << "none in the field's first 900 ms";
    EXPECT_TRUE(field.entries().empty());

    field.command_mode->accepts = false;
    EXPECT_FALSE(duel_at(cooldown));
    EXPECT_EQ(field.entries().size(), 1u) << "asked, and refused";
    field.command_mode->accepts = true;
    EXPECT_TRUE(duel_at(cooldown)) << "a refusal sets no timer: asked again at once";

    // The duel accepted at 900 ms moves the start of the cooldown there, so 1799 is one too early
    // and 1800 is enough. The three entries are the refusal and the two accepted duels; questions
    // that came too early never reached command mode.
    EXPECT_FALSE(duel_at(2 * cooldown - 1));
    EXPECT_TRUE(duel_at(2 * cooldown));
    EXPECT_EQ(field.entries().size(), 3u);
}

// Shot blocks --------------------------------------------------------------------------------

TEST(FieldEventDetectorShotBlock, BlockersStandInTheCorridorAndTheBallsReach) {
    // Two conditions must hold together. Measured from the shooter, a blocker stands 24 to 180
    // along the shot and at most 18 across it; measured from the ball, he is between 8 behind and
    // 32 ahead. With the ball at 108 a blocker at 100 is 8 behind and counts, while at 108.1 he
    // has just been passed.
    struct Case {
        const char* name;
        double ball_along;  // how far the ball has come from the shooter
        Vector2 blocker;    // along the shot and across it, from the shooter
        bool expected;
    } cases[] = {
        {"nearer than 24 to the shooter", 0.0, {23.9, 0.0}, false},
        {"24 along and 18 across", 0.0, {24.0, 18.0}, true},
        {"18.1 across", 0.0, {30.0, 18.1}, false},
        {"32 ahead of the ball", 0.0, {32.0, 0.0}, true},
        {"32.1 ahead of the ball", 0.0, {32.1, 0.0}, false},
        {"8 behind the ball", 108.0, {100.0, 0.0}, true},
        {"8.1 behind the ball", 108.1, {100.0, 0.0}, false},
        {"180 from the shooter", 160.0, {180.0, 0.0}, true},
        {"180.1 from the shooter", 160.0, {180.1, 0.0}, false},
    };
    const Vector2 shooter_at{400.0, 190.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorField field;
        field.away[2]->set_position(shooter_at + c.blocker);
        field.shoot(field.home[5], shooter_at, {300.0, 0.0});
        // The shot leaves the ball with the shooter, so its progress is set afterwards. The
        // shooter stays where he was, which lets a case vary the two measures apart from each
        // other.
        field.ball->set_position(shooter_at + Vector2(c.ball_along, 0.0));
        const auto candidates = field.detector().get_shot_block_candidates(field.container);
        EXPECT_EQ(candidates == std::vector<Player*>{field.away[2]}, c.expected);
    }
}

TEST(FieldEventDetectorShotBlock, TheThreeNearestOutfieldOpponentsAlongTheShotBlock) {
    DetectorField field;
    const Vector2 from{400.0, 190.0};
    // With the ball at 20, the four outfield players at 50, 25, 40 and 31 along the shot are 30,
    // 5, 20 and 11 ahead of it, all within 32. The limit of three drops the one at 50, and the
    // rest come out by distance and not by squad number.
    field.away[1]->set_position(from + Vector2(50.0, 2.0));
    field.away[2]->set_position(from + Vector2(25.0, -3.0));
    field.away[3]->set_position(from + Vector2(40.0, 0.0));
    field.away[4]->set_position(from + Vector2(31.0, 5.0));
    field.away[0]->set_position(from + Vector2(28.0, 0.0));  // a keeper never blocks
    field.home[4]->set_position(from + Vector2(27.0, 0.0));  // nor a team-mate
    field.shoot(field.home[5], from, {300.0, 0.0});
    field.ball->set_position(from + Vector2(20.0, 0.0));
    EXPECT_EQ(field.detector().get_shot_block_candidates(field.container),
              (std::vector<Player*>{field.away[2], field.away[4], field.away[3]}));

    // The same three players are still in place; taking away the direction of the shot is enough
    // to leave no candidates.
    field.ball->velocity = {};
    EXPECT_TRUE(field.detector().get_shot_block_candidates(field.container).empty())
        << "a ball at rest has no corridor";
}

// Free-kick walls ----------------------------------------------------------------------------

TEST(FieldEventDetectorFreeKickWall, AShotPastTheWallMeetsNoBlockerUntilItIsResolved) {
    DetectorField field;
    ActorsContainer& actors = *field.container;
    Player* taker = field.home[5];
    const Vector2 spot{600.0, 190.0};
    const Vector2 past_the_wall = Vector2(300.0, 150.0);
    taker->set_position(spot);
    field.services.events->command_free_kick_awarded.emit(taker, field.away[1], spot);
    ASSERT_TRUE(actors.free_kick_wall_ready);
    field.services.events->command_action_played.emit(taker, field.shoot_command);
    // This opponent stands 28 from the taker, right on the line of the shot, about 25 along x and
    // 12.5 along y. He would qualify as a blocker for an ordinary shot, so the empty result below
    // is owed to the free kick.
    field.away[3]->set_position(spot + past_the_wall.normalized() * 28.0);
    field.shoot(taker, spot, past_the_wall);

    EXPECT_FALSE(field.run_chain());
    EXPECT_FALSE(actors.free_kick_wall_ready) << "the shot went past the wall";
    // The flag stays false because the wall was never put to a decision. Ready and checked are
    // separate: a shot that goes past ends the first without setting the second.
    EXPECT_FALSE(actors.last_free_kick_wall_block_checked);
    EXPECT_TRUE(field.entries().empty()) << "a free kick is never blocked by outfielders";

    // Once that shot is over, the taker's later shots are like anyone's.
    field.ball->resolve_shot_attempt("miss");
    EXPECT_EQ(actors.free_kick_wall_taker.get(), nullptr);
    // Taker, blocker and velocity are the same as before. The one change is that the free kick has
    // been resolved and its taker forgotten, and now the shot block starts.
    field.shoot(taker, spot, past_the_wall);
    EXPECT_TRUE(field.run_chain());
    EXPECT_EQ(field.entries(), std::vector<std::string>{"shot_block"});
}

TEST(FieldEventDetectorFreeKickWall, TheWallIsPutToADecisionOnceThenPlayGoesOn) {
    DetectorField field;
    FREE_KICK_AT_THE_WALL_NEAR_THE_KEEPER(field);
    // The two defenders are copied out before the chain runs, so the comparison does not depend on
    // what the chain does to the container's list. at() throws if the award produced fewer than
    // two.
    const std::vector<Player*> wall = {field.container->free_kick_wall_defenders.at(0).get(),
                                       field.container->free_kick_wall_defenders.at(1).get()};
    field.command_mode->accepts = false;
    EXPECT_FALSE(field.run_chain()) << "a refused wall lets the chain go on to the keeper";
    // Being asked is what counts: the wall is marked as checked even though command mode refused
    // it.
    EXPECT_TRUE(field.container->last_free_kick_wall_block_checked);
    field.command_mode->accepts = true;
    ASSERT_EQ(field.entries(), (std::vector<std::string>{"free_kick_wall", "keeper_save"}));
    EXPECT_EQ(field.command_mode->calls[0].first, field.home[5]);
    EXPECT_EQ(DetectorField::players_of(field.command_mode->calls[0].players), wall);

    // The ball has not moved and command mode now accepts, yet the chain goes straight to the
    // keeper. That makes three entries: the refused wall, the refused save and the accepted one.
    EXPECT_TRUE(field.run_chain());
    EXPECT_EQ(field.entries().back(), "keeper_save") << "the wall is not asked again";
    EXPECT_EQ(field.entries().size(), 3u);
}

// Keeper windows and the shot's path ---------------------------------------------------------

TEST(FieldEventDetectorWindows, AShotPathEntersTheMouthOnlyWhereItCrossesTheGoalLine) {
    struct Case {
        const char* name;
        Vector2 from_centre;
        Vector2 velocity;
        bool expected;
    } cases[] = {
        {"straight at the goal", {-200.0, 0.0}, {100.0, 0.0}, true},
        {"angled wide of the post", {-200.0, 0.0}, {100.0, 60.0}, false},
        {"moving away from the goal", {-200.0, 0.0}, {-100.0, 0.0}, false},
        {"straight down the field at mouth height", {-100.0, 0.0}, {0.0, 100.0}, true},
        {"straight down the field beside the mouth", {-100.0, -90.0}, {0.0, 100.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorField field;
        field.ball->set_position(field.centre() + c.from_centre);
        field.ball->velocity = c.velocity;
        EXPECT_EQ(field.detector().shot_path_enters_goal_mouth(field.container,
                                                               field.container->goal_away),
                  c.expected);
    }
}

TEST(FieldEventDetectorWindows, ThePredictedWindowReachesFartherForAFasterBallOnAClearLane) {
    struct Case {
        const char* name;
        Vector2 from_keeper;
        Vector2 velocity;
        bool team_mate_in_the_lane;
        bool expected;
    } cases[] = {
        {"lying on the keeper", {0.0, 0.0}, {0.0, 0.0}, false, true},
        {"160 away at 200: reach 150 + 16", {-160.0, 0.0}, {200.0, 0.0}, false, true},
        {"160 away at 100: reach 150 + 8", {-160.0, 0.0}, {100.0, 0.0}, false, false},
        {"reach capped at 150 + 90", {-241.0, 0.0}, {5000.0, 0.0}, false, false},
        {"moving away from him", {-100.0, 0.0}, {-200.0, 0.0}, false, false},
        {"a team-mate blocks the lane", {-100.0, 0.0}, {200.0, 0.0}, true, false},
        {"outside the mouth's height", {-100.0, -60.0}, {200.0, 0.0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorField field;
        Player* keeper = field.away[0];
        const Vector2 keeper_at = keeper->get_position();
        field.ball->set_position(keeper_at + c.from_keeper);
        field.ball->velocity = c.velocity;
        if (c.team_mate_in_the_lane) {
            // The team-mate is put halfway between ball and keeper and 18 to the side, so the lane
            // is wide enough to be blocked by someone who is not on its centre line.
            field.away[2]->set_position(keeper_at + c.from_keeper * 0.5 + Vector2(0.0, 18.0));
        }
        EXPECT_EQ(field.detector().is_predicted_keeper_duel_window(field.container, keeper,
                                                                   field.container->goal_away),
                  c.expected);
    }
}

// The ball's questions -----------------------------------------------------------------------

TEST(FieldEventDetectorFlight, RouteCutsAndAirBallsAreAskedOfCommandMode) {
    struct Case {
        const char* name;
        bool cuttable;
        bool ask_aerial;
        int body;  // index in the away squad, or -1 for the home midfielder
        std::string expected;
    } cases[] = {
        {"an opponent reaches a cuttable pass", true, false, 3, "route_cut"},
        {"a player of the passing side", true, false, -1, ""},
        {"a pass whose route may not be cut", false, false, 3, ""},
        {"a player meets an air ball", false, true, 3, "aerial_duel"},
        {"a keeper never contests an air ball", false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorField field;
        field.ball->switch_state(Ball::State::FREEFORM);
        auto* flight = dynamic_cast<BallStateFreeform*>(field.ball->get_current_state());
        ASSERT_NE(flight, nullptr);
        // The flags are written into the running state, so they must follow the switch to
        // FREEFORM. The passing side is France, which makes the home midfielder a player of that
        // side and an away player an opponent.
        flight->state_data.route_cut_enabled = c.cuttable;
        flight->state_data.pass_owner_country = "FRANCE";
        Player* body = c.body < 0 ? field.home[3] : field.away[c.body];
        // The air ball cases leave the route uncuttable, which shows that the aerial question does
        // not depend on that flag. The player asked about is the first participant in either
        // encounter.
        const bool started = c.ask_aerial ? field.detector().try_aerial_duel(flight, body)
                                          : field.detector().try_route_cut(flight, body);
        EXPECT_EQ(started, !c.expected.empty());
        if (c.expected.empty()) {
            EXPECT_TRUE(field.entries().empty());
        } else {
            ASSERT_EQ(field.entries(), std::vector<std::string>{c.expected});
            EXPECT_EQ(field.command_mode->calls[0].first, body);
            EXPECT_EQ(field.command_mode->calls[0].ball, field.ball);
        }
    }
}

}  // namespace
}  // namespace game
