// Player: the short runs a command sends a player on: their start and end, the way a run is
// kept on the field, and whether it ran head-on into something.

#include <algorithm>

#include "engine/physics/kinematic_collision.h"
#include "game/scenes/characters/player.h"

namespace game {

namespace {

// A head-on hit: the contact normal points back against the run.
constexpr double COMMAND_RUN_OBSTACLE_DOT = -0.55;

}  // namespace

// Command runs ------------------------------------------------------------------------------

bool Player::has_command_run() const {
    // Both parts are needed: the end time must lie ahead and there must be a direction to run in.
    return now_msec() < command_run_until && !command_run_direction.is_zero_approx();
}

// A new run replaces the present one. A duration of zero or less is ignored and leaves a run in
// progress alone.
void Player::start_command_run(engine::Vector2 direction, int64_t duration_ms,
                               double speed_multiplier) {
    if (duration_ms <= 0) return;
    stop_sprint("command_run_started");
    if (direction.is_zero_approx()) direction = heading;
    const double multiplier = std::max(0.1, speed_multiplier);
    const engine::Vector2 safe = get_safe_command_run_direction(direction, multiplier);
    // With no way to go, an earlier run is ended as well, so it can't carry on in its old
    // direction.
    if (safe.is_zero_approx()) {
        stop_command_run();
        return;
    }
    command_run_direction = safe;
    command_run_speed_multiplier = multiplier;
    command_run_until = now_msec() + duration_ms;
}

void Player::stop_command_run() {
    // The second test catches a run whose time is up but which nobody has stopped yet. Once
    // stopped, the end time is 0, so another call doesn't move the recorded moment.
    const bool was_running = has_command_run() || command_run_until != 0;
    command_run_until = 0;
    command_run_direction = {};
    command_run_speed_multiplier = 1.0;
    if (was_running) last_command_run_ended_msec = now_msec();
}

void Player::apply_command_run_velocity() {
    if (!has_command_run()) return;
    set_velocity(command_run_direction * speed * command_run_speed_multiplier);
}

// Drops the part of the run that leads off the field and restores full length: (0.6, 0.8) at the
// right edge becomes (0, 1), a run along the line.
engine::Vector2 Player::get_safe_command_run_direction(engine::Vector2 direction,
                                                       double speed_multiplier) const {
    if (direction.is_zero_approx()) direction = heading;
    if (direction.is_zero_approx()) return {};
    const engine::Vector2 unit = direction.normalized();
    const engine::Vector2 at = get_position();
    const engine::Vector2 ahead =
        at + unit * speed * std::max(0.1, speed_multiplier) * COMMAND_RUN_BOUNDARY_LOOKAHEAD_SEC;
    // Keep only the parts of the run that stay on the field.
    engine::Vector2 kept = unit;
    if (ahead.x < PLAYER_FIELD_X_MIN ||
        (at.x <= PLAYER_FIELD_X_MIN + COMMAND_RUN_BOUNDARY_GUARD && kept.x < 0.0))
        kept.x = 0.0;
    if (ahead.x > PLAYER_FIELD_X_MAX ||
        (at.x >= PLAYER_FIELD_X_MAX - COMMAND_RUN_BOUNDARY_GUARD && kept.x > 0.0))
        kept.x = 0.0;
    if (ahead.y < PLAYER_FIELD_Y_MIN ||
        (at.y <= PLAYER_FIELD_Y_MIN + COMMAND_RUN_BOUNDARY_GUARD && kept.y < 0.0))
        kept.y = 0.0;
    if (ahead.y > PLAYER_FIELD_Y_MAX ||
        (at.y >= PLAYER_FIELD_Y_MAX - COMMAND_RUN_BOUNDARY_GUARD && kept.y > 0.0))
        kept.y = 0.0;
    // A tiny remainder is no real direction: a run of nearly (1, 0.05) that loses its x part turns
    // toward the centre of the field instead.
    if (kept.length() >= 0.1) return kept.normalized();
    return get_infield_escape_direction();
}

engine::Vector2 Player::get_infield_escape_direction() const {
    return get_position().direction_to(FIELD_CENTER);
}

// Compares contact normals with the run: -1 is fully head-on, 0 a slide along a wall, and the
// limit accepts hits within about 57 degrees of head-on. Ask before stop_command_run, which clears
// the direction and makes each product 0.
bool Player::did_command_run_hit_obstacle() const {
    for (int i = 0; i < get_slide_collision_count(); ++i) {
        const engine::KinematicCollision* hit = get_slide_collision(i);
        if (hit != nullptr &&
            hit->get_normal().dot(command_run_direction) < COMMAND_RUN_OBSTACLE_DOT)
            return true;
    }
    return false;
}

}  // namespace game
