#pragma once
// CommandCooldownEngine: the cooldown rule of special moves. Which commands cool down after use
// and for how many seconds, from the player's own stats: the better the player at what the move
// asks of him, the sooner he may use it again. Class-level operations only; the player pays a
// command, starts its cooldown from these seconds and hides or refuses it while it cools down.

#include <memory>
#include <optional>

namespace game {

class CommandResource;

class CommandCooldownEngine {
  public:
    static constexpr double BASE_SPECIAL_COOLDOWN_SEC = 10.0;
    static constexpr double MIN_SPECIAL_COOLDOWN_SEC = 2.0;
    static constexpr double ATTACK_SPEED_FLOOR = 75.0;
    static constexpr double ATTACK_SPEED_CEILING = 95.0;
    static constexpr double ATTACK_TECHNIQUE_FLOOR = 160.0;
    static constexpr double ATTACK_TECHNIQUE_CEILING = 200.0;
    static constexpr double DEFENSE_FLOOR = 120.0;
    static constexpr double DEFENSE_CEILING = 169.0;
    // Share of the speed quality in an attack move's quality; technique carries the rest.
    static constexpr double ATTACK_SPEED_WEIGHT = 0.35;
    static constexpr double ATTACK_TECHNIQUE_WEIGHT = 0.65;

    // The player's own stats, without any temporary bonus.
    struct PlayerStats {
        double speed = 0.0;
        double technique = 0.0;
        double defense = 0.0;
    };

    CommandCooldownEngine() = delete;

    static bool uses_cooldown(const CommandResource* command);
    static bool uses_cooldown(const std::shared_ptr<CommandResource>& command) {
        return uses_cooldown(command.get());
    }
    // 0 without a player or for a command that does not cool down.
    static double get_cooldown_seconds(const std::optional<PlayerStats>& player,
                                       const CommandResource* command);
    static double get_cooldown_seconds(const std::optional<PlayerStats>& player,
                                       const std::shared_ptr<CommandResource>& command) {
        return get_cooldown_seconds(player, command.get());
    }
    static double get_attack_cooldown_seconds(double speed, double technique);
    static double get_defense_cooldown_seconds(double defense);
    static bool is_defense_side_command(const CommandResource* command);
    static bool is_defense_side_command(const std::shared_ptr<CommandResource>& command) {
        return is_defense_side_command(command.get());
    }
    // Where the value lies between floor and ceiling, held within 0..1.
    static double normalize_rating(double value, double floor, double ceiling);
    // Linear from the base cooldown at quality 0 to the shortest at quality 1.
    static double cooldown_from_quality(double quality);
};

}  // namespace game
