/*
 * Owns the ball's movement values, its current state node and the context of the shot in flight.
 * The entry points (shot, pass, tumble, kickoff reset) first set velocity, carrier and shot fields
 * and then call `switch_state`, which hands them to a fresh state; events go out after that. A
 * state can ask for its own successor through a signal that leads back to `switch_state`. Other
 * code queries the shot context to settle keeper, block and goal outcomes, and `shot_context_id`
 * tells one shot from the next.
 */
#include "game/scenes/ball/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animation_player.h"
#include "engine/physics/area.h"
#include "engine/physics/circle_shape.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/ray_cast.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball_states/ball_state.h"
#include "game/scenes/ball/ball_states/ball_state_factory.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/pass_route_resolver.h"
#include "game/systems/command/shot_outcome_keys.h"

namespace game {

namespace {
constexpr const char* STATE_NODE_NAME = "BallStateMachine";
constexpr int ROLL_FRAME_COUNT = 4;

double sign_of(double value) {
    return value > 0.0 ? 1.0 : value < 0.0 ? -1.0 : 0.0;
}
}  // namespace

Ball::Ball()
    : engine::KinematicBody("Ball"),
      state_factory(std::make_unique<BallStateFactory>()),
      pass_route_resolver(std::make_shared<PassRouteResolver>()) {
    set_collision_layer(BALL_LAYER);
    set_collision_mask(BALL_MASK);
    // The scene must come first: the animations capture the sprite and are added to the player
    // that it creates.
    build_scene();
    build_animations();
}

Ball::~Ball() = default;

void Ball::build_scene() {
    make_child<engine::CollisionShape>(std::make_shared<engine::CircleShape>(BODY_RADIUS),
                                       "BallCollider");
    animation_player = make_child<engine::AnimationPlayer>("AnimationPlayer");

    ball_sprite = make_child<engine::Sprite>("BallSprite");
    ball_sprite->set_texture(engine::TextureCache::singleton().get(SPRITE_PATH));
    ball_sprite->set_hframes(SPRITE_HFRAMES);

    auto make_area = [this](const char* name, double radius) {
        auto* area = make_child<engine::Area>(name);
        // With no layer of their own, the areas detect players but are not themselves found
        // through a layer mask.
        area->set_collision_layer(0);
        area->set_collision_mask(PLAYER_LAYER);
        area->make_child<engine::CollisionShape>(std::make_shared<engine::CircleShape>(radius));
        return area;
    };
    player_detection_area = make_area("PlayerDetectionArea", PLAYER_DETECTION_RADIUS);
    player_proximity_area = make_area("PlayerProximityArea", PLAYER_PROXIMITY_RADIUS);

    scoring_raycast = make_child<engine::RayCast>("ScoringRaycast");
    scoring_raycast->set_collision_mask(SCORING_AREA_LAYER);
    scoring_raycast->set_collide_with_areas(true);
    // Only areas count, so a body standing in the way does not hide the scoring area behind it.
    scoring_raycast->set_collide_with_bodies(false);
    scoring_raycast->set_target_position({SCORING_RAY_LENGTH, 0.0});

    shot_particles = make_child<engine::Particles>("ShotParticles");
    shot_particles->set_emitting(false);
    shot_particles->set_amount(12);
    shot_particles->set_lifetime(0.3);
    shot_particles->set_initial_velocity(2.0, 6.0);
    shot_particles->set_particle_size(1.0);
}

void Ball::build_animations() {
    engine::Sprite* sprite = ball_sprite;
    engine::Animation idle(ROLL_FRAME_SEC, true);
    const size_t idle_track =
        idle.add_value_track([sprite](int frame) { sprite->set_frame(frame); });
    idle.add_value_key(idle_track, 0.0, 0);
    animation_player->add_animation("idle", std::move(idle));

    // Four steps long, so the last frame, keyed at three steps, is also shown for a full step.
    engine::Animation roll(ROLL_FRAME_SEC * ROLL_FRAME_COUNT, true);
    const size_t roll_track =
        roll.add_value_track([sprite](int frame) { sprite->set_frame(frame); });
    for (int frame = 0; frame < ROLL_FRAME_COUNT; ++frame)
        roll.add_value_key(roll_track, ROLL_FRAME_SEC * frame, frame);
    animation_player->add_animation("roll", std::move(roll));
}

void Ball::enter_tree() {
    // A ball that enters the tree again must not connect twice, or each handler would run twice
    // per event.
    if (!connected_events_) {
        connected_events_ = true;
        if (GameEvents* events = GameEvents::instance()) {
            events->team_reset.connect(this, &Ball::reset_for_kickoff);
            events->kickoff_started.connect(this, &Ball::on_kickoff_started);
        }
    }
    // Kickoff and reset return to the position held at this moment, so the ball has to be placed
    // before it enters the tree.
    spawn_position = get_position();
    switch_state(State::FREEFORM);
}

void Ball::process(double /*delta*/) {
    // Height exists only in the picture: at height 10 the sprite sits 10 units up while the body
    // stays at its ground position, which collisions and goal tests use.
    ball_sprite->set_position({0.0, -height});
    aim_scoring_raycast();
}

void Ball::aim_scoring_raycast() {
    // A resting ball has no direction, so the ray keeps its last aim.
    if (velocity.x == 0.0 && velocity.y == 0.0) return;
    scoring_raycast->set_target_position(velocity.normalized() * SCORING_RAY_LENGTH);
}

// State switching ---------------------------------------------------------------------------

BallState* Ball::get_current_state() const {
    return current_state.get();
}

// Makes the new state current at once but adds its node to the tree later. `carrier` must be right
// before the call, since it is passed to the state's setup.
void Ball::switch_state(State state, const BallStateData& data) {
    // Gaining the ball ends the shot, and this happens before setup so that the new state starts
    // without the old context.
    if (state == State::CARRIED && has_shot_context()) clear_shot_context();
    if (BallState* old_state = current_state.get()) {
        // The request may come from the old state's own signal, so it is queued for deletion
        // instead of being deleted while its code runs. A state without a parent is not queued
        // here.
        if (old_state->get_parent() != nullptr) old_state->queue_free();
    }
    std::unique_ptr<BallState> fresh = state_factory->get_fresh_state(state);
    BallState* raw = fresh.get();
    raw->setup(this, data, player_detection_area, carrier.get(), animation_player, ball_sprite,
               shot_particles);
    raw->state_transition_requested.connect(this, &Ball::switch_state);
    raw->set_name(STATE_NODE_NAME);
    current_state = raw;
    current_state_id = state;
    // Runs after `current_state` and `current_state_id` are set, so whatever the keeper's handling
    // asks of the ball already sees CARRIED.
    if (state == State::CARRIED) {
        // A goalkeeper who gains the ball is offered to human control.
        Player* keeper = carrier.get();
        if (keeper != nullptr && keeper->is_active_for_play() &&
            keeper->role == Player::Role::GOALIE)
            keeper->ensure_human_control_for_possession();
    }
    free_stale_states(raw);
    state_handover_.hold(std::move(fresh));
    // `raw` is fixed now, but `current_state` is read when the deferred call runs. After two
    // switches in a row the first call can therefore find a newer state than its own.
    call_deferred([this, raw] { state_handover_.hand_over(*this, raw, current_state); });
}

void Ball::free_stale_states(const BallState* keep) {
    // Catches state nodes that are neither the new one nor already on their way out, so that old
    // states do not go on acting beside it.
    for (engine::Node* child : get_children()) {
        auto* state = dynamic_cast<BallState*>(child);
        if (state == nullptr || state == keep || state->is_queued_for_deletion()) continue;
        state->queue_free();
    }
}

engine::Dictionary Ball::get_command_actor_data_of(Player* player) {
    return player != nullptr ? player->get_command_actor_data() : engine::Dictionary();
}

// Entry points ------------------------------------------------------------------------------

void Ball::shoot(engine::Vector2 shot_velocity, Player* attacker, CommandPtr command,
                 Goal* target_goal, engine::Vector2 target_position, const std::string& target_lane,
                 const engine::Dictionary& actor_data) {
    // Raised before anything else, so the state data and the event below both carry the new shot's
    // id.
    ++shot_context_id;
    // A command can slow a shot only down to the minimum multiplier; a shot without a command
    // keeps its speed.
    const double multiplier =
        command ? std::max(MIN_SHOT_SPEED_MULTIPLIER, command->shot_speed_multiplier) : 1.0;
    velocity = shot_velocity * multiplier;
    // Aimed at once, because the next `process` call may come after the first goal test.
    aim_scoring_raycast();
    carrier = nullptr;
    // Exceptions of an earlier shot go first, or its bodies would stay passable. The attacker is
    // then added so the ball does not hit its own shooter on leaving.
    remove_shot_collision_exceptions();
    ignore_collision_for_current_shot(attacker);
    shot_attacker = attacker;
    // Data given by the caller wins and is copied, so it stays as it was at the moment of the
    // shot; otherwise it is taken from the attacker.
    if (!actor_data.empty()) {
        shot_actor_data = actor_data.duplicate(true);
    } else {
        shot_actor_data =
            attacker != nullptr ? get_command_actor_data_of(attacker) : engine::Dictionary();
    }
    shot_command = command;
    // A negative height means that the command sets none; 0.0 is a real value and is kept.
    shot_route_height =
        command && command->shot_height >= 0.0 ? command->shot_height : DEFAULT_SHOT_HEIGHT;
    shot_keeper_pressure_bonus = command ? command->shot_keeper_pressure_bonus : 0.0;
    shot_keeper_position_error_bonus = command ? command->shot_keeper_position_error_bonus : 0.0;
    shot_target_goal = target_goal;
    shot_target_position = target_position;
    shot_target_lane = target_lane;
    // `clear_shot_context` is not called here, so flags left true by an earlier shot have to be
    // reset by hand.
    shot_attempt_resolved = false;
    shot_keeper_resolved = false;
    shot_block_resolved = false;
    switch_state(State::SHOT, BallStateData::build().set_shot_context(
                                  attacker, command, target_goal, target_position, target_lane,
                                  shot_context_id));
    // Sent after the switch, so listeners find the ball in SHOT with its context complete.
    if (GameEvents* events = GameEvents::instance()) {
        events->command_shot_attempt_started.emit(shot_attacker.get(), shot_command, this,
                                                  shot_target_goal.get(), shot_context_id);
    }
}

void Ball::pass_to(engine::Vector2 destination, int64_t lock_duration,
                   const std::string& route_owner_country, Player* route_target,
                   double route_speed_multiplier, double route_cut_difficulty,
                   double route_height_velocity, CommandPtr route_command, Player* route_source,
                   double route_min_capture_progress) {
    // Only an open attempt is dropped; once it is resolved, this test is false and the context
    // stays.
    if (has_active_shot_attempt()) clear_shot_context();
    const engine::Vector2 origin = get_position();
    const PassRouteResolver::Flight flight = pass_route_resolver->resolve_flight(
        origin, destination, friction_ground, route_speed_multiplier, route_height_velocity,
        friction_air);
    velocity = flight.velocity;
    const engine::Vector2 resolved_destination = flight.resolved_destination;
    // A pass cut short to the longest range reaches nobody in particular.
    Player* target = flight.distance_was_capped ? nullptr : route_target;
    // When the flight sets no vertical speed, the ball keeps the one it has.
    if (flight.height_velocity_set) height_velocity = flight.height_velocity;
    carrier = nullptr;
    BallStateData data = BallStateData::build().set_lock_duration(lock_duration);
    // Without an owner country the pass is a plain kick: the state gets no route, and no event
    // follows.
    if (!route_owner_country.empty()) {
        // The control scheme is stored as it is at the kick, so a later change of control does not
        // alter the route. Without a source player it counts as CPU.
        data.set_pass_route(
            route_owner_country, target, route_cut_difficulty, route_command, route_source,
            route_source != nullptr ? route_source->control_scheme : ControlScheme::CPU, origin,
            resolved_destination, route_min_capture_progress);
    }
    switch_state(State::FREEFORM, data);
    if (route_owner_country.empty()) return;
    if (GameEvents* events = GameEvents::instance()) {
        events->command_pass_route_started.emit(this, route_owner_country, target, route_command,
                                                resolved_destination, route_cut_difficulty,
                                                height_velocity);
    }
}

void Ball::tumble(engine::Vector2 tumble_velocity, const std::string& rebound_owner_country,
                  CommandPtr rebound_command, const std::string& last_touch_country) {
    // Broader than the test in `pass_to`: a shot already resolved is cleared as well.
    if (has_shot_context()) clear_shot_context();
    velocity = tumble_velocity;
    carrier = nullptr;
    height_velocity = TUMBLE_HEIGHT_VELOCITY;
    BallStateData data = BallStateData::build().set_lock_duration(DURATION_TUMBLE_LOCK);
    // Rebound owner and last touch are independent; an empty name leaves that part of the state
    // data at its default.
    if (!rebound_owner_country.empty()) data.set_rebound(rebound_owner_country, rebound_command);
    if (!last_touch_country.empty()) data.set_last_touch_country(last_touch_country);
    switch_state(State::FREEFORM, data);
}

void Ball::on_kickoff_started() {
    // The kick starts from wherever the ball is and aims at a point below the spawn position. With
    // no owner country it is not announced as a pass route.
    pass_to(spawn_position + engine::Vector2{0.0, KICKOFF_PASS_DISTANCE}, 0);
}

void Ball::freeze_after_goal() {
    // Stops movement only: the state, the height and the shot context are left as they are.
    carrier = nullptr;
    velocity = {};
    height_velocity = 0.0;
    shot_particles->set_emitting(false);
}

void Ball::reset_for_kickoff() {
    show();
    carrier = nullptr;
    set_position(spawn_position);
    velocity = {};
    height = 0.0;
    height_velocity = 0.0;
    // Also changes the shot id, so an id kept from before the reset no longer matches.
    clear_shot_context();
    ball_sprite->show();
    // States are given the sprite, particles and animation player to work on, so their changes are
    // undone here before a new state starts.
    ball_sprite->set_scale({1.0, 1.0});
    ball_sprite->set_position({});
    shot_particles->set_emitting(false);
    animation_player->play("idle");
    switch_state(State::FREEFORM);
}

void Ball::set_last_touch_country(const std::string& country) {
    // An empty name would erase the known touch. The value lives in the current state's data, so
    // it is not carried over by itself when the state changes.
    if (country.empty()) return;
    if (BallState* state = current_state.get()) state->state_data.last_touch_country = country;
}

// Shot context ------------------------------------------------------------------------------

engine::Dictionary Ball::get_shot_actor_data(Player* fallback_attacker) const {
    // The data saved at the shot wins over the fallback's present data, and a copy is returned so
    // callers cannot alter the saved one.
    if (!shot_actor_data.empty()) return shot_actor_data.duplicate(true);
    if (fallback_attacker != nullptr) return get_command_actor_data_of(fallback_attacker);
    return engine::Dictionary();
}

bool Ball::has_active_shot_attempt() const {
    // Needs both an attacker and a goal: a shot without a target goal never counts as an open
    // attempt and so cannot be resolved.
    return shot_attacker && shot_target_goal && !shot_attempt_resolved;
}

bool Ball::has_pending_keeper_encounter() const {
    // Keeper and block have separate flags, so one encounter can be settled while the other is
    // still pending. Both apply only in the SHOT state.
    return current_state_id == State::SHOT && current_state && !shot_keeper_resolved &&
           shot_attacker && shot_target_goal;
}

bool Ball::has_pending_shot_block() const {
    return current_state_id == State::SHOT && current_state && !shot_block_resolved &&
           shot_attacker && shot_target_goal;
}

bool Ball::has_shot_context() const {
    // True for any trace of a shot, even a resolved one, which makes it wider than
    // `has_active_shot_attempt`. The id is left out because it stays nonzero after clearing.
    return shot_attacker || !shot_actor_data.empty() || shot_command || shot_target_goal ||
           has_shot_target_position() || !shot_target_lane.empty() || shot_attempt_resolved ||
           shot_keeper_resolved || shot_block_resolved || !shot_collision_exceptions.empty();
}

bool Ball::resolve_shot_attempt(const std::string& outcome, const engine::Dictionary& detail) {
    // The first outcome wins: a second call for the same shot returns false and announces nothing.
    if (outcome.empty() || !has_active_shot_attempt()) return false;
    // The id is added to a copy, so the caller's dictionary stays unchanged.
    engine::Dictionary payload = detail.duplicate(true);
    payload.set(shot_outcome::SHOT_CONTEXT_ID, engine::Variant(shot_context_id));
    // Marked before the announcement, so a listener that asks again is told no.
    shot_attempt_resolved = true;
    if (GameEvents* events = GameEvents::instance()) {
        events->command_shot_attempt_resolved.emit(shot_attacker.get(), shot_command, this, outcome,
                                                   payload);
    }
    return true;
}

void Ball::remove_shot_collision_exceptions() {
    for (const auto& body : shot_collision_exceptions) {
        // A body may be gone by now; its entry then yields null and is skipped, and the list is
        // emptied either way.
        if (engine::CollisionObject* object = body.get()) remove_collision_exception_with(object);
    }
    shot_collision_exceptions.clear();
}

void Ball::clear_shot_context() {
    remove_shot_collision_exceptions();
    shot_attacker = nullptr;
    shot_actor_data = engine::Dictionary();
    shot_command = nullptr;
    shot_target_goal = nullptr;
    shot_target_lane.clear();
    shot_target_position = BallStateData::NO_POINT;
    shot_route_height = DEFAULT_SHOT_HEIGHT;
    shot_keeper_pressure_bonus = 0.0;
    shot_keeper_position_error_bonus = 0.0;
    shot_attempt_resolved = false;
    shot_keeper_resolved = false;
    shot_block_resolved = false;
    // The id moves on when a shot ends as well as when one starts: shot 7 cleared gives 8, and the
    // next shot is 9. Work that still holds 7 can tell that its shot is over.
    ++shot_context_id;
}

void Ball::ignore_collision_for_current_shot(engine::CollisionObject* collision_object) {
    if (collision_object == nullptr) return;
    // Each body is listed once, so adding and removing exceptions stay paired.
    for (const auto& body : shot_collision_exceptions) {
        if (body.get() == collision_object) return;
    }
    shot_collision_exceptions.emplace_back(collision_object);
    add_collision_exception_with(collision_object);
}

// Air play ----------------------------------------------------------------------------------

bool Ball::can_air_interact() const {
    const BallState* state = current_state.get();
    return state != nullptr && state->can_air_interact();
}

bool Ball::can_air_connect(double air_connect_min_height, double air_connect_max_height) const {
    return height >= air_connect_min_height && height <= air_connect_max_height;
}

bool Ball::can_start_aerial_duel() const {
    // The height band is inclusive at both ends. The speed test turns away a ball that climbs
    // faster than the tolerance, even inside the band.
    return can_air_interact() && can_air_connect(AERIAL_DUEL_MIN_HEIGHT, AERIAL_DUEL_MAX_HEIGHT) &&
           height_velocity <= AERIAL_DUEL_RISING_TOLERANCE;
}

// Goal tests --------------------------------------------------------------------------------

bool Ball::has_crossed_goal_line(const Goal* goal) const {
    if (goal == nullptr) return false;
    const double line_x = goal->get_goal_line_x();
    const double x = get_global_position().x;
    const GameManager* manager = GameManager::instance();
    const Match* match = manager != nullptr ? manager->current_match.get() : nullptr;
    // The home goal is crossed towards smaller x, the away goal towards larger x, and the whole
    // radius must be past the line. With a radius of 3 and a home line at 20, x must be 17 or
    // less.
    if (match != nullptr && goal->country == match->country_home)
        return x + GOAL_LINE_CROSSING_RADIUS <= line_x;
    if (match != nullptr && goal->country == match->country_away)
        return x - GOAL_LINE_CROSSING_RADIUS >= line_x;
    // Without a matching team the side is judged from where the ball came from: the attacker's x
    // if known, else one unit back along its motion. Moving right at x 100 gives 99, so a line at
    // 99.5, just passed, still counts as lying to the right.
    double reference_x = x - sign_of(velocity.x);
    if (const Player* attacker = shot_attacker.get())
        reference_x = attacker->get_global_position().x;
    if (line_x < reference_x) return x + GOAL_LINE_CROSSING_RADIUS <= line_x;
    return x - GOAL_LINE_CROSSING_RADIUS >= line_x;
}

bool Ball::is_inside_goal_mouth_y(const Goal* goal, double y) {
    if (goal == nullptr) return false;
    const double top_y = goal->get_top_target_position().y;
    const double bottom_y = goal->get_bottom_target_position().y;
    // The two target points may come in either order; y grows downwards, so the smaller one is the
    // top.
    const double top = std::min(top_y, bottom_y);
    const double bottom = std::max(top_y, bottom_y);
    return top - GOAL_MOUTH_VERTICAL_MARGIN <= y && y <= bottom + GOAL_MOUTH_VERTICAL_MARGIN;
}

double Ball::get_shot_scoring_reference_x(const Goal* goal) const {
    return goal != nullptr ? goal->get_center_target_position().x : 0.0;
}

bool Ball::has_reached_shot_scoring_window(const Goal* goal) const {
    if (goal == nullptr) return false;
    const engine::Vector2 position = get_global_position();
    // Being near the aimed point is enough by itself, with no check of the goal mouth.
    if (has_shot_target_position() &&
        position.distance_to(shot_target_position) <= SHOT_SCORING_WINDOW_RADIUS)
        return true;
    const bool inside_mouth = is_inside_goal_mouth_y(goal, position.y);
    // Measured from the x of the goal's centre target on either side, so a ball can qualify
    // shortly before it reaches the line.
    if (inside_mouth &&
        std::abs(position.x - get_shot_scoring_reference_x(goal)) <= SHOT_GOAL_LINE_WINDOW_DISTANCE)
        return true;
    return inside_mouth && has_crossed_goal_line(goal);
}

bool Ball::is_shot_intended_for_scoring_area(const engine::Area* scoring_area) {
    const Goal* goal = shot_target_goal.get();
    // The shortcuts below hold only for the area of the goal this shot was aimed at; any other
    // area is left to the ray.
    if (goal != nullptr && scoring_area != nullptr && goal->get_scoring_area() == scoring_area) {
        if (has_shot_target_position()) return true;
        if (velocity.x != 0.0 || velocity.y != 0.0) {
            const engine::Vector2 to_goal =
                get_global_position().direction_to(goal->get_center_target_position());
            // The dot product is 1 when heading straight at the goal centre and 0 when moving at
            // right angles to it.
            if (velocity.normalized().dot(to_goal) > SHOT_HEADING_MIN_DOT) return true;
        }
    }
    // The ray is aimed and updated now, since its stored result may belong to an earlier position
    // or direction. The area must be what the ray reports hitting, not merely lie along its path.
    aim_scoring_raycast();
    scoring_raycast->force_raycast_update();
    return scoring_area != nullptr && scoring_raycast->get_collider() == scoring_area;
}

int Ball::get_proximity_teammates_count(const std::string& country) const {
    int count = 0;
    // Everyone of that country inside the area counts, including the carrier if he is there.
    for (engine::CollisionObject* body : player_proximity_area->get_overlapping_bodies()) {
        const auto* player = dynamic_cast<const Player*>(body);
        if (player != nullptr && player->country == country) ++count;
    }
    return count;
}

void Ball::enter_goal_scoring(Goal* goal) {
    if (goal == nullptr) return;
    // When set, this hook replaces the goal's own handling entirely; the two never both run.
    if (goal_scoring_entry) {
        goal_scoring_entry(*goal, *this);
    } else {
        goal->on_ball_enter_scoring_area(this);
    }
}

}  // namespace game
