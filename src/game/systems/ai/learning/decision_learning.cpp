#include "game/systems/ai/learning/decision_learning.h"

namespace game {

namespace {
DecisionLearning* live_instance = nullptr;
}

DecisionLearning::DecisionLearning() : engine::Node("DecisionLearning") {}

DecisionLearning::~DecisionLearning() {
    if (live_instance == this) live_instance = nullptr;
}

DecisionLearning* DecisionLearning::instance() { return live_instance; }

void DecisionLearning::enter_tree() { live_instance = this; }

void DecisionLearning::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

int64_t DecisionLearning::record_choice(const std::string& /*decision_type*/,
                                        const std::string& action_id, Player* /*player*/,
                                        const engine::Dictionary& /*context*/,
                                        double /*base_score*/, double /*adjustment*/,
                                        bool /*selected*/, const engine::Array& /*candidates*/) {
    if (action_id.empty()) return 0;
    return next_trace_id++;
}

double DecisionLearning::get_intent_adjustment(const std::string& decision_type,
                                               const std::string& intent_id, Player* player,
                                               const engine::Dictionary& context) {
    return get_adjustment(decision_type, intent_id, player, context);
}

double DecisionLearning::get_command_adjustment(Player* /*player*/, const CommandPtr& /*command*/,
                                                const std::string& /*phase*/,
                                                const engine::Dictionary& /*context*/) {
    return 0.0;
}

double DecisionLearning::get_adjustment(const std::string& /*decision_type*/,
                                        const std::string& /*action_id*/, Player* /*player*/,
                                        const engine::Dictionary& /*context*/) {
    return 0.0;
}

void DecisionLearning::record_outcome_for_action(const std::string& /*decision_type*/,
                                                 const std::string& /*action_id*/,
                                                 const std::string& /*country*/,
                                                 double /*value_delta*/,
                                                 const std::string& /*reason*/,
                                                 const engine::Dictionary& /*payload*/) {}

void DecisionLearning::reset_match_memory() { next_trace_id = 1; }

}  // namespace game
