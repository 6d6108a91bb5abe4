/*
 * Keeps the ball in front of its carrier from frame to frame, with a small sideways wobble as he
 * runs. The frame first reconciles the state's carrier with the ball's, then checks the result,
 * and only then moves the ball. A mismatch that the first step cannot settle makes the check fail,
 * and the ball is released to the free state.
 */
#include "game/scenes/ball/ball_states/ball_state_carried.h"

#include <cmath>

#include "game/scenes/characters/character_states/player_state_hurt.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void BallStateCarried::enter_tree() {
    if (GameEvents* events = GameEvents::instance()) events->ball_possessed.emit(carrier.get());
}

void BallStateCarried::exit_tree() {
    if (GameEvents* events = GameEvents::instance()) events->ball_released.emit();
}

bool BallStateCarried::is_valid_carrier(const Player* player) {
    return player != nullptr && player->is_active_for_play() &&
           dynamic_cast<const PlayerStateHurt*>(player->current_state.get()) == nullptr;
}

bool BallStateCarried::is_carrier_valid() const {
    const Player* player = carrier.get();
    const Ball* owner = ball.get();
    // The last test catches what sync_authoritative_carrier() left unsettled. If the ball now
    // names a hurt player, the state keeps its old carrier, the two differ, and the ball is
    // released.
    return owner != nullptr && is_valid_carrier(player) && owner->carrier.get() == player;
}

void BallStateCarried::sync_authoritative_carrier() {
    Ball* owner = ball.get();
    if (owner == nullptr) return;
    Player* authority = owner->carrier.get();
    if (authority == carrier.get()) return;
    if (authority == nullptr) {
        restore_temporary_carrier_mismatch();
    } else if (is_valid_carrier(authority)) {
        carrier = authority;
    }
}

void BallStateCarried::restore_temporary_carrier_mismatch() {
    Ball* owner = ball.get();
    Player* player = carrier.get();
    if (owner == nullptr || !is_valid_carrier(player) || !player->has_duel_immunity()) return;
    owner->carrier = player;
}

void BallStateCarried::release_stale_carried_ball() {
    Ball* owner = ball.get();
    if (owner == nullptr) return;
    // Cleared before the switch because the free state's nearby claim skips a ball that still has
    // a carrier.
    owner->carrier = nullptr;
    owner->velocity = {};
    owner->height = 0.0;
    owner->height_velocity = 0.0;
    transition_state(Ball::State::FREEFORM);
}

void BallStateCarried::process(double delta) {
    if (!is_current()) return;
    sync_authoritative_carrier();
    if (!is_carrier_valid()) {
        release_stale_carried_ball();
        return;
    }
    Ball* owner = ball.get();
    const Player* player = carrier.get();
    dribble_time += delta;
    double wobble = 0.0;
    const engine::Vector2 carrier_velocity = player->get_velocity();
    if (carrier_velocity.x != 0.0 || carrier_velocity.y != 0.0) {
        // The wobble needs sideways movement, so a player running straight up or down keeps the
        // plain offset.
        if (carrier_velocity.x != 0.0)
            wobble = std::cos(dribble_time * DRIBBLE_FREQUENCY) * DRIBBLE_INTENSITY;
        play_roll(player->heading.x >= 0.0);
    } else {
        play_idle();
    }
    // No bounciness is passed, so a ball taken above the ground comes down and stays at height 0.
    process_gravity(delta);
    // For a standing player at (100, 50) with heading.x = -1 the ball sits at (90, 54). The wobble
    // moves x by up to 3 either way.
    owner->set_global_position(
        player->get_global_position() +
        engine::Vector2{wobble + player->heading.x * OFFSET_FROM_PLAYER.x, OFFSET_FROM_PLAYER.y});
}

}  // namespace game
