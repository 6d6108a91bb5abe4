/*
 * Tests how recorded decisions turn into learned weights. A choice becomes a pending trace
 * carrying its scene tags; an outcome of the same type, country and action is then paid to the
 * matching traces that are still young, moves one weight per tag plus a global one, and uses the
 * traces up. Later adjustments add those weights together for a similar scene. A choice therefore
 * has to be recorded before its outcome, and again before the next one. The fixture writes the
 * learner's signals into one log, so the tests can check their order as well as the stored
 * numbers.
 */
#include "game/systems/ai/learning/decision_learning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"

namespace game {
namespace {

using CommandPtr = DecisionLearning::CommandPtr;

// A context whose scene has exactly five tags: under_pressure, bad_lane_risk, tied,
// third_attacking, lane_center.
const engine::Dictionary FIVE_TAG_SCENE{{"carrier_pressure", 0.9},
                                        {"pass_lane_risk", 0.9},
                                        {"field_third", "attacking"},
                                        {"carrier_lane", "center"}};

// The id and the base action are separate because learning happens under the base action, while
// the id can add a share of its own. Two commands with different ids may thus share what was
// learned for one action.
CommandPtr make_command(const std::string& id, const std::string& base_action,
                        const std::string& phase = "attack") {
    auto command = std::make_shared<CommandResource>();
    command->id = id;
    command->base_action = base_action;
    command->phase = phase;
    return command;
}

// Sets up a learner inside a scene tree and listens to what it reports. The signal handlers
// capture this, so a fixture must stay where it was built; moving it would leave them writing to
// the old object. The tree holds the learner, while the fixture owns the players.
struct LearningField {
    LearningField() {
        learning = services.tree.get_root()->make_child<DecisionLearning>();
        GameEvents& events = *services.events;
        // All three signals write to the same log with a different first word, which keeps their
        // order relative to each other visible. Recording a choice adds a "trace" entry too, so
        // tests clear the log after choosing when they want to see the outcome alone.
        events.decision_adaptation_changed.connect(
            [this](const std::string& type, const std::string& tag, const std::string& action,
                   double value, const engine::Dictionary&) {
                log.push_back("weight " + type + "|" + tag + "|" + action);
                last_weight = value;
            });
        events.decision_outcome_recorded.connect(
            [this](int64_t trace_id, const std::string& reason, double, const engine::Dictionary&) {
                log.push_back("outcome " + std::to_string(trace_id) + " " + reason);
            });
        events.decision_trace_recorded.connect(
            [this](const engine::Dictionary&) { log.push_back("trace"); });
    }

    // The default role is goalie because a goalie adds no role tag. Any outfield role would add a
    // sixth tag to FIVE_TAG_SCENE and change the sums and the signal lists the tests expect.
    Player* player(const std::string& country, const std::string& name,
                   PlayerRole role = PlayerRole::GOALIE) {
        auto body = std::make_unique<Player>();
        body->country = country;
        body->fullname = name;
        body->role = role;
        players.push_back(std::move(body));
        return players.back().get();
    }

    // Records a selected choice with a base score of 50 and no adjustment, and returns the trace
    // id, which later shows up in the "outcome" log entries.
    int64_t choose(const std::string& type, const std::string& action, Player* who,
                   const engine::Dictionary& context = FIVE_TAG_SCENE) {
        return learning->record_choice(type, action, who, context, 50.0, 0.0, true);
    }

    // Moves the engine clock forward without sleeping, so trace ages are exact to the millisecond.
    static void wait_ms(int64_t ms) { engine::Clock::skip(ms); }

    testing::FieldServices services;
    DecisionLearning* learning = nullptr;
    // Each player lives in his own allocation, so the raw pointers handed out stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> log;
    double last_weight = 0.0;
};

// An empty action returns 0, which is not a real trace id, since counting starts at 1. The next id
// stays at 1, so the refused call leaves no gap, and asking for its adjustment gives 0.
TEST(DecisionLearning, EmptyActionRecordsNothing) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    EXPECT_EQ(field.learning->record_choice("carrier", "", spain, {}, 1, 0, true), 0);
    EXPECT_TRUE(field.log.empty());
    EXPECT_EQ(field.learning->next_trace_id, 1);
    EXPECT_DOUBLE_EQ(field.learning->get_adjustment("carrier", "", spain, {}), 0.0);
}

// A value of 1 moves each tag weight by 1.75 and the global weight by 0.61. The tag signals come
// in scene order, then the global one, and the outcome itself last, when the weights are already
// in place. That makes six changed weights for five tags.
TEST(DecisionLearning, GoalMovesEveryTagThenTheSceneFreeWeight) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    const int64_t id = field.choose("command_attack", "shoot", spain);
    ASSERT_EQ(id, 1);
    field.log.clear();

    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", 1.0, "shot_goal");
    const std::vector<std::string> expected = {"weight command_attack|under_pressure|shoot",
                                               "weight command_attack|bad_lane_risk|shoot",
                                               "weight command_attack|tied|shoot",
                                               "weight command_attack|third_attacking|shoot",
                                               "weight command_attack|lane_center|shoot",
                                               "weight command_attack|global|shoot",
                                               "outcome 1 shot_goal"};
    EXPECT_EQ(field.log, expected);
    EXPECT_DOUBLE_EQ(field.learning->get_weight("command_attack", "tied", "shoot"), 1.75);
    EXPECT_DOUBLE_EQ(field.learning->get_weight("command_attack", "global", "shoot"), 0.61);
    EXPECT_EQ(field.learning->weight_change_count, 6);
    // Five tags at 1.75 make 8.75; 0.35 of the global 0.61 adds 0.2135; the sum of 8.9635 is
    // rounded to 8.96.
    EXPECT_DOUBLE_EQ(
        field.learning->get_adjustment("command_attack", "shoot", spain, FIVE_TAG_SCENE), 8.96);
    // The trace took its outcome and is gone: the goal event that follows finds nothing.
    EXPECT_TRUE(field.learning->pending_traces.empty());
}

// Two limits are at work: the value of one outcome is capped before it becomes a step, and the
// weight itself is held to 9. A scene with a single tag keeps the arithmetic readable.
TEST(DecisionLearning, StepsAreBoundedAndWeightsHeldToTheirRange) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    const engine::Dictionary one_tag{{"carrier_pressure", 0.4}};  // "tied" only
    // A value beyond 1 moves weights like 1.
    field.choose("command_attack", "dribble", spain, one_tag);
    field.learning->record_outcome_for_action("command_attack", "dribble", "SPAIN", 2.5, "big");
    EXPECT_DOUBLE_EQ(field.learning->get_weight("command_attack", "tied", "dribble"), 1.75);

    // Together with the outcome above this makes seven steps of 1.75, or 12.25 if nothing held
    // them. After five the weight is at 8.75, the sixth reaches the bound of 9 and the seventh
    // changes nothing. A fresh choice is needed in each round because the outcome uses up the
    // trace.
    for (int i = 0; i < 6; ++i) {
        field.choose("command_attack", "dribble", spain, one_tag);
        field.learning->record_outcome_for_action("command_attack", "dribble", "SPAIN", 1.0, "r");
    }
    EXPECT_DOUBLE_EQ(field.learning->get_weight("command_attack", "tied", "dribble"), 9.0);
    const int64_t changes = field.learning->weight_change_count;
    field.log.clear();
    field.choose("command_attack", "dribble", spain, one_tag);
    field.learning->record_outcome_for_action("command_attack", "dribble", "SPAIN", 1.0, "r");
    // The tag weight sits at the bound: no signal for it, only the global one still moves.
    EXPECT_EQ(field.log[1], "weight command_attack|global|dribble");
    EXPECT_EQ(field.learning->weight_change_count, changes + 1);
    EXPECT_DOUBLE_EQ(field.learning->get_weight("command_attack", "tied", "dribble"), 9.0);
    // The tag alone already gives 9, and the global weight would add to it, so the sum has to be
    // bounded as well as its parts.
    EXPECT_LE(field.learning->get_adjustment("command_attack", "dribble", spain, one_tag), 9.0);
}

// The second trace is exactly 4200 ms old when the outcome arrives and still gets it, so the limit
// itself is inside the allowed age. The first is one millisecond older and falls out.
TEST(DecisionLearning, TracesReceiveOutcomesOnlyWhileYoung) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    field.choose("command_attack", "pass", spain);
    field.wait_ms(1);
    const int64_t young = field.choose("command_attack", "pass", spain);
    field.wait_ms(4200);
    field.log.clear();
    field.learning->record_outcome_for_action("command_attack", "pass", "SPAIN", 0.5, "late");
    // The first trace is 4201 ms old: it is dropped without a share.
    EXPECT_EQ(field.log.back(), "outcome " + std::to_string(young) + " late");
    // The id 1 belongs to the first trace. It leaves the pending map together with the paid one,
    // but without an outcome signal.
    EXPECT_EQ(std::count(field.log.begin(), field.log.end(), "outcome 1 late"), 0);
    EXPECT_TRUE(field.learning->pending_traces.empty());
}

// No outcome is ever recorded here, so the cleaning has to come from record_choice. When the last
// choice is made, the traces still within 4200 ms are 0, 1000, 2000, 3000 and 4000 ms old, which
// gives the five allowed. Without that cleaning the map would hold all 50.
TEST(DecisionLearning, ExpiredTracesAreDroppedWhenRecording) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    for (int i = 0; i < 50; ++i) {
        field.choose("off_ball", "support_short", spain);
        field.wait_ms(1000);
    }
    // Off-ball choices never get outcomes; only the last few seconds' traces are kept.
    EXPECT_LE(field.learning->pending_traces.size(), 5u);
    // The pending traces are ordered by id, so the last key is the newest choice; it must survive
    // the cleaning its own recording sets off.
    EXPECT_EQ(field.learning->pending_traces.rbegin()->first, 50);
}

// Two equal choices are both pending, and one outcome pays both, once each. The same action
// reported again finds no trace and is logged under id 0.
TEST(DecisionLearning, OneOutcomeServesEveryMatchingTraceOnce) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    const int64_t first = field.choose("command_attack", "shoot", spain);
    const int64_t second = field.choose("command_attack", "shoot", spain);
    field.log.clear();
    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", -0.6, "catch");
    EXPECT_EQ(std::count(field.log.begin(), field.log.end(),
                         "outcome " + std::to_string(first) + " catch"),
              1);
    EXPECT_EQ(std::count(field.log.begin(), field.log.end(),
                         "outcome " + std::to_string(second) + " catch"),
              1);
    field.log.clear();
    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", 0.65, "again");
    EXPECT_EQ(field.log, (std::vector<std::string>{"outcome 0 again"}));
    const engine::Dictionary unmatched = field.learning->recent_outcomes.back();
    // The fallback of true makes a missing key fail the check, so the record has to say outright
    // that nothing matched. It has no player, since there is no trace to take him from, but keeps
    // the country given by the caller.
    EXPECT_FALSE(unmatched.get("matched").as_bool(true));
    EXPECT_FALSE(unmatched.has("player"));
    EXPECT_EQ(unmatched.get("country").as_string(), "SPAIN");
}

// Actions match when either one begins with the other, which lets a variant such as pass_long find
// the plain pass. The empty action needs a rule of its own, because an empty string is the
// beginning of every string. Type and country have to be equal.
TEST(DecisionLearning, OutcomesReachOnlyTheirTypeCountryAndAction) {
    struct Case {
        const char* type;
        const char* action;
        const char* country;
        bool received;
    };
    const std::vector<Case> cases = {
        {"command_attack", "pass", "SPAIN", true},
        {"command_attack", "pass_long", "SPAIN", true},  // begins with the trace's action
        {"command_attack", "pa", "SPAIN", true},         // the trace's action begins with it
        {"command_attack", "one_two", "SPAIN", false},
        {"command_attack", "", "SPAIN", false},  // an empty action matches nothing
        {"command_defense", "pass", "SPAIN", false},
        {"command_attack", "pass", "FRANCE", false},
    };
    for (const Case& c : cases) {
        // A new field for each case keeps a trace that was not paid from being found by the next
        // one. With one choice per field, an empty pending map means that the outcome was
        // received.
        LearningField field;
        Player* spain = field.player("SPAIN", "Ana");
        field.choose("command_attack", "pass", spain);
        field.learning->record_outcome_for_action(c.type, c.action, c.country, 0.5, "r");
        EXPECT_EQ(field.learning->pending_traces.empty(), c.received)
            << c.type << " " << c.action << " " << c.country;
        EXPECT_EQ(field.learning->recent_outcomes.back().get("matched").as_bool(), c.received);
    }
}

// The plain command has the same id as its base action, so its own share is looked up in the same
// weights and adds 0.55 of 1.96: 1.96 x 1.55 = 3.038. The special one has an id nothing was
// learned for, and stays at the 1.96 of its base action. A defensive phase has nothing learned,
// and no command gives 0.
TEST(DecisionLearning, CommandAdjustmentAddsTheCommandsOwnId) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    const engine::Dictionary scene{{"carrier_pressure", 0.4}};  // "tied" only
    field.choose("command_attack", "shoot", spain, scene);
    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", 1.0, "goal");
    // tied 1.75 + 0.35 x global 0.61 = 1.96 for the base action.
    EXPECT_DOUBLE_EQ(field.learning->get_adjustment("command_attack", "shoot", spain, scene), 1.96);

    const CommandPtr plain = make_command("shoot", "shoot");
    const CommandPtr special = make_command("special_tiger_shot", "shoot");
    EXPECT_NEAR(field.learning->get_command_adjustment(spain, plain, "attack", scene), 1.96 * 1.55,
                1e-9);
    EXPECT_DOUBLE_EQ(field.learning->get_command_adjustment(spain, special, "attack", scene), 1.96);
    EXPECT_DOUBLE_EQ(field.learning->get_command_adjustment(spain, plain, "defense", scene), 0.0);
    EXPECT_DOUBLE_EQ(field.learning->get_command_adjustment(spain, nullptr, "attack", scene), 0.0);
}

// Each block records the choice first and then emits the event that should pay it. The choice has
// to be repeated every time, since the previous outcome has used it up, and expect_last insists on
// a match.
TEST(DecisionLearning, GameEventsBecomeOutcomes) {
    LearningField field;
    GameEvents& events = *field.services.events;  // FRANCE home, SPAIN away
    Player* striker = field.player("SPAIN", "Ana");
    Player* back = field.player("FRANCE", "Luc");
    const CommandPtr shoot = make_command("shoot", "shoot");
    const CommandPtr pass = make_command("pass", "pass");
    const CommandPtr dribble = make_command("dribble", "dribble");
    const CommandPtr intercept = make_command("intercept", "intercept", "defense");

    auto last = [&] { return field.learning->recent_outcomes.back(); };
    auto expect_last = [&](const std::string& type, const std::string& country,
                           const std::string& reason, double value) {
        const engine::Dictionary record = last();
        EXPECT_EQ(record.get("type").as_string(), type) << reason;
        EXPECT_EQ(record.get("country").as_string(), country) << reason;
        EXPECT_EQ(record.get("reason").as_string(), reason);
        EXPECT_DOUBLE_EQ(record.get("value_delta").as_real(), value) << reason;
        EXPECT_TRUE(record.get("matched").as_bool()) << reason;
    };

    field.choose("command_attack", "shoot", striker);
    events.command_shot_attempt_resolved.emit(striker, shoot, nullptr, "miss",
                                              engine::Dictionary{{"shot_context_id", 3}});
    expect_last("command_attack", "SPAIN", "shot_miss", -0.42);
    EXPECT_EQ(last().get("payload").as_dictionary().get("outcome").as_string(), "miss");
    EXPECT_EQ(last().get("payload").as_dictionary().get("command").as_string(), "shoot");

    // One cut pass yields two outcomes of opposite sign: first +0.45 for the cutter, then -0.45
    // for the passing side, so the cutter's record is the last but one. No passing player is given
    // between the two commands, yet the loss lands on SPAIN, the opponent of the cutter's country.
    field.choose("command_defense", "intercept", back);
    field.choose("command_attack", "pass", striker);
    events.command_pass_route_cut_resolved.emit(back, intercept, nullptr, pass, true, 80, 50.0);
    // This is a reference and not a copy, so its size further down follows the outcomes recorded
    // in the meantime.
    const auto& outcomes = field.learning->recent_outcomes;
    const engine::Dictionary cutter = outcomes[outcomes.size() - 2];
    EXPECT_EQ(cutter.get("reason").as_string(), "route_cut_success");
    EXPECT_DOUBLE_EQ(cutter.get("value_delta").as_real(), 0.45);
    expect_last("command_attack", "SPAIN", "pass_cut", -0.45);

    field.choose("command_attack", "dribble", striker);
    events.command_duel_resolved.emit(striker, dribble, 90, {back}, {}, 70, true);
    expect_last("command_attack", "SPAIN", "duel_win", 0.65);

    // The outcome goes to the scorer's country, SPAIN, the second name in the event, and has the
    // full value of 1.
    field.choose("command_attack", "shoot", striker);
    events.goal_scored.emit("FRANCE", "SPAIN", striker, shoot);
    expect_last("command_attack", "SPAIN", "goal_scored", 1.0);

    // A goal without a command says nothing about which action to reward, so not even an unmatched
    // record is added.
    const size_t before = outcomes.size();
    events.goal_scored.emit("FRANCE", "SPAIN", striker, nullptr);
    EXPECT_EQ(outcomes.size(), before);
}

// Defence outcomes go to the defender who chose each command, even when a defender without
// a command stands earlier in the list or the choices were listed in another order.
TEST(DecisionLearning, DuelDefenceOutcomeGoesToTheDefenderWhoChose) {
    // The contender list has two players and the command list one, so equal positions do not
    // belong together: the command at index 0 is Luc's, while the player at index 0 is Eva. The
    // defense_choice_scores entry names the player who chose, which ties the command to him.
    LearningField field;
    GameEvents& events = *field.services.events;
    Player* attacker = field.player("SPAIN", "Ana");
    Player* idle = field.player("SPAIN", "Eva");  // a contender who chose nothing
    Player* jumper = field.player("FRANCE", "Luc");
    const CommandPtr header = make_command("header", "header", "aerial_attack");
    const CommandPtr air = make_command("air_intercept", "air_intercept", "aerial_defense");

    const int64_t luc = field.choose("command_defense", "air_intercept", jumper);
    field.log.clear();
    const engine::Dictionary result{
        {"attack_score", 60},
        {"defense_score", 75},
        {"defense_choice_scores", engine::Array{engine::Dictionary{
                                      {"player_name", "Luc"}, {"command_id", "air_intercept"}}}}};
    // The duel is announced by two signals, the plain result and then the breakdown. Luc's trace
    // must be paid exactly once for the pair, with the reason defense_won because 75 beats 60.
    events.command_duel_resolved.emit(attacker, header, 60, {idle, jumper}, {air}, 75, false);
    events.command_duel_breakdown_resolved.emit(attacker, header, {idle, jumper}, {air}, result);

    EXPECT_EQ(std::count(field.log.begin(), field.log.end(),
                         "outcome " + std::to_string(luc) + " defense_won"),
              1);
    EXPECT_TRUE(field.learning->pending_traces.empty());
    EXPECT_GT(field.learning->get_weight("command_defense", "tied", "air_intercept"), 0.0);
}

// A kickoff clears the memory when the match has no goals yet and its clock has barely moved. Both
// conditions are tried in turn, on one learner that has something to forget.
TEST(DecisionLearning, OnlyTheFirstKickoffOfAMatchClearsMemory) {
    LearningField field;
    GameManager& manager = *field.services.manager;
    manager.time_left = manager.get_match_duration_sec();
    Player* spain = field.player("SPAIN", "Ana");
    field.choose("command_attack", "shoot", spain);
    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", 1.0, "goal");
    ASSERT_FALSE(field.learning->adaptation_weights.empty());

    // The clock is still at full time here, so the goal alone marks this as a restart within the
    // match, and the weights and the id counter stay.
    manager.current_match->goals_away = 1;
    field.services.events->kickoff_started.emit();
    EXPECT_FALSE(field.learning->adaptation_weights.empty());
    EXPECT_EQ(field.learning->next_trace_id, 2);

    // A new match at 0-0 is still taken as beginning when 0.3 seconds have already gone, so the
    // check cannot ask for exactly full time. Clearing also sets the trace ids back to 1.
    manager.current_match = std::make_shared<Match>("FRANCE", "SPAIN");
    manager.time_left = manager.get_match_duration_sec() - 0.3;
    field.services.events->kickoff_started.emit();
    EXPECT_TRUE(field.learning->adaptation_weights.empty());
    EXPECT_TRUE(field.learning->recent_traces.empty());
    EXPECT_TRUE(field.learning->recent_outcomes.empty());
    EXPECT_EQ(field.learning->weight_change_count, 0);
    EXPECT_EQ(field.learning->next_trace_id, 1);
}

// One choice more than the limit of 240 pushes out the oldest, so the history starts at id 2. The
// metrics count what is kept, not what was ever recorded.
TEST(DecisionLearning, HistoriesKeepTheLatestEntries) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    for (int i = 0; i < 241; ++i) field.choose("carrier", "drive_center", spain);
    ASSERT_EQ(field.learning->recent_traces.size(), DecisionLearning::TRACE_LIMIT);
    EXPECT_EQ(field.learning->recent_traces.front().get("id").as_int(), 2);
    EXPECT_EQ(field.learning->get_metrics().get("trace_count").as_int(), 240);
}

// Three outcomes are recorded, but the last finds no trace because the pass was already paid. It
// still counts as positive and in the average: (-1 + 0.5 + 0.2) / 3 = -0.1, while matched_outcomes
// stays at 2.
TEST(DecisionLearning, MetricsRankWeightsByMagnitude) {
    LearningField field;
    Player* spain = field.player("SPAIN", "Ana");
    const engine::Dictionary scene{{"carrier_pressure", 0.4}};  // "tied" only
    field.choose("command_attack", "shoot", spain, scene);
    field.learning->record_outcome_for_action("command_attack", "shoot", "SPAIN", -1.0, "loss");
    field.choose("command_attack", "pass", spain, scene);
    field.learning->record_outcome_for_action("command_attack", "pass", "SPAIN", 0.5, "ok");
    field.learning->record_outcome_for_action("command_attack", "pass", "SPAIN", 0.2, "none");

    const engine::Dictionary metrics = field.learning->get_metrics();
    EXPECT_EQ(metrics.get("matched_outcomes").as_int(), 2);
    EXPECT_EQ(metrics.get("positive_outcomes").as_int(), 2);
    EXPECT_EQ(metrics.get("negative_outcomes").as_int(), 1);
    EXPECT_DOUBLE_EQ(metrics.get("average_value_delta").as_real(), -0.1);
    const engine::Array top = metrics.get("top_weights").as_array();
    // Two actions with one tag each give four weights, since each action also has a global one.
    // Ranking ignores the sign, so the loss at -1.75 comes before the smaller gains.
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].as_dictionary().get("action_id").as_string(), "shoot");
    EXPECT_DOUBLE_EQ(top[0].as_dictionary().get("value").as_real(), -1.75);
    const engine::Array suggestions = metrics.get("suggestions").as_array();
    ASSERT_EQ(suggestions.size(), 1u);  // only |-1.75| reaches 1.25
    EXPECT_EQ(suggestions[0].as_dictionary().get("direction").as_string(), "decrease");
    EXPECT_EQ(metrics.get("by_tag").as_dictionary().get("tied").as_int(), 2);
}

}  // namespace
}  // namespace game
