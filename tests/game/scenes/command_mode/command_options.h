#pragma once
// Options as the command menus receive them: commands and target options (areas and
// teammates), plus a small tree with the services the menus read.
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/variant.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/systems/command/command_target_option.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game::testing {

inline engine::Variant command_option(const std::string& id, const std::string& name,
                                      double guts_cost = 0.0, const std::string& phase = "attack",
                                      bool special = false, double power = 10.0) {
    auto command = std::make_shared<CommandResource>();
    command->id = id;
    command->display_name = name;
    command->description = name + " help";
    command->phase = phase;
    command->guts_cost = guts_cost;
    command->power = power;
    command->is_special = special;
    command->icon_path = "icons/" + id + ".png";
    return command;
}

inline engine::Variant area_option(const std::string& id, const std::string& label,
                                   const std::string& description = "") {
    return CommandTargetOption::make_area(id, label, {140.0, 90.0}, description);
}

inline engine::Variant teammate_option(Player* teammate) {
    return CommandTargetOption::make_teammate(teammate);
}

// Settings and a data store on the menu fixture files, in a tree of their own.
struct MenuServices {
    MenuServices() {
        engine::Clock::reset(1000);
        engine::Node* root = tree.get_root();
        data = root->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/command_overlay");
        settings = root->make_child<GameSettings>();
    }

    // A player outside the tree: only his name and guts matter to the menus.
    static std::unique_ptr<Player> player(const std::string& name, double guts,
                                          const std::string& alias = "") {
        auto body = std::make_unique<Player>();
        body->fullname = name;
        body->alias_en = alias;
        body->spirit = guts;
        return body;
    }

    engine::SceneTree tree;
    DataLoader* data = nullptr;
    GameSettings* settings = nullptr;
};

}  // namespace game::testing
