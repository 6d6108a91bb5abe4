#include "game/systems/ai/carrier/carrier_intent_registry.h"

#include "game/resources/player_types.h"

namespace game {

namespace {

engine::Dictionary row(engine::Array roles, int64_t commitment_ms, double spacing_radius,
                       double urgency) {
    return engine::Dictionary{{"roles", roles},
                              {"commitment_ms", commitment_ms},
                              {"spacing_radius", spacing_radius},
                              {"urgency", urgency}};
}

engine::Dictionary build_intents() {
    const engine::Array all{CarrierIntentRegistry::ROLE_OFFENSE,
                            CarrierIntentRegistry::ROLE_MIDFIELD,
                            CarrierIntentRegistry::ROLE_DEFENSE};
    const engine::Array attacking{CarrierIntentRegistry::ROLE_OFFENSE,
                                  CarrierIntentRegistry::ROLE_MIDFIELD};
    const engine::Array holding{CarrierIntentRegistry::ROLE_MIDFIELD,
                                CarrierIntentRegistry::ROLE_DEFENSE};
    engine::Dictionary table;
    table.set("drive_center", row(all, 560, 18.0, 0.92));
    table.set("attack_half_space_left", row(attacking, 640, 18.0, 0.86));
    table.set("attack_half_space_right", row(attacking, 640, 18.0, 0.86));
    table.set("wide_drive_left", row(attacking, 700, 20.0, 0.94));
    table.set("wide_drive_right", row(attacking, 700, 20.0, 0.94));
    table.set("draw_pressure", row(all, 660, 22.0, 0.68));
    table.set("wait_for_run", row(attacking, 720, 20.0, 0.58));
    table.set("force_depth", row(attacking, 620, 18.0, 1.08));
    table.set("cross_setup", row(attacking, 680, 18.0, 0.88));
    table.set("cutback_setup", row(attacking, 680, 16.0, 0.72));
    table.set("recycle_hold", row(holding, 620, 24.0, 0.54));
    table.set("shoot_window", row(attacking, 520, 16.0, 1.0));
    return table;
}

bool in_group(const engine::Array& group, const std::string& intent_id) {
    return group.has(engine::Variant(intent_id));
}

}  // namespace

const engine::Dictionary& CarrierIntentRegistry::intents() {
    static const engine::Dictionary table = build_intents();
    return table;
}

const engine::Array& CarrierIntentRegistry::wide_intents() {
    static const engine::Array group{"wide_drive_left", "wide_drive_right", "cross_setup",
                                     "cutback_setup"};
    return group;
}

const engine::Array& CarrierIntentRegistry::creator_intents() {
    static const engine::Array group{"draw_pressure", "wait_for_run", "attack_half_space_left",
                                     "attack_half_space_right"};
    return group;
}

const engine::Array& CarrierIntentRegistry::secure_intents() {
    static const engine::Array group{"recycle_hold", "draw_pressure"};
    return group;
}

std::string CarrierIntentRegistry::get_role_key(int role) {
    switch (static_cast<PlayerRole>(role)) {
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

engine::Array CarrierIntentRegistry::get_attack_candidates(int role) {
    engine::Array candidates;
    const std::string key = get_role_key(role);
    if (key.empty()) return candidates;
    for (const auto& [intent_id, data] : intents())
        if (data.as_dictionary().get("roles").as_array().has(engine::Variant(key)))
            candidates.push_back(intent_id);
    return candidates;
}

engine::Dictionary CarrierIntentRegistry::get_intent_data(const std::string& intent_id) {
    return intents().get(intent_id).as_dictionary().duplicate(true);
}

int64_t CarrierIntentRegistry::get_commitment_ms(const std::string& intent_id) {
    return intents()
        .get(intent_id)
        .as_dictionary()
        .get("commitment_ms")
        .as_int(DEFAULT_COMMITMENT_MS);
}

double CarrierIntentRegistry::get_spacing_radius(const std::string& intent_id) {
    return intents()
        .get(intent_id)
        .as_dictionary()
        .get("spacing_radius")
        .as_real(DEFAULT_SPACING_RADIUS);
}

double CarrierIntentRegistry::get_urgency(const std::string& intent_id) {
    return intents().get(intent_id).as_dictionary().get("urgency").as_real(DEFAULT_URGENCY);
}

bool CarrierIntentRegistry::is_wide_intent(const std::string& intent_id) {
    return in_group(wide_intents(), intent_id);
}

bool CarrierIntentRegistry::is_creator_intent(const std::string& intent_id) {
    return in_group(creator_intents(), intent_id);
}

bool CarrierIntentRegistry::is_secure_intent(const std::string& intent_id) {
    return in_group(secure_intents(), intent_id);
}

}  // namespace game
