#include "game/scenes/screens/world/actors_container.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/resources/command_resource.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/command_fx.h"
#include "game/scenes/screens/world/encounter_stage.h"
#include "game/scenes/screens/world/pass_target_preview.h"
#include "game/scenes/screens/world/spark.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/field_event_detector.h"
#include "game/utils/data_loader.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {

constexpr double TOLERANCE = 0.00001;

bool nearly_equal(double a, double b) {
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= (scale > 1.0 ? TOLERANCE * scale : TOLERANCE);
}

using RankedIndices = std::vector<std::pair<size_t, double>>;

// Highest score first; scores within the tolerance of the first of their run count as equal
// and go by index. "Nearly equal" is no order std::sort may be handed (it is not transitive),
// so the scores are sorted exactly first and only then are the runs of near-equal ones settled.
void sort_by_score_with_near_ties(RankedIndices& ranked, bool lower_index_first) {
    const auto by_index = [lower_index_first](const auto& a, const auto& b) {
        return lower_index_first ? a.first < b.first : a.first > b.first;
    };
    // A score that is no number sorts last.
    const auto key = [](double score) {
        return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
    };
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (key(a.second) != key(b.second)) return key(a.second) > key(b.second);
        return by_index(a, b);
    });
    for (auto run = ranked.begin(); run != ranked.end();) {
        auto end = std::next(run);
        while (end != ranked.end() && nearly_equal(key(run->second), key(end->second))) ++end;
        std::sort(run, end, by_index);
        run = end;
    }
}

int role_value(Player::Role role) {
    switch (role) {
        case Player::Role::DEFENSE:
            return 1;
        case Player::Role::MIDFIELD:
            return 2;
        case Player::Role::OFFENSE:
            return 3;
        default:
            return 0;
    }
}

const std::vector<std::string> MIDFIELD_HOLDING_NOTES = {"后腰", "防守", "扫荡", "组织后腰",
                                                         "控场"};
const std::vector<std::string> MIDFIELD_ADVANCING_NOTES = {"推进", "前场", "最后一传", "冲击",
                                                           "创造"};
const std::vector<std::string> OFFENSE_CENTRAL_NOTES = {"中锋", "支点",     "门前",    "高点",
                                                        "终结", "超级中锋", "高压前锋"};
const std::vector<std::string> OFFENSE_WIDE_NOTES = {"边路", "左路", "右路",
                                                     "爆破", "速度", "内切"};

// Order of attackers for a corner when two stand equally near: forwards first.
int attack_role_rank(Player::Role role) {
    switch (role) {
        case Player::Role::OFFENSE:
            return 0;
        case Player::Role::MIDFIELD:
            return 1;
        case Player::Role::DEFENSE:
            return 2;
        default:
            return 3;
    }
}

bool is_active(const Player* player) {
    return player != nullptr && player->is_active_for_play();
}

bool is_active_outfielder(const Player* player) {
    return is_active(player) && player->role != Player::Role::GOALIE;
}

bool is_restart_pending() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->has_pending_restart();
}

bool is_command_menu_open() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->is_active;
}

// Fallback spots, one per squad index, in the formation frame.
const std::vector<engine::Vector2> FALLBACK_SPAWN_OFFSETS = {
    {-345.0, 0.0}, {-245.0, -40.0}, {-245.0, 40.0}, {-135.0, -40.0}, {-135.0, 40.0}, {-35.0, 0.0},
};

}  // namespace

ActorsContainer::ActorsContainer()
    : engine::Node2D("ActorsContainer"),
      time_since_last_duel(engine::Clock::ticks_msec()),
      time_since_last_cache_refresh(engine::Clock::ticks_msec()),
      field_event_detector(std::make_shared<FieldEventDetector>()) {
    field_sprite = make_child<engine::Sprite>("Field");
    field_sprite->set_centered(false);
    field_sprite->set_z_index(-10);
    field_sprite->set_texture(engine::TextureCache::singleton().get(FIELD_TEXTURE_PATH));

    spawns = make_child<engine::Node2D>("Spawns");
    spawns->set_position(FIELD_CENTER);
    for (size_t i = 0; i < FALLBACK_SPAWN_OFFSETS.size(); ++i) {
        spawns->make_child<engine::Node2D>("Spawn" + std::to_string(i))
            ->set_position(FALLBACK_SPAWN_OFFSETS[i]);
    }
    kickoffs = make_child<engine::Node2D>("KickOffs");
    kickoffs->set_position(FIELD_CENTER);
    kickoffs->make_child<engine::Node2D>("KickOff0")->set_position(KICKOFF_SPOT_FIRST);
    kickoffs->make_child<engine::Node2D>("KickOff1")->set_position(KICKOFF_SPOT_SECOND);

    goal_home = make_child<Goal>(Goal::Side::HOME);
    goal_home->set_name("GoalHome");
    goal_home->set_position({GOAL_LINE_HOME_X, FIELD_CENTER.y});
    goal_away = make_child<Goal>(Goal::Side::AWAY);
    goal_away->set_name("GoalAway");
    goal_away->set_position({GOAL_LINE_AWAY_X, FIELD_CENTER.y});

    ball = make_child<Ball>();
    ball->set_position(FIELD_CENTER);
    ball->goal_scoring_entry = [](Goal& goal, Ball& scored) {
        goal.on_ball_enter_scoring_area(&scored);
    };

    connect_events();
}

ActorsContainer::~ActorsContainer() = default;

void ActorsContainer::connect_events() {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr) return;
    events->team_reset.connect(this, &ActorsContainer::on_team_reset);
    events->impact_received.connect(this, &ActorsContainer::on_impact_received);
    events->command_action_played.connect(this, &ActorsContainer::on_command_action_played);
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
    if (spawned_) return;
    spawned_ = true;
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->current_match) {
        engine::log::error("ActorsContainer: no current match, the field stays empty");
        return;
    }
    squad_home = spawn_players(manager->current_match->country_home, goal_home);
    goal_home->initialize(manager->current_match->country_home);
    // From here on the formation frame is the away side's.
    spawns->set_scale({-1.0, 1.0});
    kickoffs->set_scale({-1.0, 1.0});
    squad_away = spawn_players(manager->current_match->country_away, goal_away);
    goal_away->initialize(manager->current_match->country_away);
    setup_control_schemes();
}

// Per frame -----------------------------------------------------------------------------

void ActorsContainer::process(double /*delta*/) {
    const int64_t now = engine::Clock::ticks_msec();
    if (now - time_since_last_cache_refresh > DURATION_WEIGHT_CACHE) {
        time_since_last_cache_refresh = now;
        set_on_duty_weights();
    }
    if (is_checking_for_kickoff_readiness) check_for_kickoff_readiness();
    if (!is_live_gameplay_state()) return;
    if (check_for_goal_scores()) return;
    process_defensive_player_swap_input();
    enforce_carrier_human_control();
    if (check_for_carried_keeper_duels()) return;
    if (resolve_ball_touchline_bounce()) return;
    field_event_detector->process_live_events(this);
}

bool ActorsContainer::is_live_gameplay_state() const {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return false;
    const GameState* state = manager->current_state.get();
    return dynamic_cast<const GameStateInPlay*>(state) != nullptr ||
           dynamic_cast<const GameStateOvertime*>(state) != nullptr;
}

// Spawning ------------------------------------------------------------------------------

ActorsContainer::Squad ActorsContainer::spawn_players(const std::string& country, Goal* own_goal) {
    Squad squad;
    const DataLoader* data = DataLoader::instance();
    const Records records = data != nullptr ? data->get_squad(country) : Records();
    if (records.empty()) {
        engine::log::error("ActorsContainer: no squad for country \"" + country + "\"");
        return squad;
    }
    Goal* target_goal = own_goal == goal_home ? goal_away : goal_home;
    const auto formation = build_squad_formation_positions(records);
    const std::vector<size_t> takers = get_kickoff_player_indices(records, formation);
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        auto found = formation.find(i);
        const engine::Vector2 position =
            found != formation.end() ? found->second : get_fallback_spawn_position(i);
        engine::Vector2 kickoff_position = position;
        for (size_t t = 0; t < takers.size(); ++t) {
            if (takers[t] == i && t < kickoffs->get_child_count()) {
                if (auto* spot = dynamic_cast<engine::Node2D*>(kickoffs->get_child(t))) {
                    kickoff_position = spot->get_global_position();
                }
            }
        }
        squad.push_back(
            spawn_player(position, kickoff_position, own_goal, target_goal, *records[i], country));
    }
    return squad;
}

Player* ActorsContainer::spawn_player(const engine::Vector2& position,
                                      const engine::Vector2& kickoff_position, Goal* own_goal,
                                      Goal* target_goal, const PlayerResource& player_data,
                                      const std::string& country) {
    auto player = std::make_unique<Player>();
    player->initialize(position, kickoff_position, ball, own_goal, target_goal, player_data,
                       country);
    player->swap_requested.connect(this, &ActorsContainer::on_player_swap_request);
    return add_child(std::move(player));
}

// Formation -----------------------------------------------------------------------------

std::map<size_t, engine::Vector2> ActorsContainer::build_squad_formation_positions(
    const Records& players) const {
    std::map<int, std::vector<size_t>> groups;
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i]) groups[static_cast<int>(players[i]->role)].push_back(i);
    }
    std::map<size_t, engine::Vector2> positions;
    for (auto& [role_number, indices] : groups) {
        const auto role = static_cast<Player::Role>(role_number);
        sort_role_indices(players, indices, role);
        const Offsets offsets = get_role_formation_offsets(role, indices.size());
        for (size_t k = 0; k < indices.size(); ++k) {
            const engine::Vector2 offset =
                offsets.empty() ? engine::Vector2() : offsets[std::min(k, offsets.size() - 1)];
            positions[indices[k]] = spawns->to_global(offset);
        }
    }
    return positions;
}

void ActorsContainer::sort_role_indices(const Records& players, std::vector<size_t>& indices,
                                        Player::Role role) {
    if (role != Player::Role::MIDFIELD && role != Player::Role::OFFENSE) return;
    RankedIndices ranked;
    for (size_t index : indices) {
        ranked.emplace_back(index,
                            players[index] ? get_role_slot_priority(*players[index], role) : 0.0);
    }
    sort_by_score_with_near_ties(ranked, true);
    for (size_t k = 0; k < ranked.size(); ++k) indices[k] = ranked[k].first;
}

double ActorsContainer::get_role_slot_priority(const PlayerResource& player_data,
                                               Player::Role role) {
    const std::string& note = player_data.role_note;
    if (role == Player::Role::MIDFIELD) {
        if (note_contains_any(note, MIDFIELD_HOLDING_NOTES)) return 30.0;
        if (note_contains_any(note, MIDFIELD_ADVANCING_NOTES)) return 10.0;
    } else if (role == Player::Role::OFFENSE) {
        if (note_contains_any(note, OFFENSE_CENTRAL_NOTES)) return 30.0;
        if (note_contains_any(note, OFFENSE_WIDE_NOTES)) return 10.0;
    }
    return player_data.power * 0.02 + player_data.technique * 0.01;
}

bool ActorsContainer::note_contains_any(const std::string& note,
                                        const std::vector<std::string>& needles) {
    return std::any_of(needles.begin(), needles.end(), [&note](const std::string& needle) {
        return !needle.empty() && note.find(needle) != std::string::npos;
    });
}

ActorsContainer::Offsets ActorsContainer::get_role_formation_offsets(Player::Role role,
                                                                     size_t count) {
    switch (role) {
        case Player::Role::GOALIE:
            return Offsets(std::max<size_t>(count, 1), {FORMATION_GOALIE_X, 0.0});
        case Player::Role::DEFENSE:
            if (count <= 1) return {{FORMATION_DEFENSE_X, 0.0}};
            if (count == 2) return {{-245.0, -26.0}, {-245.0, 26.0}};
            if (count == 3) return {{-245.0, -52.0}, {-245.0, 0.0}, {-245.0, 52.0}};
            return build_line_offsets(FORMATION_DEFENSE_X, count, 52.0);
        case Player::Role::MIDFIELD:
            if (count <= 1) return {{FORMATION_MIDFIELD_X, 0.0}};
            if (count == 2) return {{-157.0, -42.0}, {-117.0, 42.0}};
            if (count == 3) return {{-177.0, 0.0}, {-107.0, -58.0}, {-107.0, 58.0}};
            return build_line_offsets(FORMATION_MIDFIELD_X, count, 48.0);
        case Player::Role::OFFENSE:
            if (count <= 1) return {{FORMATION_OFFENSE_X, 0.0}};
            if (count == 2) return {{-23.0, 0.0}, {-53.0, -76.0}};
            if (count == 3) return {{-23.0, 0.0}, {-53.0, -82.0}, {-53.0, 82.0}};
            return build_line_offsets(FORMATION_OFFENSE_X, count, 46.0);
    }
    return build_line_offsets(FORMATION_MIDFIELD_X, count, 48.0);
}

ActorsContainer::Offsets ActorsContainer::build_line_offsets(double x, size_t count,
                                                             double spacing) {
    if (count <= 1 || spacing == 0.0) return {{x, 0.0}};
    Offsets offsets;
    for (size_t k = 0; k < count; ++k) {
        offsets.push_back({x, -spacing * double(count - 1) / 2.0 + spacing * double(k)});
    }
    return offsets;
}

// Kick-off takers -------------------------------------------------------------------------

std::vector<size_t> ActorsContainer::get_kickoff_player_indices(
    const Records& players, const std::map<size_t, engine::Vector2>& formation_positions) const {
    RankedIndices candidates;
    for (size_t i = 0; i < players.size(); ++i) {
        if (!players[i] || players[i]->role == Player::Role::GOALIE) continue;
        auto found = formation_positions.find(i);
        const engine::Vector2 position =
            found != formation_positions.end() ? found->second : get_fallback_spawn_position(i);
        candidates.emplace_back(i, get_kickoff_candidate_score(players[i].get(), position));
    }
    sort_by_score_with_near_ties(candidates, false);
    std::vector<size_t> takers;
    for (size_t k = 0; k < candidates.size() && k < 2; ++k) takers.push_back(candidates[k].first);
    return takers;
}

double ActorsContainer::get_kickoff_candidate_score(
    const PlayerResource* player_data, const engine::Vector2& formation_position) const {
    if (player_data == nullptr) return -std::numeric_limits<double>::infinity();
    const double side_sign = spawns->get_scale().x < 0.0 ? -1.0 : 1.0;
    return formation_position.x * side_sign + role_value(player_data->role) * 80.0 +
           player_data->technique * 0.3 + player_data->power * 0.2;
}

engine::Vector2 ActorsContainer::get_fallback_spawn_position(size_t index) const {
    if (index < spawns->get_child_count()) {
        if (auto* marker = dynamic_cast<engine::Node2D*>(spawns->get_child(index))) {
            return marker->get_global_position();
        }
    }
    return spawns->get_global_position();
}

// On-duty weights ---------------------------------------------------------------------------

void ActorsContainer::set_on_duty_weights() {
    if (ball == nullptr) return;
    const engine::Vector2 ball_position = ball->get_global_position();
    for (const Squad* squad : {&squad_home, &squad_away}) {
        std::vector<std::pair<Player*, double>> ranked;
        for (Player* player : *squad) {
            if (player == nullptr || !player->is_active_for_play() ||
                player->control_scheme != Player::ControlScheme::CPU ||
                player->role == Player::Role::GOALIE) {
                continue;
            }
            ranked.emplace_back(player, player->spawn_position.distance_squared_to(ball_position));
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (size_t rank = 0; rank < ranked.size(); ++rank) {
            const double base = std::max(0.0, 1.0 - double(rank) / 10.0);
            ranked[rank].first->weight_on_duty_steering = std::pow(base, 10.0);
        }
    }
}

ActorsContainer::Squad ActorsContainer::get_squad_for_country(const std::string& country) const {
    if (!squad_home.empty() && squad_home.front()->country == country) return squad_home;
    if (!squad_away.empty() && squad_away.front()->country == country) return squad_away;
    return {};
}

ActorsContainer::Squad ActorsContainer::get_opponent_squad_for_country(
    const std::string& country) const {
    if (!squad_home.empty() && squad_home.front()->country == country) return squad_away;
    if (!squad_away.empty() && squad_away.front()->country == country) return squad_home;
    return {};
}

// Human control -----------------------------------------------------------------------------

void ActorsContainer::setup_control_schemes() {
    reset_control_schemes();
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || manager->is_cpu_only()) return;
    const std::string& p1_country = manager->player_setup[0];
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

void ActorsContainer::assign_control_to_active_player(const Squad& squad, ControlScheme scheme,
                                                      int preferred_index) {
    Player* candidate = get_active_control_candidate(squad, preferred_index);
    if (candidate == nullptr) return;
    clear_control_scheme_from_players(scheme, candidate);
    if (candidate->control_scheme != scheme) candidate->set_control_scheme(scheme);
}

Player* ActorsContainer::get_active_control_candidate(const Squad& squad, int preferred_index) {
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
    for (int index : candidates) {
        const int distance = std::abs(index - preferred_index);
        const int best_distance = std::abs(best - preferred_index);
        if (distance < best_distance || (distance == best_distance && index > best)) best = index;
    }
    return squad[size_t(best)];
}

void ActorsContainer::process_defensive_player_swap_input() {
    if (is_command_menu_open()) return;
    if (!KeyUtils::is_action_just_pressed(ControlScheme::P1, KeyUtils::Action::SHOOT)) return;
    const std::string country = get_configured_country_for_control_scheme(ControlScheme::P1);
    if (country.empty()) return;
    swap_defensive_control_to_nearest(country, ControlScheme::P1);
}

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

bool ActorsContainer::swap_defensive_control_to_nearest(const std::string& country,
                                                        ControlScheme scheme) {
    if (scheme == ControlScheme::CPU || !is_defensive_swap_available_for_country(country)) {
        return false;
    }
    Player* target = get_nearest_defensive_control_candidate(country);
    if (target == nullptr) return false;
    clear_control_scheme_from_players(scheme, target);
    if (target->control_scheme != scheme) target->set_control_scheme(scheme);
    return true;
}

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
        const double distance = player->get_global_position().distance_squared_to(anchor);
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = player;
            nearest_distance = distance;
        }
    }
    return nearest;
}

std::string ActorsContainer::get_defensive_swap_owner_country() const {
    if (ball == nullptr) return "";
    if (const Player* carrier = ball->carrier.get(); is_active(carrier)) return carrier->country;
    const bool in_shot = ball->current_state_id == Ball::State::SHOT;
    if (in_shot && ball->has_active_shot_attempt()) return ball->shot_attacker->country;
    const BallStateData* data = get_ball_state_data();
    if (data == nullptr) return "";
    if (in_shot) {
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

engine::Vector2 ActorsContainer::get_defensive_swap_anchor_position() const {
    if (ball == nullptr) return {};
    if (const Player* carrier = ball->carrier.get(); is_active(carrier)) {
        return carrier->get_global_position();
    }
    return ball->get_global_position();
}

const BallStateData* ActorsContainer::get_ball_state_data() const {
    const BallState* state = ball != nullptr ? ball->get_current_state() : nullptr;
    return state != nullptr ? &state->state_data : nullptr;
}

void ActorsContainer::on_command_pass_route_received(Player* receiver, Ball* /*route_ball*/,
                                                     const GameEvents::CommandPtr& /*command*/) {
    if (!is_active(receiver) || receiver->control_scheme != ControlScheme::CPU) return;
    transfer_human_control_to_receiver(receiver);
}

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
    if (scheme == ControlScheme::CPU) return;
    clear_control_scheme_from_players(scheme, receiver);
    receiver->set_control_scheme(scheme);
}

void ActorsContainer::enforce_carrier_human_control() {
    Player* carrier = ball != nullptr ? ball->carrier.get() : nullptr;
    if (!is_active(carrier)) return;
    ControlScheme scheme = carrier->control_scheme;
    if (scheme == ControlScheme::CPU) {
        scheme = get_configured_control_scheme_for_country(carrier->country);
    }
    if (scheme == ControlScheme::CPU) return;
    clear_control_scheme_from_players(scheme, carrier);
    if (carrier->control_scheme != scheme) carrier->set_control_scheme(scheme);
}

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
    if (country.empty() || manager == nullptr || manager->is_cpu_only()) return ControlScheme::CPU;
    return country == manager->player_setup[0] ? ControlScheme::P1 : ControlScheme::CPU;
}

std::string ActorsContainer::get_configured_country_for_control_scheme(ControlScheme scheme) const {
    const GameManager* manager = GameManager::instance();
    if (scheme != ControlScheme::P1 || manager == nullptr) return "";
    return manager->player_setup[0];
}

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

// Kick-off reset ------------------------------------------------------------------------------

void ActorsContainer::on_team_reset() {
    clear_set_piece_arrangements();
    reset_ball_for_kickoff();
    reset_players_for_kickoff(get_reset_kickoff_country());
    is_checking_for_kickoff_readiness = true;
}

void ActorsContainer::reset_ball_for_kickoff() {
    if (ball != nullptr) ball->reset_for_kickoff();
}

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
            const engine::Vector2 spot = player->country == kickoff_country
                                             ? player->kickoff_position
                                             : player->spawn_position;
            player->set_velocity({});
            player->height = 0.0;
            player->height_velocity = 0.0;
            // Put on the spot at once, so no one can be held up on the way back.
            player->set_position(spot);
            player->switch_state(Player::State::RESETING,
                                 PlayerStateData::build().set_reset_position(spot));
        }
    }
}

void ActorsContainer::check_for_kickoff_readiness() {
    if (!is_ready_for_kickoff_reset()) return;
    setup_control_schemes();
    is_checking_for_kickoff_readiness = false;
    if (GameEvents* events = GameEvents::instance()) events->kickoff_ready.emit();
}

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
    for (const Player* player : squad) {
        if (is_active(player) && player->control_scheme == scheme) return;
    }
    assign_control_to_active_player(squad, scheme, preferred_index);
}

void ActorsContainer::rebalance_formation_after_send_off(const Player* player) {
    const Squad squad = get_squad_for_country(player->country);
    if (!squad.empty()) rebuild_squad_formation_compensation(squad);
}

void ActorsContainer::rebuild_squad_formation_compensation(const Squad& squad) {
    for (Player* player : squad) {
        if (is_active(player)) player->formation_position = player->spawn_position;
    }
    Squad assigned;
    for (const Player* vacant : squad) {
        if (vacant == nullptr || vacant->is_active_for_play() ||
            vacant->role == Player::Role::GOALIE) {
            continue;
        }
        Player* replacement = get_formation_replacement(squad, vacant, assigned);
        if (replacement == nullptr) continue;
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
        const double distance = player->spawn_position.distance_squared_to(vacant->spawn_position);
        if (best == nullptr || (same_role && !best_same_role) ||
            (same_role == best_same_role && distance < best_distance)) {
            best = player;
            best_same_role = same_role;
            best_distance = distance;
        }
    }
    return best;
}

// Touchlines, goal lines and restarts ---------------------------------------------------------

bool ActorsContainer::resolve_ball_touchline_bounce() {
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr) return false;
    if (ball->current_state_id != Ball::State::FREEFORM &&
        ball->current_state_id != Ball::State::SHOT) {
        return false;
    }
    engine::Vector2 position = ball->get_global_position();
    double inward = 0.0;
    if (position.y <= TOUCHLINE_TOP_Y) {
        position.y = TOUCHLINE_TOP_Y + TOUCHLINE_BOUNCE_INSET;
        inward = 1.0;
    } else if (position.y >= TOUCHLINE_BOTTOM_Y) {
        position.y = TOUCHLINE_BOTTOM_Y - TOUCHLINE_BOUNCE_INSET;
        inward = -1.0;
    } else {
        return false;
    }
    ball->set_global_position(position);
    // A ball already on its way back in is only put back on the field.
    if (ball->velocity.y * inward > 0.0) return true;
    const double cross_speed = std::max(std::abs(ball->velocity.y), TOUCHLINE_MIN_BOUNCE_SPEED);
    ball->velocity = {ball->velocity.x * TOUCHLINE_BOUNCE_DAMPING,
                      inward * cross_speed * TOUCHLINE_BOUNCE_DAMPING};
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::BOUNCE);
    return true;
}

bool ActorsContainer::check_for_goal_scores() {
    if (is_restart_pending() || ball == nullptr || !is_ball_state_restart_checkable()) return false;
    const double y = ball->get_global_position().y;
    for (Goal* goal : {goal_home, goal_away}) {
        if (goal != nullptr && is_inside_goal_mouth_y(goal, y) &&
            ball->has_crossed_goal_line(goal)) {
            goal->on_ball_enter_scoring_area(ball);
            return true;
        }
    }
    return false;
}

bool ActorsContainer::check_for_goal_line_restarts() {
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr ||
        !is_ball_state_restart_checkable()) {
        return false;
    }
    const Player* carrier = ball->carrier.get();
    const bool carried = ball->current_state_id == Ball::State::CARRIED &&
                         BallStateCarried::is_valid_carrier(carrier);
    auto crossed = [&](const Goal* goal) {
        if (goal == nullptr) return false;
        if (carried) {
            const double x = carrier->get_global_position().x;
            return goal == goal_home ? x < Player::PLAYER_FIELD_X_MIN
                                     : x > Player::PLAYER_FIELD_X_MAX;
        }
        return ball->has_crossed_goal_line(goal);
    };
    const Goal* goal = crossed(goal_home) ? goal_home : crossed(goal_away) ? goal_away : nullptr;
    if (goal == nullptr) return false;
    if (is_inside_goal_mouth_y(goal, ball->get_global_position().y)) return false;
    const std::string last_touch = get_ball_last_touch_country();
    std::string defending = goal->country;
    if (defending.empty()) {
        const Squad& defenders = goal == goal_home ? squad_home : squad_away;
        if (!defenders.empty() && defenders.front() != nullptr) {
            defending = defenders.front()->country;
        }
    }
    const std::string attacking = get_opponent_country(defending);
    if (defending.empty() || attacking.empty()) return false;
    // A bounce off a body starts a fresh record, so a ball can go out with no touch known. No
    // player may leave the field to fetch it, so left there it would stall the match: the
    // defenders restart it. (Without a touch there is no shooter either: no attempt to announce.)
    if (last_touch.empty()) return award_goal_kick(goal, defending, last_touch);
    auto announce = [&](const char* outcome, const char* restart_type) {
        engine::Dictionary detail;
        detail.set(KEY_TARGET_COUNTRY, engine::Variant(goal->country));
        detail.set(KEY_RESTART_TYPE, engine::Variant(restart_type));
        detail.set(KEY_LAST_TOUCH_COUNTRY, engine::Variant(last_touch));
        if (ball->has_active_shot_attempt()) ball->resolve_shot_attempt(outcome, detail);
    };
    if (last_touch == attacking) {
        announce(OUTCOME_MISS, RESTART_GOAL_KICK);
        return award_goal_kick(goal, defending, last_touch);
    }
    if (last_touch == defending) {
        announce(OUTCOME_CORNER_DEFLECTION, RESTART_CORNER_KICK);
        return award_corner_kick(goal, attacking, last_touch);
    }
    return false;
}

bool ActorsContainer::award_goal_kick(const Goal* goal, const std::string& defending_country,
                                      const std::string& last_touch_country) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    Player* taker = get_keeper_for_goal(goal);
    if (taker != nullptr && taker->country != defending_country) return false;
    const double inset = goal == goal_home ? GOAL_KICK_INSET_X : -GOAL_KICK_INSET_X;
    const engine::Vector2 spot{goal->get_global_position().x + inset,
                               goal->get_center_target_position().y};
    // Without a keeper the ball would lie out of everyone's reach and play would stall until
    // the clock ran out: the defender nearest the spot takes the goal kick instead.
    if (taker == nullptr) taker = get_nearest_active_outfielder(defending_country, spot);
    if (taker == nullptr) return false;
    command_mode->begin_goal_kick(taker, spot, last_touch_country);
    return true;
}

bool ActorsContainer::award_corner_kick(const Goal* goal, const std::string& attacking_country,
                                        const std::string& last_touch_country) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    const double inset = goal == goal_home ? CORNER_KICK_INSET : -CORNER_KICK_INSET;
    const bool top = ball->get_global_position().y <= goal->get_center_target_position().y;
    const engine::Vector2 spot{
        goal->get_global_position().x + inset,
        top ? TOUCHLINE_TOP_Y + CORNER_KICK_INSET : TOUCHLINE_BOTTOM_Y - CORNER_KICK_INSET};
    Player* taker = nullptr;
    double taker_distance = 0.0;
    for (Player* player : get_squad_for_country(attacking_country)) {
        if (!is_active_outfielder(player)) continue;
        const double distance = player->get_global_position().distance_squared_to(spot);
        const bool nearer = taker == nullptr ||
                            (!nearly_equal(distance, taker_distance) && distance < taker_distance);
        const bool level_but_more_attacking =
            taker != nullptr && nearly_equal(distance, taker_distance) &&
            attack_role_rank(player->role) < attack_role_rank(taker->role);
        if (nearer || level_but_more_attacking) {
            taker = player;
            taker_distance = distance;
        }
    }
    if (taker == nullptr) return false;
    command_mode->begin_corner_kick(taker, spot, last_touch_country);
    return true;
}

bool ActorsContainer::check_for_touchline_throw_ins() {
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr ||
        !is_ball_state_restart_checkable()) {
        return false;
    }
    const engine::Vector2 position = ball->get_global_position();
    double line_y = 0.0;
    if (position.y <= TOUCHLINE_TOP_Y) {
        line_y = TOUCHLINE_TOP_Y + THROW_IN_INSET;
    } else if (position.y >= TOUCHLINE_BOTTOM_Y) {
        line_y = TOUCHLINE_BOTTOM_Y - THROW_IN_INSET;
    } else {
        return false;
    }
    const std::string last_touch = get_ball_last_touch_country();
    if (last_touch.empty()) return false;
    const std::string receiving = get_opponent_country(last_touch);
    CommandMode* command_mode = CommandMode::instance();
    if (receiving.empty() || command_mode == nullptr) return false;
    const engine::Vector2 spot{std::clamp(position.x, THROW_IN_FIELD_MIN.x, THROW_IN_FIELD_MAX.x),
                               std::clamp(line_y, THROW_IN_FIELD_MIN.y, THROW_IN_FIELD_MAX.y)};
    Player* taker = get_nearest_active_outfielder(receiving, spot);
    if (taker == nullptr) return false;
    command_mode->begin_throw_in(taker, spot, last_touch);
    return true;
}

Player* ActorsContainer::get_nearest_active_outfielder(const std::string& country,
                                                       const engine::Vector2& spot) const {
    Player* nearest = nullptr;
    double nearest_distance = 0.0;
    for (Player* player : get_squad_for_country(country)) {
        if (!is_active_outfielder(player)) continue;
        const double distance = player->get_global_position().distance_squared_to(spot);
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = player;
            nearest_distance = distance;
        }
    }
    return nearest;
}

Player* ActorsContainer::get_keeper_for_goal(const Goal* goal) const {
    const Squad& squad = goal == goal_home ? squad_home : squad_away;
    for (Player* player : squad) {
        if (is_active(player) && player->role == Player::Role::GOALIE) return player;
    }
    return nullptr;
}

std::string ActorsContainer::get_ball_last_touch_country() const {
    if (ball == nullptr) return "";
    if (const Player* carrier = ball->carrier.get(); BallStateCarried::is_valid_carrier(carrier)) {
        return carrier->country;
    }
    const BallStateData* data = get_ball_state_data();
    if (data != nullptr && !data->last_touch_country.empty()) return data->last_touch_country;
    if (const Player* shooter = ball->shot_attacker.get()) return shooter->country;
    if (data != nullptr && !data->pass_owner_country.empty()) return data->pass_owner_country;
    return "";
}

std::string ActorsContainer::get_opponent_country(const std::string& country) const {
    if (squad_home.empty() || squad_away.empty() || squad_home.front() == nullptr ||
        squad_away.front() == nullptr) {
        return "";
    }
    if (country == squad_home.front()->country) return squad_away.front()->country;
    if (country == squad_away.front()->country) return squad_home.front()->country;
    return "";
}

bool ActorsContainer::is_inside_goal_mouth_y(const Goal* goal, double y) const {
    if (goal == nullptr) return false;
    const double top_y = goal->get_top_target_position().y;
    const double bottom_y = goal->get_bottom_target_position().y;
    return std::min(top_y, bottom_y) - Ball::GOAL_MOUTH_VERTICAL_MARGIN <= y &&
           y <= std::max(top_y, bottom_y) + Ball::GOAL_MOUTH_VERTICAL_MARGIN;
}

bool ActorsContainer::is_ball_state_restart_checkable() const {
    return ball != nullptr && ball->get_current_state() != nullptr;
}

bool ActorsContainer::check_for_keeper_duels() {
    return field_event_detector->check_for_keeper_duels(this);
}

bool ActorsContainer::check_for_carried_keeper_duels() {
    return field_event_detector->check_for_carried_keeper_duels(this);
}

bool ActorsContainer::is_keeper_duel_window(Player* keeper, Goal* target_goal) const {
    return field_event_detector->is_keeper_duel_window(this, keeper, target_goal);
}

bool ActorsContainer::is_predicted_keeper_duel_window(Player* keeper, Goal* target_goal) const {
    return field_event_detector->is_predicted_keeper_duel_window(this, keeper, target_goal);
}

bool ActorsContainer::is_keeper_lane_clear(Player* keeper) const {
    return field_event_detector->is_keeper_lane_clear(this, keeper);
}

bool ActorsContainer::check_for_shot_blocks() {
    return field_event_detector->check_for_shot_blocks(this);
}

bool ActorsContainer::shot_is_traveling_toward_goal(Goal* goal) const {
    return field_event_detector->shot_is_traveling_toward_goal(this, goal);
}

std::vector<Player*> ActorsContainer::get_shot_block_candidates() const {
    return field_event_detector->get_shot_block_candidates(this);
}

bool ActorsContainer::check_for_free_kick_wall_blocks() {
    return field_event_detector->check_for_free_kick_wall_blocks(this);
}

bool ActorsContainer::shot_crosses_free_kick_wall() const {
    return field_event_detector->shot_crosses_free_kick_wall(this);
}

bool ActorsContainer::check_for_command_duels() {
    return field_event_detector->check_for_command_duels(this);
}

void ActorsContainer::on_command_shot_attempt_started(Player* /*attacker*/,
                                                      const GameEvents::CommandPtr& /*command*/,
                                                      Ball* shot_ball, Goal* target_goal,
                                                      int64_t /*shot_context_id*/) {
    if (shot_ball == nullptr || shot_ball != ball || target_goal == nullptr) return;
    Player* keeper = get_keeper_for_goal(target_goal);
    if (keeper == nullptr) return;
    // Near the keeper, the per-frame checks see to the save.
    if (ball->get_global_position().distance_to(keeper->get_global_position()) <=
        KEEPER_DUEL_CLEAR_LANE_DISTANCE) {
        return;
    }
    if (is_predicted_keeper_duel_window(keeper, target_goal)) check_for_keeper_duels();
}

// Field marks -----------------------------------------------------------------------------

Spark* ActorsContainer::spawn_spark(engine::Vector2 impact_position) {
    auto* spark = make_child<Spark>();
    spark->set_position(impact_position);
    return spark;
}

std::shared_ptr<const engine::Texture> ActorsContainer::load_runtime_texture(
    const std::string& texture_path) {
    if (texture_path.empty()) return nullptr;
    engine::TextureCache& cache = engine::TextureCache::singleton();
    if (cache.has(texture_path) ||
        engine::paths::file_exists(engine::paths::resolve(texture_path))) {
        return cache.get(texture_path);
    }
    // Commands may name a plain image file outside the game's data.
    if (!engine::paths::file_exists(texture_path)) return nullptr;
    std::string error;
    std::optional<engine::Image> image = engine::Image::load_png(texture_path, &error);
    if (!image || image->empty()) {
        std::cerr << "could not load the image " << texture_path
                  << (error.empty() ? "" : " (" + error + ")") << "\n";
        return nullptr;
    }
    return cache.add(texture_path, std::move(*image));
}

engine::Node2D* ActorsContainer::spawn_sheet_fx(engine::Vector2 fx_position,
                                                const std::string& texture_path, bool is_signature,
                                                const std::string& source, Player* source_player,
                                                const GameEvents::CommandPtr& command) {
    std::shared_ptr<const engine::Texture> texture = load_runtime_texture(texture_path);
    if (!texture) {
        engine::log::verbose("ActorsContainer: no effect sheet \"" + texture_path + "\" for " +
                             source + ", a spark instead");
        return spawn_spark(fx_position);
    }
    bool mirrored = false;
    if (source_player != nullptr && command) {
        if (const Goal* target = source_player->target_goal.get()) {
            mirrored =
                to_local(target->get_center_target_position()).x < source_player->get_position().x;
        } else {
            mirrored = source_player->heading.x < 0.0;
        }
    }
    auto* fx = make_child<CommandFx>(std::move(texture), is_signature, mirrored);
    fx->set_position(fx_position);
    return fx;
}

void ActorsContainer::on_impact_received(engine::Vector2 impact_position, bool /*is_high_impact*/) {
    spawn_spark(impact_position);
}

void ActorsContainer::on_command_action_played(Player* player,
                                               const GameEvents::CommandPtr& command) {
    if (player == nullptr || !command) return;
    const engine::Vector2 fx_position =
        player->has_ball() && ball != nullptr ? ball->get_position() : player->get_position();
    if (command->phase != CommandResource::PHASE_KEEPER && command->id != "pass") {
        if (command->fx_sheet_path.empty()) {
            spawn_spark(fx_position);
        } else {
            spawn_sheet_fx(fx_position, command->fx_sheet_path, command->is_special,
                           "command " + command->id, player, command);
        }
    }
    SetPieceArrangement::end_arrangement_for(*this, player, command);
}

// Set pieces ------------------------------------------------------------------------------------

void ActorsContainer::clear_set_piece_arrangements() {
    SetPieceArrangement::clear_free_kick_wall(*this);
    SetPieceArrangement::clear_goal_kick_receivers(*this);
    SetPieceArrangement::clear_corner_kick_attack_runs(*this);
}

void ActorsContainer::on_command_free_kick_awarded(Player* taker, Player* offender,
                                                   engine::Vector2 foul_position) {
    SetPieceArrangement::arrange_free_kick(*this, taker, offender, foul_position);
}

void ActorsContainer::on_command_penalty_kick_awarded(Player* taker, Player* offender,
                                                      engine::Vector2 penalty_position) {
    SetPieceArrangement::arrange_penalty_kick(*this, taker, offender, penalty_position);
}

void ActorsContainer::on_command_goal_kick_awarded(Player* taker, engine::Vector2 restart_position,
                                                   const std::string& /*last_touch_country*/) {
    SetPieceArrangement::arrange_goal_kick_receivers(*this, taker, restart_position);
}

void ActorsContainer::on_command_corner_kick_awarded(Player* taker, engine::Vector2 corner_position,
                                                     const std::string& /*last_touch_country*/) {
    SetPieceArrangement::arrange_corner_kick_attack_runs(*this, taker, corner_position);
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

void ActorsContainer::clear_encounter_stage() {
    if (EncounterStage* stage = last_encounter_stage_node.get()) {
        // Removed at once: the next stage takes its place in this same frame.
        remove_child(stage);
    }
    last_encounter_stage_node = nullptr;
}

EncounterStage* ActorsContainer::show_encounter_stage(std::unique_ptr<EncounterStage> stage) {
    EncounterStage* shown = add_child(std::move(stage));
    last_encounter_stage_node = shown;
    return shown;
}

std::vector<engine::Vector2> ActorsContainer::get_present_positions(
    const GameEvents::Players& players) {
    std::vector<engine::Vector2> positions;
    for (const Player* p : players) {
        if (p != nullptr) positions.push_back(p->get_position());
    }
    return positions;
}

engine::Vector2 ActorsContainer::get_stage_goal_point(const Ball* stage_ball,
                                                      const engine::Vector2& fallback) const {
    if (const Goal* goal = stage_ball->shot_target_goal.get()) {
        return to_local(goal->get_center_target_position());
    }
    return fallback;
}

void ActorsContainer::on_command_duel_started(Player* attacker,
                                              const GameEvents::Players& defenders) {
    if (attacker == nullptr) return;
    // A keeper duel gets its own stage from the keeper-duel event that follows.
    if (defenders.size() == 1 && defenders.front() != nullptr &&
        defenders.front()->role == Player::Role::GOALIE && ball != nullptr &&
        ball->has_pending_keeper_encounter()) {
        return;
    }
    clear_encounter_stage();
    show_encounter_stage(
        EncounterStage::make_contact(attacker->get_position(), get_present_positions(defenders)));
}

void ActorsContainer::on_command_aerial_duel_started(Player* attacker,
                                                     const GameEvents::Players& defenders,
                                                     Ball* duel_ball) {
    if (attacker == nullptr || duel_ball == nullptr) return;
    clear_encounter_stage();
    show_encounter_stage(EncounterStage::make_aerial(duel_ball->get_position(), duel_ball->height,
                                                     attacker->get_position(),
                                                     get_present_positions(defenders)));
}

void ActorsContainer::on_command_keeper_duel_started(
    Player* attacker, Player* keeper, Ball* duel_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || keeper == nullptr || duel_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = duel_ball->get_position();
    show_encounter_stage(
        EncounterStage::make_keeper(ball_position, keeper->get_position(),
                                    get_stage_goal_point(duel_ball, keeper->get_position())));
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

void ActorsContainer::on_command_shot_block_started(
    Player* attacker, const GameEvents::Players& blockers, Ball* shot_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || shot_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = shot_ball->get_position();
    const engine::Vector2 ahead = ball_position + shot_ball->velocity.normalized() * 96.0;
    show_encounter_stage(EncounterStage::make_shot_block(
        ball_position, shot_ball->height, attacker->get_position(),
        get_stage_goal_point(shot_ball, ahead), get_present_positions(blockers)));
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

void ActorsContainer::on_command_free_kick_wall_block_started(
    Player* attacker, const GameEvents::Players& blockers, Ball* shot_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || shot_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = shot_ball->get_position();
    const engine::Vector2 ahead = ball_position + shot_ball->velocity.normalized() * 96.0;
    const std::vector<engine::Vector2> present = get_present_positions(blockers);
    engine::Vector2 wall_point = last_free_kick_wall_position;
    if (wall_point == engine::Vector2{}) {
        std::vector<engine::Vector2> points = present;
        points.insert(points.begin(), ball_position);
        wall_point = EncounterStage::mean(points);
    }
    show_encounter_stage(EncounterStage::make_wall_block(
        ball_position, shot_ball->height, attacker->get_position(),
        get_stage_goal_point(shot_ball, ahead), wall_point, present));
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

PassTargetPreview* ActorsContainer::show_command_pass_target_preview(
    Player* source, engine::Vector2 target_position, Player* /*target_player*/,
    const GameEvents::CommandPtr& /*command*/) {
    clear_command_pass_target_preview();
    if (source == nullptr) return nullptr;
    auto* preview = make_child<PassTargetPreview>(source->get_position(), target_position);
    last_pass_target_preview_node = preview;
    return preview;
}

void ActorsContainer::clear_command_pass_target_preview() {
    if (PassTargetPreview* preview = last_pass_target_preview_node.get()) remove_child(preview);
    last_pass_target_preview_node = nullptr;
}

}  // namespace game
