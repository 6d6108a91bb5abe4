/*
 * Learns during a match which choices pay off, and feeds that back into the scores of later
 * choices. Choices come in through record_choice as traces, and a selected one waits in
 * pending_traces until an outcome or its expiry takes it out. The event handlers turn duels,
 * shots, route cuts and goals into signed values, which shift one weight for each scene tag of the
 * trace and one global weight. get_adjustment sums those weights for the scene at hand. Handlers
 * are connected only while the node is in the tree, and the first kickoff of a match clears the
 * whole memory.
 */
#include "game/systems/ai/learning/decision_learning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_resolver.h"

namespace game {

namespace {

// Does not own the node. It is null until a node enters the tree and again after that node leaves,
// so callers of instance() must expect null. If a second node enters, that one takes the place.
DecisionLearning* live_instance = nullptr;

// Between the type, the tag and the action of a weight's key.
constexpr char WEIGHT_KEY_SEPARATOR = '|';

// Keys of the duel result that tell which defender chose which command.
constexpr const char* RESULT_DEFENSE_CHOICE_SCORES = CommandResolver::KEY_DEFENSE_CHOICE_SCORES;
constexpr const char* RESULT_CHOICE_PLAYER_NAME = CommandResolver::ENTRY_PLAYER_NAME;
constexpr const char* RESULT_CHOICE_COMMAND_ID = CommandResolver::ENTRY_COMMAND_ID;

// Keys of the inspection report.
constexpr const char* METRIC_TRACE_COUNT = "trace_count";
constexpr const char* METRIC_OUTCOME_COUNT = "outcome_count";
constexpr const char* METRIC_WEIGHT_COUNT = "weight_count";
constexpr const char* METRIC_SELECTED_TRACES = "selected_traces";
constexpr const char* METRIC_MATCHED_OUTCOMES = "matched_outcomes";
constexpr const char* METRIC_POSITIVE_OUTCOMES = "positive_outcomes";
constexpr const char* METRIC_NEGATIVE_OUTCOMES = "negative_outcomes";
constexpr const char* METRIC_VALUE_DELTA_TOTAL = "value_delta_total";
constexpr const char* METRIC_AVERAGE_VALUE_DELTA = "average_value_delta";
constexpr const char* METRIC_WEIGHT_CHANGE_COUNT = "weight_change_count";
constexpr const char* METRIC_BY_TYPE = "by_type";
constexpr const char* METRIC_BY_ACTION = "by_action";
constexpr const char* METRIC_BY_TAG = "by_tag";
constexpr const char* METRIC_OUTCOMES_BY_ACTION = "outcomes_by_action";
constexpr const char* METRIC_OUTCOMES_BY_REASON = "outcomes_by_reason";
constexpr const char* METRIC_TOP_WEIGHTS = "top_weights";
constexpr const char* METRIC_SUGGESTIONS = "suggestions";
constexpr const char* METRIC_VALUE = "value";
constexpr const char* METRIC_DIRECTION = "direction";
constexpr const char* METRIC_AMOUNT = "amount";
constexpr const char* METRIC_TAG = "tag";
constexpr const char* METRIC_UNKNOWN = "unknown";
constexpr size_t TOP_WEIGHT_COUNT = 8;
constexpr size_t SUGGESTION_COUNT = 12;
// Compared with the weight's absolute value: a weight of -1.3 is suggested as a decrease of 1.3,
// while 1.2 gives no suggestion but can still be among the top weights.
constexpr double SUGGESTION_MIN_MAGNITUDE = 1.25;

// Shot outcomes and what they are worth to the shooter's choice.
struct ShotValue {
    const char* outcome;
    double value;
};
// Values are fractions of a full learning step, signed from the shooter's side: "miss" moves each
// tag weight by -0.42 * LEARNING_RATE before clamping and rounding. An outcome not in the table is
// worth 0.0; it is still recorded and still uses up the matching traces, but leaves their weights
// as they were.
constexpr ShotValue SHOT_VALUES[] = {
    {"goal", 1.0},
    {"catch", -0.6},
    {"blocked", -0.6},
    {"miss", -0.42},
    {"corner_deflection", 0.18},
    {"parry_rebound", 0.1},
    {"spectacular_save", -0.22},
};

// Applied both to a single weight and to the sum of several, so a scene with many tags can't push
// a score further than one weight at its limit could.
double clamp_adjustment(double value) {
    return engine::clampd(value, -DecisionLearning::MAX_ADJUSTMENT,
                          DecisionLearning::MAX_ADJUSTMENT);
}

// A key seen for the first time starts from 0. Empty names are gathered under "unknown" rather
// than dropped, so the counts still add up to the number of entries looked at.
void count_under(engine::Dictionary& counts, const std::string& key) {
    const std::string name = key.empty() ? METRIC_UNKNOWN : key;
    counts.set(name, counts.get(name, 0).as_int() + 1);
}

// The inverse of build_weight_key. Empty pieces are kept, so "a||b" gives "a", "" and "b", and a
// text without a bar comes back as a single part; the caller has to check how many parts it got.
std::vector<std::string> split_key(const std::string& key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t bar = key.find(WEIGHT_KEY_SEPARATOR, start);
        if (bar == std::string::npos) {
            parts.push_back(key.substr(start));
            return parts;
        }
        parts.push_back(key.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

DecisionLearning::DecisionLearning() : engine::Node("DecisionLearning") {}

// Covers a node destroyed without exit_tree having run, which would leave instance() pointing at
// freed memory.
DecisionLearning::~DecisionLearning() {
    if (live_instance == this) live_instance = nullptr;
}

DecisionLearning* DecisionLearning::instance() {
    return live_instance;
}

// Connects only while the connection list is empty: entering twice without leaving in between
// would otherwise run every handler twice, and the second run would add a false unmatched outcome.
// Without a GameEvents instance at this moment nothing is connected, so choices are recorded but
// no event brings them an outcome.
void DecisionLearning::enter_tree() {
    live_instance = this;
    GameEvents* events = GameEvents::instance();
    if (events == nullptr || !event_connections_.empty()) return;
    event_connections_.push_back(
        events->command_duel_resolved.connect(this, &DecisionLearning::on_command_duel_resolved));
    event_connections_.push_back(events->command_duel_breakdown_resolved.connect(
        this, &DecisionLearning::on_command_duel_breakdown_resolved));
    event_connections_.push_back(events->command_shot_attempt_resolved.connect(
        this, &DecisionLearning::on_command_shot_attempt_resolved));
    event_connections_.push_back(events->command_pass_route_cut_resolved.connect(
        this, &DecisionLearning::on_command_pass_route_cut_resolved));
    event_connections_.push_back(
        events->goal_scored.connect(this, &DecisionLearning::on_goal_scored));
    event_connections_.push_back(
        events->kickoff_started.connect(this, &DecisionLearning::on_kickoff_started));
}

// Clearing the list is what allows enter_tree to connect again later. The comparison with this
// keeps another node that has entered in the meantime as the live one.
void DecisionLearning::exit_tree() {
    for (auto& connection : event_connections_) connection.disconnect();
    event_connections_.clear();
    if (live_instance == this) live_instance = nullptr;
}

// Shared body of both record_choice overloads, which differ only in the container of candidates
// handed on to the trace builder. An empty action id records nothing and returns 0, the same id
// that unmatched outcomes carry. Unselected choices use up an id as well.
template <class Candidates>
int64_t DecisionLearning::record_choice_with(const std::string& decision_type,
                                             const std::string& action_id, Player* player,
                                             const engine::Dictionary& context, double base_score,
                                             double adjustment, bool selected,
                                             const Candidates& candidates) {
    if (action_id.empty()) return 0;
    const int64_t trace_id = next_trace_id++;
    keep_trace(trace_id,
               trace_builder.build_choice_trace(trace_id, decision_type, action_id, player, context,
                                                base_score, adjustment, selected, candidates),
               selected);
    return trace_id;
}

int64_t DecisionLearning::record_choice(const std::string& decision_type,
                                        const std::string& action_id, Player* player,
                                        const engine::Dictionary& context, double base_score,
                                        double adjustment, bool selected,
                                        const engine::Array& candidates) {
    return record_choice_with(decision_type, action_id, player, context, base_score, adjustment,
                              selected, candidates);
}

int64_t DecisionLearning::record_choice(const std::string& decision_type,
                                        const std::string& action_id, Player* player,
                                        const engine::Dictionary& context, double base_score,
                                        double adjustment, bool selected,
                                        const std::vector<DecisionTrace::Candidate>& candidates) {
    return record_choice_with(decision_type, action_id, player, context, base_score, adjustment,
                              selected, candidates);
}

// Every trace goes into the bounded history, but only a selected one becomes pending, since an
// outcome can only speak for a choice that was taken. The signal comes last, so a listener finds
// the trace already stored.
void DecisionLearning::keep_trace(int64_t trace_id, const engine::Dictionary& trace,
                                  bool selected) {
    append_limited(recent_traces, trace);
    // Both brains record a selected trace on every evaluation, and most of those types never
    // get an outcome that would sweep them: expired traces go here, or they pile up all match.
    const int64_t time_ms = trace.get(intent_record::TIME_MS).as_int();
    drop_expired_pending_traces(time_ms);
    if (selected) pending_traces[trace_id] = {time_ms, trace};
    if (GameEvents* events = GameEvents::instance()) events->decision_trace_recorded.emit(trace);
}

double DecisionLearning::get_intent_adjustment(const std::string& decision_type,
                                               const std::string& intent_id, Player* player,
                                               const engine::Dictionary& context) {
    return get_adjustment(decision_type, intent_id, player, context);
}

// Looks up what was learned about the command's base action and about its own id, and adds a share
// of the second to the first. Both parts arrive clamped, but their sum can pass the limit again,
// hence the clamp here. The prefix plus the phase must give exactly the type that the outcomes are
// recorded under, or no weight is found and the result is 0.
double DecisionLearning::get_command_adjustment(Player* player, const CommandPtr& command,
                                                const std::string& phase,
                                                const engine::Dictionary& context) {
    if (command == nullptr) return 0.0;
    const std::string decision_type = COMMAND_TYPE_PREFIX + phase;
    const double by_action = get_adjustment(decision_type, command->base_action, player, context);
    const double by_id = get_adjustment(decision_type, command->id, player, context);
    return clamp_adjustment(by_action + COMMAND_ID_SHARE * by_id);
}

double DecisionLearning::get_adjustment(const std::string& decision_type,
                                        const std::string& action_id, Player* player,
                                        const engine::Dictionary& context) {
    if (action_id.empty()) return 0.0;
    double total = 0.0;
    // Most types never learn anything (only command choices get outcomes): their weights are all
    // 0, and the scene need not be read.
    if (!has_weights_of_type(decision_type))
        return DecisionTrace::round_score(clamp_adjustment(total));
    // The tags must come from the same builder that makes the traces: weights are stored under the
    // tags of a trace, and only equal text finds them again.
    for (const std::string& tag : trace_builder.build_scene_tags(player, context)) {
        total += get_weight(decision_type, tag, action_id);
    }
    total += GLOBAL_WEIGHT_SHARE * get_weight(decision_type, GLOBAL_TAG, action_id);
    return DecisionTrace::round_score(clamp_adjustment(total));
}

bool DecisionLearning::has_weights_of_type(const std::string& decision_type) const {
    // The keys of one type lie together in the sorted map, each after the type's own prefix.
    const std::string prefix = decision_type + WEIGHT_KEY_SEPARATOR;
    // lower_bound gives the first key not below the prefix, so if any key starts with the prefix,
    // this one does. Because the separator is part of the prefix, a type "pass" is not answered by
    // the keys of a type "pass_long". This needs a map that stays sorted by key.
    auto first = adaptation_weights.lower_bound(prefix);
    return first != adaptation_weights.end() && first->first.starts_with(prefix);
}

// Uses find so that reading creates no entry. An entry of 0 would make has_weights_of_type true
// for a type that has learned nothing and would raise the weight count of the report.
double DecisionLearning::get_weight(const std::string& decision_type, const std::string& tag,
                                    const std::string& action_id) const {
    auto found = adaptation_weights.find(build_weight_key(decision_type, tag, action_id));
    return found != adaptation_weights.end() ? found->second : 0.0;
}

// Gives the outcome to every unexpired pending trace with the same type and country and a matching
// action. The player is not compared, so matching choices of teammates share the outcome. Each
// trace is removed when it is credited and so learns from one outcome at most; a second event
// about the same play finds it gone.
void DecisionLearning::record_outcome_for_action(const std::string& decision_type,
                                                 const std::string& action_id,
                                                 const std::string& country, double value_delta,
                                                 const std::string& reason,
                                                 const engine::Dictionary& payload) {
    const int64_t now = engine::Clock::play_msec();
    // Ids and traces are collected first because erasing inside the loop would invalidate its
    // iterator.
    std::vector<int64_t> removed;
    std::vector<engine::Dictionary> receivers;
    for (const auto& [trace_id, pending] : pending_traces) {
        // Tested before the match, so a late outcome can't credit an old choice, and expired
        // traces of other types and countries are swept out on the way.
        if (is_expired(pending.time_ms, now)) {
            removed.push_back(trace_id);
            continue;
        }
        const engine::Dictionary& trace = pending.trace;
        if (trace.get(intent_record::TYPE).as_string() != decision_type) continue;
        if (trace.get(intent_record::COUNTRY).as_string() != country) continue;
        if (!action_matches(trace.get(intent_record::ACTION_ID).as_string(), action_id)) {
            continue;
        }
        receivers.push_back(trace);
        removed.push_back(trace_id);
    }
    // Must come before the outcomes are applied: applying emits signals, and a listener that
    // records a choice or an outcome in response would otherwise change the map in the middle of
    // the work or credit the same trace again.
    for (int64_t trace_id : removed) pending_traces.erase(trace_id);

    for (const engine::Dictionary& trace : receivers) {
        apply_outcome_to_trace(trace, value_delta, reason, payload, now);
    }
    if (!receivers.empty()) return;

    // An outcome without a receiver moves no weight but is kept for the report, with trace id 0
    // and neither player nor tags. get_metrics includes it in the value totals and leaves it out
    // of the matched count.
    const double rounded = DecisionTrace::round_score(value_delta);
    engine::Dictionary record;
    record.set(OUTCOME_TRACE_ID, int64_t{0});
    record.set(intent_record::TYPE, decision_type);
    record.set(intent_record::ACTION_ID, action_id);
    record.set(intent_record::COUNTRY, country);
    record.set(OUTCOME_VALUE_DELTA, rounded);
    record.set(OUTCOME_REASON, reason);
    record.set(OUTCOME_MATCHED, false);
    record.set(OUTCOME_PAYLOAD, payload.duplicate(true));
    record.set(OUTCOME_TIME_MS, now);
    append_limited(recent_outcomes, record);
    if (GameEvents* events = GameEvents::instance()) {
        events->decision_outcome_recorded.emit(0, reason, rounded, record);
    }
}

// Stores the outcome, then moves the weights under the trace's own action id, which may be longer
// or shorter than the one the outcome was reported with. A trace with two tags changes up to three
// weights: one for each tag and the global one.
void DecisionLearning::apply_outcome_to_trace(const engine::Dictionary& trace, double value_delta,
                                              const std::string& reason,
                                              const engine::Dictionary& payload, int64_t now) {
    const int64_t trace_id = trace.get(intent_record::ID).as_int();
    const std::string type = trace.get(intent_record::TYPE).as_string();
    const std::string action = trace.get(intent_record::ACTION_ID).as_string();
    const engine::Array tags = trace.get(intent_record::TAGS).as_array();
    const double rounded = DecisionTrace::round_score(value_delta);

    engine::Dictionary record;
    record.set(OUTCOME_TRACE_ID, trace_id);
    record.set(intent_record::TYPE, type);
    record.set(intent_record::ACTION_ID, action);
    record.set(intent_record::PLAYER, trace.get(intent_record::PLAYER));
    record.set(intent_record::COUNTRY, trace.get(intent_record::COUNTRY));
    record.set(intent_record::TAGS, tags.duplicate(true));
    record.set(OUTCOME_VALUE_DELTA, rounded);
    record.set(OUTCOME_REASON, reason);
    record.set(OUTCOME_MATCHED, true);
    record.set(OUTCOME_PAYLOAD, payload.duplicate(true));
    record.set(OUTCOME_TIME_MS, now);
    append_limited(recent_outcomes, record);

    // NaN would otherwise pass the clamp unchanged and spoil the weights.
    const double value = std::isfinite(value_delta) ? value_delta : 0.0;
    // One outcome moves a tag weight by LEARNING_RATE at most: a value of 1.5 counts as 1.0 here,
    // while the record above keeps 1.5.
    const double step = engine::clampd(value, -1.0, 1.0) * LEARNING_RATE;
    for (const engine::Variant& tag : tags) update_weight(type, tag.as_string(), action, step);
    // The share is applied here and once more when get_adjustment reads the weight, so a single
    // outcome reaches the sum through the global tag as step times the share squared, apart from
    // rounding.
    update_weight(type, GLOBAL_TAG, action, GLOBAL_WEIGHT_SHARE * step);

    if (GameEvents* events = GameEvents::instance()) {
        events->decision_outcome_recorded.emit(trace_id, reason, rounded, record);
    }
}

// Stores a weight only if it really changes. At the upper limit a further positive step is clamped
// back to the previous value, and a step too small to survive the rounding has no effect either;
// in both cases there is no count and no signal, and an unknown key gets no entry of 0.
void DecisionLearning::update_weight(const std::string& decision_type, const std::string& tag,
                                     const std::string& action_id, double step) {
    const std::string key = build_weight_key(decision_type, tag, action_id);
    auto found = adaptation_weights.find(key);
    const double previous = found != adaptation_weights.end() ? found->second : 0.0;
    const double value = DecisionTrace::round_score(clamp_adjustment(previous + step));
    if (engine::is_equal_approx(value, previous, 1e-9)) return;
    adaptation_weights[key] = value;
    ++weight_change_count;
    if (GameEvents* events = GameEvents::instance()) {
        engine::Dictionary change;
        change.set(CHANGE_PREVIOUS, previous);
        // This is the step that was asked for. Near the limit the weight may have moved less,
        // which shows in the difference between the new value and the previous one.
        change.set(CHANGE_DELTA, DecisionTrace::round_score(step));
        events->decision_adaptation_changed.emit(decision_type, tag, action_id, value, change);
    }
}

// A trace exactly PENDING_TTL_MS old still counts as valid. Both times must come from the same
// clock.
bool DecisionLearning::is_expired(int64_t time_ms, int64_t now) {
    return now - time_ms > PENDING_TTL_MS;
}

// erase returns the iterator after the removed entry, so the loop header must not advance by
// itself.
void DecisionLearning::drop_expired_pending_traces(int64_t now) {
    for (auto it = pending_traces.begin(); it != pending_traces.end();) {
        it = is_expired(it->second.time_ms, now) ? pending_traces.erase(it) : std::next(it);
    }
}

// The ids restart at 1, so the pending traces have to go in the same step, or a new trace would
// overwrite an old one with its id. Weights are dropped too: nothing learned carries over past a
// reset.
void DecisionLearning::reset_match_memory() {
    next_trace_id = 1;
    pending_traces.clear();
    adaptation_weights.clear();
    recent_traces.clear();
    recent_outcomes.clear();
    weight_change_count = 0;
    // A breakdown still to come from a duel before the reset is then ignored.
    duel_defense_waiting_ = false;
}

double DecisionLearning::get_shot_outcome_value(const std::string& outcome) {
    for (const ShotValue& entry : SHOT_VALUES) {
        if (outcome == entry.outcome) return entry.value;
    }
    return 0.0;
}

// Empty when there is no current match or the country is not one of its two sides; the caller then
// has nobody to credit.
std::string DecisionLearning::get_opponent_country(const std::string& country) {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->current_match == nullptr) return "";
    const Match& match = *manager->current_match;
    if (country == match.country_home) return match.country_away;
    if (country == match.country_away) return match.country_home;
    return "";
}

// Either id may be the beginning of the other: an outcome for "pass" reaches a trace of "pass_low"
// and the other way round, but "pass_low" and "pass_high" don't match. Empty ids are refused
// first, because every string starts with the empty one and an empty id would match everything.
bool DecisionLearning::action_matches(const std::string& trace_action,
                                      const std::string& outcome_action) {
    if (trace_action.empty() || outcome_action.empty()) return false;
    return trace_action.starts_with(outcome_action) || outcome_action.starts_with(trace_action);
}

// The order type, tag, action is relied on by has_weights_of_type, which searches by the leading
// type, and by get_metrics, which reads the parts by position. None of the three may contain the
// separator, or split_key cuts in the wrong place.
std::string DecisionLearning::build_weight_key(const std::string& decision_type,
                                               const std::string& tag,
                                               const std::string& action_id) {
    return decision_type + WEIGHT_KEY_SEPARATOR + tag + WEIGHT_KEY_SEPARATOR + action_id;
}

// Newest entries are at the back. Dropping an old trace from the history affects only the report:
// a pending trace is held separately and can still get its outcome.
void DecisionLearning::append_limited(std::deque<engine::Dictionary>& target,
                                      const engine::Dictionary& value) {
    target.push_back(value);
    while (target.size() > TRACE_LIMIT) target.pop_front();
}

// The command must not be null; the handlers check this before they call.
engine::Dictionary DecisionLearning::command_payload(const CommandPtr& command) {
    engine::Dictionary payload;
    payload.set(PAYLOAD_COMMAND, command->id);
    payload.set(PAYLOAD_BASE_ACTION, command->base_action);
    return payload;
}

// First half of a duel. The attacker's choice is settled here, while the defenders' side waits for
// the breakdown, whose result tells who chose what. This signal must therefore come before the
// breakdown of the same duel.
void DecisionLearning::on_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                                int64_t /*attack_score*/,
                                                const std::vector<Player*>& /*defenders*/,
                                                const std::vector<CommandPtr>& /*defense_commands*/,
                                                int64_t /*defense_score*/, bool attacker_won) {
    if (attacker != nullptr && attack_command != nullptr) {
        record_outcome_for_action(
            TYPE_COMMAND_ATTACK, attack_command->base_action, attacker->country,
            attacker_won ? DUEL_ATTACK_VALUE : -DUEL_ATTACK_VALUE,
            attacker_won ? "duel_win" : "duel_loss", command_payload(attack_command));
    }
    // Set even when the attacker or his command is null, so the defenders can still learn from the
    // duel.
    duel_defense_waiting_ = true;
    duel_attacker_won_ = attacker_won;
}

// Second half of a duel: finds for each defence command the defender who chose it, by way of the
// choices in the result, and reports the stored winner to him. The waiting flag is taken down at
// once, so one duel is reported once and a breakdown without a preceding result is ignored.
void DecisionLearning::on_command_duel_breakdown_resolved(
    Player* /*attacker*/, const CommandPtr& /*attack_command*/,
    const std::vector<Player*>& defenders, const std::vector<CommandPtr>& defense_commands,
    const engine::Dictionary& result) {
    if (!duel_defense_waiting_) return;
    duel_defense_waiting_ = false;

    // The defence commands leave out defenders who chose none, and the choices may be listed
    // in another order than the defenders; the result names who chose each command.
    const engine::Array choices = result.get(RESULT_DEFENSE_CHOICE_SCORES).as_array();
    // Each choice and each defender is used once, which keeps equal commands and equal names
    // apart. With defenders A and B, choices "B tackle" and "A tackle" and two tackle commands,
    // the first command goes to B and the second to A.
    std::vector<bool> choice_used(choices.size(), false);
    std::vector<bool> defender_used(defenders.size(), false);
    for (const CommandPtr& command : defense_commands) {
        if (command == nullptr) continue;
        std::string chooser_name;
        bool found_choice = false;
        for (size_t i = 0; i < choices.size() && !found_choice; ++i) {
            const engine::Dictionary choice = choices[i].as_dictionary();
            if (choice_used[i] || choice.get(RESULT_CHOICE_COMMAND_ID).as_string() != command->id) {
                continue;
            }
            choice_used[i] = true;
            found_choice = true;
            chooser_name = choice.get(RESULT_CHOICE_PLAYER_NAME).as_string();
        }
        // A command that no choice accounts for is left out, since nothing tells whose it was. The
        // same goes for a chooser whose name no unused defender bears.
        if (!found_choice) continue;
        for (size_t i = 0; i < defenders.size(); ++i) {
            if (defender_used[i] || defenders[i] == nullptr ||
                defenders[i]->fullname != chooser_name) {
                continue;
            }
            defender_used[i] = true;
            report_defender_outcome(defenders[i], command, duel_attacker_won_);
            break;
        }
    }
}

// The value has the opposite sign of the attacker's: a duel the attacker wins counts against the
// defence command.
void DecisionLearning::report_defender_outcome(Player* defender, const CommandPtr& command,
                                               bool attacker_won) {
    record_outcome_for_action(TYPE_COMMAND_DEFENSE, command->base_action, defender->country,
                              attacker_won ? -DUEL_DEFENSE_VALUE : DUEL_DEFENSE_VALUE,
                              attacker_won ? "defense_lost" : "defense_won",
                              command_payload(command));
}

// The outcome text decides the value and also becomes part of the reason: "miss" is recorded as
// "shot_miss" with -0.42.
void DecisionLearning::on_command_shot_attempt_resolved(Player* attacker, const CommandPtr& command,
                                                        Ball* /*ball*/, const std::string& outcome,
                                                        const engine::Dictionary& /*detail*/) {
    if (attacker == nullptr || command == nullptr) return;
    engine::Dictionary payload = command_payload(command);
    payload.set(PAYLOAD_OUTCOME, outcome);
    record_outcome_for_action(TYPE_COMMAND_ATTACK, command->base_action, attacker->country,
                              get_shot_outcome_value(outcome), "shot_" + outcome, payload);
}

// One cut teaches both sides: the defender's command and the command that sent the ball along the
// route. The two halves are independent, so a null defence command doesn't stop the pass from
// being credited.
void DecisionLearning::on_command_pass_route_cut_resolved(Player* defender,
                                                          const CommandPtr& command, Ball* /*ball*/,
                                                          const CommandPtr& route_command,
                                                          bool success, int64_t /*cut_score*/,
                                                          double /*route_cut_difficulty*/) {
    if (defender != nullptr && command != nullptr) {
        record_outcome_for_action(TYPE_COMMAND_DEFENSE, command->base_action, defender->country,
                                  success ? ROUTE_CUT_SUCCESS_VALUE : ROUTE_CUT_FAILED_VALUE,
                                  success ? "route_cut_success" : "route_cut_failed",
                                  command_payload(command));
    }
    if (route_command == nullptr || defender == nullptr) return;
    // The event doesn't name the passer, so his side is taken to be the defender's opponent in the
    // current match.
    const std::string owner_country = get_opponent_country(defender->country);
    if (owner_country.empty()) return;
    record_outcome_for_action(TYPE_COMMAND_ATTACK, route_command->base_action, owner_country,
                              success ? PASS_CUT_VALUE : PASS_EVADED_CUT_VALUE,
                              success ? "pass_cut" : "pass_evaded_cut",
                              command_payload(route_command));
}

// Credits the scoring side's attack command. If the shot's own outcome has already taken the
// matching traces, the goal leaves only an unmatched record.
void DecisionLearning::on_goal_scored(const std::string& /*country_scored_on*/,
                                      const std::string& scoring_country, Player* /*scorer*/,
                                      const CommandPtr& command) {
    if (command == nullptr) return;
    record_outcome_for_action(TYPE_COMMAND_ATTACK, command->base_action, scoring_country,
                              GOAL_SCORED_VALUE, "goal_scored", command_payload(command));
}

// Kickoffs also follow goals, and learning must survive those, so the memory is cleared only at
// 0-0 and while time_left, which counts down, is within the margin of the full duration. A
// goalless kickoff later in the match keeps what was learned.
void DecisionLearning::on_kickoff_started() {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->current_match == nullptr) return;
    const Match& match = *manager->current_match;
    if (match.goals_home != 0 || match.goals_away != 0) return;
    if (manager->time_left < manager->get_match_duration_sec() - FIRST_KICKOFF_TIME_MARGIN_SEC) {
        return;
    }
    reset_match_memory();
}

// Builds a report without changing anything. Trace and outcome figures cover only the latest
// entries, as many as the histories hold, whereas the weight count and the number of weight
// changes cover everything since the last reset.
engine::Dictionary DecisionLearning::get_metrics() const {
    engine::Dictionary by_type;
    engine::Dictionary by_action;
    engine::Dictionary by_tag;
    int64_t selected = 0;
    for (const engine::Dictionary& trace : recent_traces) {
        if (trace.get(intent_record::SELECTED).as_bool()) ++selected;
        count_under(by_type, trace.get(intent_record::TYPE).as_string());
        count_under(by_action, trace.get(intent_record::ACTION_ID).as_string());
        for (const engine::Variant& tag : trace.get(intent_record::TAGS).as_array()) {
            count_under(by_tag, tag.as_string());
        }
    }

    engine::Dictionary outcomes_by_action;
    engine::Dictionary outcomes_by_reason;
    int64_t matched = 0;
    int64_t positive = 0;
    int64_t negative = 0;
    double value_total = 0.0;
    for (const engine::Dictionary& outcome : recent_outcomes) {
        const double value = outcome.get(OUTCOME_VALUE_DELTA).as_real();
        if (outcome.get(OUTCOME_MATCHED).as_bool()) ++matched;
        // An outcome worth exactly 0 counts as neither, so positive and negative together can be
        // fewer than the outcomes.
        if (value > 0.0) ++positive;
        if (value < 0.0) ++negative;
        value_total += value;
        count_under(outcomes_by_action, outcome.get(intent_record::ACTION_ID).as_string());
        count_under(outcomes_by_reason, outcome.get(OUTCOME_REASON).as_string());
    }
    // At least 1, so that a report without outcomes gives an average of 0 instead of dividing by
    // zero.
    const double outcome_divisor = static_cast<double>(std::max<size_t>(recent_outcomes.size(), 1));

    struct Weight {
        std::vector<std::string> parts;
        double value;
    };
    std::vector<Weight> weights;
    for (const auto& [key, value] : adaptation_weights) {
        std::vector<std::string> parts = split_key(key);
        // Guards the access to parts[0] to parts[2] further down.
        if (parts.size() < 3) continue;
        weights.push_back({std::move(parts), value});
    }
    // Strongest first whatever the sign: -2.0 comes before 1.5. The weights arrive in key order
    // and the sort is stable, so equal strengths keep that order and the same weights give the
    // same report.
    std::stable_sort(weights.begin(), weights.end(), [](const Weight& a, const Weight& b) {
        return std::fabs(a.value) > std::fabs(b.value);
    });
    engine::Array top_weights;
    engine::Array suggestions;
    // One pass fills both lists, each with its own limit. With 20 weights, 10 of them at 1.25 or
    // more in size, top_weights gets the first 8 and suggestions all 10.
    for (const Weight& weight : weights) {
        const double magnitude = std::fabs(weight.value);
        if (top_weights.size() < TOP_WEIGHT_COUNT) {
            engine::Dictionary entry;
            entry.set(intent_record::TYPE, weight.parts[0]);
            entry.set(METRIC_TAG, weight.parts[1]);
            entry.set(intent_record::ACTION_ID, weight.parts[2]);
            entry.set(METRIC_VALUE, DecisionTrace::round_score(weight.value));
            top_weights.push_back(entry);
        }
        if (suggestions.size() < SUGGESTION_COUNT && magnitude >= SUGGESTION_MIN_MAGNITUDE) {
            engine::Dictionary entry;
            entry.set(intent_record::TYPE, weight.parts[0]);
            entry.set(METRIC_TAG, weight.parts[1]);
            entry.set(intent_record::ACTION_ID, weight.parts[2]);
            // The minimum magnitude has already ruled out 0, so the sign is always clear here; the
            // amount below is given without it.
            entry.set(METRIC_DIRECTION, weight.value > 0.0 ? "increase" : "decrease");
            entry.set(METRIC_AMOUNT, DecisionTrace::round_score(magnitude));
            suggestions.push_back(entry);
        }
    }

    engine::Dictionary metrics;
    metrics.set(METRIC_TRACE_COUNT, static_cast<int64_t>(recent_traces.size()));
    metrics.set(METRIC_OUTCOME_COUNT, static_cast<int64_t>(recent_outcomes.size()));
    // Includes weights that have moved back to 0, since an entry once made stays until the reset.
    metrics.set(METRIC_WEIGHT_COUNT, static_cast<int64_t>(adaptation_weights.size()));
    metrics.set(METRIC_SELECTED_TRACES, selected);
    metrics.set(METRIC_MATCHED_OUTCOMES, matched);
    metrics.set(METRIC_POSITIVE_OUTCOMES, positive);
    metrics.set(METRIC_NEGATIVE_OUTCOMES, negative);
    metrics.set(METRIC_VALUE_DELTA_TOTAL, DecisionTrace::round_score(value_total));
    metrics.set(METRIC_AVERAGE_VALUE_DELTA,
                DecisionTrace::round_score(value_total / outcome_divisor));
    metrics.set(METRIC_WEIGHT_CHANGE_COUNT, weight_change_count);
    metrics.set(METRIC_BY_TYPE, by_type);
    metrics.set(METRIC_BY_ACTION, by_action);
    metrics.set(METRIC_BY_TAG, by_tag);
    metrics.set(METRIC_OUTCOMES_BY_ACTION, outcomes_by_action);
    metrics.set(METRIC_OUTCOMES_BY_REASON, outcomes_by_reason);
    metrics.set(METRIC_TOP_WEIGHTS, top_weights);
    metrics.set(METRIC_SUGGESTIONS, suggestions);
    return metrics;
}

}  // namespace game
