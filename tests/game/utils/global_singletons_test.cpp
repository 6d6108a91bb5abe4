/*
 * Boots the game into an empty scene tree and checks the order of the root's children against the
 * start-up list. It then checks that four of the singletons exist and that their instance
 * accessors return those same nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/boot.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

TEST(GlobalSingletons, CreatedInStartUpOrderBeforeTheRoot) {
    engine::SceneTree tree;
    boot(tree);

    // The start-up order; later issues add the ones not built yet.
    const std::vector<std::string> order = {"DataLoader",       "GameSettings", "GameEvents",
                                            "SoundPlayer",      "MusicPlayer",  "GameManager",
                                            "DecisionLearning", "CommandMode",  "SoccerGame"};
    // Holds the listed names in the order the children really stand; children not on the list are
    // skipped.
    std::vector<std::string> seen;
    for (engine::Node* child : tree.get_root()->get_children()) {
        for (const auto& name : order) {
            if (child->get_name() == name) seen.push_back(name);
        }
    }
    // The start-up list cut down to the names that were found, so an absent one doesn't fail the
    // order check. A name present twice would still fail, being twice in `seen` but once here.
    std::vector<std::string> expected;
    for (const auto& name : order) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) expected.push_back(name);
    }
    EXPECT_EQ(seen, expected);
    for (const char* required : {"GameSettings", "GameEvents", "SoundPlayer", "MusicPlayer"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), required), seen.end()) << required;
    }
    ASSERT_FALSE(seen.empty());
    // back() on an empty vector is undefined, hence the fatal check before it.
    EXPECT_EQ(seen.back(), "SoccerGame");

    EXPECT_EQ(GameSettings::instance(), tree.get_root()->find_child("GameSettings", false));
    EXPECT_EQ(GameEvents::instance(), tree.get_root()->find_child("GameEvents", false));
    EXPECT_EQ(SoundPlayer::instance(), tree.get_root()->find_child("SoundPlayer", false));
    EXPECT_EQ(MusicPlayer::instance(), tree.get_root()->find_child("MusicPlayer", false));
}

}  // namespace
}  // namespace game
