/*
 * Holds one table of intents, with roles, arrival style, commitment time and spacing, and answers
 * questions from it or from three lists that group the ids for the scorer. The table look-ups go
 * through IntentTable, and those for a single value hand it a fallback. An intent's text must be
 * the same here and in the scorer's rules, since nothing else ties the two together.
 */
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"

namespace game {

// Built on the first call and shared after that, so callers may keep pointers and references into
// it. Moving a row can change which intent wins a tie. A new row without a branch in the scorer's
// row_terms gets no situation points of its own.
const std::vector<OffBallIntentData>& OffBallIntentRegistry::intents() {
    static const std::vector<OffBallIntentData> table = {
        {"support_short", IntentTable::ALL_ROLES, "jog", 520, 18.0},
        {"drop_to_receive", IntentTable::ATTACKING_ROLES, "drift", 560, 20.0},
        {"central_pocket", IntentTable::ATTACKING_ROLES, "drift", 620, 18.0},
        {"half_space_creator", IntentTable::ATTACKING_ROLES, "drift", 620, 18.0},
        {"recycle_option", IntentTable::HOLDING_ROLES, "hold", 520, 22.0},
        {"wide_isolation_left", IntentTable::ATTACKING_ROLES, "hold_or_sprint", 760, 22.0},
        {"wide_isolation_right", IntentTable::ATTACKING_ROLES, "hold_or_sprint", 760, 22.0},
        {"switch_option", IntentTable::ATTACKING_ROLES, "hold", 680, 22.0},
        {"shoulder_run", IntentTable::ATTACKING_ROLES, "sprint", 920, 18.0},
        {"diagonal_run", IntentTable::ATTACKING_ROLES, "sprint", 860, 18.0},
        {"left_channel_run", IntentTable::ATTACKING_ROLES, "sprint", 880, 20.0},
        {"right_channel_run", IntentTable::ATTACKING_ROLES, "sprint", 880, 20.0},
        {"box_crash", IntentTable::ATTACKING_ROLES, "sprint", 920, 16.0},
        {"near_post_run", {IntentTable::ROLE_OFFENSE}, "sprint", 900, 14.0},
        {"far_post_run", IntentTable::ATTACKING_ROLES, "sprint", 900, 16.0},
        {"penalty_spot_attack", IntentTable::ATTACKING_ROLES, "sprint", 840, 16.0},
        {"cutback_arrival", IntentTable::ATTACKING_ROLES, "late_arrival", 760, 18.0},
        {"rest_defense", IntentTable::HOLDING_ROLES, "hold", 700, 24.0},
    };
    return table;
}

// The scorer gives these runs a bonus when trailing late and a penalty at low spirit. The two
// channel runs also stand in WIDE_INTENTS; that does not double the star bonus, as a match in one
// list is enough.
const std::vector<std::string> OffBallIntentRegistry::FINISHING_INTENTS = {
    "shoulder_run",  "diagonal_run", "left_channel_run",    "right_channel_run", "box_crash",
    "near_post_run", "far_post_run", "penalty_spot_attack", "cutback_arrival"};
const std::vector<std::string> OffBallIntentRegistry::WIDE_INTENTS = {
    "wide_isolation_left", "wide_isolation_right", "switch_option", "left_channel_run",
    "right_channel_run"};
// rest_defense is the one table id in none of the three lists, so it earns no star bonus.
const std::vector<std::string> OffBallIntentRegistry::CENTRAL_ORGANIZER_INTENTS = {
    "support_short", "drop_to_receive", "central_pocket", "half_space_creator", "recycle_option"};

std::string OffBallIntentRegistry::get_role_key(PlayerRole role) {
    return IntentTable::get_role_key(role);
}

std::vector<std::string> OffBallIntentRegistry::get_attack_candidates(PlayerRole role) {
    return IntentTable::get_ids_for_role(intents(), get_role_key(role));
}

const OffBallIntentData* OffBallIntentRegistry::get_intent_data(const std::string& intent_id) {
    return IntentTable::find_row(intents(), intent_id);
}

// box_crash commits a player for 920 ms; the fallback is 600.
int OffBallIntentRegistry::get_commitment_ms(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &OffBallIntentData::commitment_ms,
                                  DEFAULT_COMMITMENT_MS);
}

double OffBallIntentRegistry::get_spacing_radius(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &OffBallIntentData::spacing_radius,
                                  DEFAULT_SPACING_RADIUS);
}

std::string OffBallIntentRegistry::get_arrival_style(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &OffBallIntentData::arrival_style,
                                  DEFAULT_ARRIVAL_STYLE);
}

bool OffBallIntentRegistry::is_finishing_intent(const std::string& intent_id) {
    return IntentTable::is_listed(FINISHING_INTENTS, intent_id);
}

bool OffBallIntentRegistry::is_wide_intent(const std::string& intent_id) {
    return IntentTable::is_listed(WIDE_INTENTS, intent_id);
}

bool OffBallIntentRegistry::is_central_organizer_intent(const std::string& intent_id) {
    return IntentTable::is_listed(CENTRAL_ORGANIZER_INTENTS, intent_id);
}

}  // namespace game
