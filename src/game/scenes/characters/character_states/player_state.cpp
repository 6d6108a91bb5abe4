/*
 * Gives the states their shared machinery: the parts they work with, the guarded request for the
 * next state, and the strike at a ball in the air. A request leaves as a signal, so a state does
 * not replace itself here. For an aerial strike, a state starts listening for contact, its
 * on_ball_entered() passes the body to strike_air_ball(), and it stops listening when it leaves.
 */
#include "game/scenes/characters/character_states/player_state.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/area.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/characters/ai/ai_behavior.h"
#include "game/scenes/goal/goal.h"

namespace game {

void PlayerState::setup(Player* context_player, const PlayerStateData& context_data,
                        engine::AnimationPlayer* context_animation_player,
                        engine::Node2D* context_ball, engine::Area* context_teammate_detection_area,
                        engine::Area* context_ball_detection_area, Goal* context_own_goal,
                        Goal* context_target_goal, engine::Area* context_tackle_damage_emitter_area,
                        AIBehavior* context_ai_behavior) {
    player = context_player;
    // The record is copied, so the state keeps its own values after the caller's record is gone.
    state_data = context_data;
    animation_player = context_animation_player;
    ball = dynamic_cast<Ball*>(context_ball);
    teammate_detection_area = context_teammate_detection_area;
    ball_detection_area = context_ball_detection_area;
    own_goal = context_own_goal;
    target_goal = context_target_goal;
    tackle_damage_emitter_area = context_tackle_damage_emitter_area;
    ai_behavior = context_ai_behavior;
}

bool PlayerState::is_current() const {
    Player* owner = player.get();
    return owner == nullptr || owner->current_state.get() == this;
}

void PlayerState::transition_state(Player::State new_state, const PlayerStateData& data) {
    // Without a player there is no newer state to protect, so the request still goes out.
    if (player && !is_current()) return;
    state_transition_requested.emit(new_state, data);
}

void PlayerState::play_animation(const std::string& name) {
    if (engine::AnimationPlayer* animations = animation_player.get()) animations->play(name);
}

void PlayerState::end_kick() {
    Player* owner = player.get();
    if (owner == nullptr) return;
    transition_state(owner->control_scheme == Player::ControlScheme::CPU ? Player::State::RECOVERING
                                                                         : Player::State::MOVING);
}

void PlayerState::listen_for_ball_contact() {
    engine::Area* area = ball_detection_area.get();
    if (area == nullptr) return;
    // The connection is kept so that stop_listening_for_ball_contact() can end it; pair each call
    // with one stop.
    ball_contact_ = area->body_entered.connect(
        *this, [this](engine::CollisionObject* body) { on_ball_entered(body); });
}

void PlayerState::stop_listening_for_ball_contact() {
    ball_contact_.disconnect();
}

void PlayerState::strike_air_ball(engine::CollisionObject* body, double min_height,
                                  double max_height, double own_power) {
    Player* owner = player.get();
    auto* contact_ball = dynamic_cast<Ball*>(body);
    // The area reports other bodies too, and the cast filters them out. The check for the current
    // state keeps a replaced state from striking.
    if (owner == nullptr || contact_ball == nullptr || !is_current()) return;
    // A command that chose this strike has shot the ball already.
    if (contact_ball->has_active_shot_attempt()) return;
    if (!contact_ball->can_air_connect(min_height, max_height)) return;
    Goal* goal = target_goal.get();
    const bool aimed = state_data.uses_shot_target_position;
    engine::Vector2 destination;
    if (aimed) {
        destination = state_data.shot_target_position;
    } else if (goal != nullptr) {
        destination = goal->get_random_target_position();
    } else {
        // No goal to aim at: strike on along the heading.
        destination = contact_ball->get_global_position() + owner->heading;
    }
    const engine::Vector2 direction = contact_ball->get_global_position().direction_to(destination);
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::POWERSHOT);
    // Zero or a negative number in the record means no power was given.
    const double power = state_data.shot_power > 0.0 ? state_data.shot_power : own_power;
    // Only an aim taken from the record is passed on as the target. A random or heading-based
    // point shapes the direction alone, and the ball gets NO_POINT.
    contact_ball->shoot(direction * power, owner, state_data.shot_command, goal,
                        aimed ? destination : BallStateData::NO_POINT,
                        aimed ? state_data.shot_target_lane : std::string(),
                        state_data.shot_actor_data);
}

}  // namespace game
