/*
 * Ties a state to its controller and turns its switch requests into a signal, dropping those made
 * after the controller has moved on.
 */
#include "game/scenes/game_manager/game_states/game_state.h"

#include "engine/core/scene_tree.h"

namespace game {

void GameState::setup(GameManager* context_manager, const GameStateData& context_data) {
    manager = context_manager;
    state_data = context_data;
}

bool GameState::is_current() const {
    GameManager* owner = manager.get();
    return owner == nullptr || owner->current_state.get() == this;
}

void GameState::transition_state(GameManager::State new_state, const GameStateData& data) {
    if (!is_current()) return;
    state_transition_requested.emit(new_state, data);
}

engine::SceneTree* GameState::tree() const {
    // A state that is not attached yet has no tree of its own, so the current one stands in.
    return get_tree() != nullptr ? get_tree() : engine::SceneTree::current();
}

}  // namespace game
