// Keeper save: a shot reaching the goalkeeper's window, or a carrier running into his close
// area. The human always saves for his own country's goalkeeper, in one menu whose choice
// resolves at once; a CPU goalkeeper picks and reads the shot within the call.
#include <string>

#include "engine/core/text_format.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Session = DecisionSession;

constexpr const char* SAVE_PLAYER_KEY = "ui.command.save_player";
// The placeholder takes the attacker's display name, so the prompt names the man with the ball and
// not the goalkeeper.
constexpr const char* SAVE_PLAYER_FALLBACK = "Save %s";
constexpr const char* SIDE_KEEPER = "keeper";

// Gives the fallback when there is no data loader, so the prompt never depends on the loader being
// there.
std::string localized(const char* key, const char* fallback) {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : std::string(fallback);
}

engine::Variant command_variant(const CommandMode::CommandPtr& command) {
    if (!command) return engine::Variant();
    return engine::Variant(std::const_pointer_cast<CommandResource>(command));
}

// Null commands are dropped, so an empty result means that there really is nothing to offer. The
// checks in start_keeper_save_flow rest on that.
engine::Array options_of(const Player::CommandList& commands) {
    engine::Array options;
    for (const auto& command : commands) {
        if (command) options.push_back(command);
    }
    return options;
}

}  // namespace

bool CommandMode::is_keeper_save_resolution_phase(const std::string& phase) {
    return phase == Session::PHASE_KEEPER_DEFENSE || phase == Session::PHASE_KEEPER_DEFENSE_VARIANT;
}

bool CommandMode::is_keeper_save_target_phase(const std::string& phase) {
    return phase == Session::PHASE_KEEPER_TARGET;
}

// Either opens the human's menu and leaves the save to resolve_keeper_save_command, or plays a CPU
// save within the call; both answer true. The early refusals come before any event is sent, so
// they leave no trace with listeners.
bool CommandMode::start_keeper_save_flow(Player* attacker, CommandPtr attack_command,
                                         Player* keeper, Ball* ball) {
    if (has_pending_restart()) return false;
    if (is_active || attacker == nullptr || keeper == nullptr || ball == nullptr) return false;
    if (!attacker->is_active_for_play() || !keeper->is_active_for_play()) return false;
    if (is_failed_decision_locked(attacker) || is_failed_decision_locked(keeper)) return false;
    // A carrier running into the keeper's area comes without a shot, so the plain shoot command
    // from the data stands in for one. If that cannot be found either, there is nothing to save
    // against and the flow does not start.
    if (attack_command == nullptr) {
        const DataLoader* data = DataLoader::instance();
        if (data != nullptr) attack_command = data->get_command(CommandResource::ACTION_SHOOT);
        if (attack_command == nullptr) return false;
    }

    // The scheme decides which list is built: the CPU gets the saves that can be played now, a
    // human the wider list of those he may be shown. That is why the human's list needs the extra
    // test below for something usable.
    ControlScheme scheme = get_keeper_decision_scheme(keeper);
    engine::Array commands =
        options_of(scheme == ControlScheme::CPU
                       ? keeper->get_available_commands(CommandResource::PHASE_KEEPER, true)
                       : keeper->get_showable_commands(CommandResource::PHASE_KEEPER, true));
    // A human whose every save is too dear or cooling down could never leave the menu: the CPU
    // saves for him from what can be played.
    if (scheme != ControlScheme::CPU && !has_usable_option(keeper, commands)) {
        // Both must change together. The scheme skips the menu further down, and the list is
        // narrowed to playable saves so that the empty test judges what the CPU could really use.
        scheme = ControlScheme::CPU;
        commands = options_of(keeper->get_available_commands(CommandResource::PHASE_KEEPER, true));
    }
    if (commands.empty()) return false;

    if (GameEvents* events = GameEvents::instance()) {
        // Two events go out for one encounter: the general duel, with the goalkeeper as its only
        // defender, and then the keeper duel with ball and shot. Both precede the choice.
        events->command_duel_started.emit(attacker, GameEvents::Players{keeper});
        events->command_keeper_duel_started.emit(
            attacker, keeper, ball, std::const_pointer_cast<CommandResource>(attack_command));
    }

    if (scheme != ControlScheme::CPU) {
        engine::Dictionary context;
        context.set(Session::CONTEXT_KEEPER, keeper);
        context.set(Session::CONTEXT_ATTACKER, attacker);
        context.set(Session::CONTEXT_ATTACK_COMMAND, command_variant(attack_command));
        context.set(Session::CONTEXT_BALL, ball);
        context.set(Session::CONTEXT_HUMAN_SIDE, SIDE_KEEPER);
        const std::string prompt = engine::format_text(
            localized(SAVE_PLAYER_KEY, SAVE_PLAYER_FALLBACK), {attacker->get_display_name()});
        // The scheme is passed along so that the menu follows the decision made above, including
        // who plays for this goalkeeper.
        if (open_decision_session_menu(Session::KIND_KEEPER_SAVE, Session::PHASE_KEEPER_DEFENSE,
                                       prompt, keeper, commands, false, true, context, scheme))
            return true;
    }
    // Reached by a CPU goalkeeper and also by a human whose menu did not open. The AI chooses for
    // itself here; the option list built above is not handed on.
    return resolve_cpu_keeper_save(attacker, attack_command, keeper, ball);
}

// The context is needed twice: first for the AI to choose a save, then for the executor to play
// it. No choice means that no duel is executed and the result is false.
bool CommandMode::resolve_cpu_keeper_save(Player* attacker, const CommandPtr& attack_command,
                                          Player* keeper, Ball* ball) {
    const auto shot = std::const_pointer_cast<CommandResource>(attack_command);
    engine::Dictionary context =
        context_builder->build_keeper_context(this, attacker, shot.get(), keeper, ball);
    const auto keeper_command = command_ai->choose_keeper_command(keeper, shot, context);
    if (!keeper_command) return false;
    // A diving keeper guesses the lane from his read of the shot.
    if (keeper_command->base_action == CommandResolver::ACTION_DIVE) {
        // This has to wait until the save is chosen, because the read is built for that very
        // command. It replaces the first context; any save other than a dive goes to the executor
        // with the first one.
        context = context_builder->build_cpu_keeper_context(this, attacker, shot.get(), keeper,
                                                            ball, keeper_command.get());
    }
    command_executor->execute_keeper_duel(this, attacker, attack_command, keeper, keeper_command,
                                          ball, context);
    return true;
}

// Runs when the human picks a save. Players, shot and ball are read from the session, and the
// context is built from them, before close_menu, so the executor call does not depend on the
// session still being open.
bool CommandMode::resolve_keeper_save_command(const CommandPtr& command) {
    const SessionPtr session = get_active_decision_session();
    if (!session || command == nullptr) return false;
    Player* attacker = session->attacker.get();
    const CommandPtr attack_command = session->attack_command;
    Player* keeper = session->keeper.get();
    Ball* ball = session->ball.get();
    const engine::Dictionary context =
        build_card_auto_keeper_context(attacker, attack_command, keeper, ball, command);
    close_menu();
    command_executor->execute_keeper_duel(this, attacker, attack_command, keeper, command, ball,
                                          context);
    return true;
}

// Replaces the handler of the row named "keeper_save", so the table must already hold that row;
// without it nothing is installed and nothing reports it. The handler captures nothing and works
// on the mode it is given.
void CommandMode::install_keeper_save_flow() {
    // One menu, no variants and no target step: only the resolution answers.
    for (CommandSelectionDispatch::Resolution& row : selection_dispatch->resolutions) {
        if (row.name != "keeper_save") continue;
        row.resolve = [](CommandMode& mode, const engine::Variant& option) {
            return mode.resolve_keeper_save_command(option.as_resource<CommandResource>());
        };
    }
}

}  // namespace game
