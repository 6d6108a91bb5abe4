/*
 * Checks where players are sent when a free kick, penalty, goal kick or corner is awarded, and
 * when that arrangement ends. The fixture puts the outfield players on known spots with
 * recognisable formation positions; a test then emits an award on GameEvents and reads positions,
 * headings and the container's records straight away. Runners and markers have their formation
 * position replaced as well as their place, so later events have to give the old one back. A free
 * kick's wall has a longer life than its runs: a shot ends the runs but leaves the wall until the
 * shot is settled.
 */
#include "game/scenes/screens/world/set_piece_arrangement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::MatchField;

// France (home) attacks the away goal at large x; each squad: keeper 0, backs 1 and 2,
// midfielders 3 and 4, striker 5.
class SetPieceTest : public ::testing::Test {
protected:
    SetPieceTest() {
        // The frame runs before the players are placed, so it cannot move them off the spots set
        // below.
        field.step();
        // Everyone far from every spot used below, unless a test moves him.
        for (size_t i = 1; i < 6; ++i) {
            put(field.home[i], {100.0 + 10.0 * i, 60.0});
            put(field.away[i], {700.0 + 10.0 * i, 320.0});
            field.home[i]->formation_position = {1.0, double(i)};
            field.away[i]->formation_position = {2.0, double(i)};
        }
    }

    static void put(Player* player, Vector2 at) { player->set_position(at); }
    // Only the id and the base action are filled in, both with the same text.
    static std::shared_ptr<CommandResource> command(const std::string& base_action) {
        auto made = std::make_shared<CommandResource>();
        made->id = base_action;
        made->base_action = base_action;
        return made;
    }
    // Emits just the event of a played command; the ball and the taker are not moved, so what
    // changes is the arrangement's answer to the event.
    void play(Player* player, const std::string& base_action) {
        field.services.events->command_action_played.emit(player, command(base_action));
    }
    void resolve_shot_of(Player* attacker) {
        field.services.events->command_shot_attempt_resolved.emit(attacker, command("shoot"),
                                                                  field.ball, "miss", {});
    }
    Vector2 away_centre() const { return field.container->goal_away->get_center_target_position(); }
    Vector2 home_centre() const { return field.container->goal_home->get_center_target_position(); }

    // Must stay ahead of the two references below: members are initialised in declaration order,
    // and both bind to objects reached through the field.
    MatchField field;
    ActorsContainer& actors = *field.container;
    GameEvents& events = *field.services.events;
};

void expect_at(const Player* player, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(player->get_position().x, expected.x, 1e-9) << what;
    EXPECT_NEAR(player->get_position().y, expected.y, 1e-9) << what;
}

TEST_F(SetPieceTest, AFreeKickTowardTheGoalBuildsTheWallPushesBackAndSendsTwoRuns) {
    // At the height of the goal's centre the direction to goal is exactly (1, 0), so the x offsets
    // below run toward goal and the y offsets sideways.
    const Vector2 foul{300.0, away_centre().y};
    Player* taker = field.home[1];
    put(taker, foul);
    Player* offender = field.away[5];                 // far off, but the wall takes him first
    put(field.away[1], foul + Vector2(20.0, 5.0));    // nearest: second in the wall
    put(field.away[2], foul + Vector2(-18.0, 24.0));  // 30 away: pushed back to 42
    put(field.away[3], foul + Vector2(0.0, -42.0));   // 42 away: stays
    // Gives the later MOVING check something to prove: joining the wall takes him out of HURT.
    field.away[1]->switch_state(Player::State::HURT);
    // Midfielders level on role: the higher star runs first, whatever the distance.
    field.home[3]->star_rating = 1;
    field.home[4]->star_rating = 3;
    put(field.home[3], foul + Vector2(5.0, 0.0));

    events.command_free_kick_awarded.emit(taker, offender, foul);

    ASSERT_EQ(actors.free_kick_wall_defenders.size(), 2u);
    EXPECT_EQ(actors.free_kick_wall_defenders[0].get(), offender);
    EXPECT_EQ(actors.free_kick_wall_defenders[1].get(), field.away[1]);
    // The wall's centre is 48 from the ball toward goal; its two members stand 6 to either side of
    // it.
    EXPECT_EQ(actors.last_free_kick_wall_position, foul + Vector2(48.0, 0.0));
    expect_at(offender, foul + Vector2(48.0, -6.0), "first wall member, above");
    expect_at(field.away[1], foul + Vector2(48.0, 6.0), "second wall member, below");
    EXPECT_EQ(field.away[1]->heading, Vector2(-1.0, 0.0)) << "facing the ball";
    EXPECT_EQ(field.away[1]->current_state_id, Player::State::MOVING);
    // The offset (-18, 24) is 30 long, so scaling by 42 / 30 = 1.4 gives (-25.2, 33.6), 42 from
    // the ball in the same direction.
    expect_at(field.away[2], foul + Vector2(-18.0, 24.0) * (42.0 / 30.0), "pushed back");
    expect_at(field.away[3], foul + Vector2(0.0, -42.0), "already far enough");
    EXPECT_EQ(field.away[2]->formation_position, Vector2(2.0, 2.0)) << "only placed";

    expect_at(field.home[5], foul + Vector2(86.0, 30.0), "forward run");
    EXPECT_EQ(field.home[5]->formation_position, foul + Vector2(86.0, 30.0));
    // Three stars beat one, although the other midfielder stands only 5 from the ball.
    expect_at(field.home[4], foul + Vector2(-18.0, -30.0), "short support");
    EXPECT_EQ(field.home[3]->formation_position, Vector2(1.0, 3.0)) << "no third runner";
    EXPECT_TRUE(actors.free_kick_wall_ready);
    EXPECT_EQ(actors.free_kick_wall_taker.get(), taker);
    EXPECT_EQ(actors.free_kick_wall_foul_position, foul);
}

TEST_F(SetPieceTest, OnlyActiveDefendersStandInTheWall) {
    const Vector2 foul{400.0, away_centre().y};
    put(field.home[5], foul);
    put(field.away[1], foul + Vector2(10.0, 0.0));
    put(field.away[2], foul + Vector2(20.0, 0.0));
    put(field.away[3], foul + Vector2(90.0, 0.0));
    // At 10 away he would be both offender and nearest, yet he is passed over; the places go to
    // the defenders 20 and 90 away.
    field.away[1]->is_sent_off = true;  // the offender, sent off by his foul

    events.command_free_kick_awarded.emit(field.home[5], field.away[1], foul);
    ASSERT_EQ(actors.free_kick_wall_defenders.size(), 2u);
    EXPECT_EQ(actors.free_kick_wall_defenders[0].get(), field.away[2]);
    EXPECT_EQ(actors.free_kick_wall_defenders[1].get(), field.away[3]);

    // Together with back 1 this takes out every outfield defender; back 2 is then brought back
    // alone. The keeper is still active, but the wall of one shows that he does not fill the
    // second place.
    for (Player* player : {field.away[2], field.away[3], field.away[4], field.away[5]}) {
        player->is_sent_off = true;
    }
    put(field.away[2], foul + Vector2(5.0, 5.0));
    field.away[2]->is_sent_off = false;
    events.command_free_kick_awarded.emit(field.home[5], field.away[1], foul);
    ASSERT_EQ(actors.free_kick_wall_defenders.size(), 1u);
    expect_at(field.away[2], foul + Vector2(48.0, 0.0), "a one-man wall on the centre");
}

TEST_F(SetPieceTest, SlotsOutsideTheFieldBoxAreHeldInsideItAxisByAxis) {
    // The first slot is 86 ahead and 30 to the side: (744 + 86, 310 + 30) = (830, 340), held to
    // (800, 326). The second, (744 - 18, 310 - 30) = (726, 280), already lies inside and is
    // unchanged.
    const auto slots =
        SetPieceArrangement::build_free_kick_attack_slots({744.0, 310.0}, {1.0, 0.0}, {0.0, 1.0});
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], Vector2(800.0, 326.0));  // worked out at (830, 340)
    EXPECT_EQ(slots[1], Vector2(726.0, 280.0));
    EXPECT_EQ(SetPieceArrangement::clamp_free_kick_position({10.0, 400.0}), Vector2(50.0, 326.0));
}

TEST_F(SetPieceTest, AFreeKickBesideTheGoalLineKeepsItsWallAndThePushedBackInsideTheField) {
    // Toward the goal centre the wall would stand 2 beyond the line; a defender 22 off the
    // ball, pushed back to 42 away from it, would stand 3 beyond it.
    const Vector2 foul{790.0, 150.0};
    put(field.home[1], foul);
    put(field.away[1], foul + Vector2(-10.0, 5.0));
    put(field.away[2], foul + Vector2(-5.0, -10.0));
    // This offset is about 22.4 long; stretched to 42 it becomes about (18.8, -37.6), which would
    // put him near x = 808.8.
    put(field.away[3], foul + Vector2(10.0, -20.0));
    events.command_free_kick_awarded.emit(field.home[1], field.away[1], foul);
    ASSERT_EQ(actors.free_kick_wall_defenders.size(), 2u);
    for (const Player* player : field.away) {
        const Vector2 at = player->get_global_position();
        // A point that clamping leaves unchanged is already inside the box, so the limits need not
        // be repeated here.
        EXPECT_EQ(Player::clamp_to_player_field(at), at) << player->fullname;
    }
    EXPECT_DOUBLE_EQ(field.away[3]->get_global_position().x, Player::PLAYER_FIELD_X_MAX);
}

TEST_F(SetPieceTest, AFreeKickPlayedAsAPassOrAShotEndsTheWallWithTheFreeKick) {
    const Vector2 foul{350.0, away_centre().y};
    Player* taker = field.home[2];
    put(taker, foul);
    events.command_free_kick_awarded.emit(taker, field.away[1], foul);
    ASSERT_EQ(field.home[5]->formation_position, foul + Vector2(86.0, 30.0));
    // A pass ends everything at once: the wall's record is emptied and the runners get their
    // formation positions back.
    play(taker, "pass");
    EXPECT_FALSE(actors.free_kick_wall_ready) << "no wall block can start";
    EXPECT_EQ(actors.free_kick_wall_taker.get(), nullptr) << "his later shots can be blocked";
    EXPECT_EQ(actors.last_free_kick_wall_position, Vector2());
    EXPECT_EQ(field.home[5]->formation_position, Vector2(1.0, 5.0));

    events.command_free_kick_awarded.emit(taker, field.away[1], foul);
    // A shot splits the ending in two: the runs stop now, while the wall's record waits for the
    // outcome of the taker's own shot.
    play(taker, "shoot");
    EXPECT_TRUE(actors.free_kick_wall_ready) << "the shot still meets the wall";
    EXPECT_EQ(actors.free_kick_wall_taker.get(), taker);
    EXPECT_EQ(field.home[5]->formation_position, Vector2(1.0, 5.0)) << "runs over";
    resolve_shot_of(field.away[5]);
    EXPECT_EQ(actors.free_kick_wall_taker.get(), taker) << "someone else's shot";
    // Set by hand so that the reset checked below is visible.
    actors.last_free_kick_wall_block_checked = true;
    resolve_shot_of(taker);
    EXPECT_EQ(actors.free_kick_wall_taker.get(), nullptr);
    EXPECT_TRUE(actors.free_kick_wall_defenders.empty());
    EXPECT_FALSE(actors.last_free_kick_wall_block_checked);
}

TEST_F(SetPieceTest, AWallThatStopsTheFreeKickEndsItsRecord) {
    // A stopped free kick reports no shot outcome: the wall's own verdict ends the record.
    const Vector2 foul{350.0, away_centre().y};
    Player* taker = field.home[2];
    put(taker, foul);
    // Both rounds share one field. The first leaves its record standing because the shot went
    // past, so the second award also has to work on top of an existing record.
    for (const bool wall_won : {false, true}) {
        SCOPED_TRACE(wall_won ? "wall won" : "shot went past");
        events.command_free_kick_awarded.emit(taker, field.away[1], foul);
        play(taker, "shoot");
        engine::Dictionary result;
        result.set("winner_side", wall_won ? "defense" : "attack");
        events.command_free_kick_wall_block_resolved.emit(taker, {field.away[1]}, field.ball,
                                                          result);
        EXPECT_EQ(actors.free_kick_wall_taker.get(), wall_won ? nullptr : taker);
        EXPECT_EQ(actors.free_kick_wall_ready, !wall_won);
    }
}

// The award's arrangement moves only the keeper; while a penalty is pending the keep-out holds
// everyone else out of the area (set_piece_keep_out_test.cpp).
TEST_F(SetPieceTest, APenaltysArrangementMovesOnlyTheKeeperOntoHisGoalLine) {
    const Vector2 spot{away_centre().x - 64.0, away_centre().y};
    Player* keeper = field.away[0];
    put(keeper, {760.0, 150.0});
    // A value that matches no place on the goal line, so it would show if the arrangement
    // overwrote his formation position.
    keeper->formation_position = {9.0, 9.0};
    // Gives the penalty a standing wall to clear. It also moves players, so their positions are
    // recorded only after it.
    events.command_free_kick_awarded.emit(field.home[3], field.away[1], {300.0, 200.0});
    ASSERT_TRUE(actors.free_kick_wall_ready);
    std::vector<Vector2> others;
    for (const auto* squad : {&field.home, &field.away}) {
        for (Player* p : *squad) others.push_back(p->get_position());
    }

    events.command_penalty_kick_awarded.emit(field.home[5], field.away[1], spot);
    expect_at(keeper, away_centre(), "keeper");
    EXPECT_EQ(keeper->heading, Vector2(-1.0, 0.0));
    EXPECT_EQ(keeper->formation_position, Vector2(9.0, 9.0));
    size_t i = 0;
    for (const auto* squad : {&field.home, &field.away}) {
        for (Player* p : *squad) {
            if (p != keeper) {
                EXPECT_EQ(p->get_position(), others[i]) << p->fullname;
            }
            // Advances for the keeper too, since his old position is in the list; skipping him
            // would compare everyone after him with the wrong entry.
            ++i;
        }
    }
    EXPECT_FALSE(actors.free_kick_wall_ready) << "a penalty clears the free kick";
}

// The lanes turn by half a circle with the kick: the first lies above the spot when kicking right
// and below it when kicking left, which is the same side as seen by the kicker.
TEST_F(SetPieceTest, GoalKickReceiversTakeLanesThatTurnWithTheDirection) {
    struct Case {
        const char* name;
        bool home_kicks;
        double first_lane, second_lane;  // sideways offsets of slots 0 and 1 (+y: below)
    };
    for (const Case& c : std::vector<Case>{{"home goal toward the right", true, -34.0, 34.0},
                                           {"away goal toward the left", false, 34.0, -34.0}}) {
        const auto& kickers = c.home_kicks ? field.home : field.away;
        const double y = (c.home_kicks ? away_centre() : home_centre()).y;
        const Vector2 spot{c.home_kicks ? 86.0 : 764.0, y};
        const double ahead = c.home_kicks ? 1.0 : -1.0;
        put(kickers[0], spot);
        put(kickers[3], spot + Vector2(ahead * 20.0, 0.0));
        put(kickers[4], spot + Vector2(ahead * 40.0, 0.0));
        events.command_goal_kick_awarded.emit(kickers[0], spot, "");
        // Midfielders receive before the striker, the nearer first.
        expect_at(kickers[3], spot + Vector2(ahead * 178.0, c.first_lane), c.name);
        // The slots are 178 and 265 ahead: x = 264 and 351 for the home kick from 86, x = 586 and
        // 499 for the away kick from 764.
        expect_at(kickers[4], spot + Vector2(ahead * 265.0, c.second_lane), c.name);
        EXPECT_EQ(actors.goal_kick_taker_player.get(), kickers[0]) << c.name;
    }
}

TEST_F(SetPieceTest, AGoalKickWithOneReceiverStillGetsTwoMarkers) {
    const Vector2 spot{86.0, away_centre().y};
    Player* taker = field.home[0];
    put(taker, spot);
    // Sends off backs and midfielders, leaving the striker as the only possible receiver.
    for (size_t i = 1; i < 6; ++i) {
        if (i != 5) field.home[i]->is_sent_off = true;
    }
    events.command_goal_kick_awarded.emit(taker, spot, "");

    const Vector2 slot0 = spot + Vector2(178.0, -34.0);
    const Vector2 slot1 = spot + Vector2(265.0, 34.0);
    expect_at(field.home[5], slot0, "the one receiver");
    // Backs mark first, each 10 from his slot toward the taker.
    expect_at(field.away[1], slot0 + (spot - slot0).normalized() * 10.0, "first marker");
    // The second slot has no receiver but is still marked. From there the taker lies along (-265,
    // -34), so 10 toward him is about (-9.9, -1.3).
    expect_at(field.away[2], slot1 + (spot - slot1).normalized() * 10.0, "second marker");
    EXPECT_EQ(field.away[2]->formation_position, field.away[2]->get_position());

    // A team reset ends the goal kick without the taker having played, and has to restore
    // receivers and markers alike.
    events.team_reset.emit();
    EXPECT_EQ(field.home[5]->formation_position, Vector2(1.0, 5.0));
    EXPECT_EQ(field.away[1]->formation_position, Vector2(2.0, 1.0));
    EXPECT_EQ(field.away[2]->formation_position, Vector2(2.0, 2.0));
    EXPECT_EQ(actors.goal_kick_taker_player.get(), nullptr);
}

TEST_F(SetPieceTest, ACornerSendsRunnersInFrontOfTheGoalUntilTheTakerPlays) {
    const Goal* goal = actors.goal_away;
    const Vector2 corner{794.0, 60.0};
    Player* taker = field.home[1];
    put(taker, corner);
    // Two midfielders level on stars: the nearer to the goal's centre runs.
    put(field.home[3], {500.0, 190.0});
    put(field.home[4], {700.0, 190.0});
    events.command_corner_kick_awarded.emit(taker, corner, "");

    // Y grows downward and the corner is at y = 60, so the near post is the one with the smaller
    // y; min finds it whichever target is the upper one.
    const double top_y =
        std::min(goal->get_top_target_position().y, goal->get_bottom_target_position().y);
    const Vector2 near_post{goal->get_global_position().x - 30.0, top_y};
    const Vector2 penalty{goal->get_global_position().x - 58.0,
                          goal->get_center_target_position().y};
    expect_at(field.home[5], near_post, "striker to the near post");
    expect_at(field.home[4], penalty, "nearer midfielder to the penalty spot");
    EXPECT_EQ(field.home[3]->formation_position, Vector2(1.0, 3.0));
    const Vector2 own_centre = field.away[1]->own_goal->get_center_target_position();
    // Backs mark, the one nearer the corner (Back B) at the near post.
    for (auto [marker, slot] : {std::pair{field.away[2], near_post}, {field.away[1], penalty}}) {
        // The backs still stand where the fixture put them: back 2 at (720, 320) is about 270 from
        // the corner and back 1 at (710, 320) about 273, hence this pairing.
        const Vector2 at = marker->get_position();
        EXPECT_NEAR(at.distance_to(slot), 8.0, 1e-9) << marker->fullname;
        // Being 8 from the slot and also 8 farther from the goal's centre is possible only on the
        // line from that centre through the slot, just beyond it.
        EXPECT_NEAR(at.distance_to(own_centre), slot.distance_to(own_centre) + 8.0, 1e-9)
            << "on the field side of his slot";
    }
    EXPECT_EQ(field.home[5]->formation_position, near_post);

    // The taker's own action ends the corner; runners and markers return to the formation
    // positions set by the fixture.
    play(taker, "pass");
    EXPECT_EQ(field.home[5]->formation_position, Vector2(1.0, 5.0));
    EXPECT_EQ(field.home[4]->formation_position, Vector2(1.0, 4.0));
    EXPECT_EQ(field.away[1]->formation_position, Vector2(2.0, 1.0));
    EXPECT_EQ(field.away[2]->formation_position, Vector2(2.0, 2.0));
    EXPECT_EQ(actors.corner_kick_attack_taker.get(), nullptr);
}

}  // namespace
}  // namespace game
