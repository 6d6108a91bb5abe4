/*
 * Runs the decisions that interrupt a match: menus and shot aiming pause the scene tree, wait for
 * a choice or a deadline, and let play go on once closed. The entry points refuse after the final
 * whistle and otherwise pass this node to the flow that owns the encounter. Options become a
 * session in the decision runtime, which the getters read back, and the overlay shows that
 * session's list. A manual pick and a menu timeout both end in on_command_selected. Opening sets
 * is_active, the deadline and the pause together, and close_menu resets all three, so these must
 * change as one.
 */
#include "game/scenes/command_mode/command_mode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/core/scene_tree.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/command_mode/command_decision_runtime.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/command_mode/shot_aim_hud.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_event_emitter.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/shot_resolver.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_option_builder.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/flows/aerial_duel_flow.h"
#include "game/systems/command/flows/attack_flow.h"
#include "game/systems/command/flows/contact_duel_flow.h"
#include "game/systems/command/flows/free_kick_wall_block_flow.h"
#include "game/systems/command/flows/keeper_save_flow.h"
#include "game/systems/command/flows/restart_flow.h"
#include "game/systems/command/flows/route_cut_flow.h"
#include "game/systems/command/flows/shot_block_flow.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {

namespace {

// Set on entering the tree and cleared on leaving it or on destruction. Both clearing places first
// check that it still points at the node concerned.
CommandMode* live_instance = nullptr;

// Deadlines are absolute readings of this clock, so they must be set and compared through the same
// function. A deadline of 0 means there is no limit.
int64_t now_msec() {
    return engine::Clock::ticks_msec();
}

}  // namespace

// The initialiser list creates the dispatch before the body runs, because the body fills it with
// choices. The flows receive this node while it is still being built, when no overlay exists yet,
// so their install steps can keep the pointer but cannot count on a menu.
CommandMode::CommandMode()
    : engine::Node("CommandMode"),
      selection_dispatch(std::make_shared<CommandSelectionDispatch>()),
      resolver(std::make_shared<CommandResolver>()),
      shot_resolver(std::make_shared<ShotResolver>()),
      command_option_builder(std::make_shared<CommandOptionBuilder>()),
      targeting(std::make_shared<CommandTargeting>()),
      context_builder(std::make_shared<CommandContextBuilder>()),
      event_emitter(std::make_shared<CommandEventEmitter>()),
      command_executor(std::make_shared<CommandExecutor>()),
      decision_runtime(std::make_shared<CommandDecisionRuntime>()),
      contact_duel_flow(std::make_shared<ContactDuelFlow>()),
      keeper_save_flow(std::make_shared<KeeperSaveFlow>()),
      route_cut_flow(std::make_shared<RouteCutFlow>()),
      shot_block_flow(std::make_shared<ShotBlockFlow>()),
      free_kick_wall_block_flow(std::make_shared<FreeKickWallBlockFlow>()) {
    // Opening a menu pauses the tree. A node that stopped with it would no longer reach its own
    // deadline check, and a timed menu would wait forever.
    set_process_mode(ProcessMode::ALWAYS);
    attack_flow = std::make_shared<AttackFlow>();
    restart_flow = std::make_shared<RestartFlow>();
    route_cut_flow->install_resolution(this);
    shot_block_flow->install_resolution(this);
    free_kick_wall_block_flow->install_resolution(this);
    // Four flows register their choices in one shared dispatch. Each flow object that installs
    // through an instance has to be created before its install call.
    attack_flow->install_selection_choices(*selection_dispatch);
    ContactDuelFlow::install_choices(*selection_dispatch);
    KeeperSaveFlow::install_choices(*selection_dispatch);
    aerial_duel_flow = std::make_shared<AerialDuelFlow>();
    AerialDuelFlow::install_choices(*selection_dispatch);
}

// Covers a node that is destroyed while still registered. The comparison keeps an old node from
// wiping the registration of a newer one that entered the tree in the meantime.
CommandMode::~CommandMode() {
    if (live_instance == this) live_instance = nullptr;
}

// Null until a node has entered the tree, and again after the registered one has left, so callers
// have to test the result.
CommandMode* CommandMode::instance() {
    return live_instance;
}

// The overlay is made here ahead of the first decision. Both openers repeat the two overlay calls,
// which do nothing when the overlay exists and already sits under the right host.
void CommandMode::enter_tree() {
    live_instance = this;
    set_process_mode(ProcessMode::ALWAYS);
    ensure_overlay();
    attach_overlay_to_modal_host();
}

void CommandMode::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

// Falls back to the current tree when this node is not in one, so pausing and the host lookup
// still work then. The result can be null.
engine::SceneTree* CommandMode::active_tree() const {
    return get_tree() != nullptr ? get_tree() : engine::SceneTree::current();
}

void CommandMode::pause_tree(bool paused) {
    if (engine::SceneTree* tree = active_tree()) tree->set_paused(paused);
}

// Per frame, also while the tree is paused -------------------------------------------------

void CommandMode::process(double /*delta*/) {
    // CPU takers play their set pieces from here; an open menu holds them.
    restart_flow->process_pending_cpu_restarts(this);
    // An aim also writes its deadline into decision_deadline_msec. Returning here leaves the aim
    // to its own handling and keeps the menu timeout below from acting on it.
    if (shot_aim_active) {
        process_shot_aim();
        return;
    }
    // Menus without a time limit carry deadline 0. Without this test every clock reading would
    // count as past the deadline, and the menu would be answered at once.
    if (!is_active || decision_deadline_msec == 0) return;
    if (now_msec() >= decision_deadline_msec) auto_select_current_command();
}

// Entry points ------------------------------------------------------------------------------

bool CommandMode::start_decision_request(const std::shared_ptr<DecisionRequest>& request) {
    // The whistle test stands in front of each start, so no new encounter can pause a finished
    // match.
    if (is_match_over()) return false;
    return decision_runtime->start_request(this, request);
}

// Each entry point hands over to its flow; a start that cannot run answers false, so the
// detector, the ball and the players go on with live play.

bool CommandMode::request_attack_decision(Player* player) {
    if (is_match_over()) return false;
    return attack_flow->start(this, player);
}

bool CommandMode::start_contact_duel(Player* attacker, const engine::Array& defenders) {
    if (is_match_over()) return false;
    return contact_duel_flow->start(this, attacker, defenders);
}

// Only asks the flow and starts nothing. The match-over test of start_contact_duel is not repeated
// here, so the text is purely the flow's own answer.
std::string CommandMode::get_contact_duel_block_reason(Player* attacker,
                                                       const engine::Array& defenders) {
    return contact_duel_flow->get_block_reason(this, attacker, defenders);
}

bool CommandMode::start_keeper_duel(Player* attacker, const CommandPtr& attack_command,
                                    Player* keeper, Ball* ball) {
    if (is_match_over()) return false;
    return keeper_save_flow->start(this, attacker, attack_command, keeper, ball);
}

bool CommandMode::start_aerial_duel(Player* attacker, Ball* aerial_ball,
                                    const engine::Array& contenders) {
    if (is_match_over()) return false;
    return aerial_duel_flow->start(this, attacker, aerial_ball, contenders);
}

engine::Array CommandMode::get_aerial_defender_choices(Player* attacker,
                                                       const CommandPtr& attack_command,
                                                       const engine::Array& defenders,
                                                       Ball* aerial_ball) {
    return aerial_duel_flow->get_aerial_defender_choices(this, attacker, attack_command, defenders,
                                                         aerial_ball);
}

engine::Array CommandMode::get_aerial_cpu_defender_choices(Player* attacker,
                                                           const CommandPtr& attack_command,
                                                           const engine::Array& defenders,
                                                           const Player* excluded_defender,
                                                           Ball* aerial_ball) {
    return aerial_duel_flow->get_aerial_cpu_defender_choices(
        this, attacker, attack_command, defenders, excluded_defender, aerial_ball);
}

bool CommandMode::start_route_cut(Player* defender, Ball* route_ball) {
    if (is_match_over()) return false;
    return route_cut_flow->start(this, defender, route_ball);
}

bool CommandMode::start_shot_block(Player* attacker, const CommandPtr& attack_command,
                                   const engine::Array& blockers, Ball* ball) {
    if (is_match_over()) return false;
    return shot_block_flow->start(this, attacker, attack_command, blockers, ball);
}

bool CommandMode::start_free_kick_wall_block(Player* attacker, const CommandPtr& attack_command,
                                             const engine::Array& blockers, Ball* ball) {
    if (is_match_over()) return false;
    return free_kick_wall_block_flow->start(this, attacker, attack_command, blockers, ball);
}

// Lets a CPU player act with the ball without opening a menu. The tests run from cheap to costly,
// and the context is built only once the player is known to be free to act. False means that
// nothing was carried out, either because a test failed or because no command was found.
bool CommandMode::perform_cpu_attack_action(Player* player,
                                            const std::vector<std::string>& preferred_actions,
                                            const engine::Dictionary& context) {
    if (is_active || player == nullptr || !player->has_ball()) return false;
    if (is_match_over()) return false;
    // While a restart is pending, only the player it is pending for may go on. Anyone else would
    // play the ball ahead of the set piece.
    if (has_pending_restart() && !is_restart_pending_for(player)) return false;
    if (!player->is_active_for_play()) return false;
    if (is_failed_decision_locked(player)) return false;
    // The same context serves the choice and the execution, so the command is carried out against
    // the situation it was chosen for.
    const engine::Dictionary selection =
        context_builder->build_match_state_context(this, player, context);
    const CommandPtr command =
        command_ai->choose_attack_command(player, preferred_actions, selection);
    if (command == nullptr) return false;
    return perform_attack_command(player, command, selection);
}

// Makes no checks of its own: whistle, pause, possession and cooldown are the caller's business,
// as perform_cpu_attack_action shows.
bool CommandMode::perform_attack_command(Player* player, const CommandPtr& command,
                                         const engine::Dictionary& context) {
    return command_executor->execute_attack_command(this, player, command, context);
}

// The result never falls below the base distance, since a negative body bonus is cut to 0 before
// it is added. A null player gets the base distance.
double CommandMode::get_aerial_decision_reach_distance(const Player* player) const {
    if (player == nullptr) return AERIAL_DECISION_REACH_DISTANCE;
    // A tall body reaches a little further; a small one reaches no less.
    return AERIAL_DECISION_REACH_DISTANCE +
           std::max(0.0, AERIAL_REACH_BODY_BONUS_SHARE * player->get_body_scale_aerial_bonus());
}

// Goalkeepers are ruled out whatever their distance. For the others the limit is inclusive, so a
// ball exactly at the reach distance counts.
bool CommandMode::can_player_reach_aerial_ball(const Player* player,
                                               const Ball* aerial_ball) const {
    if (player == nullptr || aerial_ball == nullptr) return false;
    if (player->role == Player::Role::GOALIE) return false;
    const double distance =
        player->get_global_position().distance_to(aerial_ball->get_global_position());
    return distance <= get_aerial_decision_reach_distance(player);
}

// Finds who decides for a keeper, which can be a human even when the keeper itself moves under CPU
// control. A human scheme on the keeper wins; otherwise the keeper's country is compared with the
// first setup entry, giving P1 on a match and CPU in all other cases.
ControlScheme CommandMode::get_keeper_decision_scheme(const Player* keeper) const {
    if (keeper == nullptr) return ControlScheme::CPU;
    if (keeper->control_scheme != ControlScheme::CPU) return keeper->control_scheme;
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->is_cpu_only()) return ControlScheme::CPU;
    const std::string& human_country = manager->player_setup[0];
    // The test for an empty country matters: without it, an unset entry would equal a keeper whose
    // country is also unset and hand that keeper to P1.
    if (!human_country.empty() && human_country == keeper->country) return ControlScheme::P1;
    return ControlScheme::CPU;
}

// Missing settings count as card mode. Menus are then untimed, because card menus get no deadline.
bool CommandMode::is_card_command_mode_enabled() const {
    const GameSettings* settings = GameSettings::instance();
    return settings == nullptr || settings->is_card_command_menu_enabled();
}

// Needs a card menu that is really on screen with something to pick. An open aim is excluded even
// though it also sets is_active.
bool CommandMode::is_card_menu_visible_for_touch() const {
    const CommandOverlay* shown = overlay.get();
    return !shot_aim_active && is_active && shown != nullptr && shown->is_visible() &&
           shown->get_visual_mode() == CommandOverlay::VISUAL_MODE_CARD &&
           !get_current_command_snapshot().empty();
}

// Opening and closing a decision ------------------------------------------------------------

ControlScheme CommandMode::resolve_scheme(const Player* player, ControlScheme scheme_override) {
    // CPU doubles as the mark for no override. An override of CPU for a player on P2 gives P2,
    // while an override of P1 stays P1 whoever the player is. The result is CPU only if the player
    // is also CPU or is null.
    if (scheme_override == ControlScheme::CPU && player != nullptr) return player->control_scheme;
    return scheme_override;
}

// Fills a throwaway session so that availability is judged by the session's own rule, without
// touching the open decision. The actor has to be set because availability is asked of the
// session, not of the option alone. An empty list gives false.
bool CommandMode::has_usable_option(Player* player, const engine::Array& options) const {
    DecisionSession probe;
    probe.actor = player;
    probe.set_command_snapshot(options);
    for (const engine::Variant& option : options) {
        if (probe.is_command_available(option)) return true;
    }
    return false;
}

// The single route by which a menu opens, also for transitions and the older open_menu calls. It
// answers false before a session is opened or the tree paused, so a refused menu leaves play and
// any earlier session as they were.
bool CommandMode::open_decision_session_menu(const std::string& kind, const std::string& mode,
                                             const std::string& prompt, Player* player,
                                             const engine::Array& commands, bool can_cancel,
                                             bool use_timeout, const engine::Dictionary& context,
                                             ControlScheme scheme_override) {
    CommandOverlay* menu = ensure_overlay();
    attach_overlay_to_modal_host();
    const ControlScheme scheme = resolve_scheme(player, scheme_override);
    const engine::Array options =
        command_option_builder->build_options(this, kind, mode, player, commands, context);
    // A menu in which nothing can be picked would hold the match paused, so it is refused here,
    // before the first lasting change.
    if (!has_usable_option(player, options)) return false;
    // This flag is only a request for a limit. start_decision_timer applies further conditions and
    // may still leave the deadline at 0.
    const bool timed = use_timeout && !is_card_command_mode_enabled();

    active_session = decision_runtime->open_session(kind, mode, prompt, player, options, scheme,
                                                    can_cancel, timed, context);
    is_active = true;
    // The timer runs first because its result is copied into the session and then given to the
    // overlay. All three must agree, or the displayed time would differ from the moment process
    // acts.
    start_decision_timer(timed);
    active_session->decision_deadline_msec = decision_deadline_msec;
    // The overlay gets the session's snapshot rather than the local list, so the highlighted index
    // refers to the same list that get_timeout_command searches.
    menu->show_commands(prompt, player, active_session->command_snapshot, scheme, can_cancel,
                        decision_deadline_msec);
    pause_tree(true);
    if (GameEvents* events = GameEvents::instance())
        events->command_menu_opened.emit(player, prompt);
    return true;
}

// Moves the open decision to its next menu without closing it, so the tree stays paused in
// between. The old session's data is carried over and the updates win: passing only a new keeper
// replaces the keeper and keeps the ball, attacker and defenders.
bool CommandMode::transition_decision_session_menu(const std::string& mode,
                                                   const std::string& prompt, Player* player,
                                                   const engine::Array& commands, bool can_cancel,
                                                   bool use_timeout,
                                                   const engine::Dictionary& context_updates,
                                                   ControlScheme scheme_override) {
    // Has to be read before the new menu opens, since opening replaces the session these values
    // come from.
    engine::Dictionary context = build_session_context(get_active_decision_session());
    context.merge(context_updates, true);
    return open_decision_session_menu(get_active_session_kind(), mode, prompt, player, commands,
                                      can_cancel, use_timeout, context, scheme_override);
}

void CommandMode::transition_decision_session_shot_aim(const std::string& mode,
                                                       const std::string& prompt, Player* player,
                                                       const CommandPtr& command, bool can_cancel,
                                                       const engine::Dictionary& context_updates,
                                                       ControlScheme scheme_override,
                                                       const engine::Array& target_options) {
    engine::Dictionary context = build_session_context(get_active_decision_session());
    context.merge(context_updates, true);
    context.set(DecisionSession::CONTEXT_TARGET_COMMAND, command_variant(command));
    engine::Array options = target_options;
    // The options are looked for in order: those given, then those in the merged context, where an
    // update beats the old session, and last the lanes built from the command.
    if (options.empty()) options = context.get(DecisionSession::CONTEXT_TARGET_OPTIONS).as_array();
    // Without given options the shot's own lanes stand in; the aim fires at its marker anyway.
    if (options.empty()) options = build_target_options(player, command);
    context.set(DecisionSession::CONTEXT_TARGET_OPTIONS, options);
    open_shot_aim_session(get_active_session_kind(), mode, prompt, player, command, options,
                          can_cancel, context, scheme_override);
}

// Opens a decision answered by aiming instead of by a list. Unlike a menu it cannot refuse, and it
// asks for a timed session whatever the menu style is.
void CommandMode::open_shot_aim_session(const std::string& kind, const std::string& mode,
                                        const std::string& prompt, Player* player,
                                        const CommandPtr& command,
                                        const engine::Array& target_options, bool can_cancel,
                                        const engine::Dictionary& context,
                                        ControlScheme scheme_override) {
    CommandOverlay* menu = ensure_overlay();
    attach_overlay_to_modal_host();
    const ControlScheme scheme = resolve_scheme(player, scheme_override);
    // Works on a copy, so the command and options added below do not show up in the caller's
    // context.
    engine::Dictionary aim_context = context.duplicate(true);
    aim_context.set(DecisionSession::CONTEXT_TARGET_COMMAND, command_variant(command));
    aim_context.set(DecisionSession::CONTEXT_TARGET_OPTIONS, target_options.duplicate(false));

    // The command list stays empty on purpose: there is no row to pick, and
    // auto_select_current_command leaves a session without commands alone.
    active_session = decision_runtime->open_session(kind, mode, prompt, player, engine::Array(),
                                                    scheme, can_cancel, true, aim_context);
    is_active = true;
    start_shot_aim(player, command, scheme, can_cancel);
    // Read only after start_shot_aim, so that this field, the session and the prompt all carry the
    // deadline of the aim just started.
    decision_deadline_msec = shot_aim_deadline_msec;
    active_session->decision_deadline_msec = shot_aim_deadline_msec;
    menu->hide_commands();
    menu->set_passive_prompt(prompt, player, scheme, can_cancel, shot_aim_deadline_msec);
    pause_tree(true);
    if (GameEvents* events = GameEvents::instance())
        events->command_menu_opened.emit(player, prompt);
}

// Works out who steers the menu. It starts from the player's own scheme, or P1 without a player,
// but a human already deciding in the open session keeps control: with a session on P2 and a CPU
// player, the menu goes to P2.
bool CommandMode::open_menu(const std::string& prompt, Player* player,
                            const engine::Array& commands, bool can_cancel, bool use_timeout) {
    ControlScheme scheme = player != nullptr ? player->control_scheme : ControlScheme::P1;
    if (const SessionPtr session = get_active_decision_session();
        session && session->control_scheme != ControlScheme::CPU) {
        scheme = session->control_scheme;
    }
    return open_menu_with_control_scheme(prompt, player, commands, scheme, can_cancel, use_timeout);
}

// Continues the open session's kind, phase and context if there is one. Otherwise the menu starts
// as a legacy decision in the base command phase with an empty context.
bool CommandMode::open_menu_with_control_scheme(const std::string& prompt, Player* player,
                                                const engine::Array& commands, ControlScheme scheme,
                                                bool can_cancel, bool use_timeout) {
    const SessionPtr session = get_active_decision_session();
    const std::string phase = session && !session->phase.empty()
                                  ? session->phase
                                  : std::string(DecisionSession::PHASE_BASE_COMMAND);
    return open_decision_session_menu(get_active_session_kind(DecisionSession::KIND_LEGACY), phase,
                                      prompt, player, commands, can_cancel, use_timeout,
                                      build_session_context(session), scheme);
}

// Packs what the next session must inherit. Prompt, phase, deadline and command list are left out,
// because each opening supplies its own. Without a session the result is empty, which lets a first
// menu use the same path.
engine::Dictionary CommandMode::build_session_context(const SessionPtr& session) const {
    engine::Dictionary context;
    if (!session) return context;
    context.set(DecisionSession::CONTEXT_ACTOR, session->actor.get());
    context.set(DecisionSession::CONTEXT_ATTACKER, session->attacker.get());
    // The lists are copied one level deep: the next session can add or drop entries without
    // changing this one, while the entries themselves stay shared.
    context.set(DecisionSession::CONTEXT_DEFENDERS, session->defenders.duplicate(false));
    context.set(DecisionSession::CONTEXT_ATTACK_COMMAND, command_variant(session->attack_command));
    context.set(DecisionSession::CONTEXT_BALL, session->ball.get());
    context.set(DecisionSession::CONTEXT_KEEPER, session->keeper.get());
    context.set(DecisionSession::CONTEXT_CPU_CHOICES, session->cpu_choices.duplicate(false));
    context.set(DecisionSession::CONTEXT_HUMAN_SIDE, session->human_side);
    context.set(DecisionSession::CONTEXT_TARGET_COMMAND, command_variant(session->target_command));
    context.set(DecisionSession::CONTEXT_TARGET_OPTIONS, session->target_options.duplicate(false));
    return context;
}

void CommandMode::close_menu(bool cancelled) {
    // Remembered before the state is reset, because the closed event may go out only if something
    // was open.
    const bool was_open = is_active;
    clear_shot_aim();
    clear_command_target_preview();
    if (CommandOverlay* menu = overlay.get()) menu->hide_commands();
    // Also when nothing was open: whoever asks for the close wants play to run again.
    pause_tree(false);
    is_active = false;
    decision_deadline_msec = 0;
    decision_runtime->close_session(cancelled);
    active_session = decision_runtime->get_active_session();
    // The event comes last, when pause, flag, deadline and session are already reset. A listener
    // that opens a new decision from here will not have it torn down by the remaining steps.
    if (was_open) {
        if (GameEvents* events = GameEvents::instance()) events->command_menu_closed.emit();
    }
}

void CommandMode::drop_encounters_at_whistle() {
    // The test is needed because close_menu lifts the pause even when nothing is open, which would
    // undo a pause set by something else.
    if (is_active) close_menu(true);
    // process plays pending CPU restarts each frame, so leftovers would still be taken after the
    // whistle.
    clear_pending_restarts();
}

// Without a game manager the match counts as running, so decisions can still be opened.
bool CommandMode::is_match_over() const {
    const GameManager* manager = GameManager::instance();
    return manager != nullptr && manager->is_game_over();
}

// Decision time-out -------------------------------------------------------------------------

void CommandMode::start_decision_timer(bool use_timeout) {
    const GameSettings* settings = GameSettings::instance();
    const bool pixel_list = settings != nullptr && settings->is_pixel_command_menu_enabled();
    // All four conditions must hold, and missing settings mean no limit. With a timeout of 5000 at
    // clock 12000 the deadline is 17000. In every other case it becomes 0, which also wipes the
    // deadline of the menu before.
    const bool timed =
        use_timeout && !is_card_command_mode_enabled() && pixel_list && decision_timeout_ms > 0;
    decision_deadline_msec = timed ? now_msec() + decision_timeout_ms : 0;
}

// Picks the option a timeout plays: the highlighted one if available, else the next available one,
// wrapping past the end. With four options and index 2 the order is 2, 3, 0, 1. Nil means that
// none can be used.
engine::Variant CommandMode::get_timeout_command(int preferred_index) const {
    const engine::Array snapshot = get_current_command_snapshot();
    const int count = static_cast<int>(snapshot.size());
    // Must come before the clamp and the modulo, since an empty list would give an upper bound of
    // -1 and a division by 0.
    if (count == 0) return engine::Variant();
    // An index outside the list is pulled to the nearest end: with four options, -1 becomes 0 and
    // 9 becomes 3.
    const int start = std::clamp(preferred_index, 0, count - 1);
    for (int step = 0; step < count; ++step) {
        const engine::Variant& option = snapshot[static_cast<size_t>((start + step) % count)];
        if (!is_unavailable_player_command(option)) return option;
    }
    return engine::Variant();
}

void CommandMode::auto_select_current_command() {
    const SessionPtr session = get_active_decision_session();
    CommandOverlay* menu = overlay.get();
    if (!is_active || !session || session->command_snapshot.empty() || menu == nullptr) return;
    // Cleared in all three places before the choice is played. If that choice leaves the decision
    // open, process would otherwise fire again on the next frame.
    decision_deadline_msec = 0;
    session->decision_deadline_msec = 0;
    menu->set_decision_deadline(0);
    const engine::Variant option = get_timeout_command(menu->selected_index);
    // With nothing left to pick, closing is the only way to get the match out of its pause.
    if (option.is_nil()) {
        close_menu();
        return;
    }
    on_command_selected(option);
}

// Failed-decision lock ----------------------------------------------------------------------

bool CommandMode::is_failed_decision_locked(const Player* player) const {
    return player != nullptr && player->has_failed_decision_cooldown();
}

// The player keeps the cooldown and this class stores no timer for it. is_failed_decision_locked
// asks the player again each time, and CPU attacks are refused while it says yes.
void CommandMode::apply_failed_decision_cooldown(Player* player) {
    if (player == nullptr) return;
    player->apply_failed_decision_cooldown(FAILED_DECISION_COOLDOWN_MS,
                                           FAILED_DECISION_RECOVERY_MS);
}

// Route commands ----------------------------------------------------------------------------

CommandMode::CommandPtr CommandMode::get_stored_route_attack_command(const Ball* route_ball) const {
    // Only a ball in the freeform state carries a pass command. For any other state, or none, the
    // cast gives null; a freeform ball may also hold no command, so null does not prove that the
    // ball is not in flight.
    if (route_ball == nullptr) return nullptr;
    const auto* flight = dynamic_cast<const BallStateFreeform*>(route_ball->get_current_state());
    return flight != nullptr ? flight->state_data.pass_command : nullptr;
}

// Prefers the command the ball was really played with and falls back to the standard pass from the
// data. It is still null when no data loader exists, so callers have to check.
CommandMode::CommandPtr CommandMode::get_route_attack_command(const Ball* route_ball) const {
    if (CommandPtr stored = get_stored_route_attack_command(route_ball)) return stored;
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_command(CommandResource::ACTION_PASS) : nullptr;
}

// The open decision -------------------------------------------------------------------------

CommandMode::SessionPtr CommandMode::get_active_decision_session() const {
    // The getters below ask the runtime each time instead of using active_session, and give an
    // empty or null value when no decision is open.
    return decision_runtime->get_active_session();
}

bool CommandMode::has_active_decision_session() const {
    return decision_runtime->has_active_session();
}

std::string CommandMode::get_active_session_kind(const std::string& default_kind) const {
    return decision_runtime->get_active_kind(default_kind);
}

std::string CommandMode::get_active_decision_phase() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->phase : "";
}

// Null has two meanings here: no decision is open, or the session has no actor to give.
Player* CommandMode::get_active_decision_actor() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->actor.get() : nullptr;
}

Player* CommandMode::get_active_decision_attacker() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->attacker.get() : nullptr;
}

// Unlike the other list getters this one passes the entries through players_only, so callers can
// treat each of them as a player.
engine::Array CommandMode::get_active_decision_defenders() const {
    const SessionPtr session = get_active_decision_session();
    return session ? DecisionRequest::players_only(session->defenders) : engine::Array();
}

CommandMode::CommandPtr CommandMode::get_active_decision_attack_command() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->attack_command : nullptr;
}

Ball* CommandMode::get_active_decision_ball() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->ball.get() : nullptr;
}

Player* CommandMode::get_active_decision_keeper() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->keeper.get() : nullptr;
}

// Hands out a copy of the list, so a caller can sort or trim it without changing what the session
// will use.
engine::Array CommandMode::get_active_decision_cpu_choices() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->cpu_choices.duplicate(false) : engine::Array();
}

// Also empty while a shot is being aimed, because that session is opened without commands. An
// empty result therefore does not mean that no decision is open.
engine::Array CommandMode::get_active_decision_commands() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->command_snapshot : engine::Array();
}

engine::Array CommandMode::get_current_command_snapshot() const {
    return get_active_decision_commands();
}

CommandMode::CommandPtr CommandMode::get_active_decision_target_command() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->target_command : nullptr;
}

engine::Array CommandMode::get_active_decision_target_options() const {
    const SessionPtr session = get_active_decision_session();
    return session ? session->target_options.duplicate(false) : engine::Array();
}

// Overlay -----------------------------------------------------------------------------------

CommandOverlay* CommandMode::ensure_overlay() {
    // An existing overlay is returned at once, so the signals are connected once per overlay. A
    // second connection would run each pick twice.
    if (CommandOverlay* existing = overlay.get()) return existing;
    auto made = std::make_unique<CommandOverlay>();
    made->command_selected.connect(this, &CommandMode::on_command_selected);
    made->cancelled.connect(this, &CommandMode::on_cancelled);
    made->selection_changed.connect(this, &CommandMode::on_overlay_selection_changed);
    // The plain pointer has to be taken before the move, which leaves the local owner empty. From
    // here detached_overlay owns the overlay until a host takes it over.
    overlay = made.get();
    detached_overlay = std::move(made);
    return overlay.get();
}

// Looks for a home in order of preference: the modal host group, then a node with the fallback
// name anywhere below the root, then the root itself. Null means there is no tree or no root.
engine::Node* CommandMode::get_command_overlay_host() const {
    engine::SceneTree* tree = active_tree();
    if (tree == nullptr) return nullptr;
    if (engine::Node* host = tree->get_first_node_in_group(COMMAND_MODAL_HOST_GROUP)) return host;
    engine::Node* root = tree->get_root();
    if (root == nullptr) return nullptr;
    if (engine::Node* hud = root->find_child(OVERLAY_HOST_FALLBACK_NAME, true)) return hud;
    return root;
}

void CommandMode::attach_overlay_to_modal_host() {
    CommandOverlay* menu = overlay.get();
    if (menu == nullptr || active_tree() == nullptr) return;
    engine::Node* host = get_command_overlay_host();
    // Comparing with the current parent makes repeated calls harmless, and lets the overlay move
    // when a better host has appeared since the last opening.
    if (host == nullptr || menu->get_parent() == host) return;
    if (!host->is_inside_tree() || !host->is_ready()) {
        // A HUD still entering the tree takes its overlay at the end of the frame.
        if (overlay_attach_pending) return;
        // Several openings can arrive before the deferred call runs. The flag lets only one be
        // queued.
        overlay_attach_pending = true;
        call_deferred([this] { attach_overlay_to_host_if_needed(); });
        return;
    }
    // The first attachment hands ownership to the host and leaves detached_overlay empty. Later
    // moves therefore take the other branch, where the overlay already belongs to the tree.
    if (detached_overlay) {
        host->add_child(std::move(detached_overlay));
    } else {
        menu->reparent(host);
    }
}

void CommandMode::attach_overlay_to_host_if_needed() {
    // Reset before the early return below, or a failed attempt would block every later deferred
    // one.
    overlay_attach_pending = false;
    CommandOverlay* menu = overlay.get();
    // The host is looked up again because the tree may have changed since the call was queued.
    // Readiness is not tested a second time, so this step never queues itself again.
    engine::Node* host = get_command_overlay_host();
    if (menu == nullptr || host == nullptr || menu->get_parent() == host) return;
    if (detached_overlay) {
        host->add_child(std::move(detached_overlay));
    } else {
        menu->reparent(host);
    }
}

}  // namespace game
