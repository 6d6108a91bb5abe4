/*
 * Announces team_reset, then leaves for the kick-off on whichever comes first: the kickoff_ready
 * signal or its own per-frame check of the field. Both routes meet in on_kickoff_ready(), where
 * has_transitioned lets one request through. The conceding country travels on in state_data.
 */
#include "game/scenes/game_manager/game_states/game_state_reset.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_states/kickoff_readiness.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void GameStateReset::enter_tree() {
    has_transitioned = false;
    GameEvents* events = GameEvents::instance();
    if (events != nullptr && !kickoff_ready_connection_.connected()) {
        kickoff_ready_connection_ =
            events->kickoff_ready.connect(this, &GameStateReset::on_kickoff_ready);
    }
    // Comes after the connection, so a kickoff_ready sent in answer to this announcement finds its
    // listener.
    emit_team_reset();
}

void GameStateReset::exit_tree() {
    kickoff_ready_connection_.disconnect();
}

void GameStateReset::emit_team_reset() {
    last_reset_emit_msec = engine::Clock::ticks_msec();
    if (GameEvents* events = GameEvents::instance()) events->team_reset.emit();
}

void GameStateReset::process(double /*delta*/) {
    if (has_transitioned) return;
    // An open command menu holds up the field check and the retry, and is not closed by the lock
    // clearing below; the kickoff_ready signal can still end this state.
    if (CommandMode* command_mode = CommandMode::instance();
        command_mode && command_mode->is_active) {
        return;
    }
    engine::SceneTree* t = tree();
    if (t != nullptr && t->is_paused()) {
        if (GameManager* owner = manager.get()) owner->clear_runtime_locks();
    }
    if (is_field_ready_for_kickoff()) {
        on_kickoff_ready();
        return;
    }
    // With no country named the announcement goes out once. After a goal, one sent at 1000 ms is
    // repeated on the first frame past 1350 ms.
    if (!state_data.country_scored_on.empty() &&
        engine::Clock::ticks_msec() - last_reset_emit_msec > RESET_RETRY_MS) {
        emit_team_reset();
    }
}

bool GameStateReset::is_field_ready_for_kickoff() const {
    engine::SceneTree* t = tree();
    if (t == nullptr) return true;
    const auto containers = t->get_nodes_in_group(KickoffReadiness::ACTORS_CONTAINER_GROUP);
    // A match screen without a field has no one to wait for.
    if (containers.empty()) return true;
    for (engine::Node* node : containers) {
        if (auto* field = dynamic_cast<const KickoffReadiness*>(node)) {
            return field->is_ready_for_kickoff_reset();
        }
    }
    // Nodes are in the group but none answers the query, so the state goes on waiting.
    return false;
}

void GameStateReset::on_kickoff_ready() {
    if (has_transitioned) return;
    has_transitioned = true;
    transition_state(GameManager::State::KICKOFF, state_data);
}

}  // namespace game
