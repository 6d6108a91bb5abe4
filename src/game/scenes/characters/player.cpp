// Player: the core of a player — building his scene and animations, taking his ratings, the play
// time and command-mode test every part reads, entering the tree, the per-frame step, staying on
// the field, heading, switching states, the body-scale formulas (how big he looks, how high he
// jumps, what he gains in the air and on the dribble) and his team's kit palette row, contact,
// being sent off and cards. The other parts live in the player_*.cpp files beside this one.

#include "game/scenes/characters/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/circle_shape.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/rectangle_shape.h"
#include "engine/platform/paths.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/resources/entry_reader.h"
#include "game/resources/player_resource.h"
#include "game/resources/range_report.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/ai/ai_behavior.h"
#include "game/scenes/characters/ai/ai_behavior_factory.h"
#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/characters/character_states/player_state_factory.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

// Seconds each pose stays up; the idle poses last three times as long as those of the other
// animations.
constexpr double IDLE_FRAME_SEC = 0.3;
constexpr double FRAME_SEC = 0.1;
constexpr double BALL_DETECTION_RADIUS = 10.0;
// The view cones reach ahead of the player; mirrored with the heading.
constexpr engine::Vector2 TEAMMATE_VIEW_SIZE{220.0, 160.0};
constexpr engine::Vector2 OPPONENT_VIEW_SIZE{60.0, 40.0};
constexpr engine::Vector2 TACKLE_AREA_SIZE{10.0, 8.0};
constexpr double PERMANENT_DAMAGE_RADIUS = 7.0;
constexpr engine::Vector2 CONTROL_SPRITE_POSITION{0.0, -38.0};
// Areas look for players (layer 2) and the ball (layer 1).
constexpr uint32_t PLAYER_LAYER_BIT = 2;
constexpr uint32_t BALL_LAYER_BIT = 1;

// Animations not named here play once. The names have to match the keys of the animation table,
// since build_animations asks with those keys.
bool is_looping(const std::string& animation) {
    return animation == "idle" || animation == "walk" || animation == "run" ||
           animation == "celebrate" || animation == "mourn";
}

// These kicks end their state when they finish.
bool reports_completion(const std::string& animation) {
    return animation == "kick" || animation == "volley_kick" || animation == "bicycle_kick";
}

}  // namespace

// Without a command mode instance the answer is no, so callers need no null check of their own.
bool Player::is_command_mode_active() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->is_active;
}

int64_t Player::now_msec() {
    return engine::Clock::play_msec();
}

Player::Player()
    : engine::CharacterBody("Player"),
      state_factory(std::make_unique<PlayerStateFactory>()),
      ai_behavior_factory(std::make_unique<AIBehaviorFactory>()) {
    set_collision_layer(ACTIVE_COLLISION_LAYER);
    set_collision_mask(ACTIVE_COLLISION_MASK);
    // The scene comes first: build_animations fills the animation player and binds its tracks to
    // the player sprite, both of which build_scene creates.
    build_scene();
    build_animations();
}

Player::~Player() = default;

// The kind test sorts out nodes that are no physics bodies before the costlier dynamic_cast. Null,
// and a body that is not a player, both give null.
Player* Player::of(engine::Node* node) {
    return node != nullptr && node->has_kind(engine::Node::KIND_PHYSICS_BODY)
               ? dynamic_cast<Player*>(node)
               : nullptr;
}

const Player* Player::of(const engine::Node* node) {
    return of(const_cast<engine::Node*>(node));
}

void Player::setup_ai_behavior() {
    // Entering the tree again (a reparent) keeps the behaviour it has.
    if (current_ai_behavior) return;
    // The behaviour is chosen by role, so initialize must have set the role before the player
    // enters the tree. It is given its player, ball and areas before it becomes a child, so it
    // already has them when it joins the tree.
    std::unique_ptr<AIBehavior> behavior = ai_behavior_factory->get_ai_behavior(role);
    behavior->setup(this, get_ball(), opponent_detection_area, teammate_detection_area);
    behavior->set_name(AIBehavior::NODE_NAME);
    current_ai_behavior = add_child(std::move(behavior));
}

// Builds what every player needs whatever his role, because the constructor runs before the role
// is known. Parts that depend on the role start switched off here, and enter_tree turns them on
// for a goalkeeper.
void Player::build_scene() {
    animation_player = make_child<engine::AnimationPlayer>("AnimationPlayer");

    shadow_sprite = make_child<engine::Sprite>("PlayerShadow");
    shadow_sprite->set_texture(engine::TextureCache::singleton().get(SHADOW_PATH));
    shadow_sprite->set_z_index(-1);

    player_sprite = make_child<engine::Sprite>("PlayerSprite");
    player_sprite->set_centered(false);
    player_sprite->set_offset(HAIR_SPRITE_OFFSET);
    player_sprite->set_hframes(SPRITE_HFRAMES);
    player_sprite->set_vframes(SPRITE_VFRAMES);

    control_sprite = make_child<engine::Sprite>("ControlSprite");
    control_sprite->set_position(CONTROL_SPRITE_POSITION);
    control_sprite->set_z_index(28);

    body_collider = make_child<engine::CollisionShape>(
        std::make_shared<engine::CircleShape>(BODY_RADIUS), "BodyCollider");

    goalie_hands = make_child<engine::KinematicBody>("GoalieHands");
    // On the players' layer: the ball stops at the hands, while other players pass them as
    // they pass each other's bodies. On the ball's layer they were a wall that players running
    // head-on at a loose ball behind a standing keeper could never get round.
    goalie_hands->set_collision_layer(PLAYER_LAYER_BIT);
    // The hands look for nothing themselves; other bodies have to find them through their layer.
    goalie_hands->set_collision_mask(0);
    goalie_hands_collider = goalie_hands->make_child<engine::CollisionShape>(
        std::make_shared<engine::RectangleShape>(GOALIE_HANDS_SIZE), "GoalieHandsCollider");
    // Off until enter_tree has seen the role, so only a goalkeeper's hands can stop a ball.
    goalie_hands_collider->set_disabled(true);
    // The hands sit on a layer that players may collide with, so without this exception a keeper
    // could be blocked by his own hands.
    add_collision_exception_with(goalie_hands);

    // Each area has layer 0, so other areas and bodies cannot detect it, and a mask that names
    // what it looks for. The shape is shifted inside the area, which leaves the area's own origin
    // on the player.
    auto make_area = [this](const char* name, std::shared_ptr<engine::Shape> shape,
                            engine::Vector2 at, uint32_t mask) {
        auto* area = make_child<engine::Area>(name);
        area->set_collision_layer(0);
        area->set_collision_mask(mask);
        auto* collider = area->make_child<engine::CollisionShape>(std::move(shape));
        collider->set_position(at);
        return area;
    };
    ball_detection_area =
        make_area("BallDetectionArea", std::make_shared<engine::CircleShape>(BALL_DETECTION_RADIUS),
                  {}, BALL_LAYER_BIT);
    // Shifting the box by half its width puts its near edge on the player: with a width of 220 the
    // centre lies at 110 and the view covers 0 to 220 ahead of him.
    teammate_detection_area = make_area(
        "TeammateDetectionArea", std::make_shared<engine::RectangleShape>(TEAMMATE_VIEW_SIZE),
        {TEAMMATE_VIEW_SIZE.x / 2.0, 0.0}, PLAYER_LAYER_BIT);
    opponent_detection_area = make_area(
        "OpponentDetectionArea", std::make_shared<engine::RectangleShape>(OPPONENT_VIEW_SIZE),
        {OPPONENT_VIEW_SIZE.x / 2.0, 0.0}, PLAYER_LAYER_BIT);
    // Half the width plus the body radius makes the box begin at the edge of the body, so it
    // reaches a full 10 units beyond it.
    tackle_damage_emitter_area = make_area(
        "TackleDamageEmitterArea", std::make_shared<engine::RectangleShape>(TACKLE_AREA_SIZE),
        {TACKLE_AREA_SIZE.x / 2.0 + BODY_RADIUS, 0.0}, PLAYER_LAYER_BIT);
    // Only a tackle switches this on, through PlayerStateTackling, which also switches it off
    // again when it leaves the tree.
    tackle_damage_emitter_area->set_monitoring(false);
    permanent_damage_emitter_area = make_area(
        "PermanentDamageEmitterArea",
        std::make_shared<engine::CircleShape>(PERMANENT_DAMAGE_RADIUS), {}, PLAYER_LAYER_BIT);
    permanent_damage_emitter_area->set_monitoring(false);

    root_particles = make_child<engine::Node2D>("RootParticles");
    run_particles = root_particles->make_child<engine::Particles>("RunParticles");
    run_particles->set_emitting(false);
    run_particles->set_direction({-1.0, 0.0});
    run_particles->set_initial_velocity(10.0, 20.0);
    run_particles->set_lifetime(0.35);
    run_particles->set_amount(6);
    run_particles->set_particle_size(1.0);
}

namespace {
// A frame beyond the sheet draws nothing and one below it freezes the first pose: each is held
// to the sheet, and the table says so once.
void hold_frames_to_sheet(const engine::Variant& table, const std::string& path) {
    // Frames count from 0, so the last valid one is columns times rows minus 1; a sheet of 6 by 4,
    // for example, would allow 0 to 23.
    const entry_reader::Limits sheet{0, Player::SPRITE_HFRAMES * Player::SPRITE_VFRAMES - 1};
    RangeReport held;
    for (const auto& [name, frames_value] : table.as_dictionary()) {
        if (!frames_value.is_array()) continue;
        engine::Array frames = frames_value.as_array();
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i].is_number()) continue;
            const double frame = entry_reader::hold(frames[i].as_real(), sheet, &held,
                                                    name + "[" + std::to_string(i) + "]");
            // Stored back as a whole number with the fraction cut off, so 3.7 becomes frame 3.
            frames[i] = static_cast<int64_t>(frame);
        }
    }
    // The report gathers the held frames of the whole table, so a bad file logs one line here
    // instead of one per frame.
    if (held.count() > 0) engine::log::error(held.line(path));
}
}  // namespace

void Player::build_animations() {
    // Read once per run (per data folder): every player of every match shares the table, and a
    // missing or broken file is reported once, not once per player.
    static std::map<std::string, engine::Variant> tables;
    const std::string path = engine::paths::resolve(ANIMATIONS_PATH);
    auto table = tables.find(path);
    // The checks belong to the first read of a path. Later players find the entry, already held to
    // the sheet, and skip both the parsing and the messages.
    if (table == tables.end()) {
        table = tables.emplace(path, DataLoader::parse_json_file(path)).first;
        for (const auto& [name, frames] : table->second.as_dictionary()) {
            if (frames.as_array().size() == 0)
                engine::log::error("player animation \"" + name + "\" has no frames");
        }
        hold_frames_to_sheet(table->second, path);
    }
    const engine::Variant& parsed = table->second;
    if (!parsed.is_dictionary()) {
        // parse_json_file has said why; the player still draws, standing on frame 0.
        animation_player->add_animation("idle", engine::Animation(FRAME_SEC, true));
        return;
    }
    for (const auto& [name, frames_value] : parsed.as_dictionary()) {
        const engine::Array frames = frames_value.as_array();
        // An animation without frames would have length zero and no pose to show, so it is left
        // out; its name has been logged on the first read.
        if (frames.size() == 0) continue;
        const double frame_sec = name == "idle" ? IDLE_FRAME_SEC : FRAME_SEC;
        // Length is frame time times frame count, and pose i starts at i frame times. Four idle
        // frames give 1.2 s with keys at 0, 0.3, 0.6 and 0.9, so the last pose is shown as long as
        // the others.
        engine::Animation animation(frame_sec * double(frames.size()), is_looping(name));
        engine::Sprite* sprite = player_sprite;
        const size_t track =
            animation.add_value_track([sprite](int frame) { sprite->set_frame(frame); });
        for (size_t i = 0; i < frames.size(); ++i) {
            animation.add_value_key(track, frame_sec * double(i), int(frames.get(i).as_int()));
        }
        if (reports_completion(name)) {
            // The call sits at the very end, after the last pose has had its full time: a kick of
            // five frames reports at 0.5 s. PlayerStateShooting releases the ball on this report,
            // so changing the number of frames also changes when a shot leaves.
            animation.add_method_key(animation.get_length(), *this,
                                     [this] { on_animation_complete(); });
        }
        animation_player->add_animation(name, std::move(animation));
    }
}

// Has to run before the player enters the tree. enter_tree picks the behaviour and the keeper's
// parts from the role, compares the country with the home side, and takes the position set here as
// spawn and formation position.
void Player::initialize(const engine::Vector2& context_position,
                        const engine::Vector2& context_kickoff_position,
                        engine::Node2D* context_ball, Goal* context_own_goal,
                        Goal* context_target_goal, const PlayerResource& context_player_data,
                        const std::string& context_country) {
    set_position(context_position);
    kickoff_position = context_kickoff_position;
    ball = context_ball;
    own_goal = context_own_goal;
    target_goal = context_target_goal;
    speed = context_player_data.speed;
    power = context_player_data.power;
    shot = context_player_data.shot;
    head = context_player_data.head;
    technique = context_player_data.technique;
    defense = context_player_data.defense;
    max_spirit = context_player_data.max_spirit;
    spirit = max_spirit;
    guts_regen_per_sec = context_player_data.guts_regen_per_sec;
    command_ids = context_player_data.command_ids;
    special_move_ids = context_player_data.special_move_ids;
    portrait_path = context_player_data.portrait_path;
    star_rating = context_player_data.star_rating;
    // Held to its range once here, so the body-scale formulas further down can rely on the stored
    // value.
    body_scale = std::clamp(context_player_data.body_scale, BODY_SCALE_MIN, BODY_SCALE_MAX);
    hair_style = context_player_data.hair_style;
    hair_color_hex = context_player_data.hair_color;
    hair_color = parse_hair_color(hair_color_hex);
    role = context_player_data.role;
    role_note = context_player_data.role_note;
    skin_color = context_player_data.skin_color;
    fullname = context_player_data.full_name;
    alias_en = context_player_data.alias_en;
    // He starts out facing the goal he attacks: with the goal at x 20 and the player at x 300 he
    // looks left. Without a target goal he looks right.
    const bool goal_on_left = context_target_goal != nullptr &&
                              context_target_goal->get_global_position().x < context_position.x;
    heading = goal_on_left ? engine::Vector2{-1.0, 0.0} : engine::Vector2{1.0, 0.0};
    country = context_country;
    refresh_name_label_text();
}

// Entering the tree ------------------------------------------------------------------------

void Player::enter_tree() {
    build_name_label();
    build_guts_bar();
    build_hair_sprite();
    apply_body_scale_visuals();
    set_control_texture();
    setup_ai_behavior();
    apply_kit_texture();
    const bool goalie = role == Role::GOALIE;
    // A goalkeeper's contact area stays on during play, so an opposing carrier is hurt by touching
    // him even when he is not tackling.
    permanent_damage_emitter_area->set_monitoring(goalie && is_active_for_play());
    goalie_hands_collider->set_disabled(!goalie);
    // The player can enter the tree more than once. Connecting again would run each handler twice,
    // so a single goal would switch his state twice.
    if (!connected_events_) {
        connected_events_ = true;
        tackle_damage_emitter_area->body_entered.connect(this, &Player::on_tackle_contact);
        permanent_damage_emitter_area->body_entered.connect(this, &Player::on_tackle_contact);
        if (GameEvents* events = GameEvents::instance()) {
            events->team_scored.connect(this, &Player::on_team_scored);
            events->game_over.connect(this, &Player::on_game_over);
            events->command_menu_opened.connect(this, &Player::on_command_menu_opened);
        }
    }
    // Taken before the reset walk begins, while the player still stands where initialize put him.
    spawn_position = get_position();
    formation_position = get_position();
    const GameManager* manager = GameManager::instance();
    // Only the home side walks to its kick-off position; the other side returns to its spawn
    // position. With no manager or no current match, every player counts as away.
    const bool is_home = manager != nullptr && manager->current_match &&
                         manager->current_match->country_home == country;
    switch_state(State::RESETING, PlayerStateData::build().set_reset_position(
                                      is_home ? kickoff_position : spawn_position));
}

// Per frame ---------------------------------------------------------------------------------

void Player::process(double delta) {
    if (engine::SceneTree* tree = get_tree(); tree != nullptr && tree->is_paused()) return;
    refresh_name_label_text();
    update_possession_control_transfer_block();
    // A player out of play still has his label and guts bar updated, but he is stopped and skips
    // movement, height and field limits.
    if (!is_active_for_play()) {
        stop_sprint("inactive");
        set_velocity({});
        update_guts_bar();
        return;
    }
    update_sprint_state(delta);
    update_guts_from_activity(delta);
    update_visuals_and_particles();
    update_guts_bar();
    apply_own_height(delta);
    move_and_slide(delta);
    // Asked before the field limits are applied, so the test below concerns a run that was under
    // way during this frame's movement.
    const bool running = has_command_run();
    // Both axes at all times: a steering force that points off the field (a crowded loose ball
    // pushes players away from it however far they stand) must not walk anyone off it.
    bool clamped = clamp_to_field_y();
    // The call stands on the left of the || on purpose: the other way round, a player already held
    // in y would skip the x limit, and one leaving at a corner would stay outside for a frame.
    clamped = clamp_to_field_x() || clamped;
    // A command run ends at the field's edge or at an obstacle. Otherwise it would go on pressing
    // the player against something he cannot pass.
    if (running && (clamped || did_command_run_hit_obstacle())) {
        stop_command_run();
        set_velocity({});
    }
    process_goalie_penalty_area_clearance();
}

void Player::apply_own_height(double delta) {
    // Gravity acts only above the ground, so a jump has to begin by raising height above 0;
    // setting height_velocity alone does not lift him.
    if (height > 0.0) {
        height_velocity -= GRAVITY * delta;
        height += height_velocity;
    }
    if (height <= 0.0) height = 0.0;
    // Only the drawing is raised, with a minus because y grows downward. The body and its collider
    // stay on the ground, so contacts are still judged there.
    player_sprite->set_position({0.0, -height});
    if (hair_sprite != nullptr) {
        // The hair copies position, frame and flip after the sprite has been placed, which keeps
        // it on the head in every pose and through a jump.
        hair_sprite->set_position(player_sprite->get_position());
        hair_sprite->set_frame(player_sprite->get_frame());
        hair_sprite->set_flip_h(player_sprite->is_flipped_h());
    }
}

namespace {
// Puts a value that left its range back on the limit and reports whether it did. Only velocity
// pointing outward is removed: with low at 10, a value of 9 and velocity -5 become 10 and 0, while
// velocity 5 is kept so he can walk back in.
bool clamp_axis(double& value, double& velocity, double low, double high) {
    // Rounding may leave a player a hair beyond the line. That does not count as leaving, which
    // matters because a reported clamp ends a command run.
    constexpr double EPSILON = 1e-6;
    if (value < low - EPSILON) {
        value = low;
        if (velocity < 0.0) velocity = 0.0;
        return true;
    }
    if (value > high + EPSILON) {
        value = high;
        if (velocity > 0.0) velocity = 0.0;
        return true;
    }
    return false;
}
}  // namespace

bool Player::clamp_to_field_y() {
    engine::Vector2 position = get_position();
    engine::Vector2 velocity = get_velocity();
    const bool moved = clamp_axis(position.y, velocity.y, PLAYER_FIELD_Y_MIN, PLAYER_FIELD_Y_MAX);
    if (moved) {
        set_position(position);
        set_velocity(velocity);
    }
    return moved;
}

bool Player::clamp_to_field_x() {
    engine::Vector2 position = get_position();
    engine::Vector2 velocity = get_velocity();
    const bool moved = clamp_axis(position.x, velocity.x, PLAYER_FIELD_X_MIN, PLAYER_FIELD_X_MAX);
    if (moved) {
        set_position(position);
        set_velocity(velocity);
    }
    return moved;
}

// For points rather than for the moving player: it changes neither position nor velocity, and it
// has no tolerance at the edge.
engine::Vector2 Player::clamp_to_player_field(engine::Vector2 position) {
    return {std::clamp(position.x, PLAYER_FIELD_X_MIN, PLAYER_FIELD_X_MAX),
            std::clamp(position.y, PLAYER_FIELD_Y_MIN, PLAYER_FIELD_Y_MAX)};
}

// Movement and heading ----------------------------------------------------------------------

void Player::set_movement_animation() {
    const double current = get_velocity().length();
    if (current < 1.0) {
        animation_player->play("idle");
    } else if (current < WALK_ANIM_THRESHOLD * speed) {
        animation_player->play("walk");
    } else {
        animation_player->play("run");
    }
}

void Player::set_heading() {
    // With no sideways movement the heading stays, so stopping or running straight up or down does
    // not turn him round.
    const double vx = get_velocity().x;
    if (vx > 0.0) {
        heading = {1.0, 0.0};
    } else if (vx < 0.0) {
        heading = {-1.0, 0.0};
    }
}

bool Player::is_facing_target_goal() const {
    const Goal* goal = target_goal.get();
    if (goal == nullptr) return true;
    // The dot product is positive when the goal lies on the side he faces. Heading (1, 0) with the
    // goal up and to the left, at direction (-0.8, -0.6), gives -0.8, so he faces away.
    return heading.dot(get_global_position().direction_to(goal->get_global_position())) > 0.0;
}

void Player::face_towards_target_goal() {
    if (!is_facing_target_goal()) heading = heading * -1.0;
}

// State switching ---------------------------------------------------------------------------

void Player::switch_state(State state, const PlayerStateData& state_data) {
    // The id changes first, so whatever is called during the switch already reads the new state.
    current_state_id = state;
    if (!is_sprint_allowed()) stop_sprint("state_changed");
    // The old state may be the very one whose signal is running this function, so it is stopped
    // now and deleted later. Deleting it here would pull the object away beneath its own call.
    if (PlayerState* old_state = current_state.get()) {
        old_state->set_process_mode(ProcessMode::DISABLED);
        // A state without a parent has not joined the tree yet. It is still owned by the handover,
        // so it must not be queued for deletion here.
        if (old_state->get_parent() != nullptr) old_state->queue_free();
    }
    std::unique_ptr<PlayerState> fresh = state_factory->get_fresh_state(state);
    PlayerState* raw = fresh.get();
    current_state = raw;
    // Setup comes before the state joins the tree, since enter_tree of the states already uses the
    // player, the record and the areas given here.
    raw->setup(this, state_data, animation_player, ball.get(), teammate_detection_area,
               ball_detection_area, own_goal.get(), target_goal.get(), tackle_damage_emitter_area,
               current_ai_behavior.get());
    raw->state_transition_requested.connect(this, &Player::switch_state);
    raw->set_name("PlayerStateMachine: " + std::to_string(static_cast<int>(state)));
    free_stale_states(raw);
    state_handover_.hold(std::move(fresh));
    // Joining the tree waits for the deferred call, and until then the handover owns the state.
    // Another switch may come first, so the call gets both the state it was made for and the
    // current one.
    call_deferred([this, raw] { state_handover_.hand_over(*this, raw, current_state); });
}

void Player::free_stale_states(const PlayerState* keep) {
    for (engine::Node* child : get_children()) {
        auto* state = dynamic_cast<PlayerState*>(child);
        // Skipping states already queued avoids queuing them twice; keep is the state that has
        // just been made current.
        if (state == nullptr || state == keep || state->is_queued_for_deletion()) continue;
        state->set_process_mode(ProcessMode::DISABLED);
        state->queue_free();
    }
}

bool Player::is_ready_for_kickoff() const {
    // A player who is out of play counts as ready, or the kick-off would wait for someone who
    // never walks to his spot.
    if (!is_active_for_play()) return true;
    const PlayerState* state = current_state.get();
    return state != nullptr && state->is_ready_for_kickoff();
}

bool Player::can_carry_ball() const {
    const PlayerState* state = current_state.get();
    return is_active_for_play() && state != nullptr && state->can_carry_ball();
}

void Player::on_animation_complete() {
    // The report goes to whichever state is current when the animation ends, not to the one that
    // started it.
    if (PlayerState* state = current_state.get()) state->on_animation_complete();
}

void Player::get_pass_request(Player* player) {
    const PlayerState* state = current_state.get();
    // The argument is the teammate who wants the ball. The request is dropped without effect
    // unless this player has the ball and his state permits a pass, as it does while he charges a
    // shot.
    if (player == nullptr || !has_ball() || state == nullptr || !state->can_pass()) return;
    switch_state(State::PASSING, PlayerStateData::build().set_pass_target(player));
}

bool Player::has_ball() const {
    // Stricter than is_ball_carrier, which looks at the ball alone and can still be true for a
    // player who is out of play.
    return is_active_for_play() && is_ball_carrier();
}

Ball* Player::get_ball() const {
    engine::Node2D* node = ball.get();
    // The cast is repeated only when the node differs from the cached one.
    if (node == nullptr) return nullptr;
    // Players ask for the ball all the time, and it stays the same one all match.
    if (typed_ball_.get() != node) typed_ball_ = dynamic_cast<Ball*>(node);
    // If the node is not a Ball, the cast left the cache null, which differs from the node, so the
    // caller gets null.
    return typed_ball_.get() == node ? typed_ball_.get() : nullptr;
}

bool Player::is_ball_carrier() const {
    const Ball* match_ball = get_ball();
    return match_ball != nullptr && match_ball->carrier.get() == this;
}

// Body scale and kit palette ----------------------------------------------------------------

double Player::get_body_visual_scale_for(double source_body_scale) {
    // A body scale of 1 always starts from 1 here; the multiplier changes only the distance from
    // 1, and the limits are applied last.
    return std::clamp(1.0 + (source_body_scale - 1.0) * BODY_SCALE_VISUAL_MULTIPLIER,
                      BODY_SCALE_VISUAL_MIN, BODY_SCALE_VISUAL_MAX);
}

double Player::get_body_scale_jump_multiplier() const {
    // Three quarters of the difference from 1 counts: scale 1.1 gives 1.075. The upper limit is
    // reached at about 1.133 and the lower one at about 0.893.
    return std::clamp(1.0 + (body_scale - 1.0) * 0.75, 0.92, 1.1);
}

double Player::get_body_scale_aerial_bonus() const {
    // Below scale 1 this turns negative, so a small player loses in the air what a big one gains.
    return (body_scale - 1.0) * BODY_SCALE_AERIAL_BONUS_PER_POINT;
}

double Player::get_low_center_dribble_bonus() const {
    // Works the other way round from the aerial bonus: the smaller the body, the larger the gain.
    // From the base scale upward it is 0, never a penalty.
    return std::clamp((DRIBBLE_LOW_CENTER_BASE - body_scale) * DRIBBLE_LOW_CENTER_BONUS_PER_POINT,
                      0.0, DRIBBLE_LOW_CENTER_BONUS_MAX);
}

int Player::get_team_kit_palette_index(const std::string& team_country) {
    auto found = TEAM_KIT_PALETTE_INDEX.find(team_country);
    // A country missing from the table gets palette row 0.
    return found != TEAM_KIT_PALETTE_INDEX.end() ? found->second : 0;
}

// Contact, activity, goals ------------------------------------------------------------------

void Player::get_hurt(const engine::Vector2& hurt_origin) {
    tackle_damage_emitter_area->set_monitoring(false);
    stop_command_run();
    // The ball is knocked loose before the switch, so the hurt state starts with a player who no
    // longer carries it. Despite its name, hurt_origin is used as the direction of the push.
    if (has_ball()) release_ball_on_hurt(hurt_origin);
    switch_state(State::HURT, PlayerStateData::build().set_hurt_direction(hurt_origin));
}

void Player::release_ball_on_hurt(const engine::Vector2& direction) {
    if (Ball* match_ball = get_ball()) {
        engine::Vector2 away = direction.normalized();
        // Two players on the same spot give a zero direction. His heading then decides, and
        // failing that the right, so the ball always gets a direction to roll in.
        if (away.is_zero_approx()) away = heading.normalized();
        if (away.is_zero_approx()) away = {1.0, 0.0};
        match_ball->tumble(away * HURT_BALL_TUMBLE_SPEED, "", nullptr, country);
    }
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::HURT);
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(get_position(), false);
}

void Player::on_tackle_contact(engine::CollisionObject* body) {
    // Both contact areas report here. Outfield players hurt only while tackling, so a contact that
    // arrives after the state has changed is ignored; a goalkeeper needs no tackle.
    if (role != Role::GOALIE && current_state_id != State::TACKLING) return;
    auto* touched = dynamic_cast<Player*>(body);
    if (touched == nullptr || touched == this || !is_active_for_play()) return;
    if (touched->has_duel_immunity()) return;
    if (touched->country == country || !touched->has_ball()) return;
    // The direction runs from this player to the one he touched, so the ball rolls on away from
    // the tackler: from (100, 50) to (110, 50) it goes right.
    touched->get_hurt(get_position().direction_to(touched->get_position()));
}

void Player::set_active_for_play(bool active) {
    const bool was_active = is_active_for_play();
    is_sent_off = !active;
    set_visible(active);
    set_collision_layer(active ? ACTIVE_COLLISION_LAYER : 0);
    set_collision_mask(active ? ACTIVE_COLLISION_MASK : 0);
    body_collider->set_disabled(!active);
    teammate_detection_area->set_monitoring(active);
    ball_detection_area->set_monitoring(active);
    opponent_detection_area->set_monitoring(active);
    // Going inactive switches the tackle area off, but becoming active never switches it on; it
    // only keeps its present setting.
    tackle_damage_emitter_area->set_monitoring(tackle_damage_emitter_area->is_monitoring() &&
                                               active);
    permanent_damage_emitter_area->set_monitoring(active && role == Role::GOALIE);
    if (active) return;
    control_sprite->hide();
    if (hair_sprite != nullptr) hair_sprite->hide();
    run_particles->set_emitting(false);
    stop_sprint("inactive");
    set_control_scheme(ControlScheme::CPU);
    set_velocity({});
    if (Ball* match_ball = get_ball(); match_ball != nullptr && match_ball->carrier == this) {
        // The carrier is cleared before the ball is stopped and set free, so the ball does not
        // stay tied to a player who has left the field.
        match_ball->carrier = nullptr;
        match_ball->stop();
        match_ball->switch_state(Ball::State::FREEFORM);
    }
    // Sent only on the change from active to inactive, so a second call for the same player does
    // not announce him again.
    if (was_active) {
        if (GameEvents* events = GameEvents::instance()) events->player_sent_off.emit(this);
    }
}

void Player::on_team_scored(const std::string& country_scored_on) {
    // The event names the country that conceded, so its own players mourn and the others
    // celebrate.
    switch_state(country == country_scored_on ? State::MOURNING : State::CELEBRATING);
}

void Player::on_game_over(const std::string& country_winner) {
    switch_state(country == country_winner ? State::CELEBRATING : State::MOURNING);
}

// Cards -------------------------------------------------------------------------------------

void Player::apply_disciplinary_card(const std::string& card) {
    // The second yellow sends him off just as a red does, while a red leaves the yellow count as
    // it is. Any other card text has no effect.
    if (card == CARD_YELLOW) {
        ++yellow_cards;
        if (yellow_cards >= 2) set_active_for_play(false);
    } else if (card == CARD_RED) {
        set_active_for_play(false);
    }
}

}  // namespace game
