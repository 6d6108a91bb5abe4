#pragma once
// PlayerState: the base of the player's fifteen states. The player makes a fresh one on
// every switch, sets it up with its parts and a PlayerStateData, and attaches it at the end
// of the frame: entry work goes in enter_tree(), leaving work in exit_tree(), per-frame work
// in process(). It pauses with the field.
//
// A state asks for the next one with transition_state(); once the player has moved on to
// another state the request is ignored, so a late handler of an old state cannot undo a
// newer switch.
#include <string>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/character_states/player_state_data.h"
#include "game/scenes/characters/player.h"

namespace engine {
class AnimationPlayer;
class Area;
class CollisionObject;
class Node2D;
}  // namespace engine

namespace game {

class AIBehavior;
class Goal;

class PlayerState : public engine::Node {
public:
    PlayerState() = default;

    void setup(Player* context_player, const PlayerStateData& context_data,
               engine::AnimationPlayer* context_animation_player, engine::Node2D* context_ball,
               engine::Area* context_teammate_detection_area,
               engine::Area* context_ball_detection_area, Goal* context_own_goal,
               Goal* context_target_goal, engine::Area* context_tackle_damage_emitter_area,
               AIBehavior* context_ai_behavior);

    void transition_state(Player::State new_state,
                          const PlayerStateData& data = PlayerStateData::build());

    virtual void on_animation_complete() {}
    virtual bool can_carry_ball() const { return false; }
    virtual bool can_pass() const { return false; }
    virtual bool is_ready_for_kickoff() const { return false; }

    // The owner's current state is this one (true without an owner).
    bool is_current() const;

    engine::Signal<Player::State, const PlayerStateData&> state_transition_requested;

    engine::ObjectRef<Player> player;
    PlayerStateData state_data;
    engine::ObjectRef<engine::AnimationPlayer> animation_player;
    // Null when the ball node handed to setup is not the match ball.
    engine::ObjectRef<Ball> ball;
    engine::ObjectRef<engine::Area> teammate_detection_area;
    engine::ObjectRef<engine::Area> ball_detection_area;
    engine::ObjectRef<Goal> own_goal;
    engine::ObjectRef<Goal> target_goal;
    engine::ObjectRef<engine::Area> tackle_damage_emitter_area;
    engine::ObjectRef<AIBehavior> ai_behavior;

protected:
    void play_animation(const std::string& name);
    // A CPU player rests after a kick; a human one plays on at once.
    void end_kick();
    // The aerial strikes: listen for the ball reaching the player while the state lasts.
    void listen_for_ball_contact();
    void stop_listening_for_ball_contact();
    virtual void on_ball_entered(engine::CollisionObject* /*body*/) {}
    // Strikes a ball that enters the player's reach within [min_height, max_height] toward
    // the record's aim point, else a random point of the target goal. `own_power` serves
    // when the record brings no power of its own.
    void strike_air_ball(engine::CollisionObject* body, double min_height, double max_height,
                         double own_power);

private:
    engine::Connection ball_contact_;
};

}  // namespace game
