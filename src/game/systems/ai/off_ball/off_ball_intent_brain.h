#pragma once
// OffBallIntentBrain: the off-ball decision of a CPU outfield player whose teammate carries the
// ball. Scores every candidate of his role, keeps a held intent unless a rival is clearly
// better, records the choice with the learning store and resolves the point to run to. The
// current intent and its hold time live on the player; the brain keeps nothing between calls.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "game/systems/ai/learning/decision_trace.h"
#include "game/systems/ai/off_ball/off_ball_intent_scorer.h"

namespace game {

class Ball;
class Player;

class OffBallIntentBrain {
public:
    // While the hold time runs, a rival must beat the held intent by this much.
    static constexpr double SWITCH_MARGIN = 25.0;

    // The decision (the chosen scored record, the target keys, "profile_source", "archetype",
    // "context_summary"), or empty when no decision is made.
    engine::Dictionary evaluate(Player* player, Ball* ball);
    engine::Dictionary choose_intent(Player* player, const engine::Dictionary& profile,
                                     const engine::Dictionary& context,
                                     const std::vector<std::string>& candidates);
    void record_selected_intent(Player* player, const engine::Dictionary& context,
                                const OffBallIntentScorer::Scored& selected,
                                const std::vector<DecisionTrace::Candidate>& candidates);
    static engine::Dictionary build_context_summary(const engine::Dictionary& context);
};

}  // namespace game
