// The outfield behaviour's AI sprint: whether this tick's steering is worth a sprint, for the
// carrier, the off-ball runner, the loose ball and the defence.
#include <algorithm>

#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

// Answers only whether a sprint is wanted; nothing here starts one. General refusals come first:
// weak steering, no active player, a commanded run, no way to start or continue an AI sprint, or a
// boundary ahead. After that the ball situation picks a single judge, tested in the order own
// ball, teammate's ball, opponent's ball, loose ball. Each branch returns its judge's answer
// directly, so a carrier who is refused is never reconsidered as an off-ball runner or a defender.
// The judges that say yes do so through can_afford_ai_sprint, which has the last word on the
// effort.
bool AIBehaviorField::should_request_ai_sprint(engine::Vector2 steering_force) const {
    if (steering_force.length() < AI_SPRINT_MIN_STEERING) return false;
    const Player* owner = player.get();
    if (owner == nullptr || !owner->is_active_for_play()) return false;
    if (owner->has_command_run()) return false;
    // A sprint the AI already runs may go on where a new one could not start.
    const bool sprinting_for_ai =
        owner->sprint_active && owner->sprint_source == Player::SPRINT_SOURCE_AI;
    if (!owner->can_start_sprint(Player::SPRINT_SOURCE_AI) && !sprinting_for_ai) return false;
    // Tested ahead of the split by ball situation, so no judge has to think about the edge of the
    // field.
    if (is_sprint_cut_off_by_boundary(steering_force)) return false;
    const Ball* match_ball = ball.get();
    if (owner->has_ball()) return should_sprint_as_carrier(steering_force);
    if (is_ball_carried_by_teammate()) return should_sprint_off_ball();
    if (is_ball_possessed_by_opponent()) return should_sprint_on_defense(steering_force);
    // With no ball at all, or with a carrier that none of the tests above recognised, the answer
    // stays no.
    if (match_ball != nullptr && match_ball->carrier.get() == nullptr)
        return should_sprint_to_loose_ball();
    return false;
}

// Judges the carrier by the intent already stored on the player, not by the steering, which is
// ignored here. The intent must be one of the listed kinds, lead far enough away, score high
// enough and be affordable. An empty payload means there is no decision to run for.
bool AIBehaviorField::should_sprint_as_carrier(engine::Vector2 /*steering_force*/) const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    const engine::Dictionary& payload = owner->current_carrier_intent_payload;
    if (payload.empty()) return false;
    const std::string intent_id = payload.get(intent_record::INTENT_ID).as_string();
    static const char* const SPRINTING_INTENTS[] = {
        "force_depth", "wide_drive_left", "wide_drive_right", "shoot_window", "cross_setup"};
    // The ids are compared by exact text, so an intent renamed where it is produced silently stops
    // sprinting until this list follows.
    if (std::none_of(std::begin(SPRINTING_INTENTS), std::end(SPRINTING_INTENTS),
                     [&](const char* id) { return intent_id == id; }))
        return false;
    const engine::Vector2 position = owner->get_global_position();
    // A payload without a move target falls back to the player's own position. The distance is
    // then 0, which fails any positive minimum instead of sending him towards the origin.
    if (position.distance_to(payload.get(intent_record::MOVE_TARGET).as_vector2(position)) <
        CARRIER_SPRINT_MIN_TARGET_DISTANCE)
        return false;
    const engine::Dictionary context = get_sprint_context_from_payload(payload);
    // Under heavy pressure a carrier keeps the ball close, unless he runs into a shot.
    if (context.get(ai_context::CARRIER_PRESSURE).as_real() > CARRIER_SPRINT_MAX_PRESSURE &&
        intent_id != "shoot_window")
        return false;
    // A missing total counts as 0.0, so an unscored intent cannot pass a positive minimum.
    if (payload.get(intent_record::TOTAL).as_real(0.0) < CARRIER_SPRINT_MIN_TOTAL) return false;
    return owner->can_afford_ai_sprint(context, CARRIER_SPRINT_EXPECTED_SEC);
}

// Judges a teammate of the carrier by his stored off-ball intent: its arrival style, the distance
// left, its score and his remaining spirit, with the cost check last.
bool AIBehaviorField::should_sprint_off_ball() const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    const engine::Dictionary& payload = owner->current_off_ball_intent_payload;
    if (payload.empty()) return false;
    // A payload without a style reads as a jog and is refused. Both styles accepted below still
    // have to pass every later test.
    const std::string style = payload.get(intent_record::ARRIVAL_STYLE).as_string("jog");
    if (style != "sprint" && style != "hold_or_sprint") return false;
    const engine::Vector2 position = owner->get_global_position();
    if (position.distance_to(payload.get(command_context::TARGET_POSITION).as_vector2(position)) <
        OFF_BALL_SPRINT_MIN_TARGET_DISTANCE)
        return false;
    // The total is held against two bars: this one for every run, and a second one below that
    // applies only when the carrier has no through pass on.
    const double total = payload.get(intent_record::TOTAL).as_real(0.0);
    if (total < OFF_BALL_SPRINT_MIN_TOTAL) return false;
    const engine::Dictionary context = get_sprint_context_from_payload(payload);
    // A run only a through pass can find is worth the guts when that pass is on.
    if (!context.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool(false) &&
        total < OFF_BALL_SPRINT_UNSUPPORTED_MIN_TOTAL)
        return false;
    // Compares a share, not an amount: 40 spirit out of 80 gives 0.5. The floor of 1.0 on the
    // divisor prevents a division by zero when the maximum is 0.
    if (owner->spirit / std::max(1.0, owner->max_spirit) < OFF_BALL_SPRINT_MIN_GUTS_RATIO)
        return false;
    return owner->can_afford_ai_sprint(context, OFF_BALL_SPRINT_EXPECTED_SEC);
}

// Sends a player after a free ball only if nobody active is strictly nearer, so the rest do not
// all spend effort on the same ball. Carrier and ball are checked again here, which keeps the
// method valid without its caller's tests. A ball without a current state is refused too, since
// the cast of a null pointer yields null.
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
    // This walks all the siblings, so it waits until the cheaper tests have passed.
    if (!is_nearest_active_player_to_ball()) return false;
    // No intent payload is involved in this race, so the context is built from the live match and
    // carries neither carrier pressure nor a through pass flag.
    engine::Dictionary context;
    context.set(command_context::SCORE_DELTA, owner->get_score_delta_for_self())
        .set(command_context::TIME_LEFT_RATIO, owner->get_match_time_left_ratio());
    return owner->can_afford_ai_sprint(context, LOOSE_BALL_SPRINT_EXPECTED_SEC);
}

// Judges the defence from the carrier's position and movement; the steering is ignored. Only the
// pressing duty is weighed here, by pressure rank and distance, and every other duty is handed to
// should_sprint_to_defensive_structure.
bool AIBehaviorField::should_sprint_on_defense(engine::Vector2 /*steering_force*/) const {
    const Player* owner = player.get();
    const Player* carrier = get_opponent_ball_carrier();
    if (owner == nullptr || carrier == nullptr) return false;
    const std::string duty_id = get_defensive_duty_id(owner, carrier);
    if (duty_id != DUTY_PRESS) return should_sprint_to_defensive_structure(duty_id, carrier);
    const double distance =
        owner->get_global_position().distance_to(carrier->get_global_position());
    const int rank = get_defensive_pressure_rank(carrier);
    // The nearest distance worth a sprint depends on the rank, while the farthest is the same for
    // all. Both limits themselves still count as inside the window.
    const double least_distance =
        rank == 0 ? DEFENSIVE_PRESS_COMMIT_DISTANCE : DEFENSIVE_SPRINT_MIN_DISTANCE;
    if (distance < least_distance || distance > DEFENSIVE_SPRINT_MAX_DISTANCE) return false;

    const double danger = get_defensive_danger_score(carrier, distance, rank);
    const double carrier_speed = get_carrier_effective_speed(carrier);
    const bool fast = carrier_speed >= DEFENSIVE_FAST_CARRIER_SPEED;
    const double gap_opening = get_defensive_gap_opening_speed(carrier);
    const bool trailing = is_defender_trailing_carrier(carrier);
    const double lane = get_defensive_recovery_lane_pressure(owner, carrier);
    // Being wide is not enough: the carrier must also be fast, sprinting or pulling away.
    const bool wide_break = is_carrier_in_wide_channel(carrier) &&
                            (fast || carrier->sprint_active || gap_opening > 0.0);
    // Measured against this defender's own speed, unlike the fixed threshold for a fast carrier,
    // so a slow defender reacts to a carrier whom a quicker one would not fear.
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
    // The only case not tied to a rank. It is how a midfielder ranked 3 or lower can still sprint,
    // since the three cases above cover ranks 0 to 2.
    const bool midfield_wide = owner->role == PlayerRole::MIDFIELD &&
                               distance > MIDFIELD_WIDE_SPRINT_MIN_DISTANCE &&
                               (wide_break || lane >= MIDFIELD_WIDE_SPRINT_MIN_LANE);
    if (!primary && !support && !recovery && !midfield_wide) return false;

    // Ranks beyond 2 share the last entry, so a midfielder of rank 4 reads index 2 and the table
    // is never read past its third value.
    const double expected_sec = rank == 0   ? PRESS_SPRINT_EXPECTED_SEC_BY_RANK[0]
                                : rank == 1 ? PRESS_SPRINT_EXPECTED_SEC_BY_RANK[1]
                                            : PRESS_SPRINT_EXPECTED_SEC_BY_RANK[2];
    engine::Dictionary context;
    // The danger score travels under the carrier pressure key, so the cost check weighs a
    // defender's danger where a carrier's context holds the pressure on him.
    context.set(command_context::SCORE_DELTA, owner->get_score_delta_for_self())
        .set(command_context::TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(ai_context::CARRIER_PRESSURE, danger);
    return owner->can_afford_ai_sprint(context, expected_sec);
}

// Judges a defender who is running to a place rather than at the carrier. Two distances matter:
// the one to his duty's target decides whether a run is needed and how long it takes, while the
// one to the carrier feeds the danger score.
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
    // For a box guard this is reason enough by itself, even against a slow carrier with a low
    // danger score.
    const bool backline_danger =
        duty_id == DUTY_BOX_GUARD && is_carrier_in_box_protection_zone(owner, carrier);
    const bool midfield_lane_gap =
        duty_id == DUTY_MIDFIELD_COVER && lane < MIDFIELD_LANE_GAP_MAX_LANE &&
        (carrier_fast || danger >= DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD);
    if (!backline_danger && !midfield_lane_gap && !carrier_fast &&
        danger < DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD)
        return false;
    // The duration is estimated from the run itself: 120 units at speed 60 with a multiplier of
    // 1.5 is 120 / 90, about 1.33 seconds, before the clamp. The floor of 1.0 keeps a player with
    // zero speed from causing a division by zero.
    const double expected_sec = std::clamp(
        target_distance / std::max(1.0, owner->speed * owner->get_sprint_speed_multiplier()),
        STRUCTURE_SPRINT_MIN_EXPECTED_SEC, STRUCTURE_SPRINT_MAX_EXPECTED_SEC);
    engine::Dictionary context;
    context.set(command_context::SCORE_DELTA, owner->get_score_delta_for_self())
        .set(command_context::TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(ai_context::CARRIER_PRESSURE, danger);
    return owner->can_afford_ai_sprint(context, expected_sec);
}

// Projects the player ahead at sprint speed along the steering and reports whether he would leave
// the field. A missing player or a steering without direction also answers true, which refuses the
// sprint.
bool AIBehaviorField::is_sprint_cut_off_by_boundary(engine::Vector2 steering_force) const {
    const Player* owner = player.get();
    if (owner == nullptr) return true;
    const engine::Vector2 direction = steering_force.normalized();
    if (direction == engine::Vector2()) return true;
    const engine::Vector2 projected =
        owner->get_global_position() + direction * owner->speed *
                                           owner->get_sprint_speed_multiplier() *
                                           AI_SPRINT_BOUNDARY_LOOKAHEAD_SEC;
    // An edge counts only when he is heading towards it. A player already beyond the right edge
    // who steers straight left is not cut off, so he can sprint back in.
    return (direction.x < 0.0 && projected.x < Player::PLAYER_FIELD_X_MIN) ||
           (direction.x > 0.0 && projected.x > Player::PLAYER_FIELD_X_MAX) ||
           (direction.y < 0.0 && projected.y < Player::PLAYER_FIELD_Y_MIN) ||
           (direction.y > 0.0 && projected.y > Player::PLAYER_FIELD_Y_MAX);
}

// Compares this player with the other active players under the same parent node, without asking
// which side they are on. With no rival there, he is the nearest.
bool AIBehaviorField::is_nearest_active_player_to_ball() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return false;
    const engine::Node* parent = owner->get_parent();
    if (parent == nullptr) return false;
    const engine::Vector2 ball_position = match_ball->get_global_position();
    // Squared distances keep the same order without a square root: offsets of 3 and 4 give 25
    // instead of 5. Both sides of the comparison must stay squared.
    const double own = owner->get_global_position().distance_squared_to(ball_position);
    for (engine::Node* child : parent->get_children()) {
        const auto* other = Player::of(child);
        // Children that are not players come back as null and are skipped, as are inactive
        // players, who must not hold anyone back from the ball.
        if (other == nullptr || other == owner || !other->is_active_for_play()) continue;
        // A tie does not disqualify: both may race for it.
        if (other->get_global_position().distance_squared_to(ball_position) < own) return false;
    }
    return true;
}

// Builds the context for the cost check from the summary stored with the intent, so the sprint is
// judged on the situation in which the intent was chosen. Score and time missing there come from
// the live player, or are 0 and 1.0 without one.
engine::Dictionary AIBehaviorField::get_sprint_context_from_payload(
    const engine::Dictionary& payload) const {
    const Player* owner = player.get();
    const engine::Dictionary summary = payload.get(intent_record::CONTEXT_SUMMARY).as_dictionary();
    const int own_delta = owner != nullptr ? owner->get_score_delta_for_self() : 0;
    const double own_ratio = owner != nullptr ? owner->get_match_time_left_ratio() : 1.0;
    engine::Dictionary context;
    // Time ratio and pressure are held within 0 to 1, so a stored 1.3 becomes 1.0; the score
    // difference passes unchanged. A missing through pass flag reads as false, which puts an
    // off-ball run under the second bar on its total.
    context
        .set(command_context::SCORE_DELTA,
             summary.get(command_context::SCORE_DELTA).as_int(own_delta))
        .set(command_context::TIME_LEFT_RATIO,
             std::clamp(summary.get(command_context::TIME_LEFT_RATIO).as_real(own_ratio), 0.0, 1.0))
        .set(ai_context::CARRIER_PRESSURE,
             std::clamp(summary.get(ai_context::CARRIER_PRESSURE).as_real(0.0), 0.0, 1.0))
        .set(ai_context::CARRIER_CAN_THROUGH_PASS,
             summary.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool(false));
    return context;
}

}  // namespace game
