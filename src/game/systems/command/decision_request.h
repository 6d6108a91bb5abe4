#pragma once
// DecisionRequest: what asks command mode to start one encounter: its kind, the player it is
// about and the other participants, the ball, the goal under attack, the attack command behind
// it and where and when it was noticed. Built with chained setters by whoever notices the
// encounter, handed to CommandMode::start_decision_request and dropped after the dispatch.
//
// Players, the ball and the goal are held by weak handles: a request never keeps a freed node.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class Ball;
class CommandResource;
class Goal;
class Player;

class DecisionRequest : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr const char* KIND_ATTACK = "attack";
    static constexpr const char* KIND_CONTACT_DUEL = "contact_duel";
    static constexpr const char* KIND_KEEPER_SAVE = "keeper_save";
    static constexpr const char* KIND_AERIAL_DUEL = "aerial_duel";
    static constexpr const char* KIND_ROUTE_CUT = "route_cut";
    static constexpr const char* KIND_SHOT_BLOCK = "shot_block";
    static constexpr const char* KIND_FREE_KICK_WALL = "free_kick_wall";
    static constexpr const char* KIND_RESTART = "restart";

    // Keys the builders put into the trigger context.
    static constexpr const char* CONTEXT_SOURCE = "source";
    static constexpr const char* CONTEXT_CARRIED_KEEPER_CHALLENGE = "carried_keeper_challenge";

    static std::shared_ptr<DecisionRequest> build() { return std::make_shared<DecisionRequest>(); }

    // Kind and actor; the context is copied deeply, so the caller may change its own after.
    DecisionRequest& setup(const std::string& request_kind, Player* request_actor = nullptr,
                           const engine::Dictionary& request_context = engine::Dictionary());
    DecisionRequest& with_attacker(Player* value);
    // Keeps the entries that are players, in their order.
    DecisionRequest& with_defenders(const engine::Array& value);
    DecisionRequest& with_keeper(Player* value);
    DecisionRequest& with_ball(Ball* value);
    DecisionRequest& with_target_goal(Goal* value);
    DecisionRequest& with_source_command(CommandPtr value);
    DecisionRequest& with_trigger_position(engine::Vector2 value);

    // The players of a list, in order; anything else is dropped.
    static engine::Array players_only(const engine::Array& values);
    static std::vector<Player*> player_list(const engine::Array& values);

    std::string kind;
    engine::ObjectRef<Player> actor;
    engine::ObjectRef<Player> attacker;
    engine::Array defenders;
    engine::ObjectRef<Player> keeper;
    engine::ObjectRef<Ball> ball;
    engine::ObjectRef<Goal> target_goal;
    CommandPtr source_command;
    engine::Vector2 trigger_position;
    engine::Dictionary trigger_context;
    // Tick counter, like the session's stamps: it dates the decision, no window of play.
    int64_t created_msec = 0;
};

}  // namespace game
