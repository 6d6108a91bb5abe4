// Encounters of defenders with a ball already in flight: a defender touching a pass whose route
// may be cut, blockers in the path of a shot, and the wall in the path of a free-kick shot. Each
// has one menu for a human; a CPU side plays at once through the executor.
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;

// The options keep the order of the command list, so the order built in EncounterCommandLists is
// the order the menu is given.
engine::Array options_of(const Lists::CommandList& commands) {
    engine::Array options;
    for (const Lists::CommandPtr& command : commands) options.push_back(command);
    return options;
}

// A null command becomes an empty Variant instead of a Variant around a null pointer. The const
// cast is there because CommandPtr points to a const command; the result shares ownership with the
// original, so no command is copied.
engine::Variant command_variant(const CommandMode::CommandPtr& command) {
    if (!command) return engine::Variant();
    return engine::Variant(std::const_pointer_cast<CommandResource>(command));
}

// Relies on players_only to drop whatever is not a player, since the cast result goes into the
// list without a null check. Order is kept.
GameEvents::Players players_of(const engine::Array& values) {
    GameEvents::Players players;
    for (const engine::Variant& value : DecisionRequest::players_only(values))
        players.push_back(value.as_object<Player>());
    return players;
}

// What a block session carries to its resolution.
engine::Dictionary block_session_context(Player* human, Player* attacker,
                                         const CommandMode::CommandPtr& attack_command,
                                         const engine::Array& blockers,
                                         const engine::Array& cpu_choices, Ball* ball,
                                         const char* human_side) {
    // resolve_block later reads these entries back from the session, so what the executor needs
    // once the human has chosen must be put in here.
    engine::Dictionary context;
    context.set(Session::CONTEXT_ACTOR, human);
    context.set(Session::CONTEXT_ATTACKER, attacker);
    // The shallow copy gives the session a list of its own with the same players in it. Later
    // changes to the caller's array then do not alter who stands in this block.
    context.set(Session::CONTEXT_DEFENDERS, blockers.duplicate(false));
    context.set(Session::CONTEXT_ATTACK_COMMAND, command_variant(attack_command));
    context.set(Session::CONTEXT_BALL, ball);
    // The team-mates' choices are fixed when the menu opens. resolve_block replays them and does
    // not ask the CPU again, however long the human takes.
    context.set(Session::CONTEXT_CPU_CHOICES, cpu_choices);
    context.set(Session::CONTEXT_HUMAN_SIDE, std::string(human_side));
    return context;
}

// The human's block goes first, then the CPU team-mates' in blocker order.
bool resolve_block(CommandMode& mode, const CommandMode::CommandPtr& command, bool free_kick_wall) {
    // Each refusal comes before close_menu, so a false result leaves the menu and its session as
    // they were. The local shared pointer keeps the session object alive until the function
    // returns.
    const CommandMode::SessionPtr session = mode.get_active_decision_session();
    if (!session || !command) return false;
    Player* actor = session->actor.get();
    Player* attacker = session->attacker.get();
    const CommandMode::CommandPtr attack_command = session->attack_command;
    Ball* ball = session->ball.get();
    if (actor == nullptr || attacker == nullptr || !attack_command || ball == nullptr) return false;
    // Defenders and choices are copied out before close_menu, so the executor call below does not
    // depend on the session still being open.
    const engine::Array defenders = session->defenders.duplicate(false);
    engine::Array choices;
    // With blockers A, H, B and H the human, the choices become H, A, B, while the defenders list
    // keeps the order A, H, B. Code that pairs the two must go by player, not by position.
    choices.push_back(Lists::make_choice(actor, std::const_pointer_cast<CommandResource>(command)));
    for (const engine::Variant& choice : session->cpu_choices) choices.push_back(choice);
    mode.close_menu();
    if (free_kick_wall) {
        mode.command_executor->execute_free_kick_wall_block(&mode, attacker, attack_command,
                                                            defenders, choices, ball);
    } else {
        mode.command_executor->execute_shot_block(&mode, attacker, attack_command, defenders,
                                                  choices, ball);
    }
    return true;
}

}  // namespace

// Plugs the three block resolutions into the existing rows of the dispatch table. A row is
// recognised by its first phase alone, so moving another phase to the front of a row would leave
// it without its handler here. Rows with other first phases are left untouched. The table must be
// filled before this runs.
void CommandMode::install_block_flow_resolutions() {
    for (CommandSelectionDispatch::Resolution& row : selection_dispatch->resolutions) {
        // Calling front() on an empty list is undefined behaviour, so a row without phases is
        // passed over.
        if (row.phases.empty()) continue;
        const std::string& phase = row.phases.front();
        if (phase == Session::PHASE_ROUTE_CUT) {
            row.resolve = [](CommandMode& mode, const engine::Variant& option) {
                return mode.resolve_route_cut_command(option.as_resource<CommandResource>());
            };
        } else if (phase == Session::PHASE_SHOT_BLOCK) {
            row.resolve = [](CommandMode& mode, const engine::Variant& option) {
                return mode.resolve_shot_block_command(option.as_resource<CommandResource>());
            };
        } else if (phase == Session::PHASE_FREE_KICK_WALL_BLOCK) {
            row.resolve = [](CommandMode& mode, const engine::Variant& option) {
                return mode.resolve_free_kick_wall_command(option.as_resource<CommandResource>());
            };
        }
    }
}

// Route cut ---------------------------------------------------------------------------------

// True tells the ball that the defender does not take it the ordinary way: whether he cut it
// or not, the pass flies on unless the executor handed it to him.
bool CommandMode::start_route_cut(Player* defender, Ball* route_ball) {
    // This is the one case that answers false, which lets the ball treat the defender the ordinary
    // way. The refusals further down answer true, so there the pass simply goes by him.
    if (has_pending_restart() || defender == nullptr || route_ball == nullptr) return false;
    if (!defender->is_active_for_play() || is_failed_decision_locked(defender)) return true;
    const CommandPtr route_command = get_route_attack_command(route_ball);
    // With the last argument false the list holds what he can play now. The menu further down asks
    // with true, which also brings in commands he may see but not use. An empty list here
    // therefore means there is no cut to offer, for a human or the CPU.
    const Lists::CommandList playable =
        Lists::get_route_cut_commands(defender, route_command.get(), false);
    if (playable.empty()) return true;

    // Shared by a CPU defender and by a human whose menu could not open. It captures locals by
    // reference, so it must be called within this function and not stored for later.
    const auto play_for_cpu = [&] {
        engine::Dictionary context;
        // The phase is set before the builder is called, because the builder takes this dictionary
        // as its input. Without a builder the AI still gets the phase, though no match state.
        context.set(CommandContextBuilder::KEY_PHASE,
                    std::string(CommandContextBuilder::PHASE_ROUTE_CUT));
        if (context_builder)
            context = context_builder->build_match_state_context(this, defender, context);
        const CommandAI::CommandPtr command = command_ai->choose_defense_command(
            defender, nullptr, std::const_pointer_cast<CommandResource>(route_command), context);
        // The AI may choose nothing. Then no cut is executed and the pass flies on, but the
        // function still answers true.
        if (command) command_executor->execute_route_cut(this, defender, command, route_ball);
    };
    // This is tested before is_active, so a CPU defender can cut a pass while a menu is open for
    // somebody else.
    if (defender->control_scheme == ControlScheme::CPU) {
        play_for_cpu();
        return true;
    }
    // A human cannot be given a second menu on top of the open one, so he lets this pass go by
    // without a cut.
    if (is_active) return true;

    // Unlike a block session, this one has no attacker, attack command or CPU choices.
    // resolve_route_cut_command reads back the actor and the ball and nothing more.
    engine::Dictionary context;
    context.set(Session::CONTEXT_ACTOR, defender);
    context.set(Session::CONTEXT_BALL, route_ball);
    context.set(Session::CONTEXT_HUMAN_SIDE, std::string(ROUTE_CUT_HUMAN_SIDE));
    const engine::Array options =
        options_of(Lists::get_route_cut_commands(defender, route_command.get(), true));
    // A menu with nothing he may choose would hold the match: the CPU cuts for him.
    if (!open_decision_session_menu(Session::KIND_ROUTE_CUT, Session::PHASE_ROUTE_CUT,
                                    ROUTE_CUT_PROMPT, defender, options, false, true, context))
        play_for_cpu();
    return true;
}

// Runs when the human picks from the route-cut menu. Defender and ball are fetched from the
// session before the menu is closed, and a missing one answers false with the menu still open.
bool CommandMode::resolve_route_cut_command(const CommandPtr& command) {
    const SessionPtr session = get_active_decision_session();
    Player* defender = session ? session->actor.get() : nullptr;
    Ball* ball = session ? session->ball.get() : nullptr;
    if (defender == nullptr || ball == nullptr || !command) return false;
    close_menu();
    // A cut that fails, or that he cannot pay for, leaves the pass flying.
    command_executor->execute_route_cut(this, defender, command, ball);
    return true;
}

// Shot block and free-kick wall -------------------------------------------------------------

engine::Array CommandMode::get_valid_shot_blockers(const engine::Array& blockers,
                                                   const Ball* ball) const {
    // Three tests, all needed: the blocker is in play, he is inside the window of the ball as it
    // is now, and he has a block he can play at this moment. Those who pass keep their order,
    // which decides who counts as the first human defender later.
    engine::Array valid;
    for (const engine::Variant& value : DecisionRequest::players_only(blockers)) {
        const Player* blocker = value.as_object<Player>();
        if (!blocker->is_active_for_play()) continue;
        if (!Lists::is_shot_blocker_in_current_ball_window(blocker, ball)) continue;
        if (Lists::get_shot_block_commands(blocker, false).empty()) continue;
        valid.push_back(value);
    }
    return valid;
}

// Same filter as for a shot block but without the ball window, so a wall player counts wherever
// the ball is.
engine::Array CommandMode::get_valid_free_kick_wall_players(const engine::Array& blockers) const {
    engine::Array valid;
    for (const engine::Variant& value : DecisionRequest::players_only(blockers)) {
        const Player* blocker = value.as_object<Player>();
        if (!blocker->is_active_for_play()) continue;
        if (Lists::get_free_kick_wall_commands(blocker, false).empty()) continue;
        valid.push_back(value);
    }
    return valid;
}

// Builds the choices when the human's menu could not open. His own pick is made for him and goes
// first, then those of the others, the same order resolve_block uses. If there is no pick he gets
// no choice here, though he stays in the defenders list.
engine::Array CommandMode::get_block_choices_for_undecided_human(Player* human,
                                                                 const engine::Array& blockers,
                                                                 bool free_kick_wall) {
    engine::Array choices;
    const Lists::CommandPtr pick = free_kick_wall ? Lists::get_free_kick_wall_command(human)
                                                  : Lists::get_shot_block_command(human);
    if (pick) choices.push_back(Lists::make_choice(human, pick));
    const engine::Array others = free_kick_wall
                                     ? Lists::get_cpu_free_kick_wall_choices(blockers, human)
                                     : Lists::get_cpu_shot_block_choices(blockers, human);
    for (const engine::Variant& choice : others) choices.push_back(choice);
    return choices;
}

// False means no block was started. True means either that a menu is now open and the shot waits
// for resolve_shot_block_command, or that the block was already executed within this call. The
// caller cannot tell these two apart from the result.
bool CommandMode::start_shot_block(Player* attacker, const CommandPtr& attack_command,
                                   const engine::Array& blockers, Ball* ball) {
    if (has_pending_restart() || is_active) return false;
    if (attacker == nullptr || !attack_command || ball == nullptr) return false;
    const engine::Array valid = get_valid_shot_blockers(blockers, ball);
    if (valid.empty()) return false;
    // Sent once per block, before any choice is made, and with the filtered blockers, not the list
    // that was passed in.
    if (GameEvents* events = GameEvents::instance())
        events->command_shot_block_started.emit(attacker, players_of(valid), ball, attack_command);

    engine::Array choices;
    // One human decides at most. With several human blockers the first in the list gets the menu,
    // and the list functions are told to leave him out of the CPU choices.
    if (Player* human = Lists::get_first_human_defender(valid)) {
        const engine::Dictionary context = block_session_context(
            human, attacker, attack_command, valid, Lists::get_cpu_shot_block_choices(valid, human),
            ball, SHOT_BLOCK_HUMAN_SIDE);
        // The menu gets the wider list, so he also sees blocks he cannot use now. When this
        // returns true the executor must not run here, as the resolution will run it with his
        // choice.
        if (open_decision_session_menu(
                Session::KIND_SHOT_BLOCK, Session::PHASE_SHOT_BLOCK, SHOT_BLOCK_PROMPT, human,
                options_of(Lists::get_shot_block_commands(human, true)), false, true, context))
            return true;
        // Nothing on his menu he may use: the CPU blocks for him.
        choices = get_block_choices_for_undecided_human(human, valid, false);
    } else {
        choices = Lists::get_cpu_shot_block_choices(valid);
    }
    command_executor->execute_shot_block(this, attacker, attack_command, valid, choices, ball);
    return true;
}

// Runs like start_shot_block with two differences: a pending restart does not stop it, and the
// wall is not tested against the ball window. A change to the order of steps in one most likely
// belongs in the other too.
bool CommandMode::start_free_kick_wall_block(Player* attacker, const CommandPtr& attack_command,
                                             const engine::Array& blockers, Ball* ball) {
    // The wall stands for the free kick itself, so the restart it belongs to is not asked.
    if (is_active) return false;
    if (attacker == nullptr || !attack_command || ball == nullptr) return false;
    const engine::Array valid = get_valid_free_kick_wall_players(blockers);
    if (valid.empty()) return false;
    if (GameEvents* events = GameEvents::instance()) {
        events->command_free_kick_wall_block_started.emit(attacker, players_of(valid), ball,
                                                          attack_command);
    }

    engine::Array choices;
    if (Player* human = Lists::get_first_human_defender(valid)) {
        // The ball, the attack and the team-mates' choices travel in the session, since this call
        // returns before the human has chosen.
        const engine::Dictionary context = block_session_context(
            human, attacker, attack_command, valid,
            Lists::get_cpu_free_kick_wall_choices(valid, human), ball, FREE_KICK_WALL_HUMAN_SIDE);
        if (open_decision_session_menu(
                Session::KIND_FREE_KICK_WALL, Session::PHASE_FREE_KICK_WALL_BLOCK,
                FREE_KICK_WALL_PROMPT, human,
                options_of(Lists::get_free_kick_wall_commands(human, true)), false, true, context))
            return true;
        // The true flag selects the wall commands over the shot-block ones, both for his own pick
        // and for the others.
        choices = get_block_choices_for_undecided_human(human, valid, true);
    } else {
        choices = Lists::get_free_kick_wall_choices(valid);
    }
    command_executor->execute_free_kick_wall_block(this, attacker, attack_command, valid, choices,
                                                   ball);
    return true;
}

bool CommandMode::resolve_shot_block_command(const CommandPtr& command) {
    return resolve_block(*this, command, false);
}

bool CommandMode::resolve_free_kick_wall_command(const CommandPtr& command) {
    return resolve_block(*this, command, true);
}

}  // namespace game
