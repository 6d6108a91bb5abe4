#pragma once
// ActorsContainer: the field of the match screen. It holds the pitch, the two goals, the
// spawn and kick-off markers and the ball, spawns both squads as its own children in
// formation (home first), picks the two kick-off takers of each side, refreshes the CPU
// outfielders' on-duty weights every 200 ms and runs the live-play checks in a fixed order.
// It pauses with the tree and is found by others through the group "actors_container".
//
// Human control, the kick-off reset, set pieces, touchlines and restarts, encounter visuals
// and the event detector are later duties of this same class; their entry points below are
// hooks that do nothing yet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"
#include "game/resources/player_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_states/kickoff_readiness.h"
#include "game/scenes/screens/world/game_events.h"

namespace engine {
class Sprite;
}

namespace game {

class Goal;

class ActorsContainer : public engine::Node2D, public KickoffReadiness {
public:
    using Records = std::vector<std::shared_ptr<PlayerResource>>;
    using Squad = std::vector<Player*>;
    using Offsets = std::vector<engine::Vector2>;

    static constexpr const char* GROUP = "actors_container";
    static constexpr const char* FIELD_TEXTURE_PATH = "assets/art/field/field.png";

    static constexpr int64_t DURATION_WEIGHT_CACHE = 200;
    static constexpr double FORMATION_GOALIE_X = -345.0;
    static constexpr double FORMATION_DEFENSE_X = -245.0;
    static constexpr double FORMATION_MIDFIELD_X = -135.0;
    static constexpr double FORMATION_OFFENSE_X = -35.0;

    static constexpr int64_t DUEL_COOLDOWN = 900;
    static constexpr double DUEL_DISTANCE = 18.0;
    static constexpr int COMMAND_DUEL_MAX_DEFENDERS = 3;
    static constexpr double KEEPER_DUEL_TRIGGER_DISTANCE = 72.0;
    static constexpr double KEEPER_DUEL_CLEAR_LANE_DISTANCE = 150.0;
    static constexpr double KEEPER_DUEL_PREDICTION_DISTANCE = 90.0;
    static constexpr double KEEPER_DUEL_PREDICTION_TIME = 0.08;
    static constexpr double KEEPER_DUEL_GOAL_LINE_DISTANCE = 86.0;
    static constexpr double SHOT_BLOCK_CORRIDOR_WIDTH = 18.0;
    static constexpr double SHOT_BLOCK_MIN_DISTANCE = 24.0;
    static constexpr double SHOT_BLOCK_MAX_DISTANCE = 180.0;
    static constexpr double SHOT_BLOCK_BALL_REACH_DISTANCE = 32.0;
    static constexpr double SHOT_BLOCK_BALL_BACKTRACK_DISTANCE = 8.0;
    static constexpr double FREE_KICK_WALL_CORRIDOR_WIDTH = 18.0;

    // The field's layout in field units (y grows downward).
    static constexpr engine::Vector2 FIELD_CENTER{425.0, 190.0};
    static constexpr double GOAL_LINE_HOME_X = 44.0;
    static constexpr double GOAL_LINE_AWAY_X = 806.0;
    static constexpr double TOUCHLINE_TOP_Y = 48.0;
    static constexpr double TOUCHLINE_BOTTOM_Y = 336.0;
    // Kick-off spots beside the centre spot, in the home side's frame.
    static constexpr engine::Vector2 KICKOFF_SPOT_FIRST{-10.0, 0.0};
    static constexpr engine::Vector2 KICKOFF_SPOT_SECOND{-22.0, 34.0};

    ActorsContainer();
    ~ActorsContainer() override;

    // Spawning and formation.
    Squad spawn_players(const std::string& country, Goal* own_goal);
    Player* spawn_player(const engine::Vector2& position, const engine::Vector2& kickoff_position,
                         Goal* own_goal, Goal* target_goal, const PlayerResource& player_data,
                         const std::string& country);
    std::map<size_t, engine::Vector2> build_squad_formation_positions(const Records& players) const;
    static void sort_role_indices(const Records& players, std::vector<size_t>& indices,
                                  Player::Role role);
    static double get_role_slot_priority(const PlayerResource& player_data, Player::Role role);
    static bool note_contains_any(const std::string& note, const std::vector<std::string>& needles);
    static Offsets get_role_formation_offsets(Player::Role role, size_t count);
    static Offsets build_line_offsets(double x, size_t count, double spacing);
    std::vector<size_t> get_kickoff_player_indices(
        const Records& players, const std::map<size_t, engine::Vector2>& formation_positions) const;
    double get_kickoff_candidate_score(const PlayerResource* player_data,
                                       const engine::Vector2& formation_position) const;
    engine::Vector2 get_fallback_spawn_position(size_t index) const;

    void set_on_duty_weights();
    Squad get_squad_for_country(const std::string& country) const;
    Squad get_opponent_squad_for_country(const std::string& country) const;
    bool is_live_gameplay_state() const;

    bool is_ready_for_kickoff_reset() const override;

    // Later duties of the field; each does nothing yet.
    void setup_control_schemes() {}
    void check_for_kickoff_readiness() {}
    bool check_for_goal_scores() { return false; }
    void process_defensive_player_swap_input() {}
    void enforce_carrier_human_control() {}
    bool check_for_carried_keeper_duels() { return false; }
    bool resolve_ball_touchline_bounce() { return false; }
    void process_live_events() {}
    void on_player_swap_request(Player* /*requester*/) {}

    bool is_checking_for_kickoff_readiness = false;
    Squad squad_home;
    Squad squad_away;
    int64_t time_since_last_duel = 0;
    int64_t time_since_last_cache_refresh = 0;

    engine::Sprite* field_sprite = nullptr;
    engine::Node2D* spawns = nullptr;
    engine::Node2D* kickoffs = nullptr;
    Goal* goal_home = nullptr;
    Goal* goal_away = nullptr;
    // The match ball, a child of this node once the ball exists; players are handed it.
    engine::Node2D* ball = nullptr;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void connect_events();
    // Handlers of the event bus; the Parts of the field that act on them fill them in.
    void on_team_reset() {}
    void on_impact_received(engine::Vector2, bool) {}
    void on_command_action_played(Player*, const GameEvents::CommandPtr&) {}
    void on_command_aerial_duel_started(Player*, const GameEvents::Players&, Ball*) {}
    void on_command_duel_started(Player*, const GameEvents::Players&) {}
    void on_command_free_kick_awarded(Player*, Player*, engine::Vector2) {}
    void on_command_penalty_kick_awarded(Player*, Player*, engine::Vector2) {}
    void on_command_goal_kick_awarded(Player*, engine::Vector2, const std::string&) {}
    void on_command_corner_kick_awarded(Player*, engine::Vector2, const std::string&) {}
    void on_command_keeper_duel_started(Player*, Player*, Ball*, const GameEvents::CommandPtr&) {}
    void on_command_shot_attempt_started(Player*, const GameEvents::CommandPtr&, Ball*, Goal*,
                                         int64_t) {}
    void on_command_shot_block_started(Player*, const GameEvents::Players&, Ball*,
                                       const GameEvents::CommandPtr&) {}
    void on_command_free_kick_wall_block_started(Player*, const GameEvents::Players&, Ball*,
                                                 const GameEvents::CommandPtr&) {}
    void on_command_pass_route_received(Player*, Ball*, const GameEvents::CommandPtr&) {}
    void on_kickoff_started() {}
    void on_player_sent_off(Player*) {}

    bool spawned_ = false;
};

}  // namespace game
