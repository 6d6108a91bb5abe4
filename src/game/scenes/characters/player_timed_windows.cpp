// Player: the timed windows a command leaves behind (the pass-receive bonus, duel immunity, the
// cooldown after a failed decision).

#include <algorithm>

#include "game/scenes/characters/player.h"

namespace game {

// Timed windows -----------------------------------------------------------------------------

void Player::apply_pass_receive_bonus(double multiplier, int64_t duration_ms) {
    if (multiplier <= 1.0 || duration_ms <= 0) return;
    // A spent bonus must not carry over into the new window.
    const double current = get_active_pass_receive_bonus_multiplier();
    // The stronger multiplier wins while the end time starts afresh: with 1.5 still active, a call
    // of 1.2 for 2000 ms leaves 1.5 running for 2000 ms from now.
    pass_receive_bonus_multiplier = std::max(current, multiplier);
    pass_receive_bonus_until_msec = now_msec() + duration_ms;
}

// Expiry happens on reading, not by a timer: the first read past the end resets both fields, so
// this getter is not const and the raw multiplier field may be stale until it is called.
double Player::get_active_pass_receive_bonus_multiplier() {
    if (now_msec() > pass_receive_bonus_until_msec) {
        pass_receive_bonus_multiplier = 1.0;
        pass_receive_bonus_until_msec = 0;
    }
    return pass_receive_bonus_multiplier;
}

bool Player::has_duel_immunity() const {
    return now_msec() < duel_immunity_until;
}

bool Player::has_failed_decision_cooldown() const {
    return now_msec() < failed_decision_cooldown_until;
}

void Player::clear_failed_decision_cooldown() {
    failed_decision_cooldown_until = 0;
}

bool Player::should_recover_from_failed_decision() const {
    if (!is_active_for_play()) return false;
    switch (current_state_id) {
        case State::HURT:
        case State::DIVING:
        case State::CELEBRATING:
        case State::MOURNING:
        case State::RESETING:
            return false;
        default:
            return true;
    }
}

void Player::apply_failed_decision_cooldown(int64_t cooldown_ms, int64_t recovery_ms) {
    if (cooldown_ms <= 0) return;
    const int64_t until = now_msec() + cooldown_ms;
    // Taking the later end keeps a short new cooldown from cutting a longer one; duel immunity
    // follows the same rule with its own end.
    failed_decision_cooldown_until = std::max(failed_decision_cooldown_until, until);
    duel_immunity_until = std::max(duel_immunity_until, until);
    stop_sprint("failed_decision");
    stop_command_run();
    set_velocity({});
    // The cooldown, immunity and full stop apply in any state; only the switch to RECOVERING is
    // withheld, so a hurt or diving player keeps the state he is in.
    if (recovery_ms > 0 && should_recover_from_failed_decision()) {
        switch_state(State::RECOVERING,
                     PlayerStateData::build().set_recovery_duration_ms(int(recovery_ms)));
    }
}

}  // namespace game
