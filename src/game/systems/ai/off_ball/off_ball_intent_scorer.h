#pragma once
// OffBallIntentScorer: one candidate off-ball intent, scored for one player in one snapshot.
// Half the player's liking for the intent, half how well it fits the situation, corrected for
// what his teammates already do, with a bonus for keeping the current intent and for star
// players, plus what the learning store has learned. Stateless.

#include <string>
#include <vector>

#include "engine/core/dictionary.h"

namespace game {

class Player;

class OffBallIntentScorer {
public:
    static constexpr double PROFILE_WEIGHT = 0.5;
    static constexpr double SITUATION_WEIGHT = 0.5;
    static constexpr double DEFAULT_PREFERENCE = 28.0;
    static constexpr double SITUATION_BASE = 36.0;
    static constexpr double STABILITY_BONUS = 10.0;

    // The six terms and the total of one candidate, each rounded to 0.01 (the total is summed
    // from the unrounded terms). Kept as plain numbers: a brain weighs every candidate but
    // needs the record of one only.
    struct Scored {
        std::string intent_id;
        double preference = 0.0;
        double situation = 0.0;
        double coordination = 0.0;
        double stability = 0.0;
        double star = 0.0;
        double adaptation = 0.0;
        double total = 0.0;

        // "intent_id", the six terms and "total".
        engine::Dictionary to_record() const;
    };

    // The record of one candidate (Scored::to_record).
    static engine::Dictionary score_intent(const std::string& intent_id, Player* player,
                                           const engine::Dictionary& profile,
                                           const engine::Dictionary& context);
    // Each candidate in order, reading the snapshot once for all of them.
    static std::vector<Scored> score_intents(const std::vector<std::string>& intent_ids,
                                             Player* player, const engine::Dictionary& profile,
                                             const engine::Dictionary& context);

    static double get_preference_score(const std::string& intent_id,
                                       const engine::Dictionary& profile);
    static double get_situation_score(const std::string& intent_id, const Player* player,
                                      const engine::Dictionary& context);
    static double get_coordination_adjustment(const std::string& intent_id,
                                              const engine::Dictionary& context);
    static double get_stability_bonus(const std::string& intent_id, const Player* player);
    static double get_star_bonus(const std::string& intent_id, const Player* player);
    static double get_learning_adjustment(const std::string& decision_type,
                                          const std::string& intent_id, Player* player,
                                          const engine::Dictionary& context);
    static bool is_wide_or_half_lane(const std::string& lane);
};

}  // namespace game
