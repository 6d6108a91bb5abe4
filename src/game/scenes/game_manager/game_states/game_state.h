#pragma once
// GameState: the base of the match controller's states. The controller makes a fresh one on
// every switch (GameStateFactory), sets it up, and attaches it at the end of the frame: entry
// work goes in enter_tree(), per-frame work in process().
//
// A state asks for the next one with transition_state(); the request counts only while this
// state is still the controller's current one, so a replaced state (alive until the end of
// its frame) can never switch the game.

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_data.h"

namespace engine {
class SceneTree;
}

namespace game {

class GameState : public engine::Node {
public:
    GameState() = default;

    virtual void setup(GameManager* context_manager, const GameStateData& context_data);
    void transition_state(GameManager::State new_state,
                          const GameStateData& data = GameStateData::build());
    // This state is the controller's current one (always true without a controller).
    bool is_current() const;

    engine::Signal<GameManager::State, const GameStateData&> state_transition_requested;

    engine::ObjectRef<GameManager> manager;
    GameStateData state_data;

protected:
    engine::SceneTree* tree() const;
};

}  // namespace game
