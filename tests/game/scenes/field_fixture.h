#pragma once
// A scene tree with the services a match field needs (data store on a fixture folder,
// settings, event bus, match controller with a current match) for field and player tests.
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game::testing {

constexpr double FRAME = 1.0 / 60.0;

struct FieldServices {
    explicit FieldServices(const std::string& home = "FRANCE", const std::string& away = "SPAIN") {
        engine::Clock::reset(1000);
        // Presses are read against this tree's frames, not a finished test's.
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        engine::Node* root = tree.get_root();
        data =
            root->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/actors_container");
        settings = root->make_child<GameSettings>();
        events = root->make_child<GameEvents>();
        manager = root->make_child<GameManager>();
        manager->current_match = std::make_shared<Match>(home, away);
        manager->player_setup = {"", ""};
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(FRAME);
    }

    engine::SceneTree tree;
    DataLoader* data = nullptr;
    GameSettings* settings = nullptr;
    GameEvents* events = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace game::testing
