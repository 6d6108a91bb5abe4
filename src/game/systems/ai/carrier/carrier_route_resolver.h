#pragma once
// CarrierRouteResolver: turns a carrier's chosen intent into a point to run to inside the
// field box and attaches the intent's steering values (arrival radius, hold time, urgency).
// Class-level only.
#include <string>

#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"

namespace game {

class CarrierRouteResolver {
public:
    CarrierRouteResolver() = delete;

    // Heights to run to (not the snapshot's lane bands).
    static constexpr double FIELD_CENTER_Y =
        (Player::PLAYER_FIELD_Y_MIN + Player::PLAYER_FIELD_Y_MAX) / 2.0;
    static constexpr double LANE_LEFT_Y = 96.0;
    static constexpr double LANE_HALF_LEFT_Y = 146.0;
    static constexpr double LANE_HALF_RIGHT_Y = 234.0;
    static constexpr double LANE_RIGHT_Y = 284.0;
    // The players' field box.
    static constexpr double FIELD_X_MIN = Player::PLAYER_FIELD_X_MIN;
    static constexpr double FIELD_X_MAX = Player::PLAYER_FIELD_X_MAX;
    static constexpr double FIELD_Y_MIN = Player::PLAYER_FIELD_Y_MIN;
    static constexpr double FIELD_Y_MAX = Player::PLAYER_FIELD_Y_MAX;
    // Opponents nearer than this push the carrier's sidestep away from them.
    static constexpr double PRESSURE_ESCAPE_REACH = 72.0;
    static constexpr double ISOLATED_FORWARD_MIN_URGENCY = 0.96;

    // "move_target", "spacing_radius", "commitment_ms", "urgency"; empty without a carrier
    // or a snapshot.
    static engine::Dictionary resolve(const std::string& intent_id, const Player* carrier,
                                      const engine::Dictionary& snapshot);
    static engine::Vector2 get_draw_pressure_target(const Player* carrier,
                                                    const engine::Dictionary& snapshot,
                                                    double forward);
    // +1 slides toward larger y, -1 toward smaller y.
    static double get_pressure_escape_y(const Player* carrier, const engine::Dictionary& snapshot);
    static double get_nearest_wide_y(double y);
    static double get_nearest_wide_or_half_y(double y);
    static engine::Vector2 clamp_to_field(engine::Vector2 point);
};

}  // namespace game
