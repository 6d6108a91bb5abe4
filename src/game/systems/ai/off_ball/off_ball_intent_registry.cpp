#include "game/systems/ai/off_ball/off_ball_intent_registry.h"

#include <algorithm>

namespace game {

namespace {

const std::vector<std::string> ALL_ROLES = {"offense", "midfield", "defense"};
const std::vector<std::string> ATTACKERS = {"offense", "midfield"};

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const std::vector<OffBallIntentData>& OffBallIntentRegistry::intents() {
    static const std::vector<OffBallIntentData> table = {
        {"support_short", ALL_ROLES, "jog", 520, 18.0},
        {"drop_to_receive", ATTACKERS, "drift", 560, 20.0},
        {"central_pocket", ATTACKERS, "drift", 620, 18.0},
        {"half_space_creator", ATTACKERS, "drift", 620, 18.0},
        {"recycle_option", {"midfield", "defense"}, "hold", 520, 22.0},
        {"wide_isolation_left", ATTACKERS, "hold_or_sprint", 760, 22.0},
        {"wide_isolation_right", ATTACKERS, "hold_or_sprint", 760, 22.0},
        {"switch_option", ATTACKERS, "hold", 680, 22.0},
        {"shoulder_run", ATTACKERS, "sprint", 920, 18.0},
        {"diagonal_run", ATTACKERS, "sprint", 860, 18.0},
        {"left_channel_run", ATTACKERS, "sprint", 880, 20.0},
        {"right_channel_run", ATTACKERS, "sprint", 880, 20.0},
        {"box_crash", ATTACKERS, "sprint", 920, 16.0},
        {"near_post_run", {"offense"}, "sprint", 900, 14.0},
        {"far_post_run", ATTACKERS, "sprint", 900, 16.0},
        {"penalty_spot_attack", ATTACKERS, "sprint", 840, 16.0},
        {"cutback_arrival", ATTACKERS, "late_arrival", 760, 18.0},
        {"rest_defense", {"midfield", "defense"}, "hold", 700, 24.0},
    };
    return table;
}

const std::vector<std::string> OffBallIntentRegistry::FINISHING_INTENTS = {
    "shoulder_run",  "diagonal_run", "left_channel_run",    "right_channel_run", "box_crash",
    "near_post_run", "far_post_run", "penalty_spot_attack", "cutback_arrival"};
const std::vector<std::string> OffBallIntentRegistry::WIDE_INTENTS = {
    "wide_isolation_left", "wide_isolation_right", "switch_option", "left_channel_run",
    "right_channel_run"};
const std::vector<std::string> OffBallIntentRegistry::CENTRAL_ORGANIZER_INTENTS = {
    "support_short", "drop_to_receive", "central_pocket", "half_space_creator", "recycle_option"};

std::string OffBallIntentRegistry::get_role_key(PlayerRole role) {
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

std::vector<std::string> OffBallIntentRegistry::get_attack_candidates(PlayerRole role) {
    const std::string key = get_role_key(role);
    std::vector<std::string> candidates;
    if (key.empty()) return candidates;
    for (const auto& intent : intents()) {
        if (contains(intent.roles, key)) candidates.push_back(intent.id);
    }
    return candidates;
}

const OffBallIntentData* OffBallIntentRegistry::get_intent_data(const std::string& intent_id) {
    for (const auto& intent : intents()) {
        if (intent.id == intent_id) return &intent;
    }
    return nullptr;
}

int OffBallIntentRegistry::get_commitment_ms(const std::string& intent_id) {
    const auto* data = get_intent_data(intent_id);
    return data != nullptr ? data->commitment_ms : DEFAULT_COMMITMENT_MS;
}

double OffBallIntentRegistry::get_spacing_radius(const std::string& intent_id) {
    const auto* data = get_intent_data(intent_id);
    return data != nullptr ? data->spacing_radius : DEFAULT_SPACING_RADIUS;
}

std::string OffBallIntentRegistry::get_arrival_style(const std::string& intent_id) {
    const auto* data = get_intent_data(intent_id);
    return data != nullptr ? data->arrival_style : DEFAULT_ARRIVAL_STYLE;
}

bool OffBallIntentRegistry::is_finishing_intent(const std::string& intent_id) {
    return contains(FINISHING_INTENTS, intent_id);
}

bool OffBallIntentRegistry::is_wide_intent(const std::string& intent_id) {
    return contains(WIDE_INTENTS, intent_id);
}

bool OffBallIntentRegistry::is_central_organizer_intent(const std::string& intent_id) {
    return contains(CENTRAL_ORGANIZER_INTENTS, intent_id);
}

}  // namespace game
