#include "game/scenes/screens/world/set_piece_keep_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::MatchField;
using Zone = SetPieceKeepOut::Zone;

constexpr double NEAR = 0.05;

bool in_player_box(Vector2 at) {
    return at.x >= Player::PLAYER_FIELD_X_MIN && at.x <= Player::PLAYER_FIELD_X_MAX &&
           at.y >= Player::PLAYER_FIELD_Y_MIN && at.y <= Player::PLAYER_FIELD_Y_MAX;
}

// A held player goes to the nearest place he may stand: outside the zone and inside the
// player box, also where the zone reaches over the box's edge or a penalty's disc sticks out
// of its area.
TEST(SetPieceKeepOut, PutsAPlayerOnTheNearestAllowedPoint) {
    MatchField field;
    const Goal* home_goal = field.container->goal_home;
    const Vector2 penalty_spot{home_goal->get_global_position().x + 64.0,
                               home_goal->get_center_target_position().y};
    struct Case {
        const char* what;
        Zone zone;
        Vector2 from;
        Vector2 expected;
    };
    const std::vector<Case> cases = {
        {"inside the disc: straight out", {{400, 190}}, {410, 190}, {442.01, 190}},
        {"outside: stays", {{400, 190}}, {450, 190}, {450, 190}},
        {"on the spot: out along an axis", {{400, 190}}, {400, 190}, {442.01, 190}},
        {"a corner's disc over the box: along the goal line", {{56, 60}}, {50, 58}, {44, 100.26}},
        {"in the penalty area beside the disc: out of its side",
         {penalty_spot, 42, home_goal},
         {100, 250},
         {100, 262.01}},
        {"where area and disc meet: round the disc's edge",
         {penalty_spot, 42, home_goal},
         {100, 200},
         {136.01, 221.31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 at = SetPieceKeepOut::nearest_outside(c.zone, c.from);
        EXPECT_NEAR(at.x, c.expected.x, NEAR);
        EXPECT_NEAR(at.y, c.expected.y, NEAR);
        EXPECT_FALSE(SetPieceKeepOut::is_inside(c.zone, at));
        EXPECT_TRUE(in_player_box(at));
    }
    // The keeper at a penalty keeps to his line, inside the mouth.
    const Vector2 on_line = SetPieceKeepOut::nearest_on_line(home_goal, {80, 100});
    EXPECT_EQ(on_line,
              Vector2(home_goal->get_goal_line_x(), home_goal->get_top_target_position().y));
}

// At a penalty's award everyone but the taker and the keeper is out of the area and 42 from the
// spot at once, the keeper on his line; from the taker's kick on, the field is free again.
TEST(SetPieceKeepOut, APenaltyClearsTheAreaUntilTheTakerPlays) {
    MatchField field;
    field.start_live_play();
    const Goal* goal = field.container->goal_away;
    Player* taker = field.home[5];
    taker->set_global_position({goal->get_goal_line_x() - 70.0, 200.0});
    field.carry(taker);
    const Vector2 in_the_area{goal->get_goal_line_x() - 50.0, 190.0};
    for (Player* player : {field.home[3], field.away[1], field.away[2]})
        player->set_global_position(in_the_area);
    field.away[0]->set_global_position({goal->get_goal_line_x() - 40.0, 150.0});

    field.command_mode->begin_penalty_kick(taker, field.away[1]);
    const Vector2 spot = field.command_mode->get_pending_penalty_kick().position;
    const Zone zone{spot, SetPieceKeepOut::MIN_DISTANCE, goal};
    for (Player* player : {field.home[3], field.away[1], field.away[2]}) {
        EXPECT_FALSE(SetPieceKeepOut::is_inside(zone, player->get_global_position()))
            << player->fullname;
    }
    EXPECT_EQ(field.away[0]->get_global_position().x, goal->get_goal_line_x());

    field.command_mode->clear_penalty_kick();
    field.home[3]->set_global_position(in_the_area);
    field.step();
    EXPECT_TRUE(SetPieceKeepOut::is_inside(zone, field.home[3]->get_global_position()))
        << "no longer held out";
}

}  // namespace
}  // namespace game
