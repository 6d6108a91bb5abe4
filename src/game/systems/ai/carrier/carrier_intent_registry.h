#pragma once
// CarrierIntentRegistry: what a CPU ball carrier can set out to do next. A fixed table of
// twelve intents with the roles that may choose each, the tuning values that travel with a
// decision to the steering (hold time, arrival radius, urgency), and the groups the scorer
// rewards. The row order is the order in which candidates are listed and scored, so the
// earlier row wins a tie. Class-level look-ups only; never instanced.
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"

namespace game {

class CarrierIntentRegistry {
public:
    CarrierIntentRegistry() = delete;

    static constexpr const char* ROLE_OFFENSE = "offense";
    static constexpr const char* ROLE_MIDFIELD = "midfield";
    static constexpr const char* ROLE_DEFENSE = "defense";

    // What an id outside the table answers.
    static constexpr int64_t DEFAULT_COMMITMENT_MS = 600;
    static constexpr double DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr double DEFAULT_URGENCY = 0.8;

    // Rows keyed by intent id, in table order: "roles", "commitment_ms", "spacing_radius",
    // "urgency". Callers get copies (get_intent_data).
    static const engine::Dictionary& intents();
    static const engine::Array& wide_intents();
    static const engine::Array& creator_intents();
    static const engine::Array& secure_intents();

    // "" for the goalkeeper and any value outside the outfield roles.
    static std::string get_role_key(int role);
    // A new array, in table order; empty for a role without a key.
    static engine::Array get_attack_candidates(int role);
    // A deep copy of the row; empty for an unknown id.
    static engine::Dictionary get_intent_data(const std::string& intent_id);
    static int64_t get_commitment_ms(const std::string& intent_id);
    static double get_spacing_radius(const std::string& intent_id);
    static double get_urgency(const std::string& intent_id);
    static bool is_wide_intent(const std::string& intent_id);
    static bool is_creator_intent(const std::string& intent_id);
    static bool is_secure_intent(const std::string& intent_id);
};

}  // namespace game
