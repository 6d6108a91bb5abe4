#pragma once
// CommandContextBuilder: builds the CommandContext of an encounter, the plain string-keyed
// dictionary of facts that the CPU's command choice (and through it the learning store), duel
// resolution and the carrying out of a command read. It makes the contexts of the match state,
// free kicks, penalty kicks, shot aim, shots, aerial contests, keeper saves (with the CPU
// keeper's read of the shot lane) and the execution of attack commands; goal kicks and corners
// come from CommandTargeting, shot quality from ShotResolver.
//
// Every operation takes command mode (the manager) first: the pending restarts, the targeting
// and the shot-quality solver are reached through it. A context is made anew for each use; an
// operation that completes a given context works on a shallow copy and leaves the caller's
// dictionary alone. "Add when absent" keeps a value that is already there.
//
// Stateless; command mode keeps one. Nothing here raises or changes the match.

#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class CommandTargeting;
class ShotResolver;
class Player;

class CommandContextBuilder : public engine::Resource {
public:
    // The context's keys are named in command_context_keys.h.
    static constexpr double NO_GOAL_DISTANCE = 999.0;
    // A free kick this far out or farther puts no pressure on the wall.
    static constexpr double WALL_PRESSURE_DISTANCE = 180.0;
    // The most defenders an encounter takes; three of them press an air ball fully.
    static constexpr double AERIAL_MAX_DEFENDERS = 3.0;

    engine::Dictionary build_match_state_context(CommandMode* manager, const Player* player,
                                                 const engine::Dictionary& context = {}) const;
    engine::Dictionary build_free_kick_context(CommandMode* manager, Player* taker) const;
    engine::Dictionary build_penalty_kick_context(
        CommandMode* manager, Player* taker,
        engine::Vector2 target_position = engine::NO_POSITION) const;
    engine::Dictionary build_goal_kick_context(
        CommandMode* manager, Player* taker, const CommandResource* command = nullptr,
        engine::Vector2 target_position = engine::NO_POSITION) const;
    engine::Dictionary build_corner_kick_context(
        CommandMode* manager, Player* taker, const CommandResource* command = nullptr,
        engine::Vector2 target_position = engine::NO_POSITION) const;
    double estimate_shot_angle_quality(const CommandMode* manager, const Player* taker) const;
    engine::Dictionary build_shot_aim_bonus_context(
        CommandMode* manager, const Player* attacker,
        engine::Vector2 target_position = engine::NO_POSITION) const;
    engine::Dictionary build_shot_context(CommandMode* manager, const Player* attacker,
                                          const CommandResource* attack_command = nullptr,
                                          engine::Vector2 aim_position = engine::NO_POSITION) const;
    engine::Dictionary build_aerial_context(CommandMode* manager, const Player* attacker,
                                            const std::vector<Player*>& defenders,
                                            const Ball* aerial_ball) const;
    engine::Dictionary build_attack_execution_context(CommandMode* manager, Player* player,
                                                      const CommandResource* command,
                                                      const engine::Dictionary& context = {}) const;

    // A key's value as a point; the no-position value when absent or not a point.
    static engine::Vector2 get_position_value(const engine::Dictionary& context,
                                              const std::string& key);
    static bool is_position_given(engine::Vector2 position) { return position.is_finite(); }

    // ---- Shot quality and the CPU's shot lane ------------------------------------------------
    // Shot quality comes from command mode's shot resolver. The CPU shot context is the CPU's
    // lane choice (CpuShotLaneChoice): an aim point already chosen keeps its place.
    static engine::Dictionary shot_quality_context(
        CommandMode* manager, engine::Vector2 shooter_position, engine::Vector2 goal_center,
        engine::Vector2 goal_top, engine::Vector2 goal_bottom,
        const CommandResource* attack_command, engine::Vector2 aim_position);
    static engine::Dictionary null_shot_quality_context(CommandMode* manager);
    static double angle_quality(const CommandMode* manager, engine::Vector2 shooter_position,
                                engine::Vector2 goal_center, engine::Vector2 goal_top,
                                engine::Vector2 goal_bottom);
    static int shot_aim_stat_bonus(CommandMode* manager, engine::Vector2 goal_center,
                                   engine::Vector2 goal_top, engine::Vector2 goal_bottom,
                                   engine::Vector2 aim_position);
    static engine::Dictionary cpu_shot_context(CommandMode* manager, Player* player,
                                               const CommandResource* command,
                                               const engine::Dictionary& context);

    // ---- Keeper saves ------------------------------------------------------------------------
    // How far the keeper is from covering a shot, how hard it presses him, whether the lane he
    // commits to is the shot's, and what his last save and his fatigue still cost him. Of the
    // given keeper context only "keeper_target_lane" is read. Lanes are CommandTargeting's
    // "top", "center" and "bottom".

    // Keys of a CPU keeper's lane read.
    static constexpr const char* READ_LANE = "lane";
    static constexpr const char* READ_SUCCESS = "success";

    static constexpr double KEEPER_LANE_SCALE_WITHOUT_GOAL = 60.0;
    static constexpr double KEEPER_APPROACH_DIVISOR = 160.0;
    static constexpr double KEEPER_APPROACH_WEIGHT = 0.45;
    static constexpr double KEEPER_UNAIMED_DISTANCE_DIVISOR = 90.0;
    static constexpr double SHOT_PRESSURE_SPEED_DIVISOR = 340.0;
    static constexpr double SHOT_PRESSURE_POWER_DIVISOR = 120.0;
    static constexpr double SHOT_PRESSURE_SPECIAL_BONUS = 0.22;
    static constexpr double SHOT_PRESSURE_QUALITY_WEIGHT = 0.18;
    static constexpr double KEEPER_LANE_MATCH_MAX_ERROR = 0.12;
    static constexpr double KEEPER_LANE_MATCH_BONUS = 8.0;
    static constexpr double KEEPER_LANE_MISMATCH_MIN_ERROR = 0.82;
    static constexpr double KEEPER_LANE_MISMATCH_BONUS = -18.0;
    static constexpr double KEEPER_RECOVERY_ERROR_WEIGHT = 0.45;
    static constexpr double KEEPER_RECOVERY_BONUS_WEIGHT = -32.0;
    static constexpr double KEEPER_FATIGUE_FREE_RATIO = 0.72;
    static constexpr double KEEPER_FATIGUE_EXPONENT = 0.85;
    static constexpr double KEEPER_FATIGUE_ERROR_WEIGHT = 0.52;
    static constexpr double KEEPER_FATIGUE_BONUS_WEIGHT = -62.0;
    static constexpr double KEEPER_FATIGUE_READ_WEIGHT = -36.0;
    static constexpr double READ_DEFENSE_WEIGHT = 0.3;
    static constexpr double READ_TECHNIQUE_WEIGHT = 0.14;
    static constexpr double READ_POWER_WEIGHT = 0.12;
    static constexpr double READ_STAR_WEIGHT = 5.0;
    static constexpr double READ_GUTS_WEIGHT = 8.0;
    static constexpr double READ_SPECIAL_CAP = 24.0;
    static constexpr double READ_SPECIAL_POWER_WEIGHT = 0.18;
    static constexpr double READ_SPECIAL_GUTS_COST_WEIGHT = 0.22;
    static constexpr double DISGUISE_TECHNIQUE_WEIGHT = 0.32;
    static constexpr double DISGUISE_POWER_WEIGHT = 0.45;
    static constexpr double DISGUISE_SPEED_WEIGHT = 0.08;
    static constexpr double DISGUISE_DEFAULT_TECHNIQUE = 75.0;
    static constexpr double DISGUISE_DEFAULT_POWER = 18.0;
    static constexpr double DISGUISE_SPECIAL_BONUS = 28.0;
    static constexpr double DISGUISE_CENTER_LANE_MALUS = -12.0;
    static constexpr double FALLBACK_CENTER_BAND = 8.0;

    engine::Dictionary build_keeper_context(CommandMode* manager, Player* attacker,
                                            const CommandResource* attack_command, Player* keeper,
                                            const Ball* ball,
                                            const engine::Dictionary& keeper_context = {}) const;
    // With the lane of the keeper's read; without a lane when no read is possible.
    engine::Dictionary build_cpu_keeper_context(
        CommandMode* manager, Player* attacker, const CommandResource* attack_command,
        Player* keeper, const Ball* ball, const CommandResource* keeper_command = nullptr) const;
    // {"lane", "success"}; empty when the shot has no aim point or lane to read.
    engine::Dictionary build_cpu_keeper_lane_read(
        CommandMode* manager, Player* attacker, const CommandResource* attack_command,
        Player* keeper, const Ball* ball, const CommandResource* keeper_command = nullptr) const;
    static double calculate_cpu_keeper_read_score(const Player* keeper,
                                                  const CommandResource* keeper_command = nullptr);
    static double calculate_keeper_fatigue_pressure_from_ratio(double guts_ratio);
    static double calculate_shot_disguise_score(const Player* attacker,
                                                const CommandResource* attack_command,
                                                const Ball* ball, const std::string& shot_lane);
    static std::string choose_cpu_keeper_fallback_lane(const Player* keeper, const Ball* ball);
    static double get_shot_disguise_bonus(const CommandResource* command);
    static double get_keeper_read_bonus(const CommandResource* command);
    // Guts over the most he can hold, 0..1; 1 without a keeper.
    static double get_keeper_guts_ratio(const Player* keeper);

private:
    static const CommandTargeting& targeting_of(const CommandMode* manager);
    static const ShotResolver& shot_resolver_of(const CommandMode* manager);
};

}  // namespace game
