// Restart flow: the command lists and menu titles of the five set pieces, their awards and
// their clearing, and the CPU takers who play theirs after a short delay. A human taker opens
// his menu with a press of pass or shoot (the attack flow); a taker who is gone, sent off or has
// lost the ball loses his set piece on the next frame, so play never waits on him, while one
// who is only short of guts for the kick waits at the ball until he has them back.
#include "game/systems/command/flows/restart_flow.h"

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_ai.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Lists = EncounterCommandLists;
using Builder = CommandContextBuilder;

// One set piece as the flow sees it: where its record lives, what its taker may play, how long
// a CPU taker waits and what his choice reads.
struct SetPiece {
    // Used for the log line of a dropped set piece; the title on the menu comes from the key and
    // fallback below.
    const char* name;
    // A getter of command mode, called through the member pointer as (mode.*piece.record)(). It
    // gives a const reference, so the record can be read this way but not changed.
    const CommandMode::PendingRestart& (CommandMode::*record)() const;
    // The matching way to end the set piece, called on the flow. It must belong to the same set
    // piece as the getter above, or dropping one would wipe another and leave this one pending.
    void (RestartFlow::*clear)(CommandMode*) const;
    // The base actions the taker may play. The list is held by address and not copied, so this
    // table does not depend on the lists having been built before it at program start.
    const Lists::Actions* actions;
    // Counted in play time from the record's start; a human taker is not held to it.
    int64_t cpu_delay_ms;
    const char* title_key;
    const char* title_fallback;
    // Builds what the CPU's choice reads for this set piece; the state of the match is added
    // afterwards, the same way for all five.
    engine::Dictionary (*cpu_context)(CommandMode&, Player*);
};

// This one and the penalty's ask command mode's context builder; the other three use the flow's
// static builders and take the mode only to fit the common signature.
engine::Dictionary free_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.context_builder->build_free_kick_context(&mode, taker);
}
engine::Dictionary penalty_kick_cpu_context(CommandMode& mode, Player* taker) {
    return mode.context_builder->build_penalty_kick_context(&mode, taker);
}
engine::Dictionary throw_in_cpu_context(CommandMode& /*mode*/, Player* taker) {
    return RestartFlow::build_throw_in_cpu_context(taker);
}
engine::Dictionary goal_kick_cpu_context(CommandMode& /*mode*/, Player* taker) {
    return RestartFlow::build_goal_kick_cpu_context(taker);
}
engine::Dictionary corner_kick_cpu_context(CommandMode& /*mode*/, Player* taker) {
    return RestartFlow::build_corner_kick_cpu_context(taker);
}

// In the order every look at the set pieces follows.
const SetPiece FREE_KICK{"free kick",
                         &CommandMode::get_pending_free_kick,
                         &RestartFlow::clear_free_kick,
                         &Lists::FREE_KICK_ACTIONS,
                         CommandMode::FREE_KICK_CPU_RESTART_DELAY_MS,
                         "ui.restart.free_kick",
                         "Free Kick",
                         &free_kick_cpu_context};
const SetPiece PENALTY_KICK{"penalty kick",
                            &CommandMode::get_pending_penalty_kick,
                            &RestartFlow::clear_penalty_kick,
                            &Lists::PENALTY_KICK_ACTIONS,
                            CommandMode::PENALTY_KICK_CPU_RESTART_DELAY_MS,
                            "ui.restart.penalty_kick",
                            "Penalty Kick",
                            &penalty_kick_cpu_context};
const SetPiece THROW_IN{"throw-in",
                        &CommandMode::get_pending_throw_in,
                        &RestartFlow::clear_throw_in,
                        &Lists::THROW_IN_ACTIONS,
                        CommandMode::THROW_IN_CPU_RESTART_DELAY_MS,
                        "ui.restart.throw_in",
                        "Throw In",
                        &throw_in_cpu_context};
const SetPiece GOAL_KICK{"goal kick",
                         &CommandMode::get_pending_goal_kick,
                         &RestartFlow::clear_goal_kick,
                         &Lists::GOAL_KICK_ACTIONS,
                         CommandMode::GOAL_KICK_CPU_RESTART_DELAY_MS,
                         "ui.restart.goal_kick",
                         "Goal Kick",
                         &goal_kick_cpu_context};
const SetPiece CORNER_KICK{"corner kick",
                           &CommandMode::get_pending_corner_kick,
                           &RestartFlow::clear_corner_kick,
                           &Lists::CORNER_KICK_ACTIONS,
                           CommandMode::CORNER_KICK_CPU_RESTART_DELAY_MS,
                           "ui.restart.corner_kick",
                           "Corner Kick",
                           &corner_kick_cpu_context};
// The order decides when one player is the taker of two pending records: with a free kick and a
// corner both waiting for him, menu, title and play all follow the free kick.
const SetPiece* const SET_PIECES[] = {&FREE_KICK, &PENALTY_KICK, &THROW_IN, &GOAL_KICK,
                                      &CORNER_KICK};

bool is_pending_for(const CommandMode& mode, const SetPiece& piece, const Player* player) {
    const CommandMode::PendingRestart& record = (mode.*piece.record)();
    // The null test matters: a pending record whose taker is gone holds null too, and would
    // otherwise match a null player.
    return record.pending && player != nullptr && record.taker.get() == player;
}

const SetPiece* first_pending_for(const CommandMode& mode, const Player* player) {
    for (const SetPiece* piece : SET_PIECES) {
        // The result points to one of the constants above, so it stays valid after the record
        // itself is cleared.
        if (is_pending_for(mode, *piece, player)) return piece;
    }
    return nullptr;
}

// A taker short of guts for every command of his set piece gets them back standing at the ball
// (guts grow while he waits), so the set piece waits for him; only a taker who will never
// afford one of them leaves it untaken.
bool can_afford_later(const RestartFlow& flow, const CommandMode& mode, const SetPiece& piece,
                      const Player* taker) {
    // With no regeneration his guts never grow, so a command he cannot pay for now stays out of
    // reach.
    if (taker->guts_regen_per_sec <= 0.0) return false;
    // Asked for with the unavailable commands included, since the ones he cannot pay for yet are
    // just what is looked for.
    for (const auto& command :
         flow.get_restart_commands_for_actions(&mode, taker, *piece.actions, true)) {
        // The cost is held against his maximum, not against what he has now. With a maximum of 50,
        // a command costing 40 is worth waiting for, while one costing 60 never comes within
        // reach; a single affordable command is enough.
        if (command->guts_cost <= taker->max_spirit) return true;
    }
    return false;
}

// The CPU's command for the taker among the set piece's actions, else the first he can play;
// when he can pay for none yet the set piece waits, and when he never will it is dropped.
// False when nothing was played.
bool play_cpu_restart(const RestartFlow& flow, CommandMode& mode, const SetPiece& piece,
                      Player* taker) {
    // Built in two steps: the set piece's own view first, then the match state worked into it, so
    // the choice reads both.
    engine::Dictionary context = piece.cpu_context(mode, taker);
    context = mode.context_builder->build_match_state_context(&mode, taker, context);
    CommandMode::CommandPtr command =
        mode.command_ai->choose_attack_command(taker, *piece.actions, context);
    // No choice by the CPU does not yet mean that nothing can be played, so the available commands
    // are looked through before the set piece is given up.
    if (command == nullptr) {
        const RestartFlow::CommandList playable =
            flow.get_restart_commands_for_actions(&mode, taker, *piece.actions);
        if (playable.empty()) {
            // The record is left untouched, so the set piece is still pending and the next frame
            // asks again.
            if (can_afford_later(flow, mode, piece, taker)) return false;
            std::cerr << "CommandMode: the " << piece.name << " taker " << taker->fullname
                      << " has no command to play; the " << piece.name << " is dropped\n";
            (flow.*piece.clear)(&mode);
            return false;
        }
        // The list is not empty here, and it keeps the order of the attack menu, so this is the
        // first playable command of that menu.
        command = playable.front();
    }
    // The executor gives the command its set-piece settings and clears the set piece once it
    // was played; a refused command is tried again on the next frame.
    return mode.perform_attack_command(taker, command, engine::Dictionary());
}

void process_pending_cpu_restart(const RestartFlow& flow, CommandMode& mode,
                                 const SetPiece& piece) {
    const CommandMode::PendingRestart& record = (mode.*piece.record)();
    // An open menu holds everything back, even the dropping of a lost taker, until it has closed.
    if (!record.pending || mode.is_active) return;
    Player* taker = record.taker.get();
    // A taker who was freed, sent off or robbed of the ball can never take it: play goes on.
    if (taker == nullptr || !taker->is_active_for_play() || !taker->has_ball()) {
        (flow.*piece.clear)(&mode);
        return;
    }
    // Tested after the drop above, so a human taker who lost the ball loses his set piece too;
    // only a human still able to take it is left to his menu.
    if (taker->control_scheme != ControlScheme::CPU) return;
    // The wait is play time: this runs while the tree is paused too, and a pause is no wait.
    if (engine::Clock::play_msec() - record.started_msec < piece.cpu_delay_ms) return;
    // Reached as soon as the wait equals the delay: started at 5000 with a delay of 1200, the
    // first try comes at 6200. The result can be ignored, because a set piece that was not played
    // is still pending with its old start time, so it is tried again on the next frame without a
    // second wait.
    play_cpu_restart(flow, mode, piece, taker);
}

// Shared by throw-in, goal kick and corner. Only the number of runners is measured; pressure and
// lane risk are fixed at zero, so the CPU chooses as if nobody were near the taker or between him
// and his team-mates.
engine::Dictionary set_piece_pass_context(const char* phase, const Player* taker) {
    const size_t runners = CommandTargeting::count_pass_target_candidates(taker);
    return {
        {command_context::PHASE, phase},
        {command_context::PRESSURE_COUNT, 0},
        {command_context::SET_PIECE_RUNNER_COUNT, static_cast<int64_t>(runners)},
        {command_context::PASS_LANE_RISK, 0.0},
    };
}

// Puts taker and ball on the spot; nothing without a taker or his ball.
void place_restart_taker(Player* taker, engine::Vector2 position, int64_t duel_immunity_ms) {
    // The cast gives null both for a missing ball and for an object that is not a Ball, so one
    // test covers the two.
    Ball* ball = taker != nullptr ? dynamic_cast<Ball*>(taker->ball.get()) : nullptr;
    if (ball == nullptr) return;
    const int64_t now = engine::Clock::play_msec();
    taker->set_global_position(position);
    // Stops him, so a run he was in does not carry him off the spot.
    taker->set_velocity({});
    // Up from a knock, a dive or a kick: a hurt carrier would drop the ball at once, and only
    // a player on his feet gets his breath back for the kick.
    if (taker->current_state_id != Player::State::MOVING)
        taker->switch_state(Player::State::MOVING);
    // Set and not added, in the same play clock as the start of the wait, so time spent in a pause
    // uses up neither.
    taker->duel_immunity_until = now + duel_immunity_ms;
    ball->set_global_position(position);
    // A taker of the human's side hands the human his control.
    taker->claim_possession_control();
    // The taker already holds the ball, which was checked at the top; this sets the ball's side of
    // the bond, so both agree.
    ball->carrier = taker;
    ball->velocity = {};
    // Height and vertical speed go together: a ball caught in the air would otherwise keep hanging
    // or falling after it was placed.
    ball->height = 0.0;
    ball->height_velocity = 0.0;
    // The ball may still carry the shot that led to this set piece; without this it would go on
    // counting as that shot.
    ball->clear_shot_context();
    // Comes last, so the carried state starts with carrier, position and height already in place.
    ball->switch_state(Ball::State::CARRIED);
}

// Asked by the awards before they write their record, because placing the taker does nothing
// without a ball and the record would then be pending with nobody at the spot.
bool holds_ball(const Player* taker) {
    return taker != nullptr && dynamic_cast<Ball*>(taker->ball.get()) != nullptr;
}

}  // namespace

// Pending tests -----------------------------------------------------------------------------

bool RestartFlow::has_pending_restart(const CommandMode* mode) const {
    // Looks at the flags alone, so it is also true while a pending record has lost its taker; the
    // tests for a player below need a matching taker as well.
    return mode->free_kick.pending || mode->penalty_kick.pending || mode->throw_in.pending ||
           mode->goal_kick.pending || mode->corner_kick.pending;
}

bool RestartFlow::is_restart_pending_for(const CommandMode* mode, const Player* player) const {
    return first_pending_for(*mode, player) != nullptr;
}

bool RestartFlow::is_free_kick_pending_for(const CommandMode* mode, const Player* player) const {
    return is_pending_for(*mode, FREE_KICK, player);
}

bool RestartFlow::is_penalty_kick_pending_for(const CommandMode* mode, const Player* player) const {
    return is_pending_for(*mode, PENALTY_KICK, player);
}

bool RestartFlow::is_throw_in_pending_for(const CommandMode* mode, const Player* player) const {
    return is_pending_for(*mode, THROW_IN, player);
}

bool RestartFlow::is_goal_kick_pending_for(const CommandMode* mode, const Player* player) const {
    return is_pending_for(*mode, GOAL_KICK, player);
}

bool RestartFlow::is_corner_kick_pending_for(const CommandMode* mode, const Player* player) const {
    return is_pending_for(*mode, CORNER_KICK, player);
}

// Command lists and titles ------------------------------------------------------------------

RestartFlow::CommandList RestartFlow::get_restart_commands_for_actions(
    const CommandMode* /*mode*/, const Player* player, const std::vector<std::string>& actions,
    bool include_unavailable) const {
    // A filter over the attack menu: the commands keep the order of the menu, not that of the
    // actions. A menu of pass, dribble, shoot filtered by shoot and pass gives pass, shoot.
    CommandList kept;
    if (player == nullptr) return kept;
    for (const auto& command : Lists::get_attack_commands_for_menu(player, include_unavailable)) {
        for (const std::string& action : actions) {
            if (command->base_action == action) {
                kept.push_back(command);
                // One match is enough; going on would add the command twice if an action were
                // listed twice.
                break;
            }
        }
    }
    return kept;
}

// Like the four after it, this only filters by action: it does not ask whether the set piece is
// pending or whether this player takes it.
RestartFlow::CommandList RestartFlow::get_free_kick_commands(const CommandMode* mode,
                                                             const Player* player,
                                                             bool include_unavailable) const {
    return get_restart_commands_for_actions(mode, player, Lists::FREE_KICK_ACTIONS,
                                            include_unavailable);
}

RestartFlow::CommandList RestartFlow::get_penalty_kick_commands(const CommandMode* mode,
                                                                const Player* player,
                                                                bool include_unavailable) const {
    return get_restart_commands_for_actions(mode, player, Lists::PENALTY_KICK_ACTIONS,
                                            include_unavailable);
}

RestartFlow::CommandList RestartFlow::get_throw_in_commands(const CommandMode* mode,
                                                            const Player* player,
                                                            bool include_unavailable) const {
    return get_restart_commands_for_actions(mode, player, Lists::THROW_IN_ACTIONS,
                                            include_unavailable);
}

RestartFlow::CommandList RestartFlow::get_goal_kick_commands(const CommandMode* mode,
                                                             const Player* player,
                                                             bool include_unavailable) const {
    return get_restart_commands_for_actions(mode, player, Lists::GOAL_KICK_ACTIONS,
                                            include_unavailable);
}

RestartFlow::CommandList RestartFlow::get_corner_kick_commands(const CommandMode* mode,
                                                               const Player* player,
                                                               bool include_unavailable) const {
    return get_restart_commands_for_actions(mode, player, Lists::CORNER_KICK_ACTIONS,
                                            include_unavailable);
}

RestartFlow::CommandList RestartFlow::get_restart_commands(const CommandMode* mode,
                                                           const Player* player,
                                                           bool include_unavailable) const {
    // Here the pending record picks the actions. A player who takes no set piece gets an empty
    // list, not his normal attack commands.
    const SetPiece* piece = first_pending_for(*mode, player);
    if (piece == nullptr) return {};
    return get_restart_commands_for_actions(mode, player, *piece->actions, include_unavailable);
}

std::string RestartFlow::get_restart_menu_title(const CommandMode* mode,
                                                const Player* player) const {
    if (const SetPiece* piece = first_pending_for(*mode, player))
        return DataLoader::localized(piece->title_key, piece->title_fallback);
    // No set piece waits for this player, so the menu gets the general title.
    return DataLoader::localized("ui.command.choose", "Choose Command");
}

// Awards ------------------------------------------------------------------------------------

void RestartFlow::begin_free_kick(CommandMode* mode, Player* taker, Player* offender,
                                  engine::Vector2 position) const {
    // Checked before the first write, so a refused award leaves the record as it was and sends no
    // event.
    if (!holds_ball(taker)) return;
    mode->free_kick.pending = true;
    mode->free_kick.taker = taker;
    mode->free_kick.offender = offender;
    mode->free_kick.position = position;
    // The CPU's delay counts from here, in play time.
    mode->free_kick.started_msec = engine::Clock::play_msec();
    // Placing comes after the record and before the event, so listeners find the set piece pending
    // and the taker already at the ball.
    place_restart_taker(taker, position, FREE_KICK_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_free_kick_awarded.emit(taker, offender, position);
    }
}

void RestartFlow::begin_penalty_kick(CommandMode* mode, Player* taker, Player* offender) const {
    // Fetches the ball itself instead of asking the helper, because it is moved once more at the
    // end.
    Ball* ball = taker != nullptr ? dynamic_cast<Ball*>(taker->ball.get()) : nullptr;
    if (ball == nullptr) return;
    // Has to be worked out before the taker is moved, since his present position decides on which
    // side of the goal the spot lies.
    const engine::Vector2 spot = get_penalty_spot_position(mode, taker);
    mode->penalty_kick.pending = true;
    mode->penalty_kick.taker = taker;
    mode->penalty_kick.offender = offender;
    mode->penalty_kick.position = spot;
    mode->penalty_kick.started_msec = engine::Clock::play_msec();
    // Facing the goal, a step behind the spot, so the ball at his feet lies on it.
    const Goal* goal = taker->target_goal.get();
    // Left when the goal lies left of the spot, else right, which is also the answer without a
    // goal.
    taker->heading = {goal != nullptr && goal->get_global_position().x < spot.x ? -1.0 : 1.0, 0.0};
    // The carried ball lies in front of the player, so the offset is mirrored with his heading.
    // With an offset of 8 and a spot at 90 in front of a goal at 0, he faces left, the offset
    // becomes -8 and he stands at 98.
    const engine::Vector2 ball_offset{taker->heading.x * BallStateCarried::OFFSET_FROM_PLAYER.x,
                                      BallStateCarried::OFFSET_FROM_PLAYER.y};
    place_restart_taker(taker, spot - ball_offset, PENALTY_KICK_DUEL_IMMUNITY_MS);
    // Placing has put the ball on the taker's own position, so it is moved to the spot afterwards;
    // the other way round it would end up under him.
    ball->set_global_position(spot);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_penalty_kick_awarded.emit(taker, offender, spot);
    }
}

engine::Vector2 RestartFlow::get_penalty_spot_position(const CommandMode* /*mode*/,
                                                       const Player* taker) const {
    // The fallbacks: the origin without a taker, and the place where he stands when he has no goal
    // to aim at.
    if (taker == nullptr) return {};
    const Goal* goal = taker->target_goal.get();
    if (goal == nullptr) return taker->get_global_position();
    const double goal_x = goal->get_global_position().x;
    const double offset = taker->get_global_position().x - goal_x;
    // The sign tells on which side of the goal he stands, and the spot is laid out on that side.
    // With the goal at 800 and the taker at 700 the offset is -100 and the side -1, so a distance
    // of 90 would put the spot at 710.
    double side = offset > 0.0 ? 1.0 : (offset < 0.0 ? -1.0 : 0.0);
    // Level with the goal: the side behind his back, else the right.
    if (side == 0.0) side = taker->heading.x > 0.0 ? -1.0 : 1.0;
    // Only x depends on the taker; y is the centre of the goal, however wide he stood.
    return {goal_x + side * CommandMode::PENALTY_SPOT_DISTANCE,
            goal->get_center_target_position().y};
}

void RestartFlow::begin_throw_in(CommandMode* mode, Player* taker, engine::Vector2 position,
                                 const std::string& last_touch_country) const {
    // The same steps as the free kick, but the record keeps the country that touched the ball last
    // instead of an offender.
    if (!holds_ball(taker)) return;
    mode->throw_in.pending = true;
    mode->throw_in.taker = taker;
    mode->throw_in.position = position;
    mode->throw_in.last_touch_country = last_touch_country;
    mode->throw_in.started_msec = engine::Clock::play_msec();
    place_restart_taker(taker, position, THROW_IN_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_throw_in_awarded.emit(taker, position, last_touch_country);
    }
}

void RestartFlow::begin_goal_kick(CommandMode* mode, Player* taker, engine::Vector2 position,
                                  const std::string& last_touch_country) const {
    // The caller decides taker and spot; nothing here checks that the position suits a goal kick.
    if (!holds_ball(taker)) return;
    mode->goal_kick.pending = true;
    mode->goal_kick.taker = taker;
    mode->goal_kick.position = position;
    mode->goal_kick.last_touch_country = last_touch_country;
    mode->goal_kick.started_msec = engine::Clock::play_msec();
    place_restart_taker(taker, position, GOAL_KICK_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_goal_kick_awarded.emit(taker, position, last_touch_country);
    }
}

void RestartFlow::begin_corner_kick(CommandMode* mode, Player* taker, engine::Vector2 position,
                                    const std::string& last_touch_country) const {
    // A false answer here also keeps an older corner record unchanged, as with the other awards.
    if (!holds_ball(taker)) return;
    mode->corner_kick.pending = true;
    mode->corner_kick.taker = taker;
    mode->corner_kick.position = position;
    mode->corner_kick.last_touch_country = last_touch_country;
    mode->corner_kick.started_msec = engine::Clock::play_msec();
    place_restart_taker(taker, position, CORNER_KICK_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_corner_kick_awarded.emit(taker, position, last_touch_country);
    }
}

// Clearing ----------------------------------------------------------------------------------

void RestartFlow::clear_free_kick(CommandMode* mode) const {
    // Resets the record alone: the taker keeps the ball, his place and the immunity he was given,
    // so he plays on from where he stands.
    mode->free_kick.pending = false;
    mode->free_kick.taker = nullptr;
    mode->free_kick.offender = nullptr;
    mode->free_kick.position = {};
    mode->free_kick.started_msec = 0;
}

void RestartFlow::clear_penalty_kick(CommandMode* mode) const {
    // Taker and offender are let go together with the flag, so no later test can match a player
    // from a finished penalty.
    mode->penalty_kick.pending = false;
    mode->penalty_kick.taker = nullptr;
    mode->penalty_kick.offender = nullptr;
    mode->penalty_kick.position = {};
    mode->penalty_kick.started_msec = 0;
}

void RestartFlow::clear_throw_in(CommandMode* mode) const {
    mode->throw_in.pending = false;
    mode->throw_in.taker = nullptr;
    mode->throw_in.position = {};
    // The text is emptied along with the rest, so the next throw-in starts without the country of
    // this one.
    mode->throw_in.last_touch_country.clear();
    mode->throw_in.started_msec = 0;
}

void RestartFlow::clear_goal_kick(CommandMode* mode) const {
    mode->goal_kick.pending = false;
    mode->goal_kick.taker = nullptr;
    mode->goal_kick.position = {};
    mode->goal_kick.last_touch_country.clear();
    mode->goal_kick.started_msec = 0;
}

void RestartFlow::clear_corner_kick(CommandMode* mode) const {
    mode->corner_kick.pending = false;
    mode->corner_kick.taker = nullptr;
    mode->corner_kick.position = {};
    mode->corner_kick.last_touch_country.clear();
    mode->corner_kick.started_msec = 0;
}

// CPU takers --------------------------------------------------------------------------------

void RestartFlow::process_pending_cpu_restarts(CommandMode* mode) const {
    // Follows the order of the set-piece table. Each step reads its own record and the open-menu
    // flag anew, so what one step changes is seen by those after it.
    process_pending_cpu_free_kick(mode);
    process_pending_cpu_penalty_kick(mode);
    process_pending_cpu_throw_in(mode);
    process_pending_cpu_goal_kick(mode);
    process_pending_cpu_corner_kick(mode);
}

void RestartFlow::process_pending_cpu_free_kick(CommandMode* mode) const {
    process_pending_cpu_restart(*this, *mode, FREE_KICK);
}

void RestartFlow::process_pending_cpu_penalty_kick(CommandMode* mode) const {
    process_pending_cpu_restart(*this, *mode, PENALTY_KICK);
}

void RestartFlow::process_pending_cpu_throw_in(CommandMode* mode) const {
    process_pending_cpu_restart(*this, *mode, THROW_IN);
}

void RestartFlow::process_pending_cpu_goal_kick(CommandMode* mode) const {
    process_pending_cpu_restart(*this, *mode, GOAL_KICK);
}

void RestartFlow::process_pending_cpu_corner_kick(CommandMode* mode) const {
    process_pending_cpu_restart(*this, *mode, CORNER_KICK);
}

engine::Dictionary RestartFlow::build_throw_in_cpu_context(const Player* taker) {
    return set_piece_pass_context(command_context::PHASE_THROW_IN, taker);
}

engine::Dictionary RestartFlow::build_goal_kick_cpu_context(const Player* taker) {
    return set_piece_pass_context(command_context::PHASE_GOAL_KICK, taker);
}

engine::Dictionary RestartFlow::build_corner_kick_cpu_context(const Player* taker) {
    engine::Dictionary context = set_piece_pass_context(command_context::PHASE_CORNER_KICK, taker);
    // The corner is the only one of these three to add the distance to the goal, so the CPU can
    // weigh it when it chooses.
    context.set(command_context::DISTANCE_TO_GOAL,
                CommandTargeting::get_distance_to_target_goal(taker));
    return context;
}

bool RestartFlow::take_restart_for_human_taker(CommandMode* mode, Player* taker) const {
    // Found once, before anything is played: playing clears the record, and a new search could
    // then land on another set piece of the same taker.
    const SetPiece* piece = first_pending_for(*mode, taker);
    // False also tells the caller that no set piece was waiting for this player.
    if (piece == nullptr) return false;
    // Played, or dropped for want of a command: either way the set piece no longer waits.
    const bool played = play_cpu_restart(*this, *mode, *piece, taker);
    // True when played or dropped. A taker who is only short of guts leaves it pending, so played
    // is false, the record still names him, and the answer is false; the same holds for a refused
    // command.
    return played || !is_pending_for(*mode, *piece, taker);
}

}  // namespace game
