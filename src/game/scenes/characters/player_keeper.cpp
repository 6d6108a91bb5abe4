// Player: what only a goalkeeper does — the human keeper's clearance once he carries the ball
// out of his area, and the recovery and guts a save costs him.

#include <algorithm>
#include <cmath>

#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/utils/data_loader.h"

namespace game {

// The human goalkeeper's clearance --------------------------------------------------------

void Player::process_goalie_penalty_area_clearance() {
    if (role != Role::GOALIE || control_scheme == ControlScheme::CPU || !has_ball()) return;
    if (current_state_id != State::MOVING || is_command_mode_active()) return;
    if (!is_ball_in_play_for_goalie_clearance() || is_inside_own_penalty_area()) return;
    perform_goalie_clearance();
}

// True while the ball lies strictly inside the field, so a ball exactly on a limit already counts
// as out. A missing ball also answers true, but the caller has checked has_ball() before it asks.
bool Player::is_ball_in_play_for_goalie_clearance() const {
    const Ball* match_ball = get_ball();
    if (match_ball == nullptr) return true;
    const engine::Vector2 at = match_ball->get_global_position();
    if (at.y <= PLAYER_FIELD_Y_MIN || at.y >= PLAYER_FIELD_Y_MAX) return false;
    const Goal* own = own_goal.get();
    const Goal* target = target_goal.get();
    if (own != nullptr && target != nullptr) {
        // The two goals' x positions bound the field, and min and max sort them, so the test holds
        // whichever side the keeper defends. The fixed PLAYER_FIELD_X limits serve only when one
        // of the goals is missing.
        const double own_x = own->get_global_position().x;
        const double target_x = target->get_global_position().x;
        return at.x > std::min(own_x, target_x) && at.x < std::max(own_x, target_x);
    }
    return at.x > PLAYER_FIELD_X_MIN && at.x < PLAYER_FIELD_X_MAX;
}

bool Player::is_inside_own_penalty_area() const {
    // A keeper without a goal to guard has no area to leave.
    const Goal* own = own_goal.get();
    return own == nullptr || CommandMode::is_in_penalty_area(own, get_global_position());
}

// Picks a target point, turns the keeper towards it, looks for a team-mate near it and then
// releases the ball. The closing switch to RECOVERING also ends the trigger, because
// process_goalie_penalty_area_clearance() acts only in MOVING.
void Player::perform_goalie_clearance() {
    Ball* match_ball = get_ball();
    if (match_ball == nullptr || match_ball->carrier.get() != this) return;
    stop_sprint("goalie_clearance");

    const engine::Vector2 from = get_global_position();
    const Goal* own = own_goal.get();
    const Goal* target_goal_node = target_goal.get();
    // Used only when a goal is missing: with heading (1, 0) and speed 80 the target lies 160 units
    // ahead.
    engine::Vector2 target = from + heading * speed * 2.0;
    if (own != nullptr && target_goal_node != nullptr) {
        const engine::Vector2 own_centre = own->get_center_target_position();
        const engine::Vector2 target_centre = target_goal_node->get_center_target_position();
        // Halfway between the goals in x, level with the keeper's own goal in y: centres (10, 180)
        // and (850, 180) give (430, 180).
        target = {(own_centre.x + target_centre.x) / 2.0, own_centre.y};
    }
    // The direction is zero when the keeper already stands on the target. The fallbacks, first his
    // heading and then +x, make sure the receiver test and the ball's release point below have a
    // real direction to work with.
    engine::Vector2 direction = from.direction_to(target);
    if (direction.is_zero_approx()) direction = heading.normalized();
    if (direction.is_zero_approx()) direction = {1.0, 0.0};
    // Only the sign of x matters, so the keeper ends up facing squarely left or right. A purely
    // vertical direction leaves his heading as it was.
    if (direction.x > 0.0) {
        heading = {1.0, 0.0};
    } else if (direction.x < 0.0) {
        heading = {-1.0, 0.0};
    }

    Player* receiver = nullptr;
    double best_distance = 0.0;
    if (engine::Node* field = get_parent()) {
        for (engine::Node* child : field->get_children()) {
            auto* mate = Player::of(child);
            if (mate == nullptr || mate == this || mate->country != country ||
                !mate->is_active_for_play() || mate->role == Role::GOALIE)
                continue;
            const engine::Vector2 mate_at = mate->get_global_position();
            // The dot product is how far the mate stands along the clearance direction, which
            // drops mates behind the keeper as well as those too close. From (100, 180) with
            // direction (1, 0), a mate at (150, 300) counts as 50, however far he is to the side.
            if ((mate_at - from).dot(direction) < GOALIE_CLEARANCE_MIN_RECEIVER_DISTANCE) continue;
            // The winner is the mate nearest to the target, not to the keeper. Squared distances
            // are enough for comparing, and on a tie the earlier child stays. If nobody qualifies,
            // receiver stays null and the ball is still sent to the target.
            const double distance = mate_at.distance_squared_to(target);
            if (receiver == nullptr || distance < best_distance) {
                receiver = mate;
                best_distance = distance;
            }
        }
    }

    // The ball is moved ahead of the keeper and its old height and vertical speed are cleared
    // before pass_to() gives it new motion.
    match_ball->set_global_position(from + direction * GOALIE_CLEARANCE_RELEASE_DISTANCE);
    match_ball->height = 0.0;
    match_ball->height_velocity = 0.0;
    const DataLoader* data = DataLoader::instance();
    match_ball->pass_to(target, GOALIE_CLEARANCE_LOCK_DURATION_MS, country, receiver,
                        GOALIE_CLEARANCE_SPEED_MULTIPLIER, 0.0, GOALIE_CLEARANCE_HEIGHT_VELOCITY,
                        data != nullptr ? data->get_command("pass") : nullptr, this,
                        GOALIE_CLEARANCE_MIN_CAPTURE_PROGRESS);
    set_velocity({});
    switch_state(State::RECOVERING);
}

// The goalkeeper after a save ---------------------------------------------------------------

void Player::apply_keeper_recovery(const CommandResource* command) {
    if (role != Role::GOALIE || command == nullptr) return;
    // Zero stands for an action without recovery: unless the command is special, the method then
    // leaves without touching the stored window.
    int64_t duration_ms = 0;
    double peak = 0.0;
    if (command->base_action == CommandResource::ACTION_CATCH) {
        duration_ms = KEEPER_CATCH_RECOVERY_MS;
        peak = KEEPER_CATCH_RECOVERY_PEAK;
    } else if (command->base_action == CommandResource::ACTION_PUNCH) {
        duration_ms = KEEPER_PUNCH_RECOVERY_MS;
        peak = KEEPER_PUNCH_RECOVERY_PEAK;
    } else if (command->base_action == ACTION_DIVE) {
        duration_ms = KEEPER_DIVE_RECOVERY_MS;
        peak = KEEPER_DIVE_RECOVERY_PEAK;
    }
    if (command->is_special) {
        // A special raises the values to at least its own and is not added to them, so a longer
        // base recovery is kept. A special whose base action matched no branch gets exactly the
        // special values.
        duration_ms = std::max(duration_ms, KEEPER_SPECIAL_RECOVERY_MS);
        peak = std::max(peak, KEEPER_SPECIAL_RECOVERY_PEAK);
    }
    if (duration_ms <= 0) return;
    // A new save replaces the running window, even if the old one had more time left.
    keeper_recovery_started_msec = now_msec();
    keeper_recovery_until_msec = keeper_recovery_started_msec + duration_ms;
    keeper_recovery_peak = peak;
}

// The pressure falls in a straight line from the peak to zero as the window runs out: a peak of
// 0.6 over 800 ms with 200 ms left gives 0.15.
double Player::get_keeper_recovery_pressure() const {
    if (role != Role::GOALIE) return 0.0;
    const int64_t window = keeper_recovery_until_msec - keeper_recovery_started_msec;
    const int64_t left = keeper_recovery_until_msec - now_msec();
    if (window <= 0 || left <= 0) return 0.0;
    // Capping left at window keeps the result at or below the peak, even if the clock reads
    // earlier than the start.
    return keeper_recovery_peak * double(std::min(left, window)) / double(window);
}

// Equal start and end times make the window zero, which get_keeper_recovery_pressure() reads as no
// pressure.
void Player::clear_keeper_recovery_pressure() {
    keeper_recovery_started_msec = 0;
    keeper_recovery_until_msec = 0;
    keeper_recovery_peak = 0.0;
}

double Player::get_keeper_save_guts_drain(const CommandResource* command) {
    if (command == nullptr) return 0.0;
    double drain = 0.0;
    if (command->base_action == CommandResource::ACTION_CATCH)
        drain = KEEPER_CATCH_GUTS_DRAIN;
    else if (command->base_action == CommandResource::ACTION_PUNCH)
        drain = KEEPER_PUNCH_GUTS_DRAIN;
    else if (command->base_action == ACTION_DIVE)
        drain = KEEPER_DIVE_GUTS_DRAIN;
    // Unlike the recovery time, the special's cost is added on top, and it applies even when the
    // base action matched no branch.
    if (command->is_special) drain += KEEPER_SPECIAL_EXTRA_GUTS_DRAIN;
    return drain;
}

void Player::spend_keeper_save_guts(const CommandResource* command) {
    if (role != Role::GOALIE) return;
    // Guts stop at zero: a drain of 12 from 5 leaves 0. A null command drains nothing.
    spirit = std::max(0.0, spirit - get_keeper_save_guts_drain(command));
}

}  // namespace game
