/*
 * Checks who the human controls on the field, and how players are placed for kick-offs and after
 * send-offs. Each test builds a MatchField, brings ball and players into a situation, and then
 * calls the container directly or emits a game event and steps the field. By default FRANCE is the
 * human's side at home against a CPU side, SPAIN, and control starts with the player at index 5.
 * Control, formation spots and the active flag of players affect one another, so several tests
 * change one and check the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/game_manager/game_states/game_state_data.h"
#include "game/scenes/screens/world/match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::MatchField;

// A place in one of the squads. The index counts from 0, where the keeper stands, so index 5 is
// the sixth player.
struct Seat {
    bool home;
    int index;
};

// The search starts at index 5 and goes to the closest index still active, so with 5 gone it takes
// 4. The keeper is taken only when 1 to 5 are all off.
TEST(FieldControl, HumanTakesTheSixthPlayerOrTheNearestActiveOneByIndex) {
    struct Case {
        std::string name;
        std::string human;
        std::vector<int> home_sent_off;
        bool expect_holder;
        Seat expected;
    } cases[] = {
        {"home human", "FRANCE", {}, true, {true, 5}},
        {"away human", "SPAIN", {}, true, {false, 5}},
        {"CPU-only set-up", "", {}, false, {}},
        {"sixth sent off", "FRANCE", {5}, true, {true, 4}},
        {"only the keeper left", "FRANCE", {1, 2, 3, 4, 5}, true, {true, 0}},
    };
    for (const auto& c : cases) {
        MatchField field(c.human);
        // The players leave before the schemes are set up again, so the set-up itself has to pass
        // over them.
        for (int i : c.home_sent_off) field.home[size_t(i)]->set_active_for_play(false);
        field.container->setup_control_schemes();
        Player* holder = field.p1();
        // A set-up without a human must leave nobody under human control, and the expected seat
        // has no meaning in that case.
        if (!c.expect_holder) {
            EXPECT_EQ(holder, nullptr) << c.name;
            continue;
        }
        const auto& squad = c.expected.home ? field.home : field.away;
        EXPECT_EQ(holder, squad[size_t(c.expected.index)]) << c.name;
    }
}

// A swap needs the opponents to have the ball, carried or in a pass. It then picks the nearest
// active outfielder, and never the keeper.
TEST(FieldControl, DefensiveSwapGoesToTheOutfielderNearestTheOpponentsBall) {
    enum class Possession { OPPONENT_CARRIES, OWN_SIDE_CARRIES, LOOSE, OPPONENT_PASS_IN_FLIGHT };
    struct Case {
        std::string name;
        Possession ball;
        // Where the carrier (or the flying ball) is, next to this home player.
        int next_to;
        bool swapped;
        // Index of the home player the human controls afterwards. It is 5, the starting one,
        // wherever no swap may happen.
        int expected_holder;
    } cases[] = {
        {"opponent carries", Possession::OPPONENT_CARRIES, 2, true, 2},
        {"the keeper is never chosen", Possession::OPPONENT_CARRIES, 0, true, 1},
        {"already the nearest: success, no change", Possession::OPPONENT_CARRIES, 5, true, 5},
        {"own side carries", Possession::OWN_SIDE_CARRIES, 2, false, 5},
        {"loose ball", Possession::LOOSE, 2, false, 5},
        {"opponent's pass: anchored on the ball", Possession::OPPONENT_PASS_IN_FLIGHT, 3, true, 3},
    };
    for (const auto& c : cases) {
        // A new field for each case puts control back on index 5.
        MatchField field;
        // The spot lies 6 to the right of the chosen player. Beside the keeper it is also 6
        // higher, where player 1 is the nearest outfielder.
        const Vector2 spot = field.home[size_t(c.next_to)]->get_position() +
                             Vector2{6.0, c.next_to == 0 ? -6.0 : 0.0};
        switch (c.ball) {
            case Possession::OPPONENT_CARRIES:
                field.away[3]->set_position(spot);
                field.carry(field.away[3]);
                break;
            case Possession::OWN_SIDE_CARRIES:
                field.home[3]->set_position(spot);
                field.carry(field.home[3]);
                break;
            case Possession::LOOSE:
                field.ball->set_position(spot);
                break;
            case Possession::OPPONENT_PASS_IN_FLIGHT:
                field.ball->set_position(spot);
                // The pass route is all that tells this case from the loose ball, which is placed
                // in the same way. It marks the flying ball as SPAIN's, so the swap may go ahead.
                field.ball->switch_state(Ball::State::FREEFORM,
                                         BallStateData::build().set_pass_route("SPAIN"));
                break;
        }
        // The result says whether control is now with the right player, not whether it moved. With
        // the holder already nearest it is true and nothing changes.
        EXPECT_EQ(field.container->swap_defensive_control_to_nearest("FRANCE", ControlScheme::P1),
                  c.swapped)
            << c.name;
        EXPECT_EQ(field.p1(), field.home[size_t(c.expected_holder)]) << c.name;
    }
}

TEST(FieldControl, NoSwapTargetWhenEveryOutfielderIsSentOff) {
    MatchField field;
    for (int i = 1; i <= 5; ++i) field.home[size_t(i)]->set_active_for_play(false);
    // An opponent has the ball, so possession is no ground for a refusal and the lack of a
    // candidate must be the reason.
    field.carry(field.away[5]);
    EXPECT_FALSE(field.container->swap_defensive_control_to_nearest("FRANCE", ControlScheme::P1));
}

TEST(FieldControl, PassReceiversAndCarriersOfTheHumanSideTakeControl) {
    MatchField field;
    GameEvents* events = field.services.events;

    // The event is sent for either side's passes, so the handler has to look at the receiver's
    // country.
    events->command_pass_route_received.emit(field.away[2], field.ball, nullptr);
    EXPECT_EQ(field.p1(), field.home[5]) << "a CPU side's receiver changes nothing";

    events->command_pass_route_received.emit(field.home[2], field.ball, nullptr);
    EXPECT_EQ(field.p1(), field.home[2]) << "the human's pass hands control to the receiver";

    // A pass hands over control on the event itself, while a won ball is checked here after a step
    // of live play.
    field.start_live_play();
    field.carry(field.home[3]);
    field.step();
    EXPECT_EQ(field.p1(), field.home[3]) << "a teammate who wins the ball";

    field.carry(field.away[3]);
    field.step();
    EXPECT_EQ(field.p1(), field.home[3]) << "an opponent's carry leaves control alone";
}

TEST(FieldControl, ACpuOnlyMatchNeverHandsControlToAnyone) {
    // The empty name means that no side is the human's. All the ways to gain control are then
    // tried in turn: a pass, a carry, a direct transfer and a defensive swap.
    MatchField field("");
    field.start_live_play();
    field.services.events->command_pass_route_received.emit(field.home[2], field.ball, nullptr);
    field.carry(field.home[3]);
    field.step();
    field.container->transfer_human_control_to_receiver(field.home[4]);
    EXPECT_FALSE(field.container->swap_defensive_control_to_nearest("FRANCE", ControlScheme::P1));
    EXPECT_EQ(field.p1(), nullptr);
}

TEST(FieldKickoffReset, TheSideScoredOnKicksOffAndEveryoneElseStandsOnHisSpawnSpot) {
    struct Case {
        std::string scored_on;
        std::string kicking;
    } cases[] = {{"", "FRANCE"}, {"FRANCE", "FRANCE"}, {"SPAIN", "SPAIN"}};
    // An empty country stands for the opening kick-off, which FRANCE takes as the home side.
    for (const auto& c : cases) {
        MatchField field;
        int ready_signals = 0;
        field.services.events->kickoff_ready.connect([&] { ++ready_signals; });
        field.step();
        // Before the goal: players scattered, the human swapped to a back, one player sent off.
        for (auto* squad : {&field.home, &field.away}) {
            // The shift of 17 and 9 takes everyone off his spot, so a reset that moves nobody
            // would be noticed.
            for (Player* p : *squad) p->set_position(p->get_position() + Vector2{17, 9});
        }
        field.home[5]->set_control_scheme(ControlScheme::CPU);
        field.home[1]->set_control_scheme(ControlScheme::P1);
        Player* sent_off = field.away[4];
        sent_off->set_active_for_play(false);
        // Recorded after the shift, because the sent-off player must stay where he was last and
        // not return to his spawn spot.
        const Vector2 sent_off_at = sent_off->get_position();
        field.ball->set_position({300, 100});

        field.services.manager->switch_state(
            GameManager::State::RESET, GameStateData::build().set_country_scored_on(c.scored_on));
        field.step();
        for (auto* squad : {&field.home, &field.away}) {
            for (Player* p : *squad) {
                if (p == sent_off) continue;
                // The kicking side lines up on its kick-off spots and the other side on its spawn
                // spots. For some players the two are the same point.
                const Vector2 spot =
                    p->country == c.kicking ? p->kickoff_position : p->spawn_position;
                EXPECT_EQ(p->get_position(), spot) << c.kicking << " " << p->fullname;
            }
        }
        EXPECT_EQ(sent_off->get_position(), sent_off_at) << "a sent-off player stays put";

        field.step(3);
        // The signal must come once all are in place. The flag checked below must drop with it,
        // and the further steps show that no second signal follows.
        EXPECT_EQ(ready_signals, 1) << c.kicking;
        EXPECT_EQ(field.p1(), field.home[5]) << "the human is back on his sixth player";
        EXPECT_FALSE(field.container->is_checking_for_kickoff_readiness);
        field.step(3);
        EXPECT_EQ(ready_signals, 1) << "readiness is announced once";
    }
}

TEST(FieldKickoffReset, AMovedBallHoldsTheKickoffBack) {
    struct Case {
        std::string name;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*disturb)(MatchField&);
    } cases[] = {
        {"carried", [](MatchField& f) { f.carry(f.home[5]); }},
        {"rolling",
         [](MatchField& f) {
             f.ball->velocity = {0.2, 0};
         }},
        {"off its spot",
         [](MatchField& f) {
             f.ball->set_position(f.ball->spawn_position + Vector2{1, 0});
         }},
        {"in the air", [](MatchField& f) { f.ball->height = 0.5; }},
        {"hidden", [](MatchField& f) { f.ball->hide(); }},
    };
    for (const auto& c : cases) {
        MatchField field;
        field.services.events->team_reset.emit();
        field.step(2);
        // The field has to be ready before the disturbance, otherwise the false below would not
        // show that this one change is the cause.
        ASSERT_TRUE(field.container->is_ready_for_kickoff_reset()) << c.name;
        c.disturb(field);
        // Each disturbance alone must block the kick-off, however small: a speed of 0.2, an offset
        // of 1 or a height of 0.5.
        EXPECT_FALSE(field.container->is_ready_for_kickoff_reset()) << c.name;
    }
}

TEST(FieldSendOff, TeammatesCoverTheVacatedSpotsAndTheHumanKeepsAPlayer) {
    // The player's formation spot becomes the spawn spot of the other one, named by squad index.
    struct Cover {
        int player;
        int takes_spot_of;
    };
    struct Case {
        std::string name;
        std::vector<int> sent_off;
        std::vector<Cover> covers;
    } cases[] = {
        {"one back off: the other back covers, his own spot stays empty", {1}, {{2, 1}}},
        // With no back left, the nearest home spots cover: the holding midfielder's is
        // nearer the first back's, the plain one's next.
        {"both backs off", {1, 2}, {{4, 1}, {3, 2}}},
        {"a sent-off keeper leaves no vacancy", {0}, {}},
        {"the striker off: the nearest home spot covers his", {5}, {{3, 5}}},
    };
    for (const auto& c : cases) {
        MatchField field;
        // The change of the flag has to trigger the cover by itself, as no step follows. The order
        // matters too, since each send-off starts from the cover left by the one before.
        for (int i : c.sent_off) field.home[size_t(i)]->set_active_for_play(false);
        for (size_t i = 0; i < field.home.size(); ++i) {
            const Player* p = field.home[i];
            if (!p->is_active_for_play()) continue;
            // Everyone not listed must keep his own spot. With player 1 off, player 2 moves to
            // spot 1, and nobody may fill spot 2 in turn.
            Vector2 expected = p->spawn_position;
            for (const Cover& cover : c.covers) {
                if (size_t(cover.player) == i) {
                    expected = field.home[size_t(cover.takes_spot_of)]->spawn_position;
                }
            }
            EXPECT_EQ(p->formation_position, expected) << c.name << " " << p->fullname;
        }
        // Kick-off and spawn spots never change.
        EXPECT_EQ(field.home[2]->spawn_position, field.home[2]->kickoff_position) << c.name;
        ASSERT_NE(field.p1(), nullptr) << c.name;
        // Matters most in the striker's case, where the man sent off is the one the human was
        // playing.
        EXPECT_TRUE(field.p1()->is_active_for_play()) << c.name;
    }
}

TEST(FieldSendOff, TheHumansPlayerSentOffHandsControlToTheNextByIndex) {
    MatchField field;
    field.home[5]->set_active_for_play(false);
    EXPECT_EQ(field.p1(), field.home[4]);
    // Control has already moved to index 4, so this send-off must not start a new search.
    field.home[2]->set_active_for_play(false);
    EXPECT_EQ(field.p1(), field.home[4]) << "someone else's send-off leaves control alone";
}

}  // namespace
}  // namespace game
