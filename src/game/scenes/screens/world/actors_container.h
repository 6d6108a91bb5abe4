#pragma once
// ActorsContainer: the field of the match screen. It holds the pitch, the two goals, the
// spawn and kick-off markers and the ball, spawns both squads as its own children in
// formation (home first), picks the two kick-off takers of each side, refreshes the CPU
// outfielders' on-duty weights every 200 ms and runs the live-play checks in a fixed order.
// It pauses with the tree and is found by others through the group "actors_container".
//
// It also decides who holds the human's control scheme (at kick-off, on a defensive swap,
// on a pass received, on the carrier), resets ball and squads for every kick-off, rebalances
// control and formation after a send-off, and rules on the ball at the edges of the field:
// touchline bounces, goals, and the throw-ins, goal kicks and corners it hands to command
// mode. It draws the field's short-lived marks as its own children: a spark at every impact,
// a command's effect where it is played, the stage of an encounter that starts, and the
// preview of a pass target being picked. When a free kick, a penalty, a goal kick or a corner
// is awarded it lines the other players up (SetPieceArrangement), keeps the records of that
// arrangement, and holds them every frame to the distances the restart keeps until it is
// taken (SetPieceKeepOut). Its encounter detector (FieldEventDetector) runs the encounter checks of
// live play on the field's records; the field offers the detector's checks under their names.
//
// The bodies of each group of declarations below live in the file its heading names, beside
// actors_container.cpp (structure, per-frame order, on-duty weights and squad look-ups).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"
#include "game/resources/player_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_states/kickoff_readiness.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/screens/world/set_piece_arrangement.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace game {

class Ball;
class BallStateData;
class CommandFx;
class EncounterStage;
class FieldEventDetector;
class Goal;
class PassTargetPreview;
class Spark;

class ActorsContainer : public engine::Node2D, public KickoffReadiness {
public:
    using Records = std::vector<std::shared_ptr<PlayerResource>>;
    using Squad = std::vector<Player*>;
    using Offsets = std::vector<engine::Vector2>;

    static constexpr const char* GROUP = KickoffReadiness::ACTORS_CONTAINER_GROUP;
    static constexpr const char* FIELD_TEXTURE_PATH = "assets/art/field/field.png";

    static constexpr int64_t DURATION_WEIGHT_CACHE = 200;
    static constexpr double FORMATION_GOALIE_X = -345.0;
    static constexpr double FORMATION_DEFENSE_X = -245.0;
    static constexpr double FORMATION_MIDFIELD_X = -135.0;
    static constexpr double FORMATION_OFFENSE_X = -35.0;

    static constexpr int64_t DUEL_COOLDOWN = 900;
    static constexpr double DUEL_DISTANCE = 18.0;
    static constexpr int COMMAND_DUEL_MAX_DEFENDERS = 3;
    static constexpr double KEEPER_DUEL_TRIGGER_DISTANCE = 72.0;
    static constexpr double KEEPER_DUEL_CLEAR_LANE_DISTANCE = 150.0;
    static constexpr double KEEPER_DUEL_PREDICTION_DISTANCE = 90.0;
    static constexpr double KEEPER_DUEL_PREDICTION_TIME = 0.08;
    static constexpr double KEEPER_DUEL_GOAL_LINE_DISTANCE = 86.0;
    static constexpr double SHOT_BLOCK_CORRIDOR_WIDTH = 18.0;
    static constexpr double SHOT_BLOCK_MIN_DISTANCE = 24.0;
    static constexpr double SHOT_BLOCK_MAX_DISTANCE = 180.0;
    static constexpr double SHOT_BLOCK_BALL_REACH_DISTANCE = 32.0;
    static constexpr double SHOT_BLOCK_BALL_BACKTRACK_DISTANCE = 8.0;
    static constexpr double FREE_KICK_WALL_CORRIDOR_WIDTH = 18.0;

    // The field's layout in field units (y grows downward); the centre spot is
    // Player::FIELD_CENTER.
    static constexpr double GOAL_LINE_HOME_X = 44.0;
    static constexpr double GOAL_LINE_AWAY_X = 806.0;
    static constexpr double TOUCHLINE_TOP_Y = 48.0;
    static constexpr double TOUCHLINE_BOTTOM_Y = 336.0;
    static constexpr double TOUCHLINE_BOUNCE_INSET = 1.0;
    static constexpr double TOUCHLINE_BOUNCE_DAMPING = 0.82;
    static constexpr double TOUCHLINE_MIN_BOUNCE_SPEED = 52.0;
    static constexpr double THROW_IN_INSET = 8.0;
    // A throw-in spot is held in the set pieces' box.
    static constexpr engine::Vector2 THROW_IN_FIELD_MIN = SetPieceArrangement::FREE_KICK_FIELD_MIN;
    static constexpr engine::Vector2 THROW_IN_FIELD_MAX = SetPieceArrangement::FREE_KICK_FIELD_MAX;
    static constexpr double GOAL_KICK_INSET_X = 42.0;
    static constexpr double CORNER_KICK_INSET = 12.0;
    // The human's player after every kick-off reset: the sixth of his squad.
    static constexpr int PREFERRED_CONTROL_INDEX = 5;
    // Ball readiness for the kick-off.
    static constexpr double KICKOFF_BALL_MAX_DISTANCE = 1.0;
    static constexpr double KICKOFF_BALL_MAX_SPEED = 0.1;
    static constexpr double KICKOFF_BALL_HEIGHT_TOLERANCE = 0.00001;
    // Shot outcomes announced when a shot leaves over a goal line (its details: set_piece_record).
    static constexpr const char* OUTCOME_MISS = "miss";
    static constexpr const char* OUTCOME_CORNER_DEFLECTION = "corner_deflection";

    // Kick-off spots beside the centre spot, in the home side's frame.
    static constexpr engine::Vector2 KICKOFF_SPOT_FIRST{-10.0, 0.0};
    static constexpr engine::Vector2 KICKOFF_SPOT_SECOND{-22.0, 34.0};

    ActorsContainer();
    ~ActorsContainer() override;

    // Spawning and formation (actors_container_spawning.cpp).
    Squad spawn_players(const std::string& country, Goal* own_goal);
    Player* spawn_player(const engine::Vector2& position, const engine::Vector2& kickoff_position,
                         Goal* own_goal, Goal* target_goal, const PlayerResource& player_data,
                         const std::string& country);
    std::map<size_t, engine::Vector2> build_squad_formation_positions(const Records& players) const;
    static void sort_role_indices(const Records& players, std::vector<size_t>& indices,
                                  Player::Role role);
    static double get_role_slot_priority(const PlayerResource& player_data, Player::Role role);
    static bool note_contains_any(const std::string& note, const std::vector<std::string>& needles);
    static Offsets get_role_formation_offsets(Player::Role role, size_t count);
    static Offsets build_line_offsets(double x, size_t count, double spacing);
    std::vector<size_t> get_kickoff_player_indices(
        const Records& players, const std::map<size_t, engine::Vector2>& formation_positions) const;
    double get_kickoff_candidate_score(const PlayerResource* player_data,
                                       const engine::Vector2& formation_position) const;
    engine::Vector2 get_fallback_spawn_position(size_t index) const;

    // On-duty weights and squad look-ups (actors_container.cpp).
    void set_on_duty_weights();
    Squad get_squad_for_country(const std::string& country) const;
    Squad get_opponent_squad_for_country(const std::string& country) const;
    bool is_live_gameplay_state() const;

    // Human control and defensive swaps (actors_container_control.cpp).
    void setup_control_schemes();
    void reset_control_schemes();
    void assign_control_to_active_player(const Squad& squad, ControlScheme scheme,
                                         int preferred_index);
    static Player* get_active_control_candidate(const Squad& squad, int preferred_index);
    void process_defensive_player_swap_input();
    // Asked by a human player's moving state; true when his SHOOT press went on a swap.
    bool request_defensive_player_swap_for(Player* requester);
    void on_player_swap_request(Player* requester);
    bool swap_defensive_control_to_nearest(const std::string& country, ControlScheme scheme);
    bool is_defensive_swap_available_for_country(const std::string& country) const;
    Player* get_nearest_defensive_control_candidate(const std::string& country) const;
    std::string get_defensive_swap_owner_country() const;
    engine::Vector2 get_defensive_swap_anchor_position() const;
    const BallStateData* get_ball_state_data() const;
    // Also reached by a player claiming possession control through his parent.
    void transfer_human_control_to_receiver(Player* receiver,
                                            ControlScheme preferred_scheme = ControlScheme::CPU);
    void enforce_carrier_human_control();
    static ControlScheme get_nearest_same_team_human_control_scheme(const Player* receiver,
                                                                    const Squad& squad);
    ControlScheme get_configured_control_scheme_for_country(const std::string& country) const;
    std::string get_configured_country_for_control_scheme(ControlScheme scheme) const;
    void clear_control_scheme_from_players(ControlScheme scheme,
                                           const Player* except_player = nullptr);

    // Kick-off reset and send-offs (actors_container_kickoff.cpp).
    void reset_ball_for_kickoff();
    std::string get_reset_kickoff_country() const;
    void reset_players_for_kickoff(const std::string& kickoff_country);
    void check_for_kickoff_readiness();
    bool is_ready_for_kickoff_reset() const override;
    bool is_ball_ready_for_kickoff() const;
    void rebalance_controls_after_send_off();
    void ensure_setup_control(ControlScheme scheme, const std::string& country,
                              int preferred_index);
    void rebalance_formation_after_send_off(const Player* player);
    static void rebuild_squad_formation_compensation(const Squad& squad);
    static Player* get_formation_replacement(const Squad& squad, const Player* vacant,
                                             const Squad& assigned);

    // Touchlines, goal lines, goals and restart awards, live play only
    // (actors_container_restarts.cpp).
    bool resolve_ball_touchline_bounce();
    bool check_for_goal_scores();
    bool check_for_goal_line_restarts();
    bool check_for_touchline_throw_ins();
    Player* get_keeper_for_goal(const Goal* goal) const;
    Player* get_nearest_active_outfielder(const std::string& country,
                                          const engine::Vector2& spot) const;
    std::string get_ball_last_touch_country() const;
    std::string get_opponent_country(const std::string& country) const;
    bool is_inside_goal_mouth_y(const Goal* goal, double y) const;
    bool is_ball_state_restart_checkable() const;

    // The encounter detector's checks on this field, forwarded
    // (actors_container_encounter_checks.cpp).
    bool check_for_keeper_duels();
    bool check_for_carried_keeper_duels();
    bool is_keeper_duel_window(Player* keeper, Goal* target_goal) const;
    bool is_predicted_keeper_duel_window(Player* keeper, Goal* target_goal) const;
    bool is_keeper_lane_clear(Player* keeper) const;
    bool check_for_shot_blocks();
    bool shot_is_traveling_toward_goal(Goal* goal) const;
    std::vector<Player*> get_shot_block_candidates() const;
    bool check_for_free_kick_wall_blocks();
    bool shot_crosses_free_kick_wall() const;
    bool check_for_command_duels();

    // Field marks (actors_container_field_marks.cpp), in field coordinates. A spark and a sheet
    // effect free themselves.
    Spark* spawn_spark(engine::Vector2 impact_position);
    // `source` names who asked, for the diagnostics; without a texture a spark is placed
    // instead (and returned).
    engine::Node2D* spawn_sheet_fx(engine::Vector2 fx_position, const std::string& texture_path,
                                   bool is_signature, const std::string& source,
                                   Player* source_player = nullptr,
                                   const GameEvents::CommandPtr& command = nullptr);
    // A texture from the game's data, else from an image file at that path; null for an
    // empty path or when neither gives a picture.
    static std::shared_ptr<const engine::Texture> load_runtime_texture(
        const std::string& texture_path);
    void clear_encounter_stage();
    // Called by command mode while a pass target is being picked.
    PassTargetPreview* show_command_pass_target_preview(
        Player* source, engine::Vector2 target_position, Player* target_player = nullptr,
        const GameEvents::CommandPtr& command = nullptr);
    void clear_command_pass_target_preview();
    // Called by command mode around a shot aim. The field draws no mark of an aimed shot (the
    // aim panel shows it), so there is nothing to remove yet.
    void clear_command_shot_aim_preview() {}

    engine::ObjectRef<EncounterStage> last_encounter_stage_node;
    engine::ObjectRef<PassTargetPreview> last_pass_target_preview_node;

    // Set-piece awards and the end of their arrangements (actors_container_set_pieces.cpp);
    // these records are SetPieceArrangement's. The wall and its taker serve the free kick's own
    // shot: the encounter detector reads them to put that shot to the wall, and they are
    // cleared once the shot is resolved or the taker plays anything else.
    // Where the wall stands; (0, 0) when none does.
    engine::Vector2 last_free_kick_wall_position;
    SetPieceArrangement::FormationMemory free_kick_attack_original_formations;
    std::vector<engine::ObjectRef<Player>> free_kick_wall_defenders;
    bool free_kick_wall_ready = false;
    engine::ObjectRef<Player> free_kick_wall_taker;
    engine::Vector2 free_kick_wall_foul_position;
    bool last_free_kick_wall_block_checked = false;
    // The taker has shot at the wall; that shot's outcome clears the wall.
    bool free_kick_wall_shot_played = false;
    SetPieceArrangement::FormationMemory goal_kick_receiver_original_formations;
    engine::ObjectRef<Player> goal_kick_taker_player;
    SetPieceArrangement::FormationMemory goal_kick_defense_original_formations;
    SetPieceArrangement::FormationMemory corner_kick_attack_original_formations;
    engine::ObjectRef<Player> corner_kick_attack_taker;
    SetPieceArrangement::FormationMemory corner_kick_defense_original_formations;

    bool is_checking_for_kickoff_readiness = false;
    Squad squad_home;
    Squad squad_away;
    int64_t time_since_last_duel = 0;
    int64_t time_since_last_cache_refresh = 0;

    engine::Sprite* field_sprite = nullptr;
    engine::Node2D* spawns = nullptr;
    engine::Node2D* kickoffs = nullptr;
    Goal* goal_home = nullptr;
    Goal* goal_away = nullptr;
    // The match ball, placed on the centre spot; players are handed it.
    Ball* ball = nullptr;
    // Made with the field and kept for its whole life; the ball's free state finds it here.
    std::shared_ptr<FieldEventDetector> field_event_detector;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void connect_events();

    // Handlers of the event bus and the helpers they share, grouped by the file that holds
    // them like the public declarations.

    // Kick-off reset and send-offs.
    void on_team_reset();
    void on_kickoff_started();
    void on_player_sent_off(Player* player);

    // Human control.
    void on_command_pass_route_received(Player* receiver, Ball* route_ball,
                                        const GameEvents::CommandPtr& route_command);

    // Restarts.
    bool award_goal_kick(const Goal* goal, const std::string& defending_country,
                         const std::string& last_touch_country);
    bool award_corner_kick(const Goal* goal, const std::string& attacking_country,
                           const std::string& last_touch_country);

    // Encounter checks.
    void on_command_shot_attempt_started(Player* attacker, const GameEvents::CommandPtr& command,
                                         Ball* shot_ball, Goal* target_goal,
                                         int64_t shot_context_id);

    // Set pieces.
    // Every set-piece arrangement ends; formation positions go back.
    void clear_set_piece_arrangements();
    void on_command_free_kick_awarded(Player* taker, Player* offender,
                                      engine::Vector2 foul_position);
    void on_command_penalty_kick_awarded(Player* taker, Player* offender,
                                         engine::Vector2 penalty_position);
    void on_command_goal_kick_awarded(Player* taker, engine::Vector2 restart_position,
                                      const std::string& last_touch_country);
    void on_command_corner_kick_awarded(Player* taker, engine::Vector2 corner_position,
                                        const std::string& last_touch_country);
    // Connected right after the field mark of the same command, so the mark comes first.
    void end_arrangement_on_command_action(Player* player, const GameEvents::CommandPtr& command);
    void on_command_shot_attempt_resolved(Player* attacker, const GameEvents::CommandPtr& command,
                                          Ball* shot_ball, const std::string& outcome,
                                          const engine::Dictionary& detail);
    // A wall that stops the free kick ends its shot without a shot outcome: the wall and the
    // taker record go with it.
    void on_command_free_kick_wall_block_resolved(Player* attacker,
                                                  const GameEvents::Players& blockers,
                                                  Ball* shot_ball,
                                                  const engine::Dictionary& result);

    // Field marks.
    // Shows a new stage in place of the one still fading.
    EncounterStage* show_encounter_stage(std::unique_ptr<EncounterStage> stage);
    engine::Vector2 get_stage_goal_point(const Ball* stage_ball,
                                         const engine::Vector2& fallback) const;
    static std::vector<engine::Vector2> get_present_positions(const GameEvents::Players& players);
    void on_impact_received(engine::Vector2 impact_position, bool is_high_impact);
    void on_command_action_played(Player* player, const GameEvents::CommandPtr& command);
    void on_command_aerial_duel_started(Player* attacker, const GameEvents::Players& defenders,
                                        Ball* duel_ball);
    void on_command_duel_started(Player* attacker, const GameEvents::Players& defenders);
    void on_command_keeper_duel_started(Player* attacker, Player* keeper, Ball* duel_ball,
                                        const GameEvents::CommandPtr& attack_command);
    void on_command_shot_block_started(Player* attacker, const GameEvents::Players& blockers,
                                       Ball* shot_ball,
                                       const GameEvents::CommandPtr& attack_command);
    void on_command_free_kick_wall_block_started(Player* attacker,
                                                 const GameEvents::Players& blockers,
                                                 Ball* shot_ball,
                                                 const GameEvents::CommandPtr& attack_command);

    bool spawned_ = false;
};

}  // namespace game
