/*
 * Produces the preference profile that the scorer weighs, by one of two routes whose preferences
 * never mix. build_for_player looks for a configured entry first and passes it through
 * normalize_profile, which clamps the given values and adds no role defaults or attribute
 * leanings. Without an entry, build_default_profile starts from the role's table and lets
 * apply_attribute_biases shift it. Both routes give a dictionary with the same keys, so a reader
 * needs no test for which one was taken.
 */
#include "game/systems/ai/off_ball/off_ball_intent_profile.h"

#include <algorithm>
#include <cstdlib>

#include "game/scenes/characters/player.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

// File values may come as numbers, flags or numeric texts; anything else counts as 0.
double to_number(const engine::Variant& value) {
    if (value.is_number()) return value.as_real();
    if (value.type() == engine::Variant::Type::BOOL) return value.as_bool() ? 1.0 : 0.0;
    // Text is read up to the first character that is no part of a number: "72 pts" gives 72, and
    // "high" gives 0.
    if (value.is_string()) return std::strtod(value.as_string().c_str(), nullptr);
    return 0.0;
}

// Anything but a dictionary gives an empty result, so a malformed entry costs the player his
// listed preferences and no more. Values are forced into 0..100: 130 becomes 100, -5 becomes 0 and
// a true flag 1.
engine::Dictionary clamped_intents(const engine::Variant& value) {
    engine::Dictionary result;
    if (!value.is_dictionary()) return result;
    for (const auto& [id, preference] : value.as_dictionary()) {
        result.set(id, std::clamp(to_number(preference), 0.0, 100.0));
    }
    return result;
}

// Holds every profile key with a neutral value: the answer for a null player and the base that
// normalize_profile fills in.
engine::Dictionary empty_profile() {
    return engine::Dictionary{{intent_record::COUNTRY, ""},
                              {intent_record::PLAYER, ""},
                              {intent_record::ARCHETYPE, "unknown"},
                              {intent_record::ATTACK_INTENTS, engine::Dictionary()},
                              {intent_record::DEFENSE_INTENTS, engine::Dictionary()},
                              {intent_record::SOURCE, OffBallIntentProfile::SOURCE_EMPTY}};
}

}  // namespace

// An intent left out of a role's list is not barred: the scorer gives it its default preference,
// and a bias on it starts from BIAS_BASE_VALUE.
engine::Dictionary OffBallIntentProfile::get_default_role_attack_intents(int role) {
    switch (static_cast<PlayerRole>(role)) {
        case PlayerRole::DEFENSE:
            return {{"recycle_option", 76.0}, {"rest_defense", 86.0}, {"support_short", 58.0}};
        case PlayerRole::MIDFIELD:
            return {{"support_short", 74.0},
                    {"central_pocket", 66.0},
                    {"half_space_creator", 64.0},
                    {"recycle_option", 70.0},
                    {"cutback_arrival", 54.0}};
        case PlayerRole::OFFENSE:
            return {{"box_crash", 70.0},
                    {"shoulder_run", 68.0},
                    {"diagonal_run", 64.0},
                    {"drop_to_receive", 54.0},
                    {"penalty_spot_attack", 64.0}};
        default:
            return {};
    }
}

engine::Dictionary OffBallIntentProfile::build_for_player(const Player* player) {
    if (player == nullptr) return empty_profile();
    const DataLoader* data = DataLoader::instance();
    if (data != nullptr) {
        const engine::Dictionary entry =
            data->view_player_intent_profile(player->country, player->fullname);
        // A configured entry replaces the whole default table: intents it leaves out fall to the
        // scorer's default preference, not to the role's value.
        if (!entry.empty()) return normalize_profile(entry, player, SOURCE_CONFIGURED);
    }
    return build_default_profile(player);
}

engine::Dictionary OffBallIntentProfile::normalize_profile(const engine::Dictionary& source,
                                                           const Player* player,
                                                           const std::string& source_label) {
    engine::Dictionary profile = empty_profile();
    if (player != nullptr) {
        profile.set(intent_record::COUNTRY, player->country);
        profile.set(intent_record::PLAYER, player->fullname);
    }
    const engine::Variant archetype = source.get(intent_record::ARCHETYPE);
    profile.set(intent_record::ARCHETYPE,
                archetype.is_string() ? archetype.as_string() : infer_archetype(player));
    profile.set(intent_record::ATTACK_INTENTS,
                clamped_intents(source.get(intent_record::ATTACK_INTENTS)));
    profile.set(intent_record::DEFENSE_INTENTS,
                clamped_intents(source.get(intent_record::DEFENSE_INTENTS)));
    profile.set(intent_record::SOURCE, source_label);
    return profile;
}

engine::Dictionary OffBallIntentProfile::build_default_profile(const Player* player) {
    if (player == nullptr) return empty_profile();
    engine::Dictionary attack_intents =
        get_default_role_attack_intents(static_cast<int>(player->role));
    apply_attribute_biases(attack_intents, player);
    return engine::Dictionary{{intent_record::COUNTRY, player->country},
                              {intent_record::PLAYER, player->fullname},
                              {intent_record::ARCHETYPE, infer_archetype(player)},
                              {intent_record::ATTACK_INTENTS, attack_intents},
                              {intent_record::DEFENSE_INTENTS, engine::Dictionary()},
                              {intent_record::SOURCE, SOURCE_DEFAULT}};
}

std::string OffBallIntentProfile::infer_archetype(const Player* player) {
    if (player == nullptr) return "unknown";
    switch (player->role) {
        case PlayerRole::DEFENSE:
            return "rest_defense";
        case PlayerRole::MIDFIELD:
            // With defense 140, technique 160 makes a creator and 159 a connector.
            return player->technique >= player->defense + 20.0 ? "creator" : "connector";
        case PlayerRole::OFFENSE:
            // The first match names the forward, so the order ranks the traits: one with head 180
            // and speed 95 is a box_finisher, not a wide_runner.
            if (player->head >= 178.0 || player->body_scale >= 1.06) return "box_finisher";
            if (player->speed >= 92.0) return "wide_runner";
            if (player->technique >= 188.0) return "central_creator";
            return "forward";
        default:
            return "unknown";
    }
}

// Each test stands alone, so leanings add up across attributes. A midfielder with technique 190
// goes from 66 to 74 on central_pocket and from 74 to 80 on support_short. The technique and head
// limits lie a little below those of infer_archetype: a forward with technique 185 gets the
// leaning but not the central_creator label.
void OffBallIntentProfile::apply_attribute_biases(engine::Dictionary& attack_intents,
                                                  const Player* player) {
    if (player == nullptr) return;
    if (player->speed >= 92.0) {
        add_bias(attack_intents, "shoulder_run", 10.0);
        add_bias(attack_intents, "diagonal_run", 8.0);
    }
    if (player->technique >= 184.0) {
        add_bias(attack_intents, "central_pocket", 8.0);
        add_bias(attack_intents, "support_short", 6.0);
    }
    if (player->head >= 176.0) {
        add_bias(attack_intents, "box_crash", 8.0);
        add_bias(attack_intents, "near_post_run", 6.0);
    }
    // For a midfielder with defense 165, recycle_option goes from 70 to 78, while rest_defense,
    // absent from his table, becomes 35 + 8 = 43.
    if (player->defense >= 160.0 && player->role != PlayerRole::OFFENSE) {
        add_bias(attack_intents, "recycle_option", 8.0);
        add_bias(attack_intents, "rest_defense", 8.0);
    }
}

void OffBallIntentProfile::add_bias(engine::Dictionary& values, const std::string& intent_id,
                                    double amount) {
    const double current =
        values.has(intent_id) ? to_number(values.get(intent_id)) : BIAS_BASE_VALUE;
    // The clamp keeps stacked leanings on the 0..100 scale: 95 plus 10 stops at 100.
    values.set(intent_id, std::clamp(current + amount, 0.0, 100.0));
}

}  // namespace game
