/*
 * Measures the pitch around the ball carrier and packs the results into the snapshot that scoring
 * and routing read. build first collects both sides, the goal and the attacking direction, then
 * passes these to small independent measures of pressure, lanes, space and passing chances. The
 * pass windows come last because they are worked out from the entries already set. The measures
 * hold no state of their own; match time, score and shot quality come from the shared game
 * objects, each with a fallback when absent.
 */
#include "game/systems/ai/carrier/carrier_tactical_context.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/carrier/pass_trigger_evaluator.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

constexpr double THIRD_DEFENSIVE_END = 0.34;
constexpr double THIRD_MIDDLE_END = 0.67;

// One ring around the player: an opponent within reach adds weight. The table has to stay sorted
// by growing reach, because the scan stops at the first ring that holds.
struct PressureBand {
    double reach;
    double weight;
};
// Nearer opponents weigh more; each counts in the first band that holds.
constexpr PressureBand PRESSURE_BANDS[] = {{18.0, 0.42}, {32.0, 0.26}, {52.0, 0.12}};

// An opponent up to 8 behind the carrier still counts as in his way, since he can step across at
// once.
constexpr double SPACE_AHEAD_BEHIND_SLACK = 8.0;
constexpr double SPACE_AHEAD_REACH = 130.0;
// Half-widths of the corridor ahead, measured to either side of the carrier: within 34 an opponent
// costs 28, from there to 62 he costs 12.
constexpr double SPACE_AHEAD_NEAR_BAND = 34.0;
constexpr double SPACE_AHEAD_NEAR_COST = 28.0;
constexpr double SPACE_AHEAD_FAR_BAND = 62.0;
constexpr double SPACE_AHEAD_FAR_COST = 12.0;

// Holds each name get_lane can return, so the lane table built from it has an entry for any
// opponent's lane.
const char* const LANES[] = {ai_context::LANE_LEFT, ai_context::LANE_HALF_LEFT,
                             ai_context::LANE_CENTER, ai_context::LANE_HALF_RIGHT,
                             ai_context::LANE_RIGHT};

// Searches the siblings of the given player in the scene tree, so players under another parent are
// not found. With same set, the list includes the player himself when the country is his own;
// callers that want others must leave him out, as is_teammate_ahead_of_carrier does.
engine::Array players_of_field(const Player* player, const std::string& country, bool same) {
    engine::Array found;
    const engine::Node* field = player != nullptr ? player->get_parent() : nullptr;
    if (field == nullptr) return found;
    for (engine::Node* child : field->get_children()) {
        const auto* other = Player::of(child);
        if (other == nullptr || !other->is_active_for_play()) continue;
        // One comparison serves both lists: with same false it keeps the players whose country
        // differs.
        if ((other->country == country) == same) found.push_back(engine::Variant(other));
    }
    return found;
}

// Without a manager the match counts as just begun, which keeps late-match rules off. The divisor
// is at least 1, so a zero duration cannot divide by zero. 45 seconds left of 180 give 0.25.
double time_left_ratio() {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return 1.0;
    return std::clamp(manager->time_left / std::max(1.0, manager->get_match_duration_sec()), 0.0,
                      1.0);
}

}  // namespace

// Builds a snapshot just for the outfield player who holds the ball at this moment. In any other
// case it is empty, and the route resolver answers an empty snapshot with an empty route.
engine::Dictionary CarrierTacticalContext::build(Player* carrier, const Ball* ball) {
    if (carrier == nullptr || ball == nullptr || ball->carrier.get() != carrier ||
        carrier->role == PlayerRole::GOALIE)
        return {};
    const engine::Vector2 position = carrier->get_global_position();
    const engine::Array teammates = get_players_for_country(carrier, carrier->country);
    const engine::Array opponents = get_opponents(carrier, carrier->country);
    const Goal* goal = carrier->target_goal.get();
    const engine::Vector2 goal_position =
        goal != nullptr ? goal->get_center_target_position() : engine::Vector2();
    // Worked out once and handed to the measures that need it, so they agree on which way is
    // ahead.
    const double forward = get_forward_direction(carrier);
    const int forward_count = int(get_forward_teammates(carrier, teammates, forward).size());
    const int score_delta = get_score_delta(carrier->country);
    const double time_ratio = time_left_ratio();
    const double pressure = estimate_pressure(carrier, opponents);
    const CommandMode* command_mode = CommandMode::instance();

    engine::Dictionary snapshot;
    snapshot.set(ai_context::CARRIER, engine::Variant(carrier));
    snapshot.set(ai_context::TEAMMATES, teammates);
    snapshot.set(ai_context::OPPONENTS, opponents);
    snapshot.set(ai_context::TARGET_GOAL_POSITION, goal_position);
    snapshot.set(ai_context::FORWARD, forward);
    snapshot.set(ai_context::FORWARD_TEAMMATE_COUNT, forward_count);
    snapshot.set(ai_context::HAS_FORWARD_TEAMMATE, forward_count > 0);
    snapshot.set(ai_context::FIELD_THIRD, get_field_third(position, forward));
    snapshot.set(ai_context::CARRIER_LANE, get_lane(position));
    snapshot.set(command_context::DISTANCE_TO_GOAL, position.distance_to(goal_position));
    snapshot.set(ai_context::CARRIER_PRESSURE, pressure);
    snapshot.set(ai_context::OPEN_SPACE_BY_LANE, get_open_space_by_lane(opponents));
    snapshot.set(ai_context::OPEN_SPACE_AHEAD, get_open_space_ahead(carrier, opponents, forward));
    snapshot.set(ai_context::CARRIER_CAN_CROSS, can_cross(carrier, goal_position, forward));
    snapshot.set(ai_context::CARRIER_CAN_CUTBACK, can_cutback(carrier, goal_position, forward));
    // Needs both skill and calm: technique at the minimum is enough, while pressure at the limit
    // already rules the pass out.
    snapshot.set(
        ai_context::CARRIER_CAN_THROUGH_PASS,
        carrier->technique >= THROUGH_PASS_MIN_TECHNIQUE && pressure < THROUGH_PASS_MAX_PRESSURE);
    snapshot.set(ai_context::BOX_OCCUPANCY, get_box_occupancy(teammates, goal_position));
    snapshot.set(command_context::SCORE_DELTA, score_delta);
    snapshot.set(command_context::TIME_LEFT_RATIO, time_ratio);
    snapshot.set(ai_context::TRAILING_LATE,
                 score_delta < 0 && time_ratio < TRAILING_LATE_TIME_RATIO);
    // Without a command mode the quality is 0, so the scorer's shooting terms get nothing from the
    // angle.
    snapshot.set(
        command_context::SHOT_ANGLE_QUALITY,
        command_mode != nullptr ? command_mode->estimate_shot_angle_quality(carrier) : 0.0);
    // The windows read the snapshot built so far.
    const engine::Array windows = PassTriggerEvaluator::build_windows(carrier, snapshot);
    snapshot.set(ai_context::PASS_WINDOWS, windows);
    snapshot.set(ai_context::BEST_PASS_WINDOW, PassTriggerEvaluator::get_best_window(windows));
    return snapshot;
}

engine::Array CarrierTacticalContext::get_players_for_country(const Player* player,
                                                              const std::string& country) {
    return players_of_field(player, country, true);
}

engine::Array CarrierTacticalContext::get_opponents(const Player* player,
                                                    const std::string& country) {
    return players_of_field(player, country, false);
}

// Compares x positions alone. Without a goal the direction is 1; a player exactly level with the
// goal gets -1, so the result is never 0 and can be used as a factor.
double CarrierTacticalContext::get_forward_direction(const Player* player) {
    const Goal* goal = player != nullptr ? player->target_goal.get() : nullptr;
    if (goal == nullptr) return 1.0;
    return goal->get_global_position().x > player->get_global_position().x ? 1.0 : -1.0;
}

engine::Array CarrierTacticalContext::get_forward_teammates(const Player* carrier,
                                                            const engine::Array& teammates,
                                                            double forward) {
    engine::Array ahead;
    for (const engine::Variant& value : teammates) {
        const auto* teammate = value.as_object<Player>();
        if (is_teammate_ahead_of_carrier(carrier, teammate, forward)) ahead.push_back(value);
    }
    return ahead;
}

// Multiplying by the direction turns the x difference into distance gained toward the goal:
// attacking toward smaller x, a carrier at 400 and a teammate at 360 give 40. That must exceed the
// minimum, so a teammate almost level does not count as ahead.
bool CarrierTacticalContext::is_teammate_ahead_of_carrier(const Player* carrier,
                                                          const Player* teammate, double forward) {
    if (carrier == nullptr || teammate == nullptr || teammate == carrier ||
        !teammate->is_active_for_play() || teammate->country != carrier->country ||
        teammate->role == PlayerRole::GOALIE)
        return false;
    return (teammate->get_global_position().x - carrier->get_global_position().x) * forward >
           FORWARD_TEAMMATE_MIN_AHEAD;
}

std::string CarrierTacticalContext::get_field_third(engine::Vector2 position, double forward) {
    double progress = (position.x - FIELD_X_MIN) / (FIELD_X_MAX - FIELD_X_MIN);
    // Mirrors the progress for a side attacking toward smaller x. A quarter of the way along x
    // becomes 0.75 for it, which is the attacking third.
    if (forward < 0.0) progress = 1.0 - progress;
    if (progress < THIRD_DEFENSIVE_END) return ai_context::THIRD_DEFENSIVE;
    if (progress < THIRD_MIDDLE_END) return ai_context::THIRD_MIDDLE;
    return ai_context::THIRD_ATTACKING;
}

// Tests run from small y to large, and each relies on the earlier ones having failed, so their
// order matters. Both edges of the centre band belong to the centre. Left and right are fixed to
// the field and do not swap with the attacking direction.
std::string CarrierTacticalContext::get_lane(engine::Vector2 position) {
    const double y = position.y;
    if (y < FIELD_Y_MIN + WIDE_MARGIN) return ai_context::LANE_LEFT;
    if (y < FIELD_CENTER_Y - HALF_SPACE_MARGIN) return ai_context::LANE_HALF_LEFT;
    if (y <= FIELD_CENTER_Y + HALF_SPACE_MARGIN) return ai_context::LANE_CENTER;
    if (y <= FIELD_Y_MAX - WIDE_MARGIN) return ai_context::LANE_HALF_RIGHT;
    return ai_context::LANE_RIGHT;
}

// Adds up the ring weights and caps the sum at 1. Opponents at distances 15, 30 and 60 give 0.42 +
// 0.26 + 0 = 0.68; three within 18 would give 1.26 and are held to 1.
double CarrierTacticalContext::estimate_pressure(const Player* subject,
                                                 const engine::Array& opponents) {
    if (subject == nullptr) return 0.0;
    const engine::Vector2 at = subject->get_global_position();
    double pressure = 0.0;
    for (const engine::Variant& value : opponents) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr) continue;
        const double distance = at.distance_to(opponent->get_global_position());
        for (const PressureBand& band : PRESSURE_BANDS) {
            if (distance <= band.reach) {
                pressure += band.weight;
                // Without this stop an opponent at 15 would count in all three rings, 0.80 instead
                // of 0.42.
                break;
            }
        }
    }
    return std::clamp(pressure, 0.0, 1.0);
}

// Each lane starts at 100 and loses a fixed amount per opponent standing in it, down to 0. How far
// the opponent is from the carrier plays no part, so this describes the whole length of the lane.
engine::Dictionary CarrierTacticalContext::get_open_space_by_lane(const engine::Array& opponents) {
    engine::Dictionary space;
    for (const char* lane : LANES) space.set(lane, 100.0);
    for (const engine::Variant& value : opponents) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr) continue;
        const std::string lane = get_lane(opponent->get_global_position());
        space.set(lane, std::max(0.0, space.get(lane).as_real() - LANE_SPACE_PER_OPPONENT));
    }
    return space;
}

// Starts at 100 and subtracts for each opponent in the corridor ahead. One standing 40 ahead and
// 10 to the side costs 28, another 50 ahead and 50 to the side costs 12, leaving 60. Beyond 62 to
// the side nobody costs anything.
double CarrierTacticalContext::get_open_space_ahead(const Player* carrier,
                                                    const engine::Array& opponents,
                                                    double forward) {
    if (carrier == nullptr) return 0.0;
    const engine::Vector2 at = carrier->get_global_position();
    double space = 100.0;
    for (const engine::Variant& value : opponents) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr) continue;
        const engine::Vector2 other = opponent->get_global_position();
        const double ahead = (other.x - at.x) * forward;
        if (ahead < -SPACE_AHEAD_BEHIND_SLACK || ahead > SPACE_AHEAD_REACH) continue;
        const double across = std::fabs(other.y - at.y);
        if (across <= SPACE_AHEAD_NEAR_BAND) {
            space -= SPACE_AHEAD_NEAR_COST;
        } else if (across <= SPACE_AHEAD_FAR_BAND) {
            space -= SPACE_AHEAD_FAR_COST;
        }
    }
    return std::clamp(space, 0.0, 100.0);
}

// Needs a wing lane, a goal within reach along x, and the goal on the attacking side. Level with
// the goal the sign is 0, which matches neither direction, so no cross is possible there. The sign
// test compares for equality, so forward must be exactly 1 or -1.
bool CarrierTacticalContext::can_cross(const Player* carrier, engine::Vector2 target_goal_position,
                                       double forward) {
    if (carrier == nullptr) return false;
    const engine::Vector2 at = carrier->get_global_position();
    const std::string lane = get_lane(at);
    if (lane != ai_context::LANE_LEFT && lane != ai_context::LANE_RIGHT) return false;
    const double dx = target_goal_position.x - at.x;
    return std::fabs(dx) <= CROSS_REACH && (dx > 0.0 ? 1.0 : (dx < 0.0 ? -1.0 : 0.0)) == forward;
}

// Looser than can_cross: the half lanes qualify too, and the depth is measured either way along x,
// which is why the direction goes unused.
bool CarrierTacticalContext::can_cutback(const Player* carrier,
                                         engine::Vector2 target_goal_position, double /*forward*/) {
    if (carrier == nullptr) return false;
    const engine::Vector2 at = carrier->get_global_position();
    return std::fabs(target_goal_position.x - at.x) <= CUTBACK_DEPTH &&
           get_lane(at) != ai_context::LANE_CENTER;
}

// Counts the outfield players in a rectangle centred on the goal position. Depth and height are
// absolute differences, so the same code works for either goal.
engine::Dictionary CarrierTacticalContext::get_box_occupancy(const engine::Array& teammates,
                                                             engine::Vector2 target_goal_position) {
    int64_t total = 0;
    for (const engine::Variant& value : teammates) {
        const auto* teammate = value.as_object<Player>();
        if (teammate == nullptr || teammate->role == PlayerRole::GOALIE) continue;
        const engine::Vector2 at = teammate->get_global_position();
        if (std::fabs(at.x - target_goal_position.x) <= BOX_DEPTH &&
            std::fabs(at.y - target_goal_position.y) <= BOX_HALF_HEIGHT)
            ++total;
    }
    return engine::Dictionary{{ai_context::BOX_TOTAL, total}};
}

// Seen from the given country: at 1-2 the home side gets -1 and the away side 1. With no match
// running, or a country that is not playing in it, the result is 0 and reads as a level score.
int CarrierTacticalContext::get_score_delta(const std::string& country) {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->current_match) return 0;
    const Match& match = *manager->current_match;
    if (country == match.country_home) return int(match.goals_home - match.goals_away);
    if (country == match.country_away) return int(match.goals_away - match.goals_home);
    return 0;
}

}  // namespace game
