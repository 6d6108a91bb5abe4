/*
 * Puts a free-kick shot before the wall: the defenders are cut down to those able to block, the
 * start is announced, then either a human picks in a menu or the choices go straight to the
 * executor. With a menu open, the CPU team-mates' picks already lie in the session context, and
 * the selection dispatch later brings the human's pick back through the installed resolution.
 * Everything from the filter onwards works on the filtered list, so the event, the menu and the
 * executor see the same players.
 */
#include "game/systems/command/flows/free_kick_wall_block_flow.h"

#include <memory>
#include <string>

#include "engine/core/dictionary.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/systems/command/flows/shot_block_flow.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;

}  // namespace

bool FreeKickWallBlockFlow::start(CommandMode* mode, Player* attacker,
                                  const CommandPtr& attack_command, const engine::Array& defenders,
                                  Ball* target_ball) const {
    // These refusals all come before the event, so a false answer means that nothing was
    // announced.
    if (mode->is_active) return false;
    if (attacker == nullptr || !attack_command || target_ball == nullptr) return false;
    const engine::Array valid = get_valid_wall_players(defenders);
    if (valid.empty()) return false;
    if (GameEvents* events = GameEvents::instance()) {
        events->command_free_kick_wall_block_started.emit(
            attacker, DecisionRequest::player_list(valid), target_ball, attack_command);
    }

    engine::Array choices;
    if (Player* human = Lists::get_first_human_defender(valid)) {
        // The CPU team-mates choose now, before the human has decided; he is passed along so that
        // no pick is made for him here.
        const engine::Dictionary context = ShotBlockFlow::build_session_context(
            human, attacker, attack_command, valid,
            Lists::get_cpu_free_kick_wall_choices(valid, human), target_ball, HUMAN_SIDE);
        if (mode->open_decision_session_menu(
                Session::KIND_FREE_KICK_WALL, Session::PHASE_FREE_KICK_WALL_BLOCK, PROMPT, human,
                command_options(Lists::get_free_kick_wall_commands(human, true)), false, true,
                context))
            return true;
        // Nothing on his menu he may use: the CPU blocks for him.
        choices = get_choices_for_undecided_human(human, valid);
    } else {
        choices = Lists::get_free_kick_wall_choices(valid);
    }
    // Reached only when no menu opened, with the choices filled by one of the two branches above.
    mode->command_executor->execute_free_kick_wall_block(mode, attacker, attack_command, valid,
                                                         choices, target_ball);
    return true;
}

bool FreeKickWallBlockFlow::is_resolution_phase(const std::string& phase) {
    return phase == Session::PHASE_FREE_KICK_WALL_BLOCK;
}

bool FreeKickWallBlockFlow::resolve_selected_command(CommandMode* mode,
                                                     const CommandPtr& command) const {
    // The shared shot-block resolution does the work; the member pointer is what makes it end in
    // the wall's executor call.
    return ShotBlockFlow::resolve_block(mode, command,
                                        &CommandExecutor::execute_free_kick_wall_block);
}

void FreeKickWallBlockFlow::install_resolution(CommandMode* mode) const {
    for (CommandSelectionDispatch::Resolution& row : mode->selection_dispatch->resolutions) {
        // The emptiness test must come first, since front() on an empty list is undefined. Only a
        // row's first phase is compared, and the loop goes on after a match.
        if (row.phases.empty() || !is_resolution_phase(row.phases.front())) continue;
        row.resolve = [](CommandMode& mode, const engine::Variant& option) {
            return mode.free_kick_wall_block_flow->resolve_selected_command(
                &mode, option.as_resource<CommandResource>());
        };
    }
}

engine::Array FreeKickWallBlockFlow::get_valid_wall_players(const engine::Array& blockers) {
    engine::Array valid;
    for (const engine::Variant& value : DecisionRequest::players_only(blockers)) {
        const Player* blocker = value.as_object<Player>();
        if (!blocker->is_active_for_play()) continue;
        // Asked with false here, while the menu asks with true: a player whose menu would show
        // something may still be left out of the wall.
        if (Lists::get_free_kick_wall_commands(blocker, false).empty()) continue;
        valid.push_back(value);
    }
    return valid;
}

engine::Array FreeKickWallBlockFlow::get_choices_for_undecided_human(
    Player* human, const engine::Array& blockers) {
    engine::Array choices;
    // Without a pick the human is simply absent and the team-mates still block. For a wall of A,
    // the human H and B, all with a pick, the result is H, A, B.
    if (const Lists::CommandPtr pick = Lists::get_free_kick_wall_command(human))
        choices.push_back(Lists::make_choice(human, pick));
    for (const engine::Variant& choice : Lists::get_cpu_free_kick_wall_choices(blockers, human))
        choices.push_back(choice);
    return choices;
}

}  // namespace game
