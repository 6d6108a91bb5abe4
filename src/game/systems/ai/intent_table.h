#pragma once
// IntentTable: the one shape both intent catalogues keep (what a CPU carrier, and what a
// teammate off the ball, can set out to do). A catalogue is a list of typed rows, each with its
// id and the role keys that may choose it, in a fixed order: candidates are offered and scored
// in that order, so the earlier row wins a tie. Groups are plain lists of ids. The look-ups on
// such a table and the role keys live here once; each registry keeps its own rows, groups and
// answers for an unknown id. Class-level only.
#include <string>
#include <type_traits>
#include <vector>

#include "game/resources/player_types.h"

namespace game {

class IntentTable {
public:
    IntentTable() = delete;

    static constexpr const char* ROLE_OFFENSE = "offense";
    static constexpr const char* ROLE_MIDFIELD = "midfield";
    static constexpr const char* ROLE_DEFENSE = "defense";

    // The role lists that most rows carry.
    static const std::vector<std::string> ALL_ROLES;
    static const std::vector<std::string> ATTACKING_ROLES;  // offense, midfield
    static const std::vector<std::string> HOLDING_ROLES;    // midfield, defense

    // "" for the goalkeeper and any value outside the outfield roles.
    static std::string get_role_key(PlayerRole role);
    static bool is_listed(const std::vector<std::string>& ids, const std::string& id);

    // Null for an id not in the rows.
    template <typename Row>
    static const Row* find_row(const std::vector<Row>& rows, const std::string& id) {
        for (const Row& row : rows)
            if (row.id == id) return &row;
        return nullptr;
    }

    // One column of the id's row, or the fallback for an id not in the rows.
    template <typename Row, typename Value>
    static Value get_value(const std::vector<Row>& rows, const std::string& id, Value Row::*column,
                           std::type_identity_t<Value> fallback) {
        const Row* row = find_row(rows, id);
        return row != nullptr ? row->*column : fallback;
    }

    // The ids of the rows whose roles hold the key, in row order; none for an empty key.
    template <typename Row>
    static std::vector<std::string> get_ids_for_role(const std::vector<Row>& rows,
                                                     const std::string& role_key) {
        std::vector<std::string> ids;
        if (role_key.empty()) return ids;
        for (const Row& row : rows)
            if (is_listed(row.roles, role_key)) ids.push_back(row.id);
        return ids;
    }
};

}  // namespace game
