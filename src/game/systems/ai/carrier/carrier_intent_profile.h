#pragma once
// CarrierIntentProfile: how much a CPU ball carrier likes each carrier intent, 0..100. A
// player's entry in the intent-profile data gives it: its explicit "carrier_intents" as they
// stand, or else values derived from his role, from his off-ball "attack_intents", from the
// words of his archetype and from his ratings. Without an entry the role defaults and his
// ratings decide. Built afresh at every evaluation; class-level only, never instanced.
//
// A profile: "country", "player", "archetype", "carrier_intents" (intent id -> preference)
// and "source" ("configured", "default", or "empty" without a player).
#include <string>

#include "engine/core/dictionary.h"

namespace game {

class Player;

class CarrierIntentProfile {
public:
    CarrierIntentProfile() = delete;

    static constexpr const char* SOURCE_CONFIGURED = "configured";
    static constexpr const char* SOURCE_DEFAULT = "default";
    static constexpr const char* SOURCE_EMPTY = "empty";
    // What a missing preference counts as when an import or a bias lifts it.
    static constexpr double MISSING_IMPORT_BASE = 28.0;
    static constexpr double MISSING_BIAS_BASE = 35.0;

    static engine::Dictionary build_for_player(const Player* player);
    static engine::Dictionary normalize_profile(const engine::Dictionary& source,
                                                const Player* player, const std::string& label);
    static engine::Dictionary build_default_profile(const Player* player);
    static engine::Dictionary derive_carrier_intents(const engine::Dictionary& source,
                                                     const Player* player);
    static std::string infer_archetype(const Player* player);
    // The role's defaults as reals; none for the goalkeeper.
    static engine::Dictionary get_role_defaults(const Player* player);
    static void apply_attribute_biases(engine::Dictionary& preferences, const Player* player);
    // Lifts the preference to the scaled source value when that is above 0; never lowers it.
    static engine::Dictionary& add_scaled(engine::Dictionary& preferences,
                                          const std::string& intent_id, double source_value,
                                          double factor);
    static engine::Dictionary& add_bias(engine::Dictionary& preferences,
                                        const std::string& intent_id, double amount);
    // A new dictionary, every value a real within 0..100.
    static engine::Dictionary clamp_values(const engine::Dictionary& preferences);
};

}  // namespace game
