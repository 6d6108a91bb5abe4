#pragma once
// GameManager: runs the match. It holds the match being played and the player set-up, counts
// the match clock down (through its in-play state), runs the game-state machine (reset,
// kick-off, in play, scored, overtime, game over), pauses the whole tree for short impact
// pauses, and clears the runtime locks (an open command menu, an impact pause) when play
// restarts.
//
// It runs in the always-process mode, and so do its states (its children): the clock goes on
// while a command menu or an impact pause holds the field still.
//
// A switch makes the new state current at once (the old one can no longer switch the game)
// and attaches it at the end of the frame; its entry work runs then, its per-frame work from
// the next frame on. The switch to game over ends play at once (end_play_at_whistle).
//
// Global singleton: see GameSettings for the instance() pattern.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "game/scenes/game_manager/game_states/game_state_data.h"
#include "game/scenes/state_handover.h"

namespace engine {
class SceneTree;
}

namespace game {

class GameState;
class GameStateFactory;
class Match;

class GameManager : public engine::Node {
public:
    enum class State { IN_PLAY, SCORED, RESET, KICKOFF, OVERTIME, GAMEOVER };

    static constexpr int64_t DURATION_IMPACT_PAUSE = 100;
    static constexpr double DURATION_GAME_SEC = 180.0;
    static constexpr double MIN_MATCH_DURATION_SEC = 0.1;

    GameManager();
    ~GameManager() override;

    static GameManager* instance();
    static const char* get_state_name(State state);

    // Clock to the match duration, then the reset state.
    void start_game();
    void switch_state(State state, const GameStateData& data = GameStateData::build());
    static bool should_clear_runtime_locks_for_state(State state);
    void clear_runtime_locks();
    // The final whistle: every encounter is dropped as if cancelled and the tree runs again, so
    // nothing is played out after it and the game-over screen leaves on its timer.
    void end_play_at_whistle();
    // The game-over state is current: the match has ended and the next has not started.
    bool is_game_over() const;

    bool is_single_player() const { return !player_setup[0].empty() && player_setup[1].empty(); }
    bool is_coop() const { return !player_setup[0].empty() && player_setup[0] == player_setup[1]; }
    bool is_cpu_only() const { return player_setup[0].empty() && player_setup[1].empty(); }

    void set_match_duration_sec(double duration_sec);
    void reset_match_duration_sec() { match_duration_sec = DURATION_GAME_SEC; }
    double get_match_duration_sec() const { return match_duration_sec; }
    bool is_time_up() const { return time_left <= 0.0; }

    // Asked only of a match that is not tied; "" without a match.
    std::string get_winner_country() const;
    // The other side gains the goal; then score_changed.
    void increase_score(const std::string& country_scored_on);

    void request_impact_pause(int64_t duration_ms);
    void on_impact_received(engine::Vector2 impact_position, bool is_high_impact);
    void on_impact_pause_requested(int64_t duration_ms);
    int64_t get_current_impact_pause_ms() const { return impact_pause_duration_ms; }
    bool is_impact_pause_active() const { return impact_pause_active; }

    std::shared_ptr<Match> current_match;
    engine::ObjectRef<GameState> current_state;
    // Slot 0: the human's country (control scheme P1), "" for none; slot 1 stays "".
    std::array<std::string, 2> player_setup = {"FRANCE", ""};
    std::unique_ptr<GameStateFactory> state_factory;
    double match_duration_sec = DURATION_GAME_SEC;
    double time_left = 0.0;
    int64_t time_since_paused = 0;
    int64_t impact_pause_duration_ms = DURATION_IMPACT_PAUSE;
    bool impact_pause_active = false;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    engine::SceneTree* tree() const;
    void end_impact_pause();

    // Fresh states wait here until the end of their frame; one replaced in the meantime is
    // dropped then, never while it may still be running a handler.
    StateHandover<GameState> state_handover_;
    std::vector<engine::Connection> event_connections_;
};

}  // namespace game
