/*
 * Rates how well each off-ball intent suits a player at this moment. score_intents reads profile,
 * snapshot and learning store once into a Reading, then score_in turns every id into a Scored. The
 * total is the weighted preference plus the weighted situation score, with coordination,
 * stability, star and learned amounts added unweighted, so a -34 for coordination counts in full.
 * The public methods for preference, situation and coordination call the same inner functions,
 * which keeps their answers in line with the totals.
 */
#include "game/systems/ai/off_ball/off_ball_intent_scorer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

// The snapshot as the situation rules read it, with the defaults of a missing key.
struct Situation {
    // Missing keys get values that trigger as little as possible: 999 is outside every near-goal
    // limit, and a time ratio of 1.0 is never late. One rule does fire on it: support_short earns
    // its 8 points for being more than 95 from goal. Pressures and the time ratio are clamped to
    // 0..1, distances are not.
    explicit Situation(const engine::Dictionary& c)
        : field_third(c.get(ai_context::FIELD_THIRD, ai_context::THIRD_MIDDLE)
                          .as_string(ai_context::THIRD_MIDDLE)),
          ball_lane(c.get(ai_context::BALL_LANE, ai_context::LANE_CENTER)
                        .as_string(ai_context::LANE_CENTER)),
          carrier_lane(c.get(ai_context::CARRIER_LANE, ai_context::LANE_CENTER)
                           .as_string(ai_context::LANE_CENTER)),
          player_lane(c.get(ai_context::PLAYER_LANE, ai_context::LANE_CENTER)
                          .as_string(ai_context::LANE_CENTER)),
          carrier_pressure(std::clamp(c.get(ai_context::CARRIER_PRESSURE).as_real(0.0), 0.0, 1.0)),
          player_pressure(std::clamp(c.get(ai_context::PLAYER_PRESSURE).as_real(0.0), 0.0, 1.0)),
          distance_to_goal(c.get(command_context::DISTANCE_TO_GOAL, 999.0).as_real(999.0)),
          carrier_distance_to_goal(
              c.get(ai_context::CARRIER_DISTANCE_TO_GOAL, 999.0).as_real(999.0)),
          can_cross(c.get(ai_context::CARRIER_CAN_CROSS).as_bool(false)),
          can_cutback(c.get(ai_context::CARRIER_CAN_CUTBACK).as_bool(false)),
          can_through_pass(c.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool(false)),
          box_center_open(c.get(ai_context::BOX_CENTER_OPEN).as_bool(false)),
          box(c.get(ai_context::BOX_OCCUPANCY).as_dictionary()),
          intent_counts(c.get(ai_context::TEAMMATE_INTENT_COUNTS).as_dictionary()),
          open_space(c.get(ai_context::OPEN_SPACE_BY_LANE).as_dictionary()),
          score_delta(c.get(command_context::SCORE_DELTA).as_real(0.0)),
          time_left_ratio(
              std::clamp(c.get(command_context::TIME_LEFT_RATIO, 1.0).as_real(1.0), 0.0, 1.0)) {}

    int64_t in_box(const char* zone) const { return box.get(zone).as_int(0); }
    int64_t holding(const std::string& intent) const { return intent_counts.get(intent).as_int(0); }
    // A lane without an entry counts as 50, worth 12 points at the 0.24 weight of the wide
    // isolations.
    double openness(const char* lane) const { return open_space.get(lane, 50.0).as_real(50.0); }
    bool attacking() const { return field_third == ai_context::THIRD_ATTACKING; }
    bool beyond_defensive() const { return field_third != ai_context::THIRD_DEFENSIVE; }
    // Both limits are strict: a level score or exactly 0.35 of the time left does not count.
    bool late_trailing() const { return score_delta < 0 && time_left_ratio < 0.35; }

    std::string field_third, ball_lane, carrier_lane, player_lane;
    double carrier_pressure, player_pressure, distance_to_goal, carrier_distance_to_goal;
    bool can_cross, can_cutback, can_through_pass, box_center_open;
    engine::Dictionary box, intent_counts, open_space;
    double score_delta, time_left_ratio;
};

// Clamps again because the profile handed in need not come from OffBallIntentProfile, whose two
// routes already keep to 0..100.
double preference_in(const std::string& intent_id, const engine::Dictionary& intents) {
    const double preference = intents.get(intent_id, OffBallIntentScorer::DEFAULT_PREFERENCE)
                                  .as_real(OffBallIntentScorer::DEFAULT_PREFERENCE);
    return std::clamp(preference, 0.0, 100.0);
}

// Adds up the points that set one intent apart in this situation. The sum can be negative or well
// above 100, as situation_score adds the base and clamps afterwards. The branches exclude one
// another, and an id without a branch gives 0.
double row_terms(const std::string& id, const Player* player, const Situation& s) {
    const bool forward = player != nullptr && player->role == PlayerRole::OFFENSE;
    const bool ball_wide = OffBallIntentScorer::is_wide_or_half_lane(s.ball_lane);
    double t = 0.0;
    // Take a forward 150 from goal in the attacking third, with the ball wide, the carrier 300 out
    // and able to cross, and the centre open: 28 + 26 + 20 + 18 + 10 + 8 + 14 = 124. Two players
    // in the box bring that down to 90.
    if (id == "box_crash") {
        if (ball_wide) t += 28;
        if (s.can_cross) t += 26;
        if (s.box_center_open) t += 20;
        if (forward) {
            if (s.field_third == ai_context::THIRD_MIDDLE) t += 12;
            if (s.attacking()) t += 18;
            if (s.distance_to_goal <= 260) t += 10;
            if (s.carrier_distance_to_goal <= 320) t += 8;
        }
        // Stacks with the forward's 260 limit: at 150 from goal a forward gets 10 + 14, a
        // midfielder only 14.
        if (s.distance_to_goal <= 170) t += 14;
        if (s.in_box(ai_context::BOX_TOTAL) >= 2) t -= 34;
    } else if (id == "near_post_run") {
        if (s.can_cross || s.can_cutback) t += 30;
        if (s.carrier_distance_to_goal <= 115) t += 18;
        // Outweighs the 30 for a possible cross or cutback, so an occupied near post ends at -2
        // unless the carrier is within 115 of goal.
        if (s.in_box(ai_context::BOX_NEAR) > 0) t -= 32;
    } else if (id == "far_post_run") {
        if (s.can_cross) t += 30;
        if (ball_wide) t += 14;
        if (s.in_box(ai_context::BOX_FAR) > 0) t -= 32;
    } else if (id == "penalty_spot_attack") {
        if (s.can_cross || s.can_cutback) t += 22;
        // The attacking third pays 14 to any role; in the middle third only a forward gets
        // something, and less.
        if (s.attacking()) {
            t += 14;
        } else if (forward && s.field_third == ai_context::THIRD_MIDDLE) {
            t += 10;
        }
        if (forward && s.distance_to_goal <= 260) t += 8;
        if (s.in_box(ai_context::BOX_CENTER) > 0) t -= 22;
    } else if (id == "cutback_arrival") {
        if (s.can_cutback) t += 34;
        if (s.attacking()) t += 12;
        if (s.carrier_pressure > 0.55) t += 8;
    } else if (id == "central_pocket") {
        if (s.attacking()) t += 22;
        if (ball_wide) t += 16;
        if (s.carrier_pressure > 0.35) t += 20;
        if (s.player_pressure < 0.35) t += 14;
        // A teammate already holding the pocket costs twice: 28 here, before the situation weight,
        // and 34 in coordination_adjustment, which is not weighted.
        if (s.holding("central_pocket") > 0) t -= 28;
        // With a cross on and nobody in the box, this intent and drop_to_receive lose points,
        // which makes it easier for the box runs to come out ahead.
        if (s.can_cross && s.in_box(ai_context::BOX_TOTAL) <= 0) t -= 16;
    } else if (id == "drop_to_receive") {
        if (s.carrier_pressure > 0.35) t += 22;
        if (s.beyond_defensive()) t += 10;
        if (s.in_box(ai_context::BOX_TOTAL) <= 0 && s.can_cross) t -= 26;
    } else if (id == "support_short") {
        if (s.carrier_pressure > 0.25) t += 24;
        if (s.distance_to_goal > 95) t += 8;
        if (s.player_pressure > 0.65) t -= 18;
    } else if (id == "half_space_creator") {
        if (ball_wide) t += 18;
        if (s.beyond_defensive()) t += 14;
        if (s.player_pressure < 0.55) t += 10;
    } else if (id == "wide_isolation_left" || id == "wide_isolation_right") {
        const char* lane =
            id == "wide_isolation_left" ? ai_context::LANE_LEFT : ai_context::LANE_RIGHT;
        // With openness 80 on the left, the carrier in another lane and the player already there,
        // the left isolation gets 19.2 + 16 + 10 = 45.2.
        t += 0.24 * s.openness(lane);
        // The snapshot's lanes are std::string, so these tests compare texts and not pointers.
        if (s.carrier_lane != lane) t += 16;
        if (s.player_lane == lane) t += 10;
        if (s.ball_lane == lane && s.carrier_pressure > 0.65) t -= 18;
    } else if (id == "left_channel_run" || id == "right_channel_run") {
        const bool left = id == "left_channel_run";
        t += 0.2 * s.openness(left ? ai_context::LANE_LEFT : ai_context::LANE_RIGHT);
        if (s.can_through_pass) t += 20;
        // The half lane counts as the run's own side here, whereas the wide isolations accept only
        // the outer lane.
        if (left ? (s.player_lane == ai_context::LANE_LEFT ||
                    s.player_lane == ai_context::LANE_HALF_LEFT)
                 : (s.player_lane == ai_context::LANE_RIGHT ||
                    s.player_lane == ai_context::LANE_HALF_RIGHT))
            t += 12;
    } else if (id == "diagonal_run") {
        if (s.can_through_pass) t += 22;
        if (OffBallIntentScorer::is_wide_or_half_lane(s.player_lane)) t += 16;
        if (s.attacking()) t += 12;
    } else if (id == "shoulder_run") {
        if (s.can_through_pass) t += 30;
        // Starts at 90, while the speed leaning of a default profile starts at 92: a player at 91
        // gets these 12 points but no raised preference.
        if (player != nullptr && player->speed >= 90) t += 12;
        if (s.beyond_defensive()) t += 10;
    } else if (id == "switch_option") {
        if (s.carrier_lane == ai_context::LANE_LEFT || s.carrier_lane == ai_context::LANE_RIGHT)
            t += 22;
        if (s.ball_lane != s.player_lane) t += 10;
    } else if (id == "recycle_option" || id == "rest_defense") {
        // Staying behind the ball pays when possession is at risk, a lead is to be kept late or
        // the box is already manned; all four terms together give 62.
        if (s.carrier_pressure > 0.5) t += 20;
        if (s.score_delta > 0 && s.time_left_ratio < 0.35) t += 18;
        if (s.in_box(ai_context::BOX_TOTAL) >= 2) t += 16;
        if (s.attacking()) t += 8;
    }
    return t;
}

}  // namespace

// An empty or unknown lane text counts as central.
bool OffBallIntentScorer::is_wide_or_half_lane(const std::string& lane) {
    return lane == ai_context::LANE_LEFT || lane == ai_context::LANE_RIGHT ||
           lane == ai_context::LANE_HALF_LEFT || lane == ai_context::LANE_HALF_RIGHT;
}

double OffBallIntentScorer::get_preference_score(const std::string& intent_id,
                                                 const engine::Dictionary& profile) {
    return preference_in(intent_id, profile.get(intent_record::ATTACK_INTENTS).as_dictionary());
}

namespace {

double situation_score(const std::string& intent_id, const Player* player,
                       const Situation& situation) {
    double score = OffBallIntentScorer::SITUATION_BASE + row_terms(intent_id, player, situation);
    // Bonus and penalty go in before the clamp, so a run already at 100 gains nothing from
    // trailing late. With max_spirit 100, the penalty applies below 16.
    if (OffBallIntentRegistry::is_finishing_intent(intent_id)) {
        if (situation.late_trailing()) score += 14;
        if (player != nullptr && player->spirit < 0.16 * player->max_spirit) score -= 10;
    }
    return std::clamp(score, 0.0, 100.0);
}

// count is how many teammates hold the intent. Spots with room for one lose 34 from the first
// holder on, while box_crash tolerates one runner and loses 42 from the second. The two holding
// intents gain 10 as long as nobody has taken them, which favours keeping someone back.
double coordination_adjustment(const std::string& intent_id, int64_t count) {
    if (intent_id == "near_post_run" || intent_id == "far_post_run" ||
        intent_id == "penalty_spot_attack" || intent_id == "central_pocket" ||
        intent_id == "wide_isolation_left" || intent_id == "wide_isolation_right")
        return count > 0 ? -34.0 : 0.0;
    if (intent_id == "box_crash") return count >= 2 ? -42.0 : 0.0;
    if (intent_id == "recycle_option" || intent_id == "rest_defense")
        return count == 0 ? 10.0 : 0.0;
    return 0.0;
}

// What scoring reads once for all the candidates of one player in one snapshot.
struct Reading {
    Reading(const engine::Dictionary& profile, const engine::Dictionary& context)
        : situation(context),
          preferences(profile.get(intent_record::ATTACK_INTENTS).as_dictionary()),
          learning(DecisionLearning::instance()),
          // Nothing learned under the type: every candidate's adjustment is 0, unasked.
          learned_any(learning != nullptr &&
                      learning->has_weights_of_type(DecisionLearning::TYPE_OFF_BALL)) {}

    Situation situation;
    engine::Dictionary preferences;
    // Must stay declared before learned_any: members are initialised in declaration order, and
    // learned_any reads this pointer.
    DecisionLearning* learning;
    bool learned_any;
};

// One candidate scored in a snapshot that has been read already.
OffBallIntentScorer::Scored score_in(const std::string& intent_id, Player* player,
                                     const engine::Dictionary& context, const Reading& reading) {
    const Situation& situation = reading.situation;
    const double preference = preference_in(intent_id, reading.preferences);
    const double situation_term = situation_score(intent_id, player, situation);
    const double coordination = coordination_adjustment(intent_id, situation.holding(intent_id));
    const double stability = OffBallIntentScorer::get_stability_bonus(intent_id, player);
    const double star = OffBallIntentScorer::get_star_bonus(intent_id, player);
    // learned_any can be true only with a store, so it also guards the pointer.
    const double learned = reading.learned_any
                               ? reading.learning->get_intent_adjustment(
                                     DecisionLearning::TYPE_OFF_BALL, intent_id, player, context)
                               : 0.0;
    const double total = OffBallIntentScorer::PROFILE_WEIGHT * preference +
                         OffBallIntentScorer::SITUATION_WEIGHT * situation_term + coordination +
                         stability + star + learned;
    // The total is summed from unrounded terms, so the rounded parts need not add up to it to the
    // cent. Totals are compared after rounding: 71.004 and 71.001 tie at 71.0. The values go in by
    // position, and two swapped here would still compile.
    return {intent_id,
            round_cents(preference),
            round_cents(situation_term),
            round_cents(coordination),
            round_cents(stability),
            round_cents(star),
            round_cents(learned),
            round_cents(total)};
}

}  // namespace

double OffBallIntentScorer::get_situation_score(const std::string& intent_id, const Player* player,
                                                const engine::Dictionary& context) {
    return situation_score(intent_id, player, Situation(context));
}

double OffBallIntentScorer::get_coordination_adjustment(const std::string& intent_id,
                                                        const engine::Dictionary& context) {
    const int64_t count =
        context.get(ai_context::TEAMMATE_INTENT_COUNTS).as_dictionary().get(intent_id).as_int(0);
    return coordination_adjustment(intent_id, count);
}

double OffBallIntentScorer::get_stability_bonus(const std::string& intent_id,
                                                const Player* player) {
    // A player without an intent has an empty current id, which would otherwise match an empty
    // intent_id and earn the bonus.
    if (player == nullptr || intent_id.empty()) return 0.0;
    return player->current_off_ball_intent_id == intent_id ? STABILITY_BONUS : 0.0;
}

double OffBallIntentScorer::get_star_bonus(const std::string& intent_id, const Player* player) {
    if (player == nullptr || player->star_rating < 4) return 0.0;
    if (!OffBallIntentRegistry::is_finishing_intent(intent_id) &&
        !OffBallIntentRegistry::is_wide_intent(intent_id) &&
        !OffBallIntentRegistry::is_central_organizer_intent(intent_id))
        return 0.0;
    // Four stars give 4 points, five give 6.
    return 4.0 + 2.0 * (player->star_rating - 4);
}

// Unlike score_in, this asks the store without first checking that anything was learned under the
// type. Without a store there is no adjustment.
double OffBallIntentScorer::get_learning_adjustment(const std::string& decision_type,
                                                    const std::string& intent_id, Player* player,
                                                    const engine::Dictionary& context) {
    DecisionLearning* learning = DecisionLearning::instance();
    if (learning == nullptr) return 0.0;
    return learning->get_intent_adjustment(decision_type, intent_id, player, context);
}

engine::Dictionary OffBallIntentScorer::Scored::to_record() const {
    return {{intent_record::INTENT_ID, intent_id},
            {intent_record::PREFERENCE_SCORE, preference},
            {intent_record::SITUATION_SCORE, situation},
            {intent_record::COORDINATION_ADJUSTMENT, coordination},
            {intent_record::STABILITY_BONUS, stability},
            {intent_record::STAR_BONUS, star},
            {intent_record::ADAPTATION_ADJUSTMENT, adaptation},
            {intent_record::TOTAL, total}};
}

// Reads the whole snapshot for a single id; for several ids, score_intents does that work once.
engine::Dictionary OffBallIntentScorer::score_intent(const std::string& intent_id, Player* player,
                                                     const engine::Dictionary& profile,
                                                     const engine::Dictionary& context) {
    return score_in(intent_id, player, context, Reading(profile, context)).to_record();
}

// Gives one result per id in the order received, which choose_intent relies on when totals tie.
std::vector<OffBallIntentScorer::Scored> OffBallIntentScorer::score_intents(
    const std::vector<std::string>& intent_ids, Player* player, const engine::Dictionary& profile,
    const engine::Dictionary& context) {
    const Reading reading(profile, context);
    std::vector<Scored> scored;
    scored.reserve(intent_ids.size());
    for (const std::string& id : intent_ids)
        scored.push_back(score_in(id, player, context, reading));
    return scored;
}

}  // namespace game
