#pragma once
// Player: the footballer on the field, one body per squad member, spawned by the field
// container (its parent). It copies its ratings and looks from its PlayerResource, draws its
// kit-coloured sprite with hair, name, guts bar, control marker and shadow, mirrors by its
// heading, keeps inside the field, and runs a state machine of fresh PlayerState nodes:
// switch_state makes the new state current at once and attaches it at the end of the frame,
// freeing the old one.
//
// Control hand-over, guts and sprint, the command catalogue and its execution, and the CPU
// behaviour join this class with their own modules; the seams for them are marked below.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/physics/character_body.h"
#include "game/resources/player_types.h"
#include "game/scenes/characters/character_states/player_state_data.h"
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

class Goal;
class PlayerResource;
class PlayerState;
class PlayerStateFactory;

class Player : public engine::CharacterBody {
public:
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
    static constexpr double PLAYER_FIELD_X_MIN = 44.0;
    static constexpr double PLAYER_FIELD_X_MAX = 806.0;
    static constexpr double PLAYER_FIELD_Y_MIN = 54.0;
    static constexpr double PLAYER_FIELD_Y_MAX = 326.0;

    static constexpr const char* SPRITE_SHEET_PATH = "assets/art/characters/soccer-player.png";
    static constexpr const char* ANIMATIONS_PATH =
        "assets/art/characters/soccer-player-animations.json";
    static constexpr const char* SHADOW_PATH = "assets/art/characters/player-shadow.png";
    static constexpr const char* SKIN_PALETTE_PATH = "assets/art/palettes/skin-colors-palette.png";
    static constexpr const char* TEAM_PALETTE_PATH = "assets/art/palettes/teams-color-palette.png";
    static constexpr int SPRITE_HFRAMES = 6;
    static constexpr int SPRITE_VFRAMES = 13;

    static const std::map<ControlScheme, std::string> CONTROL_SCHEME_MAP;
    static const std::map<std::string, std::string> HAIR_STYLE_TEXTURE_PATHS;
    static const std::map<std::string, int> TEAM_KIT_PALETTE_INDEX;

    Player();
    ~Player() override;

    // Before the node enters the tree. `context_ball` is the match ball's node (may be null).
    void initialize(const engine::Vector2& context_position,
                    const engine::Vector2& context_kickoff_position, engine::Node2D* context_ball,
                    Goal* context_own_goal, Goal* context_target_goal,
                    const PlayerResource& context_player_data, const std::string& context_country);

    std::string get_display_name(const std::string& language_code = "") const;
    void refresh_name_label_text();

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

    // Until the control hand-over module lands, the scheme is set as asked (P2 becomes CPU).
    void set_control_scheme(ControlScheme scheme);

    double get_body_visual_scale() const { return get_body_visual_scale_for(body_scale); }
    static double get_body_visual_scale_for(double source_body_scale);
    double get_body_scale_jump_multiplier() const;
    double get_body_scale_aerial_bonus() const;
    double get_low_center_dribble_bonus() const;
    static int get_team_kit_palette_index(const std::string& team_country);
    static engine::Color parse_hair_color(const std::string& hex);

    // Field clamps: true when the player was moved back inside; the outward velocity part goes.
    bool clamp_to_field_y();
    bool clamp_to_field_x();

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
    ControlScheme control_scheme = ControlScheme::CPU;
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
    double spirit = 100.0;
    double max_spirit = 100.0;
    double guts_regen_per_sec = DEFAULT_GUTS_REGEN_PER_SEC;
    std::vector<std::string> command_ids;
    std::vector<std::string> special_move_ids;
    std::string hair_style;
    std::string hair_color_hex;
    engine::Color hair_color{1, 1, 1, 1};
    engine::Sprite* hair_sprite = nullptr;
    engine::Label* name_label = nullptr;
    engine::ColorRect* stamina_bar_background = nullptr;
    engine::ColorRect* stamina_bar_fill = nullptr;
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
    // The CPU behaviour node; made on entering the tree once behaviours exist.
    engine::ObjectRef<engine::Node> current_ai_behavior;
    bool is_sent_off = false;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void build_scene();
    void build_animations();
    void build_name_label();
    void build_guts_bar();
    void build_hair_sprite();
    void apply_body_scale_visuals();
    void apply_kit_texture();
    void apply_name_label_style();
    void update_control_marker_texture();
    void update_guts_bar();
    void update_visuals_and_particles();
    void apply_own_height(double delta);
    void attach_state(PlayerState* state);
    void free_stale_states(const PlayerState* keep);
    void on_tackle_contact(engine::CollisionObject* body);
    void on_team_scored(const std::string& country_scored_on);
    void on_game_over(const std::string& country_winner);
    void release_ball_on_hurt(const engine::Vector2& direction);
    // Seams for the modules that come later (sprint, guts, possession, keeper clearance).
    bool is_ball_carrier() const { return false; }
    bool has_command_run() const { return false; }

    // Fresh states wait here until the end of their frame.
    std::vector<std::unique_ptr<PlayerState>> pending_states_;
    std::string name_label_language_;
    bool connected_events_ = false;
};

}  // namespace game
