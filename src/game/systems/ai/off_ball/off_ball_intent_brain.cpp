#include "game/systems/ai/off_ball/off_ball_intent_brain.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/carrier/carrier_intent_brain.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/ai/off_ball/off_ball_intent_profile.h"
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"
#include "game/systems/ai/off_ball/off_ball_intent_scorer.h"
#include "game/systems/ai/off_ball/off_ball_tactical_context.h"
#include "game/systems/ai/off_ball/off_ball_target_resolver.h"

namespace game {

namespace {

double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

}  // namespace

engine::Dictionary OffBallIntentBrain::evaluate(Player* player, Ball* ball) {
    if (player == nullptr || ball == nullptr) return {};
    const Player* carrier = ball->carrier.get();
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
    const engine::Dictionary target =
        OffBallTargetResolver::resolve(chosen.get("intent_id").as_string(), player, context);
    if (target.empty()) return {};

    engine::Dictionary decision = chosen.duplicate(true);
    decision.merge(target, true);
    decision.set("profile_source", profile.get("source").as_string());
    decision.set("archetype", profile.get("archetype").as_string());
    decision.set("context_summary", build_context_summary(context));
    return decision;
}

engine::Dictionary OffBallIntentBrain::choose_intent(Player* player,
                                                     const engine::Dictionary& profile,
                                                     const engine::Dictionary& context,
                                                     const std::vector<std::string>& candidates) {
    if (player == nullptr) return {};
    engine::Array entries;
    engine::Dictionary best;
    double best_total = -std::numeric_limits<double>::infinity();
    engine::Dictionary current;
    double current_total = -std::numeric_limits<double>::infinity();
    const std::string& current_id = player->current_off_ball_intent_id;

    for (const std::string& id : candidates) {
        const engine::Dictionary scored =
            OffBallIntentScorer::score_intent(id, player, profile, context);
        const double total = scored.get("total").as_real();
        const double learned = scored.get("adaptation_adjustment").as_real();
        entries.push_back(engine::Dictionary{{"action_id", id},
                                             {"base_score", round_cents(total - learned)},
                                             {"adjustment", learned},
                                             {"final_score", total}});
        if (best.empty() || total > best_total) {
            best = scored;
            best_total = total;
        }
        if (!current_id.empty() && id == current_id) {
            current = scored;
            current_total = total;
        }
    }
    if (best.empty()) return {};

    const bool holding = !current_id.empty() && best.get("intent_id").as_string() != current_id &&
                         engine::Clock::ticks_msec() < player->current_off_ball_intent_until_msec;
    const engine::Dictionary& chosen =
        holding && !current.empty() &&
                CarrierIntentBrain::is_within_hold_margin(best_total, current_total, SWITCH_MARGIN)
            ? current
            : best;
    record_selected_intent(player, context, chosen, entries);
    return chosen;
}

void OffBallIntentBrain::record_selected_intent(Player* player, const engine::Dictionary& context,
                                                const engine::Dictionary& selected,
                                                const engine::Array& candidates) {
    DecisionLearning* learning = DecisionLearning::instance();
    if (learning == nullptr) return;
    const double total = selected.get("total").as_real();
    const double learned = selected.get("adaptation_adjustment").as_real();
    learning->record_choice(OffBallIntentScorer::DECISION_TYPE,
                            selected.get("intent_id").as_string(), player, context,
                            round_cents(total - learned), learned, true, candidates);
}

engine::Dictionary OffBallIntentBrain::build_context_summary(const engine::Dictionary& context) {
    const Player* carrier = context.get("carrier").as_object<Player>();
    return {{"carrier", carrier != nullptr ? carrier->country + ":" + carrier->fullname : ""},
            {"field_third", context.get("field_third").as_string()},
            {"ball_lane", context.get("ball_lane").as_string()},
            {"carrier_lane", context.get("carrier_lane").as_string()},
            {"carrier_pressure", round_cents(context.get("carrier_pressure").as_real(0.0))},
            {"distance_to_goal", round_cents(context.get("distance_to_goal").as_real(0.0))},
            {"carrier_can_cross", context.get("carrier_can_cross").as_bool(false)},
            {"carrier_can_cutback", context.get("carrier_can_cutback").as_bool(false)},
            {"carrier_can_through_pass", context.get("carrier_can_through_pass").as_bool(false)},
            {"score_delta", context.get("score_delta").as_int(0)},
            {"time_left_ratio", round_cents(context.get("time_left_ratio", 1.0).as_real(1.0))}};
}

}  // namespace game
