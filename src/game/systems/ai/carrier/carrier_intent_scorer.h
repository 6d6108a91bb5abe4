#pragma once
// CarrierIntentScorer: scores one carrier intent 0..100 for one carrier in one snapshot,
// from how much he likes it (his profile), how well it fits the situation, how well the
// pass windows and the open space support it, whether he already pursues it, his star
// rating, and what the learning store has learned. Class-level only.
//
// A score record: "intent_id", "preference_score", "situation_score", "synergy_score",
// "stability_bonus", "star_bonus", "adaptation_adjustment" and "total", each real rounded
// to 0.01; the total is summed from the unrounded terms.
#include <string>

#include "engine/core/dictionary.h"

namespace game {

class Player;

class CarrierIntentScorer {
public:
    CarrierIntentScorer() = delete;

    static constexpr double PROFILE_WEIGHT = 0.36;
    static constexpr double SITUATION_WEIGHT = 0.44;
    static constexpr double SYNERGY_WEIGHT = 0.2;
    static constexpr double MISSING_PREFERENCE = 28.0;
    static constexpr double STABILITY_BONUS = 8.0;

    static engine::Dictionary score_intent(const std::string& intent_id, Player* player,
                                           const engine::Dictionary& profile,
                                           const engine::Dictionary& snapshot);
    static double get_preference_score(const std::string& intent_id,
                                       const engine::Dictionary& profile);
    static double get_situation_score(const std::string& intent_id, const Player* player,
                                      const engine::Dictionary& snapshot);
    static double get_synergy_score(const std::string& intent_id,
                                    const engine::Dictionary& snapshot);
    static double get_stability_bonus(const std::string& intent_id, const Player* player);
    static double get_star_bonus(const std::string& intent_id, const Player* player);
    // 0 without a learning store.
    static double get_learning_adjustment(const std::string& decision_type,
                                          const std::string& intent_id, Player* player,
                                          const engine::Dictionary& snapshot);
    static double get_best_threat_window_score(const engine::Dictionary& snapshot);
    static double get_best_safe_window_score(const engine::Dictionary& snapshot);
    static double get_best_pass_kind_score(const engine::Dictionary& snapshot,
                                           const std::string& pass_kind);
};

}  // namespace game
