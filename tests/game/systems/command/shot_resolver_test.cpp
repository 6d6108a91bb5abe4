/*
 * Checks how a shot is rated from where the shooter stands and where he aims. Distance and angle
 * make one shot quality, which then sets the attack bonus and the power multiplier, while the aim
 * earns a separate stat bonus. All of it travels in one context dictionary, and the tests compare
 * both that dictionary and the single ratings behind it.
 */
#include "game/systems/command/shot_resolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/systems/command/command_context_keys.h"

namespace game {
namespace {

using engine::Vector2;
using R = ShotResolver;

// A goal 40 high on the line x = 0.
const Vector2 CENTER{0.0, 0.0};
const Vector2 TOP{0.0, -20.0};
const Vector2 BOTTOM{0.0, 20.0};

// NaN compares unequal to every number, so an absent key fails the check instead of passing as
// some default.
double real(const engine::Dictionary& context, const char* key) {
    return context.get(key).as_real(std::numeric_limits<double>::quiet_NaN());
}

TEST(ShotResolver, ContextFromWhereTheShooterStands) {
    struct Case {
        Vector2 shooter;
        double angle_quality, shot_quality, attack_bonus, power_multiplier;
    };
    // Quality is 0.62 times a distance score plus 0.38 times the angle quality, and the distance
    // score falls from 1 at 36 to 0 at 220. At 128 it is 0.5, so quality is 0.31 + 0.38 = 0.69,
    // the bonus 62 * 0.69 - 32 = 10.78 and the multiplier 0.78 + 0.38 * 0.69 = 1.0422.
    const std::vector<Case> cases = {
        {{36, 0}, 1.0, 1.0, 30.0, 1.16},
        {{128, 0}, 1.0, 0.69, 10.78, 1.0422},
        // Still a 10.39 degree mouth: the angle is full, only the distance is gone.
        {{220, 0}, 1.0, 0.38, -8.44, 0.9244},
        {{300, 0}, 0.8695, 0.3304, -11.51, 0.9056},
        {{0, 0}, 1.0, 1.0, 30.0, 1.16},
    };
    ShotResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shooter " << c.shooter.x << "," << c.shooter.y);
        auto context = resolver.build_context(c.shooter, CENTER, TOP, BOTTOM);
        EXPECT_EQ(context.get(command_context::PHASE).as_string(), "shot");
        EXPECT_NEAR(real(context, command_context::DISTANCE_TO_GOAL), c.shooter.length(), 1e-9);
        EXPECT_NEAR(real(context, command_context::SHOT_ANGLE_QUALITY), c.angle_quality, 1e-3);
        EXPECT_NEAR(real(context, command_context::SHOT_QUALITY), c.shot_quality, 1e-3);
        EXPECT_NEAR(real(context, command_context::ATTACK_CONTEXT_BONUS), c.attack_bonus, 0.01);
        EXPECT_NEAR(real(context, command_context::SHOT_POWER_MULTIPLIER), c.power_multiplier,
                    1e-3);
        // No aim was given, so the bonus has to be a stored 0; the default of -1 exposes an absent
        // key.
        EXPECT_EQ(context.get(command_context::SHOT_AIM_STAT_BONUS).as_int(-1), 0);
    }
}

// The angle score weighs 0.55 and the lane 0.45. At (100, 60) that gives about 0.7545; at (1, 400)
// the lane term 1 - 400/110 would be negative and is held at 0.
TEST(ShotResolver, OffCentreShooterLosesLaneNotAngle) {
    ShotResolver resolver;
    // Lane 1 - 60/110, angle score full.
    EXPECT_NEAR(resolver.estimate_angle_quality({100, 60}, CENTER, TOP, BOTTOM),
                0.55 + 0.45 * (1.0 - 60.0 / 110.0), 1e-9);
    // Far out along the line the lane is closed and the mouth is a sliver.
    EXPECT_NEAR(resolver.estimate_angle_quality({1, 400}, CENTER, TOP, BOTTOM), 0.0, 1e-3);
    // Standing on a post.
    EXPECT_DOUBLE_EQ(resolver.estimate_angle_quality(TOP, CENTER, TOP, BOTTOM), 1.0);
}

TEST(ShotResolver, SpecialCommandAddsToTheAttackBonus) {
    ShotResolver resolver;
    auto special = std::make_shared<CommandResource>();
    special->is_special = true;
    auto plain = std::make_shared<CommandResource>();

    // From 36 units the quality bonus is already at its full 30, and the special command still
    // adds 6, so 30 does not limit the sum.
    EXPECT_NEAR(real(resolver.build_context({36, 0}, CENTER, TOP, BOTTOM, special),
                     command_context::ATTACK_CONTEXT_BONUS),
                36.0, 1e-9);
    EXPECT_NEAR(real(resolver.build_context({36, 0}, CENTER, TOP, BOTTOM, plain),
                     command_context::ATTACK_CONTEXT_BONUS),
                30.0, 1e-9);
}

TEST(ShotResolver, AimNearTheEdgeEarnsShootingPoints) {
    struct Case {
        Vector2 aim;
        double corner_quality;
        int bonus;
    };
    // The bonus is 1 + 9 * corner quality, rounded: 0.28 gives 3.52 and so 4. Height alone can
    // reach full quality, while depth gives only 0.28 at 13. An aim without a usable position
    // earns 0, less than the 1 for a shot at the dead centre.
    const std::vector<Case> cases = {
        {{0, 20}, 1.0, 10},
        {{0, -20}, 1.0, 10},
        {{0, 10}, 0.5, 6},  // 5.5 goes up
        {{0, 0}, 0.0, 1},
        {{6.5, 0}, 0.14, 2},
        {{13, 0}, 0.28, 4},
        // Level with a post counts fully whatever the depth; beyond the post is still the post.
        {{-30, 20}, 1.0, 10},
        {{0, 45}, 1.0, 10},
        {engine::NO_POSITION, 0.0, 0},
        {{std::numeric_limits<double>::infinity(), 5.0}, 0.0, 0},
    };
    ShotResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.aim.x << "," << c.aim.y);
        EXPECT_NEAR(resolver.get_shot_aim_corner_quality(CENTER, TOP, BOTTOM, c.aim),
                    c.corner_quality, 1e-9);
        EXPECT_EQ(resolver.get_shot_aim_stat_bonus(CENTER, TOP, BOTTOM, c.aim), c.bonus);
        auto context = resolver.build_context({100, 0}, CENTER, TOP, BOTTOM, nullptr, c.aim);
        EXPECT_EQ(context.get(command_context::SHOT_AIM_STAT_BONUS).as_int(-1), c.bonus);
    }
}

TEST(ShotResolver, DegenerateGoalStillRatesTheAim) {
    ShotResolver resolver;
    // Top and bottom on the centre: half height falls back to 1, depth span to 12.
    EXPECT_DOUBLE_EQ(resolver.get_shot_aim_corner_quality(CENTER, CENTER, CENTER, {0, 0.5}), 0.5);
    // 6 is half of the fallback span of 12, and half of the 0.28 that depth can give is 0.14.
    EXPECT_DOUBLE_EQ(resolver.get_shot_aim_corner_quality(CENTER, CENTER, CENTER, {6, 0}), 0.14);
    // Top and bottom given the other way round.
    EXPECT_DOUBLE_EQ(resolver.get_shot_aim_corner_quality(CENTER, BOTTOM, TOP, {0, 10}), 0.5);
}

TEST(ShotResolver, NullContextIsTheWorstShot) {
    ShotResolver resolver;
    auto null_context = resolver.build_null_context();
    EXPECT_EQ(null_context.get(command_context::PHASE).as_string(), "shot");
    EXPECT_DOUBLE_EQ(real(null_context, command_context::DISTANCE_TO_GOAL), 999.0);
    EXPECT_DOUBLE_EQ(real(null_context, command_context::SHOT_ANGLE_QUALITY), 0.0);
    EXPECT_DOUBLE_EQ(real(null_context, command_context::SHOT_QUALITY), 0.0);
    EXPECT_DOUBLE_EQ(real(null_context, command_context::SHOT_POWER_MULTIPLIER), 0.78);
    EXPECT_DOUBLE_EQ(real(null_context, command_context::ATTACK_CONTEXT_BONUS), -32.0);
    EXPECT_EQ(null_context.get(command_context::SHOT_AIM_STAT_BONUS).as_int(-1), 0);
    // The phase and the six values above are the whole context, so an extra key fails here.
    EXPECT_EQ(null_context.size(), 7u);

    // A shooter without a real position is rated like a missing one, never as NaN.
    auto special = std::make_shared<CommandResource>();
    special->is_special = true;
    // The special command is passed on purpose: its 6 points must not be added here, or the bonus
    // would be -26 and the contexts would differ.
    auto context = resolver.build_context(engine::NO_POSITION, CENTER, TOP, BOTTOM, special);
    EXPECT_TRUE(context == null_context);
}

}  // namespace
}  // namespace game
