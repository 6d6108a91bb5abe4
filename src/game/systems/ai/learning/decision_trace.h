#pragma once
// DecisionTrace: builds the records of the learning store. The trace of one choice (who chose
// what, with which scores, in which scene), the scene tags under which learned weights are
// stored and looked up, a short summary of the decision's context and a cleaned copy of the
// candidates that were weighed.
//
// The contexts are open dictionaries built by the carrier and off-ball snapshots and by the
// command encounters; each key read here has a default for contexts that lack it. Keeps no
// state: the store holds one and calls it for every recorded choice and every adjustment.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"

namespace game {

class Player;

class DecisionTrace {
public:
    // Key of the context summary that differs from the context's own.
    static constexpr const char* SUMMARY_BEST_RECEIVER_INTENT = "best_receiver_intent";

    // Scene tag thresholds.
    static constexpr double UNDER_PRESSURE_MIN = 0.65;
    static constexpr int64_t UNDER_PRESSURE_COUNT_MIN = 2;
    static constexpr double CLEAN_CARRY_MAX = 0.18;
    static constexpr double BAD_LANE_RISK_MIN = 0.65;
    static constexpr double SAFE_LANE_MAX = 0.22;
    static constexpr double LATE_TRAILING_RATIO = 0.35;
    static constexpr double LATE_LEADING_RATIO = 0.3;
    static constexpr double SHOT_WINDOW_DISTANCE = 155.0;
    static constexpr double SHOT_WINDOW_ANGLE_QUALITY_MIN = 0.52;
    // What a context lacking the key counts as, for the tags.
    static constexpr double DEFAULT_LANE_RISK = 0.5;
    static constexpr double DEFAULT_DISTANCE_TO_GOAL = 999.0;

    // One weighed candidate as a brain holds it, before it is cleaned into the trace.
    struct Candidate {
        std::string action_id;
        double base_score = 0.0;
        double adjustment = 0.0;
        double final_score = 0.0;
    };

    engine::Dictionary build_choice_trace(int64_t trace_id, const std::string& decision_type,
                                          const std::string& action_id, const Player* player,
                                          const engine::Dictionary& context, double base_score,
                                          double adjustment, bool selected,
                                          const engine::Array& candidates = engine::Array()) const;
    // The same trace from candidates that are plain numbers already: each is cleaned once,
    // with no record built for it first.
    engine::Dictionary build_choice_trace(int64_t trace_id, const std::string& decision_type,
                                          const std::string& action_id, const Player* player,
                                          const engine::Dictionary& context, double base_score,
                                          double adjustment, bool selected,
                                          const std::vector<Candidate>& candidates) const;
    std::vector<std::string> build_scene_tags(const Player* player,
                                              const engine::Dictionary& context) const;
    engine::Dictionary summarize_context(const engine::Dictionary& context) const;
    engine::Array sanitize_candidates(const engine::Array& candidates) const;
    engine::Array sanitize_candidates(const std::vector<Candidate>& candidates) const;
    // Without empty texts and repeats; each tag stays at its first place.
    static std::vector<std::string> dedupe_tags(std::vector<std::string> tags);

    // Scores, summaries and traces keep reals to hundredths, halves upward.
    static double round_score(double value);
    // "COUNTRY:Full Name"; empty without a player.
    static std::string player_key(const Player* player);

private:
    // The trace around candidates that have been cleaned already.
    engine::Dictionary build_trace(int64_t trace_id, const std::string& decision_type,
                                   const std::string& action_id, const Player* player,
                                   const engine::Dictionary& context, double base_score,
                                   double adjustment, bool selected,
                                   engine::Array cleaned_candidates) const;
};

}  // namespace game
