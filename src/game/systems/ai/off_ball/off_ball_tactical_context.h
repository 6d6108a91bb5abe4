#pragma once
// OffBallTacticalContext: the snapshot one off-ball decision is made from — where the ball,
// the carrier and the player stand, lanes and thirds, pressure, what the carrier can play,
// the opponents' line, the box, the teammates' runs, open lanes, score and clock. Built afresh
// for every evaluation; read by the scorer and the target resolver, and handed to the learning
// store for its scene tags. Stateless.

#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/systems/ai/ai_context_keys.h"

namespace game {

class Ball;
class Player;

class OffBallTacticalContext {
public:
    static constexpr double WIDE_MARGIN = 74.0;
    static constexpr double BOX_DEPTH = 96.0;
    static constexpr double BOX_HALF_HEIGHT = 74.0;
    static constexpr double CROSS_REACH = 185.0;
    static constexpr double CUTBACK_DEPTH = 88.0;
    static constexpr double THROUGH_PASS_MIN_TECHNIQUE = 172.0;
    static constexpr double THROUGH_PASS_MAX_PRESSURE = 0.72;
    static constexpr double DEFENSE_LINE_REACH = 190.0;
    static constexpr double DEFENSE_LINE_FALLBACK_DEPTH = 60.0;
    static constexpr double OPEN_SPACE_STEP = 20.0;
    static constexpr double BOX_ZONE_HALF_WIDTH = 24.0;

    static constexpr const char* LANES[] = {ai_context::LANE_LEFT, ai_context::LANE_HALF_LEFT,
                                            ai_context::LANE_CENTER, ai_context::LANE_HALF_RIGHT,
                                            ai_context::LANE_RIGHT};

    // Empty when the player or the ball is missing, nobody carries the ball, or the carrier is
    // the player himself or of another country.
    static engine::Dictionary build(Player* player, Ball* ball);

    // Active players on the player's field (the children of his parent) of `country`.
    static std::vector<Player*> get_players_for_country(const Player* player,
                                                        const std::string& country);
    // Active players on the player's field of any other country, goalkeepers included.
    static std::vector<Player*> get_opponents(const Player* player, const std::string& country);
    static double get_forward_direction(const Player* player);
    static std::string get_field_third(engine::Vector2 position, double forward);
    static std::string get_lane(engine::Vector2 position);
    static double estimate_pressure(const Player* subject, const std::vector<Player*>& opponents);
    static bool can_cross(const Player* carrier, engine::Vector2 target_goal_position,
                          double forward);
    static bool can_cutback(const Player* carrier, engine::Vector2 target_goal_position,
                            double forward);
    static double estimate_defense_line_x(const std::vector<Player*>& opponents,
                                          engine::Vector2 target_goal_position, double forward);
    static engine::Dictionary get_box_occupancy(const std::vector<Player*>& teammates,
                                                engine::Vector2 target_goal_position);
    static engine::Dictionary get_teammate_intent_counts(const std::vector<Player*>& teammates,
                                                         const Player* current_player);
    static engine::Dictionary get_open_space_by_lane(const std::vector<Player*>& opponents);
    static int get_score_delta(const std::string& country);
    static double get_time_left_ratio();
};

}  // namespace game
