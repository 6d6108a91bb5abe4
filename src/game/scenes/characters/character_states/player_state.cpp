#include "game/scenes/characters/character_states/player_state.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/area.h"
#include "game/scenes/goal/goal.h"

namespace game {

void PlayerState::setup(Player* context_player, const PlayerStateData& context_data,
                        engine::AnimationPlayer* context_animation_player,
                        engine::Node2D* context_ball, engine::Area* context_teammate_detection_area,
                        engine::Area* context_ball_detection_area, Goal* context_own_goal,
                        Goal* context_target_goal, engine::Area* context_tackle_damage_emitter_area,
                        engine::Node* context_ai_behavior) {
    player = context_player;
    state_data = context_data;
    animation_player = context_animation_player;
    ball = context_ball;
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

}  // namespace game
