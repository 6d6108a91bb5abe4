#include "game/boot.h"

#include <memory>

#include "game/scenes/soccer_game/soccer_game.h"

namespace game {

void boot(engine::SceneTree& tree) {
    tree.get_root()->add_child(std::make_unique<SoccerGame>());
}

}  // namespace game
