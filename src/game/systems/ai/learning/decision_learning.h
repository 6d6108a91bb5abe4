#pragma once
// DecisionLearning: the in-memory store through which the CPU adapts within a match. Every
// choice a CPU decision maker takes is recorded as a trace (what was chosen, by whom, with
// which scores, under which scene tags). When the game later reports an outcome (a duel won or
// lost, a shot saved or scored, a pass route cut or evaded, a goal), the recent traces that led
// to it move learned weights keyed by decision type, scene tag and action; the decision makers
// add the resulting adjustments to their own scores.
//
// Decision types: "carrier" and "off_ball" for the two intent brains, "command_" followed by
// the phase for command choices. Outcomes come only for command attack and defence choices;
// the other types are traced and asked for adjustments that stay 0 unless someone reports
// outcomes under them. The memory is cleared at the first kick-off of each match and is never
// saved.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/systems/ai/learning/decision_trace.h"

namespace game {

class Ball;
class CommandResource;
class Player;

class DecisionLearning : public engine::Node {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr double MAX_ADJUSTMENT = 9.0;
    static constexpr double LEARNING_RATE = 1.75;
    // How long a trace can still receive an outcome.
    static constexpr int64_t PENDING_TTL_MS = 4200;
    // Length of each history list.
    static constexpr size_t TRACE_LIMIT = 240;
    // Share of the scene-free weight in an adjustment and in a learning step.
    static constexpr double GLOBAL_WEIGHT_SHARE = 0.35;
    // Share of a command's own id in its adjustment (on top of its base action).
    static constexpr double COMMAND_ID_SHARE = 0.55;
    // A kick-off within this much of the full match time is the match's first one.
    static constexpr double FIRST_KICKOFF_TIME_MARGIN_SEC = 0.35;
    static constexpr const char* GLOBAL_TAG = "global";
    // Decision types: the intent brains record and ask under theirs, the command AI under the
    // prefix followed by the scoring phase.
    static constexpr const char* COMMAND_TYPE_PREFIX = "command_";
    static constexpr const char* TYPE_CARRIER = "carrier";
    static constexpr const char* TYPE_OFF_BALL = "off_ball";
    static constexpr const char* TYPE_COMMAND_ATTACK = "command_attack";
    static constexpr const char* TYPE_COMMAND_DEFENSE = "command_defense";

    // Outcome values of the store's own event handlers.
    static constexpr double DUEL_ATTACK_VALUE = 0.65;
    static constexpr double DUEL_DEFENSE_VALUE = 0.55;
    static constexpr double ROUTE_CUT_SUCCESS_VALUE = 0.45;
    static constexpr double ROUTE_CUT_FAILED_VALUE = -0.35;
    static constexpr double PASS_CUT_VALUE = -0.45;
    static constexpr double PASS_EVADED_CUT_VALUE = 0.25;
    static constexpr double GOAL_SCORED_VALUE = 1.0;

    // Keys of an outcome record (the trace's own keys where they are copied from it).
    static constexpr const char* OUTCOME_TRACE_ID = "trace_id";
    static constexpr const char* OUTCOME_VALUE_DELTA = "value_delta";
    static constexpr const char* OUTCOME_REASON = "reason";
    static constexpr const char* OUTCOME_MATCHED = "matched";
    static constexpr const char* OUTCOME_PAYLOAD = "payload";
    static constexpr const char* OUTCOME_TIME_MS = "time_ms";
    // Keys of an outcome payload.
    static constexpr const char* PAYLOAD_COMMAND = "command";
    static constexpr const char* PAYLOAD_BASE_ACTION = "base_action";
    static constexpr const char* PAYLOAD_OUTCOME = "outcome";
    // Keys of the payload of decision_adaptation_changed.
    static constexpr const char* CHANGE_PREVIOUS = "previous";
    static constexpr const char* CHANGE_DELTA = "delta";

    DecisionLearning();
    ~DecisionLearning() override;

    static DecisionLearning* instance();

    // Records one choice and returns its trace id; 0 (and nothing recorded) for an empty action.
    // A selected choice waits for its outcome for PENDING_TTL_MS.
    int64_t record_choice(const std::string& decision_type, const std::string& action_id,
                          Player* player, const engine::Dictionary& context, double base_score,
                          double adjustment, bool selected,
                          const engine::Array& candidates = engine::Array());
    // The same, for candidates the brains hold as plain numbers.
    int64_t record_choice(const std::string& decision_type, const std::string& action_id,
                          Player* player, const engine::Dictionary& context, double base_score,
                          double adjustment, bool selected,
                          const std::vector<DecisionTrace::Candidate>& candidates);
    // The learned adjustment of an intent, within -9..9.
    double get_intent_adjustment(const std::string& decision_type, const std::string& intent_id,
                                 Player* player, const engine::Dictionary& context);
    // The learned adjustment of a command in a scoring phase, within -9..9; 0 without a command.
    double get_command_adjustment(Player* player, const CommandPtr& command,
                                  const std::string& phase, const engine::Dictionary& context);
    // The sum of the weights of the action under the scene tags of (player, context) now.
    double get_adjustment(const std::string& decision_type, const std::string& action_id,
                          Player* player, const engine::Dictionary& context);
    // Hands an outcome to every pending trace of that type, country and action that is still
    // young enough; none of them: the outcome is kept as unmatched and no weight moves.
    void record_outcome_for_action(const std::string& decision_type, const std::string& action_id,
                                   const std::string& country, double value_delta,
                                   const std::string& reason,
                                   const engine::Dictionary& payload = engine::Dictionary());
    void reset_match_memory();
    // An inspection report of the histories and weights; nothing in the game reads it.
    engine::Dictionary get_metrics() const;

    static double get_shot_outcome_value(const std::string& outcome);
    // The other country of the current match; empty without a match or for a country that
    // does not play in it.
    static std::string get_opponent_country(const std::string& country);
    // An empty outcome action matches nothing: it would otherwise hand one outcome to every
    // pending choice of the country.
    static bool action_matches(const std::string& trace_action, const std::string& outcome_action);
    static std::string build_weight_key(const std::string& decision_type, const std::string& tag,
                                        const std::string& action_id);
    // Appends and drops the oldest entries beyond TRACE_LIMIT.
    static void append_limited(std::deque<engine::Dictionary>& target,
                               const engine::Dictionary& value);

    // Whether any weight of the type was learned (a weight may have come back to 0). Without
    // one, every adjustment of the type is 0.
    bool has_weights_of_type(const std::string& decision_type) const;
    // The learned weight under one key, 0 when none was learned.
    double get_weight(const std::string& decision_type, const std::string& tag,
                      const std::string& action_id) const;

    int64_t next_trace_id = 1;
    // Selected traces awaiting an outcome, by id (ids grow, so this is recording order). A trace
    // is never changed once recorded: this list, the history and the listeners share it.
    // Each keeps its recording time beside it: the sweep on every recording reads no trace.
    struct PendingTrace {
        int64_t time_ms = 0;
        engine::Dictionary trace;
    };
    std::map<int64_t, PendingTrace> pending_traces;
    std::map<std::string, double> adaptation_weights;
    std::deque<engine::Dictionary> recent_traces;
    std::deque<engine::Dictionary> recent_outcomes;
    int64_t weight_change_count = 0;
    DecisionTrace trace_builder;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    // Adds a recorded trace to the history, to the pending list when selected, and tells the
    // listeners.
    void keep_trace(int64_t trace_id, const engine::Dictionary& trace, bool selected);
    // Either form of candidates: the trace is built and kept, and its id answered.
    template <class Candidates>
    int64_t record_choice_with(const std::string& decision_type, const std::string& action_id,
                               Player* player, const engine::Dictionary& context,
                               double base_score, double adjustment, bool selected,
                               const Candidates& candidates);
    void update_weight(const std::string& decision_type, const std::string& tag,
                       const std::string& action_id, double step);
    void apply_outcome_to_trace(const engine::Dictionary& trace, double value_delta,
                                const std::string& reason, const engine::Dictionary& payload,
                                int64_t now);
    // Drops the pending traces that can no longer receive an outcome.
    void drop_expired_pending_traces(int64_t now);
    static bool is_expired(int64_t time_ms, int64_t now);

    void on_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                  int64_t attack_score, const std::vector<Player*>& defenders,
                                  const std::vector<CommandPtr>& defense_commands,
                                  int64_t defense_score, bool attacker_won);
    void on_command_duel_breakdown_resolved(Player* attacker, const CommandPtr& attack_command,
                                            const std::vector<Player*>& defenders,
                                            const std::vector<CommandPtr>& defense_commands,
                                            const engine::Dictionary& result);
    void on_command_shot_attempt_resolved(Player* attacker, const CommandPtr& command, Ball* ball,
                                          const std::string& outcome,
                                          const engine::Dictionary& detail);
    void on_command_pass_route_cut_resolved(Player* defender, const CommandPtr& command, Ball* ball,
                                            const CommandPtr& route_command, bool success,
                                            int64_t cut_score, double route_cut_difficulty);
    void on_goal_scored(const std::string& country_scored_on, const std::string& scoring_country,
                        Player* scorer, const CommandPtr& command);
    void on_kickoff_started();

    void report_defender_outcome(Player* defender, const CommandPtr& command, bool attacker_won);
    static engine::Dictionary command_payload(const CommandPtr& command);

    // The outcome of a duel waits for its breakdown, which tells which defender chose which
    // command; only the flag of who won comes with the first announcement.
    bool duel_defense_waiting_ = false;
    bool duel_attacker_won_ = false;
    std::vector<engine::Connection> event_connections_;
};

}  // namespace game
