/*
 * Pins down how long a special move keeps a player waiting, from 10 seconds for the weakest stats
 * down to 2 for the best. Stats are rated between two bounds, the ratings become a quality from 0
 * to 1, and the quality becomes seconds. The first two tests walk through the attack and defence
 * tables; the later ones check which side a phase falls on, what gets no cooldown, and how values
 * outside the bounds are held.
 */
#include "game/systems/command/command_cooldown_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"

namespace game {
namespace {

using Stats = CommandCooldownEngine::PlayerStats;

std::shared_ptr<CommandResource> command(const std::string& phase, bool special) {
    auto c = std::make_shared<CommandResource>();
    c->id = special ? "special_move" : "plain_move";
    c->phase = phase;
    c->is_special = special;
    return c;
}

TEST(CommandCooldownEngine, AttackSecondsFromSpeedAndTechnique) {
    struct Case {
        double speed, technique, seconds;
    };
    // The rows fit 10 - 8 * q, where s rates speed over 75..95, t rates technique over 160..200,
    // and q is the larger of t and 0.35 * s + 0.65 * t. For {95, 190}, s = 1 and t = 0.75, so q =
    // 0.8375 and the wait is 3.3. For {75, 180} the mix reaches only 0.325, so t = 0.5 decides and
    // the wait is 6.
    const std::vector<Case> cases = {
        {75, 160, 10.0}, {95, 160, 7.2},  {85, 180, 6.0},  {0, 200, 2.0},  {95, 200, 2.0},
        {95, 190, 3.3},  {60, 120, 10.0}, {120, 260, 2.0}, {75, 180, 6.0},
    };
    auto special_shot = command(CommandResource::PHASE_ATTACK, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " technique " << c.technique);
        EXPECT_NEAR(CommandCooldownEngine::get_cooldown_seconds(Stats{c.speed, c.technique, 0.0},
                                                                special_shot),
                    c.seconds, 1e-9);
    }
}

TEST(CommandCooldownEngine, DefenseSecondsFromDefense) {
    struct Case {
        double defense, seconds;
    };
    // Defence counts linearly from 120 to 169: 144.5 is halfway and gives 6, while 150 is 30/49 of
    // the way and gives about 5.1.
    const std::vector<Case> cases = {
        {80, 10.0}, {120, 10.0}, {144.5, 6.0}, {150, 10.0 - 8.0 * 30.0 / 49.0},
        {169, 2.0}, {210, 2.0},
    };
    auto special_tackle = command(CommandResource::PHASE_DEFENSE, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "defense " << c.defense);
        EXPECT_NEAR(
            CommandCooldownEngine::get_cooldown_seconds(Stats{0.0, 0.0, c.defense}, special_tackle),
            c.seconds, 1e-9);
    }
}

TEST(CommandCooldownEngine, PhaseChoosesWhichStatsCount) {
    // Weak attacker, best defender: 10 s on the attack side, 2 s on the defence side.
    const Stats stats{75.0, 160.0, 169.0};
    struct Case {
        std::string phase;
        bool defense_side;
    };
    // An empty or unknown phase falls on the attack side, so it is timed by speed and technique.
    const std::vector<Case> cases = {
        {CommandResource::PHASE_ATTACK, false},
        {CommandResource::PHASE_AERIAL_ATTACK, false},
        {CommandResource::PHASE_DEFENSE, true},
        {CommandResource::PHASE_AERIAL_DEFENSE, true},
        {CommandResource::PHASE_KEEPER, true},
        {"", false},
        {"unknown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        auto special = command(c.phase, true);
        EXPECT_EQ(CommandCooldownEngine::is_defense_side_command(special), c.defense_side);
        EXPECT_DOUBLE_EQ(CommandCooldownEngine::get_cooldown_seconds(stats, special),
                         c.defense_side ? 2.0 : 10.0);
    }
    EXPECT_FALSE(CommandCooldownEngine::is_defense_side_command(nullptr));
}

TEST(CommandCooldownEngine, OnlySpecialMovesOfAPlayerCoolDown) {
    const Stats stats{80.0, 170.0, 130.0};
    for (const char* phase : {CommandResource::PHASE_ATTACK, CommandResource::PHASE_KEEPER}) {
        SCOPED_TRACE(phase);
        auto plain = command(phase, false);
        EXPECT_FALSE(CommandCooldownEngine::uses_cooldown(plain));
        EXPECT_DOUBLE_EQ(CommandCooldownEngine::get_cooldown_seconds(stats, plain), 0.0);

        auto special = command(phase, true);
        EXPECT_TRUE(CommandCooldownEngine::uses_cooldown(special));
        // Without stats even a special move gets 0 seconds, not the 10 of the weakest player.
        EXPECT_DOUBLE_EQ(CommandCooldownEngine::get_cooldown_seconds(std::nullopt, special), 0.0);
    }
    EXPECT_FALSE(CommandCooldownEngine::uses_cooldown(nullptr));
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::get_cooldown_seconds(stats, nullptr), 0.0);
}

TEST(CommandCooldownEngine, RatingsAndQualityHeldToTheirBounds) {
    // Equal bounds leave no range to divide by; the rating is then 0, whether the value lies below
    // or above them.
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::normalize_rating(50.0, 100.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::normalize_rating(200.0, 100.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::normalize_rating(110.0, 100.0, 120.0), 0.5);
    // Unheld, a quality of -0.5 would give 14 seconds and 1.5 would give -2.
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::cooldown_from_quality(-0.5), 10.0);
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::cooldown_from_quality(1.5), 2.0);
    // Broken stats never give a shorter cooldown than the weakest player's.
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::get_defense_cooldown_seconds(std::nan("")), 10.0);
    EXPECT_DOUBLE_EQ(CommandCooldownEngine::cooldown_from_quality(std::nan("")), 10.0);
}

}  // namespace
}  // namespace game
