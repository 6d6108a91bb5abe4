/*
 * Runs the knockdown by the clock, not by landing: entering throws the player up and frees a ball
 * he still holds, each frame slows his slide, and after the set time he goes to recovering.
 * Leaving puts him back on the ground, because he may still be in the air when the time is up or
 * another state cuts in.
 */
#include "game/scenes/characters/character_states/player_state_hurt.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/area.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void PlayerStateHurt::enter_tree() {
    play_animation("hurt");
    time_start_hurt = engine::Clock::play_msec();
    if (engine::Area* area = tackle_damage_emitter_area.get()) area->set_monitoring(false);
    Player* owner = player.get();
    if (owner == nullptr) return;
    owner->height_velocity = HURT_HEIGHT_VELOCITY;
    owner->height = 0.1;
    // Being knocked down normally let the ball go already; if not, it tumbles away now.
    Ball* match_ball = ball.get();
    if (match_ball == nullptr || !owner->has_ball()) return;
    match_ball->tumble(state_data.hurt_direction * BALL_TUMBLE_SPEED);
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::HURT);
    if (GameEvents* events = GameEvents::instance()) {
        events->impact_received.emit(owner->get_position(), false);
    }
}

void PlayerStateHurt::exit_tree() {
    if (Player* owner = player.get()) {
        owner->height = 0.0;
        owner->height_velocity = 0.0;
    }
}

void PlayerStateHurt::process(double delta) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    if (engine::Clock::play_msec() - time_start_hurt > DURATION_HURT) {
        transition_state(Player::State::RECOVERING);
        return;
    }
    // Friction shortens the velocity and keeps its direction: at speed 80 and a delta of 0.02 it
    // drops by 0.7 to 79.3. It stops at zero instead of reversing, and the length check avoids
    // dividing by zero.
    const engine::Vector2 velocity = owner->get_velocity();
    const double length = velocity.length();
    if (length > 0.0) {
        owner->set_velocity(velocity * (std::max(0.0, length - AIR_FRICTION * delta) / length));
    }
}

}  // namespace game
