/*
 * Merges a pass command's settings with context overrides into a profile, and solves a launch
 * velocity and lift for a given origin and destination. The solver first picks a rolling speed,
 * swaps it for a timed one when the lift makes a real lob, then checks the result against a
 * step-by-step simulation of flight, bounces and roll. If the simulated travel is too long, the
 * launch speed is bisected down while the lift stays. No state is kept between calls, so the
 * profile's speed and height values must be handed to the flight solver by the caller.
 */
#include "game/systems/command/pass_route_resolver.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// An override is given when it is a finite number of 0 or more. A value of another type is
// bad data: it is reported and ignored so the pass still goes out.
std::optional<double> read_override(const engine::Dictionary& overrides, const char* key) {
    if (!overrides.has(key)) return std::nullopt;
    engine::Variant value = overrides.get(key);
    if (!value.is_number()) {
        std::cerr << "pass route: override \"" << key << "\" is not a number (" << value.to_string()
                  << "); ignored\n";
        return std::nullopt;
    }
    double number = value.as_real();
    // Zero is kept as a real override, while -1 counts as not given and lets the command's value
    // through. Unlike a wrong type, this case is not reported.
    if (!std::isfinite(number) || number < 0.0) return std::nullopt;
    return number;
}

}  // namespace

// Each setting is settled on its own: override first, then command, then default. A context may
// therefore replace the speed and leave the command's lock time in place.
PassRouteResolver::Profile PassRouteResolver::build_profile(
    const CommandResource* command, const engine::Dictionary& overrides) const {
    Profile profile;

    if (auto lock = read_override(overrides, command_context::ROUTE_LOCK_DURATION_MS)) {
        // The fraction is dropped, so 250.9 becomes 250 ms. An override of 0 gives no lock at all,
        // whereas a command's 0 falls through to the 500 ms default.
        profile.lock_duration_ms = static_cast<int64_t>(*lock);
    } else if (command && command->route_lock_duration_ms > 0) {
        profile.lock_duration_ms = command->route_lock_duration_ms;
    } else {
        profile.lock_duration_ms = DEFAULT_PASS_LOCK_MS;
    }

    double speed = -1.0;
    if (auto value = read_override(overrides, command_context::ROUTE_SPEED_MULTIPLIER)) {
        speed = *value;
    } else if (command) {
        speed = command->route_speed_multiplier;
    }
    // Negative means unset and becomes the neutral 1.0. This must come before the floor below,
    // which would otherwise turn -1 into 0.1.
    if (speed < 0.0) speed = 1.0;
    profile.speed_multiplier = std::max(MIN_SPEED_MULTIPLIER, speed);

    double cut = -1.0;
    if (auto value = read_override(overrides, command_context::ROUTE_CUT_DIFFICULTY)) {
        cut = *value;
    } else if (command) {
        cut = command->route_cut_difficulty;
    }
    profile.cut_difficulty = cut < 0.0 ? 0.0 : cut;

    // Here a negative value is passed on rather than replaced, because it tells resolve_flight to
    // choose the lift itself. Zero is different: it demands a ground pass at any distance.
    profile.height_velocity = -1.0;
    if (auto value = read_override(overrides, command_context::ROUTE_HEIGHT_VELOCITY)) {
        profile.height_velocity = *value;
    } else if (command) {
        profile.height_velocity = command->route_height_velocity;
    }
    return profile;
}

// The reported destination reflects only the distance cap. A later cut in launch speed changes the
// velocity and estimated travel, not resolved_destination.
PassRouteResolver::Flight PassRouteResolver::resolve_flight(
    engine::Vector2 origin, engine::Vector2 destination, double ground_friction,
    double route_speed_multiplier, double route_height_velocity, double air_friction) const {
    Flight flight;
    engine::Vector2 direction = origin.direction_to(destination);
    double requested = origin.distance_to(destination);
    double distance = std::min(requested, MAX_PASS_DISTANCE);
    flight.requested_distance = requested;
    flight.distance = distance;
    flight.resolved_destination = origin + direction * distance;
    // The tolerance affects the flag alone: a request of 381.5 is shortened to 381 without being
    // flagged, one of 400 is flagged.
    flight.distance_was_capped = requested > distance + MAX_PASS_DISTANCE_EPSILON;

    // The speed at which a rolling ball under constant deceleration stops after the distance.
    double product = 2.0 * distance * ground_friction;
    // From v² = 2 · friction · distance: distance 100 at friction 50 gives 100. The route
    // multiplier is applied afterwards, so intensity stays the unscaled speed.
    double intensity = product < 0.0 ? 0.0 : std::sqrt(product);
    flight.intensity = intensity;

    engine::Vector2 velocity =
        direction * intensity * std::max(MIN_SPEED_MULTIPLIER, route_speed_multiplier);

    bool height_set = false;
    double height = 0.0;
    if (route_height_velocity >= 0.0) {
        height_set = true;
        height = get_capped_route_height_velocity(route_height_velocity, distance);
    } else if (distance > HIGH_PASS_DISTANCE && intensity > 0.0) {
        // For distance 100 and intensity 100 the formula gives about 5.41, which the cap lowers to
        // about 2.83. The intensity test also keeps the division away from zero.
        height_set = true;
        height = get_capped_route_height_velocity(
            GRAVITY * distance / (AUTO_LOB_DIVISOR * intensity), distance);
    }

    // A real lob is timed to its landing; a low lift keeps the rolling launch speed.
    if (height_set && height >= TIMED_LOB_MIN_HEIGHT_VELOCITY && distance > 0.0) {
        velocity = get_timed_lob_velocity(direction, distance, route_speed_multiplier, height,
                                          air_friction);
    }

    // Needed even though the distance is already capped, because the multiplier stretches the
    // travel. A ground pass of 300 at multiplier 1.2 would roll about 1.44 times as far, some 430
    // units, and is slowed to fit 381.
    ClampResult clamped =
        clamp_to_range(velocity, height_set ? height : 0.0, ground_friction, air_friction);
    flight.velocity = clamped.velocity;
    flight.estimated_travel_distance = clamped.travel;
    flight.height_velocity = height_set ? height : 0.0;
    flight.height_velocity_set = height_set;
    return flight;
}

double PassRouteResolver::get_capped_route_height_velocity(double height_velocity,
                                                           double distance) const {
    if (height_velocity <= 0.0) return height_velocity;
    // The allowed peak is 18 up to distance 75, grows to 48 at distance 200 and stays there. The
    // highest launch value thus runs from about 2.45 to 4.
    double peak = engine::clampd(distance * ROUTE_PEAK_DISTANCE_RATIO, MIN_ROUTE_PEAK_HEIGHT,
                                 MAX_ROUTE_PEAK_HEIGHT);
    // A launch height velocity h peaks at about 3 h^2 height units.
    double highest = std::sqrt(2.0 * GRAVITY * peak / SIMULATION_FPS);
    return std::min(height_velocity, highest);
}

engine::Vector2 PassRouteResolver::get_timed_lob_velocity(engine::Vector2 direction,
                                                          double distance,
                                                          double route_speed_multiplier,
                                                          double height_velocity,
                                                          double air_friction) const {
    if (direction == engine::Vector2::zero()) return engine::Vector2::zero();
    // The time the lift needs to rise and fall back.
    double seconds = std::max(MIN_TIMED_LOB_SECONDS, 2.0 * height_velocity / GRAVITY);
    // Solves distance = v·t - ½·a·t² for v. Distance 100, air friction 35 and 0.57 s need a launch
    // speed of about 187.
    double speed = (distance + 0.5 * std::max(0.0, air_friction) * seconds * seconds) / seconds;
    // A lob keeps only part of the route's speed effect, or it would overshoot its landing.
    speed *= 1.0 + (std::max(MIN_SPEED_MULTIPLIER, route_speed_multiplier) - 1.0) *
                       MAX_TIMED_LOB_SPEED_BLEND;
    return direction.normalized() * speed;
}

engine::Vector2 PassRouteResolver::clamp_velocity_to_max_pass_range(engine::Vector2 velocity,
                                                                    double height_velocity,
                                                                    double ground_friction,
                                                                    double air_friction) const {
    return clamp_to_range(velocity, height_velocity, ground_friction, air_friction).velocity;
}

PassRouteResolver::ClampResult PassRouteResolver::clamp_to_range(engine::Vector2 velocity,
                                                                 double height_velocity,
                                                                 double ground_friction,
                                                                 double air_friction) const {
    if (velocity == engine::Vector2::zero()) return {velocity, 0.0};
    double speed = velocity.length();
    double travel =
        estimate_total_travel_distance(speed, height_velocity, ground_friction, air_friction);
    // A launch within the tolerance goes out untouched; one beyond it is brought down to 381
    // itself, not 382.
    if (travel <= MAX_PASS_DISTANCE + MAX_PASS_DISTANCE_EPSILON) return {velocity, travel};

    // Travel grows with the launch speed, so bisect for the fastest launch within range.
    double low = 0.0;
    // The given speed is known to travel too far and zero to travel nowhere, so the limit lies
    // between them. Low always holds a speed that fits, and 18 halvings narrow the gap to under a
    // hundred-thousandth of the starting speed.
    double high = speed;
    double low_travel = 0.0;
    for (int round = 0; round < RANGE_BISECTION_ROUNDS; ++round) {
        double mid = (low + high) / 2.0;
        double mid_travel =
            estimate_total_travel_distance(mid, height_velocity, ground_friction, air_friction);
        if (mid_travel > MAX_PASS_DISTANCE) {
            high = mid;
        } else {
            low = mid;
            low_travel = mid_travel;
        }
    }
    // Returns the fitting end of the interval with the travel measured for that very speed.
    return {velocity.normalized() * low, low_travel};
}

double PassRouteResolver::estimate_total_travel_distance(double launch_speed,
                                                         double launch_height_velocity,
                                                         double ground_friction,
                                                         double air_friction) const {
    const double step = 1.0 / SIMULATION_FPS;
    // At most 480 steps, so a ball that friction never stops still ends the loop.
    const int max_steps = static_cast<int>(MAX_PASS_RANGE_SIM_SECONDS * SIMULATION_FPS);
    double speed = std::max(0.0, launch_speed);
    double height = 0.0;
    double height_velocity = std::max(0.0, launch_height_velocity);
    double travel = 0.0;
    for (int i = 0; i < max_steps; ++i) {
        // Decided before the height moves, so the step in which the ball lands still uses air
        // friction.
        bool airborne = height > 0.0 || height_velocity > 0.0;
        double friction = airborne ? air_friction : ground_friction;
        speed = std::max(0.0, speed - std::max(0.0, friction) * step);
        if (airborne) {
            height_velocity -= GRAVITY * step;
            // Height velocity is per 1/60 s step, whatever the step length.
            height += height_velocity * step * SIMULATION_FPS;
            if (height < 0.0) {
                height = 0.0;
                // A landing at -2 rebounds at 1.6 and the ball keeps 80% of its ground speed.
                // Slower landings settle to zero; otherwise ever smaller bounces would keep it
                // airborne and off ground friction.
                if (height_velocity < -MIN_BOUNCE_HEIGHT_VELOCITY) {
                    height_velocity = -height_velocity * PASS_BOUNCINESS;
                    speed *= PASS_BOUNCINESS;
                } else {
                    height_velocity = 0.0;
                }
            }
        }
        travel += speed * step;
        // Slow speed alone is not enough to stop: the ball must also be down with no rebound left.
        if (speed <= PASS_STOP_SPEED && height <= 0.0 && height_velocity <= 0.0) break;
    }
    return travel;
}

}  // namespace game
