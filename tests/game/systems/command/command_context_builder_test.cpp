#include "game/systems/command/command_context_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player_field.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"

namespace game {
namespace {

using engine::Dictionary;
using engine::Variant;
using engine::Vector2;
using testing::PlayerField;

std::shared_ptr<CommandResource> command_with_action(const std::string& action) {
    auto command = std::make_shared<CommandResource>();
    command->id = action;
    command->base_action = action;
    return command;
}

// FRANCE (home) attacks the away goal at x 806: aim targets y 162 (top), 190, 218 (bottom).
class CommandContextBuilderTest : public ::testing::Test {
protected:
    Player* french(Vector2 at) { return field.spawn("FRANCE", at); }
    CommandMode* manager() const { return field.command_mode; }
    const CommandContextBuilder& builder() const { return *field.command_mode->context_builder; }

    PlayerField field;
};

TEST_F(CommandContextBuilderTest, FreeKickWallPressureFallsOffOver180Units) {
    struct Case {
        double distance;
        double wall_pressure;
    } cases[] = {{0.0, 1.0}, {90.0, 0.5}, {180.0, 0.0}, {260.0, 0.0}};
    for (const Case& c : cases) {
        Player* taker = french({806 - c.distance, 190});
        const Dictionary context = builder().build_free_kick_context(manager(), taker);
        EXPECT_EQ(context.get("phase").as_string(), "free_kick");
        EXPECT_NEAR(context.get("distance_to_goal").as_real(), c.distance, 1e-9);
        EXPECT_NEAR(context.get("wall_pressure").as_real(-1), c.wall_pressure, 1e-9) << c.distance;
        EXPECT_EQ(context.get("pressure_count").as_int(-1), 0);
        taker->queue_free();
        field.step();
    }
}

TEST_F(CommandContextBuilderTest, FreeKickWithoutGoalHasOnlyTheBareFacts) {
    Player* taker = french({600, 190});
    french({500, 190});
    EXPECT_EQ(
        builder().build_free_kick_context(manager(), taker).get("set_piece_runner_count").as_int(),
        1);
    taker->target_goal = nullptr;
    const Dictionary bare{
        {"phase", "free_kick"}, {"distance_to_goal", 999.0}, {"pressure_count", 0}};
    EXPECT_EQ(builder().build_free_kick_context(manager(), taker), bare);
    EXPECT_EQ(builder().build_free_kick_context(manager(), nullptr), bare);
}

TEST_F(CommandContextBuilderTest, MatchStateIsReadFromTheDecidingSide) {
    GameManager* game = field.services.manager;
    game->current_match->goals_home = 1;
    game->current_match->goals_away = 3;
    game->time_left = 45.0;
    Player* home = french({300, 190});
    Player* away = field.spawn("SPAIN", {500, 190});
    Player* guest = field.spawn("BRAZIL", {500, 190});
    struct Case {
        const char* what;
        Player* player;
        int64_t score_delta;
    } cases[] = {{"home side", home, -2},
                 {"away side", away, 2},
                 {"neither side", guest, 0},
                 {"no player", nullptr, 0}};
    for (const Case& c : cases) {
        const Dictionary context = builder().build_match_state_context(manager(), c.player);
        EXPECT_EQ(context.get("score_delta").as_int(-9), c.score_delta) << c.what;
        EXPECT_DOUBLE_EQ(context.get("time_left").as_real(), 45.0);
        EXPECT_DOUBLE_EQ(context.get("match_duration").as_real(), game->get_match_duration_sec());
        EXPECT_DOUBLE_EQ(context.get("time_left_ratio").as_real(),
                         45.0 / game->get_match_duration_sec());
    }

    const Dictionary given{{"score_delta", 5}, {"carrier_intent", "box_crash"}};
    const Dictionary context = builder().build_match_state_context(manager(), home, given);
    EXPECT_EQ(context.get("score_delta").as_int(), 5) << "a given key keeps its value";
    EXPECT_EQ(context.get("carrier_intent").as_string(), "box_crash");
    EXPECT_FALSE(given.has("time_left")) << "the caller's dictionary is not changed";

    game->time_left = -0.5;  // overtime
    EXPECT_DOUBLE_EQ(
        builder().build_match_state_context(manager(), home).get("time_left_ratio").as_real(-1),
        0.0);
    game->current_match = nullptr;
    EXPECT_EQ(builder().build_match_state_context(manager(), home).get("score_delta").as_int(-9),
              0);
}

TEST_F(CommandContextBuilderTest, PenaltyAimsAtTheGivenPointOrTheGoalCentre) {
    Player* taker = french({742, 190});
    const Dictionary centre = builder().build_penalty_kick_context(manager(), taker);
    EXPECT_EQ(centre.get("phase").as_string(), "penalty_kick");
    EXPECT_NEAR(centre.get("distance_to_goal").as_real(), 64.0, 1e-9);
    EXPECT_EQ(centre.get("target_position").as_vector2(), Vector2(806, 190));
    EXPECT_EQ(centre.get("shot_target_lane").as_string(), "center");
    EXPECT_DOUBLE_EQ(centre.get("pass_lane_risk").as_real(-1), 0.0);
    EXPECT_EQ(centre.get("pressure_count").as_int(-1), 0);

    const Dictionary low = builder().build_penalty_kick_context(manager(), taker, {806, 214});
    EXPECT_EQ(low.get("target_position").as_vector2(), Vector2(806, 214));
    EXPECT_EQ(low.get("shot_target_lane").as_string(), "bottom");

    const Dictionary none = builder().build_penalty_kick_context(manager(), nullptr);
    EXPECT_DOUBLE_EQ(none.get("distance_to_goal").as_real(), 999.0);
    EXPECT_DOUBLE_EQ(none.get("shot_angle_quality").as_real(), 1.0);
    EXPECT_FALSE(none.get("target_position").as_vector2().is_finite());
    EXPECT_EQ(none.get("shot_target_lane").as_string(), "center");
}

TEST_F(CommandContextBuilderTest, AerialContestPressureGrowsWithTheDefenders) {
    Player* attacker = french({706, 190});
    Player* first = field.spawn("SPAIN", {700, 180});
    Player* second = field.spawn("SPAIN", {700, 200});
    field.ball->height = 22.0;
    const Dictionary two =
        builder().build_aerial_context(manager(), attacker, {first, second}, field.ball);
    EXPECT_EQ(two.get("phase").as_string(), "aerial");
    EXPECT_EQ(two.get("pressure_count").as_int(), 2);
    EXPECT_NEAR(two.get("shot_pressure").as_real(), 2.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(two.get("ball_height").as_real(), 22.0);
    EXPECT_NEAR(two.get("distance_to_goal").as_real(), 100.0, 1e-9);

    const Dictionary none = builder().build_aerial_context(manager(), nullptr, {}, nullptr);
    EXPECT_EQ(none.get("pressure_count").as_int(-1), 0);
    EXPECT_DOUBLE_EQ(none.get("shot_pressure").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(none.get("ball_height").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(none.get("distance_to_goal").as_real(), 999.0);
}

TEST_F(CommandContextBuilderTest, GoalKickPassesFlyAsLaunchesWhoeverChoosesTheReceiver) {
    Player* keeper = french({100, 190});
    Player* receiver = french({300, 150});
    manager()->begin_goal_kick(keeper, {100, 190}, "SPAIN");
    const auto pass = command_with_action("pass");

    // The CPU names no target: the ball goes to the midfield launch point.
    const Dictionary cpu = builder().build_attack_execution_context(manager(), keeper, pass.get());
    EXPECT_EQ(cpu.get("phase").as_string(), "goal_kick");
    EXPECT_EQ(cpu.get("target_position").as_vector2(), Vector2(278, 156));
    EXPECT_DOUBLE_EQ(cpu.get("route_height_velocity").as_real(), 2.25);
    EXPECT_DOUBLE_EQ(cpu.get("route_speed_multiplier").as_real(), 1.14);
    EXPECT_EQ(cpu.get("route_lock_duration_ms").as_int(), 420);
    EXPECT_DOUBLE_EQ(cpu.get("route_cut_difficulty").as_real(), 120.0);

    // A human's chosen teammate stays the receiver; the launch settings still apply.
    const Dictionary chosen{{"target", Variant(receiver)}};
    const Dictionary human =
        builder().build_attack_execution_context(manager(), keeper, pass.get(), chosen);
    EXPECT_EQ(human.get("target").as_object<Player>(), receiver);
    EXPECT_DOUBLE_EQ(human.get("route_height_velocity").as_real(), 2.25);
    EXPECT_FALSE(chosen.has("route_height_velocity")) << "the caller's context is not changed";

    // Someone else's pass gets none of it.
    EXPECT_TRUE(builder().build_attack_execution_context(manager(), receiver, pass.get()).empty());
}

TEST_F(CommandContextBuilderTest, CornerPassIsCrossedToTheNearPostAndACornerShotIsNot) {
    Player* taker = french({806, 336});
    taker->heading = {-1, 0};
    manager()->begin_corner_kick(taker, {806, 336}, "SPAIN");

    const Dictionary pass = builder().build_attack_execution_context(
        manager(), taker, command_with_action("pass").get());
    EXPECT_EQ(pass.get("phase").as_string(), "corner_kick");
    EXPECT_EQ(pass.get("target_position").as_vector2(), Vector2(776, 218));
    EXPECT_DOUBLE_EQ(pass.get("route_height_velocity").as_real(), 2.45);
    EXPECT_EQ(pass.get("route_lock_duration_ms").as_int(), 360);

    const Dictionary shot = builder().build_attack_execution_context(
        manager(), taker, command_with_action("shoot").get());
    EXPECT_EQ(shot.get("phase").as_string(), "corner_kick") << "the set piece keeps its phase";
    EXPECT_FALSE(shot.has("route_height_velocity"));
    EXPECT_FALSE(shot.has("route_lock_duration_ms"));
}

TEST_F(CommandContextBuilderTest, ShotAtAChosenPointKeepsItAndNamesItsLane) {
    Player* shooter = french({700, 190});
    const Dictionary aimed{{"target_position", Vector2(806, 165)}};
    const Dictionary context = builder().build_attack_execution_context(
        manager(), shooter, command_with_action("shoot").get(), aimed);
    EXPECT_EQ(context.get("target_position").as_vector2(), Vector2(806, 165));
    EXPECT_EQ(context.get("shot_target_lane").as_string(), "top");

    const Dictionary named{{"target_position", Vector2(806, 165)}, {"shot_target_lane", "center"}};
    EXPECT_EQ(builder()
                  .build_attack_execution_context(manager(), shooter,
                                                  command_with_action("shoot").get(), named)
                  .get("shot_target_lane")
                  .as_string(),
              "center");
}

}  // namespace
}  // namespace game
