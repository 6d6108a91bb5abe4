#pragma once
// Ball: the one ball of a match, a kinematic body moved by code and a child of the field
// container. The field is seen from above, so the ball keeps a pseudo-height with a vertical
// speed of its own: height lifts the drawn sprite and decides what players may do with it.
//
// The ball knows its carrier, its planar velocity and the context of the shot in flight
// (shooter, command, target goal, aim, the keeper and block encounters still ahead of it),
// and runs a three-state machine (carried, free, shot). Motion is the current state's work;
// the ball itself only draws and answers the air-play and goal-line questions others ask.
// Every shot's outcome is announced at most once, on command_shot_attempt_resolved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"
#include "engine/physics/kinematic_body.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/state_handover.h"

namespace engine {
class AnimationPlayer;
class Area;
class CollisionObject;
class Particles;
class RayCast;
class Sprite;
}  // namespace engine

namespace game {

class BallState;
class BallStateFactory;
class CommandResource;
class Goal;
class PassRouteResolver;
class Player;

class Ball : public engine::KinematicBody {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    enum class State { CARRIED, FREEFORM, SHOT };

    static constexpr double BOUNCINESS = 0.8;
    static constexpr double AERIAL_DUEL_MIN_HEIGHT = 5.0;
    static constexpr double AERIAL_DUEL_MAX_HEIGHT = 36.0;
    static constexpr double AERIAL_DUEL_RISING_TOLERANCE = 0.05;
    static constexpr int64_t DURATION_TUMBLE_LOCK = 200;
    static constexpr int64_t DURATION_PASS_LOCK = 500;
    static constexpr double KICKOFF_PASS_DISTANCE = 30.0;
    static constexpr double DEFAULT_SHOT_HEIGHT = 5.0;
    static constexpr double GOAL_LINE_CROSSING_RADIUS = 5.0;
    static constexpr double SHOT_SCORING_WINDOW_RADIUS = 12.0;
    static constexpr double SHOT_GOAL_LINE_WINDOW_DISTANCE = 24.0;
    static constexpr double GOAL_MOUTH_VERTICAL_MARGIN = 8.0;
    static constexpr double TUMBLE_HEIGHT_VELOCITY = 3.0;
    // A shot is aimed at the goal when its heading is this close to the line to the goal.
    static constexpr double SHOT_HEADING_MIN_DOT = 0.72;
    static constexpr double MIN_SHOT_SPEED_MULTIPLIER = 0.1;

    // Tuning of the ball scene.
    static constexpr double FRICTION_AIR = 35.0;
    static constexpr double FRICTION_GROUND = 250.0;
    static constexpr double BODY_RADIUS = 3.0;
    static constexpr double PLAYER_DETECTION_RADIUS = 10.0;
    static constexpr double PLAYER_PROXIMITY_RADIUS = 60.0;
    static constexpr double SCORING_RAY_LENGTH = 400.0;
    static constexpr double ROLL_FRAME_SEC = 0.1;
    static constexpr int SPRITE_HFRAMES = 4;
    static constexpr const char* SPRITE_PATH = "assets/art/ball/soccer-ball.png";
    // The ball is on layer 1 and stops at players (layer 2) and goalkeeper hands (layer 1).
    static constexpr uint32_t BALL_LAYER = 1;
    static constexpr uint32_t BALL_MASK = 1 | 2;
    static constexpr uint32_t PLAYER_LAYER = 2;
    // Goals' scoring areas are on layer 1.
    static constexpr uint32_t SCORING_AREA_LAYER = 1;

    Ball();
    ~Ball() override;

    // Entry points.
    void switch_state(State state, const BallStateData& data = BallStateData::build());
    void shoot(engine::Vector2 shot_velocity, Player* attacker = nullptr,
               CommandPtr command = nullptr, Goal* target_goal = nullptr,
               engine::Vector2 target_position = BallStateData::NO_POINT,
               const std::string& target_lane = "",
               const engine::Dictionary& actor_data = engine::Dictionary());
    void pass_to(engine::Vector2 destination, int64_t lock_duration = DURATION_PASS_LOCK,
                 const std::string& route_owner_country = "", Player* route_target = nullptr,
                 double route_speed_multiplier = 1.0, double route_cut_difficulty = 0.0,
                 double route_height_velocity = -1.0, CommandPtr route_command = nullptr,
                 Player* route_source = nullptr, double route_min_capture_progress = 0.0);
    void tumble(engine::Vector2 tumble_velocity, const std::string& rebound_owner_country = "",
                CommandPtr rebound_command = nullptr, const std::string& last_touch_country = "");
    void stop() { velocity = {}; }
    void freeze_after_goal();
    void reset_for_kickoff();
    void set_last_touch_country(const std::string& country);

    // Shot context.
    engine::Dictionary get_shot_actor_data(Player* fallback_attacker = nullptr) const;
    bool has_pending_keeper_encounter() const;
    bool has_pending_shot_block() const;
    bool has_shot_target_position() const { return shot_target_position.is_finite(); }
    bool has_active_shot_attempt() const;
    bool has_shot_context() const;
    void mark_keeper_resolved() { shot_keeper_resolved = true; }
    void mark_shot_block_resolved() { shot_block_resolved = true; }
    bool resolve_shot_attempt(const std::string& outcome,
                              const engine::Dictionary& detail = engine::Dictionary());
    void clear_shot_context();
    void ignore_collision_for_current_shot(engine::CollisionObject* collision_object);

    // Air play and goal tests.
    bool can_air_interact() const;
    bool can_start_aerial_duel() const;
    bool can_air_connect(double air_connect_min_height, double air_connect_max_height) const;
    bool is_shot_intended_for_scoring_area(const engine::Area* scoring_area);
    bool is_headed_for_scoring_area(const engine::Area* scoring_area) {
        return is_shot_intended_for_scoring_area(scoring_area);
    }
    bool has_reached_shot_scoring_window(const Goal* goal) const;
    bool has_crossed_goal_line(const Goal* goal) const;
    // Whether a height `y` lies within the goal's mouth, margin included; the field's restart
    // checks ask it too.
    static bool is_inside_goal_mouth_y(const Goal* goal, double y);
    double get_shot_scoring_reference_x(const Goal* goal) const;
    int get_proximity_teammates_count(const std::string& country) const;

    // Hands the ball to the goal's scoring rule (the goal awards, freezes and announces):
    // goal_scoring_entry when one is installed, else the goal's own rule.
    void enter_goal_scoring(Goal* goal);
    std::function<void(Goal&, Ball&)> goal_scoring_entry;

    // The state object that currently answers for the ball (attached at the end of its frame).
    BallState* get_current_state() const;

    // Scene parts.
    engine::AnimationPlayer* animation_player = nullptr;
    engine::Sprite* ball_sprite = nullptr;
    engine::Area* player_detection_area = nullptr;
    engine::Area* player_proximity_area = nullptr;
    engine::RayCast* scoring_raycast = nullptr;
    engine::Particles* shot_particles = nullptr;

    double friction_air = FRICTION_AIR;
    double friction_ground = FRICTION_GROUND;

    // Motion.
    engine::ObjectRef<Player> carrier;
    engine::ObjectRef<BallState> current_state;
    State current_state_id = State::FREEFORM;
    engine::Vector2 velocity;
    double height = 0.0;
    double height_velocity = 0.0;
    engine::Vector2 spawn_position;
    std::unique_ptr<BallStateFactory> state_factory;
    std::shared_ptr<PassRouteResolver> pass_route_resolver;

    // The shot in flight, or the last one until it is cleared.
    engine::ObjectRef<Player> shot_attacker;
    engine::Dictionary shot_actor_data;
    CommandPtr shot_command;
    int64_t shot_context_id = 0;
    double shot_route_height = DEFAULT_SHOT_HEIGHT;
    double shot_keeper_pressure_bonus = 0.0;
    double shot_keeper_position_error_bonus = 0.0;
    engine::ObjectRef<Goal> shot_target_goal;
    engine::Vector2 shot_target_position = BallStateData::NO_POINT;
    std::string shot_target_lane;
    bool shot_attempt_resolved = false;
    bool shot_keeper_resolved = false;
    bool shot_block_resolved = false;
    std::vector<engine::ObjectRef<engine::CollisionObject>> shot_collision_exceptions;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void build_scene();
    void build_animations();
    void aim_scoring_raycast();
    void remove_shot_collision_exceptions();
    void free_stale_states(const BallState* keep);
    void on_kickoff_started();
    // The shooter's command stats, frozen at the kick (empty for no player).
    static engine::Dictionary get_command_actor_data_of(Player* player);

    StateHandover<BallState> state_handover_;
    bool connected_events_ = false;
};

}  // namespace game
