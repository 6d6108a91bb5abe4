// A keeper who wins his save near his own line, in a seeded friendly: whatever he does with
// the ball (punch, dive, catch), wherever the shot had got to and whichever way he faced, it
// never ends in his own net. Seen in play: a punch at a ball just behind him knocked it into
// his own body and back over the line three frames after he had won.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;
using testing::SeededFriendly;

// How long after the save a ball in his net would still be his own goal.
constexpr int WATCH_FRAMES = 60;

struct Save {
    const char* name;
    const char* command;
    // The ball's place when the save is played, from the middle of the goal line (+x is the
    // field side), and where the keeper faces (+1 the field).
    Vector2 ball_offset;
    double facing;
};

void PrintTo(const Save& save, std::ostream* out) {
    *out << save.name;
}

class WonSaveNearTheLine : public SeededFriendly, public ::testing::WithParamInterface<Save> {};

TEST_P(WonSaveNearTheLine, NeverEndsInTheKeepersOwnNet) {
    const Save& save = GetParam();
    Player* keeper = keeper_of(field->squad_home);
    Player* shooter = field->squad_away.back();
    ASSERT_NE(keeper, nullptr);
    const Goal* goal = field->goal_home;
    const Vector2 line_middle{goal->get_goal_line_x(), goal->get_center_target_position().y};
    const auto command = DataLoader::instance()->get_command(save.command);
    const auto shot = DataLoader::instance()->get_command("shoot");
    ASSERT_TRUE(command && shot);

    // A shot at the goal, met where the case puts it; the keeper comes from his own line.
    ball->carrier = nullptr;
    ball->set_global_position(line_middle + save.ball_offset);
    ball->shoot({-260.0, -20.0}, shooter, shot, field->goal_home);
    keeper->set_global_position(keeper->spawn_position);
    keeper->heading = {save.facing, 0.0};
    engine::Dictionary context;
    context.set(command_context::ATTACKER,
                engine::Variant(static_cast<const engine::Object*>(shooter)));
    context.set(command_context::BALL, engine::Variant(static_cast<const engine::Object*>(ball)));
    ASSERT_TRUE(keeper->perform_command_action(command, context, false));

    step(WATCH_FRAMES);
    EXPECT_TRUE(goals_against.empty())
        << "the ball ended in " << goals_against.front() << "'s net after the keeper won";
}

INSTANTIATE_TEST_SUITE_P(
    ByBallAndFacing, WonSaveNearTheLine,
    ::testing::Values(Save{"PunchBehindTheLineFacingHisGoal", "keeper_punch", {-4, 17}, -1},
                      Save{"PunchBehindTheLineFacingTheField", "keeper_punch", {-4, 17}, 1},
                      Save{"PunchOnTheLineAtThePost", "keeper_punch", {0, -26}, -1},
                      Save{"PunchJustInFront", "keeper_punch", {3, 0}, 1},
                      Save{"DiveBehindTheLineFacingHisGoal", "keeper_dive", {-4, 17}, -1},
                      Save{"DiveBehindTheLineFacingTheField", "keeper_dive", {-4, 17}, 1},
                      Save{"DiveOnTheLineAtThePost", "keeper_dive", {0, -26}, -1},
                      Save{"DiveJustInFront", "keeper_dive", {3, 0}, 1},
                      Save{"CatchBehindTheLine", "keeper_catch", {-4, 17}, -1},
                      Save{"CatchOnTheLine", "keeper_catch", {0, 0}, 1}),
    [](const ::testing::TestParamInfo<Save>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
