/*
 * Carries out command encounters: contact and aerial duels, keeper saves, shot blocks, route cuts
 * and plain attack commands. A duel takes the actors' figures, lets the controller's resolver
 * judge them, charges the commands, applies the consequences to players and ball, and finally
 * announces the impact and the result. That order matters, because paying and acting change the
 * very players that were judged. The executor's methods are const or static; lasting changes land
 * on the players, the ball and the command mode controller. A duel that cannot start returns an
 * empty dictionary.
 */
#include "game/systems/command/command_executor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_event_emitter.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/cpu_shot_lane_choice.h"
#include "game/systems/command/shot_outcome_keys.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using R = CommandResolver;
using Builder = CommandContextBuilder;

Player* choice_player(const engine::Variant& choice) {
    return choice.as_dictionary().get(R::CHOICE_PLAYER).as_object<Player>();
}

CommandExecutor::CommandPtr choice_command(const engine::Variant& choice) {
    return choice.as_dictionary().get(R::CHOICE_COMMAND).as_resource<CommandResource>();
}

// The dictionary test runs first, so the two lookups are reached only for a value that is a
// dictionary. Choices lacking a player or a command are left out of the resolver's input, and most
// helpers here skip them in the same way.
bool is_complete_choice(const engine::Variant& choice) {
    return choice.is_dictionary() && choice_player(choice) != nullptr &&
           choice_command(choice) != nullptr;
}

bool attack_won(const engine::Dictionary& result) {
    return result.get(R::KEY_WINNER_SIDE).as_string() == R::SIDE_ATTACK;
}

// Either argument may be null, in which case nothing is announced; callers need no check of their
// own.
void announce_action(Player* player, const CommandExecutor::CommandPtr& command) {
    if (player == nullptr || command == nullptr) return;
    if (GameEvents* events = GameEvents::instance())
        events->command_action_played.emit(player, command);
}

bool is_special(const CommandExecutor::CommandPtr& command) {
    return command != nullptr && command->is_special;
}

// The shot-attempt detail of a winning save or block: who stopped it, with what, and the scores.
engine::Dictionary defence_detail(const char* player_key, Player* player, const char* command_key,
                                  const CommandExecutor::CommandPtr& command,
                                  const engine::Dictionary& result) {
    // Built only for outcomes the defence won, which is why the winner side is a constant here
    // instead of being read from the result.
    engine::Dictionary detail;
    detail.set(player_key, engine::Variant(static_cast<const engine::Object*>(player)));
    detail.set(command_key, command_variant(command));
    detail.set(shot_outcome::WINNER_SIDE, R::SIDE_DEFENSE);
    detail.set(shot_outcome::ATTACK_SCORE, result.get(R::KEY_ATTACK_SCORE, 0).as_int());
    detail.set(shot_outcome::DEFENSE_SCORE, result.get(R::KEY_DEFENSE_SCORE, 0).as_int());
    return detail;
}

// A context holding nothing but the phase, enough for contact duels, blocks and route cuts. Aerial
// and keeper duels get fuller contexts built from the players and the ball.
engine::Dictionary phase_context(const char* phase) {
    engine::Dictionary context;
    context.set(command_context::PHASE, phase);
    return context;
}

}  // namespace

// Contact duel ------------------------------------------------------------------------------

engine::Dictionary CommandExecutor::execute_contact_duel(
    CommandMode* controller, Player* attacker, const CommandPtr& attack_command,
    const engine::Array& defenders, const engine::Array& defender_choices,
    const engine::Dictionary& attack_execution_context) const {
    if (controller == nullptr || attacker == nullptr || attack_command == nullptr) return {};
    // The choices handed to the resolver hold figures read from each defender at this moment. Like
    // attacker_data below, they must be taken before anyone pays, or the cost of a command would
    // count against the player in the very duel he is paying for.
    const engine::Array resolver_choices = build_resolver_choices(defender_choices);
    const Commands defense_commands = collect_defense_commands(defender_choices);
    const engine::Dictionary attacker_data = attacker->get_command_actor_data();
    engine::Dictionary result = controller->resolver->resolve_single(
        attacker_data, attack_command.get(), phase_context(command_context::PHASE_CONTACT),
        resolver_choices);

    // Both sides pay whatever the outcome, fouls included, because the payment comes before the
    // foul branch and before the winner is looked at.
    attacker->spend_command(attack_command.get());
    spend_defender_commands(defender_choices);

    const Players defender_players = players_of(defenders);
    const engine::Array fouls = result.get(R::KEY_FOULS).as_array();
    if (!fouls.empty()) {
        // A foul gives the duel to the attacker whatever the scores: the whistle, the card and
        // the restart, and nobody is hurt or locked out.
        emit_contact_command_actions(attacker, attack_command, defender_choices);
        controller->event_emitter->emit_command_duel_resolved(
            attacker, attack_command, defender_players, defense_commands, true, result);
        apply_contact_fouls(controller, attacker, defender_choices, fouls);
        // No pause length is passed, so a carded foul stops play for the default impact pause, and
        // a foul without a card is announced as an ordinary impact with no pause request.
        controller->event_emitter->emit_command_impact(attacker->get_global_position(),
                                                       has_carded_foul(fouls));
        // Returning here skips the decision cooldown, the hurt states and the attack action: after
        // a foul, play goes on from the restart begun in apply_contact_fouls.
        return result;
    }

    const bool attacker_won = attack_won(result);
    apply_failed_contact_decision_cooldown(controller, attacker, defender_choices, attacker_won);
    if (attacker_won) {
        // Only the beaten defenders are announced at this point. The attacker's command is left to
        // his own action, which the success step starts next.
        for (const engine::Variant& choice : defender_choices) emit_contact_defender_action(choice);
        apply_contact_attacker_success(attacker, attack_command, defenders,
                                       attack_execution_context, attacker_data);
    } else {
        // The result names the best defender by name and command, while the steps below need the
        // player and command themselves, so the matching choice is looked up again in the original
        // list.
        const engine::Dictionary winner = get_defense_winner_choice(result, defender_choices);
        emit_contact_losing_command_actions(attacker, attack_command, defender_choices,
                                            engine::Variant(winner));
        apply_contact_defender_success(attacker, winner);
    }
    controller->event_emitter->emit_duel_impact(attacker, attack_command, defender_choices,
                                                attacker_won);
    controller->event_emitter->emit_command_duel_resolved(
        attacker, attack_command, defender_players, defense_commands, attacker_won, result);
    return result;
}

void CommandExecutor::emit_contact_command_actions(Player* attacker,
                                                   const CommandPtr& attack_command,
                                                   const engine::Array& defender_choices) {
    announce_action(attacker, attack_command);
    for (const engine::Variant& choice : defender_choices) emit_contact_defender_action(choice);
}

void CommandExecutor::emit_contact_losing_command_actions(Player* attacker,
                                                          const CommandPtr& attack_command,
                                                          const engine::Array& defender_choices,
                                                          const engine::Variant& winner_choice) {
    announce_action(attacker, attack_command);
    // If the winner choice is incomplete, the comparison below never matches and each complete
    // choice is announced.
    for (const engine::Variant& choice : defender_choices) {
        // The winner announces his own command when he plays it.
        if (is_same_command_choice(choice, winner_choice)) continue;
        emit_contact_defender_action(choice);
    }
}

void CommandExecutor::emit_contact_defender_action(const engine::Variant& choice) {
    if (!is_complete_choice(choice)) return;
    announce_action(choice_player(choice), choice_command(choice));
}

void CommandExecutor::apply_contact_attacker_success(Player* attacker,
                                                     const CommandPtr& attack_command,
                                                     const engine::Array& defenders,
                                                     const engine::Dictionary& context,
                                                     const engine::Dictionary& attacker_data) {
    if (attacker == nullptr || attack_command == nullptr) return;
    // The deep copy keeps the added shot figures out of the caller's context, which arrives as a
    // const reference and may be used again.
    engine::Dictionary action_context = context.duplicate(true);
    // The shot carries the figures that won the duel, not those left after paying for it.
    if (is_shot_attempt_command(attack_command.get()) &&
        !action_context.has(command_context::SHOT_ACTOR_DATA))
        action_context.set(command_context::SHOT_ACTOR_DATA, attacker_data.duplicate(true));
    // The duel has already charged this command through spend_command, and false is passed as the
    // last argument. execute_attack_command, which makes no such call itself, passes true and
    // checks the returned value.
    attacker->perform_command_action(attack_command, action_context, false);
    if (attack_command->base_action != CommandResource::ACTION_DRIBBLE) return;
    // A dribble leaves every marker on the ground, chosen command or not.
    const engine::Vector2 from = attacker->get_global_position();
    for (Player* defender : players_of(defenders)) {
        // The vector points from the attacker to the defender, so the fall leads away from the
        // dribble: with the attacker at (100, 50) and the marker at (110, 50) it is (10, 0).
        defender->get_hurt(defender->get_global_position() - from);
    }
}

void CommandExecutor::apply_contact_defender_success(Player* attacker,
                                                     const engine::Dictionary& winner_choice) {
    // The winner lookup can fall back to a choice without a player or command, so completeness is
    // tested before either is used. In that case the attacker is not hurt either.
    if (attacker == nullptr || !is_complete_choice(engine::Variant(winner_choice))) return;
    Player* winner = choice_player(winner_choice);
    engine::Dictionary context;
    context.set(command_context::ATTACKER,
                engine::Variant(static_cast<const engine::Object*>(attacker)));
    winner->perform_command_action(choice_command(winner_choice), context, false);
    // This vector runs from the winner to the attacker, the reverse of the dribble case, because
    // here the attacker is the one knocked away.
    attacker->get_hurt(attacker->get_global_position() - winner->get_global_position());
}

// Fouls -------------------------------------------------------------------------------------

void CommandExecutor::apply_contact_fouls(CommandMode* controller, Player* attacker,
                                          const engine::Array& defender_choices,
                                          const engine::Array& fouls) const {
    Player* restart_offender = nullptr;
    for (const engine::Variant& entry : fouls) {
        const engine::Dictionary foul = entry.as_dictionary();
        // A foul entry identifies the offender by name and command id, not by pointer, hence the
        // search. A nil answer leaves offender and command null, and the foul is still announced
        // with its card.
        const engine::Variant choice = find_foul_choice(defender_choices, foul);
        Player* offender = choice.is_nil() ? nullptr : choice_player(choice);
        const CommandPtr command = choice.is_nil() ? nullptr : choice_command(choice);
        // The restart is charged to the first offender found. If the first foul matches no choice
        // and the second does, the second one's player is used; with no match at all the restart
        // begins with a null offender.
        if (restart_offender == nullptr) restart_offender = offender;
        const std::string card = foul.get(R::FOUL_CARD).as_string();
        if (offender != nullptr) offender->apply_disciplinary_card(card);
        if (GameEvents* events = GameEvents::instance()) {
            events->command_foul_called.emit(offender, command, attacker, card);
        }
    }
    // Called once after the loop, so several fouls in one duel give several cards and signals but
    // a single restart.
    if (attacker != nullptr) begin_foul_restart(controller, attacker, restart_offender);
}

void CommandExecutor::begin_foul_restart(CommandMode* controller, Player* attacker,
                                         Player* offender) const {
    if (controller == nullptr || attacker == nullptr) return;
    // The attacker's own position decides, measured against the goal he attacks. Where the
    // offender stands plays no part. Outside the area the free kick is placed at that same
    // position.
    if (is_penalty_area_foul(attacker)) {
        controller->begin_penalty_kick(attacker, offender);
    } else {
        controller->begin_free_kick(attacker, offender, attacker->get_global_position());
    }
}

bool CommandExecutor::is_penalty_area_foul(const Player* attacker) {
    return attacker != nullptr && CommandMode::is_in_penalty_area(attacker->target_goal.get(),
                                                                  attacker->get_global_position());
}

// Name and command id must both agree, and the first choice that fits is returned. Incomplete
// choices are passed over, since their player or command could not be dereferenced.
engine::Variant CommandExecutor::find_foul_choice(const engine::Array& defender_choices,
                                                  const engine::Dictionary& foul) {
    const std::string name = foul.get(R::ENTRY_PLAYER_NAME).as_string();
    const std::string command_id = foul.get(R::ENTRY_COMMAND_ID).as_string();
    for (const engine::Variant& choice : defender_choices) {
        if (!is_complete_choice(choice)) continue;
        if (choice_player(choice)->fullname == name && choice_command(choice)->id == command_id)
            return choice;
    }
    return engine::Variant();
}

// An empty card text means a foul without a card, so a list holding only such fouls gives false,
// as does an empty list.
bool CommandExecutor::has_carded_foul(const engine::Array& fouls) {
    return std::any_of(fouls.begin(), fouls.end(), [](const engine::Variant& foul) {
        return !foul.as_dictionary().get(R::FOUL_CARD).as_string().empty();
    });
}

// Aerial duel -------------------------------------------------------------------------------

engine::Dictionary CommandExecutor::execute_aerial_duel(
    CommandMode* controller, Player* attacker, const CommandPtr& attack_command,
    const engine::Array& defenders, const engine::Array& defender_choices, Ball* aerial_ball,
    const engine::Dictionary& attack_context) const {
    if (controller == nullptr || attacker == nullptr || attack_command == nullptr ||
        aerial_ball == nullptr) {
        return {};
    }
    const engine::Array resolver_choices = build_resolver_choices(defender_choices);
    const Commands defense_commands = collect_defense_commands(defender_choices);
    // The figures are fixed before the command is paid for. They serve twice: for judging the duel
    // and, when the attacker wins with a shot, as the figures that travel with the ball.
    const engine::Dictionary attacker_data = attacker->get_command_actor_data();
    const Players defender_players = players_of(defenders);
    const engine::Dictionary context = controller->context_builder->build_aerial_context(
        controller, attacker, defender_players, aerial_ball);
    engine::Dictionary result = controller->resolver->resolve_single(
        attacker_data, attack_command.get(), context, resolver_choices);

    attacker->spend_command(attack_command.get());
    spend_defender_commands(defender_choices);

    const bool attacker_won = attack_won(result);
    // The losing side is taken from the full defenders list here, so a defender who took part
    // without choosing a command also gets the cooldown. The contact duel instead counts the
    // players named in the choices.
    apply_failed_side_decision_cooldown(controller, attacker, defenders, attacker_won);
    if (attacker_won) {
        engine::Dictionary action_context = attack_context.duplicate(true);
        // A ball already set by the caller is kept; the duel's ball only fills the gap.
        if (!action_context.has(command_context::BALL))
            action_context.set(command_context::BALL,
                               engine::Variant(static_cast<const engine::Object*>(aerial_ball)));
        if (CpuShotLaneChoice::is_aerial_shot_command(attack_command.get())) {
            if (!action_context.has(command_context::SHOT_ACTOR_DATA))
                action_context.set(command_context::SHOT_ACTOR_DATA, attacker_data.duplicate(true));
            // A CPU attacker has his shot context worked out by the builder from his situation.
            // This must come before the aim is read, since the aim is taken from the context that
            // step returns. A human's context goes on unchanged.
            if (attacker->control_scheme == ControlScheme::CPU) {
                action_context = Builder::cpu_shot_context(controller, attacker,
                                                           attack_command.get(), action_context);
            }
            // The target position counts as a deliberate aim only when the aim bonus is enabled in
            // the context. Otherwise NO_POSITION tells the builder that no aim was given, even if
            // a target position is present.
            const engine::Vector2 aim =
                action_context.get(command_context::SHOT_AIM_BONUS_ENABLED).as_bool()
                    ? Builder::get_position_value(action_context, command_context::TARGET_POSITION)
                    : engine::NO_POSITION;
            const engine::Dictionary shot_context = controller->context_builder->build_shot_context(
                controller, attacker, attack_command.get(), aim);
            // Whether a phase was present is noted before the loop, because the loop itself writes
            // into action_context.
            const bool keeps_phase = action_context.has(command_context::PHASE);
            // The freshly built shot context overwrites entries of the same name, with the phase
            // as the one exception: a phase the context already had survives. Keys found only in
            // action_context, such as the ball and the shooter's figures, stay as they were.
            for (const auto& [key, value] : shot_context) {
                if (key == command_context::PHASE && keeps_phase) continue;
                action_context.set(key, value);
            }
        }
        attacker->perform_command_action(attack_command, action_context, false);
    } else {
        // When the defence wins, the chosen defender plays his command on the ball. Unlike the
        // contact duel, the beaten attacker is not put into a hurt state.
        apply_aerial_defender_success(get_defense_winner_choice(result, defender_choices),
                                      aerial_ball);
    }
    // An aerial impact shows at the ball whoever won, so the position rule of emit_duel_impact
    // does not fit and the two helpers are called directly. The position is read after the
    // winner's action has run.
    controller->event_emitter->emit_command_impact(
        aerial_ball->get_global_position(),
        CommandEventEmitter::is_high_impact_duel(attack_command, defender_choices),
        CommandEventEmitter::get_duel_cinematic_pause_ms(attack_command, defender_choices));
    controller->event_emitter->emit_command_duel_resolved(
        attacker, attack_command, defender_players, defense_commands, attacker_won, result);
    return result;
}

void CommandExecutor::apply_aerial_defender_success(const engine::Dictionary& winner_choice,
                                                    Ball* aerial_ball) {
    // An empty dictionary or a choice missing its player or command ends here, with the ball left
    // as it is.
    if (!is_complete_choice(engine::Variant(winner_choice))) return;
    engine::Dictionary context;
    context.set(command_context::BALL,
                engine::Variant(static_cast<const engine::Object*>(aerial_ball)));
    choice_player(winner_choice)
        ->perform_command_action(choice_command(winner_choice), context, false);
}

// Keeper save -------------------------------------------------------------------------------

engine::Dictionary CommandExecutor::execute_keeper_duel(
    CommandMode* controller, Player* attacker, CommandPtr attack_command, Player* keeper,
    const CommandPtr& keeper_command, Ball* ball, const engine::Dictionary& keeper_context) const {
    // attack_command is deliberately absent from this check, because a missing one is replaced by
    // the default shot below. It is passed by value so that the replacement does not touch the
    // caller's pointer.
    if (controller == nullptr || attacker == nullptr || keeper == nullptr ||
        keeper_command == nullptr || ball == nullptr) {
        return {};
    }
    if (attack_command == nullptr) {
        const DataLoader* data = DataLoader::instance();
        if (data != nullptr) attack_command = data->get_command(DEFAULT_SHOT_COMMAND_ID);
        // This catches both a missing data store and a store without the default command. Nothing
        // has been paid or marked yet, so giving up here leaves keeper and ball untouched.
        if (attack_command == nullptr) {
            engine::log::error("keeper save skipped: the command store has no \"" +
                               std::string(DEFAULT_SHOT_COMMAND_ID) + "\" command");
            return {};
        }
    }
    // The save is judged on the shot and the keeper as they stand now, for a human keeper as for
    // a CPU one; of the flow's context only the keeper's dive lane counts.
    const engine::Dictionary context =
        controller->build_keeper_context(attacker, attack_command, keeper, ball, keeper_context);
    // The shooter is judged on the figures he had when the ball left his foot.
    const engine::Dictionary attacker_data = ball->get_shot_actor_data(attacker);
    engine::Dictionary keeper_choice;
    // The resolver takes its defenders as a list of choices holding figures and a command. The
    // keeper is wrapped into a list of one, which lets a save use the same resolve_single call as
    // the field duels.
    keeper_choice.set(R::CHOICE_PLAYER, keeper->get_command_actor_data());
    keeper_choice.set(R::CHOICE_COMMAND, command_variant(keeper_command));
    engine::Dictionary result =
        controller->resolver->resolve_single(attacker_data, attack_command.get(), context,
                                             engine::Array{engine::Variant(keeper_choice)});

    // Remembered in a local so that the marking here and the collision handling further down act
    // on the same answer. A ball that is not in the SHOT state, for instance a carried one, has no
    // current shot to mark.
    const bool shot_in_flight = ball->current_state_id == Ball::State::SHOT;
    if (shot_in_flight) {
        // This shot meets neither the keeper nor a blocker a second time.
        ball->mark_keeper_resolved();
        ball->mark_shot_block_resolved();
    }
    // All three charges fall on the keeper whether he saves or not. They come after the resolver
    // call, so they cannot lower the figures he was judged on. The shooter is not charged here.
    keeper->spend_command(keeper_command.get());
    keeper->spend_keeper_save_guts(keeper_command.get());
    keeper->apply_keeper_recovery(keeper_command.get());

    const bool attacker_won = attack_won(result);
    // The cooldown goes to the loser alone: the keeper when the shot beat him, otherwise the
    // shooter.
    apply_failed_player_decision_cooldown(controller, attacker_won ? keeper : attacker);
    if (attacker_won) {
        if (shot_in_flight) {
            // The keeper's body and his hands are separate colliders, so both must be ignored;
            // leaving one out would let it stop a shot that has already won.
            ball->ignore_collision_for_current_shot(keeper);
            ball->ignore_collision_for_current_shot(keeper->goalie_hands);
        } else {
            // A ball that is not in flight stays near the keeper, so he gets a time of immunity in
            // place of the collision rule. The maximum never shortens an immunity he already has:
            // if it runs to 9000 ms and the new end would be 8000, it stays at 9000.
            keeper->duel_immunity_until = std::max(
                keeper->duel_immunity_until,
                engine::Clock::play_msec() + CommandMode::CONTACT_DECISION_FAIL_COOLDOWN_MS);
        }
        // A beaten keeper does not go through perform_command_action, so his command is announced
        // by hand and he is sent diving directly.
        announce_action(keeper, keeper_command);
        keeper->switch_state(Player::State::DIVING);
    } else {
        // The attempt receives its outcome before the keeper's action starts, since that action is
        // given the ball to work on.
        ball->resolve_shot_attempt(
            get_keeper_shot_attempt_outcome(keeper_command.get()),
            defence_detail(shot_outcome::KEEPER, keeper, shot_outcome::KEEPER_COMMAND,
                           keeper_command, result));
        engine::Dictionary save_context;
        save_context.set(command_context::ATTACKER,
                         engine::Variant(static_cast<const engine::Object*>(attacker)));
        save_context.set(command_context::BALL,
                         engine::Variant(static_cast<const engine::Object*>(ball)));
        keeper->perform_command_action(keeper_command, save_context, false);
    }
    controller->event_emitter->emit_command_impact(
        ball->get_global_position(), is_special(attack_command) || is_special(keeper_command),
        CommandEventEmitter::get_max_command_cinematic_pause_ms({attack_command, keeper_command}));
    controller->event_emitter->emit_command_duel_resolved(attacker, attack_command, {keeper},
                                                          {keeper_command}, attacker_won, result);
    return result;
}

// Attack command ----------------------------------------------------------------------------

bool CommandExecutor::execute_attack_command(CommandMode* controller, Player* player,
                                             const CommandPtr& command,
                                             const engine::Dictionary& context) const {
    if (controller == nullptr || player == nullptr || command == nullptr) return false;
    // While a restart is pending, only the player it waits for may act; the others are refused
    // before anything is paid or announced.
    if (controller->has_pending_restart() && !controller->is_restart_pending_for(player))
        return false;
    // Where the ball was when the command was given: a special's impact shows there.
    const engine::Vector2 impact_position = get_command_impact_position(player);
    const engine::Dictionary execution_context =
        controller->context_builder->build_attack_execution_context(controller, player,
                                                                    command.get(), context);
    // A refused action ends the call here: the restart stays pending, so the same player can try
    // again, and neither the selection signal nor an impact goes out.
    if (!player->perform_command_action(command, execution_context, true)) return false;
    clear_restart_for_player(controller, player);
    controller->command_selected.emit(player, command);
    // Ordinary commands announce no impact from here. For a special, a pause of its own is used if
    // it has one, otherwise the default length applies.
    if (command->is_special) {
        controller->event_emitter->emit_command_impact(
            impact_position, true, CommandEventEmitter::get_command_cinematic_pause_ms(command));
    }
    return true;
}

// Each kind of restart is tested for this very player, so a restart waiting for somebody else is
// never cleared. The tests are independent of each other, not an either-or chain.
void CommandExecutor::clear_restart_for_player(CommandMode* controller, Player* player) const {
    if (controller == nullptr || player == nullptr) return;
    if (controller->is_free_kick_pending_for(player)) controller->clear_free_kick();
    if (controller->is_penalty_kick_pending_for(player)) controller->clear_penalty_kick();
    if (controller->is_throw_in_pending_for(player)) controller->clear_throw_in();
    if (controller->is_goal_kick_pending_for(player)) controller->clear_goal_kick();
    if (controller->is_corner_kick_pending_for(player)) controller->clear_corner_kick();
}

// Route cut ---------------------------------------------------------------------------------

bool CommandExecutor::execute_route_cut(CommandMode* controller, Player* defender,
                                        const CommandPtr& command, Ball* route_ball) const {
    if (controller == nullptr || defender == nullptr || command == nullptr || route_ball == nullptr)
        return false;
    // A ball can be cut only while it is in the freeform state with cutting enabled. The cast
    // gives null for a different state, which ends the attempt before the defender pays anything.
    const auto* flight = dynamic_cast<const BallStateFreeform*>(route_ball->get_current_state());
    if (flight == nullptr || !flight->state_data.route_cut_enabled) return false;
    // Command and difficulty are copied into locals because the ball may change state at the end
    // of this method, while both are still needed for the score and the signals.
    const CommandPtr route_command = get_stored_route_attack_command(route_ball);
    const double difficulty = flight->state_data.route_cut_difficulty;

    // Scored before spend_command, for the same reason as in the duels: the price must not weaken
    // the attempt it buys. The matchup bonus against the pass command is added only if the flight
    // stored one.
    int cut_score =
        controller->resolver->score_command(defender->get_command_actor_data(), command.get(),
                                            phase_context(command_context::PHASE_ROUTE_CUT));
    if (route_command != nullptr)
        cut_score += controller->resolver->get_matchup_bonus(command.get(), route_command.get());
    // A cutter who cannot pay (too little guts, or the move still cooling down) does nothing.
    if (!defender->spend_command(command.get())) return false;
    announce_action(defender, command);

    GameEvents* events = GameEvents::instance();
    // The difficulty is rounded to the nearest whole number and a tie goes to the cutter. At 60.4
    // a score of 60 succeeds; at 60.5 the bar becomes 61 and 60 fails. A difficulty of 0 or less
    // lets any score through.
    if (difficulty > 0.0 && cut_score < std::lround(difficulty)) {
        // A failed cut has still cost the command and adds the decision cooldown on top. The ball
        // is not touched and keeps flying along its route.
        apply_failed_player_decision_cooldown(controller, defender);
        if (events != nullptr) {
            events->command_pass_route_cut_resolved.emit(
                defender, command, route_ball, route_command, false, cut_score, difficulty);
        }
        return false;
    }
    if (events != nullptr) {
        events->command_pass_route_cut_resolved.emit(defender, command, route_ball, route_command,
                                                     true, cut_score, difficulty);
    }
    defender->claim_possession_control();
    // The carrier is set and the flight height cleared before the switch, so that the ball already
    // has its owner and lies on the ground when it enters the CARRIED state.
    route_ball->carrier = defender;
    route_ball->height = 0.0;
    route_ball->height_velocity = 0.0;
    route_ball->switch_state(Ball::State::CARRIED);
    return true;
}

CommandExecutor::CommandPtr CommandExecutor::get_stored_route_attack_command(
    const Ball* route_ball) {
    // Null is a normal answer: there may be no ball, a ball in another state, or a flight that
    // stored no command.
    if (route_ball == nullptr) return nullptr;
    const auto* flight = dynamic_cast<const BallStateFreeform*>(route_ball->get_current_state());
    return flight != nullptr ? flight->state_data.pass_command : nullptr;
}

// Shot block and free-kick wall -------------------------------------------------------------

engine::Dictionary CommandExecutor::execute_shot_block(CommandMode* controller, Player* attacker,
                                                       const CommandPtr& attack_command,
                                                       const engine::Array& defenders,
                                                       const engine::Array& defender_choices,
                                                       Ball* target_ball) const {
    // The final flag is what separates the two block entries. False judges the duel under the shot
    // block phase, marks the shot as resolved for blocks and closes the shot attempt when the
    // block wins.
    return execute_block(controller, attacker, attack_command, defenders, defender_choices,
                         target_ball, false);
}

engine::Dictionary CommandExecutor::execute_free_kick_wall_block(
    CommandMode* controller, Player* attacker, const CommandPtr& attack_command,
    const engine::Array& defenders, const engine::Array& defender_choices,
    Ball* target_ball) const {
    // True judges under the wall phase. The shot is not marked, so a block further along its path
    // is still possible, and a winning wall does not record a shot attempt outcome.
    return execute_block(controller, attacker, attack_command, defenders, defender_choices,
                         target_ball, true);
}

engine::Dictionary CommandExecutor::execute_block(CommandMode* controller, Player* attacker,
                                                  const CommandPtr& attack_command,
                                                  const engine::Array& /*defenders*/,
                                                  const engine::Array& defender_choices,
                                                  Ball* target_ball, bool free_kick_wall) const {
    if (controller == nullptr || attacker == nullptr || attack_command == nullptr ||
        target_ball == nullptr) {
        return {};
    }
    // Marked first: this shot offers no second block, even when the rest refuses.
    if (!free_kick_wall) target_ball->mark_shot_block_resolved();
    const engine::Array resolver_choices = build_resolver_choices(defender_choices);
    // Without a complete choice there is nobody to judge, so the call ends with nothing paid and
    // nothing announced. For a shot block the mark set above remains.
    if (resolver_choices.empty()) return {};
    const Commands defense_commands = collect_defense_commands(defender_choices);
    // The shooter already paid when he shot; his figures are those of that moment.
    const engine::Dictionary attacker_data = target_ball->get_shot_actor_data(attacker);
    engine::Dictionary result = controller->resolver->resolve_single(
        attacker_data, attack_command.get(),
        phase_context(free_kick_wall ? command_context::PHASE_FREE_KICK_WALL
                                     : command_context::PHASE_SHOT_BLOCK),
        resolver_choices);
    // The defenders pay after the resolver has seen their figures, whether or not the block holds.
    spend_defender_commands(defender_choices);

    // The best defender is looked up even when the shot won, because he still jumps and is
    // announced as the one who tried. Whether he stops the ball is decided separately below.
    const engine::Dictionary winner = get_defense_winner_choice(result, defender_choices);
    const bool has_blocker = is_complete_choice(engine::Variant(winner));
    Player* blocker = has_blocker ? choice_player(winner) : nullptr;
    const CommandPtr block_command = has_blocker ? choice_command(winner) : nullptr;
    if (blocker != nullptr) {
        announce_action(blocker, block_command);
        blocker->switch_state(Player::State::HEADER);
    }
    const bool attacker_won = attack_won(result);
    if (!attacker_won && blocker != nullptr) {
        // The direction is taken before the ball is changed, since one of its fallbacks reads the
        // ball's current velocity.
        const engine::Vector2 direction = get_block_direction(attacker, blocker, target_ball);
        if (!free_kick_wall) {
            target_ball->resolve_shot_attempt(
                OUTCOME_BLOCKED,
                defence_detail(shot_outcome::BLOCKER, blocker, shot_outcome::BLOCK_COMMAND,
                               block_command, result));
        }
        // The blocker's power sets the speed of the rebound, with a lower bound so that a weak
        // player still knocks the ball clear. With a direction of (-0.6, -0.8) and a speed of 150
        // the ball leaves at (-90, -120).
        const double speed = std::max(blocker->power, MIN_BLOCKED_BALL_SPEED);
        target_ball->tumble(direction * speed, "", nullptr, blocker->country);
    }
    controller->event_emitter->emit_command_impact(
        blocker != nullptr ? blocker->get_global_position() : target_ball->get_global_position(),
        is_special(attack_command) || is_special(block_command),
        CommandEventEmitter::get_max_command_cinematic_pause_ms({attack_command, block_command}));

    // The record is drawn from the choices and not from the defenders argument. Its player list
    // feeds the cooldown, the collision rule and the signals, so these agree on who took part.
    const engine::Dictionary record = build_block_record(defender_choices);
    const engine::Array record_players = record.get(RECORD_PLAYERS).as_array();
    apply_failed_side_decision_cooldown(controller, attacker, record_players, attacker_won);
    const Players blockers = players_of(record_players);
    if (attacker_won) {
        // The shot that beat them flies on past them, as past a beaten keeper: a body in its
        // path must not stop what the duel let through.
        for (Player* beaten : blockers) target_ball->ignore_collision_for_current_shot(beaten);
    }
    controller->event_emitter->emit_command_duel_resolved(attacker, attack_command, blockers,
                                                          defense_commands, attacker_won, result);
    // These keys are added after the duel signals and before the block signal, so listeners of the
    // block signal find them in the result. Without a blocker, name and command id are empty
    // strings.
    result.set(RESULT_BLOCKER_NAME, blocker != nullptr ? blocker->fullname : std::string());
    result.set(RESULT_BLOCK_COMMAND_ID,
               block_command != nullptr ? block_command->id : std::string());
    result.set(RESULT_BLOCK_COMMAND_IDS, record.get(RECORD_COMMAND_IDS));
    if (GameEvents* events = GameEvents::instance()) {
        if (free_kick_wall) {
            events->command_free_kick_wall_block_resolved.emit(attacker, blockers, target_ball,
                                                               result);
        } else {
            events->command_shot_block_resolved.emit(attacker, blockers, target_ball, result);
        }
    }
    return result;
}

// The ball goes back toward the shooter: attacker at (100, 50) and blocker at (103, 54) give (-3,
// -4), normalized to (-0.6, -0.8). If both stand on the same spot there is no such direction, so
// the reverse of the ball's flight is used, and for a resting ball the reverse of the attacker's
// heading.
engine::Vector2 CommandExecutor::get_block_direction(const Player* attacker, const Player* blocker,
                                                     const Ball* target_ball) {
    if (attacker != nullptr && blocker != nullptr) {
        const engine::Vector2 back =
            attacker->get_global_position() - blocker->get_global_position();
        if (!back.is_zero_approx()) return back.normalized();
    }
    if (target_ball != nullptr && !target_ball->velocity.is_zero_approx())
        return (-target_ball->velocity).normalized();
    if (attacker != nullptr) return (-attacker->heading).normalized();
    return {};
}

// Player and command are collected independently, so a choice that has only one of them still adds
// that one. The two lists can therefore differ in length and must not be read as pairs.
engine::Dictionary CommandExecutor::build_block_record(const engine::Array& defender_choices) {
    engine::Array players;
    engine::Array command_ids;
    for (const engine::Variant& choice : defender_choices) {
        if (!choice.is_dictionary()) continue;
        if (Player* player = choice_player(choice))
            players.push_back(engine::Variant(static_cast<const engine::Object*>(player)));
        if (CommandPtr command = choice_command(choice)) command_ids.push_back(command->id);
    }
    engine::Dictionary record;
    record.set(RECORD_PLAYERS, players);
    record.set(RECORD_COMMAND_IDS, command_ids);
    return record;
}

// Shared helpers ----------------------------------------------------------------------------

void CommandExecutor::spend_defender_commands(const engine::Array& defender_choices) {
    for (const engine::Variant& choice : defender_choices) {
        if (!choice.is_dictionary()) continue;
        Player* player = choice_player(choice);
        const CommandPtr command = choice_command(choice);
        // The return value is ignored: the duel has already been judged, so a command that could
        // not be paid for does not change its outcome.
        if (player != nullptr && command != nullptr) player->spend_command(command.get());
    }
}

// Exactly one side is held back: the attacker alone if he lost, otherwise the listed defenders one
// by one.
void CommandExecutor::apply_failed_side_decision_cooldown(CommandMode* controller, Player* attacker,
                                                          const engine::Array& defenders,
                                                          bool attacker_won) const {
    if (!attacker_won) {
        apply_failed_player_decision_cooldown(controller, attacker);
        return;
    }
    for (Player* defender : players_of(defenders)) {
        apply_failed_player_decision_cooldown(controller, defender);
    }
}

// Collects the players named in the choices, a command not being required, and hands them on as
// the defending side. Defenders with no choice entry therefore escape the contact cooldown.
void CommandExecutor::apply_failed_contact_decision_cooldown(CommandMode* controller,
                                                             Player* attacker,
                                                             const engine::Array& defender_choices,
                                                             bool attacker_won) const {
    engine::Array defenders;
    for (const engine::Variant& choice : defender_choices) {
        if (!choice.is_dictionary()) continue;
        if (Player* player = choice_player(choice))
            defenders.push_back(engine::Variant(static_cast<const engine::Object*>(player)));
    }
    apply_failed_side_decision_cooldown(controller, attacker, defenders, attacker_won);
}

// Null is accepted so that callers can pass on whichever player lost without testing him first.
// Length and bookkeeping of the cooldown belong to the controller.
void CommandExecutor::apply_failed_player_decision_cooldown(CommandMode* controller,
                                                            Player* player) const {
    if (controller == nullptr || player == nullptr) return;
    controller->apply_failed_decision_cooldown(player);
}

bool CommandExecutor::is_shot_attempt_command(const CommandResource* command) {
    return CpuShotLaneChoice::is_shot_target_command(command);
}

std::string CommandExecutor::get_keeper_shot_attempt_outcome(
    const CommandResource* keeper_command) {
    if (keeper_command == nullptr) return OUTCOME_PARRY_REBOUND;
    // The id is tested before the base action, so this command counts as a spectacular save even
    // if its base action is a catch. A missing command or any other action ends as a parry with a
    // rebound.
    if (keeper_command->id == MIRACLE_SAVE_COMMAND_ID) return OUTCOME_SPECTACULAR_SAVE;
    if (keeper_command->base_action == CommandResource::ACTION_CATCH) return OUTCOME_CATCH;
    return OUTCOME_PARRY_REBOUND;
}

// Players are compared by identity, commands by id, so two separate command objects with the same
// id count as equal. An incomplete choice equals nothing, not even itself.
bool CommandExecutor::is_same_command_choice(const engine::Variant& a, const engine::Variant& b) {
    if (!is_complete_choice(a) || !is_complete_choice(b)) return false;
    return choice_player(a) == choice_player(b) && choice_command(a)->id == choice_command(b)->id;
}

engine::Array CommandExecutor::build_resolver_choices(const engine::Array& defender_choices) {
    engine::Array choices;
    for (const engine::Variant& choice : defender_choices) {
        if (!is_complete_choice(choice)) continue;
        engine::Dictionary entry;
        // The player object is replaced by his figures as they are now. Later payments or injuries
        // do not alter an entry already built, provided this runs before them.
        entry.set(R::CHOICE_PLAYER, choice_player(choice)->get_command_actor_data());
        entry.set(R::CHOICE_COMMAND, command_variant(choice_command(choice)));
        choices.push_back(entry);
    }
    return choices;
}

// Uses the same completeness test and order as build_resolver_choices, so the announced commands
// match, entry for entry, what the resolver judged.
CommandExecutor::Commands CommandExecutor::collect_defense_commands(
    const engine::Array& defender_choices) {
    Commands commands;
    for (const engine::Variant& choice : defender_choices) {
        if (is_complete_choice(choice)) commands.push_back(choice_command(choice));
    }
    return commands;
}

// Takes a list of players, not of choices. Values that hold no player are dropped and the order of
// the rest is kept, so the result may be shorter than the input.
CommandExecutor::Players CommandExecutor::players_of(const engine::Array& values) {
    Players players;
    for (const engine::Variant& value : values) {
        if (Player* player = value.as_object<Player>()) players.push_back(player);
    }
    return players;
}

// Returns the strongest defender's choice whichever side won; callers must test the winner
// themselves. A complete choice with the named player and command is preferred, then the reported
// index, then the first choice. The last two may be incomplete, which is why callers check before
// using them.
engine::Dictionary CommandExecutor::get_defense_winner_choice(
    const engine::Dictionary& result, const engine::Array& defender_choices) {
    if (defender_choices.empty()) return {};
    const std::string name = result.get(R::KEY_DEFENSE_WINNER_NAME).as_string();
    const std::string command_id = result.get(R::KEY_DEFENSE_WINNER_COMMAND_ID).as_string();
    for (const engine::Variant& choice : defender_choices) {
        if (!is_complete_choice(choice)) continue;
        if (choice_player(choice)->fullname == name && choice_command(choice)->id == command_id)
            return choice.as_dictionary();
    }
    // A missing index reads as -1 and fails the range test, leading to the first choice. The lower
    // bound is checked before the cast to size_t, where a negative number would turn into a huge
    // one.
    const int64_t index = result.get(R::KEY_DEFENSE_WINNER_INDEX, -1).as_int(-1);
    if (index >= 0 && static_cast<size_t>(index) < defender_choices.size() &&
        defender_choices[static_cast<size_t>(index)].is_dictionary()) {
        return defender_choices[static_cast<size_t>(index)].as_dictionary();
    }
    return defender_choices[0].as_dictionary();
}

// The ball's position is preferred, and the player's own stands in when he has no ball to refer
// to. Without a player a default vector is returned.
engine::Vector2 CommandExecutor::get_command_impact_position(const Player* player) {
    if (player == nullptr) return {};
    if (const Ball* match_ball = player->get_ball()) return match_ball->get_global_position();
    return player->get_global_position();
}

}  // namespace game
