/*
 * Works out a preference of 0 to 100 for carrier intents from configured data, role, archetype and
 * ratings. build_for_player picks the path: a configured entry goes through normalize_profile,
 * anything else through build_default_profile. Values that must be derived start from the role
 * defaults, are raised by imports and then increased by archetype and rating biases. That order
 * matters, since imports take a maximum while biases add. Nothing is cached here, so each call
 * reads the player's present ratings.
 */
#include "game/systems/ai/carrier/carrier_intent_profile.h"

#include <algorithm>
#include <initializer_list>

#include "game/scenes/characters/player.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

double clamp_preference(double value) {
    return std::clamp(value, 0.0, 100.0);
}

// An archetype from the data need not be a string; other types are turned into text so the word
// search can still run on them.
std::string text_of(const engine::Variant& value) {
    return value.is_string() ? value.as_string() : value.to_string();
}

// Archetype words compare in ASCII lower case; other bytes (Chinese text) stay as they are.
std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Matches substrings, not whole words, so "creator" is found inside "central_creator_carrier".
bool contains_any(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// One row of the import table: the preference for target is raised to factor times the source
// value, if that is higher than what is there.
struct Import {
    const char* target;
    const char* source;
    const char* other_source;  // the larger of the two counts; null for one source
    double factor;
};

// Off-ball runs that a player likes say which carries suit him.
const Import IMPORTS[] = {
    {"wide_drive_left", "wide_isolation_left", nullptr, 0.72},
    {"wide_drive_left", "left_channel_run", nullptr, 0.54},
    {"wide_drive_right", "wide_isolation_right", nullptr, 0.72},
    {"wide_drive_right", "right_channel_run", nullptr, 0.54},
    {"cross_setup", "wide_isolation_left", "wide_isolation_right", 0.42},
    {"cutback_setup", "cutback_arrival", nullptr, 0.62},
    {"draw_pressure", "central_pocket", nullptr, 0.58},
    {"draw_pressure", "half_space_creator", nullptr, 0.44},
    {"wait_for_run", "drop_to_receive", nullptr, 0.52},
    {"wait_for_run", "support_short", nullptr, 0.32},
    {"force_depth", "shoulder_run", "diagonal_run", 0.54},
    {"shoot_window", "box_crash", "penalty_spot_attack", 0.48},
    {"recycle_hold", "recycle_option", "rest_defense", 0.54},
};

// The groups are independent, so one archetype can collect biases from several of them. Within a
// group the bias applies once however many words match: "box_finisher_carrier" contains both "box"
// and "finisher" but adds 12 to shoot_window a single time.
void apply_archetype_biases(engine::Dictionary& preferences, const std::string& archetype) {
    const std::string words = ascii_lower(archetype);
    if (contains_any(words, {"central", "creator"})) {
        CarrierIntentProfile::add_bias(preferences, "draw_pressure", 14.0);
        CarrierIntentProfile::add_bias(preferences, "wait_for_run", 10.0);
        CarrierIntentProfile::add_bias(preferences, "drive_center", 8.0);
    }
    if (contains_any(words, {"left", "wide"})) {
        CarrierIntentProfile::add_bias(preferences, "wide_drive_left", 10.0);
        CarrierIntentProfile::add_bias(preferences, "attack_half_space_left", 8.0);
    }
    if (contains_any(words, {"right"})) {
        CarrierIntentProfile::add_bias(preferences, "wide_drive_right", 10.0);
        CarrierIntentProfile::add_bias(preferences, "attack_half_space_right", 8.0);
    }
    if (contains_any(words, {"box", "forward", "finisher"})) {
        CarrierIntentProfile::add_bias(preferences, "force_depth", 9.0);
        CarrierIntentProfile::add_bias(preferences, "shoot_window", 12.0);
    }
    if (contains_any(words, {"pivot", "holding", "defender"})) {
        CarrierIntentProfile::add_bias(preferences, "recycle_hold", 12.0);
        CarrierIntentProfile::add_bias(preferences, "draw_pressure", 6.0);
    }
}

// An archetype written in the entry takes precedence; it is inferred from role and ratings only
// when the key is absent.
std::string entry_archetype(const engine::Dictionary& source, const Player* player) {
    return source.has(intent_record::ARCHETYPE) ? text_of(source.get(intent_record::ARCHETYPE))
                                                : CarrierIntentProfile::infer_archetype(player);
}

// Dereferences player without a test; both callers return early when it is null.
engine::Dictionary make_profile(const Player* player, const std::string& archetype,
                                const engine::Dictionary& preferences, const std::string& source) {
    engine::Dictionary profile;
    profile.set(intent_record::COUNTRY, player->country);
    profile.set(intent_record::PLAYER, player->fullname);
    profile.set(intent_record::ARCHETYPE, archetype);
    profile.set(intent_record::CARRIER_INTENTS, preferences);
    profile.set(intent_record::SOURCE, source);
    return profile;
}

}  // namespace

// The null-player profile is made only here, and the other two builders come back to it for that
// case. It has no "country" or "player" key, so readers must not count on them.
engine::Dictionary CarrierIntentProfile::build_for_player(const Player* player) {
    if (player == nullptr) {
        return engine::Dictionary{{intent_record::CARRIER_INTENTS, engine::Dictionary()},
                                  {intent_record::ARCHETYPE, "unknown"},
                                  {intent_record::SOURCE, SOURCE_EMPTY}};
    }
    const DataLoader* data = DataLoader::instance();
    const engine::Dictionary entry =
        data != nullptr ? data->view_player_intent_profile(player->country, player->fullname)
                        : engine::Dictionary();
    // An empty entry counts the same as no entry or no data loader: the default profile is used.
    if (!entry.empty()) return normalize_profile(entry, player, SOURCE_CONFIGURED);
    return build_default_profile(player);
}

engine::Dictionary CarrierIntentProfile::normalize_profile(const engine::Dictionary& source,
                                                           const Player* player,
                                                           const std::string& label) {
    if (player == nullptr) return build_for_player(nullptr);
    const engine::Dictionary explicit_intents =
        source.get(intent_record::CARRIER_INTENTS).as_dictionary();
    engine::Dictionary preferences;
    // A single explicit intent is enough to switch off derivation for the whole profile. Intents
    // the entry leaves out then stay absent and do not receive their role defaults.
    if (!explicit_intents.empty()) {
        // Written values stand as they are: no defaults or biases on top.
        for (const auto& [intent_id, value] : explicit_intents)
            preferences.set(intent_id, clamp_preference(value.as_real(0.0)));
    } else {
        preferences = derive_carrier_intents(source, player);
    }
    return make_profile(player, entry_archetype(source, player), preferences, label);
}

// The archetype is stored as a label only; its word biases belong to derive_carrier_intents and
// are not added on this path.
engine::Dictionary CarrierIntentProfile::build_default_profile(const Player* player) {
    if (player == nullptr) return build_for_player(nullptr);
    engine::Dictionary preferences = get_role_defaults(player);
    apply_attribute_biases(preferences, player);
    return make_profile(player, infer_archetype(player), clamp_values(preferences), SOURCE_DEFAULT);
}

// Rows with the same target compete and do not add up. For a forward with wide_isolation_left 80
// and left_channel_run 90, the first row sets wide_drive_left to 80 * 0.72 = 57.6, and the second
// offers 90 * 0.54 = 48.6 and changes nothing.
engine::Dictionary CarrierIntentProfile::derive_carrier_intents(const engine::Dictionary& source,
                                                                const Player* player) {
    engine::Dictionary preferences = get_role_defaults(player);
    const engine::Dictionary attack = source.get(intent_record::ATTACK_INTENTS).as_dictionary();
    for (const Import& import : IMPORTS) {
        double value = attack.get(import.source).as_real(0.0);
        if (import.other_source != nullptr)
            value = std::max(value, attack.get(import.other_source).as_real(0.0));
        add_scaled(preferences, import.target, value, import.factor);
    }
    // Biases must follow the imports. An imported 48.6 plus a bias of 10 gives 58.6; the other way
    // round, the missing value would become 35 + 10 = 45 and the import would then only raise it
    // to 48.6.
    apply_archetype_biases(preferences, entry_archetype(source, player));
    apply_attribute_biases(preferences, player);
    return clamp_values(preferences);
}

// The returned words matter beyond display, because apply_archetype_biases searches them:
// "rest_defender_carrier", for instance, earns the bias for "defender". Renaming one can change
// derived preferences.
std::string CarrierIntentProfile::infer_archetype(const Player* player) {
    if (player == nullptr) return "unknown";
    switch (player->role) {
        case PlayerRole::DEFENSE:
            return "rest_defender_carrier";
        case PlayerRole::MIDFIELD:
            return player->technique >= player->defense + 18.0 ? "central_creator_carrier"
                                                               : "connector_carrier";
        case PlayerRole::OFFENSE:
            // The first match wins, so a forward with speed 92 and shot 190 is a
            // "wide_depth_carrier", not a finisher.
            if (player->speed >= 92.0) return "wide_depth_carrier";
            if (player->technique >= 188.0) return "central_creator_carrier";
            if (player->shot >= 185.0) return "box_finisher_carrier";
            return "forward_carrier";
        default:
            return "unknown";
    }
}

// Intents not set here are absent, not zero. If an import or a bias later touches one, it starts
// from the matching MISSING base.
engine::Dictionary CarrierIntentProfile::get_role_defaults(const Player* player) {
    engine::Dictionary defaults;
    if (player == nullptr) return defaults;
    switch (player->role) {
        case PlayerRole::DEFENSE:
            defaults.set("recycle_hold", 80.0);
            defaults.set("drive_center", 56.0);
            defaults.set("draw_pressure", 50.0);
            break;
        case PlayerRole::MIDFIELD:
            defaults.set("drive_center", 74.0);
            defaults.set("draw_pressure", 72.0);
            defaults.set("wait_for_run", 66.0);
            defaults.set("recycle_hold", 70.0);
            defaults.set("attack_half_space_left", 58.0);
            defaults.set("attack_half_space_right", 58.0);
            break;
        case PlayerRole::OFFENSE:
            defaults.set("force_depth", 76.0);
            defaults.set("shoot_window", 70.0);
            defaults.set("drive_center", 64.0);
            defaults.set("wait_for_run", 58.0);
            defaults.set("draw_pressure", 52.0);
            break;
        default:
            break;
    }
    return defaults;
}

// Changes the dictionary in place. A forward with speed 92 goes from 76 to 84 on force_depth,
// while wide_drive_left, which has no default, becomes 35 + 5 = 40.
void CarrierIntentProfile::apply_attribute_biases(engine::Dictionary& preferences,
                                                  const Player* player) {
    // A goalkeeper carries no intents at all; his ratings must not invent some.
    if (player == nullptr || player->role == PlayerRole::GOALIE) return;
    if (player->speed >= 92.0) {
        add_bias(preferences, "force_depth", 8.0);
        add_bias(preferences, "wide_drive_left", 5.0);
        add_bias(preferences, "wide_drive_right", 5.0);
    }
    if (player->technique >= 184.0) {
        add_bias(preferences, "draw_pressure", 10.0);
        add_bias(preferences, "wait_for_run", 8.0);
        add_bias(preferences, "attack_half_space_left", 5.0);
        add_bias(preferences, "attack_half_space_right", 5.0);
    }
    if (player->shot >= 184.0) add_bias(preferences, "shoot_window", 9.0);
    // Forwards are left out, so a high defense rating does not give them recycle_hold. For a
    // defender whose archetype already raised it from 80 to 92, these 9 points reach 101 and are
    // cut to 100.
    if (player->defense >= 160.0 && player->role != PlayerRole::OFFENSE)
        add_bias(preferences, "recycle_hold", 9.0);
}

engine::Dictionary& CarrierIntentProfile::add_scaled(engine::Dictionary& preferences,
                                                     const std::string& intent_id,
                                                     double source_value, double factor) {
    const double amount = clamp_preference(source_value * factor);
    // A zero or negative source must not create an entry. Any positive one does, at no less than
    // the missing base: 20 * 0.54 = 10.8 on an absent intent stores 28.
    if (amount > 0.0) {
        const double present = preferences.get(intent_id).as_real(MISSING_IMPORT_BASE);
        preferences.set(intent_id, std::max(present, amount));
    }
    return preferences;
}

// Clamps after each addition, so points above 100 are lost at once and not carried over. The
// returned reference is the dictionary passed in.
engine::Dictionary& CarrierIntentProfile::add_bias(engine::Dictionary& preferences,
                                                   const std::string& intent_id, double amount) {
    const double present = preferences.get(intent_id).as_real(MISSING_BIAS_BASE);
    preferences.set(intent_id, clamp_preference(present + amount));
    return preferences;
}

engine::Dictionary CarrierIntentProfile::clamp_values(const engine::Dictionary& preferences) {
    engine::Dictionary clamped;
    for (const auto& [intent_id, value] : preferences)
        clamped.set(intent_id, clamp_preference(value.as_real(0.0)));
    return clamped;
}

}  // namespace game
