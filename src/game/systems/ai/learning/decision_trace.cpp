/*
 * Turns one choice of a decision maker into a self-contained dictionary record: who chose what,
 * with which rounded scores, in which kind of scene and against which candidates. Both public
 * builders first bring their form of candidates to one array shape and then meet in build_trace,
 * which stamps the time and assembles the record. Scene tags come from comparing loose context
 * values with thresholds and word lists. Context numbers pass through read_real before any
 * comparison, so a missing or unusable value acts as its fallback. The builder itself is left
 * unchanged by a recording.
 */
#include "game/systems/ai/learning/decision_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// A number of the context, or the fallback for an absent key, a value of another type or a
// value that is not finite (a NaN would slip through every threshold).
double read_real(const engine::Dictionary& context, const char* key, double fallback) {
    // An absent key reads as the fallback itself.
    const engine::Variant value = context.get(key, fallback);
    if (!value.is_number()) return fallback;
    const double number = value.as_real(fallback);
    return std::isfinite(number) ? number : fallback;
}

// Counts and score differences are whole numbers: a fraction is dropped toward zero.
int64_t read_whole(const engine::Dictionary& context, const char* key, int64_t fallback) {
    // A score difference of -0.5 becomes 0 here and so counts as tied, not as trailing.
    const double number = read_real(context, key, static_cast<double>(fallback));
    return static_cast<int64_t>(std::trunc(number));
}

// For ratios from 0 to 1: 1.7 reads as 1. An infinite value gives the fallback, not 1, because
// read_real rejects it before the clamp.
double read_clamped(const engine::Dictionary& context, const char* key, double fallback) {
    return engine::clampd(read_real(context, key, fallback), 0.0, 1.0);
}

std::string read_text(const engine::Dictionary& context, const char* key) {
    return context.get(key).as_string("");
}

// The first key that the context holds, else the second.
const char* first_present(const engine::Dictionary& context, const char* key,
                          const char* alternative) {
    // Presence alone decides. A first key that holds an unusable value still wins, and the reader
    // then takes its fallback without trying the second key.
    return context.has(key) ? key : alternative;
}

// Matches whole intent names exactly, so an empty intent is no threat run.
bool is_threat_run(const std::string& intent) {
    static const std::array<const char*, 8> THREAT_RUNS = {
        "box_crash",    "near_post_run", "far_post_run",     "penalty_spot_attack",
        "shoulder_run", "diagonal_run",  "left_channel_run", "right_channel_run"};
    return std::any_of(THREAT_RUNS.begin(), THREAT_RUNS.end(),
                       [&](const char* run) { return intent == run; });
}

}  // namespace

double DecisionTrace::round_score(double value) {
    // A score that is not a number would poison every sum it enters.
    if (!std::isfinite(value)) return 0.0;
    return engine::round_to_step(value, 0.01);
}

// The country is part of the key, so players of the same name in two countries stay apart. Without
// a player the key is empty.
std::string DecisionTrace::player_key(const Player* player) {
    if (player == nullptr) return "";
    return player->country + ":" + player->fullname;
}

engine::Dictionary DecisionTrace::build_choice_trace(
    int64_t trace_id, const std::string& decision_type, const std::string& action_id,
    const Player* player, const engine::Dictionary& context, double base_score, double adjustment,
    bool selected, const engine::Array& candidates) const {
    return build_trace(trace_id, decision_type, action_id, player, context, base_score, adjustment,
                       selected, sanitize_candidates(candidates));
}

engine::Dictionary DecisionTrace::build_choice_trace(
    int64_t trace_id, const std::string& decision_type, const std::string& action_id,
    const Player* player, const engine::Dictionary& context, double base_score, double adjustment,
    bool selected, const std::vector<Candidate>& candidates) const {
    return build_trace(trace_id, decision_type, action_id, player, context, base_score, adjustment,
                       selected, sanitize_candidates(candidates));
}

engine::Dictionary DecisionTrace::build_trace(int64_t trace_id, const std::string& decision_type,
                                              const std::string& action_id, const Player* player,
                                              const engine::Dictionary& context, double base_score,
                                              double adjustment, bool selected,
                                              engine::Array cleaned_candidates) const {
    // The tags are fixed at the moment of the choice. An outcome may arrive seconds later, when
    // the scene has already changed, and must still be credited to the scene in which the choice
    // was made.
    engine::Array tags;
    for (const std::string& tag : build_scene_tags(player, context)) tags.push_back(tag);
    // Outcomes find their traces by country, so a choice recorded without a player takes the
    // country from the context.
    const std::string country =
        player != nullptr ? player->country : read_text(context, ai_context::COUNTRY);
    // -1 marks a record without a player.
    const int64_t role = player != nullptr ? static_cast<int64_t>(player->role) : -1;

    engine::Dictionary trace;
    trace.set(intent_record::ID, trace_id);
    trace.set(intent_record::TYPE, decision_type);
    trace.set(intent_record::ACTION_ID, action_id);
    trace.set(intent_record::PLAYER, player_key(player));
    trace.set(intent_record::COUNTRY, country);
    trace.set(intent_record::ROLE, role);
    trace.set(intent_record::SELECTED, selected);
    trace.set(intent_record::BASE_SCORE, round_score(base_score));
    trace.set(intent_record::ADJUSTMENT, round_score(adjustment));
    // The exact sum is rounded, not the two rounded parts. With 1.004 and 0.004 the parts are kept
    // as 1.00 and 0.00 but the sum as 1.01, so the three stored scores need not add up. If either
    // part is not finite, the sum is stored as 0 even when the other part is a usable number.
    trace.set(intent_record::FINAL_SCORE, round_score(base_score + adjustment));
    trace.set(intent_record::TAGS, tags);
    trace.set(intent_record::CONTEXT, summarize_context(context));
    trace.set(intent_record::CANDIDATES, std::move(cleaned_candidates));
    trace.set(intent_record::TIME_MS, engine::Clock::play_msec());
    return trace;
}

// The words returned here become part of the weight keys, so the same scene must give the same
// words when an adjustment is asked for and when a choice is recorded. Most groups below may add
// nothing; the score group adds at least one tag in every scene.
std::vector<std::string> DecisionTrace::build_scene_tags(const Player* player,
                                                         const engine::Dictionary& context) const {
    const double pressure = read_clamped(
        context,
        first_present(context, ai_context::CARRIER_PRESSURE, command_context::SHOT_PRESSURE), 0.0);
    const int64_t pressure_count = read_whole(context, command_context::PRESSURE_COUNT, 0);
    const double lane_risk =
        read_clamped(context, command_context::PASS_LANE_RISK, DEFAULT_LANE_RISK);
    const int64_t score_delta = read_whole(context, command_context::SCORE_DELTA, 0);
    // A missing time reads as a full match left, the value farthest from the late tags.
    const double time_left_ratio = read_clamped(context, command_context::TIME_LEFT_RATIO, 1.0);
    const std::string field_third = read_text(context, ai_context::FIELD_THIRD);
    const std::string lane =
        read_text(context, first_present(context, ai_context::CARRIER_LANE, ai_context::BALL_LANE));
    const std::string phase = read_text(context, command_context::PHASE);
    const std::string carrier_intent = read_text(context, ai_context::CARRIER_INTENT);
    const std::string receiver_intent = read_text(
        context,
        first_present(context, ai_context::BEST_PASS_TARGET_INTENT, ai_context::RECEIVER_INTENT));
    // A missing angle reads as the best one, so shot_window then depends on the distance alone.
    const double shot_angle_quality =
        read_clamped(context, command_context::SHOT_ANGLE_QUALITY, 1.0);
    // A distance is no ratio and stays unclamped.
    const double distance_to_goal =
        read_real(context, command_context::DISTANCE_TO_GOAL, DEFAULT_DISTANCE_TO_GOAL);

    std::vector<std::string> tags;
    // Either measure alone is enough for under_pressure, while clean_carry needs both to be low. A
    // scene between the two gets neither tag.
    if (pressure >= UNDER_PRESSURE_MIN || pressure_count >= UNDER_PRESSURE_COUNT_MIN) {
        tags.emplace_back("under_pressure");
    } else if (pressure <= CLEAN_CARRY_MAX && pressure_count <= 0) {
        tags.emplace_back("clean_carry");
    }

    // A risk between the two limits is left untagged, so middling lanes teach nothing under either
    // word.
    if (lane_risk >= BAD_LANE_RISK_MIN) {
        tags.emplace_back("bad_lane_risk");
    } else if (lane_risk <= SAFE_LANE_MAX) {
        tags.emplace_back("safe_lane");
    }

    // The late tags come on top of the plain ones: a side one goal down near the end carries both
    // trailing and late_trailing_attack, and weights under both apply to it.
    if (score_delta < 0) {
        tags.emplace_back("trailing");
        if (time_left_ratio < LATE_TRAILING_RATIO) tags.emplace_back("late_trailing_attack");
    } else if (score_delta > 0) {
        tags.emplace_back("leading");
        if (time_left_ratio < LATE_LEADING_RATIO) tags.emplace_back("late_leading_protect");
    } else {
        tags.emplace_back("tied");
    }

    // The prefixes keep equal words apart: "center" as a third and "center" as a lane would
    // otherwise share one weight.
    if (!field_third.empty()) tags.push_back("third_" + field_third);
    if (!lane.empty()) tags.push_back("lane_" + lane);
    // Other phases add no tag. Command decision types already carry their phase in the type.
    if (phase == command_context::PHASE_FREE_KICK || phase == command_context::PHASE_CONTACT ||
        phase == command_context::PHASE_AERIAL) {
        tags.push_back("phase_" + phase);
    }

    // Carrier intents outside these three groups add no tag.
    if (carrier_intent == "draw_pressure" || carrier_intent == "wait_for_run") {
        tags.emplace_back("creator_pause");
    } else if (carrier_intent == "drive_center" || carrier_intent == "force_depth") {
        tags.emplace_back("direct_carry");
    } else if (carrier_intent == "recycle_hold") {
        tags.emplace_back("secure_carry");
    }

    if (is_threat_run(receiver_intent)) tags.emplace_back("threat_run_available");
    if (distance_to_goal <= SHOT_WINDOW_DISTANCE &&
        shot_angle_quality >= SHOT_WINDOW_ANGLE_QUALITY_MIN) {
        tags.emplace_back("shot_window");
    }

    // A goalkeeper gets no role tag, the same as a record without a player. The role is still
    // listed, as a switch without a default lets the compiler warn when a new role is not handled.
    if (player != nullptr) {
        switch (player->role) {
            case PlayerRole::DEFENSE:
                tags.emplace_back("role_defense");
                break;
            case PlayerRole::MIDFIELD:
                tags.emplace_back("role_midfield");
                break;
            case PlayerRole::OFFENSE:
                tags.emplace_back("role_offense");
                break;
            case PlayerRole::GOALIE:
                break;
        }
    }
    return dedupe_tags(std::move(tags));
}

// Keeps a short extract for readers of the trace; the tags are not derived from it. Its numbers
// are rounded but not clamped, so a pressure of 1.3 stands here as 1.3 while the tags judged it as
// 1.
engine::Dictionary DecisionTrace::summarize_context(const engine::Dictionary& context) const {
    engine::Dictionary summary;
    summary.set(ai_context::FIELD_THIRD, read_text(context, ai_context::FIELD_THIRD));
    summary.set(ai_context::CARRIER_LANE,
                read_text(context,
                          first_present(context, ai_context::CARRIER_LANE, ai_context::BALL_LANE)));
    summary.set(command_context::PRESSURE_COUNT,
                read_whole(context, command_context::PRESSURE_COUNT, 0));
    // Only the carrier's own pressure is kept. A choice tagged by shot pressure can therefore show
    // 0 here beside under_pressure.
    summary.set(ai_context::CARRIER_PRESSURE,
                round_score(read_real(context, ai_context::CARRIER_PRESSURE, 0.0)));
    summary.set(command_context::PASS_LANE_RISK,
                round_score(read_real(context, command_context::PASS_LANE_RISK, 0.0)));
    summary.set(command_context::DISTANCE_TO_GOAL,
                round_score(read_real(context, command_context::DISTANCE_TO_GOAL, 0.0)));
    // Absent values are written as 0 here, whereas the tags assume 1 for a missing angle. A 0 in
    // the summary may thus mean "not given".
    summary.set(command_context::SHOT_ANGLE_QUALITY,
                round_score(read_real(context, command_context::SHOT_ANGLE_QUALITY, 0.0)));
    summary.set(command_context::SCORE_DELTA, read_whole(context, command_context::SCORE_DELTA, 0));
    summary.set(command_context::TIME_LEFT_RATIO,
                round_score(read_real(context, command_context::TIME_LEFT_RATIO, 1.0)));
    summary.set(ai_context::CARRIER_INTENT, read_text(context, ai_context::CARRIER_INTENT));
    // Holds only the intent of the best pass target. When the tags used the other receiver key,
    // this stays empty.
    summary.set(SUMMARY_BEST_RECEIVER_INTENT,
                read_text(context, ai_context::BEST_PASS_TARGET_INTENT));
    return summary;
}

// Entries that are not dictionaries are skipped, so the result can be shorter than the input. The
// rest keep their order but only these four keys, and the final score is taken as given, not
// recomputed.
engine::Array DecisionTrace::sanitize_candidates(const engine::Array& candidates) const {
    engine::Array cleaned;
    for (const engine::Variant& entry : candidates) {
        if (!entry.is_dictionary()) continue;
        const engine::Dictionary candidate = entry.as_dictionary();
        engine::Dictionary clean;
        clean.set(intent_record::ACTION_ID, read_text(candidate, intent_record::ACTION_ID));
        clean.set(intent_record::BASE_SCORE,
                  round_score(read_real(candidate, intent_record::BASE_SCORE, 0)));
        clean.set(intent_record::ADJUSTMENT,
                  round_score(read_real(candidate, intent_record::ADJUSTMENT, 0)));
        clean.set(intent_record::FINAL_SCORE,
                  round_score(read_real(candidate, intent_record::FINAL_SCORE, 0)));
        cleaned.push_back(clean);
    }
    return cleaned;
}

// Gives the same record shape as the other form, with one entry for each candidate.
engine::Array DecisionTrace::sanitize_candidates(const std::vector<Candidate>& candidates) const {
    // round_score makes a value that is not finite 0, as reading it from a record would.
    engine::Array cleaned;
    for (const Candidate& candidate : candidates) {
        engine::Dictionary clean;
        clean.set(intent_record::ACTION_ID, candidate.action_id);
        clean.set(intent_record::BASE_SCORE, round_score(candidate.base_score));
        clean.set(intent_record::ADJUSTMENT, round_score(candidate.adjustment));
        clean.set(intent_record::FINAL_SCORE, round_score(candidate.final_score));
        cleaned.push_back(std::move(clean));
    }
    return cleaned;
}

// An adjustment sums the weights of a scene's tags, so a tag standing twice would count twice. The
// first occurrence stays and the order is kept: "tied", "", "lane_left", "tied" becomes "tied",
// "lane_left".
std::vector<std::string> DecisionTrace::dedupe_tags(std::vector<std::string> tags) {
    // A scene has a dozen tags at most: looking through those kept is cheaper than a set, and
    // they are kept in place.
    auto kept = tags.begin();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        // The search covers only the part already kept. Strings that were moved from lie behind it
        // and are never compared.
        if (it->empty() || std::find(tags.begin(), kept, *it) != kept) continue;
        // Until the first tag is dropped both iterators point to the same string, and moving a
        // string onto itself could lose its text.
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    // What remains behind the kept part is dropped or moved-from strings.
    tags.erase(kept, tags.end());
    return tags;
}

}  // namespace game
