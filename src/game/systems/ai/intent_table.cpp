/*
 * Holds the role lists that the intent rows share and turns a player's role into the text key
 * those lists contain. A role outside the three outfield ones gives an empty key, for which
 * get_ids_for_role returns no ids.
 */
#include "game/systems/ai/intent_table.h"

#include <algorithm>

namespace game {

const std::vector<std::string> IntentTable::ALL_ROLES = {ROLE_OFFENSE, ROLE_MIDFIELD, ROLE_DEFENSE};
const std::vector<std::string> IntentTable::ATTACKING_ROLES = {ROLE_OFFENSE, ROLE_MIDFIELD};
const std::vector<std::string> IntentTable::HOLDING_ROLES = {ROLE_MIDFIELD, ROLE_DEFENSE};

std::string IntentTable::get_role_key(PlayerRole role) {
    switch (role) {
        case PlayerRole::DEFENSE:
            return ROLE_DEFENSE;
        case PlayerRole::MIDFIELD:
            return ROLE_MIDFIELD;
        case PlayerRole::OFFENSE:
            return ROLE_OFFENSE;
        default:
            return "";
    }
}

bool IntentTable::is_listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace game
