/*
 * Gives a shot its aim point and lane name when the context does not hold a point yet.
 * build_cpu_shot_context is the way in: it keeps a given point, or has choose_cpu_shot_target_lane
 * score the lanes and then turns the winner into a point through CommandTargeting. The chooser
 * looks up the opposing keeper once and passes him to the scoring, which adds up independent terms
 * per lane. Nothing random or remembered takes part, so equal input gives an equal lane.
 */
#include "game/systems/command/cpu_shot_lane_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/encounter_command_lists.h"

namespace game {

namespace {

// The order matters: the chooser replaces its best lane on a strictly higher score, so an earlier
// entry wins a tie.
constexpr const char* LANES[] = {CommandTargeting::LANE_TOP, CommandTargeting::LANE_CENTER,
                                 CommandTargeting::LANE_BOTTOM};

// Lets the choice work without a manager, or with one that has no targeting. One shared fallback
// is enough because CommandTargeting holds no state.
const CommandTargeting& targeting_of(const CommandMode* manager) {
    static const CommandTargeting fallback;
    return manager != nullptr && manager->targeting ? *manager->targeting : fallback;
}

// Must map lanes to points just as CommandTargeting::get_shot_target_position does. If the two
// differed, a lane would be scored at one point and the ball aimed at another.
engine::Vector2 lane_point(const Goal& goal, const std::string& lane) {
    if (lane == CommandTargeting::LANE_TOP) return goal.get_top_target_position();
    if (lane == CommandTargeting::LANE_BOTTOM) return goal.get_bottom_target_position();
    return goal.get_center_target_position();
}

}  // namespace

bool CpuShotLaneChoice::is_aerial_shot_command(const CommandResource* command) {
    if (command == nullptr) return false;
    const auto& actions = EncounterCommandLists::AERIAL_SHOT_ACTIONS;
    return std::find(actions.begin(), actions.end(), command->base_action) != actions.end();
}

bool CpuShotLaneChoice::is_shot_target_command(const CommandResource* command) {
    if (command == nullptr) return false;
    return command->base_action == CommandResource::ACTION_SHOOT || is_aerial_shot_command(command);
}

engine::Dictionary CpuShotLaneChoice::build_cpu_shot_context(CommandMode* manager, Player* shooter,
                                                             const CommandResource* command,
                                                             const engine::Dictionary& context) {
    // The keys below are written to this copy, so the caller's context keeps its own entries.
    engine::Dictionary result = context.duplicate(false);
    if (shooter == nullptr || !is_shot_target_command(command)) return result;
    const CommandTargeting& targeting = targeting_of(manager);
    // An aim point that is already chosen keeps its place; only its lane name is filled in.
    const engine::Vector2 point =
        CommandContextBuilder::get_position_value(result, command_context::TARGET_POSITION);
    if (CommandContextBuilder::is_position_given(point)) {
        // A lane name that is already there stays, even if the point lies nearer to another lane.
        if (result.get(command_context::SHOT_TARGET_LANE).as_string().empty())
            result.set(command_context::SHOT_TARGET_LANE,
                       targeting.get_shot_target_lane(shooter, point));
        return result;
    }
    const std::string lane = choose_cpu_shot_target_lane(manager, shooter, command, result);
    // Point and lane are set from the same choice, so they agree. For a shooter without a goal the
    // lane is "center" and the point is his own position.
    result.set(command_context::TARGET_POSITION, targeting.get_shot_target_position(shooter, lane));
    result.set(command_context::SHOT_TARGET_LANE, lane);
    return result;
}

std::string CpuShotLaneChoice::choose_cpu_shot_target_lane(CommandMode* manager, Player* shooter,
                                                           const CommandResource* command,
                                                           const engine::Dictionary& context) {
    const Goal* target = shooter != nullptr ? shooter->target_goal.get() : nullptr;
    if (target == nullptr) return CommandTargeting::LANE_CENTER;
    const Player* keeper = get_keeper_for_shot_target(shooter);
    std::string best = CommandTargeting::LANE_CENTER;
    // Scores can be negative, for instance in the middle with a badly placed keeper, so the search
    // cannot start from zero.
    double best_score = -std::numeric_limits<double>::infinity();
    for (const char* lane : LANES) {
        const double score =
            score_cpu_shot_lane(manager, shooter, command, context, keeper, target, lane);
        // With targets at y 170, 200 and 230, a keeper at y 200, quality 0.8, error 0.5 and no
        // special move, top scores 30 + 8 + 3 = 41, center 0 + 3.6 - 2 = 1.6 and bottom 41. The
        // equal bottom does not replace top.
        if (score > best_score) {
            best = lane;
            best_score = score;
        }
    }
    return best;
}

double CpuShotLaneChoice::score_cpu_shot_lane(CommandMode* manager, const Player* shooter,
                                              const CommandResource* command,
                                              const engine::Dictionary& context,
                                              const Player* keeper, const Goal* target,
                                              const std::string& lane) {
    if (target == nullptr) return 0.0;
    const bool center = lane == CommandTargeting::LANE_CENTER;
    double score = 0.0;
    if (keeper != nullptr) {
        // Away from where the keeper stands.
        score += std::fabs(keeper->get_global_position().y - lane_point(*target, lane).y);
    } else {
        // Nobody in goal: straight on goes in the middle, from an angle across the mouth.
        const double offset = shooter != nullptr ? std::fabs(shooter->get_global_position().y -
                                                             target->get_center_target_position().y)
                                                 : 0.0;
        if (center) score += NO_KEEPER_CENTER_BONUS;
        // The centre weight is negative, so an angle costs the middle and helps the sides. At
        // offset 10 the centre gets 14 - 1.5 = 12.5 against 4.5; at offset 40 it gets 14 - 6 = 8
        // against 18. On this term alone the balance tips at about 23.3.
        score += offset * (center ? NO_KEEPER_CENTER_OFFSET_WEIGHT : NO_KEEPER_SIDE_OFFSET_WEIGHT);
    }

    // A clear sight of goal opens the corners; a poor one is better kept on target.
    double quality = 0.0;
    // A quality in the context wins over the manager's estimate, even when it is 0. With neither
    // source it stays 0, which favours the centre.
    if (context.has(command_context::SHOT_ANGLE_QUALITY))
        quality = context.get(command_context::SHOT_ANGLE_QUALITY).as_real();
    else if (manager != nullptr)
        quality = manager->estimate_shot_angle_quality(shooter);
    // The clamp keeps the centre term within 0 to 18 and the side term within 0 to 10. They are
    // equal at a quality of about 0.64; above that the sides gain more.
    quality = engine::clampd(quality, 0.0, 1.0);
    score += center ? (1.0 - quality) * CENTER_POOR_ANGLE_WEIGHT : quality * SIDE_GOOD_ANGLE_WEIGHT;

    // A special move is struck to beat the keeper, not to find the middle.
    if (command != nullptr && command->is_special && !center) score += SPECIAL_SIDE_BONUS;

    const double keeper_error =
        engine::clampd(context.get(command_context::KEEPER_POSITION_ERROR).as_real(0.0), 0.0, 1.0);
    // A keeper fully out of position moves the balance by 10 towards the sides: 6 for them and -4
    // for the centre.
    score += keeper_error * (center ? KEEPER_ERROR_CENTER_WEIGHT : KEEPER_ERROR_SIDE_WEIGHT);
    return score;
}

Player* CpuShotLaneChoice::get_keeper_for_shot_target(const Player* shooter) {
    if (shooter == nullptr || shooter->get_parent() == nullptr) return nullptr;
    const Goal* target = shooter->target_goal.get();
    Player* best = nullptr;
    double best_distance = 0.0;
    // The search covers the siblings of the shooter in the node tree, so a keeper under another
    // parent is not found.
    for (engine::Node* node : shooter->get_parent()->get_children()) {
        Player* player = Player::of(node);
        if (player == nullptr || player->role != Player::Role::GOALIE) continue;
        // Teams are told apart by country, which also rules out the shooter himself when he is a
        // goalkeeper.
        if (!player->is_active_for_play() || player->country == shooter->country) continue;
        // Squared distances are enough for a comparison. Without a target goal they are all 0.0,
        // and the first matching keeper among the children is returned.
        const double distance = target != nullptr
                                    ? player->get_global_position().distance_squared_to(
                                          target->get_center_target_position())
                                    : 0.0;
        if (best == nullptr || distance < best_distance) {
            best = player;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace game
