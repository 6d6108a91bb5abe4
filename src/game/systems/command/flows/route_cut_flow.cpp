/*
 * Turns a defender's touch on a flying pass into a cut attempt, either at once or through a menu.
 * The start step filters out touches that allow no cut, then lets the CPU choose or opens a
 * decision session carrying defender and ball. When the human picks, the selection dispatch calls
 * the resolver, which reads both back from that session. The dispatch reaches the resolver only
 * after install_resolution has run on its rows.
 */
#include "game/systems/command/flows/route_cut_flow.h"

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;

}  // namespace

bool RouteCutFlow::start(CommandMode* mode, Player* defender, Ball* route_ball) const {
    if (mode->has_pending_restart() || defender == nullptr || route_ball == nullptr) return false;
    // From here on each exit returns true, so the touch counts as handled even when no cut is
    // played.
    if (!defender->is_active_for_play() || mode->is_failed_decision_locked(defender)) return true;
    const CommandPtr route_command = mode->get_route_attack_command(route_ball);
    const Lists::CommandList playable =
        Lists::get_route_cut_commands(defender, route_command.get(), false);
    if (playable.empty()) return true;

    // Shared by the CPU defender and by a human whose menu did not open. It captures by reference,
    // which holds because both calls happen before start returns. If no command is chosen, nothing
    // is executed.
    const auto play_for_cpu = [&] {
        engine::Dictionary context;
        context.set(command_context::PHASE, std::string(command_context::PHASE_ROUTE_CUT));
        if (mode->context_builder) {
            context = mode->context_builder->build_match_state_context(mode, defender, context);
        }
        const CommandAI::CommandPtr command = mode->command_ai->choose_defense_command(
            defender, nullptr, std::const_pointer_cast<CommandResource>(route_command), context);
        if (command) mode->command_executor->execute_route_cut(mode, defender, command, route_ball);
    };
    if (defender->control_scheme == ControlScheme::CPU) {
        play_for_cpu();
        return true;
    }
    // Tested after the CPU branch, so an open menu stops only a human's cut, not a CPU defender's.
    if (mode->is_active) return true;

    engine::Dictionary context;
    context.set(Session::CONTEXT_ACTOR, defender);
    context.set(Session::CONTEXT_BALL, route_ball);
    context.set(Session::CONTEXT_HUMAN_SIDE, std::string(HUMAN_SIDE));
    const engine::Array options =
        command_options(Lists::get_route_cut_commands(defender, route_command.get(), true));
    // A menu with nothing he may choose would hold the match: the CPU cuts for him.
    if (!mode->open_decision_session_menu(Session::KIND_ROUTE_CUT, Session::PHASE_ROUTE_CUT, PROMPT,
                                          defender, options, false, true, context))
        play_for_cpu();
    return true;
}

bool RouteCutFlow::is_resolution_phase(const std::string& phase) {
    return phase == Session::PHASE_ROUTE_CUT;
}

bool RouteCutFlow::resolve_selected_command(CommandMode* mode, const CommandPtr& command) const {
    // Defender and ball are taken from the session before the menu closes. A false return comes
    // before close_menu, so this method then leaves the menu as it was.
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* defender = session ? session->actor.get() : nullptr;
    Ball* ball = session ? session->ball.get() : nullptr;
    if (defender == nullptr || ball == nullptr || !command) return false;
    mode->close_menu();
    // A cut that fails, or that he cannot pay for, leaves the pass flying.
    mode->command_executor->execute_route_cut(mode, defender, command, ball);
    return true;
}

void RouteCutFlow::install_resolution(CommandMode* mode) const {
    for (CommandSelectionDispatch::Resolution& row : mode->selection_dispatch->resolutions) {
        // Only a row's first phase counts: a row listing route cut second keeps its resolver. The
        // empty test must come first, since front() on an empty list is undefined.
        if (row.phases.empty() || !is_resolution_phase(row.phases.front())) continue;
        // Captures nothing and finds the flow through the mode it is handed, so the stored
        // resolver keeps no pointer to this object.
        row.resolve = [](CommandMode& mode, const engine::Variant& option) {
            return mode.route_cut_flow->resolve_selected_command(
                &mode, option.as_resource<CommandResource>());
        };
    }
}

}  // namespace game
