// Restart flow of command mode: the command lists and menu titles of the five set pieces, and
// the CPU takers who play theirs after a short delay. A human taker opens his menu with a
// press of pass or shoot (the attack flow); a taker who is gone, sent off or has lost the ball
// loses his set piece on the next frame, so play never waits on him.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Builder = CommandContextBuilder;

// Without a DataLoader instance the fallback is used as it stands; with one, the loader gets both
// the key and the fallback.
std::string localized(const char* key, const char* fallback) {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(key, fallback) : std::string(fallback);
}

// One set piece as the flow sees it: where its record lives, what its taker may play, how long
// a CPU taker waits and what his choice reads.
struct SetPiece {
    // Read only for the log line of a dropped set piece; no choice depends on it.
    const char* name;
    // The record's fields are held as pointers to members, so one set of functions serves all five
    // set pieces. `mode.*piece.pending`, for example, reads the flag that belongs to the row at
    // hand on the mode passed in.
    bool CommandMode::*pending;
    // A reference whose get() may yield null, so the taker is looked up afresh at each use instead
    // of being kept between frames.
    engine::ObjectRef<Player> CommandMode::*taker;
    // On the clock of engine::Clock::ticks_msec(), which the CPU wait is measured against.
    int64_t CommandMode::*started_msec;
    void (CommandMode::*clear)();
    // Holds the address of the shared list, not a copy. The contents are read only when a set
    // piece is played or listed, so it does not matter whether the list or this row is set up
    // first at program start.
    const Lists::Actions* actions;
    // The wait ends in the first frame where the elapsed time reaches this value. With a start at
    // 5000 and a delay of 800, tick 5799 still waits and tick 5800 plays.
    int64_t cpu_delay_ms;
    const char* title_key;
    const char* title_fallback;
    // A plain function pointer. The small wrappers below give it one signature, although two
    // contexts come from the context builder and three from CommandMode's own methods.
    engine::Dictionary (*cpu_context)(CommandMode&, Player*);
};

engine::Dictionary free_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.context_builder->build_free_kick_context(&mode, taker);
}
engine::Dictionary penalty_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.context_builder->build_penalty_kick_context(&mode, taker);
}
// Throw-ins, goal kicks and corners go back to public builders of CommandMode, so the same context
// can be had without passing through the CPU flow.
engine::Dictionary throw_in_cpu_context(CommandMode& mode, Player* taker) {
    return mode.build_throw_in_cpu_context(taker);
}
engine::Dictionary goal_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.build_goal_kick_cpu_context(taker);
}
engine::Dictionary corner_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.build_corner_kick_cpu_context(taker);
}

// In the order every look at the set pieces follows.
const SetPiece FREE_KICK{"free kick",
                         &CommandMode::is_free_kick_pending,
                         &CommandMode::free_kick_taker,
                         &CommandMode::free_kick_started_msec,
                         &CommandMode::clear_free_kick,
                         &Lists::FREE_KICK_ACTIONS,
                         CommandMode::FREE_KICK_CPU_RESTART_DELAY_MS,
                         "ui.restart.free_kick",
                         "Free Kick",
                         &free_kick_cpu_context};
// The initialisers go by position, as in the other four rows: a field added to SetPiece needs a
// value at the same place in each row.
const SetPiece PENALTY_KICK{"penalty kick",
                            &CommandMode::is_penalty_kick_pending,
                            &CommandMode::penalty_kick_taker,
                            &CommandMode::penalty_kick_started_msec,
                            &CommandMode::clear_penalty_kick,
                            &Lists::PENALTY_KICK_ACTIONS,
                            CommandMode::PENALTY_KICK_CPU_RESTART_DELAY_MS,
                            "ui.restart.penalty_kick",
                            "Penalty Kick",
                            &penalty_kick_cpu_context};
const SetPiece THROW_IN{"throw-in",
                        &CommandMode::is_throw_in_pending,
                        &CommandMode::throw_in_taker,
                        &CommandMode::throw_in_started_msec,
                        &CommandMode::clear_throw_in,
                        &Lists::THROW_IN_ACTIONS,
                        CommandMode::THROW_IN_CPU_RESTART_DELAY_MS,
                        "ui.restart.throw_in",
                        "Throw In",
                        &throw_in_cpu_context};
const SetPiece GOAL_KICK{"goal kick",
                         &CommandMode::is_goal_kick_pending,
                         &CommandMode::goal_kick_taker,
                         &CommandMode::goal_kick_started_msec,
                         &CommandMode::clear_goal_kick,
                         &Lists::GOAL_KICK_ACTIONS,
                         CommandMode::GOAL_KICK_CPU_RESTART_DELAY_MS,
                         "ui.restart.goal_kick",
                         "Goal Kick",
                         &goal_kick_cpu_context};
const SetPiece CORNER_KICK{"corner kick",
                           &CommandMode::is_corner_kick_pending,
                           &CommandMode::corner_kick_taker,
                           &CommandMode::corner_kick_started_msec,
                           &CommandMode::clear_corner_kick,
                           &Lists::CORNER_KICK_ACTIONS,
                           CommandMode::CORNER_KICK_CPU_RESTART_DELAY_MS,
                           "ui.restart.corner_kick",
                           "Corner Kick",
                           &corner_kick_cpu_context};
// The order matters only when one player is the taker of two pending set pieces: the earlier row
// then decides his list, his title and what is played for him.
const SetPiece* const SET_PIECES[] = {&FREE_KICK, &PENALTY_KICK, &THROW_IN, &GOAL_KICK,
                                      &CORNER_KICK};

// The null test on the player matters: a taker reference that has gone empty also yields null, and
// without the test a null player would count as its taker.
bool is_pending_for(const CommandMode& mode, const SetPiece& piece, const Player* player) {
    return mode.*piece.pending && player != nullptr && (mode.*piece.taker).get() == player;
}

// The result points at a row with static lifetime, so callers may hold on to it even after the set
// piece itself has been cleared.
const SetPiece* first_pending_for(const CommandMode& mode, const Player* player) {
    for (const SetPiece* piece : SET_PIECES) {
        if (is_pending_for(mode, *piece, player)) return piece;
    }
    return nullptr;
}

// The CPU's command for the taker among the set piece's actions, else the first he can play;
// the set piece is dropped when he has none. False when nothing was played.
bool play_cpu_restart(CommandMode& mode, const SetPiece& piece, Player* taker) {
    // The context is built in two layers: first what is special to the set piece, then the state
    // of the match, which gets the first layer as its input and whose result replaces it.
    engine::Dictionary context = piece.cpu_context(mode, taker);
    context = mode.context_builder->build_match_state_context(&mode, taker, context);
    // The row's action list is passed along with the context, so the choice is asked for among
    // what this set piece allows.
    CommandMode::CommandPtr command =
        mode.command_ai->choose_attack_command(taker, *piece.actions, context);
    if (command == nullptr) {
        // The fallback goes through the same filter as the menu of a human taker, so it can only
        // pick a command whose base action is on the row's list.
        const CommandMode::EncounterCommandList playable =
            mode.get_restart_commands_for_actions(taker, *piece.actions);
        // Clearing the record here has a second use: take_restart_for_human_taker tells a dropped
        // set piece from a refused command by whether it is still pending.
        if (playable.empty()) {
            std::cerr << "CommandMode: the " << piece.name << " taker " << taker->fullname
                      << " has no command to play; the " << piece.name << " is dropped\n";
            (mode.*piece.clear)();
            return false;
        }
        // The first in the order of the attack menu, not in the order of the row's actions.
        command = playable.front();
    }
    // The executor gives the command its set-piece settings and clears the set piece once it
    // was played; a refused command is tried again on the next frame.
    return mode.perform_attack_command(taker, command, engine::Dictionary());
}

// Runs the checks from the most general to the most special. The taker's fitness is tested before
// his control scheme, so a human's set piece is dropped as well when he can no longer take it,
// while the delay applies to CPU takers alone.
void process_pending_cpu_restart(CommandMode& mode, const SetPiece& piece) {
    // While command mode is active nothing happens here, not even the dropping of a set piece
    // whose taker is gone; that waits until the mode is inactive again.
    if (!(mode.*piece.pending) || mode.is_active) return;
    Player* taker = (mode.*piece.taker).get();
    // A taker who was freed, sent off or robbed of the ball can never take it: play goes on.
    if (taker == nullptr || !taker->is_active_for_play() || !taker->has_ball()) {
        (mode.*piece.clear)();
        return;
    }
    // A human taker who is still fit leaves here with his set piece untouched, however long he
    // waits.
    if (taker->control_scheme != ControlScheme::CPU) return;
    if (engine::Clock::ticks_msec() - mode.*piece.started_msec < piece.cpu_delay_ms) return;
    // The result is not needed. After a refusal this function leaves the start time alone, so the
    // next try does not sit through the delay again.
    play_cpu_restart(mode, piece, taker);
}

// Shared by throw-in, goal kick and corner. Pressure and pass lane risk are fixed at zero, so
// between two takers in the same phase only the number of runners differs.
engine::Dictionary set_piece_pass_context(const char* phase, const Player* taker) {
    // A null taker gives zero runners instead of a failure. The count is cast to int64_t below,
    // since size() yields an unsigned type.
    const size_t runners = taker != nullptr ? taker->get_pass_target_candidates().size() : 0;
    return {
        {Builder::KEY_PHASE, phase},
        {Builder::KEY_PRESSURE_COUNT, 0},
        {Builder::KEY_SET_PIECE_RUNNER_COUNT, static_cast<int64_t>(runners)},
        {Builder::KEY_PASS_LANE_RISK, 0.0},
    };
}

}  // namespace

// Command lists and titles ------------------------------------------------------------------

CommandMode::EncounterCommandList CommandMode::get_restart_commands_for_actions(
    const Player* player, const std::vector<std::string>& actions, bool include_unavailable) const {
    EncounterCommandList kept;
    if (player == nullptr) return kept;
    // The menu's order is kept and the actions act only as a filter. With a menu of dribble,
    // shoot, pass and the actions pass, shoot, the result is shoot, pass.
    for (const auto& command : Lists::get_attack_commands_for_menu(player, include_unavailable)) {
        for (const std::string& action : actions) {
            if (command->base_action == action) {
                kept.push_back(command);
                // Stops at the first match, so a command enters the list once even if its action
                // is named twice.
                break;
            }
        }
    }
    return kept;
}

// This and the four lists below go by the action list alone: they do not ask whether such a set
// piece is pending or whether the player is its taker.
CommandMode::EncounterCommandList CommandMode::get_free_kick_commands(
    const Player* player, bool include_unavailable) const {
    return get_restart_commands_for_actions(player, Lists::FREE_KICK_ACTIONS, include_unavailable);
}

CommandMode::EncounterCommandList CommandMode::get_penalty_kick_commands(
    const Player* player, bool include_unavailable) const {
    return get_restart_commands_for_actions(player, Lists::PENALTY_KICK_ACTIONS,
                                            include_unavailable);
}

CommandMode::EncounterCommandList CommandMode::get_throw_in_commands(
    const Player* player, bool include_unavailable) const {
    return get_restart_commands_for_actions(player, Lists::THROW_IN_ACTIONS, include_unavailable);
}

CommandMode::EncounterCommandList CommandMode::get_goal_kick_commands(
    const Player* player, bool include_unavailable) const {
    return get_restart_commands_for_actions(player, Lists::GOAL_KICK_ACTIONS, include_unavailable);
}

CommandMode::EncounterCommandList CommandMode::get_corner_kick_commands(
    const Player* player, bool include_unavailable) const {
    return get_restart_commands_for_actions(player, Lists::CORNER_KICK_ACTIONS,
                                            include_unavailable);
}

CommandMode::EncounterCommandList CommandMode::get_restart_commands(
    const Player* player, bool include_unavailable) const {
    const SetPiece* piece = first_pending_for(*this, player);
    // A player who is not the taker of a pending set piece gets an empty list, not the ordinary
    // attack commands.
    if (piece == nullptr) return {};
    return get_restart_commands_for_actions(player, *piece->actions, include_unavailable);
}

std::string CommandMode::get_restart_menu_title(const Player* player) const {
    if (const SetPiece* piece = first_pending_for(*this, player))
        return localized(piece->title_key, piece->title_fallback);
    return localized("ui.command.choose", "Choose Command");
}

// CPU takers --------------------------------------------------------------------------------

void CommandMode::process_pending_cpu_restarts() {
    // Each step reads is_active anew. If a step makes command mode active, the steps after it
    // return at once and their set pieces stay pending for a later frame.
    process_pending_cpu_free_kick();
    process_pending_cpu_penalty_kick();
    process_pending_cpu_throw_in();
    process_pending_cpu_goal_kick();
    process_pending_cpu_corner_kick();
}

// The five steps only bind a row of the table; a change to the rules belongs in
// process_pending_cpu_restart, where it reaches all of them.
void CommandMode::process_pending_cpu_free_kick() {
    process_pending_cpu_restart(*this, FREE_KICK);
}

void CommandMode::process_pending_cpu_penalty_kick() {
    process_pending_cpu_restart(*this, PENALTY_KICK);
}

void CommandMode::process_pending_cpu_throw_in() {
    process_pending_cpu_restart(*this, THROW_IN);
}

void CommandMode::process_pending_cpu_goal_kick() {
    process_pending_cpu_restart(*this, GOAL_KICK);
}

void CommandMode::process_pending_cpu_corner_kick() {
    process_pending_cpu_restart(*this, CORNER_KICK);
}

engine::Dictionary CommandMode::build_throw_in_cpu_context(const Player* taker) const {
    return set_piece_pass_context(Builder::PHASE_THROW_IN, taker);
}

engine::Dictionary CommandMode::build_goal_kick_cpu_context(const Player* taker) const {
    return set_piece_pass_context(Builder::PHASE_GOAL_KICK, taker);
}

engine::Dictionary CommandMode::build_corner_kick_cpu_context(const Player* taker) const {
    engine::Dictionary context = set_piece_pass_context(Builder::PHASE_CORNER_KICK, taker);
    // Only the corner adds the distance to the goal to the shared context.
    context.set(Builder::KEY_DISTANCE_TO_GOAL,
                CommandTargeting::get_distance_to_target_goal(taker));
    return context;
}

// Plays the set piece as a CPU taker would, with the same choice and the same fallback, but at
// once: neither the delay nor the checks on fitness and ball are applied here. A null taker is
// turned away by first_pending_for, so play_cpu_restart can rely on a real one.
bool CommandMode::take_restart_for_human_taker(Player* taker) {
    const SetPiece* piece = first_pending_for(*this, taker);
    if (piece == nullptr) return false;
    // Played, or dropped for want of a command: either way the set piece no longer waits.
    const bool played = play_cpu_restart(*this, *piece, taker);
    // Three outcomes: played gives true; dropped gives true, since the record was cleared; refused
    // gives false, because the set piece is still pending for this taker.
    return played || !is_pending_for(*this, *piece, taker);
}

}  // namespace game
