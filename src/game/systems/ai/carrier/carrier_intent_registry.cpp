/*
 * Holds the fixed table of carrier intents and answers questions about it by role or by id. The
 * table lookups go through the shared IntentTable helpers, while the wide, creator and secure
 * groups are separate id lists. Nothing changes after construction, so the answers depend only on
 * the arguments.
 */
#include "game/systems/ai/carrier/carrier_intent_registry.h"

#include "game/resources/player_types.h"
#include "game/systems/ai/intent_record_keys.h"

namespace game {

// The table is built on the first call and shared by reference afterwards, which also makes it
// usable during static initialisation elsewhere. Row order has meaning: on equal totals
// choose_intent keeps the earlier candidate.
const std::vector<CarrierIntentData>& CarrierIntentRegistry::intents() {
    static const std::vector<CarrierIntentData> table = {
        {"drive_center", IntentTable::ALL_ROLES, 560, 18.0, 0.92},
        {"attack_half_space_left", IntentTable::ATTACKING_ROLES, 640, 18.0, 0.86},
        {"attack_half_space_right", IntentTable::ATTACKING_ROLES, 640, 18.0, 0.86},
        {"wide_drive_left", IntentTable::ATTACKING_ROLES, 700, 20.0, 0.94},
        {"wide_drive_right", IntentTable::ATTACKING_ROLES, 700, 20.0, 0.94},
        {"draw_pressure", IntentTable::ALL_ROLES, 660, 22.0, 0.68},
        {"wait_for_run", IntentTable::ATTACKING_ROLES, 720, 20.0, 0.58},
        {"force_depth", IntentTable::ATTACKING_ROLES, 620, 18.0, 1.08},
        {"cross_setup", IntentTable::ATTACKING_ROLES, 680, 18.0, 0.88},
        {"cutback_setup", IntentTable::ATTACKING_ROLES, 680, 16.0, 0.72},
        {"recycle_hold", IntentTable::HOLDING_ROLES, 620, 24.0, 0.54},
        {"shoot_window", IntentTable::ATTACKING_ROLES, 520, 16.0, 1.0},
    };
    return table;
}

// The groups repeat ids from the table as plain text, so a renamed intent must be changed here
// too. They may overlap: draw_pressure is both a creator and a secure intent.
const std::vector<std::string> CarrierIntentRegistry::WIDE_INTENTS = {
    "wide_drive_left", "wide_drive_right", "cross_setup", "cutback_setup"};
const std::vector<std::string> CarrierIntentRegistry::CREATOR_INTENTS = {
    "draw_pressure", "wait_for_run", "attack_half_space_left", "attack_half_space_right"};
const std::vector<std::string> CarrierIntentRegistry::SECURE_INTENTS = {"recycle_hold",
                                                                        "draw_pressure"};

// The cast does not check the range; callers should pass the integer value of a PlayerRole.
std::string CarrierIntentRegistry::get_role_key(int role) {
    return IntentTable::get_role_key(static_cast<PlayerRole>(role));
}

// When this comes back empty for a role, CarrierIntentBrain::evaluate makes no decision.
engine::Array CarrierIntentRegistry::get_attack_candidates(int role) {
    engine::Array candidates;
    for (const std::string& intent_id :
         IntentTable::get_ids_for_role(intents(), get_role_key(role)))
        candidates.push_back(intent_id);
    return candidates;
}

// An unknown id gives an empty dictionary here, whereas the single-value getters below are handed
// a default to fall back on.
engine::Dictionary CarrierIntentRegistry::get_intent_data(const std::string& intent_id) {
    const CarrierIntentData* data = IntentTable::find_row(intents(), intent_id);
    if (data == nullptr) return {};
    engine::Array roles;
    for (const std::string& role : data->roles) roles.push_back(role);
    return engine::Dictionary{{intent_record::ROLES, roles},
                              {intent_record::COMMITMENT_MS, data->commitment_ms},
                              {intent_record::SPACING_RADIUS, data->spacing_radius},
                              {intent_record::URGENCY, data->urgency}};
}

// The member pointer names the column to read, so the three getters share one lookup.
int64_t CarrierIntentRegistry::get_commitment_ms(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &CarrierIntentData::commitment_ms,
                                  DEFAULT_COMMITMENT_MS);
}

double CarrierIntentRegistry::get_spacing_radius(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &CarrierIntentData::spacing_radius,
                                  DEFAULT_SPACING_RADIUS);
}

double CarrierIntentRegistry::get_urgency(const std::string& intent_id) {
    return IntentTable::get_value(intents(), intent_id, &CarrierIntentData::urgency,
                                  DEFAULT_URGENCY);
}

// Membership comes from the id list alone; a new table row belongs to no group until it is added
// there.
bool CarrierIntentRegistry::is_wide_intent(const std::string& intent_id) {
    return IntentTable::is_listed(WIDE_INTENTS, intent_id);
}

bool CarrierIntentRegistry::is_creator_intent(const std::string& intent_id) {
    return IntentTable::is_listed(CREATOR_INTENTS, intent_id);
}

bool CarrierIntentRegistry::is_secure_intent(const std::string& intent_id) {
    return IntentTable::is_listed(SECURE_INTENTS, intent_id);
}

}  // namespace game
