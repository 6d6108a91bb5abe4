/*
 * Fills the payload one group of fields at a time, storing values as given and handing back the
 * same object so that calls can be chained. A chain that starts from build() refers to a
 * temporary, so its result has to be used or copied before the full expression ends. The two pass
 * target setters are the pair that affect each other: whichever is called last decides how the
 * pass is aimed.
 */
#include "game/scenes/characters/character_states/player_state_data.h"

#include "game/scenes/characters/player.h"

namespace game {

PlayerStateData& PlayerStateData::set_pass_command(CommandPtr command) {
    pass_command = std::move(command);
    return *this;
}

// All four are written together, so a caller who wants to change one passes -1 for the rest: (-1,
// 1.5, -1, -1) sets the speed multiplier and leaves the others at their unset mark.
PlayerStateData& PlayerStateData::set_pass_route_overrides(int lock_duration_ms,
                                                           double speed_multiplier,
                                                           double cut_difficulty,
                                                           double height_velocity) {
    pass_route_lock_duration_ms = lock_duration_ms;
    pass_route_speed_multiplier = speed_multiplier;
    pass_route_cut_difficulty = cut_difficulty;
    pass_route_height_velocity = height_velocity;
    return *this;
}

// Clearing the flag lets the player count again after an earlier fixed point; the old point stays
// stored but is no longer used for the pass.
PlayerStateData& PlayerStateData::set_pass_target(Player* player) {
    pass_target = player;
    uses_pass_target_position = false;
    return *this;
}

PlayerStateData& PlayerStateData::set_pass_target_position(const engine::Vector2& position) {
    pass_target_position = position;
    uses_pass_target_position = true;
    pass_target.reset();
    return *this;
}

PlayerStateData& PlayerStateData::set_shot_power(double power) {
    shot_power = power;
    return *this;
}

PlayerStateData& PlayerStateData::set_shot_direction(const engine::Vector2& direction) {
    shot_direction = direction;
    return *this;
}

PlayerStateData& PlayerStateData::set_shot_command(CommandPtr command) {
    shot_command = std::move(command);
    return *this;
}

PlayerStateData& PlayerStateData::set_shot_actor_data(const engine::Dictionary& actor_data) {
    // The shooter's figures as they were at the kick, whatever happens to him later.
    shot_actor_data = actor_data.duplicate(true);
    return *this;
}

PlayerStateData& PlayerStateData::set_shot_target(const engine::Vector2& position,
                                                  const std::string& lane) {
    shot_target_position = position;
    shot_target_lane = lane;
    uses_shot_target_position = true;
    return *this;
}

PlayerStateData& PlayerStateData::set_hurt_direction(const engine::Vector2& direction) {
    hurt_direction = direction;
    return *this;
}

PlayerStateData& PlayerStateData::set_recovery_duration_ms(int duration_ms) {
    recovery_duration_ms = duration_ms;
    return *this;
}

PlayerStateData& PlayerStateData::set_defense_command(CommandPtr command) {
    defense_command = std::move(command);
    return *this;
}

PlayerStateData& PlayerStateData::set_reset_position(const engine::Vector2& position) {
    reset_position = position;
    return *this;
}

}  // namespace game
