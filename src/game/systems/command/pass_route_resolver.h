#pragma once
// PassRouteResolver: turns a pass into numbers. It merges a pass command's route settings with
// the overrides an encounter context supplies into a pass profile, and solves the ball's flight
// from passer to destination (launch velocity, lob height) under the ball's friction, gravity
// and bounce, keeping the whole travel (flight, bounces and roll) within the pass range.
//
// Stateless and reference-counted: the passing state and the ball each hold their own.

#include <cstdint>
#include <memory>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class CommandResource;

class PassRouteResolver : public engine::Resource {
  public:
    static constexpr int64_t DEFAULT_PASS_LOCK_MS = 500;
    static constexpr double MAX_PASS_DISTANCE = 381.0;
    static constexpr double MAX_PASS_DISTANCE_EPSILON = 1.0;
    static constexpr double HIGH_PASS_DISTANCE = 90.0;
    static constexpr double GRAVITY = 10.0;
    static constexpr double PASS_BOUNCINESS = 0.8;
    static constexpr double PASS_STOP_SPEED = 0.5;
    static constexpr double SIMULATION_FPS = 60.0;
    static constexpr double MAX_PASS_RANGE_SIM_SECONDS = 8.0;
    static constexpr double TIMED_LOB_MIN_HEIGHT_VELOCITY = 2.0;
    static constexpr double MIN_TIMED_LOB_SECONDS = 0.25;
    static constexpr double MAX_TIMED_LOB_SPEED_BLEND = 0.25;
    static constexpr double MIN_ROUTE_PEAK_HEIGHT = 18.0;
    static constexpr double MAX_ROUTE_PEAK_HEIGHT = 48.0;
    static constexpr double ROUTE_PEAK_DISTANCE_RATIO = 0.24;
    // A pass longer than HIGH_PASS_DISTANCE is lofted by roughly distance / this many units
    // per unit of launch speed.
    static constexpr double AUTO_LOB_DIVISOR = 1.85;
    // A landing slower than this does not bounce.
    static constexpr double MIN_BOUNCE_HEIGHT_VELOCITY = 0.05;
    static constexpr int RANGE_BISECTION_ROUNDS = 18;
    static constexpr double DEFAULT_AIR_FRICTION = 35.0;
    static constexpr double MIN_SPEED_MULTIPLIER = 0.1;

    // What the ball needs to launch a pass.
    struct Profile {
        int64_t lock_duration_ms = DEFAULT_PASS_LOCK_MS;
        double speed_multiplier = 1.0;  // at least 0.1
        double cut_difficulty = 0.0;    // at least 0; 0 means any cut succeeds
        double height_velocity = -1.0;  // negative = none, the flight solver decides
    };

    struct Flight {
        engine::Vector2 velocity;
        engine::Vector2 resolved_destination;
        bool distance_was_capped = false;
        double height_velocity = 0.0;  // 0 when not set
        bool height_velocity_set = false;
        // Not needed to launch; kept for inspection.
        double distance = 0.0;
        double requested_distance = 0.0;
        double intensity = 0.0;
        double estimated_travel_distance = 0.0;
        double max_pass_distance = MAX_PASS_DISTANCE;
    };

    // `command` is the pass command, or none; its route settings give way to the overrides (the
    // context's route keys; a missing key or a negative value means no override).
    Profile build_profile(const CommandResource* command,
                          const engine::Dictionary& overrides = engine::Dictionary()) const;
    Profile build_profile(const std::shared_ptr<CommandResource>& command,
                          const engine::Dictionary& overrides = engine::Dictionary()) const {
        return build_profile(command.get(), overrides);
    }

    Flight resolve_flight(engine::Vector2 origin, engine::Vector2 destination,
                          double ground_friction, double route_speed_multiplier = 1.0,
                          double route_height_velocity = -1.0,
                          double air_friction = DEFAULT_AIR_FRICTION) const;

    double get_max_pass_distance() const { return MAX_PASS_DISTANCE; }
    // Limits a launch height velocity so that the flight's peak stays within the route's bound
    // for that distance.
    double get_capped_route_height_velocity(double height_velocity, double distance) const;
    // Launch velocity that lands a lob of `height_velocity` after `distance` under air friction.
    engine::Vector2 get_timed_lob_velocity(engine::Vector2 direction, double distance,
                                           double route_speed_multiplier, double height_velocity,
                                           double air_friction) const;
    // Lowers the launch speed (never the direction) until the whole travel fits the range.
    engine::Vector2 clamp_velocity_to_max_pass_range(engine::Vector2 velocity,
                                                     double height_velocity, double ground_friction,
                                                     double air_friction) const;
    // Distance the ball covers (flight, bounces, roll) when launched so, stepped at 60 per second.
    double estimate_total_travel_distance(double launch_speed, double launch_height_velocity,
                                          double ground_friction, double air_friction) const;

  private:
    struct ClampResult {
        engine::Vector2 velocity;
        double travel = 0.0;
    };
    ClampResult clamp_to_range(engine::Vector2 velocity, double height_velocity,
                               double ground_friction, double air_friction) const;
};

}  // namespace game
