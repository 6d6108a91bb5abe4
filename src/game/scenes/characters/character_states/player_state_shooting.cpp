#include "game/scenes/characters/character_states/player_state_shooting.h"

#include "game/scenes/audio/sound_player.h"

namespace game {

void PlayerStateShooting::enter_tree() {
    // The shooter keeps his run through the kick.
    play_animation("kick");
}

void PlayerStateShooting::on_animation_complete() {
    end_kick();
    shoot_ball();
}

void PlayerStateShooting::shoot_ball() {
    Player* owner = player.get();
    Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr || !owner->has_ball()) return;
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::SHOT);
    const bool aimed = state_data.uses_shot_target_position;
    // An empty actor record makes the ball take the shooter's own figures.
    match_ball->shoot(
        state_data.shot_direction * state_data.shot_power, owner, state_data.shot_command,
        target_goal.get(), aimed ? state_data.shot_target_position : BallStateData::NO_POINT,
        aimed ? state_data.shot_target_lane : std::string(), state_data.shot_actor_data);
}

}  // namespace game
