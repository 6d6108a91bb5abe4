#pragma once
// Player: the footballer on the field, one body per squad member, spawned by the field
// container (its parent). It copies its ratings and looks from its PlayerResource, draws its
// kit-coloured sprite with hair, name, guts bar, control marker and shadow, mirrors by its
// heading, keeps inside the field, and runs a state machine of fresh PlayerState nodes:
// switch_state makes the new state current at once and attaches it at the end of the frame,
// freeing the old one.
//
// It also asks the field container for human control when it wins the ball, clears the ball
// automatically as a human goalkeeper leaving his area, and keeps its guts: drain and
// recovery by activity, the sprint (from input or the CPU, each a request with a time to
// live), forced command runs and the timed windows (pass-receive bonus, duel immunity,
// failed-decision cooldown). Every window is a stamp of play time, which stops while the tree
// is paused; nothing is scheduled.
//
// A CPU player is steered by his behaviour node (made for his role on entering the tree).
//
// The command catalogue answers which commands the player may be shown or may play right now,
// pays for them (guts, and a cooldown for special moves), scores them from his ratings and
// snapshots his duel ratings, and the player carries out what command mode settled (shots,
// passes, dribbles, tackles, saves, aerial plays); a goalkeeper also carries his recovery after
// a save, and every player his cards.
//
// It also keeps the latest decision of each CPU intent brain (carrier and off-ball) and ranks
// its teammates as pass targets, which every pass choice builds on.
//
// The bodies of each group of declarations below live in the file its heading names, beside
// this header.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/physics/character_body.h"
#include "game/resources/command_resource.h"
#include "game/resources/player_types.h"
#include "game/scenes/characters/character_states/player_state_data.h"
#include "game/scenes/state_handover.h"
#include "game/utils/key_utils.h"

namespace engine {
class AnimationPlayer;
class Area;
class CollisionObject;
class CollisionShape;
class ColorRect;
class KinematicBody;
class Label;
class Node2D;
class Particles;
class Sprite;
class Texture;
}  // namespace engine

namespace game {

class AIBehavior;
class AIBehaviorFactory;
class Ball;
class Goal;
class PlayerResource;
class PlayerState;
class PlayerStateFactory;

class Player : public engine::CharacterBody {
public:
    // The player himself (player.cpp) ---------------------------------------------------------
    using ControlScheme = game::ControlScheme;
    using Role = PlayerRole;
    using SkinColor = PlayerSkinColor;
    enum class State {
        MOVING,
        TACKLING,
        RECOVERING,
        PREPPING_SHOT,
        SHOOTING,
        PASSING,
        HEADER,
        VOLLEY_KICK,
        BICYCLE_KICK,
        CHEST_CONTROL,
        HURT,
        DIVING,
        CELEBRATING,
        MOURNING,
        RESETING,
    };
    static constexpr int STATE_COUNT = 15;

    static constexpr uint32_t ACTIVE_COLLISION_LAYER = 2;
    static constexpr uint32_t ACTIVE_COLLISION_MASK = 1;
    // The body the ball stops at, and a goalkeeper's hands about it.
    static constexpr double BODY_RADIUS = 4.0;
    static constexpr engine::Vector2 GOALIE_HANDS_SIZE{6.0, 22.0};
    static constexpr double DEFAULT_GUTS_REGEN_PER_SEC = 7.0;
    static constexpr double GRAVITY = 8.0;
    static constexpr double WALK_ANIM_THRESHOLD = 0.6;
    static constexpr double BODY_SCALE_MIN = 0.9;
    static constexpr double BODY_SCALE_MAX = 1.12;
    static constexpr double BODY_SCALE_VISUAL_MULTIPLIER = 2.5;
    static constexpr double BODY_SCALE_VISUAL_MIN = 0.82;
    static constexpr double BODY_SCALE_VISUAL_MAX = 1.3;
    static constexpr double BODY_SCALE_AERIAL_BONUS_PER_POINT = 34.0;
    static constexpr double DRIBBLE_LOW_CENTER_BASE = 1.02;
    static constexpr double DRIBBLE_LOW_CENTER_BONUS_PER_POINT = 60.0;
    static constexpr double DRIBBLE_LOW_CENTER_BONUS_MAX = 8.0;
    static constexpr double HURT_BALL_TUMBLE_SPEED = 100.0;
    static constexpr double PLAYER_FIELD_X_MIN = 44.0;
    static constexpr double PLAYER_FIELD_X_MAX = 806.0;
    static constexpr double PLAYER_FIELD_Y_MIN = 54.0;
    static constexpr double PLAYER_FIELD_Y_MAX = 326.0;
    // The centre spot: the kick-off point, and where a command run with no safe way ahead
    // turns to.
    static constexpr engine::Vector2 FIELD_CENTER{425.0, 190.0};
    static constexpr const char* CARD_YELLOW = "yellow";
    static constexpr const char* CARD_RED = "red";
    static constexpr const char* ANIMATIONS_PATH =
        "assets/art/characters/soccer-player-animations.json";
    static constexpr const char* SHADOW_PATH = "assets/art/characters/player-shadow.png";
    static constexpr int SPRITE_HFRAMES = 6;
    static constexpr int SPRITE_VFRAMES = 13;

    Player();
    ~Player() override;

    // The node as a player, or null. The field's loops ask this of every node beside a player:
    // only a body can be one, so the others are told apart without a cast.
    static Player* of(engine::Node* node);
    static const Player* of(const engine::Node* node);

    // Before the node enters the tree. `context_ball` is the match ball's node (may be null).
    void initialize(const engine::Vector2& context_position,
                    const engine::Vector2& context_kickoff_position, engine::Node2D* context_ball,
                    Goal* context_own_goal, Goal* context_target_goal,
                    const PlayerResource& context_player_data, const std::string& context_country);

    void switch_state(State state, const PlayerStateData& state_data = PlayerStateData::build());

    void set_movement_animation();
    void set_heading();
    void face_towards_target_goal();
    bool is_facing_target_goal() const;

    void get_hurt(const engine::Vector2& hurt_origin);
    bool has_ball() const;
    bool is_active_for_play() const { return !is_sent_off; }
    void set_active_for_play(bool active);
    bool is_ready_for_kickoff() const;
    bool can_carry_ball() const;
    void get_pass_request(Player* player);
    void on_animation_complete();

    // The match ball as a Ball (null when missing).
    Ball* get_ball() const;

    // "yellow" or "red"; any other text (a foul without a card) does nothing.
    void apply_disciplinary_card(const std::string& card);

    double get_body_visual_scale() const { return get_body_visual_scale_for(body_scale); }
    static double get_body_visual_scale_for(double source_body_scale);
    double get_body_scale_jump_multiplier() const;
    double get_body_scale_aerial_bonus() const;
    double get_low_center_dribble_bonus() const;
    static int get_team_kit_palette_index(const std::string& team_country);

    // Field clamps: true when the player was moved back inside; the outward velocity part goes.
    bool clamp_to_field_y();
    bool clamp_to_field_x();
    // The nearest point of the players' box: where anything that places a player puts him.
    static engine::Vector2 clamp_to_player_field(engine::Vector2 position);

    // Nodes of the player's scene.
    engine::AnimationPlayer* animation_player = nullptr;
    engine::Sprite* shadow_sprite = nullptr;
    engine::Sprite* player_sprite = nullptr;
    engine::Sprite* control_sprite = nullptr;
    engine::CollisionShape* body_collider = nullptr;
    engine::KinematicBody* goalie_hands = nullptr;
    engine::CollisionShape* goalie_hands_collider = nullptr;
    engine::Area* ball_detection_area = nullptr;
    engine::Area* teammate_detection_area = nullptr;
    engine::Area* opponent_detection_area = nullptr;
    engine::Area* tackle_damage_emitter_area = nullptr;
    engine::Area* permanent_damage_emitter_area = nullptr;
    engine::Node2D* root_particles = nullptr;
    engine::Particles* run_particles = nullptr;

    engine::Signal<Player*> swap_requested;

    // The match ball; its carrier and hand-over rules come with the ball.
    engine::ObjectRef<engine::Node2D> ball;
    engine::ObjectRef<Goal> own_goal;
    engine::ObjectRef<Goal> target_goal;
    double power = 150.0;
    double shot = 150.0;
    double head = 150.0;
    double speed = 75.0;
    double technique = 75.0;
    double defense = 75.0;
    std::string country;
    std::string fullname;
    std::string alias_en;
    std::string portrait_path;
    std::string role_note;
    Role role = Role::MIDFIELD;
    SkinColor skin_color = SkinColor::MEDIUM;
    int star_rating = 1;
    double body_scale = 1.0;
    engine::Vector2 spawn_position;
    engine::Vector2 formation_position;
    engine::Vector2 kickoff_position;
    engine::Vector2 heading{1.0, 0.0};
    double height = 0.0;
    double height_velocity = 0.0;
    double weight_on_duty_steering = 0.0;
    engine::ObjectRef<PlayerState> current_state;
    State current_state_id = State::MOVING;
    std::unique_ptr<PlayerStateFactory> state_factory;
    std::unique_ptr<AIBehaviorFactory> ai_behavior_factory;
    // The CPU behaviour for the role, a child node made on entering the tree.
    engine::ObjectRef<AIBehavior> current_ai_behavior;
    bool is_sent_off = false;
    int yellow_cards = 0;

    // Looks (player_looks.cpp) ----------------------------------------------------------------
    static constexpr double NAME_LABEL_WIDTH = 104.0;
    static constexpr double NAME_LABEL_HEIGHT = 18.0;
    static constexpr engine::Vector2 NAME_LABEL_OFFSET{-52.0, -59.0};
    static constexpr engine::Vector2 NAME_LABEL_SCALE{1.0, 1.0};
    static constexpr double NAME_LABEL_BASE_Y = -59.0;
    static constexpr double NAME_LABEL_VISUAL_SCALE_Y_OFFSET = 32.0;
    static constexpr int NAME_LABEL_FONT_SIZE_ZH = 10;
    static constexpr int NAME_LABEL_FONT_SIZE_EN = 7;
    static constexpr int NAME_LABEL_OUTLINE_SIZE_ZH = 2;
    static constexpr int NAME_LABEL_OUTLINE_SIZE_EN = 1;
    static constexpr double STAMINA_BAR_WIDTH = 27.0;
    static constexpr double STAMINA_BAR_HEIGHT = 5.0;
    static constexpr engine::Vector2 STAMINA_BAR_OFFSET{-13.5, 9.0};
    static constexpr double STAMINA_BAR_BASE_Y = 9.0;
    static constexpr engine::Vector2 HAIR_SPRITE_OFFSET{-16.0, -32.0};
    static constexpr const char* SPRITE_SHEET_PATH = "assets/art/characters/soccer-player.png";
    static constexpr const char* SKIN_PALETTE_PATH = "assets/art/palettes/skin-colors-palette.png";
    static constexpr const char* TEAM_PALETTE_PATH = "assets/art/palettes/teams-color-palette.png";
    static const std::map<ControlScheme, std::string> CONTROL_SCHEME_MAP;
    static const std::map<std::string, std::string> HAIR_STYLE_TEXTURE_PATHS;
    static const std::map<std::string, int> TEAM_KIT_PALETTE_INDEX;

    std::string get_display_name(const std::string& language_code = "") const;
    void refresh_name_label_text();
    void set_control_texture();
    static engine::Color parse_hair_color(const std::string& hex);

    std::string hair_style;
    std::string hair_color_hex;
    engine::Color hair_color{1, 1, 1, 1};
    engine::Sprite* hair_sprite = nullptr;
    engine::Label* name_label = nullptr;
    engine::ColorRect* stamina_bar_background = nullptr;
    engine::ColorRect* stamina_bar_fill = nullptr;

    // Control and possession hand-over (player_control.cpp) -----------------------------------
    static constexpr double BALL_CONTROL_HEIGHT_MAX = 10.0;

    // The player only asks; the field container decides who gets the human's scheme.
    void set_control_scheme(ControlScheme scheme);  // P2 is stored as CPU
    void claim_possession_control(ControlScheme preferred_scheme = ControlScheme::CPU);
    bool should_transfer_possession_to_human() const;
    bool ensure_human_control_for_possession();
    void block_human_control_transfer_for_loose_goalie_possession();
    bool is_human_control_transfer_blocked_for_possession() const {
        return block_human_control_for_current_possession;
    }
    void update_possession_control_transfer_block();
    ControlScheme get_configured_human_control_scheme() const;
    // On receiving the ball: a high ball is taken on the chest.
    void control_ball();

    ControlScheme control_scheme = ControlScheme::CPU;
    bool block_human_control_for_current_possession = false;

    // Guts (player_guts.cpp) ------------------------------------------------------------------
    static constexpr double RUN_GUTS_COST_PER_SEC = 2.8;
    static constexpr double RUN_COST_INTENSITY_DEADZONE = 0.35;
    static constexpr double LIGHT_MOVEMENT_RECOVERY_INTENSITY = 0.15;
    static constexpr double LOW_GUTS_RECOVERY_RATIO = 0.25;
    static constexpr double TIRED_GUTS_RECOVERY_RATIO = 0.45;
    static constexpr double LOW_GUTS_RECOVERY_MULTIPLIER = 2.2;
    static constexpr double TIRED_GUTS_RECOVERY_MULTIPLIER = 1.45;
    static constexpr double LOW_GUTS_MOVING_RECOVERY_SCALE = 0.45;
    static constexpr double TIRED_GUTS_MOVING_RECOVERY_SCALE = 0.22;

    void update_guts_from_activity(double delta);
    double get_guts_ratio() const;
    double get_guts_recovery_per_sec() const;

    double spirit = 100.0;
    double max_spirit = 100.0;
    double guts_regen_per_sec = DEFAULT_GUTS_REGEN_PER_SEC;

    // Sprint (player_sprint.cpp) --------------------------------------------------------------
    static constexpr double AI_SPRINT_MIN_GUTS_RATIO = 0.3;
    static constexpr double AI_SPRINT_EMERGENCY_MIN_GUTS_RATIO = 0.18;
    static constexpr double SPRINT_MIN_GUTS = 10.0;
    static constexpr double SPRINT_STOP_GUTS = 4.0;
    static constexpr double SPRINT_BASE_COST_PER_SEC = 9.5;
    static constexpr double CARRY_SPEED_PENALTY = 10.0;
    static constexpr int64_t SPRINT_COOLDOWN_MS = 450;
    static constexpr int64_t INPUT_SPRINT_REQUEST_TTL_MS = 120;
    static constexpr int64_t AI_SPRINT_REQUEST_TTL_MS = 260;
    static constexpr int64_t POST_COMMAND_RUN_SPRINT_LOCKOUT_MS = 160;
    static constexpr int64_t LOW_GUTS_FEEDBACK_MS = 420;
    static constexpr const char* SPRINT_SOURCE_INPUT = "input";
    static constexpr const char* SPRINT_SOURCE_AI = "ai";

    void update_sprint_state(double delta);
    bool request_sprint_from_input();
    bool request_sprint_from_ai(int64_t duration_ms = AI_SPRINT_REQUEST_TTL_MS);
    void stop_sprint_for_source(const std::string& source, const std::string& reason = "");
    bool can_start_sprint(const std::string& source) const;
    void stop_sprint(const std::string& reason = "");
    bool is_sprint_allowed() const;
    double get_current_movement_speed_multiplier() const;
    double get_normal_movement_speed() const;
    double get_sprint_speed_multiplier() const;
    double get_sprint_cost_per_sec() const;
    void trigger_sprint_feedback();
    bool is_sprint_feedback_active() const;
    double get_highest_special_guts_cost() const;
    // A CPU behaviour's sprint context may hold the score delta and the time left ratio (in the
    // command context's words); the player's own stand in for what it lacks.
    double get_sprint_special_reserve(const engine::Dictionary& context = {}) const;
    double get_ai_sprint_min_guts_ratio(const engine::Dictionary& context = {}) const;
    bool can_afford_ai_sprint(const engine::Dictionary& context = {},
                              double expected_duration_sec = 1.2) const;
    double get_match_time_left_ratio() const;
    int get_score_delta_for_self() const;

    bool sprint_active = false;
    std::string sprint_source;
    int64_t sprint_input_request_until_msec = 0;
    int64_t sprint_ai_request_until_msec = 0;
    int64_t sprint_cooldown_until_msec = 0;
    int64_t sprint_feedback_until_msec = 0;

    // Command runs (player_command_runs.cpp) --------------------------------------------------
    // Forced straight runs of a fixed time.
    static constexpr double COMMAND_RUN_BOUNDARY_LOOKAHEAD_SEC = 0.45;
    static constexpr double COMMAND_RUN_BOUNDARY_GUARD = 4.0;

    bool has_command_run() const;
    void start_command_run(engine::Vector2 direction, int64_t duration_ms, double speed_multiplier);
    void stop_command_run();
    void apply_command_run_velocity();
    engine::Vector2 get_safe_command_run_direction(engine::Vector2 direction,
                                                   double speed_multiplier = 1.0) const;
    engine::Vector2 get_infield_escape_direction() const;
    bool did_command_run_hit_obstacle() const;

    int64_t last_command_run_ended_msec = 0;
    engine::Vector2 command_run_direction;
    double command_run_speed_multiplier = 1.0;
    int64_t command_run_until = 0;

    // Timed windows (player_timed_windows.cpp) ------------------------------------------------
    static constexpr int64_t PASS_RECEIVE_BONUS_DURATION_MS = 3500;

    void apply_pass_receive_bonus(double multiplier,
                                  int64_t duration_ms = PASS_RECEIVE_BONUS_DURATION_MS);
    double get_active_pass_receive_bonus_multiplier();
    bool has_duel_immunity() const;
    void apply_failed_decision_cooldown(int64_t cooldown_ms, int64_t recovery_ms);
    bool has_failed_decision_cooldown() const;
    // Ends the failed-decision lock at once (a set piece starts him afresh).
    void clear_failed_decision_cooldown();

    double pass_receive_bonus_multiplier = 1.0;
    int64_t pass_receive_bonus_until_msec = 0;
    int64_t duel_immunity_until = 0;
    int64_t failed_decision_cooldown_until = 0;

    // The goalkeeper (player_keeper.cpp) ------------------------------------------------------
    // The human keeper's clearance once he carries the ball out of his area.
    static constexpr int64_t GOALIE_CLEARANCE_LOCK_DURATION_MS = 640;
    static constexpr double GOALIE_CLEARANCE_MIN_CAPTURE_PROGRESS = 0.45;
    static constexpr double GOALIE_CLEARANCE_MIN_RECEIVER_DISTANCE = 92.0;
    static constexpr double GOALIE_CLEARANCE_RELEASE_DISTANCE = 18.0;
    static constexpr double GOALIE_CLEARANCE_SPEED_MULTIPLIER = 1.65;
    static constexpr double GOALIE_CLEARANCE_HEIGHT_VELOCITY = 4.0;
    // Recovery and guts after a save.
    static constexpr int64_t KEEPER_CATCH_RECOVERY_MS = 420;
    static constexpr int64_t KEEPER_PUNCH_RECOVERY_MS = 780;
    static constexpr int64_t KEEPER_DIVE_RECOVERY_MS = 1250;
    static constexpr int64_t KEEPER_SPECIAL_RECOVERY_MS = 1050;
    static constexpr double KEEPER_CATCH_RECOVERY_PEAK = 0.18;
    static constexpr double KEEPER_PUNCH_RECOVERY_PEAK = 0.34;
    static constexpr double KEEPER_DIVE_RECOVERY_PEAK = 0.52;
    static constexpr double KEEPER_SPECIAL_RECOVERY_PEAK = 0.4;
    static constexpr double KEEPER_CATCH_GUTS_DRAIN = 18.0;
    static constexpr double KEEPER_PUNCH_GUTS_DRAIN = 22.0;
    static constexpr double KEEPER_DIVE_GUTS_DRAIN = 28.0;
    static constexpr double KEEPER_SPECIAL_EXTRA_GUTS_DRAIN = 8.0;
    static constexpr const char* ACTION_DIVE = "dive";

    void process_goalie_penalty_area_clearance();
    void apply_keeper_recovery(const CommandResource* command);
    void spend_keeper_save_guts(const CommandResource* command);
    static double get_keeper_save_guts_drain(const CommandResource* command);
    double get_keeper_recovery_pressure() const;
    void clear_keeper_recovery_pressure();

    int64_t keeper_recovery_started_msec = 0;
    int64_t keeper_recovery_until_msec = 0;
    double keeper_recovery_peak = 0.0;

    // Command catalogue and paying (player_commands.cpp) --------------------------------------
    using CommandPtr = std::shared_ptr<CommandResource>;
    using CommandList = std::vector<CommandPtr>;
    static const std::vector<std::string> OPEN_PLAY_ATTACK_BASE_ACTIONS;
    static constexpr const char* OPEN_PLAY_SHOOT_ACTION = "shoot";
    static const std::vector<std::string> ATTACK_SPECIAL_ALWAYS_PARENT_ACTIONS;
    // What choosing among equal commands weighs against their price.
    static constexpr double BEST_COMMAND_GUTS_COST_WEIGHT = 0.25;

    // Command catalogue: what may be shown (even when the guts do not cover it) and what may
    // be played. An empty phase means every phase.
    bool can_show_command(const CommandResource* command) const;
    bool can_play_command(const CommandResource* command) const;
    CommandList get_available_commands(const std::string& phase = "",
                                       bool include_specials = true) const;
    CommandList get_showable_commands(const std::string& phase = "",
                                      bool include_specials = true) const;
    CommandList get_available_commands_for_actions(const std::vector<std::string>& action_types,
                                                   const std::string& phase = "",
                                                   bool include_specials = true) const;
    CommandList get_showable_commands_for_actions(const std::vector<std::string>& action_types,
                                                  const std::string& phase = "",
                                                  bool include_specials = true) const;
    CommandList get_available_attack_commands() const;
    CommandList get_showable_attack_commands() const;
    std::vector<std::string> get_open_play_attack_base_action_ids() const;
    std::vector<std::string> get_open_play_attack_special_parent_actions() const;
    CommandList get_available_open_play_attack_commands(
        const std::vector<std::string>& preferred_actions = {}) const;
    CommandList get_showable_open_play_attack_special_commands() const;
    CommandList get_open_play_attack_commands(bool include_unavailable,
                                              bool include_specials = true) const;
    CommandList get_open_play_attack_base_commands(bool include_unavailable) const;
    CommandList get_open_play_attack_special_commands(bool include_unavailable) const;
    // Keeps a command whose base action, or (for a special move) parent action, is listed; an
    // empty filter keeps all.
    static CommandList filter_commands_by_parent_actions(
        const CommandList& commands, const std::vector<std::string>& action_types);
    bool can_use_open_play_shoot() const;
    bool is_in_attacking_half() const;
    CommandList get_context_special_moves(const std::string& parent_action) const;
    CommandList get_available_special_moves(const std::string& parent_action) const;
    CommandList get_available_defense_commands() const;
    CommandList get_showable_defense_commands() const;
    CommandList get_counter_commands(const std::string& attack_action_type,
                                     const std::string& phase = CommandResource::PHASE_DEFENSE,
                                     bool include_specials = true) const;
    CommandList get_counter_commands_for_command(
        const CommandResource* attack_command,
        const std::string& phase = CommandResource::PHASE_DEFENSE,
        bool include_specials = true) const;
    CommandList get_showable_counter_commands_for_command(
        const CommandResource* attack_command,
        const std::string& phase = CommandResource::PHASE_DEFENSE,
        bool include_specials = true) const;
    // Highest score less a quarter of the guts cost; the first wins a tie; null without
    // candidates.
    CommandPtr get_best_counter_command(const std::string& attack_action_type,
                                        const std::string& phase = CommandResource::PHASE_DEFENSE);
    CommandPtr get_best_command(const std::vector<std::string>& action_types,
                                const std::string& phase = "", bool include_specials = true);
    static void append_unique_command_resource(CommandList& commands, const CommandPtr& command);

    // Paying for commands.
    bool spend_command(const CommandResource* command);
    bool is_command_on_cooldown(const CommandResource* command) const;
    void start_command_cooldown(const CommandResource* command);
    double get_command_cooldown_seconds(const CommandResource* command) const;
    int64_t get_command_cooldown_remaining_ms(const CommandResource* command) const;

    std::vector<std::string> command_ids;
    std::vector<std::string> special_move_ids;
    // Cleared lazily by the cooldown test, which is why it may change on a read.
    mutable std::map<std::string, int64_t> command_cooldowns_until_msec;

    // Strength at a command (player_command_strength.cpp) -------------------------------------
    // The player's duel ratings at one moment, keyed by the actor data's words; every value a
    // real except the name.
    using CommandActorData = engine::Dictionary;
    static constexpr double SHOT_BLOCK_BASE_BONUS = 7.0;
    static constexpr double CATCH_SCORE_BONUS = 6.0;
    static constexpr double PUNCH_SCORE_BONUS = 3.0;

    // Both read (and may expire) the pass-receive bonus.
    int get_command_score(const CommandResource* command);
    static double get_keeper_save_base_score(double base_defense, double base_head,
                                             double base_speed);
    // A fresh dictionary each call.
    CommandActorData get_command_actor_data();

    // Command execution (player_command_execution.cpp) ----------------------------------------
    // Command execution: what command mode settled, paid for (when asked), announced and
    // played on the field. The context is copied first; the caller's stays as it was.
    using ConstCommandPtr = std::shared_ptr<const CommandResource>;
    static constexpr int64_t DEFAULT_DRIBBLE_IMMUNITY_MS = 1200;
    static constexpr double DEFAULT_DRIBBLE_SPEED_MULTIPLIER = 1.18;
    static constexpr double DRIBBLE_ESCAPE_RUN_IMMUNITY_RATIO = 0.42;
    static constexpr int64_t DRIBBLE_ESCAPE_RUN_MIN_MS = 320;
    static constexpr int64_t DRIBBLE_ESCAPE_RUN_MAX_MS = 760;
    static constexpr double DEFAULT_DEFENSE_LUNGE_SPEED_MULTIPLIER = 0.9;
    static constexpr double DEFAULT_CHARGE_LUNGE_SPEED_MULTIPLIER = 1.1;
    static constexpr double HEADER_POWER_FACTOR = 0.95;
    static constexpr double VOLLEY_POWER_FACTOR = 1.08;
    static constexpr double OVERHEAD_KICK_POWER_FACTOR = 1.16;
    static constexpr double PUNCH_MIN_BALL_SPEED = 80.0;
    static constexpr double DIVE_MIN_BALL_SPEED = 96.0;
    static constexpr double JUMP_BLOCK_MIN_BALL_SPEED = 90.0;
    static constexpr double KEEPER_ALIGNMENT_DISTANCE = 4.0;
    // How far a ball knocked away by a save leaves clear of the keeper's body and hands.
    static constexpr double KEEPER_SAVE_RELEASE_CLEARANCE = 1.0;
    bool perform_command_action(const ConstCommandPtr& command,
                                const engine::Dictionary& context = engine::Dictionary(),
                                bool spend_cost = true);
    static bool command_creates_shot_attempt(const CommandResource* command);
    // The ratings stored with a shot: the context's (else the current ones) plus the aim bonus.
    CommandActorData get_shot_actor_data_for_context(
        const engine::Dictionary& context = engine::Dictionary());
    // A record carries at most the largest bonus ever applied to it.
    void apply_shot_aim_stat_bonus_to_actor_data(CommandActorData& ratings, int bonus);
    bool perform_command_shoot(const ConstCommandPtr& command, const engine::Dictionary& context);
    bool perform_command_pass(const ConstCommandPtr& command, const engine::Dictionary& context);
    bool perform_command_dribble(const ConstCommandPtr& command);
    bool perform_command_defense(const ConstCommandPtr& command, const engine::Dictionary& context);
    bool perform_command_keeper(const ConstCommandPtr& command, const engine::Dictionary& context);
    bool perform_command_aerial_attack(const ConstCommandPtr& command,
                                       const engine::Dictionary& context);
    bool perform_command_aerial_defense(const ConstCommandPtr& command,
                                        const engine::Dictionary& context);
    bool repair_dribble_ball_possession();
    void start_dribble_escape_run(const CommandResource* command, double speed_multiplier);
    static int64_t get_command_dribble_immunity_ms(const CommandResource* command);
    static int64_t get_command_dribble_run_duration_ms(const CommandResource* command);
    static double get_command_dribble_speed_multiplier(const CommandResource* command);
    static double get_command_defense_lunge_speed_multiplier(const CommandResource* command);
    void align_keeper_to_save_ball(const Ball* target_ball);
    // A save's knock-away, turned toward the field when it points at his own goal.
    engine::Vector2 get_save_direction_away_from_own_goal(engine::Vector2 direction) const;
    // Puts the ball where a save knocking it along `direction` lets it go.
    void release_saved_ball(Ball* target_ball, engine::Vector2 direction) const;
    std::string get_rebound_owner_country(
        const engine::Dictionary& context = engine::Dictionary()) const;
    void control_aerial_ball(Ball* target_ball);

    // Intents and pass targets (player_intents.cpp) -------------------------------------------
    // Intents: the latest decision of each brain is kept in a slot (read back by the brains,
    // the tactical snapshots, the pass trigger and the steering) and announced on GameEvents
    // with a trace for inspection. A decision without an intent id clears its slot.
    static constexpr int64_t INTENT_EMIT_INTERVAL_MS = 450;
    static constexpr int64_t DEFAULT_INTENT_COMMITMENT_MS = 600;
    void set_current_carrier_intent(const engine::Dictionary& decision);
    void clear_current_carrier_intent();
    void set_current_off_ball_intent(const engine::Dictionary& decision);
    void clear_current_off_ball_intent();
    engine::Dictionary get_carrier_intent_trace() const;
    engine::Dictionary get_carrier_action_trace(const engine::Dictionary& action) const;
    engine::Dictionary get_off_ball_intent_trace() const;
    static engine::Dictionary vector_to_trace(engine::Vector2 value);

    // Pass targets: how much this player is worth as the receiver of `carrier`'s pass, and
    // the carrier's teammates ordered by that worth (best first).
    double get_pass_target_priority_score(const Player* carrier) const;
    double estimate_pass_lane_risk_from(const Player* carrier) const;
    static double get_distance_to_segment(engine::Vector2 point, engine::Vector2 start,
                                          engine::Vector2 end);
    Player* get_best_pass_target() const;
    std::vector<Player*> get_pass_target_candidates() const;

    std::string current_carrier_intent_id;
    engine::Vector2 current_carrier_intent_target;
    double current_carrier_intent_score = 0.0;
    int64_t current_carrier_intent_since_msec = 0;
    int64_t current_carrier_intent_until_msec = 0;
    engine::Dictionary current_carrier_intent_payload;
    int64_t current_carrier_intent_last_emit_msec = 0;
    int64_t current_carrier_action_last_emit_msec = 0;
    std::string current_off_ball_intent_id;
    engine::Vector2 current_off_ball_intent_target;
    double current_off_ball_intent_score = 0.0;
    int64_t current_off_ball_intent_since_msec = 0;
    int64_t current_off_ball_intent_until_msec = 0;
    engine::Dictionary current_off_ball_intent_payload;
    int64_t current_off_ball_intent_last_emit_msec = 0;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    // The player himself.
    // Play time and command mode as every part of the player reads them: his windows (runs,
    // immunity, cooldowns, bonus, recovery, sprint) measure play, so a pause takes nothing from
    // them. Only the refused-sprint warning, which the HUD flashes, runs on the tick counter.
    static int64_t now_msec();
    static bool is_command_mode_active();

    // `ball` as the match ball, found by a cast once while it names the same one.
    mutable engine::ObjectRef<Ball> typed_ball_;

    void build_scene();
    void build_animations();
    void setup_ai_behavior();
    void apply_own_height(double delta);
    void free_stale_states(const PlayerState* keep);
    void on_tackle_contact(engine::CollisionObject* body);
    void on_team_scored(const std::string& country_scored_on);
    void on_game_over(const std::string& country_winner);
    void release_ball_on_hurt(const engine::Vector2& direction);
    bool is_ball_carrier() const;
    // Fresh states wait here until the end of their frame.
    StateHandover<PlayerState> state_handover_;
    bool connected_events_ = false;

    // Looks.
    void build_name_label();
    void build_guts_bar();
    void build_hair_sprite();
    void apply_body_scale_visuals();
    void apply_kit_texture();
    void apply_name_label_style();
    void update_guts_bar();
    void update_visuals_and_particles();
    std::string name_label_language_;

    // Sprint.
    void start_sprint(const std::string& source);
    void on_command_menu_opened(Player* player, const std::string& text);

    // Timed windows.
    bool should_recover_from_failed_decision() const;

    // The goalkeeper.
    bool is_ball_in_play_for_goalie_clearance() const;
    bool is_inside_own_penalty_area() const;
    void perform_goalie_clearance();

    // Command catalogue.
    CommandList get_own_commands() const;
    CommandList get_own_special_moves() const;
    bool meets_command_phase(const CommandResource& command) const;
    CommandList collect_commands(const std::string& phase, bool include_specials,
                                 bool include_unavailable) const;
};

}  // namespace game
