/*
 * Drives the match through its states and freezes it briefly on impacts. switch_state gets each
 * new state from the factory, connects its transition signal back to itself, and hands it over in
 * a deferred call when there is a tree. Impact events pause the whole tree, and process lifts that
 * pause once its time has run out. Command mode can hold the match too, so process stands back
 * while it is active, and switches to certain states release both holds first.
 */
#include "game/scenes/game_manager/game_manager.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_states/game_state.h"
#include "game/scenes/game_manager/game_states/game_state_factory.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/time_helper.h"

namespace game {

namespace {
// Set on entering the tree, not on construction, so instance() may return null. Leaving or
// destruction clears it only if it still points to that manager, which keeps a newer one in place.
GameManager* live_instance = nullptr;
}

GameManager::GameManager()
    : engine::Node("GameManager"),
      state_factory(std::make_unique<GameStateFactory>()),
      time_since_paused(engine::Clock::ticks_msec()) {
    // process must run while the tree is paused, or an impact pause would never end.
    set_process_mode(ProcessMode::ALWAYS);
}

GameManager::~GameManager() {
    if (live_instance == this) live_instance = nullptr;
}

GameManager* GameManager::instance() {
    return live_instance;
}

const char* GameManager::get_state_name(State state) {
    switch (state) {
        case State::IN_PLAY:
            return "IN_PLAY";
        case State::SCORED:
            return "SCORED";
        case State::RESET:
            return "RESET";
        case State::KICKOFF:
            return "KICKOFF";
        case State::OVERTIME:
            return "OVERTIME";
        case State::GAMEOVER:
            return "GAMEOVER";
    }
    return "?";
}

void GameManager::enter_tree() {
    live_instance = this;
    if (GameEvents* events = GameEvents::instance()) {
        // The connections are kept so that exit_tree can cut them; entering the tree again then
        // does not handle each event twice.
        event_connections_.push_back(
            events->impact_received.connect(this, &GameManager::on_impact_received));
        event_connections_.push_back(
            events->impact_pause_requested.connect(this, &GameManager::on_impact_pause_requested));
    }
}

void GameManager::exit_tree() {
    for (auto& connection : event_connections_) connection.disconnect();
    event_connections_.clear();
    if (live_instance == this) live_instance = nullptr;
}

engine::SceneTree* GameManager::tree() const {
    // Outside the tree the current one stands in. Even that may be null, so callers test the
    // result.
    return get_tree() != nullptr ? get_tree() : engine::SceneTree::current();
}

void GameManager::start_game() {
    // The clock is copied here, so a duration set during a match counts from the next start_game.
    time_left = match_duration_sec;
    // A restart awarded in the last match must not hold this one back with a taker who is gone.
    if (CommandMode* command_mode = CommandMode::instance()) command_mode->clear_pending_restarts();
    switch_state(State::RESET, GameStateData::build());
}

// GAMEOVER is absent because switch_state sends it through end_play_at_whistle instead.
bool GameManager::should_clear_runtime_locks_for_state(State state) {
    return state == State::SCORED || state == State::RESET || state == State::KICKOFF;
}

void GameManager::switch_state(State state, const GameStateData& data) {
    if (should_clear_runtime_locks_for_state(state)) clear_runtime_locks();
    if (state == State::GAMEOVER) end_play_at_whistle();
    // Only a state that already has a parent is freed here. queue_free delays the deletion, so a
    // state that asked for this switch through its signal can still finish its call.
    if (GameState* old_state = current_state.get();
        old_state != nullptr && old_state->get_parent()) {
        old_state->queue_free();
    }
    std::unique_ptr<GameState> fresh = state_factory->get_fresh_state(state);
    GameState* raw = fresh.get();
    // Set before the handover, so is_game_over answers for the new state at once.
    current_state = raw;
    raw->setup(this, data);
    // Connected after setup, so a state must make its request later than its setup.
    raw->state_transition_requested.connect(this, &GameManager::switch_state);
    raw->set_name("GameStateMachine: " + std::to_string(static_cast<int>(state)));
    // Ownership moves into the handover and fresh is empty from here on; the code below uses raw.
    state_handover_.hold(std::move(fresh));
    engine::log::verbose(std::string("GameManager: state ") + get_state_name(state) + " (clock " +
                         TimeHelper::get_time_text(time_left) + ")");
    // current_state is read when this runs, not when it is made. If another switch came in
    // between, it already refers to the later state.
    auto hand_over = [this, raw] { state_handover_.hand_over(*this, raw, current_state); };
    if (engine::SceneTree* t = tree()) {
        t->call_deferred(*this, hand_over);
    } else {
        hand_over();
    }
}

void GameManager::clear_runtime_locks() {
    if (CommandMode* command_mode = CommandMode::instance();
        command_mode && command_mode->is_active) {
        command_mode->close_menu();
    }
    end_impact_pause();
    if (engine::SceneTree* t = tree()) t->set_paused(false);
}

// Unlike clear_runtime_locks, this calls command mode even when it is not active.
void GameManager::end_play_at_whistle() {
    if (CommandMode* command_mode = CommandMode::instance())
        command_mode->drop_encounters_at_whistle();
    end_impact_pause();
    if (engine::SceneTree* t = tree()) t->set_paused(false);
}

bool GameManager::is_game_over() const {
    return current_state.as<GameStateGameOver>() != nullptr;
}

// Resets the manager's own record only. The tree's pause flag is left to the caller, since process
// also comes here when the tree is already running.
void GameManager::end_impact_pause() {
    impact_pause_active = false;
    impact_pause_duration_ms = DURATION_IMPACT_PAUSE;
}

void GameManager::set_match_duration_sec(double duration_sec) {
    match_duration_sec = std::max(MIN_MATCH_DURATION_SEC, duration_sec);
}

std::string GameManager::get_winner_country() const {
    return current_match ? current_match->winner : std::string();
}

void GameManager::increase_score(const std::string& country_scored_on) {
    if (current_match) {
        current_match->increase_score(country_scored_on);
    } else {
        engine::log::error("GameManager: a goal without a current match is not counted");
    }
    if (GameEvents* events = GameEvents::instance()) events->score_changed.emit();
}

// Zero or less asks for no pause. A request during a pause restarts it with the new length: 100 ms
// asked at tick 1000, then 200 ms at tick 1050, holds until after tick 1250.
void GameManager::request_impact_pause(int64_t duration_ms) {
    const int64_t length = std::max<int64_t>(0, duration_ms);
    if (length == 0) return;
    impact_pause_duration_ms = length;
    impact_pause_active = true;
    // Holds the tick at which the pause began, not the time elapsed since.
    time_since_paused = engine::Clock::ticks_msec();
    if (engine::SceneTree* t = tree()) t->set_paused(true);
}

void GameManager::on_impact_received(engine::Vector2 /*impact_position*/, bool is_high_impact) {
    // A further hard impact does not extend a running pause, while an explicit request does
    // replace it.
    if (is_high_impact && !impact_pause_active) request_impact_pause(DURATION_IMPACT_PAUSE);
}

void GameManager::on_impact_pause_requested(int64_t duration_ms) {
    request_impact_pause(duration_ms);
}

void GameManager::process(double /*delta*/) {
    if (CommandMode* command_mode = CommandMode::instance();
        command_mode && command_mode->is_active) {
        // The clock ticks keep counting meanwhile, so a pause that ran out under command mode ends
        // on the first process call after it.
        return;
    }
    if (!impact_pause_active) return;
    engine::SceneTree* t = tree();
    if (t == nullptr || !t->is_paused()) {
        // Something else unpaused the tree: the pause is over.
        end_impact_pause();
        return;
    }
    if (engine::Clock::ticks_msec() - time_since_paused > impact_pause_duration_ms) {
        t->set_paused(false);
        end_impact_pause();
    }
}

}  // namespace game
