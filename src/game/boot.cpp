/*
 * Hands the tree's root nine newly made nodes in one fixed order; the root takes ownership of
 * each, so nothing here keeps a pointer to them.
 */
#include "game/boot.h"

#include <memory>

#include "game/scenes/audio/music_player.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {

void boot(engine::SceneTree& tree) {
    engine::Node* root = tree.get_root();
    root->add_child(std::make_unique<DataLoader>());
    root->add_child(std::make_unique<GameSettings>());
    root->add_child(std::make_unique<GameEvents>());
    root->add_child(std::make_unique<SoundPlayer>());
    root->add_child(std::make_unique<MusicPlayer>());
    root->add_child(std::make_unique<GameManager>());
    root->add_child(std::make_unique<DecisionLearning>());
    root->add_child(std::make_unique<CommandMode>());
    // Added last, so the eight nodes above already hang under the root when this one joins them.
    root->add_child(std::make_unique<SoccerGame>());
}

}  // namespace game
