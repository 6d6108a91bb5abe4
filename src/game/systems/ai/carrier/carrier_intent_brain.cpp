/*
 * Turns one ball-carrier situation into a decision record. evaluate gathers the snapshot, the
 * profile and the role's candidates, choose_intent scores them and settles on one, and the route
 * and trace fields are laid over the chosen score record. An empty result at any of these stages
 * ends the call with an empty dictionary. The choice is recorded inside choose_intent, so that
 * happens before the route is resolved. The player's current intent and its expiry are only read
 * here; the hold works only while the caller writes them back after each decision.
 */
#include "game/systems/ai/carrier/carrier_intent_brain.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/carrier/carrier_intent_profile.h"
#include "game/systems/ai/carrier/carrier_intent_registry.h"
#include "game/systems/ai/carrier/carrier_intent_scorer.h"
#include "game/systems/ai/carrier/carrier_route_resolver.h"
#include "game/systems/ai/carrier/carrier_tactical_context.h"
#include "game/systems/ai/carrier/pass_trigger_evaluator.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Used for figures that go into records and summaries. The comparisons in choose_intent use the
// scorer's totals directly and do not pass through here.
double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

std::string player_label(const Player* player) {
    return player != nullptr ? player->country + ":" + player->fullname : "";
}

}  // namespace

engine::Dictionary CarrierIntentBrain::evaluate(Player* player, const Ball* ball) const {
    // The null tests must come first, because the later ones dereference both pointers.
    if (player == nullptr || ball == nullptr || ball->carrier.get() != player ||
        player->role == PlayerRole::GOALIE)
        return {};
    const engine::Dictionary snapshot = CarrierTacticalContext::build(player, ball);
    if (snapshot.empty()) return {};
    const engine::Dictionary profile = CarrierIntentProfile::build_for_player(player);
    const engine::Array candidates =
        CarrierIntentRegistry::get_attack_candidates(int(player->role));
    if (candidates.empty()) return {};
    const engine::Dictionary chosen = choose_intent(player, profile, snapshot, candidates);
    if (chosen.empty()) return {};
    const std::string intent_id = chosen.get(intent_record::INTENT_ID).as_string();
    // The route depends on the chosen intent, so it can only be resolved after the choice,
    // including any hold, is final.
    const engine::Dictionary route = CarrierRouteResolver::resolve(intent_id, player, snapshot);
    if (route.empty()) return {};

    // Work on a copy of the score record. The fields set below come after the merge, so they stand
    // even if the route brought the same keys.
    engine::Dictionary decision = chosen.duplicate(true);
    decision.merge(route, true);
    decision.set(intent_record::ACTION,
                 PassTriggerEvaluator::recommend_action(player, snapshot, intent_id));
    decision.set(intent_record::PROFILE_SOURCE, profile.get(intent_record::SOURCE).as_string());
    decision.set(intent_record::ARCHETYPE, profile.get(intent_record::ARCHETYPE).as_string());
    decision.set(intent_record::CONTEXT_SUMMARY, build_context_summary(snapshot));
    decision.set(intent_record::PASS_WINDOW_COUNT,
                 int64_t(snapshot.get(ai_context::PASS_WINDOWS).as_array().size()));
    decision.set(intent_record::BEST_PASS_WINDOW,
                 sanitize_window(snapshot.get(ai_context::BEST_PASS_WINDOW)));
    return decision;
}

// One pass over the candidates finds both the best record and the record of the intent already
// pursued; the hold rule then decides between the two. An intent that is no longer among the
// candidates leaves held empty and so cannot be kept.
engine::Dictionary CarrierIntentBrain::choose_intent(Player* player,
                                                     const engine::Dictionary& profile,
                                                     const engine::Dictionary& snapshot,
                                                     const engine::Array& candidate_ids) const {
    if (player == nullptr || candidate_ids.empty()) return {};
    const std::string held_id = player->current_carrier_intent_id;
    std::vector<DecisionTrace::Candidate> scored;
    scored.reserve(candidate_ids.size());
    engine::Dictionary best;
    engine::Dictionary held;
    // The starting value is never compared: the first record is taken because best is still empty,
    // so a negative total can win too.
    double best_total = 0.0;
    for (const engine::Variant& value : candidate_ids) {
        const std::string intent_id = value.as_string();
        const engine::Dictionary record =
            CarrierIntentScorer::score_intent(intent_id, player, profile, snapshot);
        const double total = record.get(intent_record::TOTAL).as_real();
        const double adjustment = record.get(intent_record::ADAPTATION_ADJUSTMENT).as_real();
        // The total already includes the learning adjustment. Subtracting it gives the base score,
        // and the rounding removes the binary noise of that subtraction.
        scored.push_back({intent_id, round_cents(total - adjustment), adjustment, total});
        // Only a strictly higher total replaces the best: a tie goes to the earlier row.
        if (best.empty() || total > best_total) {
            best = record;
            best_total = total;
        }
        if (!held_id.empty() && intent_id == held_id) held = record;
    }
    if (best.empty()) return {};

    engine::Dictionary chosen = best;
    // The held total already carries its stability bonus.
    const double held_total = held.empty() ? -std::numeric_limits<double>::infinity()
                                           : held.get(intent_record::TOTAL).as_real();
    // All conditions must hold to stay with the old intent: it was scored, it is not the best
    // anyway, its time has not run out and the lead is too small. With a held total of 60, a rival
    // at 75 loses because 75 is below 78, while a rival at 78 takes over at once. After the hold
    // time the best one wins by any lead.
    if (!held.empty() && best.get(intent_record::INTENT_ID).as_string() != held_id &&
        engine::Clock::play_msec() < player->current_carrier_intent_until_msec &&
        is_within_hold_margin(best_total, held_total, SWITCH_MARGIN))
        chosen = held;
    // Recorded after the hold rule, so the learning store sees the intent really pursued, along
    // with the scores of all the candidates it was weighed against.
    record_selected_intent(player, snapshot, chosen, scored);
    return chosen;
}

// Splits the total back into base score and learning adjustment, so that the store receives the
// two separately. Without a learning instance nothing is recorded and the choice itself is
// unaffected.
void CarrierIntentBrain::record_selected_intent(
    Player* player, const engine::Dictionary& snapshot, const engine::Dictionary& chosen,
    const std::vector<DecisionTrace::Candidate>& scored_candidates) const {
    DecisionLearning* learning = DecisionLearning::instance();
    if (learning == nullptr) return;
    const double total = chosen.get(intent_record::TOTAL).as_real();
    const double adjustment = chosen.get(intent_record::ADAPTATION_ADJUSTMENT).as_real();
    learning->record_choice(DecisionLearning::TYPE_CARRIER,
                            chosen.get(intent_record::INTENT_ID).as_string(), player, snapshot,
                            total - adjustment, adjustment, true, scored_candidates);
}

// Reduces the snapshot to labels, rounded numbers and flags, so the summary holds no player
// object. The pass windows shrink to a count and a summary of the best one.
engine::Dictionary CarrierIntentBrain::build_context_summary(const engine::Dictionary& snapshot) {
    engine::Dictionary summary;
    summary.set(ai_context::CARRIER,
                player_label(snapshot.get(ai_context::CARRIER).as_object<Player>()));
    summary.set(ai_context::FIELD_THIRD, snapshot.get(ai_context::FIELD_THIRD).as_string());
    summary.set(ai_context::CARRIER_LANE, snapshot.get(ai_context::CARRIER_LANE).as_string());
    for (const char* key : {ai_context::CARRIER_PRESSURE, command_context::DISTANCE_TO_GOAL,
                            ai_context::OPEN_SPACE_AHEAD, command_context::SHOT_ANGLE_QUALITY})
        summary.set(key, round_cents(snapshot.get(key).as_real(0.0)));
    for (const char* key : {ai_context::CARRIER_CAN_CROSS, ai_context::CARRIER_CAN_CUTBACK,
                            ai_context::CARRIER_CAN_THROUGH_PASS})
        summary.set(key, snapshot.get(key).as_bool());
    summary.set(ai_context::FORWARD_TEAMMATE_COUNT,
                snapshot.get(ai_context::FORWARD_TEAMMATE_COUNT).as_int(0));
    summary.set(ai_context::HAS_FORWARD_TEAMMATE,
                snapshot.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool());
    summary.set(intent_record::PASS_WINDOW_COUNT,
                int64_t(snapshot.get(ai_context::PASS_WINDOWS).as_array().size()));
    summary.set(intent_record::BEST_PASS_WINDOW,
                sanitize_window(snapshot.get(ai_context::BEST_PASS_WINDOW)));
    summary.set(command_context::SCORE_DELTA, snapshot.get(command_context::SCORE_DELTA).as_int(0));
    // A missing ratio reads as 1.0, unlike the other reals here, which fall back to 0.0.
    summary.set(command_context::TIME_LEFT_RATIO,
                round_cents(snapshot.get(command_context::TIME_LEFT_RATIO).as_real(1.0)));
    return summary;
}

// Replaces the receiver object with text. A live receiver gives "country:fullname"; when there is
// none, the label stored in the window is used instead.
engine::Dictionary CarrierIntentBrain::sanitize_window(const engine::Variant& window) {
    if (!window.is_dictionary()) return {};
    const engine::Dictionary source = window.as_dictionary();
    const auto* receiver = source.get(ai_context::WINDOW_RECEIVER).as_object<Player>();
    engine::Dictionary summary;
    summary.set(ai_context::WINDOW_RECEIVER,
                receiver != nullptr ? player_label(receiver)
                                    : source.get(ai_context::WINDOW_RECEIVER_LABEL).as_string());
    summary.set(ai_context::WINDOW_INTENT_ID, source.get(ai_context::WINDOW_INTENT_ID).as_string());
    summary.set(ai_context::PASS_KIND, source.get(ai_context::PASS_KIND).as_string());
    for (const char* key : {ai_context::WINDOW_SCORE, ai_context::WINDOW_LANE_RISK,
                            ai_context::WINDOW_RECEIVER_SPACE})
        summary.set(key, round_cents(source.get(key).as_real(0.0)));
    // The position is read under one key and written under another, as a trace dictionary instead
    // of a vector.
    summary.set(command_context::TARGET,
                vector_to_trace(source.get(command_context::TARGET_POSITION).as_vector2()));
    return summary;
}

// Delegates to Player so that targets in these summaries have the same form as the player's own
// traces.
engine::Dictionary CarrierIntentBrain::vector_to_trace(engine::Vector2 value) {
    return Player::vector_to_trace(value);
}

}  // namespace game
