// The answers to set-piece awards (SetPieceArrangement lines the players up, SetPieceKeepOut
// holds them to the restart's distances) and the end of an arrangement: when the taker plays
// his command, and when the free kick's own shot is resolved.
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/set_piece_keep_out.h"
#include "game/systems/command/command_resolver.h"

namespace game {

// Set pieces ------------------------------------------------------------------------------------
// Each award lines the players up and puts them at once at the distances that the restart
// keeps until it is taken (SetPieceKeepOut, held every frame from then on).

void ActorsContainer::clear_set_piece_arrangements() {
    SetPieceArrangement::clear_free_kick_wall(*this);
    SetPieceArrangement::clear_goal_kick_receivers(*this);
    SetPieceArrangement::clear_corner_kick_attack_runs(*this);
}

void ActorsContainer::on_command_free_kick_awarded(Player* taker, Player* offender,
                                                   engine::Vector2 foul_position) {
    SetPieceArrangement::arrange_free_kick(*this, taker, offender, foul_position);
    SetPieceKeepOut::hold(*this, 0.0);
}

void ActorsContainer::on_command_penalty_kick_awarded(Player* taker, Player* offender,
                                                      engine::Vector2 penalty_position) {
    SetPieceArrangement::arrange_penalty_kick(*this, taker, offender, penalty_position);
    SetPieceKeepOut::hold(*this, 0.0);
}

void ActorsContainer::on_command_goal_kick_awarded(Player* taker, engine::Vector2 restart_position,
                                                   const std::string& /*last_touch_country*/) {
    SetPieceArrangement::arrange_goal_kick_receivers(*this, taker, restart_position);
    SetPieceKeepOut::hold(*this, 0.0);
}

void ActorsContainer::on_command_corner_kick_awarded(Player* taker, engine::Vector2 corner_position,
                                                     const std::string& /*last_touch_country*/) {
    SetPieceArrangement::arrange_corner_kick_attack_runs(*this, taker, corner_position);
    SetPieceKeepOut::hold(*this, 0.0);
}

void ActorsContainer::end_arrangement_on_command_action(Player* player,
                                                        const GameEvents::CommandPtr& command) {
    if (player == nullptr || !command) return;
    SetPieceArrangement::end_arrangement_for(*this, player, command);
}

void ActorsContainer::on_command_shot_attempt_resolved(Player* attacker,
                                                       const GameEvents::CommandPtr& /*command*/,
                                                       Ball* /*shot_ball*/,
                                                       const std::string& /*outcome*/,
                                                       const engine::Dictionary& /*detail*/) {
    SetPieceArrangement::on_shot_attempt_resolved(*this, attacker);
}

void ActorsContainer::on_command_free_kick_wall_block_resolved(
    Player* attacker, const GameEvents::Players& /*blockers*/, Ball* /*shot_ball*/,
    const engine::Dictionary& result) {
    if (result.get(CommandResolver::KEY_WINNER_SIDE).as_string() != CommandResolver::SIDE_DEFENSE)
        return;
    SetPieceArrangement::on_shot_attempt_resolved(*this, attacker);
}

}  // namespace game
