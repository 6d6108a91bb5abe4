#pragma once
// CommandMode: the global controller of encounters (duels, saves, route cuts, air balls,
// restarts). It is the one place through which an encounter becomes a paused decision and a
// decision becomes live play again: requests come in through the entry points, a human side
// gets a decision menu (the whole tree paused, the overlay showing the options), and the menu
// closes, unpausing the tree, before anything is resolved. It runs in the always-process mode,
// so it keeps working while it holds the tree paused.
//
// Each entry point hands its encounter to its flow (the stateless flow objects of
// systems/command/flows, each handed this command mode with every call); a start that cannot run
// answers false, and the caller goes on with live play. A restart award (also the free kick and
// the penalty after a foul in a contact duel) puts the taker and the ball on the spot and keeps
// the set piece pending until the taker has played: a human through his restart menu, a CPU taker
// after a short delay. The taker's own attack command clears his set piece.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_targeting.h"
#include "game/utils/key_utils.h"

namespace engine {
class Camera;
}

namespace game {

class AerialDuelFlow;
class AttackFlow;
class Ball;
class CommandDecisionRuntime;
class CommandEventEmitter;
class CommandOverlay;
class CommandResolver;
class CommandResource;
class DecisionRequest;
class DecisionSession;
class Goal;
class Player;
class RestartFlow;
class ShotResolver;
class CommandContextBuilder;
class ContactDuelFlow;
class KeeperSaveFlow;
class CommandExecutor;
class CommandOptionBuilder;
class CommandTargeting;
class CommandSelectionDispatch;
class ShotAimHud;
class RouteCutFlow;
class ShotBlockFlow;
class FreeKickWallBlockFlow;

class CommandMode : public engine::Node {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using SessionPtr = std::shared_ptr<DecisionSession>;

    static constexpr int64_t DEFAULT_DECISION_TIMEOUT_MS = 2600;
    static constexpr int64_t FAILED_DECISION_COOLDOWN_MS = 2000;
    static constexpr int64_t FAILED_DECISION_RECOVERY_MS = 1000;
    // The duel immunity the executor gives a keeper after his save.
    static constexpr int64_t CONTACT_DECISION_FAIL_COOLDOWN_MS = FAILED_DECISION_COOLDOWN_MS;
    static constexpr double AERIAL_DECISION_REACH_DISTANCE = 72.0;
    // Share of a tall body's aerial bonus that lengthens his reach to an air ball.
    static constexpr double AERIAL_REACH_BODY_BONUS_SHARE = 0.2;
    static constexpr int64_t SHOT_AIM_HUD_DURATION_MS = 2000;
    // The box in front of the goal a fouled attacker stands in for a penalty: this deep from the
    // goal and this far above and below its centre.
    static constexpr double PENALTY_AREA_DEPTH = 92.0;
    static constexpr double PENALTY_AREA_HALF_HEIGHT = 72.0;
    // The test itself, edges included; false without a goal.
    static bool is_in_penalty_area(const Goal* goal, engine::Vector2 point);
    static constexpr double PENALTY_SPOT_DISTANCE = 64.0;

    // The HUD joins this group; the overlay hangs under its first member.
    static constexpr const char* COMMAND_MODAL_HOST_GROUP = "command_modal_host";
    static constexpr const char* OVERLAY_HOST_FALLBACK_NAME = "UI";

    CommandMode();
    ~CommandMode() override;

    static CommandMode* instance();

    // A player performed an attack command (open play, a CPU attack or a restart).
    engine::Signal<Player*, const CommandPtr&> command_selected;

    // Entry points ------------------------------------------------------------------------
    // Each answers instead of failing: false when a participant is missing or the encounter may
    // not start, and the caller goes on with live play.

    // Hands the request to the entry point of its kind.
    bool start_decision_request(const std::shared_ptr<DecisionRequest>& request);
    // Opens the attack (or restart) menu for a human carrier; true once it opened.
    virtual bool request_attack_decision(Player* player);
    virtual bool start_contact_duel(Player* attacker, const engine::Array& defenders);
    // Why a contact duel may not start; empty when it may.
    std::string get_contact_duel_block_reason(Player* attacker, const engine::Array& defenders);
    virtual bool start_keeper_duel(Player* attacker, const CommandPtr& attack_command,
                                   Player* keeper, Ball* ball);
    virtual bool start_route_cut(Player* defender, Ball* route_ball);
    virtual bool start_aerial_duel(Player* attacker, Ball* aerial_ball,
                                   const engine::Array& contenders = engine::Array());
    virtual bool start_shot_block(Player* attacker, const CommandPtr& attack_command,
                                  const engine::Array& blockers, Ball* ball);
    virtual bool start_free_kick_wall_block(Player* attacker, const CommandPtr& attack_command,
                                            const engine::Array& blockers, Ball* ball);
    // A CPU carrier passes, shoots or dribbles with a command at once: no menu, no pause.
    bool perform_cpu_attack_action(Player* player,
                                   const std::vector<std::string>& preferred_actions,
                                   const engine::Dictionary& context = engine::Dictionary());
    // Carries out an attack command through the executor; true when it was played.
    virtual bool perform_attack_command(Player* player, const CommandPtr& command,
                                        const engine::Dictionary& context = engine::Dictionary());

    bool can_player_reach_aerial_ball(const Player* player, const Ball* aerial_ball) const;
    double get_aerial_decision_reach_distance(const Player* player) const;
    // The human decides for his country's keeper even while he controls another player.
    ControlScheme get_keeper_decision_scheme(const Player* keeper) const;

    // The final whistle: an open decision closes as cancelled and the set pieces still to be
    // taken are dropped.
    void drop_encounters_at_whistle();
    // After the final whistle (until the next match starts) every entry point answers false, so
    // no encounter starts, not even the keeper or block a shot in flight was heading for, and no
    // command is played.
    bool is_match_over() const;

    // Ends the open decision: clears the shot aim and the target preview, hides the overlay,
    // unpauses the tree (also when nothing was open) and announces the closing when a menu
    // was open.
    void close_menu(bool cancelled = false);
    bool is_card_command_mode_enabled() const;
    // The card hand is on screen, so the touch controls step aside.
    bool is_card_menu_visible_for_touch() const;

    // Menus of a decision ------------------------------------------------------------------

    // Opens a decision menu, or refills the open one (same session id), pauses the tree and
    // announces the menu. The scheme is the override, else the player's. The option builder
    // turns the offered commands into the options shown: in the card hand the player's special
    // moves join them. A human menu holding no option he could take opens nothing and answers
    // false: it could only hang the match, and the caller lets the CPU choose for that side or
    // drops the encounter.
    bool open_decision_session_menu(const std::string& kind, const std::string& mode,
                                    const std::string& prompt, Player* player,
                                    const engine::Array& commands, bool can_cancel,
                                    bool use_timeout = true,
                                    const engine::Dictionary& context = engine::Dictionary(),
                                    ControlScheme scheme_override = ControlScheme::CPU);
    // Moves the open decision to a sub-menu (variants or targets), keeping what it knows. A
    // sub-menu with no option the human could take is refused and the menu on show stays.
    bool transition_decision_session_menu(
        const std::string& mode, const std::string& prompt, Player* player,
        const engine::Array& commands, bool can_cancel, bool use_timeout = true,
        const engine::Dictionary& context_updates = engine::Dictionary(),
        ControlScheme scheme_override = ControlScheme::CPU);
    void transition_decision_session_shot_aim(
        const std::string& mode, const std::string& prompt, Player* player,
        const CommandPtr& command, bool can_cancel,
        const engine::Dictionary& context_updates = engine::Dictionary(),
        ControlScheme scheme_override = ControlScheme::CPU,
        const engine::Array& target_options = engine::Array());
    void open_shot_aim_session(const std::string& kind, const std::string& mode,
                               const std::string& prompt, Player* player, const CommandPtr& command,
                               const engine::Array& target_options, bool can_cancel,
                               const engine::Dictionary& context = engine::Dictionary(),
                               ControlScheme scheme_override = ControlScheme::CPU);
    // A generic menu in the open decision's phase and kind; a command chosen in it is
    // performed directly.
    bool open_menu(const std::string& prompt, Player* player, const engine::Array& commands,
                   bool can_cancel, bool use_timeout = true);
    bool open_menu_with_control_scheme(const std::string& prompt, Player* player,
                                       const engine::Array& commands, ControlScheme scheme,
                                       bool can_cancel, bool use_timeout = true);
    // The context that carries a session into its next menu; empty for none.
    engine::Dictionary build_session_context(const SessionPtr& session) const;

    // Deadline of the open menu: only a timed list menu (card menu off, pixel list on) gets one.
    void start_decision_timer(bool use_timeout);
    // 0 while no deadline runs.
    int64_t get_decision_deadline_msec() const { return decision_deadline_msec; }
    // At the deadline: the highlighted option when the actor may take it, else the next one he
    // may take (wrapping); with none the menu closes and nothing is played.
    void auto_select_current_command();
    engine::Variant get_timeout_command(int preferred_index) const;

    // Choices of the overlay, and the targets of a pass-like command (command_target_choices.cpp).
    // What a chosen option means for the open decision: its target, a refusal, the special
    // variants or the target step of a command, or the last choice that lets a flow resolve.
    void on_command_selected(const engine::Variant& command);
    void on_cancelled();
    void on_overlay_selection_changed(int index, const engine::Variant& command);
    bool is_unavailable_player_command(const engine::Variant& command) const;

    static constexpr double FORWARD_AREA_DISTANCE = 130.0;
    static constexpr double FORWARD_AREA_KEEPER_CLAIM_MARGIN = 18.0;
    static constexpr double FORWARD_AREA_TOUCHLINE_INSET = 8.0;

    // The card menu opens no target step for a shot: a shot reaching resolution there gets the
    // CPU's aim. Otherwise a copy of the context.
    engine::Dictionary build_card_auto_target_context(
        Player* player, const CommandPtr& command,
        const engine::Dictionary& context = engine::Dictionary());
    // In the card menu a human keeper's dive reads the shot as the CPU keeper would.
    engine::Dictionary build_card_auto_keeper_context(
        Player* attacker, const CommandPtr& attack_command, Player* keeper, Ball* target_ball,
        const CommandPtr& keeper_command,
        const engine::Dictionary& context = engine::Dictionary());
    // The goal lanes of a shot; else the set piece's areas, every pass candidate and, outside
    // corners and goal kicks, the forward area. Empty without a player.
    engine::Array build_target_options(Player* player, const CommandPtr& command = nullptr) const;
    // A point ahead of the player, inside the field and out of the keeper's reach.
    engine::Vector2 get_forward_area_target_position(const Player* player) const;

    // Who answers the choices of each encounter phase.
    std::shared_ptr<CommandSelectionDispatch> selection_dispatch;

    // Failed-decision lock of a player who lost a duel.
    bool is_failed_decision_locked(const Player* player) const;
    void apply_failed_decision_cooldown(Player* player);

    // The pass command a flying pass carries, else the plain "pass".
    CommandPtr get_route_attack_command(const Ball* route_ball) const;
    CommandPtr get_stored_route_attack_command(const Ball* route_ball) const;

    // The open decision, read-only -----------------------------------------------------------
    SessionPtr get_active_decision_session() const;
    bool has_active_decision_session() const;
    std::string get_active_session_kind(const std::string& default_kind = "legacy") const;
    std::string get_active_decision_phase() const;
    Player* get_active_decision_actor() const;
    Player* get_active_decision_attacker() const;
    engine::Array get_active_decision_defenders() const;
    CommandPtr get_active_decision_attack_command() const;
    Ball* get_active_decision_ball() const;
    Player* get_active_decision_keeper() const;
    engine::Array get_active_decision_cpu_choices() const;
    // The snapshot itself, not a copy.
    engine::Array get_active_decision_commands() const;
    engine::Array get_current_command_snapshot() const;
    CommandPtr get_active_decision_target_command() const;
    engine::Array get_active_decision_target_options() const;

    // Overlay --------------------------------------------------------------------------------
    // Makes the overlay when there is none (or the HUD it hung under was freed).
    CommandOverlay* ensure_overlay();
    // Null until the first menu made it.
    CommandOverlay* get_overlay() const { return overlay.get(); }
    // The HUD's modal host, else a node named "UI" in the tree, else the root.
    engine::Node* get_command_overlay_host() const;
    void attach_overlay_to_modal_host();
    void attach_overlay_to_host_if_needed();

    // Shot aim (command_shot_aim.cpp) ---------------------------------------------------------
    // A marker sweeps a small goal frame; the shoot key fires at it, the pass key backs out,
    // and at the deadline the shot goes off wherever the marker stands.
    static constexpr int64_t SHOT_AIM_HUD_X_CYCLE_MS = 680;
    static constexpr int64_t SHOT_AIM_HUD_Y_CYCLE_MS = 520;
    static constexpr const char* SHOT_AIM_OPTION_ID = CommandTargeting::AREA_SHOT_AIM;
    static constexpr const char* PENALTY_SHOT_AIM_OPTION_ID =
        CommandTargeting::AREA_PENALTY_SHOT_AIM;
    static constexpr const char* SHOT_AIM_VISUAL_HUD = "hud";
    static constexpr double SHOT_AIM_HUD_WORLD_X_MARGIN_RATIO = 0.55;

    bool is_shot_aim_active() const { return shot_aim_active; }
    bool should_open_shot_aim(const Player* player, const CommandPtr& command) const;
    void start_shot_aim(Player* player, const CommandPtr& command, ControlScheme scheme,
                        bool can_cancel);
    void process_shot_aim();
    // True when a flow took the aimed target.
    bool resolve_shot_aim(bool timed_out = false);
    static bool is_shot_aim_option(const engine::Variant& option);
    void clear_shot_aim();
    int64_t get_shot_aim_duration_ms() const { return SHOT_AIM_HUD_DURATION_MS; }
    engine::Vector2 get_current_shot_aim_hud_progress() const;
    engine::Vector2 get_shot_aim_hud_world_position(const Player* player,
                                                    engine::Vector2 progress) const;
    double get_shot_aim_time_left_ratio() const;
    void update_shot_aim_position();
    ShotAimHud* ensure_shot_aim_hud();
    ShotAimHud* get_shot_aim_hud() const { return shot_aim_hud_node.get(); }
    // The marker's sweep: where it set out in the frame, which way on each axis, and when.
    struct ShotAimSweep {
        engine::Vector2 start_progress{0.5, 0.5};
        engine::Vector2 direction{1.0, 1.0};
        int64_t started_msec = 0;
    };
    ShotAimSweep get_shot_aim_sweep() const;
    // Sets the sweep going as given instead of at random, so its motion can be pinned.
    void set_shot_aim_sweep(const ShotAimSweep& sweep);
    void position_shot_aim_hud();
    void show_shot_aim_hud_preview();
    void update_shot_aim_hud_preview();
    void clear_shot_aim_hud_preview();
    engine::Vector2 get_shot_aim_target_position() const { return shot_aim_position; }
    int64_t get_shot_aim_deadline_msec() const { return shot_aim_deadline_msec; }
    std::string get_shot_aim_visual_mode() const { return shot_aim_visual_mode; }
    bool is_shot_aim_hud_active() const;
    engine::Dictionary get_shot_aim_hud_summary() const;
    engine::Dictionary get_shot_aim_motion_summary() const;
    static engine::Vector2 get_shot_aim_hud_goal_progress(const std::string& lane = "center");

    // Target previews (command_target_preview.cpp) -------------------------------------------
    // While a pass target is highlighted the camera centres on it and the field draws the line
    // to it; while a shot is aimed only the aim panel shows it.
    static constexpr std::array<const char*, 2> COMMAND_TARGET_PREVIEW_PASS_ACTIONS = {"pass",
                                                                                      "one_two"};
    void update_command_target_preview(const engine::Variant& option);
    // Removes the pass-target preview of every field and the camera's preview focus.
    void clear_command_target_preview();
    void show_command_shot_aim_preview();
    void update_command_shot_aim_preview();
    void clear_command_shot_aim_preview();
    static bool is_command_target_preview_pass_command(const CommandResource* command);
    bool should_show_command_target_preview(const SessionPtr& session,
                                            const engine::Variant& option) const;
    static engine::Vector2 get_command_target_preview_position(const engine::Variant& option);
    // The viewport's camera, else a node named "Camera" anywhere in the tree; null for none.
    engine::Camera* get_command_preview_camera() const;
    // Where the highlighted pass target's preview stands; NO_POSITION for none.
    engine::Vector2 get_previewed_target_position() const {
        return active_command_target_preview_position;
    }

    // Attack and restart flows (game/systems/command/flows/) ---------------------------------
    // A human carrier's menu in open play and a human taker's menu at a set piece run through
    // the attack flow: the commands, then the special variants of the chosen one (list menu
    // only), then its target (a teammate, an area or the shot aim), then the play. The restart
    // flow keeps the set-piece rules: a CPU taker plays his set piece by himself once its delay
    // has run; a taker who is gone, sent off or has lost the ball loses it.
    using EncounterCommandList = std::vector<std::shared_ptr<CommandResource>>;
    static constexpr int64_t FREE_KICK_CPU_RESTART_DELAY_MS = 650;
    static constexpr int64_t PENALTY_KICK_CPU_RESTART_DELAY_MS = 620;
    static constexpr int64_t THROW_IN_CPU_RESTART_DELAY_MS = 520;
    static constexpr int64_t GOAL_KICK_CPU_RESTART_DELAY_MS = 560;
    static constexpr int64_t CORNER_KICK_CPU_RESTART_DELAY_MS = 620;

    std::shared_ptr<AttackFlow> attack_flow;
    std::shared_ptr<RestartFlow> restart_flow;

    // The list of the first set piece pending for him (free kick, penalty, throw-in, goal
    // kick, corner); empty for none.
    EncounterCommandList get_restart_commands(const Player* player,
                                              bool include_unavailable = false) const;
    // The title of that set piece, else "Choose Command".
    std::string get_restart_menu_title(const Player* player) const;

    // Whether the player has an option of the list that he could take now.
    bool has_usable_option(Player* player, const engine::Array& options) const;

    // Aerial duel flow ---------------------------------------------------------------------
    // One attacker plays a ball in the air against up to three contenders (AerialDuelFlow).
    std::shared_ptr<AerialDuelFlow> aerial_duel_flow;
    // The CPU defenders' answers to an aerial attack, as the flow finds them.
    engine::Array get_aerial_defender_choices(Player* attacker, const CommandPtr& attack_command,
                                              const engine::Array& defenders, Ball* aerial_ball);
    engine::Array get_aerial_cpu_defender_choices(Player* attacker,
                                                  const CommandPtr& attack_command,
                                                  const engine::Array& defenders,
                                                  const Player* excluded_defender,
                                                  Ball* aerial_ball);

    // Restarts -------------------------------------------------------------------------------
    // The records of the set pieces live here; their rules in restart_flow, to which each of
    // these (but the angle estimate) hands over.
    bool is_restart_pending_for(const Player* player) const;
    // How open the goal looks to the player, 0..1, as the shot quality rates it; 0 without a
    // player or a target goal.
    double estimate_shot_angle_quality(const Player* player) const;
    // The keeper-save context of a shot or a carrier meeting the keeper; of the given context
    // only the keeper's dive lane counts.
    engine::Dictionary build_keeper_context(
        Player* attacker, const CommandPtr& attack_command, Player* keeper, const Ball* ball,
        const engine::Dictionary& keeper_context = engine::Dictionary());
    // The same with the lane the keeper's read of the shot picks for a dive.
    engine::Dictionary build_cpu_keeper_context(Player* attacker, const CommandPtr& attack_command,
                                                Player* keeper, const Ball* ball,
                                                const CommandPtr& keeper_command = nullptr);
    bool has_pending_restart() const;
    // Per set piece: pending with this player as its taker. The contexts read them to give a
    // set piece's command its launch, cross or set-piece settings.
    bool is_free_kick_pending_for(const Player* player) const;
    bool is_penalty_kick_pending_for(const Player* player) const;
    bool is_throw_in_pending_for(const Player* player) const;
    bool is_goal_kick_pending_for(const Player* player) const;
    bool is_corner_kick_pending_for(const Player* player) const;
    // A new match starts with no restart of the last one still waiting.
    void clear_pending_restarts();

    // Restart awards of the field and of a foul: the taker is put on the spot with the ball at
    // his feet (a free kick is taken where the foul was, so he stays), shielded from duels for a
    // while, and the award is announced last.
    void begin_free_kick(Player* taker, Player* offender, engine::Vector2 position);
    void begin_penalty_kick(Player* taker, Player* offender);
    void begin_throw_in(Player* taker, engine::Vector2 position,
                        const std::string& last_touch_country);
    void begin_goal_kick(Player* taker, engine::Vector2 position,
                         const std::string& last_touch_country);
    void begin_corner_kick(Player* taker, engine::Vector2 position,
                           const std::string& last_touch_country);

    // A set piece is over: its record is emptied; players and ball stay as they are.
    void clear_free_kick();
    void clear_penalty_kick();
    void clear_throw_in();
    void clear_goal_kick();
    void clear_corner_kick();

    // A set piece awarded and not yet taken: its taker, the offender, where, the country that
    // touched the ball last, and since when (play time). The restart flow fills and empties it.
    struct PendingRestart {
        bool pending = false;
        engine::ObjectRef<Player> taker;
        engine::ObjectRef<Player> offender;
        engine::Vector2 position;
        std::string last_touch_country;
        int64_t started_msec = 0;
    };
    const PendingRestart& get_pending_free_kick() const { return free_kick; }
    const PendingRestart& get_pending_penalty_kick() const { return penalty_kick; }
    const PendingRestart& get_pending_throw_in() const { return throw_in; }
    const PendingRestart& get_pending_goal_kick() const { return goal_kick; }
    const PendingRestart& get_pending_corner_kick() const { return corner_kick; }

    // The rules objects every encounter shares, made once for the whole run: the resolver, the
    // shot quality, the option builder that deals every menu's options, the targeting, the
    // context builder, the CPU's command choice, the emitter and the executor.
    std::shared_ptr<CommandResolver> resolver;
    std::shared_ptr<ShotResolver> shot_resolver;
    std::shared_ptr<CommandOptionBuilder> command_option_builder;
    std::shared_ptr<CommandTargeting> targeting;
    std::shared_ptr<CommandContextBuilder> context_builder;
    std::shared_ptr<CommandAI> command_ai = std::make_shared<CommandAI>();

    std::shared_ptr<CommandEventEmitter> event_emitter;
    std::shared_ptr<CommandExecutor> command_executor;
    std::shared_ptr<CommandDecisionRuntime> decision_runtime;
    // The encounter flows; stateless, each is handed this command mode with every call.
    std::shared_ptr<ContactDuelFlow> contact_duel_flow;
    std::shared_ptr<KeeperSaveFlow> keeper_save_flow;
    std::shared_ptr<RouteCutFlow> route_cut_flow;
    std::shared_ptr<ShotBlockFlow> shot_block_flow;
    std::shared_ptr<FreeKickWallBlockFlow> free_kick_wall_block_flow;

    // True from the moment a decision menu or a shot aim opens until close_menu(). Players, the
    // ball, the HUD and the touch controls hold still by it.
    bool is_active = false;
    bool shot_aim_active = false;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    engine::SceneTree* active_tree() const;
    void pause_tree(bool paused);
    // The scheme of a menu: the override, else the player's.
    static ControlScheme resolve_scheme(const Player* player, ControlScheme scheme_override);

    std::unique_ptr<CommandOverlay> detached_overlay;

    // The set pieces' records; their rules, and so the writing, are the restart flow's.
    friend class RestartFlow;
    PendingRestart free_kick;
    PendingRestart penalty_kick;
    PendingRestart throw_in;
    PendingRestart goal_kick;
    PendingRestart corner_kick;

    // The open menu: its overlay, its session and its deadline.
    engine::ObjectRef<CommandOverlay> overlay;
    SessionPtr active_session;
    bool overlay_attach_pending = false;
    int64_t decision_timeout_ms = DEFAULT_DECISION_TIMEOUT_MS;
    int64_t decision_deadline_msec = 0;

    // The shot aim under way (command_shot_aim.cpp).
    engine::ObjectRef<Player> shot_aim_player;
    CommandPtr shot_aim_command;
    ControlScheme shot_aim_control_scheme = ControlScheme::CPU;
    bool shot_aim_can_cancel = true;
    int64_t shot_aim_started_msec = 0;
    int64_t shot_aim_deadline_msec = 0;
    int shot_aim_input_guard_frames = 0;
    engine::Vector2 shot_aim_position = engine::NO_POSITION;
    engine::Vector2 shot_aim_hud_start_progress{0.5, 0.5};
    engine::Vector2 shot_aim_hud_direction{1.0, 1.0};
    std::string shot_aim_visual_mode = SHOT_AIM_VISUAL_HUD;
    engine::ObjectRef<ShotAimHud> shot_aim_hud_node;
    engine::Vector2 shot_aim_hud_last_progress;
    double shot_aim_hud_last_time_left_ratio = 0.0;

    // The pass target on preview (command_target_preview.cpp).
    engine::Variant active_command_target_preview_option;
    engine::Vector2 active_command_target_preview_position = engine::NO_POSITION;
};

}  // namespace game
