/*
 * Turns a player's ratings into the seconds a special move must rest. Each rating is first placed
 * between a floor and a ceiling as a quality from 0 to 1, and the quality is then mapped linearly
 * onto the cooldown range. The command's phase decides whether defense alone counts or speed
 * together with technique. Nothing is stored here, so the caller has to keep track of the running
 * cooldown.
 */
#include "game/systems/command/command_cooldown_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"

namespace game {

bool CommandCooldownEngine::uses_cooldown(const CommandResource* command) {
    return command != nullptr && command->is_special;
}

double CommandCooldownEngine::get_cooldown_seconds(const std::optional<PlayerStats>& player,
                                                   const CommandResource* command) {
    if (!player || !uses_cooldown(command)) return 0.0;
    if (is_defense_side_command(command)) return get_defense_cooldown_seconds(player->defense);
    return get_attack_cooldown_seconds(player->speed, player->technique);
}

// Speed 95 and technique 180 give qualities 1.0 and 0.5, blended 0.35 + 0.325 = 0.675, so 10 - 8 *
// 0.675 = 4.6 seconds. With speed 75 the blend falls to 0.325, the technique quality 0.5 wins and
// the result is 6 seconds.
double CommandCooldownEngine::get_attack_cooldown_seconds(double speed, double technique) {
    double speed_quality = normalize_rating(speed, ATTACK_SPEED_FLOOR, ATTACK_SPEED_CEILING);
    double technique_quality =
        normalize_rating(technique, ATTACK_TECHNIQUE_FLOOR, ATTACK_TECHNIQUE_CEILING);
    // Speed only helps a player whose speed is better than his technique.
    double blended =
        ATTACK_SPEED_WEIGHT * speed_quality + ATTACK_TECHNIQUE_WEIGHT * technique_quality;
    return cooldown_from_quality(std::max(technique_quality, blended));
}

double CommandCooldownEngine::get_defense_cooldown_seconds(double defense) {
    return cooldown_from_quality(normalize_rating(defense, DEFENSE_FLOOR, DEFENSE_CEILING));
}

bool CommandCooldownEngine::is_defense_side_command(const CommandResource* command) {
    if (command == nullptr) return false;
    return command->phase == CommandResource::PHASE_DEFENSE ||
           command->phase == CommandResource::PHASE_AERIAL_DEFENSE ||
           command->phase == CommandResource::PHASE_KEEPER;
}

double CommandCooldownEngine::normalize_rating(double value, double floor, double ceiling) {
    // Equal bounds would divide by zero below, so such a range yields the weakest quality.
    if (engine::is_equal_approx(ceiling, floor)) return 0.0;
    double ratio = (value - floor) / (ceiling - floor);
    // A stat that is not a number counts as the weakest.
    if (std::isnan(ratio)) return 0.0;
    return engine::clampd(ratio, 0.0, 1.0);
}

double CommandCooldownEngine::cooldown_from_quality(double quality) {
    if (std::isnan(quality)) quality = 0.0;
    quality = engine::clampd(quality, 0.0, 1.0);
    return BASE_SPECIAL_COOLDOWN_SEC -
           (BASE_SPECIAL_COOLDOWN_SEC - MIN_SPECIAL_COOLDOWN_SEC) * quality;
}

}  // namespace game
