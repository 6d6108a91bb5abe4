/*
 * Converts an intent into a run target by offsetting either the carrier's position or the target
 * goal along the attacking direction. resolve picks the point by intent id, asks the escape
 * helpers for a sideways direction where opponents matter, clamps the point to the field and adds
 * the registry's steering values. It depends on a snapshot from the tactical context for the goal,
 * the direction, the opponents and the pressure. Nothing is stored, so each call follows the
 * carrier's position at that moment.
 */
#include "game/systems/ai/carrier/carrier_route_resolver.h"

#include <algorithm>

#include "engine/core/array.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/carrier/carrier_intent_registry.h"
#include "game/systems/ai/intent_record_keys.h"

namespace game {

namespace {

constexpr double DRAW_PRESSURE_CALM_LIMIT = 0.68;
// Between these heights the carrier is central enough that a cut-back needs the wing.
constexpr double CUTBACK_HALF_SPACE_TOP = 172.0;
constexpr double CUTBACK_HALF_SPACE_BOTTOM = 208.0;

// Reduces the stored direction to exactly 1 or -1. The offsets in resolve are multiplied by it, so
// any other size would stretch or shrink the runs.
double forward_of(const engine::Dictionary& snapshot) {
    const double forward = snapshot.get(ai_context::FORWARD).as_real(1.0);
    return forward < 0.0 ? -1.0 : 1.0;  // a zero counts as toward larger x
}

bool is_isolated_forward(const Player* carrier, const engine::Dictionary& snapshot) {
    return carrier->role == PlayerRole::OFFENSE &&
           !snapshot.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool();
}

}  // namespace

// Offsets along x are multiplied by the direction, so one formula serves both ends. With
// drive_center at y 240 and a goal at y 190, the target is 78 ahead at y 240 - 50 * 0.56 = 212, a
// little over halfway to the goal's height.
engine::Dictionary CarrierRouteResolver::resolve(const std::string& intent_id,
                                                 const Player* carrier,
                                                 const engine::Dictionary& snapshot) {
    if (carrier == nullptr || snapshot.empty()) return {};
    const engine::Vector2 at = carrier->get_global_position();
    const double x = at.x;
    const double y = at.y;
    const engine::Vector2 goal = snapshot.get(ai_context::TARGET_GOAL_POSITION).as_vector2();
    const double f = forward_of(snapshot);
    const bool isolated = is_isolated_forward(carrier, snapshot);

    // An id without a branch keeps the goal itself as its target.
    engine::Vector2 target = goal;
    if (intent_id == "drive_center") {
        target = {x + 78.0 * f, y + (goal.y - y) * 0.56};
    } else if (intent_id == "attack_half_space_left") {
        target = {x + 68.0 * f, LANE_HALF_LEFT_Y};
    } else if (intent_id == "attack_half_space_right") {
        target = {x + 68.0 * f, LANE_HALF_RIGHT_Y};
    } else if (intent_id == "wide_drive_left") {
        target = {x + 78.0 * f, LANE_LEFT_Y};
    } else if (intent_id == "wide_drive_right") {
        target = {x + 78.0 * f, LANE_RIGHT_Y};
    } else if (intent_id == "draw_pressure") {
        // An isolated forward keeps moving up, 58 ahead with a sidestep of 18, where others take
        // the shorter step chosen by pressure.
        target = isolated ? engine::Vector2{x + 58.0 * f,
                                            y + 18.0 * get_pressure_escape_y(carrier, snapshot)}
                          : get_draw_pressure_target(carrier, snapshot, f);
    } else if (intent_id == "wait_for_run") {
        target = {x + (isolated ? 74.0 : 28.0) * f,
                  y + 18.0 * get_pressure_escape_y(carrier, snapshot)};
    } else if (intent_id == "force_depth") {
        target = {x + 96.0 * f, y + (goal.y - y) * 0.28};
    } else if (intent_id == "cross_setup") {
        // Measured back from the goal, not from the carrier, so the spot stays put along x while
        // he runs toward it.
        target = {goal.x - 118.0 * f, get_nearest_wide_y(y)};
    } else if (intent_id == "cutback_setup") {
        target = {goal.x - 66.0 * f, get_nearest_wide_or_half_y(y)};
    } else if (intent_id == "recycle_hold") {
        // Steps back against the attacking direction and sidesteps 42, the widest escape used
        // here.
        target = {x - 34.0 * f, y + 42.0 * get_pressure_escape_y(carrier, snapshot)};
    } else if (intent_id == "shoot_window") {
        target = {goal.x - 118.0 * f, y + (goal.y - y) * 0.72};
    }

    double urgency = CarrierIntentRegistry::get_urgency(intent_id);
    // Raises the urgency to the floor and leaves a higher registry value alone.
    if (isolated) urgency = std::max(urgency, ISOLATED_FORWARD_MIN_URGENCY);
    engine::Dictionary route;
    // Clamping comes last because the offsets above can carry the point past the field's edge when
    // the carrier is near it.
    route.set(intent_record::MOVE_TARGET, clamp_to_field(target));
    route.set(intent_record::SPACING_RADIUS, CarrierIntentRegistry::get_spacing_radius(intent_id));
    route.set(intent_record::COMMITMENT_MS, CarrierIntentRegistry::get_commitment_ms(intent_id));
    route.set(intent_record::URGENCY, urgency);
    return route;
}

engine::Vector2 CarrierRouteResolver::get_draw_pressure_target(const Player* carrier,
                                                               const engine::Dictionary& snapshot,
                                                               double forward) {
    if (carrier == nullptr) return {};
    const engine::Vector2 at = carrier->get_global_position();
    const double pressure = snapshot.get(ai_context::CARRIER_PRESSURE).as_real(0.0);
    // With little pressure he can advance 36 to invite a challenge; from 0.68 up he advances 14.
    const double step = pressure < DRAW_PRESSURE_CALM_LIMIT ? 36.0 : 14.0;
    return {at.x + step * forward, at.y + 28.0 * get_pressure_escape_y(carrier, snapshot)};
}

// Weighs the opponents on each side by nearness, from 1 at contact down to 0 at a distance of 72,
// and slides away from the heavier side. One at 18 above weighs 0.75 and beats two at 54 below,
// 0.25 each, so the answer is 1.
double CarrierRouteResolver::get_pressure_escape_y(const Player* carrier,
                                                   const engine::Dictionary& snapshot) {
    if (carrier == nullptr) return 1.0;
    const engine::Vector2 at = carrier->get_global_position();
    double from_above = 0.0;
    double from_below = 0.0;
    for (const engine::Variant& value : snapshot.get(ai_context::OPPONENTS).as_array()) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr) continue;
        const engine::Vector2 other = opponent->get_global_position();
        const double distance = at.distance_to(other);
        if (distance > PRESSURE_ESCAPE_REACH) continue;
        const double weight = 1.0 - distance / PRESSURE_ESCAPE_REACH;
        // An opponent at exactly the carrier's height counts as above.
        if (other.y <= at.y) {
            from_above += weight;
        } else {
            from_below += weight;
        }
    }
    if (from_above > from_below) return 1.0;
    if (from_below > from_above) return -1.0;
    // Nobody decides it: slide toward the centre line.
    return at.y >= FIELD_CENTER_Y ? -1.0 : 1.0;
}

double CarrierRouteResolver::get_nearest_wide_y(double y) {
    return y <= FIELD_CENTER_Y ? LANE_LEFT_Y : LANE_RIGHT_Y;
}

// Outside the middle band the half lane on his own side is near enough: y 150 gives 146 and y 250
// gives 234. From 172 to 208, both ends included, he is sent out to a wing, so y 180 never yields
// a half lane.
double CarrierRouteResolver::get_nearest_wide_or_half_y(double y) {
    if (y < CUTBACK_HALF_SPACE_TOP) return LANE_HALF_LEFT_Y;
    if (y > CUTBACK_HALF_SPACE_BOTTOM) return LANE_HALF_RIGHT_Y;
    return get_nearest_wide_y(y);
}

engine::Vector2 CarrierRouteResolver::clamp_to_field(engine::Vector2 point) {
    return Player::clamp_to_player_field(point);
}

}  // namespace game
