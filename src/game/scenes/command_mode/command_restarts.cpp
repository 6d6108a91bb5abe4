// Command mode's set pieces, handed to the restart flow that keeps their rules: the pending
// tests, the awards and the clearing of their records; beside them the penalty area and the
// keeper-save contexts that the set pieces and the saves read.
#include <cmath>
#include <string>

#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/flows/restart_flow.h"

namespace game {

// The mode passes itself along with each call, here and in the other hand-overs below.
// restart_flow is used without a null test, so it has to be in place before the first of them is
// called.
bool CommandMode::is_restart_pending_for(const Player* player) const {
    return restart_flow->is_restart_pending_for(this, player);
}

// Takes no player: it asks about the mode as a whole, where the tests around it ask about one
// taker.
bool CommandMode::has_pending_restart() const {
    return restart_flow->has_pending_restart(this);
}

bool CommandMode::is_free_kick_pending_for(const Player* player) const {
    return restart_flow->is_free_kick_pending_for(this, player);
}

bool CommandMode::is_penalty_kick_pending_for(const Player* player) const {
    return restart_flow->is_penalty_kick_pending_for(this, player);
}

bool CommandMode::is_throw_in_pending_for(const Player* player) const {
    return restart_flow->is_throw_in_pending_for(this, player);
}

bool CommandMode::is_goal_kick_pending_for(const Player* player) const {
    return restart_flow->is_goal_kick_pending_for(this, player);
}

bool CommandMode::is_corner_kick_pending_for(const Player* player) const {
    return restart_flow->is_corner_kick_pending_for(this, player);
}

CommandMode::EncounterCommandList CommandMode::get_restart_commands(
    const Player* player, bool include_unavailable) const {
    return restart_flow->get_restart_commands(this, player, include_unavailable);
}

std::string CommandMode::get_restart_menu_title(const Player* player) const {
    return restart_flow->get_restart_menu_title(this, player);
}

// Clears one by one without first testing what is pending. A new kind of set piece has to be added
// here too, or it would outlive a general clearing.
void CommandMode::clear_pending_restarts() {
    clear_free_kick();
    clear_penalty_kick();
    clear_throw_in();
    clear_goal_kick();
    clear_corner_kick();
}

// The five clear methods are also reached through the member pointers of the SetPiece rows, when a
// taker is lost or has no command. Their signature must therefore stay without parameters and
// return void.
void CommandMode::clear_free_kick() {
    restart_flow->clear_free_kick(this);
}

void CommandMode::clear_penalty_kick() {
    restart_flow->clear_penalty_kick(this);
}

void CommandMode::clear_throw_in() {
    restart_flow->clear_throw_in(this);
}

void CommandMode::clear_goal_kick() {
    restart_flow->clear_goal_kick(this);
}

void CommandMode::clear_corner_kick() {
    restart_flow->clear_corner_kick(this);
}

void CommandMode::begin_free_kick(Player* taker, Player* offender, engine::Vector2 position) {
    restart_flow->begin_free_kick(this, taker, offender, position);
}

// Unlike the other four awards this one is given no position; only the taker and the offender are
// passed on.
void CommandMode::begin_penalty_kick(Player* taker, Player* offender) {
    restart_flow->begin_penalty_kick(this, taker, offender);
}

// The throw-in, like the goal kick and the corner, has no offender; it passes on the country that
// touched the ball last instead.
void CommandMode::begin_throw_in(Player* taker, engine::Vector2 position,
                                 const std::string& last_touch_country) {
    restart_flow->begin_throw_in(this, taker, position, last_touch_country);
}

void CommandMode::begin_goal_kick(Player* taker, engine::Vector2 position,
                                  const std::string& last_touch_country) {
    restart_flow->begin_goal_kick(this, taker, position, last_touch_country);
}

void CommandMode::begin_corner_kick(Player* taker, engine::Vector2 position,
                                    const std::string& last_touch_country) {
    restart_flow->begin_corner_kick(this, taker, position, last_touch_country);
}

// Measures x from the goal's own position but y from the centre of its target points. Both
// distances are absolute and the limits count as inside: with a depth of 100 and the goal at x 0,
// the points 100 and -100 are in and 101 is out. Points behind the goal line can thus be in the
// area as well.
bool CommandMode::is_in_penalty_area(const Goal* goal, engine::Vector2 point) {
    // Without a goal there is no area, so no point lies in it.
    if (goal == nullptr) return false;
    return std::fabs(point.x - goal->get_global_position().x) <= PENALTY_AREA_DEPTH &&
           std::fabs(point.y - goal->get_center_target_position().y) <= PENALTY_AREA_HALF_HEIGHT;
}

// Without a context builder the quality is 0.0, the same number a caller would see for a worthless
// angle.
double CommandMode::estimate_shot_angle_quality(const Player* player) const {
    return context_builder ? context_builder->estimate_shot_angle_quality(this, player) : 0.0;
}

// The commands are lent as raw pointers: the caller's shared pointers keep them alive during the
// call, and an empty one is passed on as null.
engine::Dictionary CommandMode::build_keeper_context(Player* attacker,
                                                     const CommandPtr& attack_command,
                                                     Player* keeper, const Ball* ball,
                                                     const engine::Dictionary& keeper_context) {
    return context_builder->build_keeper_context(this, attacker, attack_command.get(), keeper, ball,
                                                 keeper_context);
}

// Differs from build_keeper_context in its last argument: the keeper's command goes in, where the
// other takes a ready dictionary.
engine::Dictionary CommandMode::build_cpu_keeper_context(Player* attacker,
                                                         const CommandPtr& attack_command,
                                                         Player* keeper, const Ball* ball,
                                                         const CommandPtr& keeper_command) {
    return context_builder->build_cpu_keeper_context(this, attacker, attack_command.get(), keeper,
                                                     ball, keeper_command.get());
}

}  // namespace game
