// Attack flow: the human ball carrier's menu in open play and the human taker's menu at a set
// piece, with their variant sub-menus, their target steps and the play of the choice.
#include "game/systems/command/flows/attack_flow.h"

#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/flows/contact_duel_flow.h"
#include "game/systems/command/flows/restart_flow.h"

namespace game {

namespace {

using Session = DecisionSession;
using Builder = CommandContextBuilder;
using SessionPtr = CommandMode::SessionPtr;
// Stored as the human side for open play and for set pieces alike, since start puts the same value
// in both contexts.
constexpr const char* HUMAN_SIDE_ATTACKER = "attacker";
// The target rule that sends a command through a target step; shots get theirs by base action,
// whatever their rule.
constexpr const char* TARGET_RULE_TEAMMATE = "teammate";

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that never scans the rest of the text.
bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// The titles are the contact duel's, which every flow with sub-menus shares.
std::string AttackFlow::get_command_title(const CommandPtr& command) {
    // A null command is allowed here and gives an empty title.
    return ContactDuelFlow::get_command_title(command.get());
}

// "Pass Target": the sub-menu says what the target is for.
std::string AttackFlow::get_command_target_title(const CommandPtr& command) {
    return ContactDuelFlow::get_command_target_title(command.get());
}

// The first menu ------------------------------------------------------------------------------

bool AttackFlow::start(CommandMode* mode, Player* player) const {
    // The null check has to come before the control scheme is read, and every later check relies
    // on it. An open menu refuses at once, so a running decision is never replaced from here.
    if (mode->is_active || player == nullptr || player->control_scheme == ControlScheme::CPU)
        return false;
    if (!player->is_active_for_play() || !player->has_ball()) return false;
    // While a set piece is pending, only its own taker gets past this line. Everyone else is
    // refused, even a player who has the ball.
    if (mode->has_pending_restart() && !mode->is_restart_pending_for(player)) return false;
    const bool restart = mode->is_restart_pending_for(player);
    // A set piece is his to take even right after a lost duel.
    if (!restart && mode->is_failed_decision_locked(player)) return false;

    // Both sources end up as one option array, so the menu call below is the same for a set piece
    // and for open play.
    const engine::Array commands = command_options(restart ? mode->get_restart_commands(player, true)
                                                      : player->get_showable_attack_commands());
    // Kind and phase must agree: the sub-menus later read the session's kind to choose between
    // their restart and attack phases.
    const std::string kind = restart ? Session::KIND_RESTART : Session::KIND_ATTACK;
    const std::string phase = restart ? Session::PHASE_RESTART : Session::PHASE_ATTACK;
    const engine::Dictionary context{{Session::CONTEXT_ACTOR, player},
                                     {Session::CONTEXT_HUMAN_SIDE, HUMAN_SIDE_ATTACKER}};
    // An empty list skips the opening altogether. A list whose menu is refused falls through to
    // the same fallback, so both cases end with the CPU acting for him.
    if (!commands.empty() &&
        mode->open_decision_session_menu(kind, phase, mode->get_restart_menu_title(player), player,
                                         commands, true, true, context))
        return true;

    // Nothing he could choose: a menu would only hold the match. The CPU takes his set piece
    // for him, or picks his open-play command; with nothing to play the press goes on as live
    // play.
    if (restart) return mode->restart_flow->take_restart_for_human_taker(mode, player);
    // Reached only in open play, as a set piece has returned above. False tells the caller that no
    // decision was started.
    if (commands.empty()) return false;
    // The CPU is given the base actions of the commands he was to be shown, so its choice is
    // bounded by his own list. Two commands with the same base action put that action in twice.
    std::vector<std::string> actions;
    for (const engine::Variant& option : commands)
        actions.push_back(option.as_resource<CommandResource>()->base_action);
    // One match-state context serves both the choice and the play, so the command is carried out
    // under the conditions it was picked for.
    const engine::Dictionary selection =
        mode->context_builder->build_match_state_context(mode, player);
    const CommandPtr chosen = mode->command_ai->choose_attack_command(player, actions, selection);
    if (chosen == nullptr) return false;
    mode->perform_attack_command(player, chosen, selection);
    return true;
}

// Dispatch answers ----------------------------------------------------------------------------

bool AttackFlow::is_attack_phase(const std::string& phase) {
    // The target phases are left out on purpose: should_open_target_choices tests this, and
    // counting them would let a target step open another one.
    return phase == Session::PHASE_ATTACK || phase == Session::PHASE_ATTACK_VARIANT ||
           phase == Session::PHASE_RESTART || phase == Session::PHASE_RESTART_VARIANT;
}

bool AttackFlow::is_target_phase(const std::string& phase) {
    return phase == Session::PHASE_ATTACK_TARGET || phase == Session::PHASE_RESTART_TARGET;
}

// The lambdas capture nothing and look up the flow through the mode they are given, so the
// dispatch holds no pointer to this object.
void AttackFlow::install_selection_choices(CommandSelectionDispatch& dispatch) const {
    CommandSelectionDispatch::FlowChoices& attack = dispatch.attack;
    attack.on_target_selected = [](CommandMode& mode, const engine::Variant& option) {
        return mode.attack_flow->on_target_selected(&mode, option);
    };
    attack.should_open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.attack_flow->should_open_variant_choices(&mode, command);
    };
    attack.open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.attack_flow->open_variant_choices(&mode, command);
    };
    attack.should_open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.attack_flow->should_open_target_choices(&mode, command);
    };
    attack.open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.attack_flow->open_target_choices(&mode, command);
    };
    // The resolution rows are shared between flows, so only the one carrying the attack flow's
    // name is filled in. The others keep their handlers.
    for (CommandSelectionDispatch::Resolution& row : dispatch.resolutions) {
        if (row.name != attack.name) continue;
        row.resolve = [](CommandMode& mode, const engine::Variant& command) {
            return mode.attack_flow->resolve_attack_command(&mode,
                                                            command.as_resource<CommandResource>());
        };
    }
}

// True only for a plain command picked in a first menu whose carrier has special moves for it. A
// special has no variants of its own.
bool AttackFlow::should_open_variant_choices(CommandMode* mode, const CommandPtr& command) const {
    const SessionPtr session = mode->get_active_decision_session();
    if (command == nullptr || command->is_special || !session || session->actor.get() == nullptr)
        return false;
    // The variant phases fail this test, which limits a decision to one variant sub-menu: picking
    // the plain parent again there moves on instead of reopening the list.
    if (session->phase != Session::PHASE_ATTACK && session->phase != Session::PHASE_RESTART)
        return false;
    return !get_attack_special_choices(mode, command).empty();
}

void AttackFlow::open_variant_choices(CommandMode* mode, const CommandPtr& parent_command) const {
    const SessionPtr session = mode->get_active_decision_session();
    if (!session) return;
    Player* actor = session->actor.get();
    // The parent goes first, so the plain version can still be chosen beside its specials. The
    // cast only drops const because the array takes plain resources; the command is not changed
    // here.
    engine::Array variants{std::const_pointer_cast<CommandResource>(parent_command)};
    for (const engine::Variant& special : get_attack_special_choices(mode, parent_command))
        variants.push_back(special);
    const std::string phase = session->kind == Session::KIND_RESTART
                                  ? Session::PHASE_RESTART_VARIANT
                                  : Session::PHASE_ATTACK_VARIANT;
    // Refused when he could take none of them: the first menu stays on show.
    mode->transition_decision_session_menu(phase, get_command_title(parent_command), actor,
                                           variants, true);
}

// Asked for commands from the first menu and from the variant menu alike, so a special shot or
// pass gets its target step too.
bool AttackFlow::should_open_target_choices(CommandMode* mode, const CommandPtr& command) const {
    const SessionPtr session = mode->get_active_decision_session();
    if (command == nullptr || !session || session->actor.get() == nullptr) return false;
    if (!is_attack_phase(session->phase)) return false;
    // Either condition is enough. A shot opens the step even with another target rule, a pass
    // opens it through the teammate rule, and a command with neither is played without a target.
    return command->base_action == CommandResource::ACTION_SHOOT ||
           command->target_rule == TARGET_RULE_TEAMMATE;
}

void AttackFlow::open_target_choices(CommandMode* mode, const CommandPtr& command) const {
    const SessionPtr session = mode->get_active_decision_session();
    if (!session) return;
    Player* actor = session->actor.get();
    const engine::Array options = mode->build_target_options(actor, command);
    const std::string phase = session->kind == Session::KIND_RESTART ? Session::PHASE_RESTART_TARGET
                                                                     : Session::PHASE_ATTACK_TARGET;
    const std::string title = get_command_target_title(command);
    // The chosen command travels with the session because the next selection delivers only a
    // target option; on_target_selected reads the command back from there.
    const engine::Dictionary updates{
        {Session::CONTEXT_TARGET_COMMAND, std::const_pointer_cast<CommandResource>(command)},
        {Session::CONTEXT_TARGET_OPTIONS, options}};
    // A shot that may be aimed gets the aim view in place of the list, and the built options are
    // handed along with it. The return keeps the list menu from being opened on top.
    if (mode->should_open_shot_aim(actor, command)) {
        mode->transition_decision_session_shot_aim(phase, title, actor, command, true, updates,
                                                   ControlScheme::CPU, options);
        return;
    }
    if (mode->transition_decision_session_menu(phase, title, actor, options, true, true, updates))
        return;
    // No target at all (a pass with nobody to pass to): the command goes off as it stands.
    resolve_attack_command(mode, command);
}

// Playing the choice --------------------------------------------------------------------------

// Without a carrier or a command there is nothing to play: false, and the dispatch drops the
// decision as a cancel.
bool AttackFlow::resolve_attack_command(CommandMode* mode, const CommandPtr& command) const {
    // The carrier comes from the active decision, so he and the context built from him are fetched
    // before the menu is closed.
    Player* carrier = mode->get_active_decision_actor();
    if (carrier == nullptr || command == nullptr) return false;
    const engine::Dictionary context = mode->build_card_auto_target_context(carrier, command);
    mode->close_menu();
    // The executor's answer changes nothing here: the menu is closed and play runs on.
    mode->perform_attack_command(carrier, command, context);
    return true;
}

// The counterpart of resolve_attack_command for a decision with a target step: the command comes
// from the session and the context from the option picked.
bool AttackFlow::on_target_selected(CommandMode* mode, const engine::Variant& option) const {
    Player* carrier = mode->get_active_decision_actor();
    const CommandPtr command = mode->get_active_decision_target_command();
    if (carrier == nullptr || command == nullptr) return false;
    // Built before close_menu, while the decision it belongs to is still open.
    const engine::Dictionary context = build_target_context(mode, carrier, command, option);
    mode->close_menu();
    mode->perform_attack_command(carrier, command, context);
    return true;
}

// Layers the context from general to special: a teammate or a point first, then the settings of a
// corner, goal kick, shot or penalty. An option that is no target option gives an empty context,
// and the command is then played without a target.
engine::Dictionary AttackFlow::build_target_context(CommandMode* mode, Player* player,
                                                    const CommandPtr& command,
                                                    const engine::Variant& option) const {
    engine::Dictionary context;
    const auto target = option.as_resource<CommandTargetOption>();
    if (target == nullptr) return context;
    // A teammate settles the matter: no point, lane or set-piece settings are added, even if the
    // option also carries a position.
    if (Player* teammate = target->target_player.get()) {
        context.set(command_context::TARGET, teammate);
        return context;
    }
    if (!target->has_target_position) return context;
    const engine::Vector2 point = target->target_position;
    const std::string& id = target->id;
    context.set(command_context::TARGET_POSITION, point);

    CommandContextBuilder& builder = *mode->context_builder;
    // Both halves are needed. The pending check ties the settings to this taker, and the id prefix
    // ties them to an area option, so another kind of point chosen at a corner keeps only its
    // position.
    if (mode->is_corner_kick_pending_for(player) &&
        starts_with(id, CommandTargeting::AREA_CORNER_PREFIX))
        context.merge(builder.build_corner_kick_context(mode, player, command.get(), point), true);
    if (mode->is_goal_kick_pending_for(player) &&
        starts_with(id, CommandTargeting::AREA_GOAL_KICK_PREFIX))
        context.merge(builder.build_goal_kick_context(mode, player, command.get(), point), true);
    // Every shot at a point gets a lane, but only an option from the aim view earns the aim bonus.
    // A shot picked from a list therefore has a lane and no bonus.
    if (command != nullptr && command->base_action == CommandResource::ACTION_SHOOT) {
        context.set(command_context::SHOT_TARGET_LANE,
                    mode->targeting->get_shot_target_lane(player, point));
        if (CommandMode::is_shot_aim_option(option)) {
            context.set(command_context::SHOT_AIM_BONUS_ENABLED, true);
            context.merge(builder.build_shot_aim_bonus_context(mode, player, point), true);
        }
    }
    // Merged last, after the lane and the aim bonus, and it needs no command, since the taker and
    // the point are all the builder is given.
    if (mode->is_penalty_kick_pending_for(player) &&
        starts_with(id, CommandTargeting::AREA_PENALTY_SHOT_PREFIX))
        context.merge(builder.build_penalty_kick_context(mode, player, point), true);
    return context;
}

// Works for the actor of the open decision, so without one the list is empty and
// should_open_variant_choices answers false.
engine::Array AttackFlow::get_attack_special_choices(CommandMode* mode,
                                                     const CommandPtr& parent_command) const {
    const Player* actor = mode->get_active_decision_actor();
    if (actor == nullptr || parent_command == nullptr) return engine::Array();
    return command_options(actor->get_context_special_moves(parent_command->base_action));
}

}  // namespace game
