#pragma once
// CarrierTacticalContext: a snapshot of the field around a CPU ball carrier, taken at every
// evaluation of his brain: who is where, how hard he is pressed, which lanes are open, which
// third he is in, whether he can cross, cut back or play a through ball, how many teammates
// wait in the box, the score and the clock, his shot angle and the ranked pass windows.
// Class-level only, never instanced.
//
// Lanes are bands of y, the same for both teams ("left" is the top of the field); thirds are
// measured toward the carrier's target goal.
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"

namespace game {

class Ball;

class CarrierTacticalContext {
public:
    CarrierTacticalContext() = delete;

    // The players' field box and its middle.
    static constexpr double FIELD_X_MIN = Player::PLAYER_FIELD_X_MIN;
    static constexpr double FIELD_X_MAX = Player::PLAYER_FIELD_X_MAX;
    static constexpr double FIELD_Y_MIN = Player::PLAYER_FIELD_Y_MIN;
    static constexpr double FIELD_Y_MAX = Player::PLAYER_FIELD_Y_MAX;
    static constexpr double FIELD_CENTER_Y =
        (Player::PLAYER_FIELD_Y_MIN + Player::PLAYER_FIELD_Y_MAX) / 2.0;
    static constexpr double WIDE_MARGIN = 74.0;
    static constexpr double HALF_SPACE_MARGIN = 26.0;
    static constexpr double BOX_DEPTH = 104.0;
    static constexpr double BOX_HALF_HEIGHT = 78.0;
    static constexpr double FORWARD_TEAMMATE_MIN_AHEAD = 12.0;
    static constexpr double CROSS_REACH = 190.0;
    static constexpr double CUTBACK_DEPTH = 92.0;
    static constexpr double THROUGH_PASS_MIN_TECHNIQUE = 164.0;
    static constexpr double THROUGH_PASS_MAX_PRESSURE = 0.82;
    static constexpr double LANE_SPACE_PER_OPPONENT = 18.0;
    static constexpr double TRAILING_LATE_TIME_RATIO = 0.35;

    // Empty when the carrier or the ball is missing, the ball is not his, or he is a
    // goalkeeper.
    static engine::Dictionary build(Player* carrier, const Ball* ball);

    static engine::Array get_players_for_country(const Player* player, const std::string& country);
    static engine::Array get_opponents(const Player* player, const std::string& country);
    static double get_forward_direction(const Player* player);
    static engine::Array get_forward_teammates(const Player* carrier,
                                               const engine::Array& teammates, double forward);
    static bool is_teammate_ahead_of_carrier(const Player* carrier, const Player* teammate,
                                             double forward);
    static std::string get_field_third(engine::Vector2 position, double forward);
    static std::string get_lane(engine::Vector2 position);
    static double estimate_pressure(const Player* subject, const engine::Array& opponents);
    static engine::Dictionary get_open_space_by_lane(const engine::Array& opponents);
    static double get_open_space_ahead(const Player* carrier, const engine::Array& opponents,
                                       double forward);
    static bool can_cross(const Player* carrier, engine::Vector2 target_goal_position,
                          double forward);
    static bool can_cutback(const Player* carrier, engine::Vector2 target_goal_position,
                            double forward);
    static engine::Dictionary get_box_occupancy(const engine::Array& teammates,
                                                engine::Vector2 target_goal_position);
    static int get_score_delta(const std::string& country);
};

}  // namespace game
