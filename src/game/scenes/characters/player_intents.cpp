// Player: the slots that keep the latest decision of each CPU intent brain (carrier and
// off-ball), their announcements and traces, and the ranking of teammates as pass targets.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/math_util.h"
#include "engine/physics/area.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Keeps the latest decision of the carrier brain and of the off-ball brain on the player, and
// ranks teammates for a pass. Setting a decision fills its slot first and then emits events whose
// traces are read back from that slot, so the order inside the setters matters. The off-ball slot
// also feeds the ranking: a receiver's stored intent, its score and its target enter his priority,
// next to goal distance, star rating, distance to the carrier and the risk of the passing lane.
constexpr double PASS_PRIORITY_GOAL_SPAN = 850.0;
constexpr double PASS_PRIORITY_GOAL_WEIGHT = 34.0;
// Scales the receiver's own intent score into priority points: a score of 50 adds 31.
constexpr double PASS_PRIORITY_INTENT_SCORE_WEIGHT = 0.62;
constexpr double PASS_PRIORITY_STAR_WEIGHT = 2.2;
constexpr double PASS_PRIORITY_INTENT_TARGET_WEIGHT = 0.08;
// Reached at a distance of 200 from the intent target, since 200 * 0.08 = 16; beyond that the
// penalty stops growing.
constexpr double PASS_PRIORITY_INTENT_TARGET_MAX = 16.0;
constexpr double PASS_PRIORITY_CARRIER_DISTANCE_WEIGHT = 0.02;
// Reached at a distance of 900 from the carrier, since 900 * 0.02 = 18.
constexpr double PASS_PRIORITY_CARRIER_DISTANCE_MAX = 18.0;
// A lane at full risk costs 30 points, nearly as much as the 34 a receiver can gain by standing at
// the goal.
constexpr double PASS_PRIORITY_LANE_RISK_WEIGHT = 30.0;
constexpr double PASS_LANE_WIDTH = 18.0;
// Base and centrality add up to exactly 1.0, the risk of an opponent standing at the middle of the
// lane.
constexpr double PASS_LANE_RISK_BASE = 0.55;
constexpr double PASS_LANE_RISK_CENTRALITY = 0.45;
// Below this squared length a segment is its start point.
constexpr double SEGMENT_POINT_LENGTH_SQUARED = 0.001;
// Receivers whose priorities differ by less than this are ordered by their goal distance.
constexpr double PASS_PRIORITY_EQUAL_STEP = 1e-6;

// Keeps traces short and readable; 12.3456 becomes 12.35. The stored slot values are not rounded.
double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

// How much a receiver's off-ball run makes him worth a pass.
double pass_priority_intent_bonus(const std::string& intent_id) {
    // Runs into the box earn most, runs behind or into a channel less, and the safe options behind
    // the play are marked down, so that a forward receiver wins between otherwise equal mates.
    static const std::map<std::string, double> BONUSES = {
        {"box_crash", 22.0},
        {"near_post_run", 22.0},
        {"far_post_run", 22.0},
        {"penalty_spot_attack", 22.0},
        {"shoulder_run", 16.0},
        {"diagonal_run", 16.0},
        {"left_channel_run", 16.0},
        {"right_channel_run", 16.0},
        {"central_pocket", 14.0},
        {"half_space_creator", 14.0},
        {"drop_to_receive", 14.0},
        {"wide_isolation_left", 10.0},
        {"wide_isolation_right", 10.0},
        {"switch_option", 10.0},
        {"recycle_option", -8.0},
        {"rest_defense", -8.0},
    };
    // An empty or unlisted intent is neutral, which ranks it above the negative entries.
    const auto found = BONUSES.find(intent_id);
    return found != BONUSES.end() ? found->second : 0.0;
}

// Country and full name joined by a colon; a missing player gives an empty text.
std::string player_label(const Player* player) {
    return player != nullptr ? player->country + ":" + player->fullname : "";
}

}  // namespace

void Player::set_current_carrier_intent(const engine::Dictionary& decision) {
    const std::string intent_id = decision.get(intent_record::INTENT_ID).as_string();
    // A decision without an intent id clears the slot, so callers can pass an empty dictionary to
    // say that no intent holds.
    if (decision.empty() || intent_id.empty()) {
        clear_current_carrier_intent();
        return;
    }
    const int64_t now = now_msec();
    // Has to be read before the id is overwritten on the next line, or no change would ever be
    // seen.
    const bool changed = intent_id != current_carrier_intent_id;
    current_carrier_intent_id = intent_id;
    // A decision without a move target falls back to the player's own position, that is, to
    // standing still.
    current_carrier_intent_target =
        decision.get(intent_record::MOVE_TARGET).as_vector2(get_global_position());
    current_carrier_intent_score = decision.get(intent_record::TOTAL).as_real(0.0);
    // Repeating the same intent keeps its start time, so the age of an intent covers its renewals.
    // A cleared slot has start 0 and begins anew.
    if (changed || current_carrier_intent_since_msec <= 0) current_carrier_intent_since_msec = now;
    // The commitment is extended with every decision, repeated or not, counting from now.
    current_carrier_intent_until_msec =
        now + decision.get(intent_record::COMMITMENT_MS).as_int(DEFAULT_INTENT_COMMITMENT_MS);
    // get_carrier_intent_trace reads this payload, so it must be stored before the events below
    // are emitted.
    current_carrier_intent_payload = decision.duplicate(true);

    GameEvents* events = GameEvents::instance();
    // A new intent is announced at once; an unchanged one only after the interval has passed,
    // which keeps repeated decisions from flooding the listeners.
    if (changed || now - current_carrier_intent_last_emit_msec >= INTENT_EMIT_INTERVAL_MS) {
        current_carrier_intent_last_emit_msec = now;
        if (events != nullptr)
            events->carrier_intent_evaluated.emit(
                this, current_carrier_intent_id, current_carrier_intent_target,
                current_carrier_intent_score, get_carrier_intent_trace());
    }
    // A new intent does not shorten the wait between two action announcements.
    const engine::Dictionary action = decision.get(intent_record::ACTION).as_dictionary();
    const std::string action_type = action.get(ai_context::ACTION_TYPE).as_string();
    if (!action_type.empty() &&
        now - current_carrier_action_last_emit_msec >= INTENT_EMIT_INTERVAL_MS) {
        // The time is recorded even when there is no event hub to emit through, just as for the
        // intent above.
        current_carrier_action_last_emit_msec = now;
        if (events != nullptr)
            events->carrier_action_recommended.emit(
                this, action_type, action.get(command_context::TARGET),
                action.get(ai_context::TRIGGER_SCORE).as_real(0.0),
                get_carrier_action_trace(action));
    }
}

void Player::clear_current_carrier_intent() {
    // The id marks the slot as filled, so an empty id means there is nothing to reset. The emit
    // times are left alone, and the pause between action announcements therefore outlasts a clear.
    if (current_carrier_intent_id.empty()) return;
    current_carrier_intent_id.clear();
    current_carrier_intent_target = {};
    current_carrier_intent_score = 0.0;
    current_carrier_intent_since_msec = 0;
    current_carrier_intent_until_msec = 0;
    current_carrier_intent_payload = engine::Dictionary();
}

// Follows the carrier setter, with two differences: the target comes from another key, and no
// recommended action is announced. The score and target stored here are what
// get_pass_target_priority_score later reads.
void Player::set_current_off_ball_intent(const engine::Dictionary& decision) {
    const std::string intent_id = decision.get(intent_record::INTENT_ID).as_string();
    if (decision.empty() || intent_id.empty()) {
        clear_current_off_ball_intent();
        return;
    }
    const int64_t now = now_msec();
    // Compared before the new id is stored, as in the carrier slot.
    const bool changed = intent_id != current_off_ball_intent_id;
    current_off_ball_intent_id = intent_id;
    current_off_ball_intent_target =
        decision.get(command_context::TARGET_POSITION).as_vector2(get_global_position());
    current_off_ball_intent_score = decision.get(intent_record::TOTAL).as_real(0.0);
    if (changed || current_off_ball_intent_since_msec <= 0)
        current_off_ball_intent_since_msec = now;
    current_off_ball_intent_until_msec =
        now + decision.get(intent_record::COMMITMENT_MS).as_int(DEFAULT_INTENT_COMMITMENT_MS);
    // Stored before the emit below, because get_off_ball_intent_trace reads the payload from the
    // slot.
    current_off_ball_intent_payload = decision.duplicate(true);

    if (changed || now - current_off_ball_intent_last_emit_msec >= INTENT_EMIT_INTERVAL_MS) {
        current_off_ball_intent_last_emit_msec = now;
        if (GameEvents* events = GameEvents::instance())
            events->off_ball_intent_evaluated.emit(
                this, current_off_ball_intent_id, current_off_ball_intent_target,
                current_off_ball_intent_score, get_off_ball_intent_trace());
    }
}

void Player::clear_current_off_ball_intent() {
    if (current_off_ball_intent_id.empty()) return;
    current_off_ball_intent_id.clear();
    // The zero vector doubles as the mark for no target, and the pass priority skips its target
    // penalty when it finds it.
    current_off_ball_intent_target = {};
    current_off_ball_intent_score = 0.0;
    current_off_ball_intent_since_msec = 0;
    current_off_ball_intent_until_msec = 0;
    current_off_ball_intent_payload = engine::Dictionary();
}

engine::Dictionary Player::vector_to_trace(engine::Vector2 value) {
    return engine::Dictionary{{intent_record::X, round_cents(value.x)},
                              {intent_record::Y, round_cents(value.y)}};
}

namespace {
// The keys both intent traces share, read from a slot and its payload.
engine::Dictionary build_intent_trace(const Player& player, const std::string& intent_id,
                                      engine::Vector2 target, double score,
                                      const engine::Dictionary& payload) {
    engine::Dictionary trace;
    trace.set(intent_record::COUNTRY, player.country);
    trace.set(intent_record::PLAYER, player.fullname);
    trace.set(intent_record::ROLE, int64_t(player.role));
    trace.set(intent_record::INTENT_ID, intent_id);
    // Target and position are both rounded to cents, while the preference and situation scores
    // further down pass through unrounded.
    trace.set(command_context::TARGET, Player::vector_to_trace(target));
    trace.set(intent_record::POSITION, Player::vector_to_trace(player.get_global_position()));
    trace.set(intent_record::SCORE, round_cents(score));
    trace.set(intent_record::ARCHETYPE, payload.get(intent_record::ARCHETYPE).as_string());
    trace.set(intent_record::PROFILE_SOURCE,
              payload.get(intent_record::PROFILE_SOURCE).as_string());
    trace.set(intent_record::PREFERENCE_SCORE,
              payload.get(intent_record::PREFERENCE_SCORE).as_real(0.0));
    trace.set(intent_record::SITUATION_SCORE,
              payload.get(intent_record::SITUATION_SCORE).as_real(0.0));
    return trace;
}
}  // namespace

engine::Dictionary Player::get_carrier_intent_trace() const {
    const engine::Dictionary& payload = current_carrier_intent_payload;
    engine::Dictionary trace =
        build_intent_trace(*this, current_carrier_intent_id, current_carrier_intent_target,
                           current_carrier_intent_score, payload);
    // Synergy and the pass-window entries belong to the carrier alone; the off-ball trace does
    // without them. A missing payload key becomes a zero or an empty dictionary, so the trace has
    // the same keys every time.
    trace.set(intent_record::SYNERGY_SCORE, payload.get(intent_record::SYNERGY_SCORE).as_real(0.0));
    trace.set(intent_record::ADAPTATION_ADJUSTMENT,
              payload.get(intent_record::ADAPTATION_ADJUSTMENT).as_real(0.0));
    trace.set(intent_record::CONTEXT, payload.get(intent_record::CONTEXT_SUMMARY).as_dictionary());
    trace.set(intent_record::BEST_PASS_WINDOW,
              payload.get(intent_record::BEST_PASS_WINDOW).as_dictionary());
    trace.set(intent_record::PASS_WINDOW_COUNT,
              payload.get(intent_record::PASS_WINDOW_COUNT).as_int(0));
    return trace;
}

engine::Dictionary Player::get_off_ball_intent_trace() const {
    const engine::Dictionary& payload = current_off_ball_intent_payload;
    engine::Dictionary trace =
        build_intent_trace(*this, current_off_ball_intent_id, current_off_ball_intent_target,
                           current_off_ball_intent_score, payload);
    trace.set(intent_record::ADAPTATION_ADJUSTMENT,
              payload.get(intent_record::ADAPTATION_ADJUSTMENT).as_real(0.0));
    trace.set(intent_record::CONTEXT, payload.get(intent_record::CONTEXT_SUMMARY).as_dictionary());
    return trace;
}

// Describes one recommended action, taking the action's values from the argument and the intent id
// from the carrier slot. The slot must therefore already hold the intent this action belongs to.
engine::Dictionary Player::get_carrier_action_trace(const engine::Dictionary& action) const {
    const engine::Dictionary window = action.get(ai_context::ACTION_WINDOW).as_dictionary();
    // The target may be absent or something other than a player; the pointer is then null and the
    // label below becomes empty.
    const auto* target = action.get(command_context::TARGET).as_object<Player>();
    engine::Dictionary trace;
    trace.set(intent_record::COUNTRY, country);
    trace.set(intent_record::PLAYER, fullname);
    trace.set(ai_context::CARRIER_INTENT, current_carrier_intent_id);
    trace.set(intent_record::ACTION_TYPE, action.get(ai_context::ACTION_TYPE).as_string());
    trace.set(ai_context::TRIGGER_SCORE,
              round_cents(action.get(ai_context::TRIGGER_SCORE).as_real(0.0)));
    trace.set(ai_context::TRIGGER_REASON, action.get(ai_context::TRIGGER_REASON).as_string());
    trace.set(ai_context::PASS_KIND, action.get(ai_context::PASS_KIND).as_string());
    trace.set(command_context::TARGET, player_label(target));
    trace.set(command_context::TARGET_POSITION,
              vector_to_trace(action.get(command_context::TARGET_POSITION).as_vector2()));
    // Route values default to -1, so a reader can tell a value that was not given from a real
    // zero.
    for (const char* key :
         {command_context::ROUTE_HEIGHT_VELOCITY, command_context::ROUTE_CUT_DIFFICULTY,
          command_context::ROUTE_SPEED_MULTIPLIER})
        trace.set(key, round_cents(action.get(key).as_real(-1.0)));
    trace.set(ai_context::RECEIVER_INTENT, window.get(ai_context::WINDOW_INTENT_ID).as_string());
    trace.set(intent_record::RECEIVER_INTENT_SCORE,
              round_cents(window.get(ai_context::WINDOW_INTENT_SCORE).as_real(0.0)));
    trace.set(intent_record::WINDOW_SCORE,
              round_cents(window.get(ai_context::WINDOW_SCORE).as_real(0.0)));
    trace.set(ai_context::WINDOW_LANE_RISK,
              round_cents(window.get(ai_context::WINDOW_LANE_RISK).as_real(0.0)));
    return trace;
}

// Projects the point on the segment and clamps to its ends, so a point past an end is measured to
// that end. From (0, 0) to (10, 0), the point (14, 3) projects to t = 1.4, is clamped to 1 and
// lies 5 away.
double Player::get_distance_to_segment(engine::Vector2 point, engine::Vector2 start,
                                       engine::Vector2 end) {
    const engine::Vector2 segment = end - start;
    const double length_squared = segment.length_squared();
    // Also keeps the division below from dividing by a zero length.
    if (length_squared <= SEGMENT_POINT_LENGTH_SQUARED) return point.distance_to(start);
    const double t = std::clamp((point - start).dot(segment) / length_squared, 0.0, 1.0);
    return point.distance_to(start + segment * t);
}

// Estimates how likely an opponent is to cut out a pass from the carrier to this player, from 0
// for a clear lane to 1. An unknown carrier counts as full risk, and a player outside a field as
// half.
double Player::estimate_pass_lane_risk_from(const Player* carrier) const {
    if (carrier == nullptr) return 1.0;
    const engine::Node* field = get_parent();
    if (field == nullptr) return 0.5;
    const engine::Vector2 start = carrier->get_global_position();
    const engine::Vector2 end = get_global_position();
    // Carrier and receiver may stand on the same spot; the floor of 1 keeps the centrality
    // division defined.
    const double lane_length = std::max(1.0, start.distance_to(end));
    double risk = 0.0;
    for (engine::Node* child : field->get_children()) {
        const auto* opponent = Player::of(child);
        // Opponents are told by the carrier's country, and inactive players cannot block a lane.
        if (opponent == nullptr || opponent->country == carrier->country ||
            !opponent->is_active_for_play())
            continue;
        const engine::Vector2 at = opponent->get_global_position();
        if (get_distance_to_segment(at, start, end) > PASS_LANE_WIDTH) continue;
        // Centrality is 1 halfway along the lane and 0 at either end. On a lane of 100, an
        // opponent 25 from the carrier gives 1 - |0.25 - 0.5| * 2 = 0.5, and so a risk of 0.55 +
        // 0.45 * 0.5 = 0.775.
        const double centrality = 1.0 - std::fabs(start.distance_to(at) / lane_length - 0.5) * 2.0;
        // The worst opponent decides; risks are not added up, so a crowd around the lane counts no
        // more than its most central member.
        risk = std::max(
            risk,
            std::clamp(PASS_LANE_RISK_BASE + PASS_LANE_RISK_CENTRALITY * centrality, 0.0, 1.0));
    }
    return risk;
}

// Called on the receiver, with the passer as argument. Without a carrier the distance and lane
// penalties drop out, and such scores should not be compared with scores that include them.
double Player::get_pass_target_priority_score(const Player* carrier) const {
    const Goal* goal = target_goal.get();
    const engine::Vector2 goal_point =
        goal != nullptr ? goal->get_center_target_position() : engine::Vector2();
    const engine::Vector2 position = get_global_position();
    // Nearness to the goal fades in a straight line: 34 points at the goal, 17 at a distance of
    // 425, none from 850 on.
    double score =
        std::clamp(1.0 - position.distance_to(goal_point) / PASS_PRIORITY_GOAL_SPAN, 0.0, 1.0) *
        PASS_PRIORITY_GOAL_WEIGHT;
    score += PASS_PRIORITY_INTENT_SCORE_WEIGHT * current_off_ball_intent_score;
    score += PASS_PRIORITY_STAR_WEIGHT * star_rating;
    score += pass_priority_intent_bonus(current_off_ball_intent_id);
    // A receiver far from where his run is heading is worth less at the moment, as he has yet to
    // arrive.
    if (current_off_ball_intent_target != engine::Vector2())
        score -= std::min(PASS_PRIORITY_INTENT_TARGET_MAX,
                          PASS_PRIORITY_INTENT_TARGET_WEIGHT *
                              position.distance_to(current_off_ball_intent_target));
    if (carrier != nullptr) {
        score -= std::min(PASS_PRIORITY_CARRIER_DISTANCE_MAX,
                          PASS_PRIORITY_CARRIER_DISTANCE_WEIGHT *
                              carrier->get_global_position().distance_to(position));
        // This scans all children of the field for each receiver scored, which is why
        // get_pass_target_candidates takes each score once before sorting.
        score -= PASS_PRIORITY_LANE_RISK_WEIGHT * estimate_pass_lane_risk_from(carrier);
    }
    return score;
}

// Returns active teammates, best receiver first. It gathers them from the field, prefers outfield
// players, scores each with this player as the carrier, and sorts.
std::vector<Player*> Player::get_pass_target_candidates() const {
    const auto collect_from_field = [this]() {
        std::vector<Player*> found;
        if (const engine::Node* field = get_parent()) {
            for (engine::Node* child : field->get_children()) {
                auto* mate = Player::of(child);
                if (mate != nullptr && mate != this && mate->country == country &&
                    mate->is_active_for_play())
                    found.push_back(mate);
            }
        }
        return found;
    };
    std::vector<Player*> candidates = collect_from_field();
    // The detection area is only a fallback for when the field yields nobody. It can be null,
    // hence the test.
    if (candidates.empty() && teammate_detection_area != nullptr) {
        for (engine::CollisionObject* body : teammate_detection_area->get_overlapping_bodies()) {
            auto* mate = dynamic_cast<Player*>(body);
            if (mate != nullptr && mate != this && mate->country == country &&
                mate->is_active_for_play() &&
                std::find(candidates.begin(), candidates.end(), mate) == candidates.end())
                candidates.push_back(mate);
        }
    }
    std::vector<Player*> outfield;
    for (Player* mate : candidates)
        if (mate->role != Role::GOALIE) outfield.push_back(mate);
    // Goalkeepers are left out as long as an outfield mate is there. With none, the field is
    // scanned again without that filter, so a goalkeeper can still be offered as a receiver.
    candidates = outfield.empty() ? collect_from_field() : outfield;

    // Scores and goal distances are taken once; nearly equal scores count as equal so that
    // the nearer-to-goal receiver comes first, with a strict order for the sort.
    const Goal* goal = target_goal.get();
    const engine::Vector2 goal_position =
        goal != nullptr ? goal->get_global_position() : engine::Vector2();
    struct Ranked {
        Player* player;
        double score_step;
        double goal_distance_squared;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(candidates.size());
    for (Player* mate : candidates)
        ranked.push_back(
            {mate,
             std::round(mate->get_pass_target_priority_score(this) / PASS_PRIORITY_EQUAL_STEP),
             mate->get_global_position().distance_squared_to(goal_position)});
    // Higher score first, then the smaller distance to goal. Squared distances order the same way
    // as real ones and save the root. Full ties keep the order in which the mates were gathered.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score_step != b.score_step) return a.score_step > b.score_step;
        return a.goal_distance_squared < b.goal_distance_squared;
    });
    std::vector<Player*> ordered;
    ordered.reserve(ranked.size());
    for (const Ranked& entry : ranked) ordered.push_back(entry.player);
    return ordered;
}

// Null when no teammate qualifies, so callers must test the result before passing.
Player* Player::get_best_pass_target() const {
    const std::vector<Player*> candidates = get_pass_target_candidates();
    return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace game
