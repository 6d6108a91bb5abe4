// The outfield behaviour's tick and steering: the tick period, the movement of one tick,
// the steering sources but the defensive pursuit, and the consultation of the brains.
#include "game/scenes/characters/ai/ai_behavior_field.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

// The 0.0 default lets a profile leave an intent out: it then adds no bias to the attack target.
double intent_weight(const engine::Dictionary& intents, const char* id) {
    return intents.get(id).as_real(0.0);
}

}  // namespace

// The period is chosen anew on each call, so when an opponent wins the ball the time already
// waited counts against the defensive period at once.
void AIBehaviorField::process_ai() {
    run_tick_if_due(get_current_ai_tick_frequency());
}

int64_t AIBehaviorField::get_current_ai_tick_frequency() const {
    return is_ball_possessed_by_opponent() ? DEFENSIVE_AI_TICK_FREQUENCY
                                           : DURATION_AI_TICK_FREQUENCY;
}

// Chooses the steering sources by who has the ball, then settles sprint and velocity from their
// limited sum. The carrier and off-ball intents exclude each other: having the ball clears the
// off-ball one, and not having it clears the carrier one, so no stale intent outlives a change of
// possession.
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
                engine::Clock::play_msec() > owner->current_off_ball_intent_until_msec)
                owner->clear_current_off_ball_intent();
            force += get_onduty_steering_force();
            // A duty force of length 1 or more already fills the limit below, so the weaker
            // sources are asked only when it leaves room.
            if (force.length_squared() < 1.0) {
                if (opponent_ball) {
                    // The pull home comes in only when the pursuit gives almost nothing, a length
                    // below about 0.03; otherwise it would drag a defender off his duty.
                    if (force.length_squared() < 0.001) force += get_spawn_steering_force();
                } else if (match_ball->carrier.get() == nullptr) {
                    // These two work against each other: the first draws him to the ball, the
                    // second pushes him off it when teammates already crowd it.
                    force += get_ball_proximity_steering_force();
                    force += get_density_around_ball_steering_force();
                }
                // A carrier who is neither (sent off): nothing more.
            }
        }
    }
    // Summed sources can exceed 1, for instance 0.9 and 0.8 in the same direction give 1.7. The
    // limit must come before the sprint test and the velocity, or he would run faster than his
    // speed allows.
    force = force.limit_length(1.0);
    if (should_request_ai_sprint(force)) {
        owner->request_sprint_from_ai(Player::AI_SPRINT_REQUEST_TTL_MS);
    } else {
        // Each tick that gets this far either asks for the sprint or withdraws it, and it
        // withdraws only under the AI's own source name.
        owner->stop_sprint_for_source(Player::SPRINT_SOURCE_AI, "ai_no_intent");
    }
    owner->set_velocity(force * owner->speed * owner->get_current_movement_speed_multiplier());
}

// Steers the carrier to the brain's move target, or to his attack target when the decision is
// empty or names none. The player is used unchecked, so callers must have made sure that he
// exists, as perform_ai_movement() does.
engine::Vector2 AIBehaviorField::get_carrier_steering_force() {
    engine::Vector2 target = get_carrier_attack_target();
    double spacing_radius = CARRIER_DEFAULT_SPACING_RADIUS;
    double urgency = CARRIER_DEFAULT_URGENCY;
    const engine::Dictionary decision = evaluate_carrier_decision();
    if (!decision.empty()) {
        // Each value falls back to its default separately, so a decision may set only some of
        // them.
        target = decision.get(intent_record::MOVE_TARGET).as_vector2(target);
        spacing_radius = decision.get(intent_record::SPACING_RADIUS).as_real(spacing_radius);
        urgency = decision.get(intent_record::URGENCY).as_real(urgency);
    }
    // The weight rises from the arrival weight inside the spacing radius to 1.0 at its outer edge,
    // which slows him as he nears the target.
    const double weight = get_bicircular_weight(player->get_global_position(), target,
                                                spacing_radius, ARRIVAL_INNER_WEIGHT,
                                                spacing_radius + CARRIER_OUTER_RADIUS_EXTRA, 1.0);
    return direction_to(target) * std::clamp(weight * urgency, 0.0, CARRIER_FORCE_MAX);
}

// Steers a player whose teammate has the ball to the target of his off-ball intent, and falls back
// to the formation shape when the brain has none. It needs an existing player, like the carrier's
// steering.
engine::Vector2 AIBehaviorField::get_off_ball_intent_steering_force() {
    const engine::Dictionary decision = evaluate_off_ball_intent();
    if (decision.empty()) {
        player->clear_current_off_ball_intent();
        return get_assist_formation_steering_force();
    }
    player->set_current_off_ball_intent(decision);
    const engine::Vector2 position = player->get_global_position();
    // Without a target his own position stands in, which makes the direction zero, so he stays
    // where he is.
    const engine::Vector2 target =
        decision.get(command_context::TARGET_POSITION).as_vector2(position);
    const double spacing_radius =
        decision.get(intent_record::SPACING_RADIUS).as_real(OFF_BALL_DEFAULT_SPACING_RADIUS);
    const engine::Vector2 direction = direction_to(target);
    if (direction == engine::Vector2()) return {};
    const double urgency = get_off_ball_arrival_urgency(
        decision.get(intent_record::ARRIVAL_STYLE).as_string("jog"), position.distance_to(target));
    const double weight =
        get_bicircular_weight(position, target, spacing_radius, ARRIVAL_INNER_WEIGHT,
                              spacing_radius + OFF_BALL_OUTER_RADIUS_EXTRA, 1.0);
    // The urgency can exceed 1: a sprint's 1.25 reaches full force from a weight of 0.8 on and is
    // cut to 1.0 above that.
    return direction * std::clamp(weight * urgency, 0.0, 1.0);
}

engine::Vector2 AIBehaviorField::get_assist_formation_steering_force() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    const Player* carrier = match_ball != nullptr ? match_ball->carrier.get() : nullptr;
    if (owner == nullptr || carrier == nullptr) return {};
    // He keeps his formation offset from the carrier, scaled by the factor. If that were 0.8, with
    // the carrier at (500, 180) and formation places (300, 200) for the carrier and (200, 100) for
    // him, he heads for (420, 100).
    const engine::Vector2 destination =
        carrier->get_global_position() -
        (carrier->formation_position - owner->formation_position) * SPREAD_ASSIST_FACTOR;
    const double weight =
        get_bicircular_weight(owner->get_global_position(), destination, ASSIST_INNER_RADIUS,
                              ASSIST_INNER_WEIGHT, ASSIST_OUTER_RADIUS, 1.0);
    return direction_to(destination) * weight;
}

// Against an opponent's ball the force comes from the virtual pursuit, which a subclass may
// replace; otherwise he runs at the ball with his own duty weight, so teammates chase a loose ball
// with different strength.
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
    // The weights fall outward here, unlike in the arrival ramps: full pull inside the inner
    // radius and none beyond the outer one, so distant players are not drawn in.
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
    // This also keeps the division below from meeting a zero count.
    if (count <= 0) return {};
    const engine::Vector2 away = owner->get_global_position() - match_ball->get_global_position();
    if (away.length_squared() == 0.0) return {};
    // The push grows with the crowd but stays below 1: a count of 1 gives 0, 2 gives 0.5 and 4
    // gives 0.75.
    return away.normalized() * (1.0 - 1.0 / count);
}

engine::Vector2 AIBehaviorField::get_spawn_steering_force() const {
    const Player* owner = player.get();
    if (owner == nullptr) return {};
    // The inner weight of 0 leaves him alone near his formation place, so he does not jitter
    // around the exact point.
    const double weight =
        get_bicircular_weight(owner->get_global_position(), owner->formation_position,
                              SPAWN_INNER_RADIUS, 0.0, SPAWN_OUTER_RADIUS, 1.0);
    return direction_to(owner->formation_position) * weight;
}

engine::Vector2 AIBehaviorField::get_carrier_attack_target() const {
    const Player* owner = player.get();
    const Goal* goal = owner != nullptr ? owner->target_goal.get() : nullptr;
    // Without a goal his own position is the target, which gives no steering.
    if (goal == nullptr) return owner != nullptr ? owner->get_global_position() : engine::Vector2();
    const engine::Vector2 goal_center = goal->get_center_target_position();
    const DataLoader* data = DataLoader::instance();
    if (data == nullptr) return goal_center;
    const engine::Dictionary profile =
        data->view_player_intent_profile(owner->country, owner->fullname);
    if (profile.empty()) return goal_center;
    const engine::Dictionary intents = profile.get(intent_record::ATTACK_INTENTS).as_dictionary();
    // The stronger of the two intents counts, not their sum, so two weak ones cannot reach the
    // lane threshold together.
    const double left_bias = std::max(intent_weight(intents, "wide_isolation_left"),
                                      intent_weight(intents, "left_channel_run"));
    const double right_bias = std::max(intent_weight(intents, "wide_isolation_right"),
                                       intent_weight(intents, "right_channel_run"));
    const engine::Vector2 position = owner->get_global_position();
    const double goal_distance = position.distance_to(goal_center);
    if (std::max(left_bias, right_bias) >= LANE_BIAS_MIN) {
        // Equal biases go to the left lane, the one at the smaller y.
        const double lane_y = left_bias >= right_bias ? Player::PLAYER_FIELD_Y_MIN + LANE_INSET
                                                      : Player::PLAYER_FIELD_Y_MAX - LANE_INSET;
        const double lane_weight =
            goal_distance > LANE_FAR_DISTANCE ? LANE_FAR_WEIGHT : LANE_NEAR_WEIGHT;
        // Only y moves toward the lane; x stays on the goal. With the goal at y 200, a lane at y
        // 50 and a weight of 0.6, the target lies at y 110.
        return {goal_center.x, goal_center.y + (lane_y - goal_center.y) * lane_weight};
    }
    // The pocket is tried only when neither lane bias was strong enough, so a wide player's lane
    // wins over it.
    const double pocket_bias = std::max(intent_weight(intents, "half_space_creator"),
                                        intent_weight(intents, "central_pocket"));
    if (pocket_bias >= POCKET_BIAS_MIN && goal_distance > POCKET_MIN_DISTANCE) {
        // The offset goes to the side he is already on, so he need not cross in front of the goal;
        // level with the centre he takes the smaller y.
        const double offset = position.y <= goal_center.y ? -POCKET_OFFSET_Y : POCKET_OFFSET_Y;
        return {goal_center.x, goal_center.y + offset};
    }
    return goal_center;
}

// Two styles switch on distance: late_arrival gives 0.82 at 50 but 0.34 at 40, and hold_or_sprint
// gives 1.05 at 80 but 0.52 at 60. A distance exactly on the threshold takes the slower value.
double AIBehaviorField::get_off_ball_arrival_urgency(const std::string& arrival_style,
                                                     double distance) {
    if (arrival_style == "sprint") return 1.25;
    if (arrival_style == "late_arrival") return distance > 42.0 ? 0.82 : 0.34;
    if (arrival_style == "hold") return 0.62;
    if (arrival_style == "hold_or_sprint") return distance > 72.0 ? 1.05 : 0.52;
    if (arrival_style == "drift") return 0.78;
    // The jog style, and any name not listed above, ends here.
    return 0.9;
}

engine::Vector2 AIBehaviorField::clamp_to_playable_field(engine::Vector2 target) {
    return Player::clamp_to_player_field(target);
}

// Brains ---------------------------------------------------------------------------------------

engine::Dictionary AIBehaviorField::evaluate_carrier_intent() {
    return carrier_intent_brain.evaluate(player.get(), ball.get());
}

engine::Dictionary AIBehaviorField::evaluate_off_ball_intent() {
    return off_ball_intent_brain.evaluate(player.get(), ball.get());
}

// Asking has a side effect: the answer replaces the intent stored on the player. The carrier's
// steering calls this, so his stored intent belongs to the decision that just steered him.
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

}  // namespace game
