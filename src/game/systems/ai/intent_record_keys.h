#pragma once
// The words of the AI's intent and decision records: the carrier registry's row of an intent,
// the score record of an intent (written by the carrier and off-ball scorers), the route or
// target merged into it and the decision the brains hand to the field AI, the intent profiles the
// profiles build and the scorers read, the candidate entries the brains and the command AI hand
// to the learning store, the traces the decision trace builds and the learning store keeps, and
// the traces the player puts on the event bus. The move target of an off-ball decision keeps the
// command context's "target_position".

namespace game::intent_record {

// Score record of an intent.
inline constexpr const char* INTENT_ID = "intent_id";
inline constexpr const char* PREFERENCE_SCORE = "preference_score";
inline constexpr const char* SITUATION_SCORE = "situation_score";
inline constexpr const char* SYNERGY_SCORE = "synergy_score";
inline constexpr const char* COORDINATION_ADJUSTMENT = "coordination_adjustment";
inline constexpr const char* STABILITY_BONUS = "stability_bonus";
inline constexpr const char* STAR_BONUS = "star_bonus";
inline constexpr const char* ADAPTATION_ADJUSTMENT = "adaptation_adjustment";
inline constexpr const char* TOTAL = "total";

// Route or target of the chosen intent, and the rest of a decision.
inline constexpr const char* MOVE_TARGET = "move_target";
inline constexpr const char* SPACING_RADIUS = "spacing_radius";
inline constexpr const char* COMMITMENT_MS = "commitment_ms";
inline constexpr const char* URGENCY = "urgency";
inline constexpr const char* ARRIVAL_STYLE = "arrival_style";
inline constexpr const char* ACTION = "action";
inline constexpr const char* PROFILE_SOURCE = "profile_source";
inline constexpr const char* CONTEXT_SUMMARY = "context_summary";
// Of a carrier decision and of its context summary: the windows counted and the best one.
inline constexpr const char* PASS_WINDOW_COUNT = "pass_window_count";
inline constexpr const char* BEST_PASS_WINDOW = "best_pass_window";
// Of a carrier intent's row as the registry hands it out, beside the commitment, spacing and
// urgency above: the roles that may choose it.
inline constexpr const char* ROLES = "roles";

// Intent profile.
inline constexpr const char* ARCHETYPE = "archetype";
inline constexpr const char* SOURCE = "source";
inline constexpr const char* CARRIER_INTENTS = "carrier_intents";
inline constexpr const char* ATTACK_INTENTS = "attack_intents";
inline constexpr const char* DEFENSE_INTENTS = "defense_intents";
// Of a profile and of a trace.
inline constexpr const char* COUNTRY = "country";
inline constexpr const char* PLAYER = "player";

// Candidate entry, and the same names in a trace.
inline constexpr const char* ACTION_ID = "action_id";
inline constexpr const char* BASE_SCORE = "base_score";
inline constexpr const char* ADJUSTMENT = "adjustment";
inline constexpr const char* FINAL_SCORE = "final_score";

// Trace of one choice.
inline constexpr const char* ID = "id";
inline constexpr const char* TYPE = "type";
inline constexpr const char* ROLE = "role";
inline constexpr const char* SELECTED = "selected";
inline constexpr const char* TAGS = "tags";
inline constexpr const char* CONTEXT = "context";
inline constexpr const char* CANDIDATES = "candidates";
inline constexpr const char* TIME_MS = "time_ms";

// A player's traces of his intent and of a recommended action (on the event bus): the words of
// the decision, the action and its window that they copy, and these of their own.
inline constexpr const char* POSITION = "position";
inline constexpr const char* SCORE = "score";
inline constexpr const char* ACTION_TYPE = "action_type";
inline constexpr const char* RECEIVER_INTENT_SCORE = "receiver_intent_score";
inline constexpr const char* WINDOW_SCORE = "window_score";
// Of a point in a trace.
inline constexpr const char* X = "x";
inline constexpr const char* Y = "y";

}  // namespace game::intent_record
