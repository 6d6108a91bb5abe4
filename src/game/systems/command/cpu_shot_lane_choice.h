#pragma once
// CpuShotLaneChoice: where a shot goes when no human picked its target (a CPU shooter, an
// aerial shot won by the CPU, or any shot from the card hand, which opens no target step). The
// three lanes of the target goal are scored from where the goalkeeper stands, how well the
// shooter sees the goal, the command and how far the keeper is out of position; the best lane
// gives the shot's aim point. The choice is deterministic. It also tells which commands are
// shots at a target.
//
// Stateless; command mode is passed in for its targeting and its shot-angle estimate.

#include <string>

#include "engine/core/dictionary.h"

namespace game {

class CommandMode;
class CommandResource;
class Goal;
class Player;

class CpuShotLaneChoice {
public:
    // Scoring of a lane (see score_cpu_shot_lane).
    static constexpr double NO_KEEPER_CENTER_BONUS = 14.0;
    static constexpr double NO_KEEPER_SIDE_OFFSET_WEIGHT = 0.45;
    static constexpr double NO_KEEPER_CENTER_OFFSET_WEIGHT = -0.15;
    static constexpr double CENTER_POOR_ANGLE_WEIGHT = 18.0;
    static constexpr double SIDE_GOOD_ANGLE_WEIGHT = 10.0;
    static constexpr double SPECIAL_SIDE_BONUS = 8.0;
    static constexpr double KEEPER_ERROR_SIDE_WEIGHT = 6.0;
    static constexpr double KEEPER_ERROR_CENTER_WEIGHT = -4.0;

    // A header, volley or overhead kick.
    static bool is_aerial_shot_command(const CommandResource* command);
    // A shot or an aerial shot: the commands that aim at a lane of the goal.
    static bool is_shot_target_command(const CommandResource* command);

    // A copy of the context with "target_position" and "shot_target_lane" filled in for a
    // shot. An aim point already given is kept and only its lane is named; anything but a shot
    // passes through unchanged.
    static engine::Dictionary build_cpu_shot_context(CommandMode* manager, Player* shooter,
                                                     const CommandResource* command,
                                                     const engine::Dictionary& context = {});
    // "top", "center" or "bottom"; "center" without a shooter or a target goal. On equal scores
    // the earlier lane in that order wins.
    static std::string choose_cpu_shot_target_lane(CommandMode* manager, Player* shooter,
                                                   const CommandResource* command,
                                                   const engine::Dictionary& context = {});
    static double score_cpu_shot_lane(CommandMode* manager, const Player* shooter,
                                      const CommandResource* command,
                                      const engine::Dictionary& context, const Player* keeper,
                                      const Goal* target, const std::string& lane);
    // The active opposing goalkeeper nearest to the centre of the shooter's target goal, among
    // the players on the shooter's field; nothing when there is none.
    static Player* get_keeper_for_shot_target(const Player* shooter);
};

}  // namespace game
