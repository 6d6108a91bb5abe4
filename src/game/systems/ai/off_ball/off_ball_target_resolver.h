#pragma once
// OffBallTargetResolver: the point an off-ball intent runs to, from the goal, the carrier and
// the player, clamped into the field; the catalogue adds how to arrive and how long to hold.

#include <string>

#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"

namespace game {

class OffBallTargetResolver {
public:
    // The middle of the players' field box, and the heights to run to.
    static constexpr double FIELD_CENTER_Y =
        (Player::PLAYER_FIELD_Y_MIN + Player::PLAYER_FIELD_Y_MAX) / 2.0;
    static constexpr double LANE_LEFT_Y = 96.0;
    static constexpr double LANE_HALF_LEFT_Y = 146.0;
    static constexpr double LANE_HALF_RIGHT_Y = 234.0;
    static constexpr double LANE_RIGHT_Y = 284.0;
    // Where an unknown intent goes: this share of the way from the carrier to the formation spot.
    static constexpr double FORMATION_BLEND = 0.65;

    // "target_position", "arrival_style", "spacing_radius" and "commitment_ms"; empty without a
    // player or with an empty snapshot.
    static engine::Dictionary resolve(const std::string& intent_id, const Player* player,
                                      const engine::Dictionary& context);

    // Points from the middle of the field's width toward the player's nearer touchline; a
    // player on the centre line counts as the upper half.
    static double get_side_offset(const Player* player, double magnitude);
    static double choose_half_space_y(double source_y);
    static double get_opposite_wide_y(double source_y);
    static double choose_channel_y(double source_y, double goal_y);
    static engine::Vector2 clamp_to_field(engine::Vector2 target);
};

}  // namespace game
