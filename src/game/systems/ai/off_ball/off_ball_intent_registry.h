#pragma once
// OffBallIntentRegistry: the catalogue of the runs and positions a CPU teammate of the carrier
// can take. The intent ids are shared vocabulary: the scorer, the target resolver, the pass
// trigger, the receiver priority and the learning store's scene tags test for these texts.
// Class-level look-ups only; never instanced.

#include <string>
#include <vector>

#include "game/resources/player_types.h"
#include "game/systems/ai/intent_table.h"

namespace game {

struct OffBallIntentData {
    std::string id;
    std::vector<std::string> roles;
    // "jog", "drift", "hold", "hold_or_sprint", "sprint" or "late_arrival".
    std::string arrival_style;
    int commitment_ms = 0;
    double spacing_radius = 0.0;
};

class OffBallIntentRegistry {
public:
    OffBallIntentRegistry() = delete;

    static constexpr const char* ROLE_OFFENSE = IntentTable::ROLE_OFFENSE;
    static constexpr const char* ROLE_MIDFIELD = IntentTable::ROLE_MIDFIELD;
    static constexpr const char* ROLE_DEFENSE = IntentTable::ROLE_DEFENSE;

    static constexpr int DEFAULT_COMMITMENT_MS = 600;
    static constexpr double DEFAULT_SPACING_RADIUS = 18.0;
    static constexpr const char* DEFAULT_ARRIVAL_STYLE = "jog";

    // Candidates are offered in this order; the scorer's tie-break keeps the earlier one.
    static const std::vector<OffBallIntentData>& intents();
    static const std::vector<std::string> FINISHING_INTENTS;
    static const std::vector<std::string> WIDE_INTENTS;
    static const std::vector<std::string> CENTRAL_ORGANIZER_INTENTS;

    // "defense", "midfield", "offense"; empty for a goalkeeper.
    static std::string get_role_key(PlayerRole role);
    static std::vector<std::string> get_attack_candidates(PlayerRole role);
    // Null for an id not in the table.
    static const OffBallIntentData* get_intent_data(const std::string& intent_id);
    static int get_commitment_ms(const std::string& intent_id);
    static double get_spacing_radius(const std::string& intent_id);
    static std::string get_arrival_style(const std::string& intent_id);
    static bool is_finishing_intent(const std::string& intent_id);
    static bool is_wide_intent(const std::string& intent_id);
    static bool is_central_organizer_intent(const std::string& intent_id);
};

}  // namespace game
