#pragma once
// The two goals of a player as the outfield behaviour's duties and carrier decisions read them:
// none without a player, so that every caller checks one pointer.
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"

namespace game::ai_behavior_field_goals {

inline const Goal* own_goal_of(const Player* player) {
    return player != nullptr ? player->own_goal.get() : nullptr;
}

inline const Goal* target_goal_of(const Player* player) {
    return player != nullptr ? player->target_goal.get() : nullptr;
}

}  // namespace game::ai_behavior_field_goals
