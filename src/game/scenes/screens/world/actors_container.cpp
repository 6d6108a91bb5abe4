#include "game/scenes/screens/world/actors_container.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

constexpr double TOLERANCE = 0.00001;

bool nearly_equal(double a, double b) {
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= (scale > 1.0 ? TOLERANCE * scale : TOLERANCE);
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

// Fallback spots, one per squad index, in the formation frame.
const std::vector<engine::Vector2> FALLBACK_SPAWN_OFFSETS = {
    {-345.0, 0.0}, {-245.0, -40.0}, {-245.0, 40.0}, {-135.0, -40.0}, {-135.0, 40.0}, {-35.0, 0.0},
};

}  // namespace

ActorsContainer::ActorsContainer()
    : engine::Node2D("ActorsContainer"),
      time_since_last_duel(engine::Clock::ticks_msec()),
      time_since_last_cache_refresh(engine::Clock::ticks_msec()) {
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
    events->command_shot_block_started.connect(this,
                                               &ActorsContainer::on_command_shot_block_started);
    events->command_free_kick_wall_block_started.connect(
        this, &ActorsContainer::on_command_free_kick_wall_block_started);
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
    process_live_events();
}

bool ActorsContainer::is_live_gameplay_state() const {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return false;
    const GameState* state = manager->current_state.get();
    return dynamic_cast<const GameStateInPlay*>(state) != nullptr ||
           dynamic_cast<const GameStateOvertime*>(state) != nullptr;
}

bool ActorsContainer::is_ready_for_kickoff_reset() const {
    // The ball's own readiness joins this test once the ball exists.
    for (const Squad* squad : {&squad_home, &squad_away}) {
        for (const Player* player : *squad) {
            if (player != nullptr && !player->is_ready_for_kickoff()) return false;
        }
    }
    return true;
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
    std::vector<std::pair<size_t, double>> ranked;
    for (size_t index : indices) {
        ranked.emplace_back(index,
                            players[index] ? get_role_slot_priority(*players[index], role) : 0.0);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (nearly_equal(a.second, b.second)) return a.first < b.first;
        return a.second > b.second;
    });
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
    std::vector<std::pair<size_t, double>> candidates;
    for (size_t i = 0; i < players.size(); ++i) {
        if (!players[i] || players[i]->role == Player::Role::GOALIE) continue;
        auto found = formation_positions.find(i);
        const engine::Vector2 position =
            found != formation_positions.end() ? found->second : get_fallback_spawn_position(i);
        candidates.emplace_back(i, get_kickoff_candidate_score(players[i].get(), position));
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (nearly_equal(a.second, b.second)) return a.first > b.first;
        return a.second > b.second;
    });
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

}  // namespace game
