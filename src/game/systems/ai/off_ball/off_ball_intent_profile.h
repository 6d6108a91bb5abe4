#pragma once
// OffBallIntentProfile: how much a player likes each off-ball intent (0..100), with an
// archetype label. Taken from the player's entry in the intent-profiles file when there is one;
// otherwise built from defaults by role, leaned by the player's attributes.
//
// A profile is a dictionary: "country", "player", "archetype", "attack_intents" (id -> 0..100),
// "defense_intents" (carried along, read by no scorer) and "source" ("configured", "default" or
// "empty").

#include <string>

#include "engine/core/dictionary.h"

namespace game {

class Player;

class OffBallIntentProfile {
public:
    static constexpr const char* SOURCE_CONFIGURED = "configured";
    static constexpr const char* SOURCE_DEFAULT = "default";
    static constexpr const char* SOURCE_EMPTY = "empty";
    // Where a bias meets an intent the defaults leave out, it starts from here.
    static constexpr double BIAS_BASE_VALUE = 35.0;

    static engine::Dictionary build_for_player(const Player* player);
    static engine::Dictionary normalize_profile(const engine::Dictionary& source,
                                                const Player* player,
                                                const std::string& source_label);
    static engine::Dictionary build_default_profile(const Player* player);
    static std::string infer_archetype(const Player* player);
    static void apply_attribute_biases(engine::Dictionary& attack_intents, const Player* player);
    static void add_bias(engine::Dictionary& values, const std::string& intent_id, double amount);
    // The role defaults of a role number; empty for a goalkeeper.
    static engine::Dictionary get_default_role_attack_intents(int role);
};

}  // namespace game
