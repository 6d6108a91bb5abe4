/*
 * Narrows the given defenders to those who can block the shot, announces the encounter, then
 * either waits on a human's menu or has the executor play the block at once. Between menu and
 * pick, the encounter lives in command mode's decision session: start fills it through
 * build_session_context and resolve_block reads it back. The pick finds its way here through the
 * resolution that install_resolution puts in the selection dispatch.
 */
#include "game/systems/command/flows/shot_block_flow.h"

#include <memory>
#include <string>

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

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;

}  // namespace

// True means the block was taken on, not that the shot was stopped. When a menu opened, the
// outcome comes later through resolve_selected_command.
bool ShotBlockFlow::start(CommandMode* mode, Player* attacker, const CommandPtr& attack_command,
                          const engine::Array& defenders, Ball* target_ball) const {
    if (mode->has_pending_restart() || mode->is_active) return false;
    if (attacker == nullptr || !attack_command || target_ball == nullptr) return false;
    const engine::Array valid = get_valid_blockers(defenders, target_ball);
    if (valid.empty()) return false;
    // Emitted after the last refusal, so listeners hear only of blocks that go on to a menu or the
    // executor. Without an events instance the block proceeds unannounced.
    if (GameEvents* events = GameEvents::instance()) {
        events->command_shot_block_started.emit(attacker, DecisionRequest::player_list(valid),
                                                target_ball, attack_command);
    }

    engine::Array choices;
    // The team-mates' choices are worked out now, with the human left out, and wait in the session
    // until he picks.
    if (Player* human = Lists::get_first_human_defender(valid)) {
        const engine::Dictionary context = build_session_context(
            human, attacker, attack_command, valid, Lists::get_cpu_shot_block_choices(valid, human),
            target_ball, HUMAN_SIDE);
        if (mode->open_decision_session_menu(
                Session::KIND_SHOT_BLOCK, Session::PHASE_SHOT_BLOCK, PROMPT, human,
                command_options(Lists::get_shot_block_commands(human, true)), false, true, context))
            return true;
        // Nothing on his menu he may use: the CPU blocks for him.
        choices = get_choices_for_undecided_human(human, valid);
    } else {
        choices = Lists::get_cpu_shot_block_choices(valid);
    }
    // Reached by the all-CPU block and by the human whose menu did not open. An opened menu has
    // already returned, so the block is not played twice.
    mode->command_executor->execute_shot_block(mode, attacker, attack_command, valid, choices,
                                               target_ball);
    return true;
}

bool ShotBlockFlow::is_resolution_phase(const std::string& phase) {
    return phase == Session::PHASE_SHOT_BLOCK;
}

bool ShotBlockFlow::resolve_selected_command(CommandMode* mode, const CommandPtr& command) const {
    return resolve_block(mode, command, &CommandExecutor::execute_shot_block);
}

// Replaces the resolve function of the rows whose first phase is the shot block; later phases in a
// row are not looked at. The rows must already be in the table, since one added afterwards keeps
// its own function.
void ShotBlockFlow::install_resolution(CommandMode* mode) const {
    for (CommandSelectionDispatch::Resolution& row : mode->selection_dispatch->resolutions) {
        if (row.phases.empty() || !is_resolution_phase(row.phases.front())) continue;
        // Captures nothing: the flow is reached through the mode passed at call time, so the table
        // holds no pointer to this object.
        row.resolve = [](CommandMode& mode, const engine::Variant& option) {
            return mode.shot_block_flow->resolve_selected_command(
                &mode, option.as_resource<CommandResource>());
        };
    }
}

engine::Array ShotBlockFlow::get_valid_blockers(const engine::Array& blockers, const Ball* ball) {
    engine::Array valid;
    // The filter runs first because the loop uses the cast result without a null test.
    for (const engine::Variant& value : DecisionRequest::players_only(blockers)) {
        const Player* blocker = value.as_object<Player>();
        if (!blocker->is_active_for_play()) continue;
        if (!Lists::is_shot_blocker_in_current_ball_window(blocker, ball)) continue;
        if (Lists::get_shot_block_commands(blocker, false).empty()) continue;
        valid.push_back(value);
    }
    return valid;
}

engine::Array ShotBlockFlow::get_choices_for_undecided_human(Player* human,
                                                             const engine::Array& blockers) {
    engine::Array choices;
    // With no pick the human adds no entry, and the list holds the CPU choices alone.
    if (const Lists::CommandPtr pick = Lists::get_shot_block_command(human))
        choices.push_back(Lists::make_choice(human, pick));
    for (const engine::Variant& choice : Lists::get_cpu_shot_block_choices(blockers, human))
        choices.push_back(choice);
    return choices;
}

engine::Dictionary ShotBlockFlow::build_session_context(Player* human, Player* attacker,
                                                        const CommandPtr& attack_command,
                                                        const engine::Array& blockers,
                                                        const engine::Array& cpu_choices,
                                                        Ball* ball, const char* human_side) {
    engine::Dictionary context;
    context.set(Session::CONTEXT_ACTOR, human);
    context.set(Session::CONTEXT_ATTACKER, attacker);
    // The session gets its own list, so later changes to the caller's array do not alter who is
    // blocking.
    context.set(Session::CONTEXT_DEFENDERS, blockers.duplicate(false));
    context.set(Session::CONTEXT_ATTACK_COMMAND, command_variant(attack_command));
    context.set(Session::CONTEXT_BALL, ball);
    context.set(Session::CONTEXT_CPU_CHOICES, cpu_choices);
    context.set(Session::CONTEXT_HUMAN_SIDE, std::string(human_side));
    return context;
}

// Each refusal returns before close_menu, so the menu is then left as it was.
bool ShotBlockFlow::resolve_block(CommandMode* mode, const CommandPtr& command,
                                  BlockExecution execute) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (!session || !command) return false;
    Player* actor = session->actor.get();
    Player* attacker = session->attacker.get();
    const CommandPtr attack_command = session->attack_command;
    Ball* ball = session->ball.get();
    if (actor == nullptr || attacker == nullptr || !attack_command || ball == nullptr) return false;
    const engine::Array defenders = session->defenders.duplicate(false);
    engine::Array choices;
    // The cast only drops const to fit make_choice; the choice refers to the same command, not a
    // copy.
    choices.push_back(Lists::make_choice(actor, std::const_pointer_cast<CommandResource>(command)));
    for (const engine::Variant& choice : session->cpu_choices) choices.push_back(choice);
    // Actor, attacker, command, ball and both lists were taken from the session above, so the
    // executor's input does not depend on the session outliving its menu.
    mode->close_menu();
    (mode->command_executor.get()->*execute)(mode, attacker, attack_command, defenders, choices,
                                             ball);
    return true;
}

}  // namespace game
