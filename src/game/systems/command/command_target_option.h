#pragma once
// CommandTargetOption: one choice of a target step (a teammate to pass to, or an area of the
// field or of the goal mouth to aim at). It carries the display fields of a command, so the
// menus, cards and previews show it as they show a command and tell the two apart by
// `is_target_option`. Made anew for each menu and owned by that menu's option list.

#include <memory>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace game {

class Player;

class CommandTargetOption : public engine::Resource {
public:
    static constexpr const char* TEAMMATE_ID_PREFIX = "player:";
    static constexpr const char* AREA_ID_PREFIX = "area:";
    static constexpr const char* TEAMMATE_DESCRIPTION_KEY = "ui.target.teammate_description";
    static constexpr const char* TEAMMATE_DESCRIPTION_FALLBACK = "Send the route to %s.";

    // Sets the option up for a pass to `teammate`; nothing but the record for none.
    CommandTargetOption& setup_teammate(Player* teammate);
    CommandTargetOption& setup_area(const std::string& area_id, const std::string& label,
                                    engine::Vector2 point, const std::string& area_description);

    static std::shared_ptr<CommandTargetOption> make_teammate(Player* teammate);
    static std::shared_ptr<CommandTargetOption> make_area(const std::string& area_id,
                                                          const std::string& label,
                                                          engine::Vector2 point,
                                                          const std::string& area_description);

    std::string id;
    std::string display_name;
    bool is_target_option = true;
    double power = 0.0;
    // Zero, so a target never looks unaffordable.
    double guts_cost = 0.0;
    std::string description;
    std::string icon_path;
    engine::ObjectRef<Player> target_player;
    engine::Vector2 target_position;
    bool has_target_position = false;
};

}  // namespace game
