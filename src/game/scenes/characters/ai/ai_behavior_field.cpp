#include "game/scenes/characters/ai/ai_behavior_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/physics/area.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/character_states/player_state_data.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

constexpr double LANE_BIAS_MIN = 76.0;
constexpr double LANE_INSET = 48.0;
constexpr double LANE_FAR_DISTANCE = 150.0;
constexpr double LANE_FAR_WEIGHT = 0.72;
constexpr double LANE_NEAR_WEIGHT = 0.46;
constexpr double POCKET_BIAS_MIN = 82.0;
constexpr double POCKET_MIN_DISTANCE = 130.0;
constexpr double POCKET_OFFSET_Y = 32.0;

constexpr double ASSIST_INNER_RADIUS = 30.0;
constexpr double ASSIST_INNER_WEIGHT = 0.2;
constexpr double ASSIST_OUTER_RADIUS = 60.0;
constexpr double PROXIMITY_INNER_RADIUS = 50.0;
constexpr double PROXIMITY_OUTER_RADIUS = 120.0;
constexpr double SPAWN_INNER_RADIUS = 30.0;
constexpr double SPAWN_OUTER_RADIUS = 100.0;

double intent_weight(const engine::Dictionary& intents, const char* id) {
    return intents.get(id).as_real(0.0);
}

// Defensive duties ------------------------------------------------------------------------------

constexpr double FIELD_CENTER_X = (Player::PLAYER_FIELD_X_MIN + Player::PLAYER_FIELD_X_MAX) / 2.0;
constexpr double PRESS_RANK_MARGIN = 0.75;
constexpr double NOT_SUITED_SCORE = 999.0;
constexpr double PURSUIT_LEAD_DISTANCE_FLOOR = 72.0;
constexpr double PURSUIT_LEAD_FACTOR = 0.34;
constexpr double PURSUIT_SPRINT_LEAD_EXTRA_SEC = 0.08;
constexpr double CARRIER_MOVING_SPEED_SHARE = 0.18;
constexpr double CARRIER_INTENT_TARGET_MIN_DISTANCE = 4.0;
constexpr double TRAILING_MARGIN = 4.0;
constexpr double ASSIGNMENT_TARGET_GOAL_SIDE_OFFSET = 22.0;
constexpr double BOX_ZONE_DEPTH_EXTRA = 28.0;
constexpr double BOX_ZONE_HALF_HEIGHT_EXTRA = 24.0;
constexpr double LANE_GUARD_DEEP_CARRIER_EXTRA = 42.0;
constexpr double LANE_GUARD_DEEP_MIN_DEPTH_EXTRA = 38.0;
constexpr double LANE_GUARD_NEAREST_TO_GOAL = 30.0;
constexpr double FRONT_REST_PROGRESS = 0.58;
constexpr double FRONT_REST_CARRIER_Y_SHARE = 0.12;
constexpr double FRONT_REST_SPACING_RADIUS = 34.0;
constexpr double FRONT_REST_INNER_WEIGHT = 0.05;
constexpr double FRONT_REST_OUTER_RADIUS_EXTRA = 92.0;
constexpr double FRONT_REST_FORCE_MAX = 1.15;
constexpr double MIDFIELD_COVER_GOAL_Y_SHARE = 0.18;
// Goal-side offsets of a presser's target by pressure rank; a presser this close aims tight.
constexpr double PURSUIT_OFFSET_BY_RANK[] = {8.0, 26.0, 42.0};
constexpr double PURSUIT_CLOSE_DISTANCE = 54.0;
constexpr double PURSUIT_CLOSE_OFFSET = 6.0;
constexpr double SUPPORT_COLLAPSE_CLOSE_DISTANCE = 46.0;
constexpr double PRESS_FORCE_MAX = 1.15;
constexpr double STRUCTURE_FORCE_MAX = 1.12;

// AI sprint -------------------------------------------------------------------------------------

constexpr double CARRIER_SPRINT_MIN_TARGET_DISTANCE = 48.0;
constexpr double CARRIER_SPRINT_MAX_PRESSURE = 0.68;
constexpr double CARRIER_SPRINT_MIN_TOTAL = 58.0;
constexpr double CARRIER_SPRINT_EXPECTED_SEC = 1.05;
constexpr double OFF_BALL_SPRINT_MIN_TARGET_DISTANCE = 56.0;
constexpr double OFF_BALL_SPRINT_MIN_TOTAL = 70.0;
constexpr double OFF_BALL_SPRINT_UNSUPPORTED_MIN_TOTAL = 82.0;
constexpr double OFF_BALL_SPRINT_MIN_GUTS_RATIO = 0.24;
constexpr double OFF_BALL_SPRINT_EXPECTED_SEC = 1.15;
constexpr double LOOSE_BALL_SPRINT_MIN_DISTANCE = 54.0;
constexpr double LOOSE_BALL_SPRINT_EXPECTED_SEC = 0.85;
constexpr double SPEED_MISMATCH_SHARE = 0.94;
constexpr double SPEED_MISMATCH_MIN_DISTANCE = 46.0;
constexpr double PRIMARY_GAP_OPENING_MIN = -2.0;
constexpr double SUPPORT_SPRINT_MIN_DISTANCE = 52.0;
constexpr double SUPPORT_SPRINT_MIN_LANE = 0.28;
constexpr double RECOVERY_SPRINT_MIN_DISTANCE = 60.0;
constexpr double RECOVERY_SPRINT_MIN_DANGER = 0.56;
constexpr double RECOVERY_SPRINT_MIN_LANE = 0.4;
constexpr double MIDFIELD_WIDE_SPRINT_MIN_DISTANCE = 58.0;
constexpr double MIDFIELD_WIDE_SPRINT_MIN_LANE = 0.32;
// Expected length of a pressing sprint by pressure rank (the last for every higher rank).
constexpr double PRESS_SPRINT_EXPECTED_SEC_BY_RANK[] = {0.72, 0.6, 0.48};
constexpr double MIDFIELD_LANE_GAP_MAX_LANE = 0.54;
constexpr double STRUCTURE_SPRINT_MIN_EXPECTED_SEC = 0.42;
constexpr double STRUCTURE_SPRINT_MAX_EXPECTED_SEC = 0.88;

// Carrier decisions -----------------------------------------------------------------------------

constexpr double HUMAN_SIDE_SHOT_DIVISOR = 10.0;
constexpr double POOR_SHOT_ANGLE_QUALITY = 0.38;
constexpr double SHOT_PRESSURE_PER_OPPONENT = 0.1;
constexpr double SHOT_PRESSURE_CROWD_MAX = 0.35;
constexpr double RECOMMENDED_PASS_MIN_TRIGGER_SCORE = 60.0;
constexpr double RECOMMENDED_SHOT_MIN_TRIGGER_SCORE = 52.0;
constexpr double RECOMMENDED_SHOT_EXTRA_RANGE = 35.0;
constexpr double TRAILING_LATE_WINDOW = 0.35;
constexpr double LEADING_LATE_WINDOW = 0.25;
constexpr double RISKY_LANE = 0.65;
constexpr double PASS_LANE_HALF_WIDTH = 18.0;
constexpr double KEEPER_ERROR_SCALE = 90.0;

const Goal* own_goal_of(const Player* player) {
    return player != nullptr ? player->own_goal.get() : nullptr;
}

const Goal* target_goal_of(const Player* player) {
    return player != nullptr ? player->target_goal.get() : nullptr;
}

// The centre of the player's own goal, or `fallback` when he has none.
engine::Vector2 own_goal_center_or(const Player* player, engine::Vector2 fallback) {
    const Goal* goal = own_goal_of(player);
    return goal != nullptr ? goal->get_center_target_position() : fallback;
}

engine::Vector2 unit_from_to(engine::Vector2 from, engine::Vector2 to) {
    return (to - from).normalized();
}

double ramp(double value, double from, double span) {
    return std::clamp((value - from) / span, 0.0, 1.0);
}

}  // namespace

void AIBehaviorField::process_ai() {
    run_tick_if_due(get_current_ai_tick_frequency());
}

int64_t AIBehaviorField::get_current_ai_tick_frequency() const {
    return is_ball_possessed_by_opponent() ? DEFENSIVE_AI_TICK_FREQUENCY
                                           : DURATION_AI_TICK_FREQUENCY;
}

void AIBehaviorField::perform_ai_movement() {
    Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return;
    engine::Vector2 force;
    if (owner->has_ball()) {
        owner->clear_current_off_ball_intent();
        force += get_carrier_steering_force();
    } else {
        owner->clear_current_carrier_intent();
        if (is_ball_carried_by_teammate()) {
            force += get_off_ball_intent_steering_force();
        } else {
            const bool opponent_ball = is_ball_possessed_by_opponent();
            // A loose ball keeps the run he was on until its hold time is over; an opponent's
            // ball ends it at once.
            if (opponent_ball ||
                engine::Clock::ticks_msec() > owner->current_off_ball_intent_until_msec)
                owner->clear_current_off_ball_intent();
            force += get_onduty_steering_force();
            if (force.length_squared() < 1.0) {
                if (opponent_ball) {
                    if (force.length_squared() < 0.001) force += get_spawn_steering_force();
                } else if (match_ball->carrier.get() == nullptr) {
                    force += get_ball_proximity_steering_force();
                    force += get_density_around_ball_steering_force();
                }
                // A carrier who is neither (sent off): nothing more.
            }
        }
    }
    force = force.limit_length(1.0);
    if (should_request_ai_sprint(force)) {
        owner->request_sprint_from_ai(Player::AI_SPRINT_REQUEST_TTL_MS);
    } else {
        owner->stop_sprint_for_source(Player::SPRINT_SOURCE_AI, "ai_no_intent");
    }
    owner->set_velocity(force * owner->speed * owner->get_current_movement_speed_multiplier());
}

engine::Vector2 AIBehaviorField::get_carrier_steering_force() {
    engine::Vector2 target = get_carrier_attack_target();
    double spacing_radius = CARRIER_DEFAULT_SPACING_RADIUS;
    double urgency = CARRIER_DEFAULT_URGENCY;
    const engine::Dictionary decision = evaluate_carrier_decision();
    if (!decision.empty()) {
        target = decision.get(KEY_MOVE_TARGET).as_vector2(target);
        spacing_radius = decision.get(KEY_SPACING_RADIUS).as_real(spacing_radius);
        urgency = decision.get(KEY_URGENCY).as_real(urgency);
    }
    const double weight = get_bicircular_weight(player->get_global_position(), target,
                                                spacing_radius, ARRIVAL_INNER_WEIGHT,
                                                spacing_radius + CARRIER_OUTER_RADIUS_EXTRA, 1.0);
    return direction_to(target) * std::clamp(weight * urgency, 0.0, CARRIER_FORCE_MAX);
}

engine::Vector2 AIBehaviorField::get_off_ball_intent_steering_force() {
    const engine::Dictionary decision = evaluate_off_ball_intent();
    if (decision.empty()) {
        player->clear_current_off_ball_intent();
        return get_assist_formation_steering_force();
    }
    player->set_current_off_ball_intent(decision);
    const engine::Vector2 position = player->get_global_position();
    const engine::Vector2 target = decision.get(KEY_TARGET_POSITION).as_vector2(position);
    const double spacing_radius =
        decision.get(KEY_SPACING_RADIUS).as_real(OFF_BALL_DEFAULT_SPACING_RADIUS);
    const engine::Vector2 direction = direction_to(target);
    if (direction == engine::Vector2()) return {};
    const double urgency = get_off_ball_arrival_urgency(
        decision.get(KEY_ARRIVAL_STYLE).as_string("jog"), position.distance_to(target));
    const double weight =
        get_bicircular_weight(position, target, spacing_radius, ARRIVAL_INNER_WEIGHT,
                              spacing_radius + OFF_BALL_OUTER_RADIUS_EXTRA, 1.0);
    return direction * std::clamp(weight * urgency, 0.0, 1.0);
}

engine::Vector2 AIBehaviorField::get_assist_formation_steering_force() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    const Player* carrier = match_ball != nullptr ? match_ball->carrier.get() : nullptr;
    if (owner == nullptr || carrier == nullptr) return {};
    const engine::Vector2 destination =
        carrier->get_global_position() -
        (carrier->formation_position - owner->formation_position) * SPREAD_ASSIST_FACTOR;
    const double weight =
        get_bicircular_weight(owner->get_global_position(), destination, ASSIST_INNER_RADIUS,
                              ASSIST_INNER_WEIGHT, ASSIST_OUTER_RADIUS, 1.0);
    return direction_to(destination) * weight;
}

engine::Vector2 AIBehaviorField::get_onduty_steering_force() const {
    if (is_ball_possessed_by_opponent()) return get_defensive_pursuit_steering_force();
    const Ball* match_ball = ball.get();
    if (match_ball == nullptr || player.get() == nullptr) return {};
    return direction_to(match_ball->get_global_position()) * player->weight_on_duty_steering;
}

engine::Vector2 AIBehaviorField::get_ball_proximity_steering_force() const {
    const Ball* match_ball = ball.get();
    if (match_ball == nullptr || player.get() == nullptr) return {};
    const engine::Vector2 ball_position = match_ball->get_global_position();
    const double weight =
        get_bicircular_weight(player->get_global_position(), ball_position, PROXIMITY_INNER_RADIUS,
                              1.0, PROXIMITY_OUTER_RADIUS, 0.0);
    return direction_to(ball_position) * weight;
}

engine::Vector2 AIBehaviorField::get_density_around_ball_steering_force() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    if (match_ball == nullptr || owner == nullptr) return {};
    const int count = match_ball->get_proximity_teammates_count(owner->country);
    if (count <= 0) return {};
    const engine::Vector2 away = owner->get_global_position() - match_ball->get_global_position();
    if (away.length_squared() == 0.0) return {};
    return away.normalized() * (1.0 - 1.0 / count);
}

engine::Vector2 AIBehaviorField::get_spawn_steering_force() const {
    const Player* owner = player.get();
    if (owner == nullptr) return {};
    const double weight =
        get_bicircular_weight(owner->get_global_position(), owner->formation_position,
                              SPAWN_INNER_RADIUS, 0.0, SPAWN_OUTER_RADIUS, 1.0);
    return direction_to(owner->formation_position) * weight;
}

engine::Vector2 AIBehaviorField::get_carrier_attack_target() const {
    const Player* owner = player.get();
    const Goal* goal = owner != nullptr ? owner->target_goal.get() : nullptr;
    if (goal == nullptr) return owner != nullptr ? owner->get_global_position() : engine::Vector2();
    const engine::Vector2 goal_center = goal->get_center_target_position();
    const DataLoader* data = DataLoader::instance();
    if (data == nullptr) return goal_center;
    const engine::Dictionary profile =
        data->get_player_intent_profile(owner->country, owner->fullname);
    if (profile.empty()) return goal_center;
    const engine::Dictionary intents = profile.get(KEY_ATTACK_INTENTS).as_dictionary();
    const double left_bias = std::max(intent_weight(intents, "wide_isolation_left"),
                                      intent_weight(intents, "left_channel_run"));
    const double right_bias = std::max(intent_weight(intents, "wide_isolation_right"),
                                       intent_weight(intents, "right_channel_run"));
    const engine::Vector2 position = owner->get_global_position();
    const double goal_distance = position.distance_to(goal_center);
    if (std::max(left_bias, right_bias) >= LANE_BIAS_MIN) {
        const double lane_y = left_bias >= right_bias ? Player::PLAYER_FIELD_Y_MIN + LANE_INSET
                                                      : Player::PLAYER_FIELD_Y_MAX - LANE_INSET;
        const double lane_weight =
            goal_distance > LANE_FAR_DISTANCE ? LANE_FAR_WEIGHT : LANE_NEAR_WEIGHT;
        return {goal_center.x, goal_center.y + (lane_y - goal_center.y) * lane_weight};
    }
    const double pocket_bias = std::max(intent_weight(intents, "half_space_creator"),
                                        intent_weight(intents, "central_pocket"));
    if (pocket_bias >= POCKET_BIAS_MIN && goal_distance > POCKET_MIN_DISTANCE) {
        const double offset = position.y <= goal_center.y ? -POCKET_OFFSET_Y : POCKET_OFFSET_Y;
        return {goal_center.x, goal_center.y + offset};
    }
    return goal_center;
}

double AIBehaviorField::get_off_ball_arrival_urgency(const std::string& arrival_style,
                                                     double distance) {
    if (arrival_style == "sprint") return 1.25;
    if (arrival_style == "late_arrival") return distance > 42.0 ? 0.82 : 0.34;
    if (arrival_style == "hold") return 0.62;
    if (arrival_style == "hold_or_sprint") return distance > 72.0 ? 1.05 : 0.52;
    if (arrival_style == "drift") return 0.78;
    return 0.9;
}

engine::Vector2 AIBehaviorField::clamp_to_playable_field(engine::Vector2 target) {
    return Player::clamp_to_player_field(target);
}

// Defensive duties ------------------------------------------------------------------------------

Player* AIBehaviorField::get_opponent_ball_carrier() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    if (match_ball == nullptr || owner == nullptr) return nullptr;
    Player* carrier = match_ball->carrier.get();
    if (carrier == nullptr || !carrier->is_active_for_play() || carrier->country == owner->country)
        return nullptr;
    return carrier;
}

engine::Vector2 AIBehaviorField::get_defensive_pursuit_steering_force() const {
    const Player* carrier = get_opponent_ball_carrier();
    const Player* owner = player.get();
    if (carrier == nullptr || owner == nullptr) return {};
    const std::string duty = get_defensive_duty_id(owner, carrier);
    const engine::Vector2 target = get_defensive_movement_target_for_player(owner, carrier);
    const engine::Vector2 direction = direction_to(target);
    if (direction == engine::Vector2()) return {};
    const int rank = get_defensive_pressure_rank(carrier);
    const double distance_to_target = owner->get_global_position().distance_to(target);
    if (duty == DUTY_PRESS) {
        return get_defensive_press_steering_force(carrier, rank, target, direction,
                                                  distance_to_target);
    }
    if (duty == DUTY_BOX_GUARD || duty == DUTY_MIDFIELD_COVER) {
        return get_defensive_structure_steering_force(carrier, duty, direction, distance_to_target,
                                                      rank);
    }
    if (duty == DUTY_FRONT_REST) {
        const double spacing = get_defensive_spacing_radius();
        const double weight = get_bicircular_weight(owner->get_global_position(), target, spacing,
                                                    get_defensive_inner_weight(),
                                                    spacing + FRONT_REST_OUTER_RADIUS_EXTRA, 1.0);
        const double urgency = get_defensive_pursuit_urgency(DUTY_FRONT_REST, distance_to_target);
        return direction * std::clamp(weight * urgency, 0.0, FRONT_REST_FORCE_MAX);
    }
    return {};
}

engine::Vector2 AIBehaviorField::get_defensive_press_steering_force(
    const Player* carrier, int pressure_rank, engine::Vector2 target, engine::Vector2 direction,
    double distance_to_target) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return {};
    const engine::Vector2 position = owner->get_global_position();
    const double distance = position.distance_to(carrier->get_global_position());
    // Within reach: ease in rather than run through him.
    if (distance <= DEFENSIVE_PRESS_BITE_DISTANCE) return direction * 0.42;
    double close_down =
        0.58 + (1.1 - 0.58) * ramp(distance, DEFENSIVE_PRESS_BITE_DISTANCE,
                                   DEFENSIVE_PRESS_ATTACK_DISTANCE - DEFENSIVE_PRESS_BITE_DISTANCE);
    const bool collapse = should_defensive_support_collapse(carrier, pressure_rank);
    if (pressure_rank == 0 && distance > DEFENSIVE_PRESS_COMMIT_DISTANCE) {
        close_down = std::max(close_down, 0.92);
    } else if (pressure_rank == 1 && collapse) {
        close_down = std::max(close_down, 0.74);
    }
    const double target_weight =
        get_bicircular_weight(position, target, DEFENSIVE_PRESS_BITE_DISTANCE, 0.44,
                              DEFENSIVE_PRESS_ATTACK_DISTANCE + DEFENSIVE_PRESS_BITE_DISTANCE, 1.0);
    const double urgency =
        get_defensive_pursuit_urgency(DUTY_PRESS, distance_to_target, pressure_rank, collapse,
                                      get_defensive_danger_score(carrier, distance, pressure_rank));
    return direction *
           std::clamp(std::max(close_down, target_weight * urgency), 0.0, PRESS_FORCE_MAX);
}

engine::Vector2 AIBehaviorField::get_defensive_structure_steering_force(const Player* carrier,
                                                                        const std::string& duty_id,
                                                                        engine::Vector2 direction,
                                                                        double distance_to_target,
                                                                        int pressure_rank) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return {};
    if (distance_to_target <= DEFENSIVE_STRUCTURE_BITE_DISTANCE) return direction * 0.12;
    double force =
        0.48 + (1.02 - 0.48) *
                   ramp(distance_to_target, DEFENSIVE_STRUCTURE_BITE_DISTANCE,
                        DEFENSIVE_STRUCTURE_ATTACK_DISTANCE - DEFENSIVE_STRUCTURE_BITE_DISTANCE);
    const bool fast = get_carrier_effective_speed(carrier) >= DEFENSIVE_FAST_CARRIER_SPEED ||
                      carrier->sprint_active;
    const double danger = get_defensive_danger_score(
        carrier, owner->get_global_position().distance_to(carrier->get_global_position()),
        pressure_rank);
    const bool high_danger = danger >= DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD;
    const bool far = distance_to_target > DEFENSIVE_STRUCTURE_COMMIT_DISTANCE;
    if (duty_id == DUTY_BOX_GUARD) {
        if ((is_carrier_in_box_protection_zone(owner, carrier) || high_danger) && far)
            force = std::max(force, 0.9);
        if (fast && far) force = std::max(force, 0.96);
    } else if (duty_id == DUTY_MIDFIELD_COVER) {
        if ((fast || get_defensive_recovery_lane_pressure(owner, carrier) < 0.54 || high_danger) &&
            far)
            force = std::max(force, 0.84);
    }
    return direction * std::clamp(force, 0.0, STRUCTURE_FORCE_MAX);
}

std::string AIBehaviorField::get_defensive_duty_id(const Player* candidate,
                                                   const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return DUTY_HOLD;
    switch (candidate->role) {
        case PlayerRole::OFFENSE:
            return should_forward_counterpress(candidate, carrier) ? DUTY_PRESS : DUTY_FRONT_REST;
        case PlayerRole::DEFENSE:
            return should_defender_step_to_carrier(candidate, carrier) ? DUTY_PRESS
                                                                       : DUTY_BOX_GUARD;
        case PlayerRole::MIDFIELD:
            if (get_defensive_pressure_rank_for_candidate(candidate, carrier) <= 1 ||
                get_defensive_recovery_lane_pressure(candidate, carrier) >= 0.32 ||
                is_carrier_in_wide_channel(carrier))
                return DUTY_PRESS;
            return DUTY_MIDFIELD_COVER;
        default:
            return DUTY_HOLD;
    }
}

bool AIBehaviorField::should_forward_counterpress(const Player* candidate,
                                                  const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return false;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    return get_progress_from_own_goal(candidate, carrier_position) >=
               DEFENSIVE_FORWARD_COUNTERPRESS_MIN_PROGRESS &&
           candidate->get_global_position().distance_to(carrier_position) <=
               DEFENSIVE_FORWARD_COUNTERPRESS_MAX_DISTANCE;
}

bool AIBehaviorField::should_defender_step_to_carrier(const Player* candidate,
                                                      const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return false;
    // Out wide the defender keeps his line: stepping out there opens the lane to goal.
    if (!is_carrier_in_box_protection_zone(candidate, carrier) ||
        is_carrier_in_wide_channel(carrier))
        return false;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const bool close_and_deep = get_progress_from_own_goal(candidate, carrier_position) <= 0.3 &&
                                candidate->get_global_position().distance_to(carrier_position) <=
                                    DEFENSIVE_DEFENDER_STEP_DISTANCE;
    return close_and_deep || get_defensive_recovery_lane_pressure(candidate, carrier) >= 0.62;
}

int AIBehaviorField::get_defensive_pressure_rank(const Player* carrier) const {
    return get_defensive_pressure_rank_for_candidate(player.get(), carrier);
}

int AIBehaviorField::get_defensive_pressure_rank_for_candidate(const Player* context_player,
                                                               const Player* carrier) const {
    if (context_player == nullptr || carrier == nullptr) return 0;
    const engine::Node* parent = context_player->get_parent();
    if (parent == nullptr) return 0;
    const double own_score = get_defensive_assignment_score(context_player, carrier);
    int rank = 0;
    for (engine::Node* child : parent->get_children()) {
        const auto* mate = dynamic_cast<const Player*>(child);
        if (mate == nullptr || mate == context_player || !mate->is_active_for_play() ||
            mate->country != context_player->country || mate->role == PlayerRole::GOALIE)
            continue;
        // Scores this close do not outrank: both players press.
        if (get_defensive_assignment_score(mate, carrier) + PRESS_RANK_MARGIN < own_score) ++rank;
    }
    return rank;
}

double AIBehaviorField::get_defensive_assignment_score(const Player* candidate,
                                                       const Player* carrier) const {
    return DEFENSIVE_POSITION_DECISION_WEIGHT *
               get_defensive_position_assignment_score(candidate, carrier) +
           DEFENSIVE_OPPORTUNITY_DECISION_WEIGHT *
               get_defensive_opportunity_assignment_score(candidate, carrier);
}

double AIBehaviorField::get_defensive_position_assignment_score(const Player* candidate,
                                                                const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return NOT_SUITED_SCORE;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const double progress = get_progress_from_own_goal(candidate, carrier_position);
    const bool wide = is_carrier_in_wide_channel(carrier);
    switch (candidate->role) {
        case PlayerRole::MIDFIELD: {
            const double lane = get_defensive_recovery_lane_pressure(candidate, carrier);
            double score = 42.0 + (1.0 - lane) * 52.0 + std::abs(progress - 0.36) * 46.0;
            if (progress <= 0.52) score -= 18.0;
            if (wide) score -= 14.0;
            return std::clamp(score, 8.0, 170.0);
        }
        case PlayerRole::DEFENSE: {
            double score = 0.0;
            if (is_carrier_in_box_protection_zone(candidate, carrier)) {
                score = should_defender_step_to_carrier(candidate, carrier) ? 38.0
                        : wide                                              ? 92.0
                                                                            : 74.0;
            } else {
                score = (progress <= 0.5 ? 104.0 : 118.0) + (wide ? 34.0 : 0.0);
            }
            return std::clamp(score, 28.0, 190.0);
        }
        case PlayerRole::OFFENSE:
            if (should_forward_counterpress(candidate, carrier)) {
                const double distance =
                    candidate->get_global_position().distance_to(carrier_position);
                return std::clamp(62.0 + distance * 0.25, 42.0, 128.0);
            }
            return std::clamp(210.0 + (1.0 - progress) * 70.0, 190.0, 310.0);
        default:
            return NOT_SUITED_SCORE;
    }
}

double AIBehaviorField::get_defensive_opportunity_assignment_score(const Player* candidate,
                                                                   const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return NOT_SUITED_SCORE;
    const engine::Vector2 position = candidate->get_global_position();
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 goal_center = own_goal_center_or(candidate, carrier_position);
    const engine::Vector2 target = get_defensive_assignment_target(candidate, carrier);
    double score = position.distance_to(target) +
                   0.46 * Player::get_distance_to_segment(position, carrier_position, goal_center);
    if ((position - carrier_position).dot(unit_from_to(carrier_position, goal_center)) > 0.0)
        score -= 20.0;
    score -= std::clamp(candidate->defense - 118.0, 0.0, 62.0) * 0.16;
    score -= std::clamp(candidate->speed - 80.0, 0.0, 24.0) * 0.45;
    return std::max(score, 0.0);
}

engine::Vector2 AIBehaviorField::get_defensive_movement_target(const Player* carrier) const {
    return get_defensive_movement_target_for_player(player.get(), carrier);
}

engine::Vector2 AIBehaviorField::get_defensive_movement_target_for_player(
    const Player* candidate, const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return {};
    const std::string duty = get_defensive_duty_id(candidate, carrier);
    if (duty == DUTY_PRESS) return get_pursuit_target_for(candidate, carrier);
    if (duty == DUTY_BOX_GUARD) return get_defensive_box_guard_target(candidate, carrier);
    if (duty == DUTY_FRONT_REST) return get_defensive_front_rest_target(candidate, carrier);
    if (duty == DUTY_MIDFIELD_COVER) return get_defensive_midfield_cover_target(candidate, carrier);
    return {};
}

engine::Vector2 AIBehaviorField::get_defensive_pursuit_target(const Player* carrier) const {
    return get_pursuit_target_for(player.get(), carrier);
}

engine::Vector2 AIBehaviorField::get_pursuit_target_for(const Player* candidate,
                                                        const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return {};
    const engine::Vector2 predicted =
        get_predicted_carrier_position_for_defender(candidate, carrier);
    const Goal* goal = own_goal_of(candidate);
    if (goal == nullptr) return predicted;
    // The first presser goes for the ball, the next ones stay goal-side of it.
    double offset = PURSUIT_OFFSET_BY_RANK[std::clamp(
        get_defensive_pressure_rank_for_candidate(candidate, carrier), 0, 2)];
    if (candidate->get_global_position().distance_to(carrier->get_global_position()) <=
        PURSUIT_CLOSE_DISTANCE)
        offset = std::min(offset, PURSUIT_CLOSE_OFFSET);
    return clamp_to_playable_field(
        predicted + unit_from_to(predicted, goal->get_center_target_position()) * offset);
}

engine::Vector2 AIBehaviorField::get_defensive_assignment_target(const Player* candidate,
                                                                 const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return {};
    if (candidate->role == PlayerRole::DEFENSE)
        return get_defensive_goal_lane_guard_target(candidate, carrier);
    const engine::Vector2 predicted =
        get_predicted_carrier_position_for_defender(candidate, carrier);
    const Goal* goal = own_goal_of(candidate);
    if (goal == nullptr) return predicted;
    return clamp_to_playable_field(predicted +
                                   unit_from_to(predicted, goal->get_center_target_position()) *
                                       ASSIGNMENT_TARGET_GOAL_SIDE_OFFSET);
}

engine::Vector2 AIBehaviorField::get_defensive_box_guard_target(const Player* candidate,
                                                                const Player* carrier) const {
    return get_defensive_goal_lane_guard_target(candidate, carrier);
}

engine::Vector2 AIBehaviorField::get_defensive_goal_lane_guard_target(const Player* candidate,
                                                                      const Player* carrier) const {
    const Goal* own = own_goal_of(candidate);
    const Goal* target = target_goal_of(candidate);
    if (own == nullptr || target == nullptr)
        return carrier != nullptr ? carrier->get_global_position() : engine::Vector2();
    const engine::Vector2 own_center = own->get_center_target_position();
    engine::Vector2 out = unit_from_to(own_center, target->get_center_target_position());
    if (out == engine::Vector2())
        out =
            own_center.x > FIELD_CENTER_X ? engine::Vector2{-1.0, 0.0} : engine::Vector2{1.0, 0.0};
    engine::Vector2 predicted = own_center + out * DEFENSIVE_BOX_GUARD_DEPTH;
    double guard_depth = DEFENSIVE_BOX_GUARD_DEPTH;
    if (carrier != nullptr) {
        predicted = get_predicted_carrier_position_for_defender(candidate, carrier);
        const double carrier_depth = std::abs(predicted.x - own_center.x);
        double desired = std::clamp(carrier_depth * DEFENSIVE_LANE_GUARD_DEPTH_FACTOR,
                                    DEFENSIVE_LANE_GUARD_MIN_DEPTH, DEFENSIVE_BOX_GUARD_MAX_DEPTH);
        if (carrier_depth > CommandMode::PENALTY_AREA_DEPTH + LANE_GUARD_DEEP_CARRIER_EXTRA)
            desired = std::max(desired,
                               CommandMode::PENALTY_AREA_DEPTH + LANE_GUARD_DEEP_MIN_DEPTH_EXTRA);
        // Stay goal-side of the carrier by the buffer, unless that would put him on the line.
        guard_depth =
            std::min(desired, std::max(LANE_GUARD_NEAREST_TO_GOAL,
                                       carrier_depth - DEFENSIVE_LANE_GUARD_CARRIER_BUFFER));
    }
    engine::Vector2 point = get_goal_lane_point_at_depth(own_center, predicted, guard_depth, out);
    point.y = std::clamp(point.y, own_center.y - DEFENSIVE_LANE_GUARD_Y_LIMIT,
                         own_center.y + DEFENSIVE_LANE_GUARD_Y_LIMIT);
    return clamp_to_playable_field(point);
}

engine::Vector2 AIBehaviorField::get_goal_lane_point_at_depth(engine::Vector2 own_goal_center,
                                                              engine::Vector2 predicted,
                                                              double guard_depth,
                                                              engine::Vector2 out_direction) {
    const double carrier_depth = std::abs(predicted.x - own_goal_center.x);
    if (carrier_depth <= 0.001) return own_goal_center + out_direction * guard_depth;
    engine::Vector2 point = own_goal_center + (predicted - own_goal_center) *
                                                  std::clamp(guard_depth / carrier_depth, 0.0, 1.0);
    point.x = own_goal_center.x + out_direction.x * guard_depth;
    return point;
}

engine::Vector2 AIBehaviorField::get_defensive_front_rest_target(const Player* candidate,
                                                                 const Player* carrier) const {
    if (candidate == nullptr) return {};
    const Goal* own = own_goal_of(candidate);
    const Goal* target = target_goal_of(candidate);
    if (own == nullptr || target == nullptr) return candidate->get_global_position();
    const double own_x = own->get_center_target_position().x;
    const double x = own_x + FRONT_REST_PROGRESS * (target->get_center_target_position().x - own_x);
    double y = candidate->formation_position.y;
    if (carrier != nullptr)
        y += (carrier->get_global_position().y - y) * FRONT_REST_CARRIER_Y_SHARE;
    return clamp_to_playable_field({x, y});
}

engine::Vector2 AIBehaviorField::get_defensive_midfield_cover_target(const Player* candidate,
                                                                     const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return {};
    const engine::Vector2 predicted =
        get_predicted_carrier_position_for_defender(candidate, carrier);
    const Goal* own = own_goal_of(candidate);
    if (own == nullptr) return clamp_to_playable_field(predicted);
    const engine::Vector2 own_center = own->get_center_target_position();
    engine::Vector2 cover =
        predicted + unit_from_to(predicted, own_center) * DEFENSIVE_MIDFIELD_COVER_GOAL_SIDE_OFFSET;
    cover.y += (own_center.y - cover.y) * MIDFIELD_COVER_GOAL_Y_SHARE;
    return clamp_to_playable_field(cover);
}

double AIBehaviorField::get_defensive_danger_score(const Player* carrier,
                                                   double distance_to_carrier,
                                                   int pressure_rank) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return 0.0;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 goal_center = own_goal_center_or(owner, carrier_position);
    const double goal_danger =
        1.0 - std::clamp(carrier_position.distance_to(goal_center) / DEFENSIVE_DANGER_GOAL_DISTANCE,
                         0.0, 1.0);
    const double centrality =
        1.0 - std::clamp(std::abs(carrier_position.y - goal_center.y) / 150.0, 0.0, 1.0);
    const double pressure = pressure_rank <= 0 ? 1.0 : pressure_rank == 1 ? 0.66 : 0.22;
    const double gap = ramp(distance_to_carrier, 34.0, 112.0);
    const double fast_carrier = ramp(get_carrier_effective_speed(carrier), 78.0, 36.0);
    const double lane = get_defensive_recovery_lane_pressure(owner, carrier);
    const bool wide_break =
        is_carrier_in_wide_channel(carrier) && (fast_carrier > 0.0 || carrier->sprint_active);
    const bool backline = is_carrier_in_box_protection_zone(owner, carrier);
    const double danger = 0.26 * goal_danger + 0.11 * centrality + 0.18 * pressure + 0.12 * gap +
                          0.12 * fast_carrier + 0.09 * lane + (wide_break ? 0.06 : 0.0) +
                          (backline ? 0.06 : 0.0);
    return std::clamp(danger, 0.0, 1.0);
}

bool AIBehaviorField::should_defensive_support_collapse(const Player* carrier,
                                                        int pressure_rank) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return false;
    if (get_defensive_duty_id(owner, carrier) != DUTY_PRESS) return false;
    if (pressure_rank >= 3) return false;
    if (pressure_rank <= 0) return true;
    const double distance =
        owner->get_global_position().distance_to(carrier->get_global_position());
    if (distance < SUPPORT_COLLAPSE_CLOSE_DISTANCE) return true;
    const bool carrier_breaking =
        get_carrier_effective_speed(carrier) >= DEFENSIVE_FAST_CARRIER_SPEED ||
        carrier->sprint_active || is_carrier_in_wide_channel(carrier);
    return carrier_breaking &&
           (get_defensive_recovery_lane_pressure(owner, carrier) >= 0.3 ||
            get_defensive_danger_score(carrier, distance, pressure_rank) >= 0.5);
}

double AIBehaviorField::get_defensive_spacing_radius() {
    return FRONT_REST_SPACING_RADIUS;
}

double AIBehaviorField::get_defensive_inner_weight() {
    return FRONT_REST_INNER_WEIGHT;
}

double AIBehaviorField::get_defensive_pursuit_urgency(const std::string& duty_id,
                                                      double distance_to_target, int pressure_rank,
                                                      bool support_collapse, double danger) {
    if (duty_id == DUTY_FRONT_REST) return 0.42 + std::min(distance_to_target / 120.0, 0.24);
    if (duty_id != DUTY_PRESS) return 0.0;
    const double rank_term = pressure_rank <= 0   ? 1.1
                             : pressure_rank == 1 ? 1.02
                             : pressure_rank == 2 ? 0.9
                                                  : 0.72;
    const double urgency =
        rank_term + (support_collapse ? 0.12 : 0.0) + danger * 0.22 +
        std::clamp(distance_to_target / DEFENSIVE_PRESS_ATTACK_DISTANCE, 0.55, 1.08) * 0.12;
    return std::clamp(urgency, 0.58, 1.22);
}

double AIBehaviorField::get_progress_from_own_goal(const Player* candidate,
                                                   engine::Vector2 position) {
    const Goal* own = own_goal_of(candidate);
    const Goal* target = target_goal_of(candidate);
    if (own == nullptr || target == nullptr) return 0.5;
    const double own_x = own->get_center_target_position().x;
    const double span = target->get_center_target_position().x - own_x;
    if (std::abs(span) <= 0.001) return 0.5;
    return std::clamp((position.x - own_x) / span, 0.0, 1.0);
}

bool AIBehaviorField::is_carrier_in_wide_channel(const Player* carrier) {
    if (carrier == nullptr) return false;
    const double y = carrier->get_global_position().y;
    return y <= Player::PLAYER_FIELD_Y_MIN + DEFENSIVE_WIDE_CHANNEL_MARGIN ||
           y >= Player::PLAYER_FIELD_Y_MAX - DEFENSIVE_WIDE_CHANNEL_MARGIN;
}

bool AIBehaviorField::is_carrier_in_box_protection_zone(const Player* candidate,
                                                        const Player* carrier) {
    const Goal* own = own_goal_of(candidate);
    if (own == nullptr || carrier == nullptr) return false;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 center = own->get_center_target_position();
    const double depth = std::min(std::abs(carrier_position.x - own->get_global_position().x),
                                  std::abs(carrier_position.x - center.x));
    const double dy = std::abs(carrier_position.y - center.y);
    if (depth <= CommandMode::PENALTY_AREA_DEPTH + BOX_ZONE_DEPTH_EXTRA &&
        dy <= CommandMode::PENALTY_AREA_HALF_HEIGHT + BOX_ZONE_HALF_HEIGHT_EXTRA)
        return true;
    return get_progress_from_own_goal(candidate, carrier_position) <=
               DEFENSIVE_BACKLINE_CONTROL_PROGRESS &&
           depth <= DEFENSIVE_BACKLINE_CONTROL_DEPTH &&
           dy <= DEFENSIVE_BACKLINE_CONTROL_HALF_HEIGHT;
}

double AIBehaviorField::get_defensive_recovery_lane_pressure(const Player* defender,
                                                             const Player* carrier) {
    const Goal* own = own_goal_of(defender);
    if (defender == nullptr || carrier == nullptr || own == nullptr) return 0.0;
    const double distance = Player::get_distance_to_segment(defender->get_global_position(),
                                                            carrier->get_global_position(),
                                                            own->get_center_target_position());
    return 1.0 - std::clamp(distance / DEFENSIVE_RECOVERY_LANE_WIDTH, 0.0, 1.0);
}

double AIBehaviorField::get_carrier_effective_speed(const Player* carrier) {
    if (carrier == nullptr) return 0.0;
    const double moving = carrier->get_velocity().length();
    if (moving > 1.0) return moving;
    return carrier->speed * (carrier->sprint_active
                                 ? carrier->get_sprint_speed_multiplier()
                                 : carrier->get_current_movement_speed_multiplier());
}

engine::Vector2 AIBehaviorField::get_carrier_motion_vector(const Player* carrier) {
    if (carrier == nullptr) return {};
    const engine::Vector2 velocity = carrier->get_velocity();
    if (velocity.length() >= CARRIER_MOVING_SPEED_SHARE * carrier->speed) return velocity;
    // A slow carrier is read from where he means to go before from where he faces.
    if (!carrier->current_carrier_intent_id.empty()) {
        const engine::Vector2 to_target =
            carrier->current_carrier_intent_target - carrier->get_global_position();
        if (to_target.length() > CARRIER_INTENT_TARGET_MIN_DISTANCE)
            return to_target.normalized() * get_carrier_effective_speed(carrier);
    }
    if (carrier->heading != engine::Vector2())
        return carrier->heading.normalized() * get_carrier_effective_speed(carrier);
    return {};
}

engine::Vector2 AIBehaviorField::get_predicted_carrier_position_for_defender(
    const Player* defender, const Player* carrier) {
    if (carrier == nullptr) return {};
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 motion = get_carrier_motion_vector(carrier);
    if (motion == engine::Vector2()) return carrier_position;
    // The farther the defender, the further ahead he aims; a sprinting carrier gets more lead.
    double lead = DEFENSIVE_PURSUIT_LEAD_MIN_SEC;
    if (defender != nullptr) {
        const double reach = std::max(PURSUIT_LEAD_DISTANCE_FLOOR,
                                      defender->speed * defender->get_sprint_speed_multiplier());
        lead = std::clamp(defender->get_global_position().distance_to(carrier_position) / reach *
                              PURSUIT_LEAD_FACTOR,
                          DEFENSIVE_PURSUIT_LEAD_MIN_SEC, DEFENSIVE_PURSUIT_LEAD_MAX_SEC);
    }
    if (carrier->sprint_active)
        lead = std::min(lead + PURSUIT_SPRINT_LEAD_EXTRA_SEC, DEFENSIVE_PURSUIT_LEAD_MAX_SEC);
    return clamp_to_playable_field(carrier_position + motion * lead);
}

engine::Vector2 AIBehaviorField::get_predicted_carrier_position(const Player* carrier) const {
    return get_predicted_carrier_position_for_defender(player.get(), carrier);
}

double AIBehaviorField::get_defensive_gap_opening_speed(const Player* carrier) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return 0.0;
    const engine::Vector2 toward =
        unit_from_to(owner->get_global_position(), carrier->get_global_position());
    return (carrier->get_velocity() - owner->get_velocity()).dot(toward);
}

bool AIBehaviorField::is_defender_trailing_carrier(const Player* carrier) const {
    const Player* owner = player.get();
    const Goal* own = own_goal_of(owner);
    if (own == nullptr || carrier == nullptr) return false;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 attack_direction =
        unit_from_to(carrier_position, own->get_center_target_position());
    if (attack_direction == engine::Vector2()) return false;
    return (owner->get_global_position() - carrier_position).dot(attack_direction) <
           -TRAILING_MARGIN;
}

// Brains ---------------------------------------------------------------------------------------

engine::Dictionary AIBehaviorField::evaluate_carrier_intent() {
    return carrier_intent_brain.evaluate(player.get(), ball.get());
}

engine::Dictionary AIBehaviorField::evaluate_off_ball_intent() {
    return off_ball_intent_brain.evaluate(player.get(), ball.get());
}

engine::Dictionary AIBehaviorField::evaluate_carrier_decision() {
    const engine::Dictionary decision = evaluate_carrier_intent();
    Player* owner = player.get();
    if (owner == nullptr) return decision;
    if (decision.empty()) {
        owner->clear_current_carrier_intent();
    } else {
        owner->set_current_carrier_intent(decision);
    }
    return decision;
}

bool AIBehaviorField::offer_cpu_attack(const std::vector<std::string>& preferred_actions,
                                       const engine::Dictionary& context) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    return command_mode->perform_cpu_attack_action(player.get(), preferred_actions, context);
}

// AI sprint ------------------------------------------------------------------------------------

bool AIBehaviorField::should_request_ai_sprint(engine::Vector2 steering_force) const {
    if (steering_force.length() < AI_SPRINT_MIN_STEERING) return false;
    const Player* owner = player.get();
    if (owner == nullptr || !owner->is_active_for_play()) return false;
    if (owner->has_command_run()) return false;
    // A sprint the AI already runs may go on where a new one could not start.
    const bool sprinting_for_ai =
        owner->sprint_active && owner->sprint_source == Player::SPRINT_SOURCE_AI;
    if (!owner->can_start_sprint(Player::SPRINT_SOURCE_AI) && !sprinting_for_ai) return false;
    if (is_sprint_cut_off_by_boundary(steering_force)) return false;
    const Ball* match_ball = ball.get();
    if (owner->has_ball()) return should_sprint_as_carrier(steering_force);
    if (is_ball_carried_by_teammate()) return should_sprint_off_ball();
    if (is_ball_possessed_by_opponent()) return should_sprint_on_defense(steering_force);
    if (match_ball != nullptr && match_ball->carrier.get() == nullptr)
        return should_sprint_to_loose_ball();
    return false;
}

bool AIBehaviorField::should_sprint_as_carrier(engine::Vector2 /*steering_force*/) const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    const engine::Dictionary& payload = owner->current_carrier_intent_payload;
    if (payload.empty()) return false;
    const std::string intent_id = payload.get(KEY_INTENT_ID).as_string();
    static const char* const SPRINTING_INTENTS[] = {
        "force_depth", "wide_drive_left", "wide_drive_right", "shoot_window", "cross_setup"};
    if (std::none_of(std::begin(SPRINTING_INTENTS), std::end(SPRINTING_INTENTS),
                     [&](const char* id) { return intent_id == id; }))
        return false;
    const engine::Vector2 position = owner->get_global_position();
    if (position.distance_to(payload.get(KEY_MOVE_TARGET).as_vector2(position)) <
        CARRIER_SPRINT_MIN_TARGET_DISTANCE)
        return false;
    const engine::Dictionary context = get_sprint_context_from_payload(payload);
    // Under heavy pressure a carrier keeps the ball close, unless he runs into a shot.
    if (context.get(CONTEXT_CARRIER_PRESSURE).as_real() > CARRIER_SPRINT_MAX_PRESSURE &&
        intent_id != "shoot_window")
        return false;
    if (payload.get(KEY_TOTAL).as_real(0.0) < CARRIER_SPRINT_MIN_TOTAL) return false;
    return owner->can_afford_ai_sprint(context, CARRIER_SPRINT_EXPECTED_SEC);
}

bool AIBehaviorField::should_sprint_off_ball() const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    const engine::Dictionary& payload = owner->current_off_ball_intent_payload;
    if (payload.empty()) return false;
    const std::string style = payload.get(KEY_ARRIVAL_STYLE).as_string("jog");
    if (style != "sprint" && style != "hold_or_sprint") return false;
    const engine::Vector2 position = owner->get_global_position();
    if (position.distance_to(payload.get(KEY_TARGET_POSITION).as_vector2(position)) <
        OFF_BALL_SPRINT_MIN_TARGET_DISTANCE)
        return false;
    const double total = payload.get(KEY_TOTAL).as_real(0.0);
    if (total < OFF_BALL_SPRINT_MIN_TOTAL) return false;
    const engine::Dictionary context = get_sprint_context_from_payload(payload);
    // A run only a through pass can find is worth the guts when that pass is on.
    if (!context.get(KEY_CARRIER_CAN_THROUGH_PASS).as_bool(false) &&
        total < OFF_BALL_SPRINT_UNSUPPORTED_MIN_TOTAL)
        return false;
    if (owner->spirit / std::max(1.0, owner->max_spirit) < OFF_BALL_SPRINT_MIN_GUTS_RATIO)
        return false;
    return owner->can_afford_ai_sprint(context, OFF_BALL_SPRINT_EXPECTED_SEC);
}

bool AIBehaviorField::should_sprint_to_loose_ball() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr || match_ball->carrier.get() != nullptr)
        return false;
    // A shot in flight is the keeper's business, not a race.
    if (dynamic_cast<const BallStateFreeform*>(match_ball->get_current_state()) == nullptr)
        return false;
    if (owner->get_global_position().distance_to(match_ball->get_global_position()) <
        LOOSE_BALL_SPRINT_MIN_DISTANCE)
        return false;
    if (!is_nearest_active_player_to_ball()) return false;
    engine::Dictionary context;
    context.set(Player::SPRINT_CONTEXT_SCORE_DELTA, owner->get_score_delta_for_self())
        .set(Player::SPRINT_CONTEXT_TIME_LEFT_RATIO, owner->get_match_time_left_ratio());
    return owner->can_afford_ai_sprint(context, LOOSE_BALL_SPRINT_EXPECTED_SEC);
}

bool AIBehaviorField::should_sprint_on_defense(engine::Vector2 /*steering_force*/) const {
    const Player* owner = player.get();
    const Player* carrier = get_opponent_ball_carrier();
    if (owner == nullptr || carrier == nullptr) return false;
    const std::string duty_id = get_defensive_duty_id(owner, carrier);
    if (duty_id != DUTY_PRESS) return should_sprint_to_defensive_structure(duty_id, carrier);
    const double distance =
        owner->get_global_position().distance_to(carrier->get_global_position());
    const int rank = get_defensive_pressure_rank(carrier);
    const double least_distance =
        rank == 0 ? DEFENSIVE_PRESS_COMMIT_DISTANCE : DEFENSIVE_SPRINT_MIN_DISTANCE;
    if (distance < least_distance || distance > DEFENSIVE_SPRINT_MAX_DISTANCE) return false;

    const double danger = get_defensive_danger_score(carrier, distance, rank);
    const double carrier_speed = get_carrier_effective_speed(carrier);
    const bool fast = carrier_speed >= DEFENSIVE_FAST_CARRIER_SPEED;
    const double gap_opening = get_defensive_gap_opening_speed(carrier);
    const bool trailing = is_defender_trailing_carrier(carrier);
    const double lane = get_defensive_recovery_lane_pressure(owner, carrier);
    const bool wide_break = is_carrier_in_wide_channel(carrier) &&
                            (fast || carrier->sprint_active || gap_opening > 0.0);
    const bool speed_mismatch = carrier_speed > SPEED_MISMATCH_SHARE * owner->speed &&
                                distance > SPEED_MISMATCH_MIN_DISTANCE;

    const bool primary =
        rank == 0 &&
        (distance > DEFENSIVE_PRESS_COMMIT_DISTANCE || gap_opening > PRIMARY_GAP_OPENING_MIN ||
         trailing || fast || speed_mismatch || danger >= DEFENSIVE_SPRINT_DANGER_THRESHOLD);
    const bool support = rank == 1 && distance > SUPPORT_SPRINT_MIN_DISTANCE &&
                         (danger >= DEFENSIVE_SPRINT_DANGER_THRESHOLD ||
                          lane >= SUPPORT_SPRINT_MIN_LANE || wide_break || speed_mismatch);
    const bool recovery =
        rank == 2 && distance > RECOVERY_SPRINT_MIN_DISTANCE &&
        (danger >= RECOVERY_SPRINT_MIN_DANGER || lane >= RECOVERY_SPRINT_MIN_LANE || wide_break);
    const bool midfield_wide = owner->role == PlayerRole::MIDFIELD &&
                               distance > MIDFIELD_WIDE_SPRINT_MIN_DISTANCE &&
                               (wide_break || lane >= MIDFIELD_WIDE_SPRINT_MIN_LANE);
    if (!primary && !support && !recovery && !midfield_wide) return false;

    const double expected_sec = rank == 0   ? PRESS_SPRINT_EXPECTED_SEC_BY_RANK[0]
                                : rank == 1 ? PRESS_SPRINT_EXPECTED_SEC_BY_RANK[1]
                                            : PRESS_SPRINT_EXPECTED_SEC_BY_RANK[2];
    engine::Dictionary context;
    context.set(Player::SPRINT_CONTEXT_SCORE_DELTA, owner->get_score_delta_for_self())
        .set(Player::SPRINT_CONTEXT_TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(CONTEXT_CARRIER_PRESSURE, danger);
    return owner->can_afford_ai_sprint(context, expected_sec);
}

bool AIBehaviorField::should_sprint_to_defensive_structure(const std::string& duty_id,
                                                           const Player* carrier) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return false;
    // The forward resting high for the counter saves his legs.
    if (duty_id != DUTY_BOX_GUARD && duty_id != DUTY_MIDFIELD_COVER) return false;
    const engine::Vector2 position = owner->get_global_position();
    const double target_distance =
        position.distance_to(get_defensive_movement_target_for_player(owner, carrier));
    if (target_distance < DEFENSIVE_STRUCTURE_SPRINT_MIN_TARGET_DISTANCE) return false;
    const double distance = position.distance_to(carrier->get_global_position());
    const int rank = get_defensive_pressure_rank(carrier);
    const double danger = get_defensive_danger_score(carrier, distance, rank);
    const bool carrier_fast =
        get_carrier_effective_speed(carrier) >= DEFENSIVE_FAST_CARRIER_SPEED ||
        carrier->sprint_active;
    const double lane = get_defensive_recovery_lane_pressure(owner, carrier);
    const bool backline_danger =
        duty_id == DUTY_BOX_GUARD && is_carrier_in_box_protection_zone(owner, carrier);
    const bool midfield_lane_gap =
        duty_id == DUTY_MIDFIELD_COVER && lane < MIDFIELD_LANE_GAP_MAX_LANE &&
        (carrier_fast || danger >= DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD);
    if (!backline_danger && !midfield_lane_gap && !carrier_fast &&
        danger < DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD)
        return false;
    const double expected_sec = std::clamp(
        target_distance / std::max(1.0, owner->speed * owner->get_sprint_speed_multiplier()),
        STRUCTURE_SPRINT_MIN_EXPECTED_SEC, STRUCTURE_SPRINT_MAX_EXPECTED_SEC);
    engine::Dictionary context;
    context.set(Player::SPRINT_CONTEXT_SCORE_DELTA, owner->get_score_delta_for_self())
        .set(Player::SPRINT_CONTEXT_TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(CONTEXT_CARRIER_PRESSURE, danger);
    return owner->can_afford_ai_sprint(context, expected_sec);
}

bool AIBehaviorField::is_sprint_cut_off_by_boundary(engine::Vector2 steering_force) const {
    const Player* owner = player.get();
    if (owner == nullptr) return true;
    const engine::Vector2 direction = steering_force.normalized();
    if (direction == engine::Vector2()) return true;
    const engine::Vector2 projected =
        owner->get_global_position() + direction * owner->speed *
                                           owner->get_sprint_speed_multiplier() *
                                           AI_SPRINT_BOUNDARY_LOOKAHEAD_SEC;
    return (direction.x < 0.0 && projected.x < Player::PLAYER_FIELD_X_MIN) ||
           (direction.x > 0.0 && projected.x > Player::PLAYER_FIELD_X_MAX) ||
           (direction.y < 0.0 && projected.y < Player::PLAYER_FIELD_Y_MIN) ||
           (direction.y > 0.0 && projected.y > Player::PLAYER_FIELD_Y_MAX);
}

bool AIBehaviorField::is_nearest_active_player_to_ball() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return false;
    const engine::Node* parent = owner->get_parent();
    if (parent == nullptr) return false;
    const engine::Vector2 ball_position = match_ball->get_global_position();
    const double own = owner->get_global_position().distance_squared_to(ball_position);
    for (engine::Node* child : parent->get_children()) {
        const auto* other = dynamic_cast<const Player*>(child);
        if (other == nullptr || other == owner || !other->is_active_for_play()) continue;
        // A tie does not disqualify: both may race for it.
        if (other->get_global_position().distance_squared_to(ball_position) < own) return false;
    }
    return true;
}

engine::Dictionary AIBehaviorField::get_sprint_context_from_payload(
    const engine::Dictionary& payload) const {
    const Player* owner = player.get();
    const engine::Dictionary summary = payload.get(KEY_CONTEXT_SUMMARY).as_dictionary();
    const int own_delta = owner != nullptr ? owner->get_score_delta_for_self() : 0;
    const double own_ratio = owner != nullptr ? owner->get_match_time_left_ratio() : 1.0;
    engine::Dictionary context;
    context
        .set(Player::SPRINT_CONTEXT_SCORE_DELTA,
             summary.get(Player::SPRINT_CONTEXT_SCORE_DELTA).as_int(own_delta))
        .set(Player::SPRINT_CONTEXT_TIME_LEFT_RATIO,
             std::clamp(summary.get(Player::SPRINT_CONTEXT_TIME_LEFT_RATIO).as_real(own_ratio), 0.0,
                        1.0))
        .set(CONTEXT_CARRIER_PRESSURE,
             std::clamp(summary.get(CONTEXT_CARRIER_PRESSURE).as_real(0.0), 0.0, 1.0))
        .set(KEY_CARRIER_CAN_THROUGH_PASS,
             summary.get(KEY_CARRIER_CAN_THROUGH_PASS).as_bool(false));
    return context;
}

// Carrier decisions ----------------------------------------------------------------------------

void AIBehaviorField::perform_ai_decisions() {
    Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return;
    if (should_defer_carrier_decision_to_human()) return;
    if (match_ball->carrier.get() != owner) return;
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return;
    const engine::Vector2 target = goal->get_center_target_position();
    const engine::Dictionary decision = evaluate_carrier_decision();
    const engine::Dictionary context = build_attack_context(target, decision);
    if (try_perform_carrier_recommended_action(decision, context)) return;

    double shot_probability = SHOT_PROBABILITY;
    const GameManager* manager = GameManager::instance();
    // The human's own CPU teammates leave the shooting to him.
    if (manager != nullptr && owner->country == manager->player_setup[0])
        shot_probability /= HUMAN_SIDE_SHOT_DIVISOR;
    shot_probability = get_shot_decision_probability(context, shot_probability);
    if (owner->get_global_position().distance_to(target) < SHOT_DISTANCE &&
        next_random_float() < shot_probability) {
        owner->face_towards_target_goal();
        std::vector<std::string> preferred = {ACTION_SHOOT};
        if (context.get(CONTEXT_SHOT_ANGLE_QUALITY).as_real(1.0) < POOR_SHOT_ANGLE_QUALITY &&
            !should_block_forward_carrier_pass(context))
            preferred = {ACTION_SHOOT, ACTION_PASS, ACTION_ONE_TWO};
        if (!offer_cpu_attack(preferred, context)) switch_to_plain_shot(*goal);
        return;
    }
    if (next_random_float() < get_pass_decision_probability(context, PASS_PROBABILITY) &&
        should_consider_carrier_pass(context)) {
        if (!offer_cpu_attack({ACTION_PASS, ACTION_ONE_TWO}, context))
            owner->switch_state(Player::State::PASSING);
    }
}

void AIBehaviorField::switch_to_plain_shot(const Goal& goal) {
    Player* owner = player.get();
    const engine::Vector2 direction =
        (goal.get_random_target_position() - owner->get_global_position()).normalized();
    owner->switch_state(
        Player::State::SHOOTING,
        PlayerStateData::build().set_shot_power(owner->power).set_shot_direction(direction));
}

engine::Dictionary AIBehaviorField::build_attack_context(
    engine::Vector2 target, const engine::Dictionary& carrier_decision) const {
    engine::Dictionary context;
    const Player* owner = player.get();
    if (owner == nullptr) return context;
    const double distance = owner->get_global_position().distance_to(target);
    const int pressure_count = get_nearby_opponents_count();
    const Player* best = get_best_context_pass_target();
    context.set(CONTEXT_DISTANCE_TO_GOAL, distance)
        .set(CONTEXT_PRESSURE_COUNT, pressure_count)
        .set(CONTEXT_SCORE_DELTA, get_score_delta())
        .set(CONTEXT_TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(CONTEXT_PASS_LANE_RISK, estimate_pass_lane_risk())
        .set(CONTEXT_BEST_PASS_TARGET_INTENT,
             best != nullptr ? best->current_off_ball_intent_id : std::string())
        .set(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE,
             best != nullptr ? engine::round_to_step(best->current_off_ball_intent_score, 0.01)
                             : 0.0)
        .set(CONTEXT_HAS_FORWARD_TEAMMATE,
             get_forward_teammate_count(get_attack_forward_direction()) > 0)
        .set(CONTEXT_KEEPER_POSITION_ERROR, estimate_keeper_position_error(target))
        .set(CONTEXT_SHOT_PRESSURE,
             std::clamp(1.0 - distance / SHOT_DISTANCE, 0.0, 1.0) +
                 std::min(SHOT_PRESSURE_CROWD_MAX, SHOT_PRESSURE_PER_OPPONENT * pressure_count));
    if (const CommandMode* command_mode = CommandMode::instance())
        context.set(CONTEXT_SHOT_ANGLE_QUALITY, command_mode->estimate_shot_angle_quality(owner));
    if (!carrier_decision.empty()) {
        const engine::Dictionary summary =
            carrier_decision.get(KEY_CONTEXT_SUMMARY).as_dictionary();
        context.set(CONTEXT_CARRIER_INTENT, carrier_decision.get(KEY_INTENT_ID).as_string())
            .set(CONTEXT_CARRIER_PRESSURE, summary.get(CONTEXT_CARRIER_PRESSURE).as_real(0.0));
        // The brain's own snapshot counts the teammates ahead too; its view wins.
        if (summary.has(CONTEXT_HAS_FORWARD_TEAMMATE))
            context.set(CONTEXT_HAS_FORWARD_TEAMMATE,
                        summary.get(CONTEXT_HAS_FORWARD_TEAMMATE).as_bool());
    }
    return context;
}

bool AIBehaviorField::try_perform_carrier_recommended_action(
    const engine::Dictionary& carrier_decision, const engine::Dictionary& context) {
    const engine::Dictionary action = carrier_decision.get(KEY_ACTION).as_dictionary();
    const std::string type = action.get(KEY_ACTION_TYPE).as_string();
    if (type == ACTION_PASS) return try_perform_carrier_pass(action, context);
    if (type == ACTION_SHOOT) return try_perform_carrier_shot(action, context);
    return false;
}

bool AIBehaviorField::try_perform_carrier_pass(const engine::Dictionary& action,
                                               const engine::Dictionary& context) {
    Player* owner = player.get();
    if (owner == nullptr) return false;
    const Player* receiver = action.get(KEY_ACTION_TARGET).as_object<Player>();
    if (receiver == nullptr || receiver == owner || !receiver->is_active_for_play() ||
        receiver->country != owner->country)
        return false;
    if (action.get(KEY_TRIGGER_SCORE).as_real(0.0) < RECOMMENDED_PASS_MIN_TRIGGER_SCORE)
        return false;
    if (should_block_forward_carrier_pass(context)) return false;
    engine::Dictionary pass_context = context.duplicate(true);
    pass_context.set(CONTEXT_TARGET, receiver)
        .set(CONTEXT_TARGET_POSITION,
             action.get(KEY_TARGET_POSITION).as_vector2(receiver->get_global_position()));
    add_route_override(pass_context, CONTEXT_ROUTE_HEIGHT_VELOCITY, action);
    add_route_override(pass_context, CONTEXT_ROUTE_CUT_DIFFICULTY, action);
    add_route_override(pass_context, CONTEXT_ROUTE_SPEED_MULTIPLIER, action);
    // The plain passing state picks its own receiver.
    if (!offer_cpu_attack({ACTION_PASS, ACTION_ONE_TWO}, pass_context))
        owner->switch_state(Player::State::PASSING);
    return true;
}

bool AIBehaviorField::try_perform_carrier_shot(const engine::Dictionary& action,
                                               const engine::Dictionary& context) {
    const Player* owner = player.get();
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return false;
    if (action.get(KEY_TRIGGER_SCORE).as_real(0.0) < RECOMMENDED_SHOT_MIN_TRIGGER_SCORE)
        return false;
    if (owner->get_global_position().distance_to(goal->get_center_target_position()) >
        SHOT_DISTANCE + RECOMMENDED_SHOT_EXTRA_RANGE)
        return false;
    if (!offer_cpu_attack({ACTION_SHOOT}, context)) switch_to_plain_shot(*goal);
    return true;
}

void AIBehaviorField::add_route_override(engine::Dictionary& pass_context, const char* key,
                                         const engine::Dictionary& action) {
    if (!action.has(key)) return;
    const double value = action.get(key).as_real(-1.0);
    if (value >= 0.0) pass_context.set(key, value);
}

bool AIBehaviorField::should_consider_carrier_pass(const engine::Dictionary& context) const {
    if (should_block_forward_carrier_pass(context) || !has_teammate_in_view()) return false;
    return has_opponents_nearby() || has_high_value_intent_pass_option(context);
}

bool AIBehaviorField::should_block_forward_carrier_pass(const engine::Dictionary& context) const {
    const Player* owner = player.get();
    // A forward alone up front keeps the ball or shoots.
    return owner != nullptr && owner->role == PlayerRole::OFFENSE &&
           !has_forward_teammate_for_context(context);
}

bool AIBehaviorField::has_forward_teammate_for_context(const engine::Dictionary& context) const {
    if (context.has(CONTEXT_HAS_FORWARD_TEAMMATE))
        return context.get(CONTEXT_HAS_FORWARD_TEAMMATE).as_bool();
    return get_forward_teammate_count(get_attack_forward_direction()) > 0;
}

bool AIBehaviorField::has_high_value_intent_pass_option(const engine::Dictionary& context) {
    const std::string intent = context.get(CONTEXT_BEST_PASS_TARGET_INTENT).as_string();
    // Recycling or resting runs are no reason to give up the ball.
    if (intent.empty() || intent == "recycle_option" || intent == "rest_defense") return false;
    return context.get(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE).as_real(0.0) >=
           HIGH_VALUE_INTENT_PASS_SCORE;
}

bool AIBehaviorField::should_defer_carrier_decision_to_human() const {
    const Player* owner = player.get();
    return owner != nullptr && owner->should_transfer_possession_to_human();
}

bool AIBehaviorField::has_teammate_in_view() const {
    const engine::Area* area = teammate_detection_area.get();
    const Player* owner = player.get();
    if (area == nullptr || owner == nullptr) return false;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other != nullptr && other != owner && other->is_active_for_play() &&
            other->country == owner->country)
            return true;
    }
    return false;
}

double AIBehaviorField::get_shot_decision_probability(const engine::Dictionary& context,
                                                      double base_probability) const {
    const double time_left = get_context_time_left_ratio(context);
    const int score_delta = int(context.get(CONTEXT_SCORE_DELTA).as_int(0));
    const double angle = std::clamp(context.get(CONTEXT_SHOT_ANGLE_QUALITY).as_real(1.0), 0.0, 1.0);
    const double pressure = std::clamp(context.get(CONTEXT_SHOT_PRESSURE).as_real(0.0), 0.0, 1.0);
    const double keeper_error =
        std::clamp(context.get(CONTEXT_KEEPER_POSITION_ERROR).as_real(0.0), 0.0, 1.0);
    double probability = base_probability;
    if (score_delta < 0 && time_left < TRAILING_LATE_WINDOW) {
        probability += get_late_match_urgency(score_delta, time_left, TRAILING_LATE_WINDOW) * 0.36;
    } else if (score_delta > 0 && time_left < LEADING_LATE_WINDOW) {
        probability -= get_late_match_urgency(score_delta, time_left, LEADING_LATE_WINDOW) * 0.16;
    }
    probability += pressure * 0.08 + keeper_error * 0.06;
    if (angle < POOR_SHOT_ANGLE_QUALITY)
        probability *= 0.35 + 0.65 * angle / POOR_SHOT_ANGLE_QUALITY;
    return std::clamp(probability, 0.02, 0.92);
}

double AIBehaviorField::get_pass_decision_probability(const engine::Dictionary& context,
                                                      double base_probability) const {
    static const char* const ATTACKING_RUNS[] = {
        "box_crash",           "near_post_run",       "far_post_run",     "penalty_spot_attack",
        "shoulder_run",        "diagonal_run",        "left_channel_run", "right_channel_run",
        "wide_isolation_left", "wide_isolation_right"};
    const double time_left = get_context_time_left_ratio(context);
    const int score_delta = int(context.get(CONTEXT_SCORE_DELTA).as_int(0));
    const int64_t pressure_count = context.get(CONTEXT_PRESSURE_COUNT).as_int(0);
    const double lane_risk = std::clamp(context.get(CONTEXT_PASS_LANE_RISK).as_real(0.5), 0.0, 1.0);
    const double intent_score =
        std::clamp(context.get(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE).as_real(0.0), 0.0, 100.0);
    const std::string intent = context.get(CONTEXT_BEST_PASS_TARGET_INTENT).as_string();
    double probability = base_probability + double(std::min<int64_t>(pressure_count, 3)) * 0.035 +
                         (1.0 - lane_risk) * 0.04 + intent_score * 0.0011;
    if (std::any_of(std::begin(ATTACKING_RUNS), std::end(ATTACKING_RUNS),
                    [&](const char* id) { return intent == id; }))
        probability += 0.055;
    if (score_delta < 0 && time_left < TRAILING_LATE_WINDOW) {
        probability += get_late_match_urgency(score_delta, time_left, TRAILING_LATE_WINDOW) * 0.12;
    } else if (score_delta > 0 && time_left < LEADING_LATE_WINDOW) {
        probability += (1.0 - lane_risk) * 0.05;
    }
    if (lane_risk > RISKY_LANE) probability -= (lane_risk - RISKY_LANE) * 0.2;
    return std::clamp(probability, 0.01, 0.65);
}

double AIBehaviorField::get_context_time_left_ratio(const engine::Dictionary& context) const {
    if (context.has(CONTEXT_TIME_LEFT_RATIO))
        return std::clamp(context.get(CONTEXT_TIME_LEFT_RATIO).as_real(1.0), 0.0, 1.0);
    if (context.has(CONTEXT_TIME_LEFT) && context.has(CONTEXT_MATCH_DURATION))
        return std::clamp(context.get(CONTEXT_TIME_LEFT).as_real() /
                              std::max(1.0, context.get(CONTEXT_MATCH_DURATION).as_real()),
                          0.0, 1.0);
    const Player* owner = player.get();
    return owner != nullptr ? owner->get_match_time_left_ratio() : 1.0;
}

double AIBehaviorField::get_late_match_urgency(int score_delta, double time_left_ratio,
                                               double late_window) {
    const double score_pressure = std::clamp(double(std::abs(score_delta)), 1.0, 3.0) / 3.0;
    const double clock_pressure =
        std::clamp((late_window - time_left_ratio) / std::max(0.01, late_window), 0.0, 1.0);
    return std::clamp(clock_pressure * (0.65 + score_pressure), 0.0, 1.0);
}

int AIBehaviorField::get_nearby_opponents_count() const {
    const engine::Area* area = opponent_detection_area.get();
    const Player* owner = player.get();
    if (area == nullptr || owner == nullptr) return 0;
    int count = 0;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other != nullptr && other->is_active_for_play() && other->country != owner->country)
            ++count;
    }
    return count;
}

int AIBehaviorField::get_score_delta() const {
    const Player* owner = player.get();
    return owner != nullptr ? owner->get_score_delta_for_self() : 0;
}

double AIBehaviorField::estimate_pass_lane_risk() const {
    const Player* owner = player.get();
    const Player* best = get_best_context_pass_target();
    if (owner == nullptr || best == nullptr) return 1.0;
    const engine::Vector2 start = owner->get_global_position();
    const engine::Vector2 end = best->get_global_position();
    const double lane_length = std::max(1.0, start.distance_to(end));
    double risk = 0.0;
    const engine::Area* area = opponent_detection_area.get();
    if (area == nullptr) return risk;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other == nullptr || !other->is_active_for_play() || other->country == owner->country)
            continue;
        const engine::Vector2 at = other->get_global_position();
        if (Player::get_distance_to_segment(at, start, end) > PASS_LANE_HALF_WIDTH) continue;
        // An opponent halfway along the lane is the surest cut.
        const double centrality = 1.0 - std::abs(start.distance_to(at) / lane_length - 0.5) * 2.0;
        risk = std::max(risk, std::clamp(0.55 + centrality * 0.45, 0.0, 1.0));
    }
    return risk;
}

Player* AIBehaviorField::get_best_context_pass_target() const {
    const Player* owner = player.get();
    if (owner == nullptr) return nullptr;
    const std::vector<Player*> candidates = owner->get_pass_target_candidates();
    return candidates.empty() ? nullptr : candidates.front();
}

double AIBehaviorField::get_attack_forward_direction() const {
    const Player* owner = player.get();
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return 1.0;
    return goal->get_center_target_position().x > owner->get_global_position().x ? 1.0 : -1.0;
}

int AIBehaviorField::get_forward_teammate_count(double forward) const {
    const Player* owner = player.get();
    const engine::Node* parent = owner != nullptr ? owner->get_parent() : nullptr;
    if (parent == nullptr) return 0;
    const double own_x = owner->get_global_position().x;
    int count = 0;
    for (engine::Node* child : parent->get_children()) {
        const auto* mate = dynamic_cast<const Player*>(child);
        if (mate == nullptr || mate == owner || !mate->is_active_for_play() ||
            mate->country != owner->country || mate->role == PlayerRole::GOALIE)
            continue;
        if ((mate->get_global_position().x - own_x) * forward > CARRIER_FORWARD_PASS_MIN_AHEAD)
            ++count;
    }
    return count;
}

double AIBehaviorField::estimate_keeper_position_error(engine::Vector2 target) const {
    const Player* keeper = get_target_keeper();
    if (keeper == nullptr) return 0.0;
    return std::clamp(keeper->get_global_position().distance_to(target) / KEEPER_ERROR_SCALE, 0.0,
                      1.0);
}

Player* AIBehaviorField::get_target_keeper() const {
    const Player* owner = player.get();
    const engine::Node* parent = owner != nullptr ? owner->get_parent() : nullptr;
    if (parent == nullptr) return nullptr;
    for (engine::Node* child : parent->get_children()) {
        auto* other = dynamic_cast<Player*>(child);
        if (other != nullptr && other->is_active_for_play() && other->country != owner->country &&
            other->role == PlayerRole::GOALIE)
            return other;
    }
    return nullptr;
}

}  // namespace game
