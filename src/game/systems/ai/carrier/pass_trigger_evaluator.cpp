/*
 * Rates a pass to each eligible teammate of a CPU ball carrier and decides whether the carrier
 * should release the ball now. build_windows turns the field snapshot into scored windows, best
 * first, combining the receiver's off-ball intent with lane risk, space, timing and threat.
 * recommend_action then reads that ranked list back from the snapshot under PASS_WINDOWS, so the
 * list has to be stored there before it is called. It answers with a shot, a pass or an empty
 * dictionary, which means no release. The code keeps no state between calls; the timing rules rest
 * on the intent start time held by the carrier.
 */
#include "game/systems/ai/carrier/pass_trigger_evaluator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Window score weights.
constexpr double WEIGHT_INTENT_SCORE = 0.34;
// Lane safety, receiver space and alignment run from 0 to 1, so their weights are the points
// earned at full marks. Threat runs from 0 to 100, so its 0.24 yields at most 24 points.
constexpr double WEIGHT_LANE_SAFETY = 28.0;
constexpr double WEIGHT_RECEIVER_SPACE = 14.0;
constexpr double WEIGHT_ALIGNMENT = 10.0;
constexpr double WEIGHT_THREAT = 0.24;
constexpr double NO_INTENT_FACTOR = 0.72;
constexpr double PRESSED_THROUGH_PENALTY = 10.0;
constexpr double PRESSED_THROUGH_PRESSURE = 0.82;

// Distance to the nearest opponent at which a receiver counts as fully free; at half of it, 35, he
// gets 0.5.
constexpr double RECEIVER_SPACE_REACH = 70.0;
constexpr double THREAT_RUN_ALIGNMENT_SPAN = 92.0;
constexpr double SPOT_ALIGNMENT_SPAN = 120.0;

// Recommended-action thresholds.
constexpr double SHOT_MAX_DISTANCE = 158.0;
constexpr double SHOT_MIN_QUALITY = 0.54;
constexpr double SHOT_MAX_PRESSURE = 0.62;
constexpr double RELEASE_MIN_PRESSURE = 0.6;
constexpr double RELEASE_MIN_SCORE = 61.0;
constexpr double WAIT_MIN_SCORE = 65.0;

// Windows and actions carry values rounded to hundredths, so the ranking and the release
// thresholds compare rounded scores, not the raw sums.
double round_cents(double value) {
    return engine::round_to_step(value, 0.01);
}

bool listed(const engine::Array& group, const std::string& id) {
    return group.has(engine::Variant(id));
}

bool is_one_of(const std::string& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == candidate) return true;
    return false;
}

// The receiver goes to his spot rather than along a run: the ball goes to him.
bool passes_to_feet(const std::string& intent_id) {
    // Not the same set as safe_intents: half_space_creator is missing here, so that player is
    // passed to at his target spot although his pass is still a short one.
    return is_one_of(intent_id, {"support_short", "drop_to_receive", "central_pocket",
                                 "recycle_option", "rest_defense"});
}

// Flight settings for one kind of pass. The cut difficulty is a step added to a computed value,
// while the other two are used as they stand.
struct RouteHints {
    double height_velocity;
    double cut_difficulty_step;
    double speed_multiplier;
};

// A short pass, like a kind not named here, falls through to the neutral last row: no lift, no
// step, unchanged speed.
RouteHints route_hints(const std::string& kind) {
    if (kind == PassTriggerEvaluator::KIND_CROSS) return {24.0, 0.1, 1.02};
    if (kind == PassTriggerEvaluator::KIND_SWITCH) return {18.0, 0.1, 1.02};
    if (kind == PassTriggerEvaluator::KIND_THROUGH) return {4.0, 0.16, 1.16};
    if (kind == PassTriggerEvaluator::KIND_CUTBACK) return {0.0, 0.0, 1.08};
    if (kind == PassTriggerEvaluator::KIND_RECYCLE) return {0.0, -0.1, 0.92};
    return {0.0, 0.0, 1.0};
}

}  // namespace

// Intents that end in a dangerous run. Membership adds 18 to the threat, adds 6 to the score when
// the team trails late, and reverses how arrival alignment is judged. The array is built on the
// first call and shared by reference afterwards.
const engine::Array& PassTriggerEvaluator::threat_intents() {
    static const engine::Array group{
        "box_crash",           "near_post_run",    "far_post_run",
        "penalty_spot_attack", "cutback_arrival",  "shoulder_run",
        "diagonal_run",        "left_channel_run", "right_channel_run"};
    return group;
}

// Membership lowers the threat by 8 and nothing else; which pass these intents lead to is spelled
// out separately in get_pass_kind, so a new intent has to be added in both places.
const engine::Array& PassTriggerEvaluator::safe_intents() {
    static const engine::Array group{"support_short",      "drop_to_receive", "central_pocket",
                                     "half_space_creator", "recycle_option",  "rest_defense"};
    return group;
}

// Adds 10 to the threat and lets get_pass_kind choose between a switch and a short pass by the
// change in y.
const engine::Array& PassTriggerEvaluator::wide_intents() {
    static const engine::Array group{"wide_isolation_left", "wide_isolation_right",
                                     "switch_option"};
    return group;
}

// Together with safe_kinds this covers the six kinds get_pass_kind can return. A kind added here
// also needs a threshold in should_take_threat_pass, which otherwise refuses it.
const engine::Array& PassTriggerEvaluator::threat_kinds() {
    static const engine::Array kinds{KIND_THROUGH, KIND_CROSS, KIND_CUTBACK, KIND_SWITCH};
    return kinds;
}

const engine::Array& PassTriggerEvaluator::safe_kinds() {
    static const engine::Array kinds{KIND_SHORT, KIND_RECYCLE};
    return kinds;
}

// Builds one window per eligible teammate and returns them by falling score. get_best_window
// relies on that order. The result is empty for a null carrier, an empty snapshot or when no
// teammate qualifies.
engine::Array PassTriggerEvaluator::build_windows(const Player* carrier,
                                                  const engine::Dictionary& snapshot) {
    engine::Array windows;
    if (carrier == nullptr || snapshot.empty()) return windows;
    // A forward with nobody ahead has nothing to wait for: only his own shot counts.
    if (carrier->role == PlayerRole::OFFENSE &&
        snapshot.get(ai_context::FORWARD_TEAMMATE_COUNT).as_int(0) == 0)
        return windows;
    const engine::Array opponents = snapshot.get(ai_context::OPPONENTS).as_array();
    const engine::Vector2 goal_position =
        snapshot.get(ai_context::TARGET_GOAL_POSITION).as_vector2();
    // Sign of the attacking direction along x; the threat estimate multiplies by it so that
    // progress toward the goal is positive for either team.
    const double forward = snapshot.get(ai_context::FORWARD).as_real(1.0);
    const double pressure = snapshot.get(ai_context::CARRIER_PRESSURE).as_real(0.0);
    const engine::Vector2 start = carrier->get_global_position();

    std::vector<engine::Dictionary> built;
    for (const engine::Variant& value : snapshot.get(ai_context::TEAMMATES).as_array()) {
        const auto* receiver = value.as_object<Player>();
        // The carrier may be listed among his own teammates, so he is skipped here, as are
        // inactive players and goalkeepers, who therefore never get a window.
        if (receiver == nullptr || receiver == carrier || !receiver->is_active_for_play() ||
            receiver->role == PlayerRole::GOALIE)
            continue;
        const std::string intent_id = receiver->current_off_ball_intent_id;
        const double intent_score = receiver->current_off_ball_intent_score;
        const engine::Vector2 destination = get_window_destination(receiver, intent_id);
        // Risk is measured to the point the ball is sent to, which for a runner is the end of his
        // run and not where he stands now.
        const double lane_risk =
            estimate_lane_risk(start, destination, opponents, carrier->country);
        const double lane_safety = 1.0 - lane_risk;
        const double space = estimate_receiver_space(receiver, opponents);
        const double alignment = estimate_arrival_alignment(receiver, intent_id, destination);
        const double threat =
            estimate_window_threat(receiver, intent_id, destination, goal_position, forward);
        const std::string kind = get_pass_kind(intent_id, carrier, receiver, destination, snapshot);
        // With intent score 80, safety 0.9, space 0.5, alignment 0.8 and threat 70 the sum is 27.2
        // + 25.2 + 7 + 8 + 16.8 = 84.2, before the tactical bonus. A through ball the carrier is
        // able to play adds 8 and reaches 92.2.
        double score = intent_score * WEIGHT_INTENT_SCORE + lane_safety * WEIGHT_LANE_SAFETY +
                       space * WEIGHT_RECEIVER_SPACE + alignment * WEIGHT_ALIGNMENT +
                       threat * WEIGHT_THREAT + get_tactical_bonus(kind, intent_id, snapshot);
        // Scales the whole sum. A receiver without an intent always gets a short pass, so this cut
        // and the through-ball penalty below never hit the same window.
        if (intent_id.empty()) score *= NO_INTENT_FACTOR;
        if (kind == KIND_THROUGH && pressure > PRESSED_THROUGH_PRESSURE)
            score -= PRESSED_THROUGH_PENALTY;
        // Keeps scores on the 0 to 100 scale the release thresholds are written for. Very strong
        // windows can tie at 100, and the stable sort then keeps them in teammate order.
        score = std::clamp(score, 0.0, 100.0);

        engine::Dictionary window;
        window.set(ai_context::WINDOW_RECEIVER, value);
        window.set(ai_context::WINDOW_RECEIVER_LABEL, receiver->country + ":" + receiver->fullname);
        window.set(ai_context::WINDOW_INTENT_ID, intent_id);
        window.set(ai_context::WINDOW_INTENT_SCORE, round_cents(intent_score));
        // Stored unrounded and under the command key, so build_pass_action can copy it to the
        // action under the same name.
        window.set(command_context::TARGET_POSITION, destination);
        window.set(ai_context::PASS_KIND, kind);
        window.set(ai_context::WINDOW_SCORE, round_cents(score));
        window.set(ai_context::WINDOW_LANE_RISK, round_cents(lane_risk));
        window.set(ai_context::WINDOW_LANE_SAFETY, round_cents(lane_safety));
        window.set(ai_context::WINDOW_RECEIVER_SPACE, round_cents(space));
        window.set(ai_context::WINDOW_ARRIVAL_ALIGNMENT, round_cents(alignment));
        window.set(ai_context::WINDOW_THREAT_SCORE, round_cents(threat));
        window.set(command_context::ROUTE_HEIGHT_VELOCITY, get_route_height_velocity(kind));
        // Uses the raw safety and threat, not the rounded copies stored above.
        window.set(command_context::ROUTE_CUT_DIFFICULTY,
                   get_route_cut_difficulty(kind, lane_safety, threat));
        window.set(command_context::ROUTE_SPEED_MULTIPLIER, get_route_speed_multiplier(kind));
        built.push_back(window);
    }
    // Stable, so equal scores keep the order of the teammate list and the same snapshot gives the
    // same choice. The comparison must stay strict: with >= equal windows would each sort before
    // the other, which std::stable_sort does not allow.
    std::stable_sort(built.begin(), built.end(),
                     [](const engine::Dictionary& a, const engine::Dictionary& b) {
                         return a.get(ai_context::WINDOW_SCORE).as_real() >
                                b.get(ai_context::WINDOW_SCORE).as_real();
                     });
    for (const engine::Dictionary& window : built) windows.push_back(window);
    return windows;
}

// Tries four reasons to release in a fixed order and returns the first that holds: a clean shot, a
// threat pass, a safe pass under pressure, then the best window after waiting too long. An empty
// result means none applied. chosen_intent_id is the brain's new choice, while the age below
// belongs to the stored intent.
engine::Dictionary PassTriggerEvaluator::recommend_action(const Player* carrier,
                                                          const engine::Dictionary& snapshot,
                                                          const std::string& chosen_intent_id) {
    if (carrier == nullptr || snapshot.empty()) return {};
    const engine::Array windows = snapshot.get(ai_context::PASS_WINDOWS).as_array();
    const double pressure =
        std::clamp(snapshot.get(ai_context::CARRIER_PRESSURE).as_real(0.0), 0.0, 1.0);
    const double shot_quality =
        std::clamp(snapshot.get(command_context::SHOT_ANGLE_QUALITY).as_real(0.0), 0.0, 1.0);
    // The fallback of 999 lies beyond SHOT_MAX_DISTANCE, so an unreadable distance rules the shot
    // out.
    const double distance_to_goal = snapshot.get(command_context::DISTANCE_TO_GOAL).as_real(999.0);
    const engine::Dictionary best = get_best_window(windows);
    const engine::Dictionary best_safe = get_best_window_by_kinds(windows, safe_kinds());
    const engine::Dictionary best_threat = get_best_window_by_kinds(windows, threat_kinds());
    // The age of the intent stored before this evaluation; the caller stores the new one
    // only after the brain returns.
    const int64_t since = carrier->current_carrier_intent_since_msec;
    // With no start time stored the age is 0, which keeps a carrier without an earlier intent from
    // being treated as one who has waited too long.
    const int64_t age = since > 0 ? engine::Clock::play_msec() - since : 0;

    // All four conditions must hold, the first being that the brain itself chose to shoot. At
    // distance 150, quality 0.6 and pressure 0.5 the shot is taken, with a trigger score of 60.
    if (chosen_intent_id == "shoot_window" && distance_to_goal <= SHOT_MAX_DISTANCE &&
        shot_quality >= SHOT_MIN_QUALITY && pressure <= SHOT_MAX_PRESSURE)
        return build_shoot_action(shot_quality, REASON_CLEAN_SHOT_WINDOW);
    // Only the highest-scoring threat window is tested, against the threshold of its own kind.
    if (!best_threat.empty() &&
        should_take_threat_pass(best_threat, chosen_intent_id, pressure, age, snapshot))
        return build_pass_action(best_threat, REASON_THREAT_WINDOW);
    // Being pressed is what justifies a safe pass: at pressure 0.6 a score of 61 is enough, while
    // below that pressure even a perfect safe window is passed over here.
    if (!best_safe.empty() && pressure >= RELEASE_MIN_PRESSURE &&
        best_safe.get(ai_context::WINDOW_SCORE).as_real() >= RELEASE_MIN_SCORE)
        return build_pass_action(best_safe, REASON_PRESSURE_RELEASE);
    // Takes the top window of whatever kind, so a threat pass refused above can still go out here
    // once the wait has run its time. Only the holding intents listed qualify; a driving carrier
    // keeps the ball.
    if (!best.empty() && age >= WAIT_TIMEOUT_MS &&
        best.get(ai_context::WINDOW_SCORE).as_real() >= WAIT_MIN_SCORE &&
        is_one_of(chosen_intent_id, {"draw_pressure", "wait_for_run", "recycle_hold"}))
        return build_pass_action(best, REASON_WAIT_TIMEOUT);
    return {};
}

// Each kind starts from its own threshold, and the carrier's intent, pressure, intent age and
// match state then shift it. A cutback starts at 72; chosen as cutback_setup it needs 68, at
// pressure 0.75 it needs 65, with a late intent 62, and when trailing late 59.
bool PassTriggerEvaluator::should_take_threat_pass(const engine::Dictionary& window,
                                                   const std::string& chosen_intent_id,
                                                   double pressure, int64_t intent_age_ms,
                                                   const engine::Dictionary& snapshot) {
    const std::string kind = window.get(ai_context::PASS_KIND).as_string();
    const double score = window.get(ai_context::WINDOW_SCORE).as_real(0.0);
    double threshold;
    if (kind == KIND_CUTBACK) {
        threshold = 72.0;
    } else if (kind == KIND_CROSS) {
        threshold = 74.0;
    } else if (kind == KIND_THROUGH) {
        threshold = 78.0;
    } else if (kind == KIND_SWITCH) {
        threshold = 82.0;
    } else {
        return false;  // not a threat kind
    }
    // These intents are already preparing a pass, so a slightly weaker window is accepted.
    if (is_one_of(chosen_intent_id,
                  {"cross_setup", "cutback_setup", "wait_for_run", "draw_pressure"}))
        threshold -= 4.0;
    // A carrier set on shooting gives the ball up only for a cutback, unless pressure has reached
    // 0.7.
    if (chosen_intent_id == "shoot_window" && kind != KIND_CUTBACK && pressure < 0.7) return false;
    if (is_one_of(chosen_intent_id, {"drive_center", "force_depth"})) {
        // Makes a driving carrier slower to release: a through ball now needs 80 instead of 78.
        // The early return below replaces the threshold altogether, so the later reductions do not
        // apply to it.
        threshold += 2.0;
        // A carrier driving on freely, early in his run and short of the final third, needs a
        // near-certain window to give up the carry.
        if (pressure < 0.35 && intent_age_ms < THREAT_PASS_LATE_INTENT_MS &&
            snapshot.get(ai_context::FIELD_THIRD).as_string() != ai_context::THIRD_ATTACKING)
            return score >= 88.0;
    }
    if (pressure >= 0.72) threshold -= 3.0;
    if (intent_age_ms >= THREAT_PASS_LATE_INTENT_MS) threshold -= 3.0;
    // A switch gains nothing from urgency and keeps its threshold; the other threat kinds become 3
    // points easier.
    if (snapshot.get(ai_context::TRAILING_LATE).as_bool() && kind != KIND_SWITCH) threshold -= 3.0;
    return score >= threshold;
}

// Flattens a window into an action, moving the receiver to TARGET and the score to TRIGGER_SCORE,
// and attaches the full window as well. The caller must pass a non-empty window, since nothing
// here checks for one.
engine::Dictionary PassTriggerEvaluator::build_pass_action(const engine::Dictionary& window,
                                                           const std::string& reason) {
    engine::Dictionary action;
    action.set(ai_context::ACTION_TYPE, ai_context::ACTION_PASS);
    action.set(command_context::TARGET, window.get(ai_context::WINDOW_RECEIVER));
    action.set(command_context::TARGET_POSITION,
               window.get(command_context::TARGET_POSITION).as_vector2());
    action.set(ai_context::PASS_KIND, window.get(ai_context::PASS_KIND).as_string());
    action.set(ai_context::TRIGGER_SCORE,
               round_cents(window.get(ai_context::WINDOW_SCORE).as_real(0.0)));
    action.set(ai_context::TRIGGER_REASON, reason);
    // The route keys have the same names in window and action. The fallback of -1 lies outside the
    // values the route helpers produce, so it cannot be mistaken for a computed hint.
    for (const char* key :
         {command_context::ROUTE_HEIGHT_VELOCITY, command_context::ROUTE_CUT_DIFFICULTY,
          command_context::ROUTE_SPEED_MULTIPLIER})
        action.set(key, window.get(key).as_real(-1.0));
    action.set(ai_context::ACTION_WINDOW, window);
    return action;
}

// Quality runs from 0 to 1 and is scaled by 100 to share the range of the pass scores: 0.6 becomes
// 60.
engine::Dictionary PassTriggerEvaluator::build_shoot_action(double shot_quality,
                                                            const std::string& reason) {
    return engine::Dictionary{{ai_context::ACTION_TYPE, ai_context::ACTION_SHOOT},
                              {ai_context::TRIGGER_SCORE, round_cents(shot_quality * 100.0)},
                              {ai_context::TRIGGER_REASON, reason}};
}

// Takes the first entry without comparing scores, so the list must come sorted from build_windows.
engine::Dictionary PassTriggerEvaluator::get_best_window(const engine::Array& windows) {
    return windows.empty() ? engine::Dictionary() : windows.get(0).as_dictionary();
}

// Scans the whole list and so does not depend on its order. Returns an empty dictionary when no
// window has one of the kinds.
engine::Dictionary PassTriggerEvaluator::get_best_window_by_kinds(const engine::Array& windows,
                                                                  const engine::Array& kinds) {
    engine::Dictionary best;
    double best_score = 0.0;
    for (const engine::Variant& value : windows) {
        const engine::Dictionary window = value.as_dictionary();
        if (!listed(kinds, window.get(ai_context::PASS_KIND).as_string())) continue;
        const double score = window.get(ai_context::WINDOW_SCORE).as_real(0.0);
        // The empty check lets the first match in even with a score of 0; the strict comparison
        // keeps the earlier window on a tie.
        if (best.empty() || score > best_score) {
            best = window;
            best_score = score;
        }
    }
    return best;
}

// Chooses between the end of the receiver's run and his present position. A zero vector means he
// has no target, so a real target at exactly (0, 0) would also be treated as none.
engine::Vector2 PassTriggerEvaluator::get_window_destination(const Player* receiver,
                                                             const std::string& intent_id) {
    if (receiver == nullptr) return {};
    const engine::Vector2 target = receiver->current_off_ball_intent_target;
    if (target != engine::Vector2() && !passes_to_feet(intent_id)) return target;
    return receiver->get_global_position();
}

// Returns the risk of the single most dangerous opponent, not a sum, so a crowd counts no more
// than its worst member. An opponent on the line at mid-pass gives 0.38 + 0.34 + 0.28 = 1.0; on
// the line a quarter of the way along he gives 0.38 + 0.17 + 0.28 = 0.83. With nobody in the lane
// it is 0.
double PassTriggerEvaluator::estimate_lane_risk(engine::Vector2 start, engine::Vector2 end,
                                                const engine::Array& opponents,
                                                const std::string& carrier_country) {
    // The floor of 1 avoids dividing by zero when the ball would be sent to where it already is.
    const double length = std::max(1.0, start.distance_to(end));
    double risk = 0.0;
    for (const engine::Variant& value : opponents) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr || !opponent->is_active_for_play() ||
            opponent->country == carrier_country)
            continue;
        const engine::Vector2 at = opponent->get_global_position();
        const double distance = Player::get_distance_to_segment(at, start, end);
        // Distance is taken to either side of the line, so LANE_WIDTH is the reach on each side.
        // Inside it the risk starts at 0.38 and never lower.
        if (distance > LANE_WIDTH) continue;
        // Plain distance from the passer as a share of the pass length, not a projection onto the
        // line. Centrality below peaks at the midpoint and falls to 0 at both ends.
        const double along = std::clamp(start.distance_to(at) / length, 0.0, 1.0);
        const double centrality = 1.0 - std::fabs(along - 0.5) * 2.0;
        risk = std::max(
            risk,
            std::clamp(0.38 + centrality * 0.34 + (1.0 - distance / LANE_WIDTH) * 0.28, 0.0, 1.0));
    }
    return risk;
}

// Grades only the nearest active opponent, measured from where the receiver stands now and not
// from the window's destination.
double PassTriggerEvaluator::estimate_receiver_space(const Player* receiver,
                                                     const engine::Array& opponents) {
    if (receiver == nullptr) return 0.0;
    const engine::Vector2 at = receiver->get_global_position();
    // A negative value marks that no opponent has been found yet; if it stays so, the receiver is
    // fully free and gets 1.0.
    double nearest = -1.0;
    for (const engine::Variant& value : opponents) {
        const auto* opponent = value.as_object<Player>();
        if (opponent == nullptr || !opponent->is_active_for_play() ||
            opponent->country == receiver->country)
            continue;
        const double distance = at.distance_to(opponent->get_global_position());
        if (nearest < 0.0 || distance < nearest) nearest = distance;
    }
    if (nearest < 0.0) return 1.0;
    return std::clamp(nearest / RECEIVER_SPACE_REACH, 0.0, 1.0);
}

// Rates how well the pass is timed against the receiver's movement. Without an intent or a target
// there is nothing to time, so the result is a neutral 0.5.
double PassTriggerEvaluator::estimate_arrival_alignment(const Player* receiver,
                                                        const std::string& intent_id,
                                                        engine::Vector2 /*destination*/) {
    if (receiver == nullptr || intent_id.empty() ||
        receiver->current_off_ball_intent_target == engine::Vector2())
        return 0.5;
    // The two scales run opposite ways. A threat runner with 46 left to go gets 0.5 and from 92
    // upward gets 1.0; a support player 60 from his spot gets 0.5 and on arrival gets 1.0.
    const double distance =
        receiver->get_global_position().distance_to(receiver->current_off_ball_intent_target);
    // A run still far from its end is the one to find; a support player should be at his spot.
    if (listed(threat_intents(), intent_id))
        return std::clamp(distance / THREAT_RUN_ALIGNMENT_SPAN, 0.25, 1.0);
    return std::clamp(1.0 - distance / SPOT_ALIGNMENT_SPAN, 0.2, 1.0);
}

// Adds closeness to the goal, ground gained by the run and the class of intent. A threat run
// ending 200 from goal and gaining 30 gives 32 + 20 + 18 = 70.
double PassTriggerEvaluator::estimate_window_threat(const Player* receiver,
                                                    const std::string& intent_id,
                                                    engine::Vector2 destination,
                                                    engine::Vector2 target_goal_position,
                                                    double forward) {
    const double receiver_x =
        receiver != nullptr ? receiver->get_global_position().x : destination.x;
    const double goal_distance = destination.distance_to(target_goal_position);
    // Limits the share of the run: gains beyond 67.5 add no more than 45 points, and a retreat
    // costs at most 25. A pass to feet ends where the receiver stands, so it contributes 0.
    const double progress = std::clamp((destination.x - receiver_x) * forward / 150.0, -0.25, 0.45);
    double threat = std::clamp(100.0 - goal_distance * 0.34, 0.0, 100.0) + progress * 100.0;
    if (listed(threat_intents(), intent_id)) {
        threat += 18.0;
    } else if (listed(wide_intents(), intent_id)) {
        threat += 10.0;
    } else if (listed(safe_intents(), intent_id)) {
        threat -= 8.0;
    }
    return std::clamp(threat, 0.0, 100.0);
}

// Maps the receiver's intent to a kind of pass, using the snapshot where the carrier's position
// matters. An empty or unlisted intent ends as a short pass.
std::string PassTriggerEvaluator::get_pass_kind(const std::string& intent_id, const Player* carrier,
                                                const Player* /*receiver*/,
                                                engine::Vector2 destination,
                                                const engine::Dictionary& snapshot) {
    if (is_one_of(intent_id, {"recycle_option", "rest_defense"})) return KIND_RECYCLE;
    if (is_one_of(intent_id,
                  {"support_short", "drop_to_receive", "central_pocket", "half_space_creator"}))
        return KIND_SHORT;
    if (is_one_of(intent_id,
                  {"left_channel_run", "right_channel_run", "shoulder_run", "diagonal_run"}))
        return KIND_THROUGH;
    if (is_one_of(intent_id,
                  {"near_post_run", "far_post_run", "box_crash", "penalty_spot_attack"})) {
        // The same box run is served differently as the carrier moves: cutback first, then cross,
        // and a through ball when neither is possible. Swapping the checks would turn cutbacks
        // into crosses wherever both are open.
        if (snapshot.get(ai_context::CARRIER_CAN_CUTBACK).as_bool()) return KIND_CUTBACK;
        if (snapshot.get(ai_context::CARRIER_CAN_CROSS).as_bool()) return KIND_CROSS;
        return KIND_THROUGH;
    }
    // Does not ask whether the carrier can cut back; if he cannot, the window just misses the
    // bonus of 12.
    if (intent_id == "cutback_arrival") return KIND_CUTBACK;
    if (listed(wide_intents(), intent_id)) {
        // With no carrier the height difference becomes 0.
        const double carrier_y =
            carrier != nullptr ? carrier->get_global_position().y : destination.y;
        return std::fabs(carrier_y - destination.y) >= SWITCH_MIN_HEIGHT_CHANGE ? KIND_SWITCH
                                                                                : KIND_SHORT;
    }
    return KIND_SHORT;
}

// Extra points that can stack: a box run served by a possible cutback while trailing late earns 12
// + 6 = 18. Short passes and switches have no bonus of their own kind.
double PassTriggerEvaluator::get_tactical_bonus(const std::string& pass_kind,
                                                const std::string& intent_id,
                                                const engine::Dictionary& snapshot) {
    double bonus = 0.0;
    if (pass_kind == KIND_CROSS && snapshot.get(ai_context::CARRIER_CAN_CROSS).as_bool())
        bonus += 10.0;
    if (pass_kind == KIND_CUTBACK && snapshot.get(ai_context::CARRIER_CAN_CUTBACK).as_bool())
        bonus += 12.0;
    if (pass_kind == KIND_THROUGH && snapshot.get(ai_context::CARRIER_CAN_THROUGH_PASS).as_bool())
        bonus += 8.0;
    // Rewards keeping the ball when leading with less than 35% of the time left.
    if (pass_kind == KIND_RECYCLE &&
        snapshot.get(command_context::SCORE_DELTA).as_real(0.0) > 0.0 &&
        snapshot.get(command_context::TIME_LEFT_RATIO).as_real(1.0) < 0.35)
        bonus += 9.0;
    if (listed(threat_intents(), intent_id) && snapshot.get(ai_context::TRAILING_LATE).as_bool())
        bonus += 6.0;
    return bonus;
}

double PassTriggerEvaluator::get_route_height_velocity(const std::string& pass_kind) {
    return route_hints(pass_kind).height_velocity;
}

// Riskier lanes and more dangerous targets make the pass harder to cut out in number terms: a
// cross with safety 0.8 and threat 70 gives 0.88 + 0.084 + 0.28 + 0.1 = 1.344. Safety is on a 0 to
// 1 scale but threat on 0 to 100, hence the small factor. The cap of 1.45 does bind, as a through
// ball at full risk and threat would reach 1.86.
double PassTriggerEvaluator::get_route_cut_difficulty(const std::string& pass_kind,
                                                      double lane_safety, double threat) {
    return std::clamp(0.88 + (1.0 - lane_safety) * 0.42 + threat * 0.004 +
                          route_hints(pass_kind).cut_difficulty_step,
                      0.68, 1.45);
}

double PassTriggerEvaluator::get_route_speed_multiplier(const std::string& pass_kind) {
    return route_hints(pass_kind).speed_multiplier;
}

}  // namespace game
