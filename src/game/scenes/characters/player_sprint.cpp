// Player: the sprint — who may start it (the human's key or a CPU behaviour), what it costs,
// when it stops, and the guts a CPU sprint keeps back for special moves.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"

namespace game {

// Sprint ------------------------------------------------------------------------------------

namespace {
// Maps speed to 0..1: 75 or less gives 0, 90 gives 0.6, and 100 or more gives 1.
double speed_factor(double speed) {
    return std::clamp((speed - 75.0) / 25.0, 0.0, 1.0);
}
// The same for technique, from 130 to 200: 165 gives 0.5.
double technique_factor(double technique) {
    return std::clamp((technique - 130.0) / 70.0, 0.0, 1.0);
}
}  // namespace

double Player::get_sprint_speed_multiplier() const {
    // The ball narrows the gain: 1.06 to 1.24 with it, against 1.12 to 1.38 without. Speed 90 and
    // technique 165 give 1.06 + 0.072 + 0.03 = 1.162 with the ball and 1.12 + 0.108 + 0.04 = 1.268
    // without.
    if (has_ball()) return 1.06 + 0.12 * speed_factor(speed) + 0.06 * technique_factor(technique);
    return 1.12 + 0.18 * speed_factor(speed) + 0.08 * technique_factor(technique);
}

double Player::get_normal_movement_speed() const {
    return has_ball() ? std::max(0.0, speed - CARRY_SPEED_PENALTY) : speed;
}

double Player::get_current_movement_speed_multiplier() const {
    // The result is relative to the base speed. The carry penalty enters only when not sprinting,
    // because the sprint multiplier has its own lower values for a carrier.
    if (sprint_active) return get_sprint_speed_multiplier();
    return get_normal_movement_speed() / std::max(1.0, speed);
}

double Player::get_sprint_cost_per_sec() const {
    // A faster sprint costs more: a multiplier of 1.162 adds 0.162 * 12 = 1.944 per second to the
    // base. A carrier then pays 15% more on the whole sum.
    const double cost = SPRINT_BASE_COST_PER_SEC + (get_sprint_speed_multiplier() - 1.0) * 12.0;
    return has_ball() ? cost * 1.15 : cost;
}

bool Player::is_sprint_allowed() const {
    return current_state_id == State::MOVING && !is_command_mode_active() && !has_command_run() &&
           is_active_for_play();
}

bool Player::can_start_sprint(const std::string& source) const {
    // A human sprints only as the carrier.
    if (source == SPRINT_SOURCE_INPUT && !has_ball()) return false;
    if (!is_sprint_allowed()) return false;
    const int64_t now = now_msec();
    // Two separate waits must both be over: the cooldown set by stop_sprint() and the lockout
    // after a command run.
    if (now < sprint_cooldown_until_msec) return false;
    if (now < last_command_run_ended_msec + POST_COMMAND_RUN_SPRINT_LOCKOUT_MS) return false;
    // This is the limit for starting only. A running sprint is held to SPRINT_STOP_GUTS in
    // update_sprint_state().
    return spirit >= SPRINT_MIN_GUTS;
}

// Checks nothing itself, so call it only after can_start_sprint() has agreed for the same source.
void Player::start_sprint(const std::string& source) {
    sprint_active = true;
    sprint_source = source;
}

void Player::stop_sprint(const std::string& /*reason*/) {
    // Without this early return, each call on a player who isn't sprinting would push the cooldown
    // further back.
    if (!sprint_active && sprint_source.empty()) return;
    sprint_active = false;
    sprint_source.clear();
    // Both requests are dropped, so after the cooldown a sprint needs a fresh request from the key
    // or the behaviour.
    sprint_input_request_until_msec = 0;
    sprint_ai_request_until_msec = 0;
    sprint_cooldown_until_msec = now_msec() + SPRINT_COOLDOWN_MS;
}

bool Player::request_sprint_from_input() {
    const int64_t now = now_msec();
    // The deadline is renewed before any check. Repeated calls thus keep a running sprint alive,
    // and a refused request can still be granted by update_sprint_state() until it expires.
    sprint_input_request_until_msec = now + INPUT_SPRINT_REQUEST_TTL_MS;
    if (sprint_active && sprint_source == SPRINT_SOURCE_INPUT) return true;
    if (can_start_sprint(SPRINT_SOURCE_INPUT)) {
        start_sprint(SPRINT_SOURCE_INPUT);
        return true;
    }
    // The warning follows any refusal by can_start_sprint(), including a cooldown or a missing
    // ball, not just low guts.
    trigger_sprint_feedback();
    return false;
}

bool Player::request_sprint_from_ai(int64_t duration_ms) {
    // At least 1 ms, so a zero or negative duration still leaves a deadline ahead of now.
    sprint_ai_request_until_msec = now_msec() + std::max<int64_t>(1, duration_ms);
    // Only a sprint already owned by the AI returns here. One started by input goes through
    // can_start_sprint() and, if allowed, changes its source to AI.
    if (sprint_active && sprint_source == SPRINT_SOURCE_AI) return true;
    if (!can_start_sprint(SPRINT_SOURCE_AI)) return false;
    start_sprint(SPRINT_SOURCE_AI);
    return true;
}

void Player::stop_sprint_for_source(const std::string& source, const std::string& reason) {
    if (source == SPRINT_SOURCE_INPUT) {
        // Clearing the request matters even when no sprint is running, since update_sprint_state()
        // could otherwise still start one from it.
        sprint_input_request_until_msec = 0;
    } else if (source == SPRINT_SOURCE_AI) {
        sprint_ai_request_until_msec = 0;
    } else {
        return;
    }
    // A source can end only its own sprint, so releasing the key doesn't stop one the AI holds.
    if (sprint_active && sprint_source == source) stop_sprint(reason);
}

void Player::update_sprint_state(double /*delta*/) {
    const int64_t now = now_msec();
    if (sprint_active) {
        if (!is_sprint_allowed() || spirit <= SPRINT_STOP_GUTS) {
            stop_sprint("unavailable");
        } else if (sprint_source == SPRINT_SOURCE_INPUT) {
            // Losing the ball ends a human's sprint at once, whereas an AI sprint goes on without
            // it until its deadline.
            if (now > sprint_input_request_until_msec || !has_ball()) stop_sprint("input_released");
        } else if (sprint_source == SPRINT_SOURCE_AI) {
            if (now > sprint_ai_request_until_msec) stop_sprint("ai_expired");
        }
        // A sprint that ends in this call is not restarted in it; pending requests are looked at
        // only when none was active on entry. Input is tried before AI.
        return;
    }
    if (now <= sprint_input_request_until_msec && can_start_sprint(SPRINT_SOURCE_INPUT)) {
        start_sprint(SPRINT_SOURCE_INPUT);
    } else if (now <= sprint_ai_request_until_msec && can_start_sprint(SPRINT_SOURCE_AI)) {
        start_sprint(SPRINT_SOURCE_AI);
    }
}

// The warning is the HUD's to show: it keeps the tick counter, like the HUD's flashing.
void Player::trigger_sprint_feedback() {
    sprint_feedback_until_msec = engine::Clock::ticks_msec() + LOW_GUTS_FEEDBACK_MS;
}

bool Player::is_sprint_feedback_active() const {
    return engine::Clock::ticks_msec() < sprint_feedback_until_msec;
}

void Player::on_command_menu_opened(Player* /*player*/, const std::string& /*text*/) {
    stop_sprint("command_menu_opened");
}

// What a CPU sprint keeps back for special moves ----------------------------------------

double Player::get_highest_special_guts_cost() const {
    const DataLoader* data = DataLoader::instance();
    // Without data, or when no id resolves to a command, the cost is 0 and
    // get_sprint_special_reserve() keeps nothing back.
    if (data == nullptr) return 0.0;
    double highest = 0.0;
    for (const std::string& id : special_move_ids) {
        if (const auto command = data->get_command(id))
            highest = std::max(highest, command->guts_cost);
    }
    return highest;
}

int Player::get_score_delta_for_self() const {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->current_match) return 0;
    const Match& match = *manager->current_match;
    // Positive means ahead: at 1-2 a home player gets -1 and an away player +1. A country in
    // neither place gets 0, the same as a draw.
    if (country == match.country_home) return int(match.goals_home - match.goals_away);
    if (country == match.country_away) return int(match.goals_away - match.goals_home);
    return 0;
}

double Player::get_match_time_left_ratio() const {
    const GameManager* manager = GameManager::instance();
    // Without a match controller there is no clock pressing anybody.
    if (manager == nullptr) return 1.0;
    // The max avoids dividing by zero, and the clamp keeps the ratio in 0..1 whatever the clock
    // says. 30 seconds left of 120 gives 0.25.
    return std::clamp(manager->time_left / std::max(1.0, manager->get_match_duration_sec()), 0.0,
                      1.0);
}

namespace {
// The defaults describe no pressure at all: not behind, with the full time left.
struct SprintPressure {
    bool behind = false;
    double time_left_ratio = 1.0;
};

// The behaviours may pass their own view of the match; else the player reads it.
SprintPressure read_sprint_pressure(const Player& player, const engine::Dictionary& context) {
    SprintPressure pressure;
    // Each value is looked up on its own, so a context may supply just the score or just the time
    // and the player fills in the other.
    const double delta = context.has(command_context::SCORE_DELTA)
                             ? context.get(command_context::SCORE_DELTA).as_real()
                             : double(player.get_score_delta_for_self());
    pressure.behind = delta < 0.0;
    pressure.time_left_ratio = context.has(command_context::TIME_LEFT_RATIO)
                                   ? context.get(command_context::TIME_LEFT_RATIO).as_real()
                                   : player.get_match_time_left_ratio();
    return pressure;
}
}  // namespace

double Player::get_sprint_special_reserve(const engine::Dictionary& context) const {
    const double highest = get_highest_special_guts_cost();
    if (highest <= 0.0) return 0.0;
    const SprintPressure pressure = read_sprint_pressure(*this, context);
    // Late and behind, the sprint matters more than saving for a special move.
    if (pressure.behind && pressure.time_left_ratio < 0.25) return 0.35 * highest;
    if (pressure.behind && pressure.time_left_ratio < 0.45) return 0.6 * highest;
    return highest;
}

double Player::get_ai_sprint_min_guts_ratio(const engine::Dictionary& context) const {
    const SprintPressure pressure = read_sprint_pressure(*this, context);
    return pressure.behind && pressure.time_left_ratio < 0.25 ? AI_SPRINT_EMERGENCY_MIN_GUTS_RATIO
                                                              : AI_SPRINT_MIN_GUTS_RATIO;
}

bool Player::can_afford_ai_sprint(const engine::Dictionary& context,
                                  double expected_duration_sec) const {
    // Two conditions must hold: a minimum share of guts now, and enough left after the sprint to
    // cover the reserve.
    if (get_guts_ratio() < get_ai_sprint_min_guts_ratio(context)) return false;
    // At 10 per second for 1.5 seconds, 15 is spent: spirit 50 leaves 35, which fails a reserve of
    // 40 but passes one of 24. Durations under 0.1 are charged as 0.1.
    const double spent = get_sprint_cost_per_sec() * std::max(0.1, expected_duration_sec);
    return spirit - spent >= get_sprint_special_reserve(context);
}

}  // namespace game
