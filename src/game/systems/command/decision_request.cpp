/*
 * Fills in a decision request step by step and filters its player lists. Each chained setter
 * replaces its own field and returns the same request, so the calls can be joined in any order.
 */
#include "game/systems/command/decision_request.h"

#include "engine/core/clock.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"

namespace game {

DecisionRequest& DecisionRequest::setup(const std::string& request_kind, Player* request_actor,
                                        const engine::Dictionary& request_context) {
    // Replaces kind, actor, context and time stamp alone; participants set earlier stay. The stamp
    // is taken here, so a request that never went through setup keeps 0.
    kind = request_kind;
    actor = request_actor;
    trigger_context = request_context.duplicate(true);
    created_msec = engine::Clock::ticks_msec();
    return *this;
}

DecisionRequest& DecisionRequest::with_attacker(Player* value) {
    attacker = value;
    return *this;
}

DecisionRequest& DecisionRequest::with_defenders(const engine::Array& value) {
    // The filter builds a new array, so later changes to the caller's list do not reach the
    // request.
    defenders = players_only(value);
    return *this;
}

DecisionRequest& DecisionRequest::with_keeper(Player* value) {
    keeper = value;
    return *this;
}

DecisionRequest& DecisionRequest::with_ball(Ball* value) {
    ball = value;
    return *this;
}

DecisionRequest& DecisionRequest::with_target_goal(Goal* value) {
    target_goal = value;
    return *this;
}

DecisionRequest& DecisionRequest::with_source_command(CommandPtr value) {
    source_command = std::move(value);
    return *this;
}

DecisionRequest& DecisionRequest::with_trigger_position(engine::Vector2 value) {
    trigger_position = value;
    return *this;
}

engine::Array DecisionRequest::players_only(const engine::Array& values) {
    engine::Array players;
    for (const engine::Variant& value : values) {
        // Duplicates are kept; a null or foreign entry yields no player and is skipped.
        if (Player* player = value.as_object<Player>()) players.push_back(player);
    }
    return players;
}

// Same filter as players_only, but the result holds raw pointers, which dangle once a player is
// freed.
std::vector<Player*> DecisionRequest::player_list(const engine::Array& values) {
    std::vector<Player*> players;
    for (const engine::Variant& value : values) {
        if (Player* player = value.as_object<Player>()) players.push_back(player);
    }
    return players;
}

}  // namespace game
