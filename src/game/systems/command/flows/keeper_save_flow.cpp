/*
 * Takes a keeper duel from its trigger to the executor. The start checks both players, settles who
 * decides and which saves he has, announces the duel, and then opens the menu or lets the CPU save
 * at once. A menu choice comes back through the selection dispatch, and the participants are then
 * read from the open session rather than passed in. Both ways end in the same executor call and
 * differ in how the keeper context is built.
 */
#include "game/systems/command/flows/keeper_save_flow.h"

#include <string>

#include "engine/core/text_format.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Session = DecisionSession;

constexpr const char* SAVE_PLAYER_KEY = "ui.command.save_player";
constexpr const char* SAVE_PLAYER_FALLBACK = "Save %s";
constexpr const char* SIDE_KEEPER = "keeper";

}  // namespace

bool KeeperSaveFlow::is_resolution_phase(const std::string& phase) {
    // Either phase leads to the same resolution, so a choice made in one of them plays the save
    // directly.
    return phase == Session::PHASE_KEEPER_DEFENSE || phase == Session::PHASE_KEEPER_DEFENSE_VARIANT;
}

bool KeeperSaveFlow::is_target_phase(const std::string& phase) {
    return phase == Session::PHASE_KEEPER_TARGET;
}

bool KeeperSaveFlow::should_open_variant_choices(CommandMode* /*mode*/,
                                                 const CommandPtr& /*command*/) const {
    return false;
}

bool KeeperSaveFlow::should_open_target_choices(CommandMode* /*mode*/,
                                                const CommandPtr& /*command*/) const {
    return false;
}

bool KeeperSaveFlow::start(CommandMode* mode, Player* attacker, CommandPtr attack_command,
                           Player* keeper, Ball* ball) {
    // A pending set piece blocks the save, unlike the wall block, which belongs to the free kick
    // itself.
    if (mode->has_pending_restart()) return false;
    if (mode->is_active || attacker == nullptr || keeper == nullptr || ball == nullptr)
        return false;
    if (!attacker->is_active_for_play() || !keeper->is_active_for_play()) return false;
    // A lock on either of the two is enough to refuse the duel.
    if (mode->is_failed_decision_locked(attacker) || mode->is_failed_decision_locked(keeper))
        return false;
    // The parameter is a copy, so the plain shoot put in here stays inside this call. Without a
    // loader or that command there is nothing to save against, and the start is refused.
    if (attack_command == nullptr) {
        const DataLoader* data = DataLoader::instance();
        if (data != nullptr) attack_command = data->get_command(CommandResource::ACTION_SHOOT);
        if (attack_command == nullptr) return false;
    }

    // Asked of command mode rather than read from the keeper, because the human may decide for a
    // keeper the CPU controls.
    ControlScheme scheme = mode->get_keeper_decision_scheme(keeper);
    engine::Array commands =
        command_options(scheme == ControlScheme::CPU
                            ? keeper->get_available_commands(CommandResource::PHASE_KEEPER, true)
                            : keeper->get_showable_commands(CommandResource::PHASE_KEEPER, true));
    // A human whose every save is too dear or cooling down could never leave the menu: the CPU
    // saves for him from what can be played.
    if (scheme != ControlScheme::CPU && !mode->has_usable_option(keeper, commands)) {
        // Changing the local scheme is what skips the menu branch further down; the keeper's own
        // control scheme stays as it is.
        scheme = ControlScheme::CPU;
        commands =
            command_options(keeper->get_available_commands(CommandResource::PHASE_KEEPER, true));
    }
    // Tested after the switch to the CPU's list and before the events, so a keeper with no save to
    // play never has a duel announced.
    if (commands.empty()) return false;

    if (GameEvents* events = GameEvents::instance()) {
        // The general duel event goes out first, with the keeper as the only opponent, then the
        // keeper's own. The cast only drops the const: listeners get the same command object, not
        // a copy.
        events->command_duel_started.emit(attacker, GameEvents::Players{keeper});
        events->command_keeper_duel_started.emit(
            attacker, keeper, ball, std::const_pointer_cast<CommandResource>(attack_command));
    }

    if (scheme != ControlScheme::CPU) {
        engine::Dictionary context;
        // These entries are what the resolution later takes back out of the session, so an entry
        // left out here would be missing when the choice arrives.
        context.set(Session::CONTEXT_KEEPER, keeper);
        context.set(Session::CONTEXT_ATTACKER, attacker);
        context.set(Session::CONTEXT_ATTACK_COMMAND, command_variant(attack_command));
        context.set(Session::CONTEXT_BALL, ball);
        context.set(Session::CONTEXT_HUMAN_SIDE, SIDE_KEEPER);
        const std::string prompt = engine::format_text(
            DataLoader::localized(SAVE_PLAYER_KEY, SAVE_PLAYER_FALLBACK), {attacker->get_display_name()});
        if (mode->open_decision_session_menu(Session::KIND_KEEPER_SAVE,
                                             Session::PHASE_KEEPER_DEFENSE, prompt, keeper,
                                             commands, false, true, context, scheme))
            return true;
    }
    // Reached by a CPU decision and by a menu that did not open; the start then answers with what
    // the CPU save answers.
    return resolve_cpu_save(mode, attacker, attack_command, keeper, ball);
}

bool KeeperSaveFlow::resolve_cpu_save(CommandMode* mode, Player* attacker,
                                      const CommandPtr& attack_command, Player* keeper,
                                      Ball* ball) {
    // The same command without its const, as the choice of the CPU asks for it.
    const auto shot = std::const_pointer_cast<CommandResource>(attack_command);
    // The command can only be chosen from a context, so the first one is built without it. A dive
    // then replaces it with one that knows the chosen command; another save keeps the first.
    engine::Dictionary context = mode->build_keeper_context(attacker, attack_command, keeper, ball);
    const auto keeper_command = mode->command_ai->choose_keeper_command(keeper, shot, context);
    // Nothing chosen means nothing played: the executor is not called and the caller gets false.
    if (!keeper_command) return false;
    // A diving keeper guesses the lane from his read of the shot.
    if (keeper_command->base_action == CommandResolver::ACTION_DIVE)
        context =
            mode->build_cpu_keeper_context(attacker, attack_command, keeper, ball, keeper_command);
    mode->command_executor->execute_keeper_duel(mode, attacker, attack_command, keeper,
                                                keeper_command, ball, context);
    return true;
}

bool KeeperSaveFlow::resolve_selected_command(CommandMode* mode, const CommandPtr& command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (!session || command == nullptr) return false;
    // The participants are copied out and the context is built while the session is still open, so
    // nothing after the closing depends on it.
    Player* attacker = session->attacker.get();
    const CommandPtr attack_command = session->attack_command;
    Player* keeper = session->keeper.get();
    Ball* ball = session->ball.get();
    const engine::Dictionary context =
        mode->build_card_auto_keeper_context(attacker, attack_command, keeper, ball, command);
    // The menu closes before the duel is played, so the executor runs with the decision already
    // finished.
    mode->close_menu();
    mode->command_executor->execute_keeper_duel(mode, attacker, attack_command, keeper, command,
                                                ball, context);
    return true;
}

void KeeperSaveFlow::install_choices(CommandSelectionDispatch& dispatch) {
    // One menu, no variants and no target step: only the resolution answers.
    for (CommandSelectionDispatch::Resolution& row : dispatch.resolutions) {
        // The row is found by its name, so a renamed row would silently keep the resolution it
        // had.
        if (row.name != "keeper_save") continue;
        row.resolve = [](CommandMode& mode, const engine::Variant& option) {
            return mode.keeper_save_flow->resolve_selected_command(
                &mode, option.as_resource<CommandResource>());
        };
    }
}

}  // namespace game
