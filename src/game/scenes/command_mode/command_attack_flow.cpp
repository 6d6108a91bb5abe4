// Attack flow of command mode: the human ball carrier's menu in open play and the human
// taker's menu at a set piece. One decision runs from the first menu through at most one
// variant sub-menu and one target step (a list, or the shot aim for a shot) to the play, which
// the executor carries out once the menu is closed. Any of its menus may be cancelled: the
// carrier keeps the ball and a set piece stays pending for his next press.
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Session = DecisionSession;
using Builder = CommandContextBuilder;
constexpr const char* HUMAN_SIDE_ATTACKER = "attacker";
constexpr const char* TARGET_RULE_TEAMMATE = "teammate";

std::string localized(const char* key, const char* fallback) {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : std::string(fallback);
}

std::string command_title(const CommandMode::CommandPtr& command) {
    const DataLoader* data = DataLoader::instance();
    if (command == nullptr) return "";
    return data != nullptr ? data->get_command_title(command.get()) : command->display_name;
}

// "Pass Target": the sub-menu says what the target is for.
std::string command_target_title(const CommandMode::CommandPtr& command) {
    return command_title(command) + " " + localized("ui.stage.target", "Target");
}

engine::Array options_of(const CommandMode::EncounterCommandList& commands) {
    engine::Array options;
    for (const auto& command : commands) options.push_back(command);
    return options;
}

bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// The first menu ------------------------------------------------------------------------------

bool CommandMode::request_attack_decision(Player* player) {
    if (is_active || player == nullptr || player->control_scheme == ControlScheme::CPU)
        return false;
    if (!player->is_active_for_play() || !player->has_ball()) return false;
    if (has_pending_restart() && !is_restart_pending_for(player)) return false;
    const bool restart = is_restart_pending_for(player);
    // A set piece is his to take even right after a lost duel.
    if (!restart && is_failed_decision_locked(player)) return false;

    const engine::Array commands = options_of(restart ? get_restart_commands(player, true)
                                                      : player->get_showable_attack_commands());
    const std::string kind = restart ? Session::KIND_RESTART : Session::KIND_ATTACK;
    const std::string phase = restart ? Session::PHASE_RESTART : Session::PHASE_ATTACK;
    const engine::Dictionary context{{Session::CONTEXT_ACTOR, player},
                                     {Session::CONTEXT_HUMAN_SIDE, HUMAN_SIDE_ATTACKER}};
    if (!commands.empty() && open_decision_session_menu(kind, phase, get_restart_menu_title(player),
                                                        player, commands, true, true, context))
        return true;

    // Nothing he could choose: a menu would only hold the match. The CPU takes his set piece
    // for him, or picks his open-play command; with nothing to play the press goes on as live
    // play.
    if (restart) return take_restart_for_human_taker(player);
    if (commands.empty()) return false;
    std::vector<std::string> actions;
    for (const engine::Variant& option : commands)
        actions.push_back(option.as_resource<CommandResource>()->base_action);
    const engine::Dictionary selection = context_builder->build_match_state_context(this, player);
    const CommandPtr chosen = command_ai->choose_attack_command(player, actions, selection);
    if (chosen == nullptr) return false;
    perform_attack_command(player, chosen, selection);
    return true;
}

// Dispatch answers ----------------------------------------------------------------------------

bool CommandMode::is_attack_phase(const std::string& phase) {
    return phase == Session::PHASE_ATTACK || phase == Session::PHASE_ATTACK_VARIANT ||
           phase == Session::PHASE_RESTART || phase == Session::PHASE_RESTART_VARIANT;
}

bool CommandMode::is_attack_target_phase(const std::string& phase) {
    return phase == Session::PHASE_ATTACK_TARGET || phase == Session::PHASE_RESTART_TARGET;
}

void CommandMode::install_attack_flow_choices() {
    CommandSelectionDispatch::FlowChoices& attack = selection_dispatch->attack;
    attack.on_target_selected = [](CommandMode& mode, const engine::Variant& option) {
        return mode.on_attack_target_selected(option);
    };
    attack.should_open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.should_open_attack_variant_choices(command);
    };
    attack.open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.open_attack_variant_choices(command);
    };
    attack.should_open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.should_open_attack_target_choices(command);
    };
    attack.open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.open_attack_target_choices(command);
    };
    for (CommandSelectionDispatch::Resolution& row : selection_dispatch->resolutions) {
        if (row.name != attack.name) continue;
        row.resolve = [](CommandMode& mode, const engine::Variant& command) {
            return mode.resolve_attack_command(command.as_resource<CommandResource>());
        };
    }
}

bool CommandMode::should_open_attack_variant_choices(const CommandPtr& command) {
    const SessionPtr session = get_active_decision_session();
    if (command == nullptr || command->is_special || !session || session->actor.get() == nullptr)
        return false;
    if (session->phase != Session::PHASE_ATTACK && session->phase != Session::PHASE_RESTART)
        return false;
    return !get_attack_special_choices(command).empty();
}

void CommandMode::open_attack_variant_choices(const CommandPtr& parent_command) {
    const SessionPtr session = get_active_decision_session();
    if (!session) return;
    Player* actor = session->actor.get();
    engine::Array variants{std::const_pointer_cast<CommandResource>(parent_command)};
    for (const engine::Variant& special : get_attack_special_choices(parent_command))
        variants.push_back(special);
    const std::string phase = session->kind == Session::KIND_RESTART
                                  ? Session::PHASE_RESTART_VARIANT
                                  : Session::PHASE_ATTACK_VARIANT;
    // Refused when he could take none of them: the first menu stays on show.
    transition_decision_session_menu(phase, command_title(parent_command), actor, variants, true);
}

bool CommandMode::should_open_attack_target_choices(const CommandPtr& command) {
    const SessionPtr session = get_active_decision_session();
    if (command == nullptr || !session || session->actor.get() == nullptr) return false;
    if (!is_attack_phase(session->phase)) return false;
    return command->base_action == CommandResource::ACTION_SHOOT ||
           command->target_rule == TARGET_RULE_TEAMMATE;
}

void CommandMode::open_attack_target_choices(const CommandPtr& command) {
    const SessionPtr session = get_active_decision_session();
    if (!session) return;
    Player* actor = session->actor.get();
    const engine::Array options = build_target_options(actor, command);
    const std::string phase = session->kind == Session::KIND_RESTART ? Session::PHASE_RESTART_TARGET
                                                                     : Session::PHASE_ATTACK_TARGET;
    const std::string title = command_target_title(command);
    const engine::Dictionary updates{
        {Session::CONTEXT_TARGET_COMMAND, std::const_pointer_cast<CommandResource>(command)},
        {Session::CONTEXT_TARGET_OPTIONS, options}};
    if (should_open_shot_aim(actor, command)) {
        transition_decision_session_shot_aim(phase, title, actor, command, true, updates,
                                             ControlScheme::CPU, options);
        return;
    }
    if (transition_decision_session_menu(phase, title, actor, options, true, true, updates)) return;
    // No target at all (a pass with nobody to pass to): the command goes off as it stands.
    resolve_attack_command(command);
}

// Playing the choice --------------------------------------------------------------------------

// Without a carrier or a command there is nothing to play: false, and the dispatch drops the
// decision as a cancel.
bool CommandMode::resolve_attack_command(const CommandPtr& command) {
    Player* carrier = get_active_decision_actor();
    if (carrier == nullptr || command == nullptr) return false;
    const engine::Dictionary context = build_card_auto_target_context(carrier, command);
    close_menu();
    // The executor's answer changes nothing here: the menu is closed and play runs on.
    perform_attack_command(carrier, command, context);
    return true;
}

bool CommandMode::on_attack_target_selected(const engine::Variant& option) {
    Player* carrier = get_active_decision_actor();
    const CommandPtr command = get_active_decision_target_command();
    if (carrier == nullptr || command == nullptr) return false;
    const engine::Dictionary context = build_attack_target_context(carrier, command, option);
    close_menu();
    perform_attack_command(carrier, command, context);
    return true;
}

engine::Dictionary CommandMode::build_attack_target_context(Player* player,
                                                            const CommandPtr& command,
                                                            const engine::Variant& option) {
    engine::Dictionary context;
    const auto target = option.as_resource<CommandTargetOption>();
    if (target == nullptr) return context;
    if (Player* teammate = target->target_player.get()) {
        context.set(Builder::KEY_TARGET, teammate);
        return context;
    }
    if (!target->has_target_position) return context;
    const engine::Vector2 point = target->target_position;
    const std::string& id = target->id;
    context.set(Builder::KEY_TARGET_POSITION, point);

    if (is_corner_kick_pending_for(player) && starts_with(id, CommandTargeting::AREA_CORNER_PREFIX))
        context.merge(
            context_builder->build_corner_kick_context(this, player, command.get(), point), true);
    if (is_goal_kick_pending_for(player) &&
        starts_with(id, CommandTargeting::AREA_GOAL_KICK_PREFIX))
        context.merge(context_builder->build_goal_kick_context(this, player, command.get(), point),
                      true);
    if (command != nullptr && command->base_action == CommandResource::ACTION_SHOOT) {
        context.set(Builder::KEY_SHOT_TARGET_LANE, targeting->get_shot_target_lane(player, point));
        if (is_shot_aim_option(option)) {
            context.set(Builder::KEY_SHOT_AIM_BONUS_ENABLED, true);
            context.merge(context_builder->build_shot_aim_bonus_context(this, player, point), true);
        }
    }
    if (is_penalty_kick_pending_for(player) &&
        starts_with(id, CommandTargeting::AREA_PENALTY_SHOT_PREFIX))
        context.merge(context_builder->build_penalty_kick_context(this, player, point), true);
    return context;
}

engine::Array CommandMode::get_attack_special_choices(const CommandPtr& parent_command) {
    const Player* actor = get_active_decision_actor();
    if (actor == nullptr || parent_command == nullptr) return engine::Array();
    return options_of(actor->get_context_special_moves(parent_command->base_action));
}

}  // namespace game
