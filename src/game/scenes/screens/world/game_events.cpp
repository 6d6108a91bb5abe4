#include "game/scenes/screens/world/game_events.h"

namespace game {

namespace {
GameEvents* live_instance = nullptr;
}

GameEvents::GameEvents() : engine::Node("GameEvents") {}

// Also on destruction, so a node freed without leaving the tree never lingers as the instance.
GameEvents::~GameEvents() {
    if (live_instance == this) live_instance = nullptr;
}

GameEvents* GameEvents::instance() {
    return live_instance;
}

void GameEvents::enter_tree() {
    live_instance = this;
}

void GameEvents::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

}  // namespace game
