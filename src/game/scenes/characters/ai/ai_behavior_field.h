#pragma once
// AIBehaviorField: the CPU behaviour of an outfield player. Each tick sums the steering
// sources that fit the situation (own ball, a teammate's ball, an opponent's ball, a loose
// ball) into one force of length at most 1, settles the AI sprint and sets the velocity; then
// it takes the carrier's decisions. It ticks faster while an opponent has the ball.
//
// While an opponent carries the ball each player works out a defensive duty against him (press
// him, guard the goal lane, cover goal-side in midfield, or rest high for the counter) from his
// role, the carrier's position and his pressure rank: how many teammates are clearly better
// placed to press. Nothing is shared between players: each works out his teammates' scores
// from the same positions, so the ranks a side works out agree without any exchange.
//
// Sprinting costs guts, so the AI asks for it only with a strong steering force, inside the
// field, and when what the player runs for is worth it: a driving carrier, a decisive run, the
// loose ball he is nearest to, a press or a recovery that matters; the player's own guts test
// has the last word.
//
// A carrier's pass or shot is first offered to command mode, which picks a command for it; when
// command mode refuses, he goes straight into the plain shooting or passing state.
//
// The body lies in a file per part, beside this one: ai_behavior_field.cpp (tick, steering
// and the brains), ai_behavior_field_duties.cpp, ai_behavior_field_sprint.cpp and
// ai_behavior_field_carrier.cpp; the keys it reads and writes are named by the command context's
// and the AI's key headers, its tuning numbers in ai_behavior_field_tuning.h.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "game/scenes/characters/ai/ai_behavior.h"
#include "game/scenes/characters/ai/ai_behavior_field_tuning.h"
#include "game/systems/ai/carrier/carrier_intent_brain.h"
#include "game/systems/ai/off_ball/off_ball_intent_brain.h"

namespace game {

class Goal;

class AIBehaviorField : public AIBehavior, public AIBehaviorFieldTuning {
public:
    // Tick and steering ---------------------------------------------------------------------------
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

    // The carrier brain's decision, stored on the player (an empty one clears his intent).
    engine::Dictionary evaluate_carrier_decision();

    engine::Vector2 get_carrier_attack_target() const;
    static double get_off_ball_arrival_urgency(const std::string& arrival_style, double distance);
    static engine::Vector2 clamp_to_playable_field(engine::Vector2 target);

    // Defensive duties ----------------------------------------------------------------------------
    // The AI sprint reads the duty ids too.
    static constexpr const char* DUTY_PRESS = "press";
    static constexpr const char* DUTY_BOX_GUARD = "box_guard";
    static constexpr const char* DUTY_MIDFIELD_COVER = "midfield_cover";
    static constexpr const char* DUTY_FRONT_REST = "front_rest";
    // A goalkeeper's, or the answer without a player or carrier; it never steers.
    static constexpr const char* DUTY_HOLD = "hold";

    // Operations with a candidate work for any outfield player (each player asks them of his
    // teammates for his pressure rank); the others are for the player himself.
    engine::Vector2 get_defensive_press_steering_force(const Player* carrier, int pressure_rank,
                                                       engine::Vector2 target,
                                                       engine::Vector2 direction,
                                                       double distance_to_target) const;
    engine::Vector2 get_defensive_structure_steering_force(const Player* carrier,
                                                           const std::string& duty_id,
                                                           engine::Vector2 direction,
                                                           double distance_to_target,
                                                           int pressure_rank) const;
    std::string get_defensive_duty_id(const Player* candidate, const Player* carrier) const;
    bool should_forward_counterpress(const Player* candidate, const Player* carrier) const;
    bool should_defender_step_to_carrier(const Player* candidate, const Player* carrier) const;
    int get_defensive_pressure_rank(const Player* carrier) const;
    int get_defensive_pressure_rank_for_candidate(const Player* context_player,
                                                  const Player* carrier) const;
    // Lower is better placed to press this carrier.
    double get_defensive_assignment_score(const Player* candidate, const Player* carrier) const;
    double get_defensive_position_assignment_score(const Player* candidate,
                                                   const Player* carrier) const;
    double get_defensive_opportunity_assignment_score(const Player* candidate,
                                                      const Player* carrier) const;
    engine::Vector2 get_defensive_movement_target(const Player* carrier) const;
    engine::Vector2 get_defensive_movement_target_for_player(const Player* candidate,
                                                             const Player* carrier) const;
    engine::Vector2 get_defensive_pursuit_target(const Player* carrier) const;
    engine::Vector2 get_defensive_assignment_target(const Player* candidate,
                                                    const Player* carrier) const;
    engine::Vector2 get_defensive_box_guard_target(const Player* candidate,
                                                   const Player* carrier) const;
    engine::Vector2 get_defensive_goal_lane_guard_target(const Player* candidate,
                                                         const Player* carrier) const;
    static engine::Vector2 get_goal_lane_point_at_depth(engine::Vector2 own_goal_center,
                                                        engine::Vector2 predicted,
                                                        double guard_depth,
                                                        engine::Vector2 out_direction);
    engine::Vector2 get_defensive_front_rest_target(const Player* candidate,
                                                    const Player* carrier) const;
    engine::Vector2 get_defensive_midfield_cover_target(const Player* candidate,
                                                        const Player* carrier) const;
    // 0..1: how dangerous the carrier is to the player's goal, seen from the player.
    double get_defensive_danger_score(const Player* carrier, double distance_to_carrier,
                                      int pressure_rank) const;
    bool should_defensive_support_collapse(const Player* carrier, int pressure_rank) const;
    static double get_defensive_spacing_radius();
    static double get_defensive_inner_weight();
    // "press" reads every argument; "front_rest" only the distance to its target.
    static double get_defensive_pursuit_urgency(const std::string& duty_id,
                                                double distance_to_target, int pressure_rank = 0,
                                                bool support_collapse = false, double danger = 0.0);

    // Terms of the duties.
    static double get_progress_from_own_goal(const Player* candidate, engine::Vector2 position);
    static bool is_carrier_in_wide_channel(const Player* carrier);
    static bool is_carrier_in_box_protection_zone(const Player* candidate, const Player* carrier);
    static double get_defensive_recovery_lane_pressure(const Player* defender,
                                                       const Player* carrier);
    static double get_carrier_effective_speed(const Player* carrier);
    static engine::Vector2 get_carrier_motion_vector(const Player* carrier);
    static engine::Vector2 get_predicted_carrier_position_for_defender(const Player* defender,
                                                                       const Player* carrier);
    engine::Vector2 get_predicted_carrier_position(const Player* carrier) const;
    double get_defensive_gap_opening_speed(const Player* carrier) const;
    bool is_defender_trailing_carrier(const Player* carrier) const;
    // The ball's carrier when he is active and of the other side; else none.
    Player* get_opponent_ball_carrier() const;

    // AI sprint -----------------------------------------------------------------------------------
    // Asked once per tick with the tick's limited steering force.
    bool should_request_ai_sprint(engine::Vector2 steering_force) const;
    bool should_sprint_as_carrier(engine::Vector2 steering_force) const;
    bool should_sprint_off_ball() const;
    bool should_sprint_to_loose_ball() const;
    bool should_sprint_on_defense(engine::Vector2 steering_force) const;
    bool should_sprint_to_defensive_structure(const std::string& duty_id,
                                              const Player* carrier) const;
    bool is_sprint_cut_off_by_boundary(engine::Vector2 steering_force) const;
    bool is_nearest_active_player_to_ball() const;
    engine::Dictionary get_sprint_context_from_payload(const engine::Dictionary& payload) const;

    // Carrier decisions ---------------------------------------------------------------------------
    // Attacks offered to command mode.
    static constexpr const char* ACTION_PASS = "pass";
    static constexpr const char* ACTION_SHOOT = "shoot";
    static constexpr const char* ACTION_ONE_TWO = "one_two";

    // Of the attack context handed to command mode: the best pass target intent's score, read
    // by the pass decision alone.
    static constexpr const char* CONTEXT_BEST_PASS_TARGET_INTENT_SCORE =
        "best_pass_target_intent_score";

    // `target` is the centre target of the goal he attacks.
    engine::Dictionary build_attack_context(engine::Vector2 target,
                                            const engine::Dictionary& carrier_decision) const;
    bool try_perform_carrier_recommended_action(const engine::Dictionary& carrier_decision,
                                                const engine::Dictionary& context);
    bool try_perform_carrier_pass(const engine::Dictionary& action,
                                  const engine::Dictionary& context);
    bool try_perform_carrier_shot(const engine::Dictionary& action,
                                  const engine::Dictionary& context);
    // Copies one route hint of the action when it has one (a negative hint means none).
    static void add_route_override(engine::Dictionary& pass_context, const char* key,
                                   const engine::Dictionary& action);
    bool should_consider_carrier_pass(const engine::Dictionary& context) const;
    bool should_block_forward_carrier_pass(const engine::Dictionary& context) const;
    bool has_forward_teammate_for_context(const engine::Dictionary& context) const;
    static bool has_high_value_intent_pass_option(const engine::Dictionary& context);
    bool should_defer_carrier_decision_to_human() const;
    bool has_teammate_in_view() const;
    double get_shot_decision_probability(const engine::Dictionary& context,
                                         double base_probability) const;
    double get_pass_decision_probability(const engine::Dictionary& context,
                                         double base_probability) const;
    double get_context_time_left_ratio(const engine::Dictionary& context) const;
    static double get_late_match_urgency(int score_delta, double time_left_ratio,
                                         double late_window);
    int get_nearby_opponents_count() const;
    int get_score_delta() const;
    double estimate_pass_lane_risk() const;
    Player* get_best_context_pass_target() const;
    double get_attack_forward_direction() const;
    int get_forward_teammate_count(double forward) const;
    double estimate_keeper_position_error(engine::Vector2 target) const;
    Player* get_target_keeper() const;

    // Brains --------------------------------------------------------------------------------------
    CarrierIntentBrain carrier_intent_brain;
    OffBallIntentBrain off_ball_intent_brain;

protected:
    // What the brains answer for this player now; an empty decision means "no intent".
    // Tests put scripted brains here.
    virtual engine::Dictionary evaluate_carrier_intent();
    virtual engine::Dictionary evaluate_off_ball_intent();
    // Offers a CPU attack to command mode; true when it played a command.
    virtual bool offer_cpu_attack(const std::vector<std::string>& preferred_actions,
                                  const engine::Dictionary& context);

private:
    // The plain shot at a random target of the goal, when command mode takes no attack.
    void switch_to_plain_shot(const Goal& goal);
    // The press target of any outfield player: goal-side of the predicted carrier by his rank.
    engine::Vector2 get_pursuit_target_for(const Player* candidate, const Player* carrier) const;
};

}  // namespace game
