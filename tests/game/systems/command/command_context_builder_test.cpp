/*
 * Checks the context dictionaries that CommandContextBuilder makes from a small staged match, for
 * set pieces, aerial contests, shots and keeper saves. A test places players and ball, calls one
 * build method and reads the result by key, often with a fallback such as -1 so that an absent key
 * cannot pass for a real 0. The keeper tests go on from the shot fields on the ball to position
 * error and pressure, then to the CPU's guess of the lane and the defence bonus that follows from
 * it. Players and ball are shared between the rows of a table, so a row has to set again whatever
 * an earlier one changed.
 */
#include "game/systems/command/command_context_builder.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Sets only the id and the action. Power, special flag and bonuses keep their defaults, so a test
// that depends on them assigns them itself.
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
        // The goal line is at x 806 and the taker stands level with its centre, so the straight
        // offset in x is the whole distance.
        Player* taker = french({806 - c.distance, 190});
        const Dictionary context = builder().build_free_kick_context(manager(), taker);
        EXPECT_EQ(context.get("phase").as_string(), "free_kick");
        EXPECT_NEAR(context.get("distance_to_goal").as_real(), c.distance, 1e-9);
        // The fallback of -1 matters for the rows that expect 0: without it an absent key would
        // look like a correct result.
        EXPECT_NEAR(context.get("wall_pressure").as_real(-1), c.wall_pressure, 1e-9) << c.distance;
        EXPECT_EQ(context.get("pressure_count").as_int(-1), 0);
        // The removal takes effect with the step. Without both calls the takers of earlier rows
        // would still be on the pitch as teammates in the next row.
        taker->queue_free();
        field.step();
    }
}

// A taker without a goal to attack, or no taker at all, still gets a usable dictionary. A distance
// of 999 stands for "no goal", so distance checks read it as very far away and not as 0.
TEST_F(CommandContextBuilderTest, FreeKickWithoutGoalHasOnlyTheBareFacts) {
    Player* taker = french({600, 190});
    french({500, 190});
    // The one other French player counts as a runner; the taker himself does not.
    EXPECT_EQ(
        builder().build_free_kick_context(manager(), taker).get("set_piece_runner_count").as_int(),
        1);
    taker->target_goal = nullptr;
    // Whole dictionaries are compared, so any additional key, such as wall pressure or the runner
    // count, fails the test as well.
    const Dictionary bare{
        {"phase", "free_kick"}, {"distance_to_goal", 999.0}, {"pressure_count", 0}};
    EXPECT_EQ(builder().build_free_kick_context(manager(), taker), bare);
    EXPECT_EQ(builder().build_free_kick_context(manager(), nullptr), bare);
}

// The score difference is seen from the player's own side. At 1:3 the home player gets -2 and the
// away player +2, while a country that is not in the match and a null player both get 0. The time
// values do not depend on the player.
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
        // The fallback of -9 differs from each expected value, so an absent key cannot be mistaken
        // for a level score.
        EXPECT_EQ(context.get("score_delta").as_int(-9), c.score_delta) << c.what;
        EXPECT_DOUBLE_EQ(context.get("time_left").as_real(), 45.0);
        EXPECT_DOUBLE_EQ(context.get("match_duration").as_real(), game->get_match_duration_sec());
        EXPECT_DOUBLE_EQ(context.get("time_left_ratio").as_real(),
                         45.0 / game->get_match_duration_sec());
    }

    // Given entries are merged, not replaced: the stated score of 5 wins over the real -2, and a
    // key the builder does not know passes through unchanged.
    const Dictionary given{{"score_delta", 5}, {"carrier_intent", "box_crash"}};
    const Dictionary context = builder().build_match_state_context(manager(), home, given);
    EXPECT_EQ(context.get("score_delta").as_int(), 5) << "a given key keeps its value";
    EXPECT_EQ(context.get("carrier_intent").as_string(), "box_crash");
    EXPECT_FALSE(given.has("time_left")) << "the caller's dictionary is not changed";

    // The clock can run below zero in overtime. The ratio is floored at 0, so late-game scoring
    // never sees a negative share.
    game->time_left = -0.5;  // overtime
    EXPECT_DOUBLE_EQ(
        builder().build_match_state_context(manager(), home).get("time_left_ratio").as_real(-1),
        0.0);
    // Without a current match the score counts as level.
    game->current_match = nullptr;
    EXPECT_EQ(builder().build_match_state_context(manager(), home).get("score_delta").as_int(-9),
              0);
}

// A penalty is taken from a fixed spot with nobody near it, so lane risk and pressure are 0 and
// only the aim varies. With no point given, the shot goes to the goal centre, 806 - 742 = 64 units
// away.
TEST_F(CommandContextBuilderTest, PenaltyAimsAtTheGivenPointOrTheGoalCentre) {
    Player* taker = french({742, 190});
    const Dictionary centre = builder().build_penalty_kick_context(manager(), taker);
    EXPECT_EQ(centre.get("phase").as_string(), "penalty_kick");
    EXPECT_NEAR(centre.get("distance_to_goal").as_real(), 64.0, 1e-9);
    EXPECT_EQ(centre.get("target_position").as_vector2(), Vector2(806, 190));
    EXPECT_EQ(centre.get("shot_target_lane").as_string(), "center");
    EXPECT_DOUBLE_EQ(centre.get("pass_lane_risk").as_real(-1), 0.0);
    EXPECT_EQ(centre.get("pressure_count").as_int(-1), 0);

    // The lane is named after the nearest aim target: y 214 is 4 from the bottom one at 218 and 24
    // from the centre at 190.
    const Dictionary low = builder().build_penalty_kick_context(manager(), taker, {806, 214});
    EXPECT_EQ(low.get("target_position").as_vector2(), Vector2(806, 214));
    EXPECT_EQ(low.get("shot_target_lane").as_string(), "bottom");

    // Without a taker there is no goal to aim at. The target is then a non-finite position, which
    // callers have to test with is_finite() before using it, and the lane falls back to the
    // centre.
    const Dictionary none = builder().build_penalty_kick_context(manager(), nullptr);
    EXPECT_DOUBLE_EQ(none.get("distance_to_goal").as_real(), 999.0);
    EXPECT_DOUBLE_EQ(none.get("shot_angle_quality").as_real(), 1.0);
    EXPECT_FALSE(none.get("target_position").as_vector2().is_finite());
    EXPECT_EQ(none.get("shot_target_lane").as_string(), "center");
}

// Each defender in the list adds a third of full pressure, so two give 2/3. The distance is
// measured from the attacker, 806 - 706 = 100, and the height is read from the ball.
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

    // Neither attacker nor ball is required: pressure and height become 0 and the distance 999.
    const Dictionary none = builder().build_aerial_context(manager(), nullptr, {}, nullptr);
    EXPECT_EQ(none.get("pressure_count").as_int(-1), 0);
    EXPECT_DOUBLE_EQ(none.get("shot_pressure").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(none.get("ball_height").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(none.get("distance_to_goal").as_real(), 999.0);
}

// Checks that launch settings depend on the set piece and its taker, not on who picked the
// receiver. Goal-kick passes need the extra height, speed and lock time in either case; only the
// target may differ.
TEST_F(CommandContextBuilderTest, GoalKickPassesFlyAsLaunchesWhoeverChoosesTheReceiver) {
    Player* keeper = french({100, 190});
    Player* receiver = french({300, 150});
    // Puts the manager into the goal-kick state with this keeper as taker. The builder reads that
    // state, which is why the calls below pass no phase.
    manager()->begin_goal_kick(keeper, {100, 190}, "SPAIN");
    const auto pass = command_with_action("pass");

    // The CPU names no target: the ball goes to the midfield launch point.
    const Dictionary cpu = builder().build_attack_execution_context(manager(), keeper, pass.get());
    EXPECT_EQ(cpu.get("phase").as_string(), "goal_kick");
    // The launch point lies 178 ahead of the keeper and 34 to the side. It is not the teammate's
    // position, (300, 150), so the CPU pass does not simply go to the nearest man.
    EXPECT_EQ(cpu.get("target_position").as_vector2(), Vector2(278, 156));
    EXPECT_DOUBLE_EQ(cpu.get("route_height_velocity").as_real(), 2.25);
    EXPECT_DOUBLE_EQ(cpu.get("route_speed_multiplier").as_real(), 1.14);
    EXPECT_EQ(cpu.get("route_lock_duration_ms").as_int(), 420);
    EXPECT_DOUBLE_EQ(cpu.get("route_cut_difficulty").as_real(), 120.0);

    // A human's chosen teammate stays the receiver; the launch settings still apply.
    const Dictionary chosen{{"target", Variant(receiver)}};
    const Dictionary human =
        builder().build_attack_execution_context(manager(), keeper, pass.get(), chosen);
    // The given target survives, and the flight values are added next to it in a copy of the
    // caller's dictionary.
    EXPECT_EQ(human.get("target").as_object<Player>(), receiver);
    EXPECT_DOUBLE_EQ(human.get("route_height_velocity").as_real(), 2.25);
    EXPECT_FALSE(chosen.has("route_height_velocity")) << "the caller's context is not changed";

    // Someone else's pass gets none of it.
    EXPECT_TRUE(builder().build_attack_execution_context(manager(), receiver, pass.get()).empty());
}

// Only a pass from the corner gets the crossing route. A shot keeps the corner-kick phase but must
// not inherit the height and lock time, which would turn it into a cross.
TEST_F(CommandContextBuilderTest, CornerPassIsCrossedToTheNearPostAndACornerShotIsNot) {
    Player* taker = french({806, 336});
    taker->heading = {-1, 0};
    manager()->begin_corner_kick(taker, {806, 336}, "SPAIN");

    const Dictionary pass = builder().build_attack_execution_context(
        manager(), taker, command_with_action("pass").get());
    EXPECT_EQ(pass.get("phase").as_string(), "corner_kick");
    // The taker stands at y 336, so the near post is the one at the bottom aim target, y 218. The
    // ball is aimed 30 units in front of the goal line at x 806.
    EXPECT_EQ(pass.get("target_position").as_vector2(), Vector2(776, 218));
    EXPECT_DOUBLE_EQ(pass.get("route_height_velocity").as_real(), 2.45);
    EXPECT_EQ(pass.get("route_lock_duration_ms").as_int(), 360);

    const Dictionary shot = builder().build_attack_execution_context(
        manager(), taker, command_with_action("shoot").get());
    EXPECT_EQ(shot.get("phase").as_string(), "corner_kick") << "the set piece keeps its phase";
    EXPECT_FALSE(shot.has("route_height_velocity"));
    EXPECT_FALSE(shot.has("route_lock_duration_ms"));
}

// The chosen point is kept exactly and not moved to an aim target. Its lane is derived only when
// none is given: y 165 is 3 from the top target, but an explicit "center" stays even though it
// does not match the point.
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

// ---- Keeper saves ----------------------------------------------------------------------------

// A SPAIN keeper in the away goal (aim targets y 162, 190, 218: half a mouth of 28) faces a shot
// whose fields are set as a strike leaves them on the ball. Keeper and shooter start with no
// stats and full guts, so that a read or disguise score shows only what a case adds.
class KeeperContextTest : public CommandContextBuilderTest {
protected:
    // The keeper stands at y 176, 14 below the top aim line at 162, and full guts mean no fatigue.
    // plain_shot already exists at this point because default member initialisers run before the
    // constructor body; its power is set to 0 so that it adds no pressure of its own.
    KeeperContextTest() {
        keeper = field.spawn("SPAIN", {796, 176}, PlayerRole::GOALIE);
        keeper->defense = keeper->technique = keeper->power = 0.0;
        keeper->star_rating = 0;
        keeper->spirit = keeper->max_spirit = 100.0;
        shooter = french({700, 190});
        shooter->technique = 0.0;
        plain_shot->power = 0.0;
    }

    // A shot flying at `target` in `lane`; a marker shot carries its aim figures.
    void shot_at(Vector2 ball_at, Vector2 target, const std::string& lane, bool marker = false) {
        Ball* ball = field.ball;
        ball->set_position(ball_at);
        // The away goal is set again on each call, so a test that wants the goal unknown has to
        // clear it afterwards. Velocity and the keeper bonuses are not touched here and carry over
        // from the previous row.
        ball->shot_target_goal = field.away_goal;
        ball->shot_target_position = target;
        ball->shot_target_lane = lane;
        // The actor data is replaced even for a shot without a marker, otherwise the aim figures
        // of an earlier marker shot would remain on the ball.
        ball->shot_actor_data = marker ? Dictionary{{"shot_aim_stat_bonus", 6}} : Dictionary{};
    }
    // A top-lane shot that leaves the keeper at (796, 176) a position error of 0.5.
    void top_lane_shot(const std::string& lane = "top") { shot_at({760, 190}, {806, 162}, lane); }

    Dictionary keeper_context(const std::string& keeper_lane = "",
                              const CommandResource* command = nullptr,
                              Player* attacker = nullptr) const {
        // An empty lane means that no lane key is passed at all, which differs from passing an
        // empty one.
        const Dictionary given =
            keeper_lane.empty() ? Dictionary{} : Dictionary{{"keeper_target_lane", keeper_lane}};
        return builder().build_keeper_context(manager(), attacker, command, keeper, field.ball,
                                              given);
    }

    Player* keeper = nullptr;
    Player* shooter = nullptr;
    std::shared_ptr<CommandResource> plain_shot = command_with_action("shoot");
};

// Covers how far the keeper is out of place. With an aim point it is the larger of two shares, not
// their sum: the offset from the shot's line over half a goal mouth, 14 / 28 = 0.5, and the
// distance to the ball, 196 / 160 x 0.45 = 0.55 in the far row. Without an aim point only the
// distance counts, 45 / 90 = 0.5. The strike's bonus is added last and the result held within
// 0..1, so 0.5 + 0.9 gives 1 and 0.5 - 0.8 gives 0.
TEST_F(KeeperContextTest, PositionErrorMeasuresTheKeeperAgainstTheShot) {
    const Vector2 none = engine::NO_POSITION;
    struct Case {
        const char* what;
        Vector2 keeper_at, ball_at, target;
        bool marker, goal_known;
        double error_bonus, error;
    } cases[] = {
        {"marker shot: 14 off its line", {796, 176}, {760, 190}, {806, 162}, true, true, 0, 0.5},
        // A shot picked from the lane list has no aim position, only the ball's target.
        {"lane shot: 14 off its line", {796, 176}, {760, 190}, {806, 162}, false, true, 0, 0.5},
        {"on the line, far from the ball",
         {796, 162},
         {600, 162},
         {806, 162},
         true,
         true,
         0,
         196.0 / 160 * 0.45},
        {"goal unknown: lane scale 60",
         {796, 176},
         {760, 190},
         {806, 162},
         true,
         false,
         0,
         14.0 / 60},
        {"the strike's error bonus adds", {796, 176}, {760, 190}, {806, 162}, true, true, 0.3, 0.8},
        {"capped at 1", {796, 176}, {760, 190}, {806, 162}, false, true, 0.9, 1.0},
        {"no aim point: distance / 90", {796, 190}, {751, 190}, none, false, true, 0, 0.5},
        {"no aim point, floored at 0", {796, 190}, {751, 190}, none, false, true, -0.8, 0.0},
    };
    for (const Case& c : cases) {
        keeper->set_position(c.keeper_at);
        shot_at(c.ball_at, c.target, "top", c.marker);
        // Has to follow shot_at, which has just set the goal. Without a goal the mouth is unknown
        // and a scale of 60 replaces the 28, so the same 14 units count as 0.23.
        if (!c.goal_known) field.ball->shot_target_goal = nullptr;
        // Assigned in every row, since shot_at leaves it alone and the bonus of one row would
        // otherwise count in the next.
        field.ball->shot_keeper_position_error_bonus = c.error_bonus;
        const Dictionary context = keeper_context("", plain_shot.get(), shooter);
        EXPECT_NEAR(context.get("keeper_position_error").as_real(-1), c.error, 1e-9) << c.what;
        // Only the marker's point counts for the shot's quality.
        EXPECT_EQ(context.get("shot_aim_stat_bonus").as_int(-1) > 0,
                  c.marker && c.target.is_finite())
            << c.what;
        // The "-" fallback shows that the key exists and holds an empty lane.
        EXPECT_EQ(context.get("keeper_target_lane").as_string("-"), "") << c.what;
        EXPECT_DOUBLE_EQ(context.get("defense_context_bonus").as_real(-1), 0.0) << c.what;
    }
}

// A full call carries the shot's own figures and the match state into the keeper's context; a call
// without attacker and command must still work with neutral values.
TEST_F(KeeperContextTest, ContextNamesTheSaveAndKeepsTheShotQuality) {
    top_lane_shot();
    plain_shot->shot_disguise_bonus = 7.0;
    const Dictionary context = keeper_context("", plain_shot.get(), shooter);
    EXPECT_EQ(context.get("phase").as_string(), "keeper");
    EXPECT_EQ(context.get("pressure_count").as_int(), 1);
    EXPECT_DOUBLE_EQ(context.get("shot_disguise_bonus").as_real(), 7.0);
    // Measured from the shooter at x 700, not from the ball at 760: 806 - 700 = 106.
    EXPECT_NEAR(context.get("distance_to_goal").as_real(), 106.0, 1e-9);
    EXPECT_TRUE(context.has("attack_context_bonus"));
    EXPECT_TRUE(context.has("shot_angle_quality"));
    EXPECT_TRUE(context.has("time_left_ratio")) << "the match state is added";

    // Without an attacker the distance is unknown and becomes 999, even though the ball still has
    // a target goal.
    const Dictionary bare = keeper_context();
    EXPECT_DOUBLE_EQ(bare.get("shot_disguise_bonus").as_real(-1), 0.0);
    EXPECT_DOUBLE_EQ(bare.get("distance_to_goal").as_real(), 999.0);
    EXPECT_DOUBLE_EQ(builder()
                         .build_keeper_context(manager(), nullptr, nullptr, nullptr, nullptr)
                         .get("keeper_position_error")
                         .as_real(-1),
                     0.0);
}

// Pressure is built in two stages. The ball's share is speed / 340 plus the strike's bonus,
// floored at 0; then the command adds power / 120, a special another 0.22, and the sum is capped
// at 1. A speed of 170 gives 0.5, and a power of 60 with the special flag 0.5 + 0.22 = 0.72. The
// order shows in the last row: the ball's -0.5 becomes 0 first, so 30 / 120 = 0.25 remains, while
// adding first would end at 0.
TEST_F(KeeperContextTest, ShotPressureAddsTheBallTheCommandAndTheShotQuality) {
    struct Case {
        const char* what;
        double speed, ball_bonus;
        double power;  // below 0: no command
        bool special;
        double pressure;
    } cases[] = {
        {"speed alone", 170, 0, -1, false, 0.5},
        {"the strike's pressure bonus", 170, 0.2, -1, false, 0.7},
        {"command power", 0, 0, 60, false, 0.5},
        {"a special command", 0, 0, 60, true, 0.72},
        {"capped at 1", 340, 0, 60, false, 1.0},
        // The ball's share is floored before the command adds its own.
        {"a negative ball bonus floors first", 0, -0.5, 30, false, 0.25},
    };
    top_lane_shot();
    for (const Case& c : cases) {
        field.ball->velocity = {c.speed, 0};
        field.ball->shot_keeper_pressure_bonus = c.ball_bonus;
        auto command = command_with_action("shoot");
        command->power = c.power;
        command->is_special = c.special;
        // A negative power marks a row without a command, so null is passed. There is no attacker
        // in these rows, which keeps the shot quality out of the sums.
        const Dictionary context = keeper_context("", c.power < 0 ? nullptr : command.get());
        EXPECT_NEAR(context.get("shot_pressure").as_real(-1), c.pressure, 1e-9) << c.what;
    }

    // Resets what the last row left on the ball: 170 / 340 is 0.5 again, and plain_shot has no
    // power, so only the quality share can be added.
    field.ball->velocity = {170, 0};
    field.ball->shot_keeper_pressure_bonus = 0.0;
    const Dictionary context = keeper_context("", plain_shot.get(), shooter);
    const double quality = context.get("shot_quality").as_real();
    // Makes sure the next check means something: with a quality of 0 it would pass even if the
    // share were never added.
    EXPECT_GT(quality, 0.0);
    EXPECT_NEAR(context.get("shot_pressure").as_real(), 0.5 + quality * 0.18, 1e-9);
}

// Starts from the position error of 0.5 and shows how three influences move it. Covering the right
// lane lowers it to 0.12 with a bonus of 8, a wrong one raises it to 0.82 with -18, and a lane
// unknown on either side changes nothing. Fatigue adds up to 0.52 error and takes up to 62 bonus;
// a recent dive works the same way with smaller weights.
TEST_F(KeeperContextTest, LaneRecoveryAndFatigueMoveErrorAndDefenceBonus) {
    // Fatigue at 50 % guts: the keeper is 0.22 below the limit of 0.72, and (0.22 / 0.72) to the
    // power 0.85 is about 0.365. In the half-guts row that makes an error of about 0.31 and a
    // bonus of about -14.6.
    const double half_guts = std::pow(0.22 / 0.72, 0.85);
    struct Case {
        const char* what;
        const char* keeper_lane;
        const char* shot_lane;
        double guts;
        bool recovering;  // half way through the strain of a dive
        double error, bonus;
    } cases[] = {
        {"no lane", "", "top", 100, false, 0.5, 0},
        {"the shot's lane", "top", "top", 100, false, 0.12, 8},
        {"another lane", "bottom", "top", 100, false, 0.82, -18},
        {"a shot without a lane", "top", "", 100, false, 0.5, 0},
        {"72% guts is still fresh", "top", "top", 72, false, 0.12, 8},
        {"half guts", "top", "top", 50, false, 0.12 + half_guts * 0.52, 8 - half_guts * 62},
        {"no guts", "top", "top", 0, false, 0.64, -54},
        {"after a dive", "top", "top", 100, true, 0.12 + 0.26 * 0.45, 8 - 0.26 * 32},
        {"everything against him", "bottom", "top", 0, true, 1.0, -18 - 0.26 * 32 - 62},
    };
    const auto dive = command_with_action("dive");
    for (const Case& c : cases) {
        top_lane_shot(c.shot_lane);
        keeper->spirit = c.guts;
        // The keeper is shared by the rows, so the strain of an earlier dive has to be cleared
        // before this one is measured.
        keeper->clear_keeper_recovery_pressure();
        if (c.recovering) {
            keeper->apply_keeper_recovery(dive.get());
            // Halfway through the recovery the strain is 0.26, which adds 0.26 x 0.45 = 0.117
            // error and takes 0.26 x 32 = 8.32 off the bonus.
            field.wait_ms(Player::KEEPER_DIVE_RECOVERY_MS / 2);
        }
        const Dictionary context = keeper_context(c.keeper_lane);
        EXPECT_NEAR(context.get("keeper_position_error").as_real(-1), c.error, 1e-9) << c.what;
        EXPECT_NEAR(context.get("defense_context_bonus").as_real(), c.bonus, 1e-9) << c.what;
        EXPECT_EQ(context.get("keeper_target_lane").as_string(), c.keeper_lane) << c.what;
    }
}

// Follows one guts value through three results: the fatigue itself, the defence bonus (-62 x
// fatigue) and the CPU keeper's read score. At 36 % the fatigue is 0.5 to the power 0.85, about
// 0.555, so the bonus is -34.4 and the read 2.88 - 19.97 = -17.09. Spirit below 0 or above the
// maximum is held to the ends of the range, and a maximum of 0 is treated as 1, which avoids
// dividing by zero.
TEST_F(KeeperContextTest, FatigueSetsInBelow72PercentGuts) {
    struct Case {
        double spirit, max_spirit;
        double fatigue, bonus, read;  // read: guts x 8 - fatigue x 36 for a keeper without stats
    } cases[] = {
        {100, 100, 0, 0, 8},
        {72, 100, 0, 0, 5.76},
        {50, 100, 0.365, -22.63, 4 - 13.14},
        {36, 100, 0.5548, -34.4, 2.88 - 19.97},
        {0, 100, 1, -62, -36},
        {-20, 100, 1, -62, -36},
        {140, 100, 0, 0, 8},
        {0.5, 0, 0.365, -22.63, 4 - 13.14},  // no capacity counts as 1
    };
    // Without an aim point no lane bonus can join in, so the defence bonus below is fatigue alone.
    field.ball->shot_target_position = engine::NO_POSITION;
    for (const Case& c : cases) {
        keeper->spirit = c.spirit;
        keeper->max_spirit = c.max_spirit;
        const double ratio = CommandContextBuilder::get_keeper_guts_ratio(keeper);
        EXPECT_NEAR(CommandContextBuilder::calculate_keeper_fatigue_pressure_from_ratio(ratio),
                    c.fatigue, 1e-3)
            << c.spirit;
        EXPECT_NEAR(keeper_context().get("defense_context_bonus").as_real(), c.bonus, 0.01)
            << c.spirit;
        EXPECT_NEAR(CommandContextBuilder::calculate_cpu_keeper_read_score(keeper), c.read, 0.01)
            << c.spirit;
    }
    // The function limits its argument itself, so it can be called with a ratio that did not come
    // from get_keeper_guts_ratio.
    EXPECT_DOUBLE_EQ(CommandContextBuilder::calculate_keeper_fatigue_pressure_from_ratio(-1), 1.0);
    EXPECT_DOUBLE_EQ(CommandContextBuilder::calculate_keeper_fatigue_pressure_from_ratio(3), 0.0);
}

// The keeper's own score is 61.4, of which 8 come from full guts. A plain save adds its read bonus
// and nothing else, even with a power of 100. A special adds power x 0.18 + guts cost x 0.22: 50
// and 30 give 9 + 6.6, while 100 and 50 would give 29 and are capped at 24. The read bonus lies
// outside the cap, so the last row ends at 61.4 + 24 + 2 = 87.4.
TEST_F(KeeperContextTest, ReadScoreWeighsTheKeeperAndASpecialSaveUpTo24) {
    keeper->defense = 80;
    keeper->technique = 60;
    keeper->power = 50;
    keeper->star_rating = 3;
    struct Case {
        const char* what;
        bool command, special;
        double power, guts_cost, read_bonus, read;
    } cases[] = {
        {"no command", false, false, 0, 0, 0, 61.4},
        {"a plain save adds only its read bonus", true, false, 100, 40, 5, 66.4},
        {"a special save", true, true, 50, 30, 0, 61.4 + 9 + 6.6},
        {"a special save, capped", true, true, 100, 50, 2, 61.4 + 24 + 2},
    };
    for (const Case& c : cases) {
        auto save = command_with_action("dive");
        save->is_special = c.special;
        save->power = c.power;
        save->guts_cost = c.guts_cost;
        save->keeper_read_bonus = c.read_bonus;
        EXPECT_NEAR(CommandContextBuilder::calculate_cpu_keeper_read_score(
                        keeper, c.command ? save.get() : nullptr),
                    c.read, 1e-9)
            << c.what;
    }
    EXPECT_DOUBLE_EQ(CommandContextBuilder::calculate_cpu_keeper_read_score(nullptr), 0.0);
}

// The opposite side of the keeper's read score. Technique counts 0.32, power 0.45 and ball speed
// 0.08; a special adds 28 and the command its own bonus. A missing attacker counts as technique 75
// and a missing command as power 18, which gives 24 + 8.1 = 32.1, and 20.1 down the middle because
// a centre shot is 12 easier to read. The full row is 28.8 + 18 + 16 + 28 + 4 = 94.8.
TEST_F(KeeperContextTest, DisguiseScoreOfTheShot) {
    shooter->technique = 90;
    auto special = command_with_action("shoot");
    special->power = 40;
    special->is_special = true;
    special->shot_disguise_bonus = 4;
    // The shot flies along y only, so the 200 x 0.08 in the last row shows that the total speed
    // counts and not just the part towards goal.
    field.ball->velocity = {0, 200};
    struct Case {
        const char* what;
        Player* attacker;
        const CommandResource* command;
        const Ball* ball;
        const char* lane;
        double disguise;
    } cases[] = {
        {"defaults", nullptr, nullptr, nullptr, "top", 75 * 0.32 + 18 * 0.45},
        {"defaults at the centre", nullptr, nullptr, nullptr, "center", 24 + 8.1 - 12},
        {"a fast special", shooter, special.get(), field.ball, "bottom",
         90 * 0.32 + 40 * 0.45 + 200 * 0.08 + 28 + 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CommandContextBuilder::calculate_shot_disguise_score(c.attacker, c.command,
                                                                         c.ball, c.lane),
                    c.disguise, 1e-9)
            << c.what;
    }
}

// Scores are exact here: the keeper reads 8 (full guts) plus his save's read bonus, the shot
// disguises only by its command's bonus.
TEST_F(KeeperContextTest, CpuKeeperReadsTheShotLaneOrFallsBackToTheBall) {
    // The defence bonus depends on whether the lanes match, not on the read: in the last row the
    // guess misses, but the ball at y 205 leads the keeper to the right lane and he still gets 8.
    struct Case {
        const char* what;
        const char* shot_lane;
        double ball_y, read_bonus, disguise_bonus;
        const char* lane;
        bool success;
        double defense_bonus;
    } cases[] = {
        {"read", "top", 190, 10, 0, "top", true, 8},
        {"an equal score is a read", "top", 190, 4.5, 12.5, "top", true, 8},
        {"a centre shot is easier to read", "center", 230, -8, 5, "center", true, 8},
        {"missed, ball high", "bottom", 170, -8, 1, "top", false, -18},
        {"missed, ball near the centre", "top", 197.9, -8, 1, "center", false, -18},
        {"missed, 8 off the centre", "top", 198, -8, 1, "bottom", false, -18},
        // Where the ball is may still be where it goes.
        {"missed, right by chance", "bottom", 205, -8, 1, "bottom", false, 8},
    };
    for (const Case& c : cases) {
        shot_at({760, c.ball_y}, {806, 162}, c.shot_lane);
        auto save = command_with_action("dive");
        save->keeper_read_bonus = c.read_bonus;
        plain_shot->shot_disguise_bonus = c.disguise_bonus;
        const Dictionary read = builder().build_cpu_keeper_lane_read(
            manager(), shooter, plain_shot.get(), keeper, field.ball, save.get());
        EXPECT_EQ(read.get("lane").as_string(), c.lane) << c.what;
        // The fallback is the opposite of the expected value, so an absent "success" key fails in
        // both directions.
        EXPECT_EQ(read.get("success").as_bool(!c.success), c.success) << c.what;

        // The same inputs go through the full context, which shows that it uses this very read for
        // its lane and bonus.
        const Dictionary context = builder().build_cpu_keeper_context(
            manager(), shooter, plain_shot.get(), keeper, field.ball, save.get());
        EXPECT_EQ(context.get("keeper_target_lane").as_string(), c.lane) << c.what;
        EXPECT_DOUBLE_EQ(context.get("defense_context_bonus").as_real(), c.defense_bonus) << c.what;
    }
}

// A lane read needs a keeper, a ball, a lane name and an aim point. If one of them is absent the
// result is an empty dictionary, not a failed read, so the keeper gets neither the 8 for the right
// lane nor the -18 for a wrong one.
TEST_F(KeeperContextTest, NoReadWithoutAnAimPointOrALane) {
    const auto read = [&](Player* keeper_or_none, const Ball* ball) {
        return builder().build_cpu_keeper_lane_read(manager(), shooter, plain_shot.get(),
                                                    keeper_or_none, ball);
    };
    top_lane_shot("");
    EXPECT_TRUE(read(keeper, field.ball).empty()) << "no lane";
    // Gives the shot its lane back, so that the next two results come only from the missing keeper
    // and the missing ball.
    top_lane_shot();
    EXPECT_TRUE(read(nullptr, field.ball).empty()) << "no keeper";
    EXPECT_TRUE(read(keeper, nullptr).empty()) << "no ball";

    // A plain strike or a dribble at goal: the keeper covers only the distance to the ball.
    keeper->set_position({796, 190});
    // The lane name is still set here; the absent aim point alone is enough to prevent the read.
    // The keeper is 796 - 751 = 45 units from the ball, and 45 / 90 gives the error of 0.5 checked
    // below.
    shot_at({751, 190}, engine::NO_POSITION, "top");
    EXPECT_TRUE(read(keeper, field.ball).empty());
    const Dictionary context = builder().build_cpu_keeper_context(
        manager(), shooter, plain_shot.get(), keeper, field.ball);
    EXPECT_EQ(context.get("keeper_target_lane").as_string("-"), "");
    EXPECT_DOUBLE_EQ(context.get("defense_context_bonus").as_real(-1), 0.0);
    EXPECT_NEAR(context.get("keeper_position_error").as_real(), 0.5, 1e-9);
}

// Calls the fallback directly. The ball at y 210 is 20 below the goal centre at 190, well past the
// 8 units that still count as central, so the lane is "bottom".
TEST_F(KeeperContextTest, FallbackLaneFromTheBallAgainstTheGoalCentre) {
    field.ball->set_position({760, 210});
    field.ball->shot_target_goal = field.away_goal;
    EXPECT_EQ(CommandContextBuilder::choose_cpu_keeper_fallback_lane(keeper, field.ball), "bottom");
    field.ball->shot_target_goal = nullptr;
    EXPECT_EQ(CommandContextBuilder::choose_cpu_keeper_fallback_lane(keeper, field.ball), "bottom")
        << "the keeper's own goal stands in";
    // Without a keeper or without a ball there is nothing to compare, and the middle is the
    // neutral answer.
    EXPECT_EQ(CommandContextBuilder::choose_cpu_keeper_fallback_lane(nullptr, field.ball),
              "center");
    EXPECT_EQ(CommandContextBuilder::choose_cpu_keeper_fallback_lane(keeper, nullptr), "center");
}

}  // namespace
}  // namespace game
