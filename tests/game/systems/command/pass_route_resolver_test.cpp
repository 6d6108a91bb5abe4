/*
 * Table-driven checks of how a pass becomes a flight. A command's route settings and the caller's
 * overrides merge into a profile, while lift, distance and the two frictions decide launch speed,
 * height and landing point. The range tests feed launch speeds back into the resolver's own travel
 * estimate, so both have to agree on the 381-unit range. Each test makes its own resolver, and
 * nothing passes between them.
 */
#include "game/systems/command/pass_route_resolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/systems/command/command_context_keys.h"

namespace game {
namespace {

using engine::Dictionary;
using engine::Vector2;

// A pass command with the given route settings.
struct Route {
    int64_t lock_ms;
    double speed, cut, height;
};
std::shared_ptr<CommandResource> pass_command(const Route& route) {
    auto command = std::make_shared<CommandResource>();
    command->id = "pass";
    command->base_action = CommandResource::ACTION_PASS;
    command->route_lock_duration_ms = route.lock_ms;
    command->route_speed_multiplier = route.speed;
    command->route_cut_difficulty = route.cut;
    command->route_height_velocity = route.height;
    return command;
}

// Ground passes in the tables below launch at the square root of 2 * 200 * distance, so 80 units
// need 178.8854.
constexpr double GROUND_FRICTION = 200.0;
constexpr double AIR_FRICTION = 35.0;

// Gives all four overrides the same number, to try the two edge values: -1 stands for no override,
// while 0 is a real one. The lock is cast because it is passed as an integer.
Dictionary overrides_of(double value) {
    return Dictionary{{command_context::ROUTE_LOCK_DURATION_MS, static_cast<int64_t>(value)},
                      {command_context::ROUTE_SPEED_MULTIPLIER, value},
                      {command_context::ROUTE_CUT_DIFFICULTY, value},
                      {command_context::ROUTE_HEIGHT_VELOCITY, value}};
}

struct ProfileCase {
    std::string name;
    std::optional<Route> route;
    Dictionary overrides;
    int64_t lock_ms;
    double speed;
    double cut;
    double height;
};

TEST(PassRouteResolverProfile, MergesCommandRouteWithOverrides) {
    const Route drive{420, 1.14, 35.0, 2.25};
    // Overrides and command values treat 0 differently: an override lock of 0 stays 0, but a
    // command lock of 0 falls back to 500. Speed has a floor of 0.1, which catches an override of
    // 0 and a command speed of 0.04, while a negative command speed counts as unset and gives 1.0.
    // A height of -1 passes through as the mark for no set height.
    const std::vector<ProfileCase> cases = {
        {"no command, no overrides: defaults", std::nullopt, Dictionary(), 500, 1.0, 0.0, -1.0},
        {"command values stand", drive, Dictionary(), 420, 1.14, 35.0, 2.25},
        {"-1 overrides are no overrides", drive, overrides_of(-1), 420, 1.14, 35.0, 2.25},
        {"0 overrides count as given", drive, overrides_of(0), 0, 0.1, 0.0, 0.0},
        {"0 overrides without a command", std::nullopt, overrides_of(0), 0, 0.1, 0.0, 0.0},
        {"positive overrides win", drive,
         Dictionary{{command_context::ROUTE_LOCK_DURATION_MS, 360},
                    {command_context::ROUTE_SPEED_MULTIPLIER, 0.9},
                    {command_context::ROUTE_CUT_DIFFICULTY, 12.5},
                    {command_context::ROUTE_HEIGHT_VELOCITY, 2.45}},
         360, 0.9, 12.5, 2.45},
        {"command lock of 0 means none", Route{0, 1.0, 0.0, -1.0}, Dictionary(), 500, 1.0, 0.0,
         -1.0},
        {"negative command speed and cut fall back", Route{200, -1.0, -3.0, -1.0}, Dictionary(),
         200, 1.0, 0.0, -1.0},
        {"slow command speed raised to the floor", Route{0, 0.04, 0.0, 1.5}, Dictionary(), 500, 0.1,
         0.0, 1.5},
        {"only the given key overrides", drive,
         Dictionary{{command_context::ROUTE_HEIGHT_VELOCITY, 0.0}}, 420, 1.14, 35.0, 0.0},
        {"a text override is ignored", drive,
         Dictionary{{command_context::ROUTE_LOCK_DURATION_MS, "fast"}}, 420, 1.14, 35.0, 2.25},
    };
    PassRouteResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto command = c.route ? pass_command(*c.route) : nullptr;
        auto profile = resolver.build_profile(command, c.overrides);
        EXPECT_EQ(profile.lock_duration_ms, c.lock_ms);
        EXPECT_DOUBLE_EQ(profile.speed_multiplier, c.speed);
        EXPECT_DOUBLE_EQ(profile.cut_difficulty, c.cut);
        EXPECT_DOUBLE_EQ(profile.height_velocity, c.height);
    }
}

TEST(PassRouteResolverHeight, CapKeepsThePeakWithinTheRouteBound) {
    struct Case {
        double height, distance, expected;
    };
    // The squares of the capped values show the bound: 6 at 40 and 75 units, 8 at 100, 12 at 150
    // and 16 from 200 on. So 2.45 is trimmed to 2.4495 on a short route, while 1.5, 0 and the
    // unset mark -1 come back as they went in.
    const std::vector<Case> cases = {
        {2.45, 75.0, 2.4495}, {2.45, 40.0, 2.4495}, {9.0, 100.0, 2.8284},
        {9.0, 150.0, 3.4641}, {9.0, 200.0, 4.0},    {9.0, 381.0, 4.0},
        {1.5, 200.0, 1.5},    {0.0, 200.0, 0.0},    {-1.0, 200.0, -1.0},
    };
    PassRouteResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " over " << c.distance);
        EXPECT_NEAR(resolver.get_capped_route_height_velocity(c.height, c.distance), c.expected,
                    1e-4);
    }
}

struct FlightCase {
    std::string name;
    Vector2 origin;
    Vector2 destination;
    double speed_multiplier;
    double route_height;
    double launch_speed;
    // A lift that was set can still be 0, so the height alone cannot tell a chosen flat pass from
    // one with no lift; the flag does.
    bool height_set;
    double height;
};

TEST(PassRouteResolverFlight, WorkedFlights) {
    const Vector2 keeper{247.0, 156.0};
    // A route height of -1 lets the distance choose: 80 and 90 units roll, while 100 units get a
    // lift of 2.7027. A height of 0 or more counts as given even on a short pass, and 1.5 over 80
    // units leaves the launch speed at 178.8854.
    const std::vector<FlightCase> cases = {
        {"ground pass rolls", {100, 100}, {180, 100}, 1.0, -1.0, 178.8854, false, 0.0},
        {"90 units is still a ground pass",
         {100, 100},
         {190, 100},
         1.0,
         -1.0,
         189.7367,
         false,
         0.0},
        {"longer pass is lofted and timed",
         {100, 100},
         {200, 100},
         1.0,
         -1.0,
         194.4595,
         true,
         2.7027},
        {"low lift keeps the rolling speed", {100, 100}, {180, 100}, 1.0, 1.5, 178.8854, true, 1.5},
        {"zero lift counts as set", {100, 100}, {180, 100}, 1.0, 0.0, 178.8854, true, 0.0},
        {"goal kick clamped to range", keeper, keeper + Vector2{178, 34}, 1.14, 2.25, 379.4538,
         true, 2.25},
        {"same point", {50, 60}, {50, 60}, 1.0, -1.0, 0.0, false, 0.0},
    };
    PassRouteResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto flight = resolver.resolve_flight(c.origin, c.destination, GROUND_FRICTION,
                                              c.speed_multiplier, c.route_height, AIR_FRICTION);
        EXPECT_NEAR(flight.velocity.length(), c.launch_speed, 1e-4);
        EXPECT_EQ(flight.height_velocity_set, c.height_set);
        EXPECT_NEAR(flight.height_velocity, c.height, 1e-4);
        EXPECT_FALSE(flight.distance_was_capped);
        EXPECT_NEAR(flight.resolved_destination.x, c.destination.x, 1e-9);
        EXPECT_NEAR(flight.resolved_destination.y, c.destination.y, 1e-9);
        // A pass to its own origin has no direction to compare. For the others a dot product of 1
        // shows that the speed changes never turn the ball.
        if (c.launch_speed > 0.0) {
            Vector2 along = (c.destination - c.origin).normalized();
            EXPECT_NEAR(flight.velocity.normalized().dot(along), 1.0, 1e-9);
        }
    }
}

// Takes the goal kick of the table above in two steps. The timed speed of 424.9523 would carry the
// ball past 382 units, so the clamp lowers it to 379.4538, which travels 380.999. The range limits
// the whole travel, although the target is only 181 units away.
TEST(PassRouteResolverFlight, GoalKickLandsShortOfItsTimedSpeed) {
    PassRouteResolver resolver;
    const Vector2 direction = Vector2{178, 34}.normalized();
    const double distance = Vector2{178, 34}.length();
    ASSERT_NEAR(distance, 181.2181, 1e-4);

    Vector2 timed = resolver.get_timed_lob_velocity(direction, distance, 1.14, 2.25, AIR_FRICTION);
    EXPECT_NEAR(timed.length(), 424.9523, 1e-4);
    EXPECT_GT(resolver.estimate_total_travel_distance(timed.length(), 2.25, GROUND_FRICTION,
                                                      AIR_FRICTION),
              382.0);

    Vector2 clamped =
        resolver.clamp_velocity_to_max_pass_range(timed, 2.25, GROUND_FRICTION, AIR_FRICTION);
    EXPECT_NEAR(clamped.length(), 379.4538, 1e-4);
    EXPECT_NEAR(resolver.estimate_total_travel_distance(clamped.length(), 2.25, GROUND_FRICTION,
                                                        AIR_FRICTION),
                380.999, 1e-3);
}

TEST(PassRouteResolverFlight, FarDestinationIsMovedInToTheRange) {
    struct Case {
        double requested;
        bool capped;
    };
    PassRouteResolver resolver;
    const Vector2 origin{60.0, 190.0};
    const Vector2 along = Vector2{3.0, -4.0}.normalized();
    // Both requests end at 381 units, but only 400 is reported as capped: 381.5 is moved in by
    // half a unit with the flag left false. Code that needs the landing point has to read
    // resolved_destination and not infer it from the flag.
    for (const Case& c : {Case{400.0, true}, Case{381.5, false}}) {
        SCOPED_TRACE(c.requested);
        auto flight = resolver.resolve_flight(origin, origin + along * c.requested, GROUND_FRICTION,
                                              1.0, -1.0, AIR_FRICTION);
        EXPECT_EQ(flight.distance_was_capped, c.capped);
        EXPECT_NEAR(origin.distance_to(flight.resolved_destination), 381.0, 1e-9);
        EXPECT_NEAR(flight.resolved_destination.direction_to(origin).dot(along), -1.0, 1e-9);
        EXPECT_LE(
            resolver.estimate_total_travel_distance(
                flight.velocity.length(), flight.height_velocity, GROUND_FRICTION, AIR_FRICTION),
            382.0);
    }
}

TEST(PassRouteResolverFlight, FastGroundPassIsHeldToTheRange) {
    PassRouteResolver resolver;
    // At a friction of 200 this speed would roll about 900 * 900 / 400 = 2025 units, far beyond
    // the range.
    Vector2 fast{900.0, 0.0};
    Vector2 clamped =
        resolver.clamp_velocity_to_max_pass_range(fast, 0.0, GROUND_FRICTION, AIR_FRICTION);
    EXPECT_LT(clamped.length(), fast.length());
    EXPECT_DOUBLE_EQ(clamped.y, 0.0);
    double travel = resolver.estimate_total_travel_distance(clamped.length(), 0.0, GROUND_FRICTION,
                                                            AIR_FRICTION);
    EXPECT_LE(travel, 381.0);
    EXPECT_GT(travel, 380.0);
    // A slow pass is left alone.
    Vector2 slow{150.0, 20.0};
    // The comparison is exact on purpose: a pass within range, here about 57 units, has to come
    // back untouched, since even rescaling it to the same speed could change the last digits.
    EXPECT_EQ(resolver.clamp_velocity_to_max_pass_range(slow, 0.0, GROUND_FRICTION, AIR_FRICTION),
              slow);
}

TEST(PassRouteResolverTravel, SimulationStopsAtItsTimeLimit) {
    PassRouteResolver resolver;
    // Without friction the ball never stops: the simulation ends after 8 seconds.
    EXPECT_NEAR(resolver.estimate_total_travel_distance(100.0, 0.0, 0.0, 0.0), 800.0, 1e-6);
    // Lift alone covers no ground: without horizontal speed the distance is 0.
    EXPECT_DOUBLE_EQ(resolver.estimate_total_travel_distance(0.0, 3.0, 200.0, 35.0), 0.0);
}

}  // namespace
}  // namespace game
