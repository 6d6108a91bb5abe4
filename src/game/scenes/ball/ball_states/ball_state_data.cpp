/*
 * Fills the record that tells the next ball state who owns a route or rebound, who should receive
 * it and whether opponents may cut it. The setters derive distance and flags at once from their
 * arguments, so changing a public field afterwards does not update them. An empty owner country
 * leaves a route or rebound switched off.
 */
#include "game/scenes/ball/ball_states/ball_state_data.h"

#include <algorithm>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"

namespace game {

namespace {
// Tests the base action rather than the id, so a special command built on a pass or one-two counts
// too.
bool is_pass_like(const CommandResource& command) {
    return command.base_action == "pass" || command.base_action == "one_two";
}
}  // namespace

BallStateData& BallStateData::set_lock_duration(int64_t duration) {
    lock_duration = duration;
    return *this;
}

BallStateData& BallStateData::set_pass_route(const std::string& owner_country, Player* target,
                                             double cut_difficulty, CommandPtr command,
                                             Player* source, ControlScheme source_control_scheme,
                                             engine::Vector2 origin, engine::Vector2 destination,
                                             double min_capture_progress) {
    pass_owner_country = owner_country;
    pass_source = source;
    pass_source_control_scheme = source_control_scheme;
    pass_target = target;
    // The parameter is empty after this move, so the decisions below must read pass_command.
    pass_command = std::move(command);
    // The minimum is a share of the route: 0.5 on a route of 200 units means 100 units from the
    // origin.
    pass_min_capture_progress = std::clamp(min_capture_progress, 0.0, 1.0);
    pass_route_origin = origin;
    pass_route_destination = destination;
    pass_route_distance = get_route_distance(origin, destination);
    route_cut_difficulty = cut_difficulty;
    pass_route_enabled = !owner_country.empty();
    route_cut_enabled =
        pass_route_enabled && is_route_cut_eligible(target, cut_difficulty, pass_command.get());
    pass_receiver_bonus_multiplier = get_receiver_bonus_multiplier(pass_command.get());
    last_touch_country = owner_country;
    return *this;
}

BallStateData& BallStateData::set_rebound(const std::string& owner_country, CommandPtr command) {
    rebound_owner_country = owner_country;
    rebound_command = std::move(command);
    rebound_enabled = !owner_country.empty();
    return *this;
}

BallStateData& BallStateData::set_last_touch_country(const std::string& country) {
    last_touch_country = country;
    return *this;
}

BallStateData& BallStateData::set_shot_context(Player* attacker, CommandPtr command,
                                               Goal* target_goal, engine::Vector2 target_position,
                                               const std::string& target_lane, int64_t context_id) {
    shot_attacker = attacker;
    shot_command = std::move(command);
    shot_target_goal = target_goal;
    shot_target_position = target_position;
    shot_target_lane = target_lane;
    shot_context_id = context_id;
    // Without an attacker the record keeps the last touch it already had.
    if (attacker != nullptr) last_touch_country = attacker->country;
    return *this;
}

double BallStateData::get_route_distance(const engine::Vector2& origin,
                                         const engine::Vector2& destination) {
    // Unset points are infinite and give no usable distance. The 0 tells the free state that there
    // is no trajectory, and its progress tests then count as met.
    if (!is_point_set(origin) || !is_point_set(destination)) return 0.0;
    return origin.distance_to(destination);
}

bool BallStateData::is_guaranteed_special_target_route(const Player* target,
                                                       const CommandResource* command) {
    return target != nullptr && command != nullptr && command->is_special && is_pass_like(*command);
}

bool BallStateData::is_route_cut_eligible(const Player* target, double cut_difficulty,
                                          const CommandResource* command) {
    // The order of the tests decides. A special pass to a target cannot be cut, other special
    // commands can be even at difficulty 0, a targeted "pass" cannot be even at 0.5, and the rest
    // can be when the difficulty is above 0.
    if (is_guaranteed_special_target_route(target, command)) return false;
    if (command != nullptr && command->is_special) return true;
    if (target != nullptr && command != nullptr && command->id == "pass") return false;
    return cut_difficulty > 0.0;
}

// Looks at the command alone, so a special pass without a target earns the bonus as well.
double BallStateData::get_receiver_bonus_multiplier(const CommandResource* command) {
    if (command != nullptr && command->is_special && is_pass_like(*command))
        return SPECIAL_PASS_RECEIVER_BONUS;
    return 1.0;
}

}  // namespace game
