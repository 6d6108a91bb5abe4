/*
 * Keeps a table from player role to a function that builds a new behaviour and calls the entry for
 * the role asked for; defence, midfield and offence share the field behaviour, and the goalie has
 * his own.
 */
#include "game/scenes/characters/ai/ai_behavior_factory.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/scenes/characters/ai/ai_behavior.h"
#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/ai/ai_behavior_goalie.h"

namespace game {

namespace {
template <class T>
std::unique_ptr<AIBehavior> make_behavior() {
    return std::make_unique<T>();
}
}  // namespace

AIBehaviorFactory::AIBehaviorFactory() {
    roles = {
        {PlayerRole::DEFENSE, &make_behavior<AIBehaviorField>},
        {PlayerRole::GOALIE, &make_behavior<AIBehaviorGoalie>},
        {PlayerRole::MIDFIELD, &make_behavior<AIBehaviorField>},
        {PlayerRole::OFFENSE, &make_behavior<AIBehaviorField>},
    };
}

std::unique_ptr<AIBehavior> AIBehaviorFactory::get_ai_behavior(PlayerRole role) const {
    auto it = roles.find(role);
    // The table is a public member, so an entry can be missing; stopping here keeps the end
    // iterator from being dereferenced below.
    if (it == roles.end()) {
        engine::log::error("role doesn't exist!");
        std::abort();
    }
    return it->second();
}

}  // namespace game
