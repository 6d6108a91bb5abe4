// Who holds the human's control scheme: the assignment at the start and at every kick-off,
// the defensive swap to the player nearest the ball, the hand-over to a pass receiver or to
// the carrier, and the configured scheme and country of a side.
#include <cstdlib>

#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/actors_container_checks.h"
#include "game/utils/key_utils.h"

namespace game {

using actors_container_checks::is_active;
using actors_container_checks::is_active_outfielder;
using actors_container_checks::is_command_menu_open;

// Human control -----------------------------------------------------------------------------

void ActorsContainer::setup_control_schemes() {
    // Everyone is set back to CPU before the early return below, so a field without a GameManager
    // or with a CPU-only match keeps no human scheme from an earlier assignment.
    reset_control_schemes();
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->is_cpu_only()) return;
    const std::string& p1_country = manager->player_setup[0];
    // The side is told by the country of the first home player alone, so the front entry of a
    // non-empty squad_home must not be null. An empty home squad leads to squad_away.
    const Squad& squad =
        !squad_home.empty() && squad_home.front()->country == p1_country ? squad_home : squad_away;
    assign_control_to_active_player(squad, ControlScheme::P1, PREFERRED_CONTROL_INDEX);
}

void ActorsContainer::reset_control_schemes() {
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (Player* player : *squad) {
            if (player != nullptr) player->set_control_scheme(ControlScheme::CPU);
        }
    }
}

// The candidate is found before anything is cleared. A squad with nobody in play therefore leaves
// the scheme with its present holder.
void ActorsContainer::assign_control_to_active_player(const Squad& squad, ControlScheme scheme,
                                                      int preferred_index) {
    Player* candidate = get_active_control_candidate(squad, preferred_index);
    if (candidate == nullptr) return;
    clear_control_scheme_from_players(scheme, candidate);
    if (candidate->control_scheme != scheme) candidate->set_control_scheme(scheme);
}

// Works in three steps: the player at preferred_index if he is an active outfielder, then the
// active outfielder with the nearest index, then, with no outfielder left, the nearest active
// player of any role. Returns null for an empty squad or one with nobody in play.
Player* ActorsContainer::get_active_control_candidate(const Squad& squad, int preferred_index) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    if (preferred_index >= 0 && size_t(preferred_index) < squad.size() &&
        is_active_outfielder(squad[size_t(preferred_index)])) {
        return squad[size_t(preferred_index)];
    }
    std::vector<int> candidates;
    for (size_t i = 0; i < squad.size(); ++i) {
        if (is_active_outfielder(squad[i])) candidates.push_back(int(i));
    }
    if (candidates.empty()) {
        for (size_t i = 0; i < squad.size(); ++i) {
            if (is_active(squad[i])) candidates.push_back(int(i));
        }
    }
    if (candidates.empty()) return nullptr;
    // Nearest squad index first; of two equally near, the higher index.
    int best = candidates.front();
    // With preferred_index 3 and candidates 1, 2, 4 and 5, best starts at 1 (distance 2), moves to
    // 2 (distance 1), then to 4 (also distance 1, but higher), and 5 (distance 2) changes nothing,
    // so 4 is picked.
    for (int index : candidates) {
        const int distance = std::abs(index - preferred_index);
        const int best_distance = std::abs(best - preferred_index);
        if (distance < best_distance || (distance == best_distance && index > best)) best = index;
    }
    return squad[size_t(best)];
}

// The swap shares its key with SHOOT. A press while the human's own side owns the ball does
// nothing here, since the ownership test in swap_defensive_control_to_nearest refuses it.
void ActorsContainer::process_defensive_player_swap_input() {
    if (is_command_menu_open()) return;
    if (!KeyUtils::is_action_just_pressed(ControlScheme::P1, KeyUtils::Action::SHOOT)) return;
    const std::string country = get_configured_country_for_control_scheme(ControlScheme::P1);
    if (country.empty()) return;
    swap_defensive_control_to_nearest(country, ControlScheme::P1);
}

// The requester's own scheme and country decide what moves and where, so this path isn't tied to
// P1 as the key press is. A CPU player or the one with the ball can't ask.
bool ActorsContainer::request_defensive_player_swap_for(Player* requester) {
    if (requester == nullptr || requester->control_scheme == ControlScheme::CPU ||
        requester->has_ball()) {
        return false;
    }
    return swap_defensive_control_to_nearest(requester->country, requester->control_scheme);
}

void ActorsContainer::on_player_swap_request(Player* requester) {
    request_defensive_player_swap_for(requester);
}

// Moves the scheme to the outfielder nearest the ball. All refusals come before the clearing step,
// so a false result means that nobody's scheme has changed.
bool ActorsContainer::swap_defensive_control_to_nearest(const std::string& country,
                                                        ControlScheme scheme) {
    if (scheme == ControlScheme::CPU || !is_defensive_swap_available_for_country(country)) {
        return false;
    }
    Player* target = get_nearest_defensive_control_candidate(country);
    if (target == nullptr) return false;
    clear_control_scheme_from_players(scheme, target);
    if (target->control_scheme != scheme) target->set_control_scheme(scheme);
    // True also covers the case where the nearest player already held the scheme and nothing had
    // to move.
    return true;
}

// A swap needs a known owner from another country. A ball that nobody can be credited with gives
// an empty owner and therefore no swap.
bool ActorsContainer::is_defensive_swap_available_for_country(const std::string& country) const {
    const GameManager* manager = GameManager::instance();
    if (country.empty() || manager == nullptr || manager->is_cpu_only() || ball == nullptr) {
        return false;
    }
    const std::string owner = get_defensive_swap_owner_country();
    return !owner.empty() && owner != country;
}

Player* ActorsContainer::get_nearest_defensive_control_candidate(const std::string& country) const {
    const engine::Vector2 anchor = get_defensive_swap_anchor_position();
    Player* nearest = nullptr;
    double nearest_distance = 0.0;
    for (Player* player : get_squad_for_country(country)) {
        if (!is_active_outfielder(player)) continue;
        // Squared distances are enough for a comparison: 3 and 4 units rank the same way as 9 and
        // 16, without a square root.
        const double distance = player->get_global_position().distance_squared_to(anchor);
        // The strict comparison leaves a tie with the player who comes first in the squad.
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = player;
            nearest_distance = distance;
        }
    }
    return nearest;
}

// Finds whose ball it is from the strongest evidence down: an active carrier, the running shot
// attempt, the shooter kept in the state data, the owner of a pass route, the owner of a rebound.
// The first match wins, so a carrier overrides stale route or rebound data. An empty string means
// no owner.
std::string ActorsContainer::get_defensive_swap_owner_country() const {
    if (ball == nullptr) return "";
    if (const Player* carrier = ball->carrier.get(); is_active(carrier)) return carrier->country;
    const bool in_shot = ball->current_state_id == Ball::State::SHOT;
    // shot_attacker is read without a null test of its own, so has_active_shot_attempt() must hold
    // only while an attacker is set.
    if (in_shot && ball->has_active_shot_attempt()) return ball->shot_attacker->country;
    const BallStateData* data = get_ball_state_data();
    if (data == nullptr) return "";
    if (in_shot) {
        // A shot whose shooter is no longer available falls through to the pass and rebound data
        // instead of ending the search.
        if (const Player* shooter = data->shot_attacker.get()) return shooter->country;
    }
    if (data->pass_route_enabled && !data->pass_owner_country.empty()) {
        return data->pass_owner_country;
    }
    if (data->rebound_enabled && !data->rebound_owner_country.empty()) {
        return data->rebound_owner_country;
    }
    return "";
}

// A carrier who is out of play is passed over, here as in the owner lookup, and the ball's own
// position is used.
engine::Vector2 ActorsContainer::get_defensive_swap_anchor_position() const {
    if (ball == nullptr) return {};
    if (const Player* carrier = ball->carrier.get(); is_active(carrier)) {
        return carrier->get_global_position();
    }
    return ball->get_global_position();
}

// The result points at the current state's own data and is no copy, so callers should read it at
// once and not keep it across a change of state.
const BallStateData* ActorsContainer::get_ball_state_data() const {
    const BallState* state = ball != nullptr ? ball->get_current_state() : nullptr;
    return state != nullptr ? &state->state_data : nullptr;
}

void ActorsContainer::on_command_pass_route_received(Player* receiver, Ball* /*route_ball*/,
                                                     const GameEvents::CommandPtr& /*command*/) {
    // A receiver who already has a human scheme keeps it, and no other player's scheme is touched.
    if (!is_active(receiver) || receiver->control_scheme != ControlScheme::CPU) return;
    transfer_human_control_to_receiver(receiver);
}

// Here CPU means "no scheme chosen yet". The choice goes from preferred_scheme to the scheme of
// the nearest human-held teammate, then to the one configured for the country.
void ActorsContainer::transfer_human_control_to_receiver(Player* receiver,
                                                         ControlScheme preferred_scheme) {
    if (!is_active(receiver) || receiver->is_human_control_transfer_blocked_for_possession()) {
        return;
    }
    const Squad squad = get_squad_for_country(receiver->country);
    if (squad.empty()) return;
    ControlScheme scheme = preferred_scheme;
    if (scheme == ControlScheme::CPU) {
        scheme = get_nearest_same_team_human_control_scheme(receiver, squad);
    }
    if (scheme == ControlScheme::CPU) {
        scheme = get_configured_control_scheme_for_country(receiver->country);
    }
    // Leaving before the clearing step matters: a side without a human scheme has nothing to hand
    // over.
    if (scheme == ControlScheme::CPU) return;
    clear_control_scheme_from_players(scheme, receiver);
    receiver->set_control_scheme(scheme);
}

// Unlike the hand-over to a receiver, this doesn't ask whether a transfer is blocked. A carrier
// with a human scheme keeps that one, and a CPU carrier gets the scheme configured for his
// country, if there is one.
void ActorsContainer::enforce_carrier_human_control() {
    Player* carrier = ball != nullptr ? ball->carrier.get() : nullptr;
    if (!is_active(carrier)) return;
    ControlScheme scheme = carrier->control_scheme;
    if (scheme == ControlScheme::CPU) {
        scheme = get_configured_control_scheme_for_country(carrier->country);
    }
    if (scheme == ControlScheme::CPU) return;
    // Runs even when the carrier already holds the scheme, so a second holder left over elsewhere
    // is set back to CPU.
    clear_control_scheme_from_players(scheme, carrier);
    if (carrier->control_scheme != scheme) carrier->set_control_scheme(scheme);
}

// The receiver is left out of the search and must not be null. CPU as the result means that no
// active teammate is under human control.
ControlScheme ActorsContainer::get_nearest_same_team_human_control_scheme(const Player* receiver,
                                                                          const Squad& squad) {
    const Player* nearest = nullptr;
    double nearest_distance = 0.0;
    for (const Player* player : squad) {
        if (player == receiver || !is_active(player) ||
            player->control_scheme == ControlScheme::CPU) {
            continue;
        }
        const double distance =
            player->get_global_position().distance_squared_to(receiver->get_global_position());
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = player;
            nearest_distance = distance;
        }
    }
    return nearest != nullptr ? nearest->control_scheme : ControlScheme::CPU;
}

ControlScheme ActorsContainer::get_configured_control_scheme_for_country(
    const std::string& country) const {
    const GameManager* manager = GameManager::instance();
    // The test for an empty country also keeps it from matching an empty player_setup entry and
    // being given P1.
    if (country.empty() || manager == nullptr || manager->is_cpu_only()) return ControlScheme::CPU;
    return country == manager->player_setup[0] ? ControlScheme::P1 : ControlScheme::CPU;
}

// A CPU-only match isn't ruled out here. The swap path makes that test later, in
// is_defensive_swap_available_for_country.
std::string ActorsContainer::get_configured_country_for_control_scheme(ControlScheme scheme) const {
    const GameManager* manager = GameManager::instance();
    if (scheme != ControlScheme::P1 || manager == nullptr) return "";
    return manager->player_setup[0];
}

// Searches both squads, so after the caller sets the scheme on except_player he is its one holder
// on the field. Skipping him avoids a needless switch to CPU and back when he already has it.
void ActorsContainer::clear_control_scheme_from_players(ControlScheme scheme,
                                                        const Player* except_player) {
    if (scheme == ControlScheme::CPU) return;
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (Player* player : *squad) {
            if (player != nullptr && player != except_player && player->control_scheme == scheme) {
                player->set_control_scheme(ControlScheme::CPU);
            }
        }
    }
}

}  // namespace game
