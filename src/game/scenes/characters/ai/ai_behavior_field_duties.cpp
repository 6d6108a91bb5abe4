// The outfield behaviour's defensive duties: against an opponent carrier, each player's duty,
// pressure rank, duty target, danger score and the pursuit force that steers him there.
#include <algorithm>
#include <cmath>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/ai/ai_behavior_field_goals.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"

namespace game {

namespace {

using ai_behavior_field_goals::own_goal_of;
using ai_behavior_field_goals::target_goal_of;

// Used only to choose which way is out of the goal when the two goal centres give no direction.
constexpr double FIELD_CENTER_X = (Player::PLAYER_FIELD_X_MIN + Player::PLAYER_FIELD_X_MAX) / 2.0;

// The centre of the player's own goal, or `fallback` when he has none.
engine::Vector2 own_goal_center_or(const Player* player, engine::Vector2 fallback) {
    const Goal* goal = own_goal_of(player);
    return goal != nullptr ? goal->get_center_target_position() : fallback;
}

// Callers compare the result with the zero vector to catch two points that coincide.
engine::Vector2 unit_from_to(engine::Vector2 from, engine::Vector2 to) {
    return (to - from).normalized();
}

// Rises from 0 at `from` to 1 at `from + span`. The third argument is a width and not an end
// point: ramp(90, 34, 112) is 56 / 112 = 0.5, and 1 is reached at 146. The span must be above
// zero.
double ramp(double value, double from, double span) {
    return std::clamp((value - from) / span, 0.0, 1.0);
}

}  // namespace

// The gate for the steering: a loose ball, a carrier from his own side or an inactive carrier all
// give null, and get_defensive_pursuit_steering_force then returns no force.
Player* AIBehaviorField::get_opponent_ball_carrier() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    if (match_ball == nullptr || owner == nullptr) return nullptr;
    Player* carrier = match_ball->carrier.get();
    if (carrier == nullptr || !carrier->is_active_for_play() || carrier->country == owner->country)
        return nullptr;
    return carrier;
}

// Turns the player's duty into a force in three steps: find the duty, find the point that duty
// aims at, then scale the direction to that point by how urgent it is. The target method works out
// the duty again from the same two players, so the duty and the point always match.
engine::Vector2 AIBehaviorField::get_defensive_pursuit_steering_force() const {
    const Player* carrier = get_opponent_ball_carrier();
    const Player* owner = player.get();
    if (carrier == nullptr || owner == nullptr) return {};
    const std::string duty = get_defensive_duty_id(owner, carrier);
    const engine::Vector2 target = get_defensive_movement_target_for_player(owner, carrier);
    const engine::Vector2 direction = direction_to(target);
    // Already at the target, so there is no direction to scale.
    if (direction == engine::Vector2()) return {};
    // The rank means scoring the teammates, so it is worked out once here and handed to the
    // helpers that need it for their force.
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
        // A resting forward drifts back into place. His urgency lies between 0.42 and 0.66, and
        // the product with the distance weight is capped separately from the pressing and
        // structure forces.
        const double spacing = get_defensive_spacing_radius();
        const double weight = get_bicircular_weight(owner->get_global_position(), target, spacing,
                                                    get_defensive_inner_weight(),
                                                    spacing + FRONT_REST_OUTER_RADIUS_EXTRA, 1.0);
        const double urgency = get_defensive_pursuit_urgency(DUTY_FRONT_REST, distance_to_target);
        return direction * std::clamp(weight * urgency, 0.0, FRONT_REST_FORCE_MAX);
    }
    // Reached for the hold duty. Its target is an empty vector, which is a real point on the
    // coordinate plane, so steering by it would pull the player towards the origin.
    return {};
}

// Uses two distances: the one to the carrier decides how hard to close down, the one to the
// pursuit target feeds the urgency. They differ because the target leads the carrier and may be
// shifted towards the goal.
engine::Vector2 AIBehaviorField::get_defensive_press_steering_force(
    const Player* carrier, int pressure_rank, engine::Vector2 target, engine::Vector2 direction,
    double distance_to_target) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return {};
    const engine::Vector2 position = owner->get_global_position();
    const double distance = position.distance_to(carrier->get_global_position());
    // Within reach: ease in rather than run through him.
    if (distance <= DEFENSIVE_PRESS_BITE_DISTANCE) return direction * 0.42;
    // Rises from 0.58 just outside the bite distance to 1.1 at the attack distance, with 0.84
    // halfway between them.
    double close_down =
        0.58 + (1.1 - 0.58) * ramp(distance, DEFENSIVE_PRESS_BITE_DISTANCE,
                                   DEFENSIVE_PRESS_ATTACK_DISTANCE - DEFENSIVE_PRESS_BITE_DISTANCE);
    const bool collapse = should_defensive_support_collapse(carrier, pressure_rank);
    // The floors give the nearest pressers a minimum effort. The first one gets at least 0.92
    // while still far off, and the second at least 0.74 when he is to collapse on the carrier.
    // Lower ranks keep the plain ramp.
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
    // Takes the larger of the two values instead of their sum, so either reason alone is enough to
    // run hard, and the cap limits both.
    return direction *
           std::clamp(std::max(close_down, target_weight * urgency), 0.0, PRESS_FORCE_MAX);
}

// Drives the covering duties, where the distance that counts is the one to the guard point and not
// to the carrier. A player near his point gets just 0.12, which holds the shape without pulling
// him off towards the ball.
engine::Vector2 AIBehaviorField::get_defensive_structure_steering_force(const Player* carrier,
                                                                        const std::string& duty_id,
                                                                        engine::Vector2 direction,
                                                                        double distance_to_target,
                                                                        int pressure_rank) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return {};
    if (distance_to_target <= DEFENSIVE_STRUCTURE_BITE_DISTANCE) return direction * 0.12;
    // The ramp goes from 0.48 at the bite distance to 1.02 at the attack distance, and is 0.75
    // halfway. The cases below can only raise it.
    double force =
        0.48 + (1.02 - 0.48) *
                   ramp(distance_to_target, DEFENSIVE_STRUCTURE_BITE_DISTANCE,
                        DEFENSIVE_STRUCTURE_ATTACK_DISTANCE - DEFENSIVE_STRUCTURE_BITE_DISTANCE);
    // The sprint flag counts by itself, so a carrier who has just begun to sprint is treated as
    // fast before his speed shows it.
    const bool fast = get_carrier_effective_speed(carrier) >= DEFENSIVE_FAST_CARRIER_SPEED ||
                      carrier->sprint_active;
    const double danger = get_defensive_danger_score(
        carrier, owner->get_global_position().distance_to(carrier->get_global_position()),
        pressure_rank);
    const bool high_danger = danger >= DEFENSIVE_STRUCTURE_SPRINT_DANGER_THRESHOLD;
    const bool far = distance_to_target > DEFENSIVE_STRUCTURE_COMMIT_DISTANCE;
    // Both floors need a player far from his point. The fast carrier is tested last and its 0.96
    // outranks the 0.9 for danger or a carrier near the box.
    if (duty_id == DUTY_BOX_GUARD) {
        if ((is_carrier_in_box_protection_zone(owner, carrier) || high_danger) && far)
            force = std::max(force, 0.9);
        if (fast && far) force = std::max(force, 0.96);
    } else if (duty_id == DUTY_MIDFIELD_COVER) {
        // A lane pressure below 0.54 means the midfielder stands well off the line between carrier
        // and goal, so he has to hurry back to it.
        if ((fast || get_defensive_recovery_lane_pressure(owner, carrier) < 0.54 || high_danger) &&
            far)
            force = std::max(force, 0.84);
    }
    return direction * std::clamp(force, 0.0, STRUCTURE_FORCE_MAX);
}

// Chooses the duty from the role and the carrier's position, and works for any teammate, not just
// this player. Forwards press or rest, defenders step out or guard the box, and midfielders press
// or cover. Any other role holds, which yields neither a target nor a force.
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
            // One reason is enough to press: being among the first two in rank, already standing
            // in the recovery lane, or a carrier out wide. With a wide carrier every midfielder
            // therefore presses, whatever his rank.
            if (get_defensive_pressure_rank_for_candidate(candidate, carrier) <= 1 ||
                get_defensive_recovery_lane_pressure(candidate, carrier) >= 0.32 ||
                is_carrier_in_wide_channel(carrier))
                return DUTY_PRESS;
            return DUTY_MIDFIELD_COVER;
        default:
            return DUTY_HOLD;
    }
}

// A forward joins the press only while the ball is still well up the field and near him. Losing
// either condition sends him back to his resting place.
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
    // Stepping out needs the carrier in the nearest 30 percent of the field and within reach, or a
    // defender already in his path. A lane pressure of 0.62 means standing within 38 percent of
    // the lane width from the line between carrier and goal.
    const bool close_and_deep = get_progress_from_own_goal(candidate, carrier_position) <= 0.3 &&
                                candidate->get_global_position().distance_to(carrier_position) <=
                                    DEFENSIVE_DEFENDER_STEP_DISTANCE;
    return close_and_deep || get_defensive_recovery_lane_pressure(candidate, carrier) >= 0.62;
}

int AIBehaviorField::get_defensive_pressure_rank(const Player* carrier) const {
    return get_defensive_pressure_rank_for_candidate(player.get(), carrier);
}

// Counts the active outfield teammates who are clearly better placed to press, so 0 is the first
// presser and higher numbers stand further back. Players whose scores lie within the margin do not
// count against each other and can share a rank. Missing data also gives 0, the rank of a first
// presser. Every call scores all the teammates again.
int AIBehaviorField::get_defensive_pressure_rank_for_candidate(const Player* context_player,
                                                               const Player* carrier) const {
    if (context_player == nullptr || carrier == nullptr) return 0;
    const engine::Node* parent = context_player->get_parent();
    if (parent == nullptr) return 0;
    const double own_score = get_defensive_assignment_score(context_player, carrier);
    int rank = 0;
    // By index: the scores only read, and a copy of the list would be made for every candidate.
    for (size_t i = 0, n = parent->get_child_count(); i < n; ++i) {
        const auto* mate = Player::of(parent->get_child(i));
        if (mate == nullptr || mate == context_player || !mate->is_active_for_play() ||
            mate->country != context_player->country || mate->role == PlayerRole::GOALIE)
            continue;
        // Scores this close do not outrank: both players press.
        if (get_defensive_assignment_score(mate, carrier) + PRESS_RANK_MARGIN < own_score) ++rank;
    }
    return rank;
}

// Blends how well the role suits the situation with how well the player is placed. Lower is better
// in both parts, so a new term that rewards a player has to subtract.
double AIBehaviorField::get_defensive_assignment_score(const Player* candidate,
                                                       const Player* carrier) const {
    return DEFENSIVE_POSITION_DECISION_WEIGHT *
               get_defensive_position_assignment_score(candidate, carrier) +
           DEFENSIVE_OPPORTUNITY_DECISION_WEIGHT *
               get_defensive_opportunity_assignment_score(candidate, carrier);
}

// Rates the role's fit, lower being better. Midfielders usually come out lowest, defenders are
// held back unless they should step out, and forwards who are not counterpressing come last.
// Goalkeepers and missing players get NOT_SUITED_SCORE.
double AIBehaviorField::get_defensive_position_assignment_score(const Player* candidate,
                                                                const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return NOT_SUITED_SCORE;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const double progress = get_progress_from_own_goal(candidate, carrier_position);
    const bool wide = is_carrier_in_wide_channel(carrier);
    switch (candidate->role) {
        case PlayerRole::MIDFIELD: {
            const double lane = get_defensive_recovery_lane_pressure(candidate, carrier);
            // For a lane pressure of 0.5 and a progress of 0.36 with the carrier out wide, the
            // score is 42 + 26 + 0 - 18 - 14 = 36. The same midfielder fully in the lane would get
            // 10.
            double score = 42.0 + (1.0 - lane) * 52.0 + std::abs(progress - 0.36) * 46.0;
            if (progress <= 0.52) score -= 18.0;
            if (wide) score -= 14.0;
            return std::clamp(score, 8.0, 170.0);
        }
        case PlayerRole::DEFENSE: {
            double score = 0.0;
            // A defender who should step out scores 38 and can compete with the midfielders. One
            // who should stay gets 74, or 92 with the carrier wide. Outside the zone the scores
            // run from 104 up to 152, which keeps the back line from being drawn upfield.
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
            // A counterpressing forward 100 away scores 62 + 25 = 87. Otherwise the result lies
            // between 210 and 280, above the 190 at which a defender's score is capped.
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

// Measures the placing in field units: the distance to an ideal spot plus a share of the distance
// from the line between carrier and goal. Bonuses are then taken off, and the floor of 0 keeps
// them from making a score negative.
double AIBehaviorField::get_defensive_opportunity_assignment_score(const Player* candidate,
                                                                   const Player* carrier) const {
    if (candidate == nullptr || carrier == nullptr) return NOT_SUITED_SCORE;
    const engine::Vector2 position = candidate->get_global_position();
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 goal_center = own_goal_center_or(candidate, carrier_position);
    const engine::Vector2 target = get_defensive_assignment_target(candidate, carrier);
    double score = position.distance_to(target) +
                   0.46 * Player::get_distance_to_segment(position, carrier_position, goal_center);
    // A positive dot product means the player is on the goal side of the carrier, which is worth
    // 20 units of distance.
    if ((position - carrier_position).dot(unit_from_to(carrier_position, goal_center)) > 0.0)
        score -= 20.0;
    // The bonuses are small beside the distances: at their limits defence takes off 62 * 0.16 =
    // 9.92 and speed 24 * 0.45 = 10.8. Values up to 118 and 80 bring nothing.
    score -= std::clamp(candidate->defense - 118.0, 0.0, 62.0) * 0.16;
    score -= std::clamp(candidate->speed - 80.0, 0.0, 24.0) * 0.45;
    return std::max(score, 0.0);
}

engine::Vector2 AIBehaviorField::get_defensive_movement_target(const Player* carrier) const {
    return get_defensive_movement_target_for_player(player.get(), carrier);
}

// Maps each duty to its own target method. The hold duty and missing players return an empty
// vector, which cannot be told from a real point, so a caller should look at the duty as well.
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

// Aims at the carrier's predicted position, moved towards the defender's own goal by an offset
// that depends on his rank. Ranks above 2 share the third entry of the table. Close to the carrier
// the offset is capped, so that a supporting player closes in instead of keeping his distance. The
// result is kept on the playable field.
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

// The spot used for scoring who should press. It must not depend on the duty or the pressure rank:
// the rank is built from these scores, so asking for either here would recurse without end. That
// is why it uses one fixed offset instead of the table by rank.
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

// Puts the guard on the line from his own goal centre to the carrier's predicted position, at a
// depth that follows the carrier. The depth is measured along x only. If either goal is missing,
// the carrier's present position is returned instead.
engine::Vector2 AIBehaviorField::get_defensive_goal_lane_guard_target(const Player* candidate,
                                                                      const Player* carrier) const {
    const Goal* own = own_goal_of(candidate);
    const Goal* target = target_goal_of(candidate);
    if (own == nullptr || target == nullptr)
        return carrier != nullptr ? carrier->get_global_position() : engine::Vector2();
    const engine::Vector2 own_center = own->get_center_target_position();
    engine::Vector2 out = unit_from_to(own_center, target->get_center_target_position());
    // With no direction between the goals, the way out is taken to be towards the middle of the
    // field.
    if (out == engine::Vector2())
        out =
            own_center.x > FIELD_CENTER_X ? engine::Vector2{-1.0, 0.0} : engine::Vector2{1.0, 0.0};
    // This stand-by point, straight out from the goal, is used only when there is no carrier to
    // predict.
    engine::Vector2 predicted = own_center + out * DEFENSIVE_BOX_GUARD_DEPTH;
    double guard_depth = DEFENSIVE_BOX_GUARD_DEPTH;
    if (carrier != nullptr) {
        predicted = get_predicted_carrier_position_for_defender(candidate, carrier);
        const double carrier_depth = std::abs(predicted.x - own_center.x);
        // The guard stands at a share of the carrier's depth, between a minimum and a maximum. He
        // thus comes out as the ball moves away and drops as it comes nearer.
        double desired = std::clamp(carrier_depth * DEFENSIVE_LANE_GUARD_DEPTH_FACTOR,
                                    DEFENSIVE_LANE_GUARD_MIN_DEPTH, DEFENSIVE_BOX_GUARD_MAX_DEPTH);
        // A carrier well outside the penalty area raises the minimum depth, so the guard waits
        // near the edge of the area and not deep inside it.
        if (carrier_depth > CommandMode::PENALTY_AREA_DEPTH + LANE_GUARD_DEEP_CARRIER_EXTRA)
            desired = std::max(desired,
                               CommandMode::PENALTY_AREA_DEPTH + LANE_GUARD_DEEP_MIN_DEPTH_EXTRA);
        // Stay goal-side of the carrier by the buffer, unless that would put him on the line.
        guard_depth =
            std::min(desired, std::max(LANE_GUARD_NEAREST_TO_GOAL,
                                       carrier_depth - DEFENSIVE_LANE_GUARD_CARRIER_BUFFER));
    }
    engine::Vector2 point = get_goal_lane_point_at_depth(own_center, predicted, guard_depth, out);
    // Limits how far a wide carrier can pull the guard sideways. The depth is unchanged, so he
    // stops following the line but stays level with it.
    point.y = std::clamp(point.y, own_center.y - DEFENSIVE_LANE_GUARD_Y_LIMIT,
                         own_center.y + DEFENSIVE_LANE_GUARD_Y_LIMIT);
    return clamp_to_playable_field(point);
}

engine::Vector2 AIBehaviorField::get_goal_lane_point_at_depth(engine::Vector2 own_goal_center,
                                                              engine::Vector2 predicted,
                                                              double guard_depth,
                                                              engine::Vector2 out_direction) {
    const double carrier_depth = std::abs(predicted.x - own_goal_center.x);
    // A carrier level with the goal centre along x would mean dividing by almost zero, so the
    // point goes straight out from the goal.
    if (carrier_depth <= 0.001) return own_goal_center + out_direction * guard_depth;
    // The share stops at 1, so a guard depth beyond the carrier does not push y past him. x is
    // then set from the depth itself and may still lie farther out.
    engine::Vector2 point = own_goal_center + (predicted - own_goal_center) *
                                                  std::clamp(guard_depth / carrier_depth, 0.0, 1.0);
    point.x = own_goal_center.x + out_direction.x * guard_depth;
    return point;
}

// The resting place is a fixed share of the way from his own goal to the other one. The signed
// difference makes that work for both attack directions. Its y starts from the formation and leans
// towards the carrier. With a goal missing it is the player's own position, which gives no
// movement.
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

// Covers behind the press: a point goal-side of where the carrier is heading, with y then drawn
// towards the goal's centre line, so that the midfielder closes the middle.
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

// Rates the threat from 0 to 1 as this player sees it. The eight weights add up to exactly 1, so a
// change to one of them needs a matching change elsewhere to keep the thresholds meaningful.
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
    // The first presser sees the most danger. Multiplied by its weight, this term gives 0.18 for
    // rank 0, about 0.12 for rank 1 and 0.04 for the rest.
    const double pressure = pressure_rank <= 0 ? 1.0 : pressure_rank == 1 ? 0.66 : 0.22;
    // The gap term starts beyond 34 and is full at 146. The speed term below starts above 78 and
    // is full at 114, so a carrier at 96 counts as 0.5.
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

// Decides whether a pressing player should close in on the carrier in support. The first presser
// always does and ranks from 3 up never do, which keeps the team from crowding the ball. Ranks 1
// and 2 do so when they are close, or when the carrier is breaking and they are in his lane or the
// danger reaches 0.5.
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

// Gives the place along the field as seen from the candidate's side, 0 at his own goal and 1 at
// the other. The signed span serves both directions: from 800 to 100, a position at 590 is -210 /
// -700 = 0.3. Missing or coinciding goals give 0.5, the middle.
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

// True in either of two regions: an enlarged penalty area, or a larger zone that also requires low
// progress. The second lets the back line react before the carrier reaches the box.
bool AIBehaviorField::is_carrier_in_box_protection_zone(const Player* candidate,
                                                        const Player* carrier) {
    const Goal* own = own_goal_of(candidate);
    if (own == nullptr || carrier == nullptr) return false;
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 center = own->get_center_target_position();
    // The goal's own position and its centre target may differ along x, so the nearer one counts.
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

// Tells how well a defender blocks the straight path to goal: 1 on the line, 0.5 at half the lane
// width, 0 from the full width outwards. The path ends at the carrier, so for a defender behind
// him it is simply the distance to the carrier that counts.
double AIBehaviorField::get_defensive_recovery_lane_pressure(const Player* defender,
                                                             const Player* carrier) {
    const Goal* own = own_goal_of(defender);
    if (defender == nullptr || carrier == nullptr || own == nullptr) return 0.0;
    const double distance = Player::get_distance_to_segment(defender->get_global_position(),
                                                            carrier->get_global_position(),
                                                            own->get_center_target_position());
    return 1.0 - std::clamp(distance / DEFENSIVE_RECOVERY_LANE_WIDTH, 0.0, 1.0);
}

// Uses the measured speed when the carrier really moves. Otherwise it returns the speed he could
// reach, so a carrier standing still is still treated as able to break away.
double AIBehaviorField::get_carrier_effective_speed(const Player* carrier) {
    if (carrier == nullptr) return 0.0;
    const double moving = carrier->get_velocity().length();
    if (moving > 1.0) return moving;
    return carrier->speed * (carrier->sprint_active
                                 ? carrier->get_sprint_speed_multiplier()
                                 : carrier->get_current_movement_speed_multiplier());
}

// Works out where the carrier is likely to go, from the best evidence down: real velocity, the
// target of his intent, his heading. The last two give only a direction and borrow the effective
// speed for their length. An empty result means no motion can be told.
engine::Vector2 AIBehaviorField::get_carrier_motion_vector(const Player* carrier) {
    if (carrier == nullptr) return {};
    const engine::Vector2 velocity = carrier->get_velocity();
    if (velocity.length() >= CARRIER_MOVING_SPEED_SHARE * carrier->speed) return velocity;
    // A slow carrier is read from where he means to go before from where he faces.
    if (!carrier->current_carrier_intent_id.empty()) {
        const engine::Vector2 to_target =
            carrier->current_carrier_intent_target - carrier->get_global_position();
        // A target almost under his feet gives an unreliable direction, so the heading is used
        // instead.
        if (to_target.length() > CARRIER_INTENT_TARGET_MIN_DISTANCE)
            return to_target.normalized() * get_carrier_effective_speed(carrier);
    }
    if (carrier->heading != engine::Vector2())
        return carrier->heading.normalized() * get_carrier_effective_speed(carrier);
    return {};
}

// Projects the carrier's motion ahead by a lead time in seconds that depends on how long the
// defender needs to reach him. A defender whose distance equals his sprint reach gets
// PURSUIT_LEAD_FACTOR as the lead, before limits. Without a defender the minimum lead applies.
engine::Vector2 AIBehaviorField::get_predicted_carrier_position_for_defender(
    const Player* defender, const Player* carrier) {
    if (carrier == nullptr) return {};
    const engine::Vector2 carrier_position = carrier->get_global_position();
    const engine::Vector2 motion = get_carrier_motion_vector(carrier);
    if (motion == engine::Vector2()) return carrier_position;
    // The farther the defender, the further ahead he aims; a sprinting carrier gets more lead.
    double lead = DEFENSIVE_PURSUIT_LEAD_MIN_SEC;
    if (defender != nullptr) {
        // The floor on the reach keeps a very slow defender from producing a huge lead or a
        // division by zero.
        const double reach = std::max(PURSUIT_LEAD_DISTANCE_FLOOR,
                                      defender->speed * defender->get_sprint_speed_multiplier());
        lead = std::clamp(defender->get_global_position().distance_to(carrier_position) / reach *
                              PURSUIT_LEAD_FACTOR,
                          DEFENSIVE_PURSUIT_LEAD_MIN_SEC, DEFENSIVE_PURSUIT_LEAD_MAX_SEC);
    }
    // The sprint extra is added after the first limit and so is capped again, which keeps the
    // prediction from running too far ahead.
    if (carrier->sprint_active)
        lead = std::min(lead + PURSUIT_SPRINT_LEAD_EXTRA_SEC, DEFENSIVE_PURSUIT_LEAD_MAX_SEC);
    return clamp_to_playable_field(carrier_position + motion * lead);
}

engine::Vector2 AIBehaviorField::get_predicted_carrier_position(const Player* carrier) const {
    return get_predicted_carrier_position_for_defender(player.get(), carrier);
}

// Projects the difference in velocity onto the line to the carrier. Positive means the gap is
// growing: a carrier running straight away at 90 from a defender following at 70 gives 20.
double AIBehaviorField::get_defensive_gap_opening_speed(const Player* carrier) const {
    const Player* owner = player.get();
    if (owner == nullptr || carrier == nullptr) return 0.0;
    const engine::Vector2 toward =
        unit_from_to(owner->get_global_position(), carrier->get_global_position());
    return (carrier->get_velocity() - owner->get_velocity()).dot(toward);
}

// Measures the player's place along the carrier's path to goal. Positive is goal-side, negative is
// behind, and he counts as trailing only once he is behind by more than the margin, so two players
// side by side do not.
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

}  // namespace game
