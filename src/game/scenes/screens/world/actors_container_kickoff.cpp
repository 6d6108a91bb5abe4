// The kick-off reset (ball and players back on their spots, readiness, the kick-off itself)
// and what a send-off changes: the human keeps a player, and a teammate fills the vacated
// formation spot.
#include <algorithm>
#include <cmath>

#include "game/scenes/ball/ball.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/actors_container_checks.h"

namespace game {

using actors_container_checks::is_active;
using actors_container_checks::is_active_outfielder;

// Kick-off reset ------------------------------------------------------------------------------

void ActorsContainer::on_team_reset() {
    // Any set-piece line-up is dissolved before ball and players are moved, and the readiness
    // check is armed last, once both have been sent to their spots.
    clear_set_piece_arrangements();
    reset_ball_for_kickoff();
    reset_players_for_kickoff(get_reset_kickoff_country());
    is_checking_for_kickoff_readiness = true;
}

void ActorsContainer::reset_ball_for_kickoff() {
    if (ball != nullptr) ball->reset_for_kickoff();
}

// The side that was scored on kicks off. If the state names no such country, the home side of the
// current match does.
std::string ActorsContainer::get_reset_kickoff_country() const {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return "";
    if (const GameState* state = manager->current_state.get();
        state != nullptr && !state->state_data.country_scored_on.empty()) {
        return state->state_data.country_scored_on;
    }
    return manager->current_match ? manager->current_match->country_home : "";
}

void ActorsContainer::reset_players_for_kickoff(const std::string& kickoff_country) {
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (Player* player : *squad) {
            if (!is_active(player)) continue;
            // Only the kick-off side uses kickoff_position. In spawn_players that spot differs
            // from the formation spot for at most two takers, so the rest of the side lands in
            // formation as well.
            const engine::Vector2 spot = player->country == kickoff_country
                                             ? player->kickoff_position
                                             : player->spawn_position;
            // Leftover speed and jump height are wiped first, otherwise a player caught running or
            // in the air would carry that motion into the reset.
            player->set_velocity({});
            player->height = 0.0;
            player->height_velocity = 0.0;
            // Put on the spot at once, so no one can be held up on the way back.
            player->set_position(spot);
            // The state gets the same spot the player was just put on, so its target and his
            // position agree from the start.
            player->switch_state(Player::State::RESETING,
                                 PlayerStateData::build().set_reset_position(spot));
        }
    }
}

void ActorsContainer::check_for_kickoff_readiness() {
    if (!is_ready_for_kickoff_reset()) return;
    setup_control_schemes();
    // The flag goes down before the signal goes out: a listener that starts another reset raises
    // it again, and that must not be overwritten afterwards. The method does not test the flag
    // itself, so calling it while the flag is down can emit the signal a second time.
    is_checking_for_kickoff_readiness = false;
    if (GameEvents* events = GameEvents::instance()) events->kickoff_ready.emit();
}

// Everybody in both squads has to agree, including players whom the reset passes over as inactive,
// so is_ready_for_kickoff must hold for them too. A null entry blocks the kick-off, while an empty
// squad does not.
bool ActorsContainer::is_ready_for_kickoff_reset() const {
    if (!is_ball_ready_for_kickoff()) return false;
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (const Player* player : *squad) {
            if (player == nullptr || !player->is_ready_for_kickoff()) return false;
        }
    }
    return true;
}

bool ActorsContainer::is_ball_ready_for_kickoff() const {
    // Position and speed mean something here only for a loose, visible ball, so a carried ball or
    // one in another state is turned down before the distances are measured.
    if (ball == nullptr || !ball->is_visible() || ball->carrier.get() != nullptr ||
        ball->current_state_id != Ball::State::FREEFORM) {
        return false;
    }
    return ball->get_position().distance_to(ball->spawn_position) < KICKOFF_BALL_MAX_DISTANCE &&
           ball->velocity.length() < KICKOFF_BALL_MAX_SPEED &&
           std::abs(ball->height) <= KICKOFF_BALL_HEIGHT_TOLERANCE;
}

void ActorsContainer::on_kickoff_started() {
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (Player* player : *squad) {
            if (is_active(player)) player->switch_state(Player::State::MOVING);
        }
    }
}

// Send-offs ---------------------------------------------------------------------------------

void ActorsContainer::on_player_sent_off(Player* player) {
    if (player == nullptr) return;
    // The player must already be inactive when this runs. Both steps find the gap by asking who is
    // still active; the pointer passed in only tells which squad to rebuild.
    rebalance_controls_after_send_off();
    rebalance_formation_after_send_off(player);
}

void ActorsContainer::rebalance_controls_after_send_off() {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->is_cpu_only()) return;
    ensure_setup_control(ControlScheme::P1, manager->player_setup[0], PREFERRED_CONTROL_INDEX);
}

void ActorsContainer::ensure_setup_control(ControlScheme scheme, const std::string& country,
                                           int preferred_index) {
    if (country.empty()) return;
    const Squad squad = get_squad_for_country(country);
    if (squad.empty()) return;
    // If an active player still holds the scheme, control stays where it is, so sending off a
    // teammate whom the human was not steering changes nothing.
    for (const Player* player : squad) {
        if (is_active(player) && player->control_scheme == scheme) return;
    }
    assign_control_to_active_player(squad, scheme, preferred_index);
}

void ActorsContainer::rebalance_formation_after_send_off(const Player* player) {
    const Squad squad = get_squad_for_country(player->country);
    if (!squad.empty()) rebuild_squad_formation_compensation(squad);
}

// The whole squad is worked out afresh at each send-off. Everyone active first returns to his own
// spawn spot, so a second send-off does not build on the shifts made for the first.
void ActorsContainer::rebuild_squad_formation_compensation(const Squad& squad) {
    for (Player* player : squad) {
        if (is_active(player)) player->formation_position = player->spawn_position;
    }
    // Remembers who already covers a gap, so that one player is not given two spots. Gaps are
    // served in squad order, and a later one may find nobody left.
    Squad assigned;
    for (const Player* vacant : squad) {
        if (vacant == nullptr || vacant->is_active_for_play() ||
            vacant->role == Player::Role::GOALIE) {
            continue;
        }
        Player* replacement = get_formation_replacement(squad, vacant, assigned);
        if (replacement == nullptr) continue;
        // The replacement's own spot stays open; no chain of moves follows. With one defender off,
        // a teammate takes his place and the team is simply one spot short elsewhere.
        replacement->formation_position = vacant->spawn_position;
        assigned.push_back(replacement);
    }
}

Player* ActorsContainer::get_formation_replacement(const Squad& squad, const Player* vacant,
                                                   const Squad& assigned) {
    Player* best = nullptr;
    bool best_same_role = false;
    double best_distance = 0.0;
    for (Player* player : squad) {
        if (!is_active_outfielder(player) ||
            std::find(assigned.begin(), assigned.end(), player) != assigned.end()) {
            continue;
        }
        const bool same_role = player->role == vacant->role;
        // Measured between spawn spots, which do not change here, so shifts already made have no
        // influence on the choice. Squared distances are enough for comparing.
        const double distance = player->spawn_position.distance_squared_to(vacant->spawn_position);
        // The same role beats any distance, and distance decides only among equals. For a vacant
        // defender's spot, a midfielder 40 away (1600 squared) gives way to a defender 52 away
        // (2704), whichever of them comes first in the squad. On an exact tie the earlier player
        // stays.
        if (best == nullptr || (same_role && !best_same_role) ||
            (same_role == best_same_role && distance < best_distance)) {
            best = player;
            best_same_role = same_role;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace game
