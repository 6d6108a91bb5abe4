/*
 * Kicks the ball as soon as the state is entered; the end of the animation only closes the state.
 * The release works out a route profile, picks a destination from a fixed point, a given receiver,
 * a teammate in view or open space, in that order, and turns the passer before placing the ball at
 * his feet. A one-two command then sends the passer running toward the target goal. The pass
 * fields of state_data must be set before entry, because they are read right there.
 */
#include "game/scenes/characters/character_states/player_state_passing.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"
#include "engine/physics/area.h"
#include "game/resources/command_resource.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Where a carried ball sits, ahead of the carrier.
constexpr engine::Vector2 FEET_OFFSET = BallStateCarried::OFFSET_FROM_PLAYER;

int sign_of(double value) {
    return (value > 0.0) - (value < 0.0);
}

}  // namespace

PlayerStatePassing::PlayerStatePassing()
    : pass_route_resolver(std::make_shared<PassRouteResolver>()) {}

void PlayerStatePassing::enter_tree() {
    play_animation("kick");
    if (Player* owner = player.get()) owner->set_velocity(engine::Vector2());
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::PASS);
    release_pass_route();
}

void PlayerStatePassing::on_animation_complete() {
    end_kick();
}

// Runs at most once per state. The flag is set before the possession check, so a passer who had
// already lost the ball cannot kick it later in this state even if he gets it back.
void PlayerStatePassing::release_pass_route() {
    if (pass_released) return;
    Player* owner = player.get();
    Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return;
    pass_released = true;
    // He lost the ball before the kick: the state still runs its course.
    if (!owner->has_ball()) return;

    const PassRouteResolver::Profile profile = build_route_profile();
    Player* target = state_data.pass_target.get();
    if (target == nullptr) target = find_teammate_in_view();
    const auto& command = state_data.pass_command;
    auto pass = [&](const engine::Vector2& destination, Player* route_target) {
        // The ball leaves from his feet on the side he now faces: kicked from behind him it
        // would run into his own body (or a keeper's hands) and rebound toward his own goal.
        match_ball->set_position(get_feet_position());
        match_ball->pass_to(destination, profile.lock_duration_ms, owner->country, route_target,
                            profile.speed_multiplier, profile.cut_difficulty,
                            profile.height_velocity, command, owner);
    };
    // A fixed point wins over any receiver, including one found in view, and no receiver is named
    // to the ball. The heading has to be turned before pass() runs, since the feet position is
    // taken from it.
    if (state_data.uses_pass_target_position) {
        turn_heading_toward(state_data.pass_target_position);
        pass(state_data.pass_target_position, nullptr);
    } else if (target == nullptr) {
        // Into space straight ahead, as far as the passer is fast.
        pass(get_feet_position() + owner->heading * owner->speed, nullptr);
    } else {
        // He faces where the ball goes: a receiver led across his back is passed to from
        // the side of the lead, not through the passer.
        const engine::Vector2 destination = get_targeted_pass_destination(target);
        turn_heading_toward(destination);
        pass(destination, target);
    }
    // Reached only when the ball was really played, so a passer who lost it gets neither the run
    // nor the immunity.
    apply_one_two_run();
}

// Only the x offset follows the heading: facing left mirrors it to his left side, while the y
// offset stays the same.
engine::Vector2 PlayerStatePassing::get_feet_position() const {
    const Player* owner = player.get();
    return owner->get_position() + engine::Vector2{owner->heading.x * FEET_OFFSET.x, FEET_OFFSET.y};
}

// Flips the heading instead of aiming it at the point: a passer heading (1, 0) with the point to
// his left ends up at (-1, 0), however high or low the point lies.
void PlayerStatePassing::turn_heading_toward(const engine::Vector2& point) {
    Player* owner = player.get();
    const engine::Vector2 direction = owner->get_position().direction_to(point);
    if (sign_of(owner->heading.x) != sign_of(direction.x)) owner->heading = owner->heading * -1.0;
}

// The lead assumes the receiver keeps his present velocity for TARGET_LEAD_SEC seconds; one who
// stands still is passed to exactly where he is.
engine::Vector2 PlayerStatePassing::get_targeted_pass_destination(const Player* pass_target) const {
    // A special pass finds the receiver where he stands; an ordinary one leads him.
    if (is_special_targeted_pass()) return pass_target->get_position();
    return pass_target->get_position() + pass_target->get_velocity() * TARGET_LEAD_SEC;
}

bool PlayerStatePassing::is_special_targeted_pass() const {
    const auto& command = state_data.pass_command;
    return command && command->is_special &&
           (command->base_action == CommandResource::ACTION_PASS ||
            command->base_action == CommandResource::ACTION_ONE_TWO);
}

// All four keys are always written, so values nobody set reach the resolver as -1. The command may
// be null here.
PassRouteResolver::Profile PlayerStatePassing::build_route_profile() const {
    engine::Dictionary overrides;
    overrides.set(command_context::ROUTE_LOCK_DURATION_MS,
                  engine::Variant(int64_t(state_data.pass_route_lock_duration_ms)));
    overrides.set(command_context::ROUTE_SPEED_MULTIPLIER,
                  engine::Variant(state_data.pass_route_speed_multiplier));
    overrides.set(command_context::ROUTE_CUT_DIFFICULTY,
                  engine::Variant(state_data.pass_route_cut_difficulty));
    overrides.set(command_context::ROUTE_HEIGHT_VELOCITY,
                  engine::Variant(state_data.pass_route_height_velocity));
    return pass_route_resolver->build_profile(state_data.pass_command.get(), overrides);
}

// Any other command, or none, leaves the passer without a run. With no target goal the direction
// stays zero.
void PlayerStatePassing::apply_one_two_run() {
    Player* owner = player.get();
    const auto& command = state_data.pass_command;
    if (owner == nullptr || !command || command->base_action != CommandResource::ACTION_ONE_TWO) {
        return;
    }
    engine::Vector2 direction;
    if (const Goal* goal = target_goal.get()) {
        direction = owner->get_global_position().direction_to(goal->get_center_target_position());
    }
    owner->start_command_run(direction, get_one_two_run_duration_ms(),
                             get_one_two_run_speed_multiplier());
    // Taking the later time keeps a longer immunity he already has: at 4000 with 600 ms to add, an
    // end at 5000 stays, while an end at 4200 moves to 4600.
    owner->duel_immunity_until = std::max(owner->duel_immunity_until,
                                          engine::Clock::play_msec() + get_one_two_immunity_ms());
}

int64_t PlayerStatePassing::get_one_two_run_duration_ms() const {
    const auto& command = state_data.pass_command;
    return command && command->one_two_run_duration_ms > 0 ? command->one_two_run_duration_ms : 0;
}

// A missing command or a value of zero or less means normal speed, 1.0. Small positive values are
// raised to 0.1, so 0.05 becomes 0.1 and the run never stalls.
double PlayerStatePassing::get_one_two_run_speed_multiplier() const {
    const auto& command = state_data.pass_command;
    if (!command || command->one_two_run_speed_multiplier <= 0.0) return 1.0;
    return std::max(0.1, command->one_two_run_speed_multiplier);
}

int64_t PlayerStatePassing::get_one_two_immunity_ms() const {
    const auto& command = state_data.pass_command;
    return command && command->one_two_immunity_ms > 0 ? command->one_two_immunity_ms : 0;
}

// Picks the closest other player of the same country among the bodies in the view area. Squared
// distances give the same order as real ones without a square root, and on a tie the first one
// found stays. Null means nobody is in view, and the pass then goes into space.
Player* PlayerStatePassing::find_teammate_in_view() const {
    const Player* owner = player.get();
    const engine::Area* view = teammate_detection_area.get();
    if (owner == nullptr || view == nullptr) return nullptr;
    Player* nearest = nullptr;
    double nearest_distance = std::numeric_limits<double>::infinity();
    for (engine::CollisionObject* body : view->get_overlapping_bodies()) {
        auto* mate = dynamic_cast<Player*>(body);
        if (mate == nullptr || mate == owner || mate->country != owner->country) continue;
        const double distance = owner->get_position().distance_squared_to(mate->get_position());
        if (distance < nearest_distance) {
            nearest = mate;
            nearest_distance = distance;
        }
    }
    return nearest;
}

}  // namespace game
