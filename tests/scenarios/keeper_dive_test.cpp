// A CPU keeper against a slow ball rolling at his goal in a seeded friendly: he must not dive
// away from it and watch it roll past him into the net.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/vector2.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;
using testing::SeededFriendly;

struct Roll {
    const char* name;
    Vector2 start;
};

void PrintTo(const Roll& roll, std::ostream* out) { *out << roll.name; }

class KeeperAgainstARollingBall : public SeededFriendly,
                                  public ::testing::WithParamInterface<Roll> {};

// A ground ball from the start toward a point just inside the far post, slow enough that it
// would stop only beyond the line: the keeper, on his line, has three seconds to deal with it.
TEST_P(KeeperAgainstARollingBall, DoesNotLetItRollPastHimIntoTheNet) {
    Player* keeper = keeper_of(field->squad_away);
    ASSERT_NE(keeper, nullptr);
    const Goal* goal = field->goal_away;
    const Vector2 start = GetParam().start;
    const double far_post_y = start.y < goal->get_center_target_position().y
                                  ? goal->get_bottom_target_position().y - 6.0
                                  : goal->get_top_target_position().y + 6.0;
    ball->carrier = nullptr;
    ball->set_position(start);
    ball->pass_to({goal->get_goal_line_x() + 12.0, far_post_y}, 0, "", nullptr, 1.0, 0.0, 0.0);
    for (int i = 0; i < 180 && goals_against.empty(); ++i) game.step();
    EXPECT_TRUE(goals_against.empty())
        << "the ball rolled past the keeper into " << goals_against.front() << "'s net";
}

INSTANTIATE_TEST_SUITE_P(AcrossHisGoal, KeeperAgainstARollingBall,
                         ::testing::Values(Roll{"FromAboveTheMouth", {690, 130}},
                                           Roll{"FromBelow", {640, 220}},
                                           Roll{"FromFurtherOutBelow", {600, 235}}),
                         [](const ::testing::TestParamInfo<Roll>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
