#pragma once
// BallState: the base of the ball's three states. The ball makes a fresh one on every switch,
// sets it up with its parts and a BallStateData, and attaches it at the end of the frame:
// entry work goes in enter_tree(), leaving work in exit_tree(), per-frame work in process().
// A state that is no longer the ball's current one does nothing.
//
// Shared physics: gravity with an optional ground bounce, motion with a bounce off bodies,
// and the rule for bodies a shot passes through.
#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"

namespace engine {
class AnimationPlayer;
class Area;
class CollisionObject;
class Particles;
class Sprite;
}  // namespace engine

namespace game {

class Player;

class BallState : public engine::Node {
public:
    static constexpr double GRAVITY = 10.0;
    // Height units per 1/60 s become units per second.
    static constexpr double HEIGHT_STEPS_PER_SEC = 60.0;

    BallState() : engine::Node("BallState") {}

    void setup(Ball* context_ball, const BallStateData& context_state_data,
               engine::Area* context_player_detection_area, Player* context_carrier,
               engine::AnimationPlayer* context_animation_player, engine::Sprite* context_sprite,
               engine::Particles* context_shot_particles);

    void transition_state(Ball::State new_state,
                          const BallStateData& data = BallStateData::build());
    void set_ball_animation_from_velocity();
    void process_gravity(double delta, double bounciness = 0.0);
    // True when a bounce replaced this state.
    bool move_and_bounce(double delta);
    bool should_ignore_shot_collision(engine::CollisionObject* collider) const;
    virtual bool can_air_interact() const { return false; }
    virtual Ball::State get_state_id() const = 0;

    // The ball's current state is this one.
    bool is_current() const;

    engine::Signal<Ball::State, const BallStateData&> state_transition_requested;

    engine::ObjectRef<Ball> ball;
    BallStateData state_data;
    engine::ObjectRef<engine::Area> player_detection_area;
    engine::ObjectRef<Player> carrier;
    engine::ObjectRef<engine::AnimationPlayer> animation_player;
    engine::ObjectRef<engine::Sprite> sprite;
    engine::ObjectRef<engine::Particles> shot_particles;

protected:
    void play_roll(bool forwards);
    void play_idle();
};

}  // namespace game
