#include "game/systems/ai/off_ball/off_ball_tactical_context.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

using engine::Vector2;

std::vector<Player*> field_players(const Player* player) {
    std::vector<Player*> players;
    if (player == nullptr || player->get_parent() == nullptr) return players;
    const engine::Node* field = player->get_parent();
    for (size_t i = 0, n = field->get_child_count(); i < n; ++i) {
        auto* other = Player::of(field->get_child(i));
        if (other != nullptr && other->is_active_for_play()) players.push_back(other);
    }
    return players;
}

double sign(double value) {
    return value > 0.0 ? 1.0 : value < 0.0 ? -1.0 : 0.0;
}

}  // namespace

std::vector<Player*> OffBallTacticalContext::get_players_for_country(const Player* player,
                                                                     const std::string& country) {
    std::vector<Player*> players = field_players(player);
    std::erase_if(players, [&country](const Player* other) { return other->country != country; });
    return players;
}

std::vector<Player*> OffBallTacticalContext::get_opponents(const Player* player,
                                                           const std::string& country) {
    std::vector<Player*> players = field_players(player);
    std::erase_if(players, [&country](const Player* other) { return other->country == country; });
    return players;
}

double OffBallTacticalContext::get_forward_direction(const Player* player) {
    if (player == nullptr) return 1.0;
    const Goal* goal = player->target_goal.get();
    if (goal == nullptr) return 1.0;
    return goal->get_global_position().x > player->get_global_position().x ? 1.0 : -1.0;
}

std::string OffBallTacticalContext::get_field_third(Vector2 position, double forward) {
    const double span = std::max(1.0, Player::PLAYER_FIELD_X_MAX - Player::PLAYER_FIELD_X_MIN);
    double n = (position.x - Player::PLAYER_FIELD_X_MIN) / span;
    if (forward < 0.0) n = 1.0 - n;
    if (n < 0.34) return ai_context::THIRD_DEFENSIVE;
    if (n < 0.67) return ai_context::THIRD_MIDDLE;
    return ai_context::THIRD_ATTACKING;
}

std::string OffBallTacticalContext::get_lane(Vector2 position) {
    const double y = position.y;
    if (y < Player::PLAYER_FIELD_Y_MIN + WIDE_MARGIN) return ai_context::LANE_LEFT;
    if (y > Player::PLAYER_FIELD_Y_MAX - WIDE_MARGIN) return ai_context::LANE_RIGHT;
    if (y < 164.0) return ai_context::LANE_HALF_LEFT;
    if (y > 216.0) return ai_context::LANE_HALF_RIGHT;
    return ai_context::LANE_CENTER;
}

double OffBallTacticalContext::estimate_pressure(const Player* subject,
                                                 const std::vector<Player*>& opponents) {
    if (subject == nullptr) return 0.0;
    const Vector2 at = subject->get_global_position();
    double pressure = 0.0;
    for (const Player* opponent : opponents) {
        const double distance = at.distance_to(opponent->get_global_position());
        if (distance <= 18.0) {
            pressure += 0.42;
        } else if (distance <= 32.0) {
            pressure += 0.26;
        } else if (distance <= 52.0) {
            pressure += 0.12;
        }
    }
    return std::clamp(pressure, 0.0, 1.0);
}

bool OffBallTacticalContext::can_cross(const Player* carrier, Vector2 target_goal_position,
                                       double forward) {
    if (carrier == nullptr) return false;
    const Vector2 at = carrier->get_global_position();
    const std::string lane = get_lane(at);
    if (lane != ai_context::LANE_LEFT && lane != ai_context::LANE_RIGHT) return false;
    const double dx = target_goal_position.x - at.x;
    return std::fabs(dx) <= CROSS_REACH && sign(dx) == sign(forward);
}

bool OffBallTacticalContext::can_cutback(const Player* carrier, Vector2 target_goal_position,
                                         double /*forward*/) {
    if (carrier == nullptr) return false;
    const Vector2 at = carrier->get_global_position();
    return std::fabs(target_goal_position.x - at.x) <= CUTBACK_DEPTH &&
           get_lane(at) != ai_context::LANE_CENTER;
}

double OffBallTacticalContext::estimate_defense_line_x(const std::vector<Player*>& opponents,
                                                       Vector2 target_goal_position,
                                                       double forward) {
    double sum = 0.0;
    int count = 0;
    for (const Player* opponent : opponents) {
        if (opponent->role == PlayerRole::GOALIE) continue;
        const double x = opponent->get_global_position().x;
        if (std::fabs(x - target_goal_position.x) > DEFENSE_LINE_REACH) continue;
        sum += x;
        ++count;
    }
    const double line =
        count > 0 ? sum / count : target_goal_position.x - DEFENSE_LINE_FALLBACK_DEPTH * forward;
    return std::clamp(line, Player::PLAYER_FIELD_X_MIN, Player::PLAYER_FIELD_X_MAX);
}

engine::Dictionary OffBallTacticalContext::get_box_occupancy(const std::vector<Player*>& teammates,
                                                             Vector2 target_goal_position) {
    int64_t near = 0, center = 0, far = 0, total = 0;
    for (const Player* mate : teammates) {
        if (mate->role == PlayerRole::GOALIE) continue;
        const Vector2 at = mate->get_global_position();
        const double offset_y = at.y - target_goal_position.y;
        if (std::fabs(at.x - target_goal_position.x) > BOX_DEPTH ||
            std::fabs(offset_y) > BOX_HALF_HEIGHT)
            continue;
        ++total;
        if (offset_y < -BOX_ZONE_HALF_WIDTH) {
            ++near;
        } else if (offset_y > BOX_ZONE_HALF_WIDTH) {
            ++far;
        } else {
            ++center;
        }
    }
    return {{ai_context::BOX_NEAR, near},
            {ai_context::BOX_CENTER, center},
            {ai_context::BOX_FAR, far},
            {ai_context::BOX_TOTAL, total}};
}

engine::Dictionary OffBallTacticalContext::get_teammate_intent_counts(
    const std::vector<Player*>& teammates, const Player* current_player) {
    engine::Dictionary counts;
    for (const Player* mate : teammates) {
        if (mate == current_player) continue;
        const std::string& intent = mate->current_off_ball_intent_id;
        if (intent.empty()) continue;
        counts.set(intent, counts.get(intent, int64_t{0}).as_int() + 1);
    }
    return counts;
}

engine::Dictionary OffBallTacticalContext::get_open_space_by_lane(
    const std::vector<Player*>& opponents) {
    engine::Dictionary open;
    for (const char* lane : LANES) open.set(lane, 100.0);
    for (const Player* opponent : opponents) {
        const std::string lane = get_lane(opponent->get_global_position());
        open.set(lane, std::max(0.0, open.get(lane).as_real() - OPEN_SPACE_STEP));
    }
    return open;
}

int OffBallTacticalContext::get_score_delta(const std::string& country) {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->current_match == nullptr) return 0;
    const Match& match = *manager->current_match;
    if (country == match.country_home) return match.goals_home - match.goals_away;
    if (country == match.country_away) return match.goals_away - match.goals_home;
    return 0;
}

double OffBallTacticalContext::get_time_left_ratio() {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return 1.0;
    return std::clamp(manager->time_left / std::max(1.0, manager->get_match_duration_sec()), 0.0,
                      1.0);
}

engine::Dictionary OffBallTacticalContext::build(Player* player, Ball* ball) {
    if (player == nullptr || ball == nullptr) return {};
    Player* carrier = ball->carrier.get();
    if (carrier == nullptr || carrier == player || carrier->country != player->country) return {};

    const std::string& country = player->country;
    const std::vector<Player*> teammates = get_players_for_country(player, country);
    const std::vector<Player*> opponents = get_opponents(player, country);
    const double forward = get_forward_direction(player);
    const Goal* goal = player->target_goal.get();
    const Vector2 goal_point = goal != nullptr ? goal->get_center_target_position() : Vector2();
    const Vector2 carrier_at = carrier->get_global_position();
    const Vector2 player_at = player->get_global_position();
    const Vector2 ball_at = ball->get_global_position();
    const double carrier_pressure = estimate_pressure(carrier, opponents);
    const engine::Dictionary box = get_box_occupancy(teammates, goal_point);

    engine::Dictionary snapshot;
    snapshot.set(ai_context::CARRIER, static_cast<const engine::Object*>(carrier));
    snapshot.set(ai_context::CARRIER_POSITION, carrier_at);
    snapshot.set(ai_context::PLAYER_POSITION, player_at);
    snapshot.set(ai_context::TARGET_GOAL_POSITION, goal_point);
    snapshot.set(ai_context::FORWARD, forward);
    snapshot.set(ai_context::FIELD_THIRD, get_field_third(ball_at, forward));
    snapshot.set(ai_context::BALL_LANE, get_lane(ball_at));
    snapshot.set(ai_context::CARRIER_LANE, get_lane(carrier_at));
    snapshot.set(ai_context::PLAYER_LANE, get_lane(player_at));
    snapshot.set(command_context::DISTANCE_TO_GOAL, player_at.distance_to(goal_point));
    snapshot.set(ai_context::CARRIER_DISTANCE_TO_GOAL, carrier_at.distance_to(goal_point));
    snapshot.set(ai_context::CARRIER_PRESSURE, carrier_pressure);
    snapshot.set(ai_context::PLAYER_PRESSURE, estimate_pressure(player, opponents));
    snapshot.set(ai_context::CARRIER_CAN_CROSS, can_cross(carrier, goal_point, forward));
    snapshot.set(ai_context::CARRIER_CAN_CUTBACK, can_cutback(carrier, goal_point, forward));
    snapshot.set(ai_context::CARRIER_CAN_THROUGH_PASS,
                 carrier->technique >= THROUGH_PASS_MIN_TECHNIQUE &&
                     estimate_pressure(carrier, opponents) < THROUGH_PASS_MAX_PRESSURE);
    snapshot.set(ai_context::DEFENSE_LINE_X,
                 estimate_defense_line_x(opponents, goal_point, forward));
    snapshot.set(ai_context::BOX_OCCUPANCY, box);
    snapshot.set(ai_context::TEAMMATE_INTENT_COUNTS, get_teammate_intent_counts(teammates, player));
    snapshot.set(ai_context::OPEN_SPACE_BY_LANE, get_open_space_by_lane(opponents));
    snapshot.set(command_context::SCORE_DELTA, static_cast<int64_t>(get_score_delta(country)));
    snapshot.set(command_context::TIME_LEFT_RATIO, get_time_left_ratio());
    snapshot.set(ai_context::BOX_CENTER_OPEN, box.get(ai_context::BOX_CENTER).as_int() == 0);
    return snapshot;
}

}  // namespace game
