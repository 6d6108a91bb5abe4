/*
 * Turns one player and the ball into a decision dictionary, or into an empty one as soon as a step
 * has nothing to give. evaluate builds the context snapshot first, since scoring, target resolving
 * and the summary all read it, and then takes profile, candidates, choice and target in turn.
 * choose_intent scores the candidates in one go, applies the hold rule and reports the result
 * through record_selected_intent. The player's current intent and hold time are read here but not
 * set, so the hold rule rests on what the caller has put on the player.
 */
#include "game/systems/ai/off_ball/off_ball_intent_brain.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/carrier/carrier_intent_brain.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/ai/off_ball/off_ball_intent_profile.h"
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"
#include "game/systems/ai/off_ball/off_ball_intent_scorer.h"
#include "game/systems/ai/off_ball/off_ball_tactical_context.h"
#include "game/systems/ai/off_ball/off_ball_target_resolver.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

}  // namespace

engine::Dictionary OffBallIntentBrain::evaluate(Player* player, Ball* ball) {
    if (player == nullptr || ball == nullptr) return {};
    const Player* carrier = ball->carrier.get();
    // A run is chosen only to help a teammate on the ball: a loose ball, the player's own
    // possession and an opponent's possession all end here. The null test must come before the
    // country test, which reads the carrier.
    if (carrier == nullptr || carrier == player || carrier->country != player->country) return {};
    if (player->role == PlayerRole::GOALIE) return {};

    const engine::Dictionary context = OffBallTacticalContext::build(player, ball);
    if (context.empty()) return {};
    const engine::Dictionary profile = OffBallIntentProfile::build_for_player(player);
    const std::vector<std::string> candidates =
        OffBallIntentRegistry::get_attack_candidates(player->role);
    if (candidates.empty()) return {};
    const engine::Dictionary chosen = choose_intent(player, profile, context, candidates);
    if (chosen.empty()) return {};
    const engine::Dictionary target = OffBallTargetResolver::resolve(
        chosen.get(intent_record::INTENT_ID).as_string(), player, context);
    if (target.empty()) return {};

    engine::Dictionary decision = chosen.duplicate(true);
    decision.merge(target, true);
    decision.set(intent_record::PROFILE_SOURCE, profile.get(intent_record::SOURCE).as_string());
    decision.set(intent_record::ARCHETYPE, profile.get(intent_record::ARCHETYPE).as_string());
    decision.set(intent_record::CONTEXT_SUMMARY, build_context_summary(context));
    return decision;
}

// Returns the record of the best total, or of the held intent when the hold rule spares it. This
// is more than a query: with a learning store present, a successful call also records a choice
// there, so calling it just to look adds an entry.
engine::Dictionary OffBallIntentBrain::choose_intent(Player* player,
                                                     const engine::Dictionary& profile,
                                                     const engine::Dictionary& context,
                                                     const std::vector<std::string>& candidates) {
    if (player == nullptr) return {};
    std::vector<DecisionTrace::Candidate> entries;
    entries.reserve(candidates.size());
    // best and current will point into all_scored, so that vector must neither change nor go away
    // before the chosen record is built.
    const OffBallIntentScorer::Scored* best = nullptr;
    double best_total = -std::numeric_limits<double>::infinity();
    const OffBallIntentScorer::Scored* current = nullptr;
    double current_total = -std::numeric_limits<double>::infinity();
    const std::string& current_id = player->current_off_ball_intent_id;

    const std::vector<OffBallIntentScorer::Scored> all_scored =
        OffBallIntentScorer::score_intents(candidates, player, profile, context);
    for (const OffBallIntentScorer::Scored& scored : all_scored) {
        const std::string& id = scored.intent_id;
        const double total = scored.total;
        const double learned = scored.adaptation;
        // Splits the learned part back out of the total: 71.2 with 3.15 learned is stored as a
        // base of 68.05. Rounded again because the subtraction can leave a binary remainder.
        entries.push_back({id, round_cents(total - learned), learned, total});
        // Strictly greater, so of equal totals the earlier candidate wins. The null test lets the
        // first one in whatever its total.
        if (best == nullptr || total > best_total) {
            best = &scored;
            best_total = total;
        }
        if (!current_id.empty() && id == current_id) {
            current = &scored;
            current_total = total;
        }
    }
    if (best == nullptr) return {};

    // The hold matters only while its time runs and another intent leads. The held total already
    // includes the stability bonus, and SWITCH_MARGIN comes on top: with 60 held, a rival at 80 is
    // kept out and one at 90 takes over. If the held intent is not among this call's candidates,
    // current is null and the best one is taken at once.
    const bool holding = !current_id.empty() && best->intent_id != current_id &&
                         engine::Clock::play_msec() < player->current_off_ball_intent_until_msec;
    const OffBallIntentScorer::Scored& chosen =
        holding && current != nullptr &&
                CarrierIntentBrain::is_within_hold_margin(best_total, current_total, SWITCH_MARGIN)
            ? *current
            : *best;
    record_selected_intent(player, context, chosen, entries);
    return chosen.to_record();
}

void OffBallIntentBrain::record_selected_intent(
    Player* player, const engine::Dictionary& context, const OffBallIntentScorer::Scored& selected,
    const std::vector<DecisionTrace::Candidate>& candidates) {
    DecisionLearning* learning = DecisionLearning::instance();
    if (learning == nullptr) return;
    learning->record_choice(DecisionLearning::TYPE_OFF_BALL, selected.intent_id, player, context,
                            round_cents(selected.total - selected.adaptation), selected.adaptation,
                            true, candidates);
}

// Reduces the snapshot to plain values; the carrier object becomes a text, empty without a
// carrier. A missing time ratio counts as 1.0, so it cannot pass for a late phase of the match,
// while other missing numbers become 0 and missing flags false.
engine::Dictionary OffBallIntentBrain::build_context_summary(const engine::Dictionary& context) {
    const Player* carrier = context.get(ai_context::CARRIER).as_object<Player>();
    return {
        {ai_context::CARRIER, carrier != nullptr ? carrier->country + ":" + carrier->fullname : ""},
        {ai_context::FIELD_THIRD, context.get(ai_context::FIELD_THIRD).as_string()},
        {ai_context::BALL_LANE, context.get(ai_context::BALL_LANE).as_string()},
        {ai_context::CARRIER_LANE, context.get(ai_context::CARRIER_LANE).as_string()},
        {ai_context::CARRIER_PRESSURE,
         round_cents(context.get(ai_context::CARRIER_PRESSURE).as_real(0.0))},
        {command_context::DISTANCE_TO_GOAL,
         round_cents(context.get(command_context::DISTANCE_TO_GOAL).as_real(0.0))},
        {ai_context::CARRIER_CAN_CROSS, context.get(ai_context::CARRIER_CAN_CROSS).as_bool(false)},
        {ai_context::CARRIER_CAN_CUTBACK,
         context.get(ai_context::CARRIER_CAN_CUTBACK).as_bool(false)},
        {ai_context::CARRIER_CAN_THROUGH_PASS,
         context.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool(false)},
        {command_context::SCORE_DELTA, context.get(command_context::SCORE_DELTA).as_int(0)},
        {command_context::TIME_LEFT_RATIO,
         round_cents(context.get(command_context::TIME_LEFT_RATIO, 1.0).as_real(1.0))}};
}

}  // namespace game
