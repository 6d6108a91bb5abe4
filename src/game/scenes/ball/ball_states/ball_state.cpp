/*
 * Gives the ball's states their common tools: pseudo-height physics, planar motion that bounces
 * off bodies, and the choice of animation. A state holds its own references to the ball's parts,
 * but height and velocity live on the ball itself, so they carry over when one state replaces
 * another. A state asks for a switch with transition_state(), which only emits a signal, while a
 * bounce calls the ball's switch_state() directly.
 */
#include "game/scenes/ball/ball_states/ball_state.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/physics_body.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"

namespace game {

void BallState::setup(Ball* context_ball, const BallStateData& context_state_data,
                      engine::Area* context_player_detection_area, Player* context_carrier,
                      engine::AnimationPlayer* context_animation_player,
                      engine::Sprite* context_sprite, engine::Particles* context_shot_particles) {
    ball = context_ball;
    state_data = context_state_data;
    player_detection_area = context_player_detection_area;
    carrier = context_carrier;
    animation_player = context_animation_player;
    sprite = context_sprite;
    shot_particles = context_shot_particles;
}

// Also false once the ball is gone, so a true answer lets the caller use the ball without a null
// test of its own.
bool BallState::is_current() const {
    const Ball* owner = ball.get();
    return owner != nullptr && owner->current_state.get() == this;
}

void BallState::transition_state(Ball::State new_state, const BallStateData& data) {
    state_transition_requested.emit(new_state, data);
}

void BallState::play_idle() {
    if (engine::AnimationPlayer* player = animation_player.get()) player->play("idle");
}

void BallState::play_roll(bool forwards) {
    engine::AnimationPlayer* player = animation_player.get();
    if (player == nullptr) return;
    if (forwards) {
        player->play("roll");
    } else {
        player->play_backwards("roll");
    }
    // The first frame shows in this same frame.
    player->advance(0.0);
}

void BallState::set_ball_animation_from_velocity() {
    const Ball* owner = ball.get();
    if (owner == nullptr) return;
    if (owner->velocity.x == 0.0 && owner->velocity.y == 0.0) {
        play_idle();
    } else {
        // Motion straight up or down the field has x = 0 and so rolls backwards.
        play_roll(owner->velocity.x > 0.0);
    }
}

void BallState::process_gravity(double delta, double bounciness) {
    Ball* owner = ball.get();
    if (owner == nullptr) return;
    // A ball lying on the ground is left alone, but one at height 0 with an upward speed still
    // takes off.
    if (owner->height <= 0.0 && owner->height_velocity <= 0.0) return;
    // With delta = 1/60 a rising speed of 3.0 drops to about 2.83, and the height then grows by
    // that same 2.83.
    owner->height_velocity -= GRAVITY * delta;
    owner->height += owner->height_velocity * delta * HEIGHT_STEPS_PER_SEC;
    if (owner->height < 0.0) {
        owner->height = 0.0;
        // Landing at -2.0 with bounciness 0.8 sends the ball up at 1.6 and cuts its planar speed
        // to 80 percent. With bounciness 0 it stays down and keeps its planar speed.
        if (bounciness > 0.0 && owner->height_velocity < 0.0) {
            owner->height_velocity = -owner->height_velocity * bounciness;
            owner->velocity *= bounciness;
        }
    }
}

bool BallState::move_and_bounce(double delta) {
    Ball* owner = ball.get();
    if (owner == nullptr) return false;
    const auto collision = owner->move_and_collide(owner->velocity * delta);
    if (!collision) return false;
    engine::CollisionObject* collider = collision->get_collider();
    if (should_ignore_shot_collision(collider)) {
        owner->ignore_collision_for_current_shot(collider);
        return false;
    }
    const engine::Vector2 normal = collision->get_normal();
    // Mirrors the velocity about the surface normal, then damps it: (100, 0) against the normal
    // (-1, 0) becomes (-80, 0).
    owner->velocity =
        (owner->velocity - normal * (2.0 * owner->velocity.dot(normal))) * Ball::BOUNCINESS;
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::BOUNCE);
    // A route or a rebound keeps its record through the bounce; anything else starts afresh.
    if (state_data.pass_route_enabled || state_data.rebound_enabled) {
        owner->switch_state(Ball::State::FREEFORM, state_data);
    } else {
        owner->switch_state(Ball::State::FREEFORM);
    }
    return true;
}

bool BallState::should_ignore_shot_collision(engine::CollisionObject* collider) const {
    const Ball* owner = ball.get();
    if (owner == nullptr || get_state_id() != Ball::State::SHOT) return false;
    // A null collider ends here too.
    if (dynamic_cast<engine::PhysicsBody*>(collider) == nullptr) return false;
    if (const auto* player = dynamic_cast<const Player*>(collider)) {
        // A shot passes through a keeper only while his encounter is pending and he guards the
        // goal aimed at. The null test keeps a keeper without a goal from matching a shot without
        // one.
        return player->role == Player::Role::GOALIE && owner->has_pending_keeper_encounter() &&
               player->own_goal.get() != nullptr &&
               player->own_goal.get() == owner->shot_target_goal.get();
    }
    return collider->get_name() == "GoalieHands";
}

}  // namespace game
