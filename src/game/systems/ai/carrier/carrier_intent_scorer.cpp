/*
 * Rates one intent for one carrier by blending three 0..100 terms with a few flat bonuses, and
 * returns the parts and the total as a record. score_intent drives the work through one getter per
 * term. The situation term copies the snapshot into a Situation, then adds the rules of the intent
 * itself to the rules shared between intents. The pass-window getters all end in one scan of the
 * snapshot's window list, so that list has to be in the snapshot before scoring for those terms to
 * count. No state is kept here between calls; the carrier's current intent and the learning store
 * supply what carries over from earlier decisions.
 */
#include "game/systems/ai/carrier/carrier_intent_scorer.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/math_util.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/carrier/carrier_intent_registry.h"
#include "game/systems/ai/carrier/pass_trigger_evaluator.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Starting value for each intent's situation score. An intent whose conditions all fail, or an id
// without a branch, still has 34 here, worth 14.96 in the total after the 0.44 weight.
constexpr double SITUATION_BASE = 34.0;

double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

bool is_one_of(const std::string& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == candidate) return true;
    return false;
}

// Takes the best matching window, not a sum, so several mediocre options cannot outweigh one good
// one: scores of 40, 55 and 52 give 55. The start value of 0 is what comes back when no window is
// of the wanted kinds.
double best_score_of_kinds(const engine::Dictionary& snapshot, const engine::Array& kinds) {
    double best = 0.0;
    for (const engine::Variant& value : snapshot.get(ai_context::PASS_WINDOWS).as_array()) {
        const engine::Dictionary window = value.as_dictionary();
        if (kinds.has(window.get(ai_context::PASS_KIND)))
            best = std::max(best, window.get(ai_context::WINDOW_SCORE).as_real(0.0));
    }
    return best;
}

// What the situation terms read of the snapshot, with the clamps they take.
struct Situation {
    double pressure;
    double shot_quality;
    // Share of the match still to play, so small values mean late: the rules below test for less
    // than 0.35, 0.25 or 0.22.
    double time_ratio;
    // Goals from the carrier's side: positive when leading, negative when trailing. A level score
    // triggers none of the late-match rules.
    int64_t score_delta;
    std::string lane;
    std::string third;
    double space_ahead;
    // Open space by lane name, read through space_of.
    engine::Dictionary lane_space;
    double distance_to_goal;
    bool can_cross;
    bool can_cutback;
    bool can_through;
    bool isolated_forward;

    // The half lanes count as central here, so among the five lanes just the two wings fail the
    // test.
    bool central_lane() const {
        return lane == ai_context::LANE_CENTER || lane == ai_context::LANE_HALF_LEFT ||
               lane == ai_context::LANE_HALF_RIGHT;
    }
    double space_of(const char* lane_name) const { return lane_space.get(lane_name).as_real(0.0); }
};

// Gathers and clamps the inputs once, so the scoring branches can multiply them without checking
// ranges. Time falls back to 1.0, a full match left, because a fallback of 0 would switch on the
// late-match rules for a snapshot without a clock.
Situation read_situation(const Player* player, const engine::Dictionary& snapshot) {
    Situation s;
    s.pressure = clamp01(snapshot.get(ai_context::CARRIER_PRESSURE).as_real(0.0));
    s.shot_quality = clamp01(snapshot.get(command_context::SHOT_ANGLE_QUALITY).as_real(0.0));
    s.time_ratio = clamp01(snapshot.get(command_context::TIME_LEFT_RATIO).as_real(1.0));
    s.score_delta = snapshot.get(command_context::SCORE_DELTA).as_int(0);
    s.lane = snapshot.get(ai_context::CARRIER_LANE).as_string();
    s.third = snapshot.get(ai_context::FIELD_THIRD).as_string();
    s.space_ahead = snapshot.get(ai_context::OPEN_SPACE_AHEAD).as_real(0.0);
    s.lane_space = snapshot.get(ai_context::OPEN_SPACE_BY_LANE).as_dictionary();
    s.distance_to_goal = snapshot.get(command_context::DISTANCE_TO_GOAL).as_real(0.0);
    s.can_cross = snapshot.get(ai_context::CARRIER_CAN_CROSS).as_bool();
    s.can_cutback = snapshot.get(ai_context::CARRIER_CAN_CUTBACK).as_bool();
    s.can_through = snapshot.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool();
    // Attackers alone can be isolated; a midfielder with nobody ahead is not. The route resolver
    // makes the same test for its longer runs, so the two have to change together or the scored
    // intent and its route will disagree.
    s.isolated_forward = player != nullptr && player->role == PlayerRole::OFFENSE &&
                         !snapshot.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool();
    return s;
}

// One branch per intent, each adding to the base. The result is not clamped, since the shared
// terms still have to be added: drive_center with 100 space, a central lane, pressure 0.3 and the
// defensive third gives 34 + 28 + 12 + 12 + 8 = 94, and the isolated bonus of 14 makes 108 before
// the caller cuts it to 100.
double own_situation_terms(const std::string& id, const Player& player, const Situation& s,
                           const engine::Dictionary& snapshot) {
    double score = SITUATION_BASE;
    if (id == "drive_center") {
        score += s.space_ahead * 0.28;
        if (s.central_lane()) score += 12.0;
        if (s.pressure <= 0.45) score += 12.0;
        if (s.third == ai_context::THIRD_DEFENSIVE) score += 8.0;
    } else if (id == "attack_half_space_left" || id == "attack_half_space_right") {
        const bool left = id == "attack_half_space_left";
        score += s.space_of(left ? ai_context::LANE_HALF_LEFT : ai_context::LANE_HALF_RIGHT) * 0.34;
        // Rewards a carrier who is already on the matching side, on the wing or in the half lane.
        // From the centre lane neither half space gets this bonus.
        if (left ? (s.lane == ai_context::LANE_LEFT || s.lane == ai_context::LANE_HALF_LEFT)
                 : (s.lane == ai_context::LANE_RIGHT || s.lane == ai_context::LANE_HALF_RIGHT))
            score += 10.0;
        if (s.third != ai_context::THIRD_DEFENSIVE) score += 10.0;
        if (s.pressure > 0.7) score -= 12.0;
    } else if (id == "wide_drive_left" || id == "wide_drive_right") {
        const char* wing = id == "wide_drive_left" ? ai_context::LANE_LEFT : ai_context::LANE_RIGHT;
        score += s.space_of(wing) * 0.34;
        // This bonus is for changing lane, so a carrier already on the wing in question does not
        // get it. The lane is a std::string, so the comparison is by text and not by pointer.
        if (s.lane != wing) score += 8.0;
        if (player.speed >= 88.0) score += 10.0;
        if (s.can_cross) score += 8.0;
    } else if (id == "draw_pressure") {
        // Pressure raises this intent where it lowers several others: 0.5 adds 16 and 1.0 adds 32.
        score += s.pressure * 32.0;
        if (player.technique >= 176.0) score += 14.0;
        if (s.central_lane()) score += 8.0;
        if (s.third == ai_context::THIRD_ATTACKING) score += 8.0;
    } else if (id == "wait_for_run") {
        // The same window score also feeds the synergy term, so it reaches the total twice. A
        // threat window of 100 is worth 100 * 0.28 * 0.44 + 100 * 0.2 = 32.32 points before any
        // clamp.
        score += CarrierIntentScorer::get_best_threat_window_score(snapshot) * 0.28;
        if (s.pressure <= 0.66) score += 8.0;
        if (s.can_through) score += 8.0;
        if (player.technique >= 172.0) score += 8.0;
    } else if (id == "force_depth") {
        score += s.space_ahead * 0.34;
        // Speed counts from 78 upward and stops paying at about 95.8: 88 adds 9, and 99 would add
        // 18.9 but is held to 16.
        score += std::clamp((player.speed - 78.0) * 0.9, 0.0, 16.0);
        if (s.distance_to_goal > 135.0) score += 8.0;
        if (s.pressure > 0.72) score -= 18.0;
    } else if (id == "cross_setup") {
        // The tactical context allows a cross just from a wing lane, so this bonus normally
        // arrives together with the next one, 42 in all. A winger out of crossing range gets 16
        // alone.
        if (s.can_cross) score += 26.0;
        if (s.lane == ai_context::LANE_LEFT || s.lane == ai_context::LANE_RIGHT) score += 16.0;
        // One teammate in the box is enough; further ones add nothing.
        if (snapshot.get(ai_context::BOX_OCCUPANCY)
                .as_dictionary()
                .get(ai_context::BOX_TOTAL)
                .as_int(0) >= 1)
            score += 10.0;
        score += CarrierIntentScorer::get_best_pass_kind_score(snapshot,
                                                               PassTriggerEvaluator::KIND_CROSS) *
                 0.18;
    } else if (id == "cutback_setup") {
        if (s.can_cutback) score += 30.0;
        if (s.lane != ai_context::LANE_CENTER) score += 12.0;
        score += CarrierIntentScorer::get_best_pass_kind_score(snapshot,
                                                               PassTriggerEvaluator::KIND_CUTBACK) *
                 0.24;
    } else if (id == "recycle_hold") {
        score += s.pressure * 20.0;
        score += CarrierIntentScorer::get_best_safe_window_score(snapshot) * 0.22;
        // Protecting a lead makes holding the ball attractive, and the shared terms can add 10
        // more to secure intents below 0.25. The mirrored rule further down takes 18 away when the
        // side trails with less than 0.22 left.
        if (s.score_delta > 0 && s.time_ratio < 0.35) score += 18.0;
        if (s.third == ai_context::THIRD_DEFENSIVE) score += 8.0;
        if (s.score_delta < 0 && s.time_ratio < 0.22) score -= 18.0;
    } else if (id == "shoot_window") {
        // Quality is 0..1, so a half-open angle of 0.5 adds 23 and a perfect one 46.
        score += s.shot_quality * 46.0;
        if (s.distance_to_goal <= 155.0) score += 16.0;
        if (player.shot >= 178.0) score += 10.0;
        if (s.pressure > 0.68) score -= 16.0;
    }
    return score;
}

// Adjustments that depend on the match state or on isolation and cut across the intents. The sum
// can be negative, down to -24 for an isolated forward's wait_for_run, which is why the caller
// clamps after adding it.
double shared_situation_terms(const std::string& id, const Situation& s) {
    double score = 0.0;
    if (s.score_delta < 0 && s.time_ratio < 0.35 &&
        is_one_of(id, {"force_depth", "shoot_window", "cross_setup", "cutback_setup"}))
        score += 10.0;
    if (s.score_delta > 0 && s.time_ratio < 0.25 && CarrierIntentRegistry::is_secure_intent(id))
        score += 10.0;
    if (s.isolated_forward) {
        // Alone up front: carry it himself rather than wait for help that is not coming.
        if (id == "force_depth") {
            // Open space still matters a little on top of the flat bonus: 100 space gives 18 + 8 =
            // 26.
            score += 18.0 + s.space_ahead * 0.08;
        } else if (id == "drive_center") {
            score += 14.0;
        } else if (is_one_of(id, {"attack_half_space_left", "attack_half_space_right",
                                  "wide_drive_left", "wide_drive_right"})) {
            score += 10.0;
        } else if (id == "shoot_window") {
            // This range is wider than the 155 in the intent's own terms, so between 155 and 185
            // an isolated forward gets the 12 here without the 16 there.
            score += s.distance_to_goal <= 185.0 ? 12.0 : 6.0;
        } else if (id == "draw_pressure") {
            score -= 10.0;
        } else if (id == "wait_for_run") {
            score -= 24.0;
        } else if (id == "cross_setup" || id == "cutback_setup") {
            score -= 12.0;
        }
    }
    return score;
}

}  // namespace

// The three weights add up to 1, so the blend stays within 0..100 as long as its terms do. The
// bonuses and the learned adjustment come on top in whole points, which makes the outer clamp
// necessary. Preference 70, situation 80 and synergy 50 give 25.2 + 35.2 + 10 = 70.4; with a
// stability bonus of 8 and a star bonus of 3 the total is 81.4.
engine::Dictionary CarrierIntentScorer::score_intent(const std::string& intent_id, Player* player,
                                                     const engine::Dictionary& profile,
                                                     const engine::Dictionary& snapshot) {
    const double preference = get_preference_score(intent_id, profile);
    const double situation = get_situation_score(intent_id, player, snapshot);
    const double synergy = get_synergy_score(intent_id, snapshot);
    const double stability = get_stability_bonus(intent_id, player);
    const double star = get_star_bonus(intent_id, player);
    const double adjustment =
        get_learning_adjustment(DecisionLearning::TYPE_CARRIER, intent_id, player, snapshot);
    const double total = std::clamp(preference * PROFILE_WEIGHT + situation * SITUATION_WEIGHT +
                                        synergy * SYNERGY_WEIGHT + stability + star + adjustment,
                                    0.0, 100.0);
    // Preference, situation and synergy are stored before weighting, so adding up the fields of a
    // record does not give its total.
    engine::Dictionary record;
    record.set(intent_record::INTENT_ID, intent_id);
    record.set(intent_record::PREFERENCE_SCORE, round_cents(preference));
    record.set(intent_record::SITUATION_SCORE, round_cents(situation));
    record.set(intent_record::SYNERGY_SCORE, round_cents(synergy));
    record.set(intent_record::STABILITY_BONUS, round_cents(stability));
    record.set(intent_record::STAR_BONUS, round_cents(star));
    record.set(intent_record::ADAPTATION_ADJUSTMENT, round_cents(adjustment));
    record.set(intent_record::TOTAL, round_cents(total));
    return record;
}

// An intent the profile does not list is scored as a mild dislike, not ruled out: 28 still brings
// 10.08 points after weighting.
double CarrierIntentScorer::get_preference_score(const std::string& intent_id,
                                                 const engine::Dictionary& profile) {
    const engine::Dictionary preferences =
        profile.get(intent_record::CARRIER_INTENTS).as_dictionary();
    return std::clamp(preferences.get(intent_id).as_real(MISSING_PREFERENCE), 0.0, 100.0);
}

// Without a player the answer is 0, not the base of 34. The clamp is applied to the sum of both
// parts, so points above 100 can absorb a shared penalty before it shows.
double CarrierIntentScorer::get_situation_score(const std::string& intent_id, const Player* player,
                                                const engine::Dictionary& snapshot) {
    if (player == nullptr) return 0.0;
    const Situation s = read_situation(player, snapshot);
    return std::clamp(
        own_situation_terms(intent_id, *player, s, snapshot) + shared_situation_terms(intent_id, s),
        0.0, 100.0);
}

double CarrierIntentScorer::get_synergy_score(const std::string& intent_id,
                                              const engine::Dictionary& snapshot) {
    // Both intents hold the ball to open a pass, so a threatening window counts in full and a
    // safe-kind one at 0.8: threat 50 and safe 70 give 56.
    if (intent_id == "draw_pressure" || intent_id == "wait_for_run")
        return std::max(get_best_threat_window_score(snapshot),
                        0.8 * get_best_safe_window_score(snapshot));
    if (intent_id == "cross_setup")
        return get_best_pass_kind_score(snapshot, PassTriggerEvaluator::KIND_CROSS);
    // A short pass is accepted as a weaker substitute: cutback 40 and short 80 give 52.
    if (intent_id == "cutback_setup")
        return std::max(
            get_best_pass_kind_score(snapshot, PassTriggerEvaluator::KIND_CUTBACK),
            0.65 * get_best_pass_kind_score(snapshot, PassTriggerEvaluator::KIND_SHORT));
    if (intent_id == "recycle_hold")
        return std::max(get_best_pass_kind_score(snapshot, PassTriggerEvaluator::KIND_RECYCLE),
                        get_best_pass_kind_score(snapshot, PassTriggerEvaluator::KIND_SHORT));
    if (intent_id == "force_depth" || intent_id == "drive_center")
        return snapshot.get(ai_context::OPEN_SPACE_AHEAD).as_real(0.0);
    const engine::Dictionary lane_space =
        snapshot.get(ai_context::OPEN_SPACE_BY_LANE).as_dictionary();
    if (intent_id == "wide_drive_left") return lane_space.get(ai_context::LANE_LEFT).as_real(0.0);
    if (intent_id == "wide_drive_right") return lane_space.get(ai_context::LANE_RIGHT).as_real(0.0);
    // Read straight from the snapshot and not from a Situation, so it needs its own scaling from
    // 0..1 to 0..100 and its own clamp.
    if (intent_id == "shoot_window")
        return std::clamp(snapshot.get(command_context::SHOT_ANGLE_QUALITY).as_real(0.0) * 100.0,
                          0.0, 100.0);
    // The two half-space intents end here, as does an id without a rule, each with a neutral 40,
    // worth 8 points in the total.
    return 40.0;
}

// Damps switching between near-equal intents, because a rival has to make up 8 points to draw
// level with the current one. The test for an empty id matters when the player has no current
// intent: two empty strings would otherwise match and earn the bonus.
double CarrierIntentScorer::get_stability_bonus(const std::string& intent_id,
                                                const Player* player) {
    return player != nullptr && !intent_id.empty() && intent_id == player->current_carrier_intent_id
               ? STABILITY_BONUS
               : 0.0;
}

// Below four stars there is no bonus; four stars give 3.0 and five give 4.5. Of the remaining
// players, those scoring an intent that is neither creator, wide nor shoot_window get nothing
// either.
double CarrierIntentScorer::get_star_bonus(const std::string& intent_id, const Player* player) {
    if (player == nullptr || player->star_rating < 4) return 0.0;
    if (!CarrierIntentRegistry::is_creator_intent(intent_id) &&
        !CarrierIntentRegistry::is_wide_intent(intent_id) && intent_id != "shoot_window")
        return 0.0;
    return 3.0 + (player->star_rating - 4) * 1.5;
}

double CarrierIntentScorer::get_learning_adjustment(const std::string& decision_type,
                                                    const std::string& intent_id, Player* player,
                                                    const engine::Dictionary& snapshot) {
    DecisionLearning* learning = DecisionLearning::instance();
    if (learning == nullptr) return 0.0;
    // The clamp bounds what learning can do in either direction, whatever the store returns, so
    // the hand-set terms keep their influence.
    return std::clamp(learning->get_intent_adjustment(decision_type, intent_id, player, snapshot),
                      -DecisionLearning::MAX_ADJUSTMENT, DecisionLearning::MAX_ADJUSTMENT);
}

double CarrierIntentScorer::get_best_threat_window_score(const engine::Dictionary& snapshot) {
    return best_score_of_kinds(snapshot, PassTriggerEvaluator::threat_kinds());
}

double CarrierIntentScorer::get_best_safe_window_score(const engine::Dictionary& snapshot) {
    return best_score_of_kinds(snapshot, PassTriggerEvaluator::safe_kinds());
}

// Wraps the single kind in an array so that it goes through the same scan as the groups of kinds.
double CarrierIntentScorer::get_best_pass_kind_score(const engine::Dictionary& snapshot,
                                                     const std::string& pass_kind) {
    return best_score_of_kinds(snapshot, engine::Array{pass_kind});
}

}  // namespace game
