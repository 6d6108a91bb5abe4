#pragma once
// CarrierIntentBrain: what a CPU ball carrier sets out to do with the ball now. It takes the
// tactical snapshot, the player's profile and his role's candidate intents, scores them,
// keeps the intent he already pursues unless a rival clearly beats it during its hold time,
// adds the move target and the recommended pass or shot, and records the choice with the
// learning store. The pursued intent and its hold time live on the player (the caller
// stores each decision there); the brain keeps nothing between calls.
//
// A decision: the chosen score record, "move_target", "spacing_radius", "commitment_ms",
// "urgency", "action", "profile_source", "archetype", "context_summary",
// "pass_window_count" and "best_pass_window" (a window summary).
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "game/systems/ai/learning/decision_trace.h"

namespace game {

class Ball;
class Player;

class CarrierIntentBrain {
public:
    // During its hold time the pursued intent yields only to a rival this much better.
    static constexpr double SWITCH_MARGIN = 18.0;
    // Totals are rounded to cents; this keeps "exactly the margin better" from losing to
    // binary noise.
    static constexpr double SCORE_EPSILON = 1e-6;
    // The hysteresis rule of both intent brains: the held intent stays while the best rival
    // scores less than its total plus the margin.
    static bool is_within_hold_margin(double rival_total, double held_total, double margin) {
        return rival_total < held_total + margin - SCORE_EPSILON;
    }

    // Empty when the player is missing, is not the ball's carrier, is a goalkeeper, or when
    // the snapshot or his role's candidates come out empty.
    engine::Dictionary evaluate(Player* player, const Ball* ball) const;
    engine::Dictionary choose_intent(Player* player, const engine::Dictionary& profile,
                                     const engine::Dictionary& snapshot,
                                     const engine::Array& candidate_ids) const;
    void record_selected_intent(
        Player* player, const engine::Dictionary& snapshot, const engine::Dictionary& chosen,
        const std::vector<DecisionTrace::Candidate>& scored_candidates) const;
    static engine::Dictionary build_context_summary(const engine::Dictionary& snapshot);
    // An empty dictionary for a value that is not a dictionary.
    static engine::Dictionary sanitize_window(const engine::Variant& window);
    static engine::Dictionary vector_to_trace(engine::Vector2 value);
};

}  // namespace game
