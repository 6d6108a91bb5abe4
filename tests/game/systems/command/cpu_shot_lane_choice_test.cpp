// The CPU's pick of a goal lane for a shot nobody aimed: lane scores, ties, the keeper to beat,
// and how a shot context is completed.
#include "game/systems/command/cpu_shot_lane_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player_field.h"

namespace game {
namespace {

using engine::Dictionary;
using engine::Vector2;
using testing::PlayerField;
using C = CpuShotLaneChoice;

// The special flag matters to lane scoring, where it raises the two side lanes by 8 and leaves the
// centre as it was.
std::shared_ptr<CommandResource> command_with_action(const std::string& action,
                                                     bool special = false) {
    auto command = std::make_shared<CommandResource>();
    command->id = action;
    command->base_action = action;
    command->is_special = special;
    return command;
}

// chest_control is the row to watch: it is neither an aerial shot nor a shot target, so it gets no
// lane.
TEST(CpuShotLaneCommands, ShotsAndAerialShotsAimAtALane) {
    struct Case {
        const char* action;
        bool aerial_shot;
        bool shot_target;
    } cases[] = {{"shoot", false, true},          {"header", true, true},
                 {"volley", true, true},          {"overhead_kick", true, true},
                 {"chest_control", false, false}, {"pass", false, false}};
    for (const Case& c : cases) {
        const auto command = command_with_action(c.action);
        EXPECT_EQ(C::is_aerial_shot_command(command.get()), c.aerial_shot) << c.action;
        EXPECT_EQ(C::is_shot_target_command(command.get()), c.shot_target) << c.action;
    }
    EXPECT_FALSE(C::is_shot_target_command(nullptr));
}

// FRANCE shoots at the away goal at x 806: aim targets y 162 (top), 190, 218 (bottom).
class CpuShotLaneChoiceTest : public ::testing::Test {
protected:
    Player* shooter_at(Vector2 at) { return field.spawn("FRANCE", at); }
    // The default country opposes the FRANCE shooter. The GOALIE role is needed too, since
    // outfield players are passed over when the keeper to beat is looked up.
    Player* keeper_at(Vector2 at, const std::string& country = "SPAIN") {
        return field.spawn(country, at, PlayerRole::GOALIE);
    }
    // The keeper is passed in by hand, so a row with nullptr scores without one whatever goalies
    // stand on the field.
    double score(Player* shooter, const CommandResource* command, const Dictionary& context,
                 const Player* keeper, const std::string& lane) {
        return C::score_cpu_shot_lane(field.command_mode, shooter, command, context, keeper,
                                      field.away_goal, lane);
    }

    PlayerField field;
    // Held by the fixture so that shoot.get() stays valid through a whole test, including inside
    // tables that store raw pointers.
    std::shared_ptr<CommandResource> shoot = command_with_action("shoot");
};

TEST_F(CpuShotLaneChoiceTest, LaneScores) {
    Player* level = shooter_at({700, 190});
    Player* off_centre = shooter_at({700, 200});
    Player* keeper_top = keeper_at({800, 162});
    const auto special = command_with_action("shoot", true);
    // Read the rows against "no keeper, level" (10, 14, 10). A keeper at y 162 adds 0, 14 and 56,
    // more the further the lane is from him. Standing 10 off the centre adds 4.5 to each side and
    // takes 1.5 from the centre. No sight of goal takes 10 from the sides and adds 18 to the
    // centre. A keeper error of 1 adds 6 to the sides and takes 4 from the centre. The inputs -3
    // and 7 show that both values are clamped to 0 to 1.
    struct Case {
        const char* what;
        Player* shooter;
        const Player* keeper;
        const CommandResource* command;
        double angle_quality, keeper_error;
        double top, center, bottom;
    } cases[] = {
        {"keeper on the top target", level, keeper_top, shoot.get(), 1, 0, 10, 28, 66},
        {"no keeper, level", level, nullptr, shoot.get(), 1, 0, 10, 14, 10},
        {"no keeper, 10 off the centre", off_centre, nullptr, shoot.get(), 1, 0, 14.5, 12.5, 14.5},
        {"no sight at all (read as 0)", level, nullptr, shoot.get(), -3, 0, 0, 32, 0},
        {"special move", level, nullptr, special.get(), 1, 0, 18, 14, 18},
        {"keeper out of position (read as 1)", level, nullptr, shoot.get(), 1, 7, 16, 10, 16},
    };
    for (const Case& c : cases) {
        const Dictionary context{{"shot_angle_quality", c.angle_quality},
                                 {"keeper_position_error", c.keeper_error}};
        EXPECT_DOUBLE_EQ(score(c.shooter, c.command, context, c.keeper, "top"), c.top) << c.what;
        EXPECT_DOUBLE_EQ(score(c.shooter, c.command, context, c.keeper, "center"), c.center)
            << c.what;
        EXPECT_DOUBLE_EQ(score(c.shooter, c.command, context, c.keeper, "bottom"), c.bottom)
            << c.what;
    }
    // Without the key the shooter's own sight of goal counts.
    const double quality = field.command_mode->estimate_shot_angle_quality(level);
    // The centre scores 14 at full sight and 32 at none, hence 14 + (1 - quality) * 18. An
    // estimate of 0.5, for example, would give 23.
    EXPECT_DOUBLE_EQ(score(level, shoot.get(), {}, nullptr, "center"), 14.0 + (1 - quality) * 18);
}

// The steps build on each other: the shooter moves, a keeper arrives, then the goal is taken away.
// Reordering them changes the expected lanes.
TEST_F(CpuShotLaneChoiceTest, ChoiceBeatsTheKeeperAndEarlierLanesWinTies) {
    Player* shooter = shooter_at({700, 190});
    const Dictionary clear{{"shot_angle_quality", 1.0}};
    EXPECT_EQ(C::choose_cpu_shot_target_lane(field.command_mode, shooter, shoot.get(), clear),
              "center")
        << "no keeper, straight on";
    // Moving off the centre favours the sides; at 10 off they already lead by 14.5 to 12.5 in the
    // score table.
    shooter->set_global_position({700, 220});
    EXPECT_EQ(C::choose_cpu_shot_target_lane(field.command_mode, shooter, shoot.get(), clear),
              "top")
        << "the side lanes tie; top comes first";
    // No keeper is passed to the choice, so it has to find this one on the field. He covers the
    // top target, which breaks the tie in favour of the bottom.
    keeper_at({800, 162});
    EXPECT_EQ(C::choose_cpu_shot_target_lane(field.command_mode, shooter, shoot.get(), clear),
              "bottom");
    // Without a goal there are no lanes to score, and the centre is returned even though the
    // keeper still stands at the top.
    shooter->target_goal = nullptr;
    EXPECT_EQ(C::choose_cpu_shot_target_lane(field.command_mode, shooter, shoot.get(), clear),
              "center");
    EXPECT_EQ(C::choose_cpu_shot_target_lane(field.command_mode, nullptr, shoot.get(), clear),
              "center");
}

TEST_F(CpuShotLaneChoiceTest, KeeperToBeatIsTheActiveOpposingGoalieNearestTheTargetGoal) {
    Player* shooter = shooter_at({700, 190});
    EXPECT_EQ(C::get_keeper_for_shot_target(shooter), nullptr);
    // This teammate, the sent-off goalie and the outfield player all stand closer to the goal than
    // the keeper at (700, 120), so picking him shows that each of them is skipped.
    keeper_at({790, 190}, "FRANCE");
    Player* far = keeper_at({700, 120});
    Player* sent_off = keeper_at({805, 190});
    sent_off->is_sent_off = true;
    field.spawn("SPAIN", {806, 190});  // an outfield player on the line
    EXPECT_EQ(C::get_keeper_for_shot_target(shooter), far);
    // He is about 28 from the goal but 81 from the shooter, while the other keeper is only 70 from
    // the shooter. Choosing him proves the distance is measured from the goal.
    Player* near = keeper_at({780, 180});
    EXPECT_EQ(C::get_keeper_for_shot_target(shooter), near);
    EXPECT_EQ(C::get_keeper_for_shot_target(nullptr), nullptr);
}

TEST_F(CpuShotLaneChoiceTest, ShotContextGetsALaneAndItsPointWithoutTouchingTheCallers) {
    Player* shooter = shooter_at({700, 220});
    keeper_at({800, 162});
    CommandMode* mode = field.command_mode;

    const Dictionary given{{"shot_angle_quality", 1.0}};
    const Dictionary chosen = C::build_cpu_shot_context(mode, shooter, shoot.get(), given);
    EXPECT_EQ(chosen.get("shot_target_lane").as_string(), "bottom");
    EXPECT_EQ(chosen.get("target_position").as_vector2(), Vector2(806, 218));
    EXPECT_FALSE(given.has("target_position")) << "the caller's context is not changed";

    // y 165 is 3 from the top target and 25 from the centre, so the lane becomes top, while the
    // point itself stays as given and is not moved to 162.
    const Dictionary aimed{{"target_position", Vector2(806, 165)}};
    const Dictionary kept = C::build_cpu_shot_context(mode, shooter, shoot.get(), aimed);
    EXPECT_EQ(kept.get("target_position").as_vector2(), Vector2(806, 165));
    EXPECT_EQ(kept.get("shot_target_lane").as_string(), "top") << "named from the point";
    // The lane disagrees with the point on purpose: when both are present neither is recomputed.
    const Dictionary named{{"target_position", Vector2(806, 165)}, {"shot_target_lane", "center"}};
    EXPECT_EQ(C::build_cpu_shot_context(mode, shooter, shoot.get(), named), named);

    const auto header = command_with_action("header");
    EXPECT_EQ(
        C::build_cpu_shot_context(mode, shooter, header.get()).get("shot_target_lane").as_string(),
        "bottom")
        << "an aerial shot aims like a shot";
    const auto pass = command_with_action("pass");
    // A command that is not a shot, or a missing shooter, hands back an equal context with no lane
    // or point added.
    EXPECT_EQ(C::build_cpu_shot_context(mode, shooter, pass.get(), given), given);
    EXPECT_EQ(C::build_cpu_shot_context(mode, nullptr, shoot.get(), given), given);
}

}  // namespace
}  // namespace game
