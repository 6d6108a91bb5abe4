/*
 * Runs the duel between a ball carrier and the defenders who meet him, from the check that it may
 * begin to the hand-over to the executor. A human attacker or the first human defender gets a
 * menu, and a side without a playable choice is left to the CPU. Between menus the attacker, the
 * defenders, the attack command and the CPU answers live in the decision session, which the
 * handlers read before they close the menu. Defenders answer an attacker's final command, whereas
 * a human defender faces an attack already fixed.
 */
#include "game/systems/command/flows/contact_duel_flow.h"

#include <string>
#include <vector>

#include "engine/core/text_format.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;
using Context = CommandContextBuilder;
using MutableCommand = std::shared_ptr<CommandResource>;

// Each text has a key and an English fallback. The placeholders must fit the arguments given
// below: a whole number of defenders for the first prompt, the attacker's name for the second.
constexpr const char* MARKED_BY_KEY = "ui.command.marked_by";
constexpr const char* MARKED_BY_FALLBACK = "Marked by %d";
constexpr const char* STOP_PLAYER_KEY = "ui.command.stop_player";
constexpr const char* STOP_PLAYER_FALLBACK = "Stop %s";
constexpr const char* TARGET_KEY = "ui.stage.target";
constexpr const char* TARGET_FALLBACK = "Target";
// Records in the session which side the human plays.
constexpr const char* SIDE_ATTACKER = "attacker";
constexpr const char* SIDE_DEFENDER = "defender";

// Commands are never changed after loading; the lists and the executor take them as plain
// resources.
MutableCommand mutable_command(const CommandMode::CommandPtr& command) {
    // The cast pointer shares ownership with the original, so the command stays alive as long as
    // either is held.
    return std::const_pointer_cast<CommandResource>(command);
}

std::string display_name_of(const Player* player) {
    return player != nullptr ? player->get_display_name() : "";
}

}  // namespace

// Start -------------------------------------------------------------------------------------

bool ContactDuelFlow::is_attacker_committing_shot(const Player* attacker) {
    return attacker != nullptr && attacker->current_state_id == Player::State::SHOOTING;
}

// Returns the first reason that forbids the duel, or an empty string when it may begin. The order
// matters: the null check stands before every use of the attacker, and the cheap state checks come
// before any command lists are built.
std::string ContactDuelFlow::get_block_reason(CommandMode* mode, Player* attacker,
                                              const engine::Array& defenders) {
    if (mode->has_pending_restart()) return "pending_restart";
    if (mode->is_active) return "active_menu";
    if (attacker == nullptr) return "null_attacker";
    if (!attacker->has_ball()) return "no_ball";
    if (is_attacker_committing_shot(attacker)) return "attacker_committing_shot";
    if (mode->is_failed_decision_locked(attacker)) return "attacker_failed_decision_cooldown";
    if (attacker->has_duel_immunity()) return "attacker_cooldown";
    // From here on only the valid defenders count, so a crowd of unfit ones is the same as nobody
    // at all.
    const engine::Array valid_defenders = Lists::get_valid_defenders(attacker, defenders);
    if (valid_defenders.empty()) return "no_valid_defenders";
    // A CPU attacker needs a command to attack with, and if a human is among the defenders he
    // needs at least one counter to it. CPU defenders without an answer do not block the duel.
    if (attacker->control_scheme == ControlScheme::CPU) {
        // This choice serves the check only; start_cpu_attack asks the AI again and uses the
        // answer it gets there.
        const MutableCommand attack_command = mode->command_ai->choose_attack_command(
            attacker, Lists::ATTACK_ACTIONS,
            build_contact_context(mode, attacker, valid_defenders));
        if (!attack_command) return "no_attack_command";
        if (Player* human = Lists::get_first_human_defender(valid_defenders)) {
            if (Lists::get_context_counter_commands(human, attack_command.get(),
                                                    CommandResource::PHASE_DEFENSE,
                                                    Lists::DEFENSE_ACTIONS, false, true)
                    .empty())
                return "no_human_defense_commands";
        }
        return "";
    }
    // For a human attacker the defenders' answers are not looked at here, because they depend on
    // the command he has yet to choose.
    if (Lists::get_contact_attack_commands(attacker, true).empty()) return "no_attack_commands";
    return "";
}

// True means the request was dealt with: a menu opened, the duel was resolved, or it was dropped
// for want of a command. False means it was blocked, or that a CPU attacker found no command after
// all.
bool ContactDuelFlow::start(CommandMode* mode, Player* attacker, const engine::Array& defenders) {
    if (!get_block_reason(mode, attacker, defenders).empty()) return false;
    const engine::Array valid_defenders = Lists::get_valid_defenders(attacker, defenders);
    // Announced after the checks and before any menu or resolution, so listeners hear of the duel
    // ahead of its outcome. A duel that is dropped further down has been announced too.
    if (GameEvents* events = GameEvents::instance()) {
        GameEvents::Players players;
        for (const engine::Variant& value : valid_defenders)
            players.push_back(value.as_object<Player>());
        events->command_duel_started.emit(attacker, players);
    }
    if (attacker->control_scheme == ControlScheme::CPU)
        return start_cpu_attack(mode, attacker, valid_defenders);

    const engine::Array commands =
        command_options(Lists::get_contact_attack_commands(attacker, true));
    // The CPU choices start out empty because the defenders answer only once the attacker's
    // command is final; the resolve methods work those answers out.
    engine::Dictionary context;
    context.set(Session::CONTEXT_ATTACKER, attacker);
    context.set(Session::CONTEXT_DEFENDERS, valid_defenders);
    context.set(Session::CONTEXT_CPU_CHOICES, engine::Array());
    context.set(Session::CONTEXT_HUMAN_SIDE, SIDE_ATTACKER);
    // Counts the valid defenders, not the ones passed in: with five given and three valid, the
    // fallback text reads "Marked by 3".
    const std::string prompt = engine::format_text(DataLoader::localized(MARKED_BY_KEY, MARKED_BY_FALLBACK),
                                                   {static_cast<int64_t>(valid_defenders.size())});
    if (mode->open_decision_session_menu(Session::KIND_CONTACT_DUEL, Session::PHASE_DUEL_ATTACK,
                                         prompt, attacker, commands, false, false, context))
        return true;
    // Nothing on offer he could play (all too dear or cooling down): the CPU plays his side.
    const MutableCommand attack_command = mode->command_ai->choose_attack_command(
        attacker, Lists::ATTACK_ACTIONS, build_contact_context(mode, attacker, valid_defenders));
    // With nothing to play either, the duel is dropped as if he had backed out of it.
    if (!attack_command) return true;
    // The same hand-over as after a menu choice: the defenders answer the command the CPU picked,
    // and the context targets it automatically, as nobody is there to aim.
    mode->command_executor->execute_contact_duel(
        mode, attacker, attack_command, valid_defenders,
        Lists::get_defender_choices(mode, attacker, attack_command, valid_defenders),
        mode->build_card_auto_target_context(attacker, attack_command));
    return true;
}

// Fixes the attack first, then looks for answers to it. Only the first human defender gets a menu;
// if it cannot open, or there is no human, the duel is resolved within this call.
bool ContactDuelFlow::start_cpu_attack(CommandMode* mode, Player* attacker,
                                       const engine::Array& valid_defenders) {
    const MutableCommand attack_command = mode->command_ai->choose_attack_command(
        attacker, Lists::ATTACK_ACTIONS, build_contact_context(mode, attacker, valid_defenders));
    if (!attack_command) return false;

    if (Player* human = Lists::get_first_human_defender(valid_defenders)) {
        // The list holds counters to this particular attack, so the command must be chosen before
        // it is built.
        const engine::Array commands = command_options(Lists::get_context_counter_commands(
            human, attack_command.get(), CommandResource::PHASE_DEFENSE, Lists::DEFENSE_ACTIONS,
            false, true));
        // The human's team-mates commit before he sees his menu.
        const engine::Array cpu_choices =
            Lists::get_cpu_defender_choices(mode, attacker, attack_command, valid_defenders, human);
        // The attack command goes into the session because two later steps need it: the variant
        // list compares specials with it, and resolve_defense_command plays it.
        engine::Dictionary context;
        context.set(Session::CONTEXT_ATTACKER, attacker);
        context.set(Session::CONTEXT_DEFENDERS, valid_defenders);
        context.set(Session::CONTEXT_ATTACK_COMMAND, engine::Variant(attack_command));
        context.set(Session::CONTEXT_CPU_CHOICES, cpu_choices);
        context.set(Session::CONTEXT_HUMAN_SIDE, SIDE_DEFENDER);
        const std::string prompt = engine::format_text(
            DataLoader::localized(STOP_PLAYER_KEY, STOP_PLAYER_FALLBACK), {display_name_of(attacker)});
        if (mode->open_decision_session_menu(Session::KIND_CONTACT_DUEL,
                                             Session::PHASE_DUEL_DEFENSE, prompt, human, commands,
                                             false, false, context))
            return true;
        // Nothing he could play: the CPU answers for him as for his team-mates.
    }
    // Covers all valid defenders, the human included, unlike the list above that was made for his
    // team-mates. Those earlier answers are not used on this path.
    const engine::Array choices =
        Lists::get_defender_choices(mode, attacker, attack_command, valid_defenders);
    // No defender found an answer for a human's side: the duel is dropped.
    if (choices.empty() && Lists::has_human_defender(valid_defenders)) return true;
    // With CPU defenders alone an empty list of answers still goes to the executor, so the attack
    // is played unanswered.
    mode->command_executor->execute_contact_duel(mode, attacker, attack_command, valid_defenders,
                                                 choices);
    return true;
}

// Describes the contact for the AI: how many defenders press and how far the goal is, with the
// match state built around both. With two valid defenders, an attacker at (100, 50) and the goal
// centre at (400, 450), the pressure is 2 and the distance 500.
engine::Dictionary ContactDuelFlow::build_contact_context(CommandMode* mode, Player* attacker,
                                                          const engine::Array& valid_defenders) {
    engine::Dictionary context;
    context.set(command_context::PHASE, command_context::PHASE_CONTACT);
    context.set(command_context::PRESSURE_COUNT, static_cast<int64_t>(valid_defenders.size()));
    const Goal* goal = attacker != nullptr ? attacker->target_goal.get() : nullptr;
    // An attacker without a target goal gets a fixed distance, so the key is present in every
    // contact context.
    const double distance =
        goal != nullptr
            ? attacker->get_global_position().distance_to(goal->get_center_target_position())
            : Context::NO_GOAL_DISTANCE;
    context.set(command_context::DISTANCE_TO_GOAL, distance);
    return mode->context_builder->build_match_state_context(mode, attacker, context);
}

// Phases ------------------------------------------------------------------------------------

bool ContactDuelFlow::is_contact_phase(const std::string& phase) {
    // The target phase is not included; it is tested by is_target_phase, as its selection brings a
    // target option and not a command.
    return is_attack_resolution_phase(phase) || is_defense_resolution_phase(phase);
}

bool ContactDuelFlow::is_attack_resolution_phase(const std::string& phase) {
    // Covers the first menu and its variant menu, since a command picked in either may be the
    // attacker's final one.
    return phase == Session::PHASE_DUEL_ATTACK || phase == Session::PHASE_DUEL_ATTACK_VARIANT;
}

bool ContactDuelFlow::is_defense_resolution_phase(const std::string& phase) {
    // The defender's two menus. There is no target step on this side, so a command picked here
    // leads to a variant menu or straight to the resolution.
    return phase == Session::PHASE_DUEL_DEFENSE || phase == Session::PHASE_DUEL_DEFENSE_VARIANT;
}

bool ContactDuelFlow::is_target_phase(const std::string& phase) {
    return phase == Session::PHASE_CONTACT_TARGET;
}

// Titles ------------------------------------------------------------------------------------

std::string ContactDuelFlow::get_command_title(const CommandResource* command) {
    // Callers may pass null, and the empty title lets them build a heading without a check of
    // their own.
    if (command == nullptr) return "";
    const DataLoader* data = DataLoader::instance();
    // Without a loaded data loader the command's own display name is used, so a title does not
    // depend on the loader being there.
    return data != nullptr ? data->get_command_title(command) : command->display_name;
}

std::string ContactDuelFlow::get_command_target_title(const CommandResource* command) {
    // A command titled "Shoot" gives "Shoot Target" with the fallback word. The command's title
    // and the word are looked up separately and joined by a space.
    return get_command_title(command) + " " + DataLoader::localized(TARGET_KEY, TARGET_FALLBACK);
}

// Variant sub-menu (list menus only) ----------------------------------------------------------

engine::Array ContactDuelFlow::get_contact_special_choices(CommandMode* mode,
                                                           const CommandPtr& parent_command) {
    // Lists the actor's special moves that share the parent's base action. It stays empty without
    // a session, an actor or a parent, which should_open_variant_choices reads as no sub-menu.
    engine::Array specials;
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* actor = session ? session->actor.get() : nullptr;
    if (actor == nullptr || parent_command == nullptr) return specials;
    // Tests the first defence menu only, which is the phase the session is in both when the
    // sub-menu is considered and when it is filled.
    const bool defending = session->phase == Session::PHASE_DUEL_DEFENSE;
    for (const MutableCommand& special :
         actor->get_context_special_moves(parent_command->base_action)) {
        if (!special) continue;
        // A defender is offered only the variants that have the better of the attack.
        if (defending && session->attack_command &&
            !special->has_advantage_over(session->attack_command.get()))
            continue;
        specials.push_back(special);
    }
    return specials;
}

// Decides whether a picked command leads to a sub-menu first. A special is final, and a plain
// command needs at least one variant that passes the filter.
bool ContactDuelFlow::should_open_variant_choices(CommandMode* mode, const CommandPtr& command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (command == nullptr || command->is_special || !session || session->actor.get() == nullptr)
        return false;
    // Only the two first menus qualify. Without this, choosing the plain parent in the variant
    // menu would open that same menu again and the duel would never be resolved.
    if (session->phase != Session::PHASE_DUEL_ATTACK &&
        session->phase != Session::PHASE_DUEL_DEFENSE)
        return false;
    return !get_contact_special_choices(mode, command).empty();
}

void ContactDuelFlow::open_variant_choices(CommandMode* mode, const CommandPtr& parent_command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (!session || parent_command == nullptr) return;
    // The parent leads the list so that the plain command remains on offer. The specials come from
    // the same method that should_open_variant_choices asked, so the two agree.
    engine::Array commands{command_variant(parent_command)};
    for (const engine::Variant& special : get_contact_special_choices(mode, parent_command))
        commands.push_back(special);
    // The new phase keeps the side: the resolution tests tell from it whether the next command is
    // an attack or a defence. It has to be derived before the transition, from the phase still in
    // force.
    const std::string next_phase = session->phase == Session::PHASE_DUEL_DEFENSE
                                       ? Session::PHASE_DUEL_DEFENSE_VARIANT
                                       : Session::PHASE_DUEL_ATTACK_VARIANT;
    mode->transition_decision_session_menu(next_phase, get_command_title(parent_command.get()),
                                           session->actor.get(), commands, true, false);
}

// Target step (attacker only) -----------------------------------------------------------------

bool ContactDuelFlow::should_open_target_choices(CommandMode* mode, const CommandPtr& command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (command == nullptr || !session || session->actor.get() == nullptr) return false;
    // This keeps the step to the attacker: both defence phases fail here, so a defender's command
    // never asks for a target. The target phase fails as well, so the step cannot repeat.
    if (!is_attack_resolution_phase(session->phase)) return false;
    // A shot always needs a target, whatever its rule; any other command needs one only when it is
    // aimed at a team-mate.
    return command->base_action == CommandResource::ACTION_SHOOT ||
           command->target_rule == "teammate";
}

void ContactDuelFlow::open_target_choices(CommandMode* mode, const CommandPtr& command) {
    Player* actor = mode->get_active_decision_actor();
    if (actor == nullptr || command == nullptr) return;
    const engine::Array options = mode->build_target_options(actor, command);
    const std::string title = get_command_target_title(command.get());
    engine::Dictionary updates;
    // The next selection brings a target option alone, so the command has to wait in the session,
    // where on_target_selected finds it as the target command.
    updates.set(Session::CONTEXT_TARGET_COMMAND, command_variant(command));
    updates.set(Session::CONTEXT_TARGET_OPTIONS, options);
    // Aiming takes the place of the list for a shot that allows it. The early return matters, as
    // the list transition below would otherwise follow at once.
    if (mode->should_open_shot_aim(actor, command)) {
        mode->transition_decision_session_shot_aim(Session::PHASE_CONTACT_TARGET, title, actor,
                                                   command, true, updates, ControlScheme::CPU,
                                                   options);
        return;
    }
    mode->transition_decision_session_menu(Session::PHASE_CONTACT_TARGET, title, actor, options,
                                           true, true, updates);
}

// Turns the picked option into the executor's context: a team-mate or a point, and for a shot the
// lane and perhaps the aim bonus. Anything that is not a target option yields an empty context.
engine::Dictionary ContactDuelFlow::build_target_context(CommandMode* mode, Player* actor,
                                                         const engine::Variant& option,
                                                         const CommandPtr& command) {
    engine::Dictionary context;
    const auto target = option.as_resource<CommandTargetOption>();
    if (!target) return context;
    // A team-mate takes precedence over a point, so the context carries at most one of the two as
    // its target.
    if (Player* teammate = target->target_player.get()) {
        context.set(command_context::TARGET, teammate);
    } else if (target->has_target_position) {
        context.set(command_context::TARGET_POSITION, target->target_position);
    }
    const bool shot = command != nullptr && command->base_action == CommandResource::ACTION_SHOOT;
    // The rest concerns shots at a point. A pass leaves here with just its target, and so does a
    // shot whose option has no position.
    if (!shot || !target->has_target_position) return context;
    if (mode->targeting) {
        context.set(command_context::SHOT_TARGET_LANE,
                    mode->targeting->get_shot_target_lane(actor, target->target_position));
    }
    // These two ids mark a point set by aiming, in play or at a penalty. Only they enable the
    // bonus; a shot at a listed option keeps its lane without it.
    if (target->id == CommandMode::SHOT_AIM_OPTION_ID ||
        target->id == CommandMode::PENALTY_SHOT_AIM_OPTION_ID) {
        context.set(command_context::SHOT_AIM_BONUS_ENABLED, true);
        context.merge(mode->context_builder->build_shot_aim_bonus_context(mode, actor,
                                                                          target->target_position),
                      true);
    }
    return context;
}

// Resolution --------------------------------------------------------------------------------

bool ContactDuelFlow::on_target_selected(CommandMode* mode, const engine::Variant& option) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    const CommandPtr command = session ? session->target_command : nullptr;
    // False leaves the menu as it is, since nothing has been closed or executed at this point.
    if (attacker == nullptr || command == nullptr) return false;
    // The defenders and the context are both gathered before close_menu, because they come from
    // the decision that is about to end.
    const engine::Array defenders = DecisionRequest::players_only(session->defenders);
    const engine::Dictionary context = build_target_context(mode, attacker, option, command);
    mode->close_menu();
    // The defenders choose only now, so they answer the command with its variant already settled.
    // The context goes to the executor and not to them, so the chosen target is not among what
    // they are given here.
    mode->command_executor->execute_contact_duel(
        mode, attacker, command, defenders,
        Lists::get_defender_choices(mode, attacker, mutable_command(command), defenders), context);
    return true;
}

// Ends an attacker's decision that had no target step. It takes the command from the selection
// itself, where on_target_selected has to read it from the session.
bool ContactDuelFlow::resolve_attack_command(CommandMode* mode, const CommandPtr& command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    if (attacker == nullptr || command == nullptr) return false;
    const engine::Array defenders = DecisionRequest::players_only(session->defenders);
    // Closed before the executor runs, so the duel plays out with no menu of this decision left
    // open.
    mode->close_menu();
    // The defenders answer the attacker's final command.
    mode->command_executor->execute_contact_duel(
        mode, attacker, command, defenders,
        Lists::get_defender_choices(mode, attacker, mutable_command(command), defenders),
        mode->build_card_auto_target_context(attacker, command));
    return true;
}

// Ends a human defender's decision. Here the command is his answer, and the attack it meets is the
// one stored when his menu opened.
bool ContactDuelFlow::resolve_defense_command(CommandMode* mode, const CommandPtr& command) {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    Player* human = session ? session->actor.get() : nullptr;
    const CommandPtr attack_command = session ? session->attack_command : nullptr;
    // All four are required: the actor is the human himself, the attacker and the attack come from
    // the session, and the command from the selection. If one is missing the method returns before
    // the menu is touched.
    if (attacker == nullptr || human == nullptr || attack_command == nullptr || command == nullptr)
        return false;
    const engine::Array defenders = DecisionRequest::players_only(session->defenders);
    // The human's answer first, then his team-mates' answers fixed when the menu opened.
    engine::Array choices{engine::Variant(Lists::make_choice(human, mutable_command(command)))};
    // The team-mates' stored answers are reused and not chosen again, so they cannot react to what
    // the human picked. With two of them stored, the executor receives three choices, his at the
    // front.
    for (const engine::Variant& choice : session->cpu_choices) choices.push_back(choice);
    mode->close_menu();
    mode->command_executor->execute_contact_duel(mode, attacker, attack_command, defenders,
                                                 choices);
    return true;
}

// Hooking the flow into the selection dispatch ------------------------------------------------

void ContactDuelFlow::install_choices(CommandSelectionDispatch& dispatch) {
    // The hooks reach the flow through the mode passed at call time and capture nothing, so they
    // stay usable wherever the dispatch is kept.
    CommandSelectionDispatch::FlowChoices& flow = dispatch.contact_duel;
    flow.on_target_selected = [](CommandMode& mode, const engine::Variant& option) {
        return mode.contact_duel_flow->on_target_selected(&mode, option);
    };
    flow.should_open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.contact_duel_flow->should_open_variant_choices(&mode, command);
    };
    flow.open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.contact_duel_flow->open_variant_choices(&mode, command);
    };
    flow.should_open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.contact_duel_flow->should_open_target_choices(&mode, command);
    };
    flow.open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.contact_duel_flow->open_target_choices(&mode, command);
    };
    // The duel owns two rows, one for each side, and they are found by name. The names must match
    // those in the dispatch exactly, or the row is left without this flow's handler.
    for (CommandSelectionDispatch::Resolution& row : dispatch.resolutions) {
        if (row.name == "contact_duel_defense") {
            row.resolve = [](CommandMode& mode, const engine::Variant& option) {
                return mode.contact_duel_flow->resolve_defense_command(
                    &mode, option.as_resource<CommandResource>());
            };
        } else if (row.name == "contact_duel_attack") {
            // The selection arrives as a generic value and is turned into a command here; a null
            // one is refused by resolve_attack_command.
            row.resolve = [](CommandMode& mode, const engine::Variant& option) {
                return mode.contact_duel_flow->resolve_attack_command(
                    &mode, option.as_resource<CommandResource>());
            };
        }
    }
}

}  // namespace game
