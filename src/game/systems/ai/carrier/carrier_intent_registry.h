#pragma once
// CarrierIntentRegistry: what a CPU ball carrier can set out to do next. A fixed table of
// twelve intents with the roles that may choose each, the tuning values that travel with a
// decision to the steering (hold time, arrival radius, urgency), and the groups the scorer
// rewards. The row order is the order in which candidates are listed and scored, so the
// earlier row wins a tie. Class-level look-ups only; never instanced.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "game/systems/ai/intent_table.h"

namespace game {

struct CarrierIntentData {
    std::string id;
    std::vector<std::string> roles;
    int64_t commitment_ms = 0;
    double spacing_radius = 0.0;
    double urgency = 0.0;
};

class CarrierIntentRegistry {
public:
    CarrierIntentRegistry() = delete;

    static constexpr const char* ROLE_OFFENSE = IntentTable::ROLE_OFFENSE;
    static constexpr const char* ROLE_MIDFIELD = IntentTable::ROLE_MIDFIELD;
    static constexpr const char* ROLE_DEFENSE = IntentTable::ROLE_DEFENSE;

    // What an id outside the table answers.
    static constexpr int64_t DEFAULT_COMMITMENT_MS = 600;
    static constexpr double DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double DEFAULT_URGENCY = 0.8;

    // In table order. Callers that want a row of their own get a copy (get_intent_data).
    static const std::vector<CarrierIntentData>& intents();
    static const std::vector<std::string> WIDE_INTENTS;
    static const std::vector<std::string> CREATOR_INTENTS;
    static const std::vector<std::string> SECURE_INTENTS;

    // "" for the goalkeeper and any value outside the outfield roles.
    static std::string get_role_key(int role);
    // A new array, in table order; empty for a role without a key.
    static engine::Array get_attack_candidates(int role);
    // The row as a new dictionary: "roles", "commitment_ms", "spacing_radius", "urgency";
    // empty for an unknown id.
    static engine::Dictionary get_intent_data(const std::string& intent_id);
    static int64_t get_commitment_ms(const std::string& intent_id);
    static double get_spacing_radius(const std::string& intent_id);
    static double get_urgency(const std::string& intent_id);
    static bool is_wide_intent(const std::string& intent_id);
    static bool is_creator_intent(const std::string& intent_id);
    static bool is_secure_intent(const std::string& intent_id);
};

}  // namespace game
