// The outfield behaviour's carrier decisions: the attack context, the brain's recommended
// pass or shot, shots and passes by chance, each offered to command mode first.
#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "engine/physics/area.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/ai/ai_behavior_field.h"
#include "game/scenes/characters/ai/ai_behavior_field_goals.h"
#include "game/scenes/characters/character_states/player_state_data.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

using ai_behavior_field_goals::target_goal_of;

}  // namespace

// Returns true only when command mode exists and accepts one of the preferred actions. A false
// result tells the caller that nothing was started, so each caller then switches the player to a
// plain shooting or passing state itself. Ignoring the result would leave the carrier standing
// with the ball.
bool AIBehaviorField::offer_cpu_attack(const std::vector<std::string>& preferred_actions,
                                       const engine::Dictionary& context) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    return command_mode->perform_cpu_attack_action(player.get(), preferred_actions, context);
}

// Makes at most one attacking decision per call, in a fixed order: the brain's recommended action,
// then a shot by chance, then a pass by chance. Each stage runs only if the earlier ones did not
// act, so moving the shot roll behind the pass roll would change how often both happen.
void AIBehaviorField::perform_ai_decisions() {
    Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return;
    if (should_defer_carrier_decision_to_human()) return;
    if (match_ball->carrier.get() != owner) return;
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return;
    const engine::Vector2 target = goal->get_center_target_position();
    // The decision is evaluated once and used twice, for the context and for the recommended
    // action, so both describe the same choice.
    const engine::Dictionary decision = evaluate_carrier_decision();
    const engine::Dictionary context = build_attack_context(target, decision);
    // True here means the recommendation used up the turn. A missing, weak or blocked
    // recommendation returns false and leaves the choice to the chance rolls below.
    if (try_perform_carrier_recommended_action(decision, context)) return;

    double shot_probability = SHOT_PROBABILITY;
    // The divisor shrinks the base chance before the situation is weighed, so the bonuses for
    // urgency, closeness and keeper error still count in full for the human's side. Without a
    // manager the base stays as it is.
    const GameManager* manager = GameManager::instance();
    // The human's own CPU teammates leave the shooting to him.
    if (manager != nullptr && owner->country == manager->player_setup[0])
        shot_probability /= HUMAN_SIDE_SHOT_DIVISOR;
    shot_probability = get_shot_decision_probability(context, shot_probability);
    // The distance test comes first, so no random number is drawn for a player out of range.
    // Changing the order would shift every later draw from the same source.
    if (owner->get_global_position().distance_to(target) < SHOT_DISTANCE &&
        next_random_float() < shot_probability) {
        owner->face_towards_target_goal();
        std::vector<std::string> preferred = {ACTION_SHOOT};
        // A poor angle widens the offer to passes and one-twos, except for a forward with nobody
        // ahead, who is still offered the shot alone. A context without an angle value reads as
        // 1.0, a perfect angle, and keeps the list at the shot.
        if (context.get(command_context::SHOT_ANGLE_QUALITY).as_real(1.0) <
                POOR_SHOT_ANGLE_QUALITY &&
            !should_block_forward_carrier_pass(context))
            preferred = {ACTION_SHOOT, ACTION_PASS, ACTION_ONE_TWO};
        // The plain shot is a fallback for a refused offer. The return after it keeps a player who
        // has just shot from also rolling for a pass.
        if (!offer_cpu_attack(preferred, context)) switch_to_plain_shot(*goal);
        return;
    }
    // The roll comes before the check, so the scan for teammates in view is made only on calls
    // where the chance has already come up.
    if (next_random_float() < get_pass_decision_probability(context, PASS_PROBABILITY) &&
        should_consider_carrier_pass(context)) {
        if (!offer_cpu_attack({ACTION_PASS, ACTION_ONE_TWO}, context))
            owner->switch_state(Player::State::PASSING);
    }
}

// Aims at a point from get_random_target_position, whereas the range checks measure to the goal's
// centre. The direction is a unit vector and the strength comes from the player's own power. The
// player is used without a check here, so callers must have made sure that he exists.
void AIBehaviorField::switch_to_plain_shot(const Goal& goal) {
    Player* owner = player.get();
    const engine::Vector2 direction =
        (goal.get_random_target_position() - owner->get_global_position()).normalized();
    owner->switch_state(
        Player::State::SHOOTING,
        PlayerStateData::build().set_shot_power(owner->power).set_shot_direction(direction));
}

// Collects the match situation into one snapshot that the chance formulas, the pass checks and
// command mode all read, so they judge the same moment. Without a player it comes back empty, and
// the readers fall back to their own defaults. Values from the carrier decision are written last,
// because they may replace ones measured here.
engine::Dictionary AIBehaviorField::build_attack_context(
    engine::Vector2 target, const engine::Dictionary& carrier_decision) const {
    engine::Dictionary context;
    const Player* owner = player.get();
    if (owner == nullptr) return context;
    const double distance = owner->get_global_position().distance_to(target);
    const int pressure_count = get_nearby_opponents_count();
    // With no receiver the intent becomes an empty string and its score 0.0, which
    // has_high_value_intent_pass_option reads as no option.
    const Player* best = get_best_context_pass_target();
    // SHOT_PRESSURE adds a closeness share to a capped crowd share. Closeness is 1 at the goal
    // centre, 0.5 at half of SHOT_DISTANCE and 0 from SHOT_DISTANCE outwards. The sum is not
    // limited here and can pass 1, so a reader has to clamp it, as get_shot_decision_probability
    // does.
    context.set(command_context::DISTANCE_TO_GOAL, distance)
        .set(command_context::PRESSURE_COUNT, pressure_count)
        .set(command_context::SCORE_DELTA, get_score_delta())
        .set(command_context::TIME_LEFT_RATIO, owner->get_match_time_left_ratio())
        .set(command_context::PASS_LANE_RISK, estimate_pass_lane_risk())
        .set(ai_context::BEST_PASS_TARGET_INTENT,
             best != nullptr ? best->current_off_ball_intent_id : std::string())
        .set(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE,
             best != nullptr ? engine::round_to_step(best->current_off_ball_intent_score, 0.01)
                             : 0.0)
        .set(ai_context::HAS_FORWARD_TEAMMATE,
             get_forward_teammate_count(get_attack_forward_direction()) > 0)
        .set(command_context::KEEPER_POSITION_ERROR, estimate_keeper_position_error(target))
        .set(command_context::SHOT_PRESSURE,
             std::clamp(1.0 - distance / SHOT_DISTANCE, 0.0, 1.0) +
                 std::min(SHOT_PRESSURE_CROWD_MAX, SHOT_PRESSURE_PER_OPPONENT * pressure_count));
    // Without command mode the key is left out rather than set to a low value, so the readers in
    // this class take their default of 1.0 and apply no penalty for the angle.
    if (const CommandMode* command_mode = CommandMode::instance())
        context.set(command_context::SHOT_ANGLE_QUALITY,
                    command_mode->estimate_shot_angle_quality(owner));
    // An empty decision adds no carrier keys at all, so a reader can tell a missing intent from a
    // present one with has().
    if (!carrier_decision.empty()) {
        const engine::Dictionary summary =
            carrier_decision.get(intent_record::CONTEXT_SUMMARY).as_dictionary();
        context
            .set(ai_context::CARRIER_INTENT,
                 carrier_decision.get(intent_record::INTENT_ID).as_string())
            .set(ai_context::CARRIER_PRESSURE,
                 summary.get(ai_context::CARRIER_PRESSURE).as_real(0.0));
        // The brain's own snapshot counts the teammates ahead too; its view wins.
        if (summary.has(ai_context::HAS_FORWARD_TEAMMATE))
            context.set(ai_context::HAS_FORWARD_TEAMMATE,
                        summary.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool());
    }
    return context;
}

// Hands the decision to the pass or shot handler by its action type. Any other type returns false,
// as does a handler that turns the recommendation down, and perform_ai_decisions then goes on to
// its rolls.
bool AIBehaviorField::try_perform_carrier_recommended_action(
    const engine::Dictionary& carrier_decision, const engine::Dictionary& context) {
    const engine::Dictionary action = carrier_decision.get(intent_record::ACTION).as_dictionary();
    const std::string type = action.get(ai_context::ACTION_TYPE).as_string();
    if (type == ai_context::ACTION_PASS) return try_perform_carrier_pass(action, context);
    if (type == ai_context::ACTION_SHOOT) return try_perform_carrier_shot(action, context);
    return false;
}

// Carries out a recommended pass. Every reason to refuse is checked before anything is started, so
// false means the player's state is untouched. After the checks the result is always true, since
// either command mode or the passing state has taken the ball.
bool AIBehaviorField::try_perform_carrier_pass(const engine::Dictionary& action,
                                               const engine::Dictionary& context) {
    Player* owner = player.get();
    if (owner == nullptr) return false;
    const Player* receiver = action.get(command_context::TARGET).as_object<Player>();
    if (receiver == nullptr || receiver == owner || !receiver->is_active_for_play() ||
        receiver->country != owner->country)
        return false;
    // An action without a trigger score counts as 0.0. A score exactly at the minimum is accepted.
    if (action.get(ai_context::TRIGGER_SCORE).as_real(0.0) < RECOMMENDED_PASS_MIN_TRIGGER_SCORE)
        return false;
    if (should_block_forward_carrier_pass(context)) return false;
    // The target and route keys belong to this one pass, so they go into a copy and the caller's
    // context keeps its general values.
    engine::Dictionary pass_context = context.duplicate(true);
    // If the action names a receiver but no position, the ball is aimed at where the receiver
    // stands now.
    pass_context.set(command_context::TARGET, receiver)
        .set(command_context::TARGET_POSITION, action.get(command_context::TARGET_POSITION)
                                                   .as_vector2(receiver->get_global_position()));
    add_route_override(pass_context, command_context::ROUTE_HEIGHT_VELOCITY, action);
    add_route_override(pass_context, command_context::ROUTE_CUT_DIFFICULTY, action);
    add_route_override(pass_context, command_context::ROUTE_SPEED_MULTIPLIER, action);
    // The plain passing state picks its own receiver.
    if (!offer_cpu_attack({ACTION_PASS, ACTION_ONE_TWO}, pass_context))
        owner->switch_state(Player::State::PASSING);
    return true;
}

// Carries out a recommended shot. It accepts a longer range than the rolled shot, SHOT_DISTANCE
// plus an extra, and draws no random number. The owner is read once a goal is found, so this
// relies on target_goal_of giving no goal for a missing player.
bool AIBehaviorField::try_perform_carrier_shot(const engine::Dictionary& action,
                                               const engine::Dictionary& context) {
    const Player* owner = player.get();
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return false;
    if (action.get(ai_context::TRIGGER_SCORE).as_real(0.0) < RECOMMENDED_SHOT_MIN_TRIGGER_SCORE)
        return false;
    if (owner->get_global_position().distance_to(goal->get_center_target_position()) >
        SHOT_DISTANCE + RECOMMENDED_SHOT_EXTRA_RANGE)
        return false;
    if (!offer_cpu_attack({ACTION_SHOOT}, context)) switch_to_plain_shot(*goal);
    return true;
}

// Copies one route value from the action into the pass context, leaving the key out when there is
// nothing usable. An absent key therefore means no override was asked for.
void AIBehaviorField::add_route_override(engine::Dictionary& pass_context, const char* key,
                                         const engine::Dictionary& action) {
    if (!action.has(key)) return;
    // The default of -1.0 makes an unreadable value fail the test below. Negative numbers mean no
    // override, while 0.0 is a real one and is copied.
    const double value = action.get(key).as_real(-1.0);
    if (value >= 0.0) pass_context.set(key, value);
}

// A rolled pass needs a teammate in view and also a reason: an opponent close by or a receiver on
// a valuable run. An unpressed carrier without such a run keeps the ball even when the roll
// succeeded.
bool AIBehaviorField::should_consider_carrier_pass(const engine::Dictionary& context) const {
    if (should_block_forward_carrier_pass(context) || !has_teammate_in_view()) return false;
    return has_opponents_nearby() || has_high_value_intent_pass_option(context);
}

// Despite the name, the block does not look at the direction of the pass. For an attacker with no
// teammate ahead it rules out every pass its callers would make, backward ones included. Players
// in other roles are never blocked.
bool AIBehaviorField::should_block_forward_carrier_pass(const engine::Dictionary& context) const {
    const Player* owner = player.get();
    // A forward alone up front keeps the ball or shoots.
    return owner != nullptr && owner->role == PlayerRole::OFFENSE &&
           !has_forward_teammate_for_context(context);
}

// Prefers the value in the context, which may come from the brain's snapshot, and counts teammates
// afresh only when the key is absent. Counting each time could contradict the decision already
// taken.
bool AIBehaviorField::has_forward_teammate_for_context(const engine::Dictionary& context) const {
    if (context.has(ai_context::HAS_FORWARD_TEAMMATE))
        return context.get(ai_context::HAS_FORWARD_TEAMMATE).as_bool();
    return get_forward_teammate_count(get_attack_forward_direction()) > 0;
}

// Both the kind of run and its score must qualify. The score is the rounded one stored by
// build_attack_context, so a value just under the limit can be rounded up to it.
bool AIBehaviorField::has_high_value_intent_pass_option(const engine::Dictionary& context) {
    const std::string intent = context.get(ai_context::BEST_PASS_TARGET_INTENT).as_string();
    // Recycling or resting runs are no reason to give up the ball.
    if (intent.empty() || intent == "recycle_option" || intent == "rest_defense") return false;
    return context.get(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE).as_real(0.0) >=
           HIGH_VALUE_INTENT_PASS_SCORE;
}

bool AIBehaviorField::should_defer_carrier_decision_to_human() const {
    const Player* owner = player.get();
    return owner != nullptr && owner->should_transfer_possession_to_human();
}

// Looks only at bodies inside the detection area, so a free teammate farther away does not count.
// Without an area the answer is false, which stops rolled passes but not recommended ones.
bool AIBehaviorField::has_teammate_in_view() const {
    const engine::Area* area = teammate_detection_area.get();
    const Player* owner = player.get();
    if (area == nullptr || owner == nullptr) return false;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other != nullptr && other != owner && other->is_active_for_play() &&
            other->country == owner->country)
            return true;
    }
    return false;
}

// Adds the situation to the base chance, then scales the sum for a bad angle. Trailing late raises
// it by up to 0.36 and leading late lowers it by up to 0.16. Full pressure and full keeper error
// together add 0.14.
double AIBehaviorField::get_shot_decision_probability(const engine::Dictionary& context,
                                                      double base_probability) const {
    const double time_left = get_context_time_left_ratio(context);
    const int score_delta = int(context.get(command_context::SCORE_DELTA).as_int(0));
    const double angle =
        std::clamp(context.get(command_context::SHOT_ANGLE_QUALITY).as_real(1.0), 0.0, 1.0);
    const double pressure =
        std::clamp(context.get(command_context::SHOT_PRESSURE).as_real(0.0), 0.0, 1.0);
    const double keeper_error =
        std::clamp(context.get(command_context::KEEPER_POSITION_ERROR).as_real(0.0), 0.0, 1.0);
    double probability = base_probability;
    if (score_delta < 0 && time_left < TRAILING_LATE_WINDOW) {
        probability += get_late_match_urgency(score_delta, time_left, TRAILING_LATE_WINDOW) * 0.36;
    } else if (score_delta > 0 && time_left < LEADING_LATE_WINDOW) {
        probability -= get_late_match_urgency(score_delta, time_left, LEADING_LATE_WINDOW) * 0.16;
    }
    probability += pressure * 0.08 + keeper_error * 0.06;
    // The factor runs from 0.35 at angle 0 to 1 at the threshold, so there is no jump where the
    // penalty ends. At half the threshold it is 0.35 + 0.325 = 0.675. It comes after the
    // additions, so it shrinks the late-match bonus as well.
    if (angle < POOR_SHOT_ANGLE_QUALITY)
        probability *= 0.35 + 0.65 * angle / POOR_SHOT_ANGLE_QUALITY;
    // The floor keeps a 2 percent chance per decision even when leading late, and the ceiling
    // never makes a shot certain.
    return std::clamp(probability, 0.02, 0.92);
}

// Sums small bonuses on the base chance. With two opponents near, a lane risk of 0.5 and an intent
// score of 60, it adds 0.07 + 0.02 + 0.066 = 0.156, and a receiver on an attacking run brings a
// further 0.055.
double AIBehaviorField::get_pass_decision_probability(const engine::Dictionary& context,
                                                      double base_probability) const {
    // These strings must match the intent ids the players carry, letter for letter. An id that is
    // not listed gets no bonus and raises no error.
    static const char* const ATTACKING_RUNS[] = {
        "box_crash",           "near_post_run",       "far_post_run",     "penalty_spot_attack",
        "shoulder_run",        "diagonal_run",        "left_channel_run", "right_channel_run",
        "wide_isolation_left", "wide_isolation_right"};
    const double time_left = get_context_time_left_ratio(context);
    const int score_delta = int(context.get(command_context::SCORE_DELTA).as_int(0));
    const int64_t pressure_count = context.get(command_context::PRESSURE_COUNT).as_int(0);
    const double lane_risk =
        std::clamp(context.get(command_context::PASS_LANE_RISK).as_real(0.5), 0.0, 1.0);
    const double intent_score =
        std::clamp(context.get(CONTEXT_BEST_PASS_TARGET_INTENT_SCORE).as_real(0.0), 0.0, 100.0);
    const std::string intent = context.get(ai_context::BEST_PASS_TARGET_INTENT).as_string();
    double probability = base_probability + double(std::min<int64_t>(pressure_count, 3)) * 0.035 +
                         (1.0 - lane_risk) * 0.04 + intent_score * 0.0011;
    if (std::any_of(std::begin(ATTACKING_RUNS), std::end(ATTACKING_RUNS),
                    [&](const char* id) { return intent == id; }))
        probability += 0.055;
    if (score_delta < 0 && time_left < TRAILING_LATE_WINDOW) {
        probability += get_late_match_urgency(score_delta, time_left, TRAILING_LATE_WINDOW) * 0.12;
    } else if (score_delta > 0 && time_left < LEADING_LATE_WINDOW) {
        // Leading late favours keeping the ball, so a clear lane adds up to 0.05 here while the
        // shot chance falls. A fully blocked lane adds nothing.
        probability += (1.0 - lane_risk) * 0.05;
    }
    if (lane_risk > RISKY_LANE) probability -= (lane_risk - RISKY_LANE) * 0.2;
    return std::clamp(probability, 0.01, 0.65);
}

// Takes the first source available: the ready ratio, then time left over match duration, then the
// player's own reading. With none of them it returns 1.0, a match with all its time left. The
// divisor is at least 1.0, so a zero duration cannot divide by zero.
double AIBehaviorField::get_context_time_left_ratio(const engine::Dictionary& context) const {
    if (context.has(command_context::TIME_LEFT_RATIO))
        return std::clamp(context.get(command_context::TIME_LEFT_RATIO).as_real(1.0), 0.0, 1.0);
    if (context.has(command_context::TIME_LEFT) && context.has(command_context::MATCH_DURATION))
        return std::clamp(context.get(command_context::TIME_LEFT).as_real() /
                              std::max(1.0, context.get(command_context::MATCH_DURATION).as_real()),
                          0.0, 1.0);
    const Player* owner = player.get();
    return owner != nullptr ? owner->get_match_time_left_ratio() : 1.0;
}

// Grows as the clock runs through the late window and with the size of the goal difference, capped
// at three goals. Halfway through the window, one goal gives 0.5 * (0.65 + 0.333), about 0.49, and
// three goals give 0.825. The sign is ignored, so the caller decides whether urgency adds or
// subtracts.
double AIBehaviorField::get_late_match_urgency(int score_delta, double time_left_ratio,
                                               double late_window) {
    const double score_pressure = std::clamp(double(std::abs(score_delta)), 1.0, 3.0) / 3.0;
    const double clock_pressure =
        std::clamp((late_window - time_left_ratio) / std::max(0.01, late_window), 0.0, 1.0);
    return std::clamp(clock_pressure * (0.65 + score_pressure), 0.0, 1.0);
}

int AIBehaviorField::get_nearby_opponents_count() const {
    const engine::Area* area = opponent_detection_area.get();
    const Player* owner = player.get();
    if (area == nullptr || owner == nullptr) return 0;
    int count = 0;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other != nullptr && other->is_active_for_play() && other->country != owner->country)
            ++count;
    }
    return count;
}

int AIBehaviorField::get_score_delta() const {
    const Player* owner = player.get();
    return owner != nullptr ? owner->get_score_delta_for_self() : 0;
}

// Rates the lane to the best receiver by its single worst opponent, not by the number of them. No
// receiver means full risk, 1.0. Only opponents inside the detection area are seen, so one
// standing near a distant receiver may not count.
double AIBehaviorField::estimate_pass_lane_risk() const {
    const Player* owner = player.get();
    const Player* best = get_best_context_pass_target();
    if (owner == nullptr || best == nullptr) return 1.0;
    const engine::Vector2 start = owner->get_global_position();
    const engine::Vector2 end = best->get_global_position();
    const double lane_length = std::max(1.0, start.distance_to(end));
    double risk = 0.0;
    const engine::Area* area = opponent_detection_area.get();
    if (area == nullptr) return risk;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other == nullptr || !other->is_active_for_play() || other->country == owner->country)
            continue;
        const engine::Vector2 at = other->get_global_position();
        if (Player::get_distance_to_segment(at, start, end) > PASS_LANE_HALF_WIDTH) continue;
        // An opponent halfway along the lane is the surest cut.
        const double centrality = 1.0 - std::abs(start.distance_to(at) / lane_length - 0.5) * 2.0;
        // An opponent at the middle of the lane gives 1.0, one at a quarter of its length 0.55 +
        // 0.5 * 0.45 = 0.775, and one at either end 0.55.
        risk = std::max(risk, std::clamp(0.55 + centrality * 0.45, 0.0, 1.0));
    }
    return risk;
}

// Takes the first candidate, which relies on the player's list being ordered best first. The
// context and the lane risk both call this, so they speak of the same receiver.
Player* AIBehaviorField::get_best_context_pass_target() const {
    const Player* owner = player.get();
    if (owner == nullptr) return nullptr;
    const std::vector<Player*> candidates = owner->get_pass_target_candidates();
    return candidates.empty() ? nullptr : candidates.front();
}

// Returns the sign of the attack along x, 1.0 or -1.0, for use as a multiplier. Without a goal it
// assumes 1.0.
double AIBehaviorField::get_attack_forward_direction() const {
    const Player* owner = player.get();
    const Goal* goal = target_goal_of(owner);
    if (goal == nullptr) return 1.0;
    return goal->get_center_target_position().x > owner->get_global_position().x ? 1.0 : -1.0;
}

int AIBehaviorField::get_forward_teammate_count(double forward) const {
    const Player* owner = player.get();
    const engine::Node* parent = owner != nullptr ? owner->get_parent() : nullptr;
    if (parent == nullptr) return 0;
    const double own_x = owner->get_global_position().x;
    int count = 0;
    for (engine::Node* child : parent->get_children()) {
        const auto* mate = Player::of(child);
        if (mate == nullptr || mate == owner || !mate->is_active_for_play() ||
            mate->country != owner->country || mate->role == PlayerRole::GOALIE)
            continue;
        // Multiplying by the direction makes "ahead" positive for both sides: attacking left, a
        // mate 30 to the left gives -30 * -1 = 30. The whole pitch is searched, not just the
        // detection area.
        if ((mate->get_global_position().x - own_x) * forward > CARRIER_FORWARD_PASS_MIN_AHEAD)
            ++count;
    }
    return count;
}

// Measures how far the keeper stands from the goal centre, as a share of KEEPER_ERROR_SCALE
// limited to 1. With no active keeper it is 0.0 and adds nothing to the shot chance.
double AIBehaviorField::estimate_keeper_position_error(engine::Vector2 target) const {
    const Player* keeper = get_target_keeper();
    if (keeper == nullptr) return 0.0;
    return std::clamp(keeper->get_global_position().distance_to(target) / KEEPER_ERROR_SCALE, 0.0,
                      1.0);
}

// Searches the player's siblings in the scene tree, so both teams have to sit under the same
// parent node.
Player* AIBehaviorField::get_target_keeper() const {
    const Player* owner = player.get();
    const engine::Node* parent = owner != nullptr ? owner->get_parent() : nullptr;
    if (parent == nullptr) return nullptr;
    for (engine::Node* child : parent->get_children()) {
        auto* other = Player::of(child);
        if (other != nullptr && other->is_active_for_play() && other->country != owner->country &&
            other->role == PlayerRole::GOALIE)
            return other;
    }
    return nullptr;
}

}  // namespace game
