#pragma once
// DecisionLearning: the in-memory store through which the CPU adapts within a match. Every
// choice a CPU decision maker takes is recorded as a trace; outcomes reported later move
// learned weights keyed by decision type, scene tag and action, and the decision makers add the
// resulting adjustments to their own scores.
//
// For now it learns nothing: every adjustment is 0 and a recorded choice only takes a trace id.
// Callers already go through instance() and cope with a missing store.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/node.h"

namespace game {

class CommandResource;
class Player;

class DecisionLearning : public engine::Node {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr double MAX_ADJUSTMENT = 9.0;

    DecisionLearning();
    ~DecisionLearning() override;

    static DecisionLearning* instance();

    // Records one choice and returns its trace id; 0 (and nothing recorded) for an empty action.
    int64_t record_choice(const std::string& decision_type, const std::string& action_id,
                          Player* player, const engine::Dictionary& context, double base_score,
                          double adjustment, bool selected,
                          const engine::Array& candidates = engine::Array());
    // The learned adjustment of an intent, within -9..9.
    double get_intent_adjustment(const std::string& decision_type, const std::string& intent_id,
                                 Player* player, const engine::Dictionary& context);
    // The learned adjustment of a command in a scoring phase, within -9..9; 0 without a command.
    double get_command_adjustment(Player* player, const CommandPtr& command,
                                  const std::string& phase, const engine::Dictionary& context);
    double get_adjustment(const std::string& decision_type, const std::string& action_id,
                          Player* player, const engine::Dictionary& context);
    void record_outcome_for_action(const std::string& decision_type, const std::string& action_id,
                                   const std::string& country, double value_delta,
                                   const std::string& reason,
                                   const engine::Dictionary& payload = engine::Dictionary());
    void reset_match_memory();

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    int64_t next_trace_id = 1;
};

}  // namespace game
