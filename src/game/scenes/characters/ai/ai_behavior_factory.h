#pragma once
// AIBehaviorFactory: makes a fresh CPU behaviour for a player's role. Each player holds one;
// an unknown role is a programming error that reports "role doesn't exist!" and stops.
#include <functional>
#include <map>
#include <memory>

#include "game/resources/player_types.h"

namespace game {

class AIBehavior;

class AIBehaviorFactory {
public:
    AIBehaviorFactory();

    // Not set up and not in the tree yet.
    std::unique_ptr<AIBehavior> get_ai_behavior(PlayerRole role) const;

    std::map<PlayerRole, std::function<std::unique_ptr<AIBehavior>()>> roles;
};

}  // namespace game
