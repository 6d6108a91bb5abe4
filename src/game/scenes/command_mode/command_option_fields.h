#pragma once
// CommandOptionFields: what the command menus read of one option on show. An option is a
// command (a CommandResource) or a target step's option (a CommandTargetOption: a teammate or
// an area of the field), which carries the display fields of a command and is marked
// `is_target_option`. The menus read both alike through this record, so neither presenter
// cares which it got.

#include <memory>
#include <string>

#include "engine/core/variant.h"

namespace game {

class CommandResource;
class Player;

struct CommandOptionFields {
    // False for nil or anything that is neither a command nor a target option.
    bool present = false;
    bool is_target_option = false;
    // The command itself; null for a target option.
    std::shared_ptr<CommandResource> command;
    std::string id;
    std::string display_name;
    std::string description;
    std::string icon_path;
    std::string phase;
    double power = 0.0;
    double guts_cost = 0.0;
    bool is_special = false;
    // The teammate of a teammate option; null for an area (or once he is gone).
    Player* target_player = nullptr;

    static CommandOptionFields read(const engine::Variant& option);
};

}  // namespace game
