/*
 * Runs the contest for a ball in the air: an attacker who can reach it picks a command, the
 * defenders answer it, and the command executor plays out the result. A human attacker gets a
 * menu, with optional variant and target steps; a CPU attacker chooses at once, and then a human
 * defender may get a menu instead. What a later step needs is stored in the decision session when
 * a menu opens and read back from there, so the steps share the session rather than state of their
 * own. Each resolving step gathers its data, closes the menu and only then executes.
 */
#include "game/systems/command/flows/aerial_duel_flow.h"

#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_executor.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/cpu_shot_lane_choice.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/systems/command/flows/contact_duel_flow.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Session = DecisionSession;

// The air ball title heads the attacker's menu, the air contest title the human defender's. The
// fallback text is handed to the localizer together with its key.
constexpr const char* AIR_BALL_PROMPT_KEY = "ui.command.air_ball";
constexpr const char* AIR_BALL_PROMPT_FALLBACK = "Air Ball";
constexpr const char* AIR_CONTEST_PROMPT_KEY = "ui.command.air_contest";
constexpr const char* AIR_CONTEST_PROMPT_FALLBACK = "Air Contest";

// Keeps the order of the array and drops every entry that does not yield a Player, so loops over
// the result need no null check: player, null, player gives a list of two.
std::vector<Player*> players_in(const engine::Array& values) {
    std::vector<Player*> players;
    for (const engine::Variant& value : values) {
        if (Player* player = value.as_object<Player>()) players.push_back(player);
    }
    return players;
}

// Every scheme other than CPU counts as human, and a null player counts as not human.
bool is_human(const Player* player) {
    return player != nullptr && player->control_scheme != ControlScheme::CPU;
}

// Only tells listeners that the duel begins; without a GameEvents instance it does nothing and the
// duel still goes on. The contenders may be an empty list.
void announce_aerial_duel(Player* attacker, const engine::Array& defenders, Ball* aerial_ball) {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr) return;
    GameEvents::Players contenders;
    for (Player* defender : players_in(defenders)) contenders.push_back(defender);
    events->command_aerial_duel_started.emit(attacker, contenders, aerial_ball);
}

// The session values every menu of an air ball carries.
engine::Dictionary aerial_session_values(Player* attacker, const engine::Array& defenders,
                                         Ball* aerial_ball,
                                         const AerialDuelFlow::CommandPtr& attack,
                                         const engine::Array& cpu_choices,
                                         const std::string& human_side) {
    engine::Dictionary values;
    values.set(Session::CONTEXT_ATTACKER, attacker);
    // A copy of the list goes into the session, so the caller's array and the session's are not
    // the same one. The players in it are.
    values.set(Session::CONTEXT_DEFENDERS, defenders.duplicate(false));
    values.set(Session::CONTEXT_BALL, aerial_ball);
    // Null while a human attacker is still choosing; set when the CPU has attacked and a human
    // defender has to answer.
    values.set(Session::CONTEXT_ATTACK_COMMAND, command_variant(attack));
    values.set(Session::CONTEXT_CPU_CHOICES, cpu_choices.duplicate(false));
    values.set(Session::CONTEXT_HUMAN_SIDE, human_side);
    return values;
}

}  // namespace

// Plugs this flow into the menu dispatch. The lambdas capture nothing and look the flow up through
// the mode on each call, so mode.aerial_duel_flow must be set by the time a choice is made, not
// yet when this runs.
void AerialDuelFlow::install_choices(CommandSelectionDispatch& dispatch) {
    CommandSelectionDispatch::FlowChoices& flow = dispatch.aerial_duel;
    flow.on_target_selected = [](CommandMode& mode, const engine::Variant& option) {
        return mode.aerial_duel_flow->on_target_selected(&mode, option);
    };
    flow.should_open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.aerial_duel_flow->should_open_variant_choices(&mode, command);
    };
    flow.open_variant_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.aerial_duel_flow->open_variant_choices(&mode, command);
    };
    flow.should_open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        return mode.aerial_duel_flow->should_open_target_choices(&mode, command);
    };
    flow.open_target_choices = [](CommandMode& mode, const CommandPtr& command) {
        mode.aerial_duel_flow->open_target_choices(&mode, command);
    };
    // Fills only rows that already exist, matched by name, so the resolutions list has to be
    // populated before this call. Rows with other names keep what they had.
    for (CommandSelectionDispatch::Resolution& row : dispatch.resolutions) {
        if (row.name == "aerial_duel_attack") {
            row.resolve = [](CommandMode& mode, const engine::Variant& command) {
                return mode.aerial_duel_flow->resolve_attack_command(
                    &mode, command.as_resource<CommandResource>());
            };
        } else if (row.name == "aerial_duel_defense") {
            row.resolve = [](CommandMode& mode, const engine::Variant& command) {
                return mode.aerial_duel_flow->resolve_defense_command(
                    &mode, command.as_resource<CommandResource>());
            };
        }
    }
}

// Start ---------------------------------------------------------------------------------------

bool AerialDuelFlow::start(CommandMode* mode, Player* attacker, Ball* aerial_ball,
                           const engine::Array& contenders) const {
    // The refusals come before anything is changed: an encounter that is already active or a
    // pending restart wins, and the attacker must be in play, not locked by an earlier failed
    // decision, and able to reach a ball that allows an aerial duel. They must stay above the
    // control hand-over, which is not taken back.
    if (mode->has_pending_restart() || mode->is_active) return false;
    if (attacker == nullptr || aerial_ball == nullptr) return false;
    if (!attacker->is_active_for_play() || mode->is_failed_decision_locked(attacker)) return false;
    if (!aerial_ball->can_start_aerial_duel()) return false;
    if (!mode->can_player_reach_aerial_ball(attacker, aerial_ball)) return false;

    // The hand-over stands even when the duel does not start after all.
    transfer_player_side_aerial_attacker_control(attacker);

    // The ball decides which actions are on offer, and the same list feeds the specials test, the
    // human's menu and the CPU's choice.
    const AerialActions actions = Lists::get_aerial_attack_actions_for_ball(aerial_ball);
    const bool specials =
        should_include_direct_aerial_attack_specials(mode, attacker, aerial_ball, actions);
    // Read after the hand-over, because that call can change who controls the attacker. Reading it
    // earlier could send a player just given to a human down the CPU path.
    const bool human = is_human(attacker);
    // A human sees the showable commands and the CPU gets the available ones. Being on the human's
    // list does not mean a command can be taken now, which is why has_usable_option is asked
    // further down.
    const Lists::CommandList attack_list =
        human ? attacker->get_showable_commands_for_actions(
                    actions, CommandResource::PHASE_AERIAL_ATTACK, specials)
              : attacker->get_available_commands_for_actions(
                    actions, CommandResource::PHASE_AERIAL_ATTACK, specials);
    if (attack_list.empty()) return false;

    // An empty result does not stop the duel: the attacker then plays the ball with no answers
    // against him.
    const engine::Array defenders = Lists::get_valid_aerial_defenders(attacker, contenders);
    const engine::Dictionary context =
        build_aerial_duel_context(mode, attacker, defenders, aerial_ball, attacker);
    const engine::Array options = command_options(attack_list);
    // A human who could take nothing on offer would wait for ever: the CPU plays for him.
    if (!human || !mode->has_usable_option(attacker, options))
        return start_cpu_attack(mode, attacker, aerial_ball, defenders, actions, context);

    // Announced here for the human path only; start_cpu_attack makes its own announcement, so a
    // duel is not announced twice.
    announce_aerial_duel(attacker, defenders, aerial_ball);
    // No attack and no CPU answers yet: the defenders choose in resolve_attack_command or
    // on_target_selected, once the human's command is known.
    engine::Dictionary values = aerial_session_values(attacker, defenders, aerial_ball, nullptr,
                                                      engine::Array(), HUMAN_SIDE_ATTACKER);
    // The actor is the player whose menu this is. The variant and target steps take him from the
    // session again.
    values.set(Session::CONTEXT_ACTOR, attacker);
    return mode->open_decision_session_menu(
        Session::KIND_AERIAL_DUEL, Session::PHASE_AERIAL_ATTACK,
        DataLoader::localized(AIR_BALL_PROMPT_KEY, AIR_BALL_PROMPT_FALLBACK), attacker, options,
        false, true, values);
}

// Ends in one of three ways: false when the CPU finds no command, with nothing announced;
// immediate execution when no human can answer; or a defense menu for the first human defender,
// with the attack already fixed.
bool AerialDuelFlow::start_cpu_attack(CommandMode* mode, Player* attacker, Ball* aerial_ball,
                                      const engine::Array& defenders,
                                      const AerialActions& aerial_attack_actions,
                                      const engine::Dictionary& context) const {
    const CommandPtr attack =
        mode->command_ai->choose_aerial_attack_command(attacker, context, aerial_attack_actions);
    if (!attack) return false;

    // Only one human gets the menu, the first one found among the defenders; he is null when they
    // are all CPU players.
    Player* human = Lists::get_first_human_defender(defenders);
    engine::Array counters;
    // The counters depend on the attack just chosen, so they can only be collected after it. With
    // no human the list stays empty.
    if (human != nullptr) {
        counters = command_options(Lists::get_context_counter_commands(
            human, attack.get(), CommandResource::PHASE_AERIAL_DEFENSE,
            Lists::AERIAL_DEFENSE_ACTIONS, true, true));
    }
    announce_aerial_duel(attacker, defenders, aerial_ball);
    // A defender with nothing he could take would hold the match: the CPU answers for him.
    if (human == nullptr || !mode->has_usable_option(human, counters)) {
        // All defenders are answered for here, including a human who has nothing usable.
        mode->command_executor->execute_aerial_duel(
            mode, attacker, attack, defenders,
            get_aerial_defender_choices(mode, attacker, attack, defenders, aerial_ball),
            aerial_ball);
        return true;
    }
    // The CPU defenders commit before the human sees his menu, so their answers cannot depend on
    // his. They wait in the session until resolve_defense_command joins them to his choice.
    const engine::Array cpu_choices =
        get_aerial_cpu_defender_choices(mode, attacker, attack, defenders, human, aerial_ball);
    engine::Dictionary values = aerial_session_values(attacker, defenders, aerial_ball, attack,
                                                      cpu_choices, HUMAN_SIDE_DEFENDER);
    // Here the actor is the defender, while the session's attacker remains the player going for
    // the ball. resolve_defense_command needs both.
    values.set(Session::CONTEXT_ACTOR, human);
    return mode->open_decision_session_menu(
        Session::KIND_AERIAL_DUEL, Session::PHASE_AERIAL_DEFENSE,
        DataLoader::localized(AIR_CONTEST_PROMPT_KEY, AIR_CONTEST_PROMPT_FALLBACK), human, counters,
        false, true, values);
}

// Decides whether special moves are offered directly in the first list. All of these must hold: a
// header is among the actions, the ball is in free flight on a pass route aimed at this very
// attacker, the pass came from a command of his own country's side, and he stands in the penalty
// area of the goal he attacks.
bool AerialDuelFlow::should_include_direct_aerial_attack_specials(
    CommandMode* mode, Player* attacker, const Ball* aerial_ball,
    const AerialActions& aerial_attack_actions) const {
    if (attacker == nullptr || aerial_ball == nullptr) return false;
    bool header = false;
    // One header anywhere in the list is enough; its position does not matter.
    for (const std::string& action : aerial_attack_actions)
        header = header || action == CommandResource::ACTION_HEADER;
    if (!header) return false;
    // Pass data exists only on the free-flight state. In any other state the cast gives null and
    // the specials stay out.
    const auto* flight = dynamic_cast<const BallStateFreeform*>(aerial_ball->get_current_state());
    if (flight == nullptr) return false;
    const BallStateData& data = flight->state_data;
    // Compares the player himself, not his team: a pass meant for a team-mate does not qualify,
    // even if this attacker gets to it first.
    if (!data.pass_route_enabled || data.pass_target.get() != attacker) return false;
    if (!data.pass_command) return false;
    // The empty test comes first so that a pass without an owner country is refused even when the
    // attacker's country is empty too.
    if (data.pass_owner_country.empty() || data.pass_owner_country != attacker->country)
        return false;
    return is_attacker_inside_target_penalty_area(mode, attacker);
}

bool AerialDuelFlow::is_attacker_inside_target_penalty_area(CommandMode* /*mode*/,
                                                            const Player* attacker) const {
    // The null test must stay on the left, since the right side reads the attacker's goal and
    // position.
    return attacker != nullptr && CommandMode::is_in_penalty_area(attacker->target_goal.get(),
                                                                  attacker->get_global_position());
}

// Gives a CPU-driven attacker to the human configured for him, so that the human gets the menu.
// start calls it before it decides between the human and the CPU path.
void AerialDuelFlow::transfer_player_side_aerial_attacker_control(Player* attacker) {
    if (!should_transfer_aerial_attacker_to_human(attacker)) return;
    attacker->claim_possession_control(attacker->get_configured_human_control_scheme());
}

// True only for an outfield player now run by the CPU whose configured scheme is a human one. A
// player already under human control, a goalkeeper, or a player whose configured scheme is also
// CPU is left as he is.
bool AerialDuelFlow::should_transfer_aerial_attacker_to_human(const Player* attacker) {
    return attacker != nullptr && attacker->control_scheme == ControlScheme::CPU &&
           attacker->role != Player::Role::GOALIE &&
           attacker->get_configured_human_control_scheme() != ControlScheme::CPU;
}

// Phases --------------------------------------------------------------------------------------

bool AerialDuelFlow::is_aerial_phase(const std::string& phase) {
    return is_attack_resolution_phase(phase) || is_defense_resolution_phase(phase) ||
           is_target_phase(phase);
}

bool AerialDuelFlow::is_target_phase(const std::string& phase) {
    return phase == Session::PHASE_AERIAL_TARGET;
}

bool AerialDuelFlow::is_attack_resolution_phase(const std::string& phase) {
    // The variant menu counts as well, so a shot picked there can go on to the target step just
    // like one from the first menu.
    return phase == Session::PHASE_AERIAL_ATTACK || phase == Session::PHASE_AERIAL_ATTACK_VARIANT;
}

bool AerialDuelFlow::is_defense_resolution_phase(const std::string& phase) {
    return phase == Session::PHASE_AERIAL_DEFENSE;
}

// Variants and the target step ----------------------------------------------------------------

bool AerialDuelFlow::should_open_variant_choices(CommandMode* mode,
                                                 const CommandPtr& command) const {
    // A special has no variants of its own, and without an actor there is nobody whose special
    // moves could be listed.
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (!command || command->is_special || !session || session->actor.get() == nullptr)
        return false;
    // Only the first attack menu leads to variants. The variant menu lists the parent command
    // again, so accepting its phase here would reopen the same menu each time the parent is
    // picked.
    return session->phase == Session::PHASE_AERIAL_ATTACK &&
           !get_aerial_special_choices(mode, command).empty();
}

void AerialDuelFlow::open_variant_choices(CommandMode* mode,
                                          const CommandPtr& parent_command) const {
    Player* actor = mode->get_active_decision_actor();
    engine::Array options;
    // The plain command comes first, so the player can still take it without a special. With two
    // specials the menu has three entries.
    options.push_back(command_variant(parent_command));
    for (const engine::Variant& special : get_aerial_special_choices(mode, parent_command))
        options.push_back(special);
    // Moves the running session to a new phase instead of opening another one, so the attacker,
    // defenders and ball stored at the start are still there when the choice is resolved.
    mode->transition_decision_session_menu(Session::PHASE_AERIAL_ATTACK_VARIANT,
                                           get_command_title(parent_command), actor, options, true,
                                           true);
}

// Only shots ask for a target. Other attack commands, and everything in the defense phase, go
// straight to their resolution.
bool AerialDuelFlow::should_open_target_choices(CommandMode* mode,
                                                const CommandPtr& command) const {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    if (!command || !session || session->actor.get() == nullptr) return false;
    return is_attack_resolution_phase(session->phase) &&
           CpuShotLaneChoice::is_aerial_shot_command(command.get());
}

void AerialDuelFlow::open_target_choices(CommandMode* mode, const CommandPtr& command) const {
    Player* actor = mode->get_active_decision_actor();
    // Stands in when the mode has no targeting of its own. It is static, so it is built once, on
    // first use.
    static const CommandTargeting fallback;
    const engine::Array options =
        (mode->targeting ? *mode->targeting : fallback).build_shot_target_options(actor);
    engine::Dictionary values;
    // The command has to be stored because on_target_selected is given only the chosen target; it
    // reads the command back as the session's target_command.
    values.set(Session::CONTEXT_TARGET_COMMAND, command_variant(command));
    values.set(Session::CONTEXT_TARGET_OPTIONS, options.duplicate(false));
    const std::string title = get_command_target_title(command);
    // Both ways lead to the same phase with the same title, values and options, so
    // on_target_selected serves the aimed shot and the plain target menu alike.
    if (mode->should_open_shot_aim(actor, command)) {
        mode->transition_decision_session_shot_aim(Session::PHASE_AERIAL_TARGET, title, actor,
                                                   command, true, values, ControlScheme::CPU,
                                                   options);
        return;
    }
    mode->transition_decision_session_menu(Session::PHASE_AERIAL_TARGET, title, actor, options,
                                           true, true, values);
}

// Specials are looked up by the parent's base action. should_open_variant_choices and
// open_variant_choices both use this list, so the menu opens only if there is a special to add.
engine::Array AerialDuelFlow::get_aerial_special_choices(CommandMode* mode,
                                                         const CommandPtr& parent_command) const {
    Player* actor = mode->get_active_decision_actor();
    if (actor == nullptr || !parent_command) return engine::Array();
    return command_options(actor->get_context_special_moves(parent_command->base_action));
}

// The titles are the contact duel's, which every flow with sub-menus shares.
std::string AerialDuelFlow::get_command_title(const CommandPtr& command) {
    return ContactDuelFlow::get_command_title(command.get());
}

std::string AerialDuelFlow::get_command_target_title(const CommandPtr& command) {
    return ContactDuelFlow::get_command_target_title(command.get());
}

// Resolution ----------------------------------------------------------------------------------

bool AerialDuelFlow::resolve_attack_command(CommandMode* mode, const CommandPtr& command) const {
    // The human's attack is settled here when no target step is needed. The defenders answer the
    // command now, and without an attacker or a command it returns false and leaves the menu open.
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    if (attacker == nullptr || !command) return false;
    const engine::Array defenders = session->defenders.duplicate(false);
    Ball* aerial_ball = session->ball.get();
    // Every defender is answered for by the command AI, whatever his control scheme: when a human
    // attacks, no defense menu is opened.
    const engine::Array choices =
        get_aerial_defender_choices(mode, attacker, command, defenders, aerial_ball);
    const engine::Dictionary context = mode->build_card_auto_target_context(attacker, command);
    // Everything taken from the session is read above this line, so nothing below depends on the
    // session outliving the menu.
    mode->close_menu();
    mode->command_executor->execute_aerial_duel(mode, attacker, command, defenders, choices,
                                                aerial_ball, context);
    return true;
}

// Final step of a targeted shot. It differs from resolve_attack_command in two ways: the command
// comes from the session, and the context is built from the chosen target.
bool AerialDuelFlow::on_target_selected(CommandMode* mode, const engine::Variant& option) const {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    const CommandPtr command = session ? session->target_command : nullptr;
    if (attacker == nullptr || !command) return false;
    const engine::Array defenders = session->defenders.duplicate(false);
    Ball* aerial_ball = session->ball.get();
    // The defenders answer the shot command only; the chosen target is not among the arguments
    // passed to them.
    const engine::Array choices =
        get_aerial_defender_choices(mode, attacker, command, defenders, aerial_ball);
    const engine::Dictionary context = build_target_context(mode, attacker, option);
    mode->close_menu();
    mode->command_executor->execute_aerial_duel(mode, attacker, command, defenders, choices,
                                                aerial_ball, context);
    return true;
}

// Settles a CPU attack after the human defender's answer. The attack is the one stored by
// start_cpu_attack and is not chosen again.
bool AerialDuelFlow::resolve_defense_command(CommandMode* mode, const CommandPtr& command) const {
    const CommandMode::SessionPtr session = mode->get_active_decision_session();
    Player* attacker = session ? session->attacker.get() : nullptr;
    Player* human = session ? session->actor.get() : nullptr;
    if (attacker == nullptr || human == nullptr || !command) return false;
    const engine::Array defenders = session->defenders.duplicate(false);
    Ball* aerial_ball = session->ball.get();
    const CommandPtr attack = session->attack_command;
    // The human's answer first, then the CPU team-mates' answers fixed when his menu opened.
    engine::Array choices;
    // The cast only fits the type make_choice expects; the command is not changed here.
    choices.push_back(Lists::make_choice(human, std::const_pointer_cast<CommandResource>(command)));
    for (const engine::Variant& choice : session->cpu_choices) choices.push_back(choice);
    mode->close_menu();
    mode->command_executor->execute_aerial_duel(mode, attacker, attack, defenders, choices,
                                                aerial_ball);
    return true;
}

// Turns the picked target into the values the executor gets. An option that is no target option,
// or has no position, gives an empty context, and the shot is still executed.
engine::Dictionary AerialDuelFlow::build_target_context(CommandMode* mode, Player* attacker,
                                                        const engine::Variant& option) const {
    engine::Dictionary context;
    const auto target = option.as_resource<CommandTargetOption>();
    if (!target || !target->has_target_position) return context;
    const engine::Vector2 point = target->target_position;
    static const CommandTargeting fallback;
    context.set(command_context::TARGET_POSITION, point);
    // The lane is worked out from the same point that is stored above, so position and lane agree.
    context.set(
        command_context::SHOT_TARGET_LANE,
        (mode->targeting ? *mode->targeting : fallback).get_shot_target_lane(attacker, point));
    // The bonus is for aimed shots alone. A target taken from the plain menu keeps just its
    // position and lane, as does an aimed one when there is no context builder.
    if (CommandMode::is_shot_aim_option(option) && mode->context_builder) {
        context.set(command_context::SHOT_AIM_BONUS_ENABLED, true);
        context.merge(mode->context_builder->build_shot_aim_bonus_context(mode, attacker, point),
                      true);
    }
    return context;
}

// CPU defenders -------------------------------------------------------------------------------

engine::Dictionary AerialDuelFlow::build_aerial_duel_context(CommandMode* mode, Player* attacker,
                                                             const engine::Array& defenders,
                                                             const Ball* aerial_ball,
                                                             const Player* context_player) const {
    // Without a builder the choices are made on an empty context. Otherwise the aerial facts,
    // always seen from this attacker and these defenders, are built first and the match state is
    // added for context_player: the attacker when he chooses, each defender when he answers.
    if (!mode->context_builder) return engine::Dictionary();
    const CommandContextBuilder& builder = *mode->context_builder;
    return builder.build_match_state_context(
        mode, context_player,
        builder.build_aerial_context(mode, attacker, players_in(defenders), aerial_ball));
}

// Asks the command AI for one answer per defender. A defender for whom it finds nothing gets no
// entry, so three defenders can give two choices; match them by the player in the choice, not by
// index. A null attack gives an empty list.
engine::Array AerialDuelFlow::get_aerial_defender_choices(CommandMode* mode, Player* attacker,
                                                          const CommandPtr& attack_command,
                                                          const engine::Array& defenders,
                                                          Ball* aerial_ball) const {
    engine::Array choices;
    if (!attack_command) return choices;
    for (Player* defender : players_in(defenders)) {
        // Built anew in the loop because the match state part depends on which defender is
        // answering.
        const engine::Dictionary context =
            build_aerial_duel_context(mode, attacker, defenders, aerial_ball, defender);
        const CommandPtr command = mode->command_ai->choose_aerial_defense_command(
            defender, std::const_pointer_cast<CommandResource>(attack_command), context);
        if (command)
            choices.push_back(
                Lists::make_choice(defender, std::const_pointer_cast<CommandResource>(command)));
    }
    return choices;
}

// Narrows the list to CPU players and reuses get_aerial_defender_choices. From a human and two CPU
// defenders it asks for two answers, and the context built for them lists just those two as
// defenders.
engine::Array AerialDuelFlow::get_aerial_cpu_defender_choices(CommandMode* mode, Player* attacker,
                                                              const CommandPtr& attack_command,
                                                              const engine::Array& defenders,
                                                              const Player* excluded_defender,
                                                              Ball* aerial_ball) const {
    engine::Array cpu_defenders;
    for (Player* defender : players_in(defenders)) {
        // The excluded player is skipped, and so is any other human, so no human defender is given
        // a CPU answer here.
        if (defender != excluded_defender && !is_human(defender)) cpu_defenders.push_back(defender);
    }
    return get_aerial_defender_choices(mode, attacker, attack_command, cpu_defenders, aerial_ball);
}

}  // namespace game
