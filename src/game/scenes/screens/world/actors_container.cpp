// The field's structure and its frame: construction of the pitch, markers, goals and ball,
// the signals it listens to, spawning both squads on entering the tree, the per-frame order
// of the live-play checks, the on-duty weights and the squad look-ups. The other duties live
// beside it: actors_container_spawning.cpp, _control.cpp, _kickoff.cpp, _restarts.cpp,
// _encounter_checks.cpp, _set_pieces.cpp and _field_marks.cpp.
#include "game/scenes/screens/world/actors_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/set_piece_keep_out.h"
#include "game/systems/command/field_event_detector.h"

namespace game {

namespace {

// Fallback spots, one per squad index, in the formation frame.
const std::vector<engine::Vector2> FALLBACK_SPAWN_OFFSETS = {
    {-345.0, 0.0}, {-245.0, -40.0}, {-245.0, 40.0}, {-135.0, -40.0}, {-135.0, 40.0}, {-35.0, 0.0},
};

}  // namespace

// Builds the parts that don't depend on the match; the squads wait for enter_tree, which needs the
// current match. Both timers start at the present clock reading rather than at zero, so the first
// weight refresh comes only once more than 200 ms have passed since construction.
ActorsContainer::ActorsContainer()
    : engine::Node2D("ActorsContainer"),
      time_since_last_duel(engine::Clock::play_msec()),
      time_since_last_cache_refresh(engine::Clock::play_msec()),
      field_event_detector(std::make_shared<FieldEventDetector>()) {
    field_sprite = make_child<engine::Sprite>("Field");
    field_sprite->set_centered(false);
    field_sprite->set_z_index(-10);
    field_sprite->set_texture(engine::TextureCache::singleton().get(FIELD_TEXTURE_PATH));

    // The markers hang under a node placed on the centre spot, so their positions are offsets from
    // it. That lets enter_tree mirror the whole formation by flipping this one node.
    spawns = make_child<engine::Node2D>("Spawns");
    spawns->set_position(Player::FIELD_CENTER);
    for (size_t i = 0; i < FALLBACK_SPAWN_OFFSETS.size(); ++i) {
        spawns->make_child<engine::Node2D>("Spawn" + std::to_string(i))
            ->set_position(FALLBACK_SPAWN_OFFSETS[i]);
    }
    kickoffs = make_child<engine::Node2D>("KickOffs");
    kickoffs->set_position(Player::FIELD_CENTER);
    kickoffs->make_child<engine::Node2D>("KickOff0")->set_position(KICKOFF_SPOT_FIRST);
    kickoffs->make_child<engine::Node2D>("KickOff1")->set_position(KICKOFF_SPOT_SECOND);

    goal_home = make_child<Goal>(Goal::Side::HOME);
    goal_home->set_name("GoalHome");
    goal_home->set_position({GOAL_LINE_HOME_X, Player::FIELD_CENTER.y});
    goal_away = make_child<Goal>(Goal::Side::AWAY);
    goal_away->set_name("GoalAway");
    goal_away->set_position({GOAL_LINE_AWAY_X, Player::FIELD_CENTER.y});

    ball = make_child<Ball>();
    ball->set_position(Player::FIELD_CENTER);
    // The ball reports to a goal through this hook. It captures nothing, so it does not depend on
    // the field's lifetime.
    ball->goal_scoring_entry = [](Goal& goal, Ball& scored) {
        goal.on_ball_enter_scoring_area(&scored);
    };

    connect_events();
}

ActorsContainer::~ActorsContainer() = default;

void ActorsContainer::connect_events() {
    GameEvents* events = GameEvents::instance();
    // Without an event bus nothing is connected, and this method runs only from the constructor,
    // so the bus must exist before the field is made.
    if (events == nullptr) return;
    events->team_reset.connect(this, &ActorsContainer::on_team_reset);
    events->impact_received.connect(this, &ActorsContainer::on_impact_received);
    events->command_action_played.connect(this, &ActorsContainer::on_command_action_played);
    events->command_action_played.connect(this,
                                          &ActorsContainer::end_arrangement_on_command_action);
    events->command_aerial_duel_started.connect(this,
                                                &ActorsContainer::on_command_aerial_duel_started);
    events->command_duel_started.connect(this, &ActorsContainer::on_command_duel_started);
    events->command_free_kick_awarded.connect(this, &ActorsContainer::on_command_free_kick_awarded);
    events->command_penalty_kick_awarded.connect(this,
                                                 &ActorsContainer::on_command_penalty_kick_awarded);
    events->command_goal_kick_awarded.connect(this, &ActorsContainer::on_command_goal_kick_awarded);
    events->command_corner_kick_awarded.connect(this,
                                                &ActorsContainer::on_command_corner_kick_awarded);
    events->command_keeper_duel_started.connect(this,
                                                &ActorsContainer::on_command_keeper_duel_started);
    events->command_shot_attempt_started.connect(this,
                                                 &ActorsContainer::on_command_shot_attempt_started);
    events->command_shot_attempt_resolved.connect(
        this, &ActorsContainer::on_command_shot_attempt_resolved);
    events->command_shot_block_started.connect(this,
                                               &ActorsContainer::on_command_shot_block_started);
    events->command_free_kick_wall_block_started.connect(
        this, &ActorsContainer::on_command_free_kick_wall_block_started);
    events->command_free_kick_wall_block_resolved.connect(
        this, &ActorsContainer::on_command_free_kick_wall_block_resolved);
    events->command_pass_route_received.connect(this,
                                                &ActorsContainer::on_command_pass_route_received);
    events->kickoff_started.connect(this, &ActorsContainer::on_kickoff_started);
    events->player_sent_off.connect(this, &ActorsContainer::on_player_sent_off);
}

void ActorsContainer::enter_tree() {
    set_process_mode(ProcessMode::PAUSABLE);
    add_to_group(GROUP);
    // Entering the tree again must not spawn the squads twice. The flag is set before the match is
    // looked up, so the match has to be in place the first time the field enters.
    if (spawned_) return;
    spawned_ = true;
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->current_match) {
        engine::log::error("ActorsContainer: no current match, the field stays empty");
        return;
    }
    // The home squad must be spawned before the flip below, while the markers still lie in the
    // home side's frame.
    squad_home = spawn_players(manager->current_match->country_home, goal_home);
    goal_home->initialize(manager->current_match->country_home);
    // From here on the formation frame is the away side's.
    spawns->set_scale({-1.0, 1.0});
    // Only x changes sign: the second kick-off spot goes from (-22, 34) to (22, 34), and the
    // goalkeeper's fallback offset from -345 to 345. The flip is not undone here, so a later spawn
    // that reads these markers would get the away side's frame.
    kickoffs->set_scale({-1.0, 1.0});
    squad_away = spawn_players(manager->current_match->country_away, goal_away);
    goal_away->initialize(manager->current_match->country_away);
    // Needs both squads filled, since control is handed to players picked from them.
    setup_control_schemes();
}

// Per frame -----------------------------------------------------------------------------

void ActorsContainer::process(double delta) {
    const int64_t now = engine::Clock::play_msec();
    if (now - time_since_last_cache_refresh > DURATION_WEIGHT_CACHE) {
        time_since_last_cache_refresh = now;
        set_on_duty_weights();
    }
    // Like the weight refresh, this stands ahead of the live-play test, so it also runs while the
    // match is in another state.
    if (is_checking_for_kickoff_readiness) check_for_kickoff_readiness();
    if (!is_live_gameplay_state()) return;
    // Before the players move: their step of this frame already keeps a restart's distances.
    SetPieceKeepOut::hold(*this, delta);
    // A check that returns true ends the frame's work here, so the steps below don't act on play
    // that has just been decided.
    if (check_for_goal_scores()) return;
    process_defensive_player_swap_input();
    // Comes after the swap and before the encounter checks, so those see who holds the human's
    // control in this frame.
    enforce_carrier_human_control();
    if (check_for_carried_keeper_duels()) return;
    if (resolve_ball_touchline_bounce()) return;
    field_event_detector->process_live_events(this);
}

// A state derived from either class counts as live too. With no manager or no current state the
// answer is false, as a dynamic_cast of a null pointer gives null.
bool ActorsContainer::is_live_gameplay_state() const {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return false;
    const GameState* state = manager->current_state.get();
    return dynamic_cast<const GameStateInPlay*>(state) != nullptr ||
           dynamic_cast<const GameStateOvertime*>(state) != nullptr;
}

// On-duty weights ---------------------------------------------------------------------------

void ActorsContainer::set_on_duty_weights() {
    if (ball == nullptr) return;
    const engine::Vector2 ball_position = ball->get_global_position();
    // Each squad is ranked on its own, so both sides have a leading player at full weight.
    for (const Squad* squad : {&squad_home, &squad_away}) {
        std::vector<std::pair<Player*, double>> ranked;
        for (Player* player : *squad) {
            // Players skipped here are also left out of the ranking and keep whatever weight they
            // had before.
            if (player == nullptr || !player->is_active_for_play() ||
                player->control_scheme != Player::ControlScheme::CPU ||
                player->role == Player::Role::GOALIE) {
                continue;
            }
            // Distance is taken from the player's formation place, not from where he is now, so
            // the ranking follows the ball and not his running. Squared distances sort in the same
            // order as true ones.
            ranked.emplace_back(player, player->spawn_position.distance_squared_to(ball_position));
        }
        // A stable sort keeps squad order between players at equal distance, so ties don't change
        // places from one refresh to the next.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (size_t rank = 0; rank < ranked.size(); ++rank) {
            // The weight falls steeply with rank: 1.0 for the nearest, 0.9^10 or about 0.35 for
            // the next, about 0.11 for the third, and 0 from rank 10 on. The floor at zero matters
            // because the power is even: without it rank 20 would give (-1)^10, full weight again.
            const double base = std::max(0.0, 1.0 - double(rank) / 10.0);
            ranked[rank].first->weight_on_duty_steering = std::pow(base, 10.0);
        }
    }
}

// A squad is known by its first player's country, so that entry must not be null. The result is a
// copy of the list: changing it leaves the field's squad alone, though the players in it are the
// same objects. Empty before spawning or for an unknown country.
ActorsContainer::Squad ActorsContainer::get_squad_for_country(const std::string& country) const {
    if (!squad_home.empty() && squad_home.front()->country == country) return squad_home;
    if (!squad_away.empty() && squad_away.front()->country == country) return squad_away;
    return {};
}

// Finds the country's own squad first and returns the other one, so an unknown country gives an
// empty list and not an arbitrary side. The returned squad may itself be empty.
ActorsContainer::Squad ActorsContainer::get_opponent_squad_for_country(
    const std::string& country) const {
    if (!squad_home.empty() && squad_home.front()->country == country) return squad_away;
    if (!squad_away.empty() && squad_away.front()->country == country) return squad_home;
    return {};
}

}  // namespace game
