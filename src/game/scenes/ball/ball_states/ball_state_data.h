#pragma once
// BallStateData: the payload of one ball state switch: the touch lock, the pass route (owner,
// target, passer, command, where it started and where it goes, how far it must travel before
// anyone may take it, whether opponents may cut it), a rebound's owner, the last touch, and
// the shot context as it stood at the kick. A plain record: fields are public and the setters
// return the record for chaining. A 2D point that is "none" has both parts infinite.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"
#include "game/utils/key_utils.h"

namespace game {

class CommandResource;
class Goal;
class Player;

class BallStateData {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr double INF = std::numeric_limits<double>::infinity();
    static constexpr engine::Vector2 NO_POINT{INF, INF};
    // A special pass or one-two to its target is received a little more strongly.
    static constexpr double SPECIAL_PASS_RECEIVER_BONUS = 1.2;

    static BallStateData build() { return BallStateData(); }

    BallStateData& set_lock_duration(int64_t duration);
    BallStateData& set_pass_route(const std::string& owner_country, Player* target = nullptr,
                                  double cut_difficulty = 0.0, CommandPtr command = nullptr,
                                  Player* source = nullptr,
                                  ControlScheme source_control_scheme = ControlScheme::CPU,
                                  engine::Vector2 origin = NO_POINT,
                                  engine::Vector2 destination = NO_POINT,
                                  double min_capture_progress = 0.0);
    BallStateData& set_rebound(const std::string& owner_country, CommandPtr command = nullptr);
    BallStateData& set_last_touch_country(const std::string& country);
    BallStateData& set_shot_context(Player* attacker, CommandPtr command, Goal* target_goal,
                                    engine::Vector2 target_position = NO_POINT,
                                    const std::string& target_lane = "", int64_t context_id = 0);

    static bool is_point_set(const engine::Vector2& point) { return point.is_finite(); }
    static double get_route_distance(const engine::Vector2& origin,
                                     const engine::Vector2& destination);
    static bool is_route_cut_eligible(const Player* target, double cut_difficulty,
                                      const CommandResource* command);
    static bool is_guaranteed_special_target_route(const Player* target,
                                                   const CommandResource* command);
    static double get_receiver_bonus_multiplier(const CommandResource* command);

    int64_t lock_duration = 0;
    std::string pass_owner_country;
    bool pass_route_enabled = false;
    engine::ObjectRef<Player> pass_target;
    engine::ObjectRef<Player> pass_source;
    ControlScheme pass_source_control_scheme = ControlScheme::CPU;
    CommandPtr pass_command;
    double pass_min_capture_progress = 0.0;
    double pass_receiver_bonus_multiplier = 1.0;
    engine::Vector2 pass_route_origin = NO_POINT;
    engine::Vector2 pass_route_destination = NO_POINT;
    double pass_route_distance = 0.0;
    double route_cut_difficulty = 0.0;
    bool route_cut_enabled = false;
    std::string rebound_owner_country;
    CommandPtr rebound_command;
    bool rebound_enabled = false;
    std::string last_touch_country;
    engine::ObjectRef<Player> shot_attacker;
    CommandPtr shot_command;
    engine::ObjectRef<Goal> shot_target_goal;
    engine::Vector2 shot_target_position = NO_POINT;
    std::string shot_target_lane;
    int64_t shot_context_id = 0;
};

}  // namespace game
