#pragma once
// PlayerStateData: the payload a player state is switched with (pass target and route
// overrides, shot power, direction, command and aim, hurt direction, recovery, defence
// command, reset spot). A plain record: every field is public and the setters return the
// record for chaining. Unset numbers are -1, so readers fall back to their own defaults.
#include <limits>
#include <memory>
#include <string>

#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"

namespace game {

class Player;
class CommandResource;

class PlayerStateData {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static PlayerStateData build() { return PlayerStateData(); }

    PlayerStateData& set_pass_command(CommandPtr command);
    PlayerStateData& set_pass_route_overrides(int lock_duration_ms, double speed_multiplier,
                                              double cut_difficulty, double height_velocity);
    PlayerStateData& set_pass_target(Player* player);
    PlayerStateData& set_pass_target_position(const engine::Vector2& position);
    PlayerStateData& set_shot_power(double power);
    PlayerStateData& set_shot_direction(const engine::Vector2& direction);
    PlayerStateData& set_shot_command(CommandPtr command);
    PlayerStateData& set_shot_actor_data(const engine::Dictionary& actor_data);
    PlayerStateData& set_shot_target(const engine::Vector2& position, const std::string& lane = "");
    PlayerStateData& set_hurt_direction(const engine::Vector2& direction);
    PlayerStateData& set_recovery_duration_ms(int duration_ms);
    PlayerStateData& set_defense_command(CommandPtr command);
    PlayerStateData& set_reset_position(const engine::Vector2& position);

    engine::ObjectRef<Player> pass_target;
    engine::Vector2 pass_target_position;
    bool uses_pass_target_position = false;
    CommandPtr pass_command;
    int pass_route_lock_duration_ms = -1;
    double pass_route_speed_multiplier = -1.0;
    double pass_route_cut_difficulty = -1.0;
    double pass_route_height_velocity = -1.0;
    double shot_power = 0.0;
    engine::Vector2 shot_direction;
    CommandPtr shot_command;
    engine::Dictionary shot_actor_data;
    // No aim point until one is set: both parts infinite.
    engine::Vector2 shot_target_position{std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::infinity()};
    std::string shot_target_lane;
    bool uses_shot_target_position = false;
    engine::Vector2 hurt_direction;
    int recovery_duration_ms = -1;
    CommandPtr defense_command;
    engine::Vector2 reset_position;
};

}  // namespace game
