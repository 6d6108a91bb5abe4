#pragma once
// AIBehaviorField: the CPU behaviour of an outfield player. Each tick sums the steering
// sources that fit the situation (own ball, a teammate's ball, an opponent's ball, a loose
// ball) into one force of length at most 1, settles the AI sprint and sets the velocity; then
// it takes the carrier's decisions. It ticks faster while an opponent has the ball.
//
// The carrier and off-ball intent brains, the AI sprint rule, the defensive pursuit and the
// carrier's decisions are separate modules: until they join, the hooks marked below give
// their neutral answers (no decision, no sprint, no pursuit) and the fallbacks steer.
#include <cstdint>
#include <string>

#include "engine/core/dictionary.h"
#include "game/scenes/characters/ai/ai_behavior.h"

namespace game {

class AIBehaviorField : public AIBehavior {
public:
    static constexpr int64_t DEFENSIVE_AI_TICK_FREQUENCY = 90;
    static constexpr double SPREAD_ASSIST_FACTOR = 0.8;

    static constexpr double CARRIER_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double CARRIER_DEFAULT_URGENCY = 0.86;
    static constexpr double CARRIER_OUTER_RADIUS_EXTRA = 96.0;
    static constexpr double CARRIER_FORCE_MAX = 1.12;
    static constexpr double OFF_BALL_DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double OFF_BALL_OUTER_RADIUS_EXTRA = 78.0;
    static constexpr double ARRIVAL_INNER_WEIGHT = 0.05;
    static constexpr double SEGMENT_POINT_LENGTH_SQUARED = 0.001;

    // Keys of the brains' decisions read here.
    static constexpr const char* KEY_MOVE_TARGET = "move_target";
    static constexpr const char* KEY_SPACING_RADIUS = "spacing_radius";
    static constexpr const char* KEY_URGENCY = "urgency";
    static constexpr const char* KEY_TARGET_POSITION = "target_position";
    static constexpr const char* KEY_ARRIVAL_STYLE = "arrival_style";
    static constexpr const char* KEY_ATTACK_INTENTS = "attack_intents";

    void process_ai() override;
    int64_t get_current_ai_tick_frequency() const;
    void perform_ai_movement() override;
    void perform_ai_decisions() override;

    engine::Vector2 get_carrier_steering_force();
    engine::Vector2 get_off_ball_intent_steering_force();
    engine::Vector2 get_assist_formation_steering_force() const;
    engine::Vector2 get_onduty_steering_force() const;
    engine::Vector2 get_ball_proximity_steering_force() const;
    engine::Vector2 get_density_around_ball_steering_force() const;
    engine::Vector2 get_spawn_steering_force() const;
    virtual engine::Vector2 get_defensive_pursuit_steering_force() const;

    engine::Vector2 get_carrier_attack_target() const;
    static double get_off_ball_arrival_urgency(const std::string& arrival_style, double distance);
    static engine::Vector2 clamp_to_playable_field(engine::Vector2 target);
    static double get_distance_to_segment(engine::Vector2 point, engine::Vector2 start,
                                          engine::Vector2 end);

protected:
    // Hooks for the modules that join later. An empty decision means "no intent".
    virtual engine::Dictionary evaluate_carrier_intent() { return {}; }
    virtual engine::Dictionary evaluate_off_ball_intent() { return {}; }
    virtual bool should_request_ai_sprint(engine::Vector2 /*steering_force*/) const {
        return false;
    }
};

}  // namespace game
