/*
 * Fills target options for the two kinds of target, a teammate or a point on the field. The make
 * functions create a shared option and pass it through the matching setup function, which returns
 * the option itself so that calls can be chained.
 */
#include "game/systems/command/command_target_option.h"

#include "engine/core/text_format.h"
#include "game/scenes/characters/player.h"
#include "game/utils/data_loader.h"

namespace game {

CommandTargetOption& CommandTargetOption::setup_teammate(Player* teammate) {
    if (teammate == nullptr) return *this;
    target_player = teammate;
    // The id is built from the full name, while the texts shown use the display name.
    id = std::string(TEAMMATE_ID_PREFIX) + teammate->fullname;
    display_name = teammate->get_display_name();
    // Without a loader the built-in English pattern is used.
    const DataLoader* data = DataLoader::instance();
    const std::string pattern =
        data != nullptr
            ? data->get_localized_text(TEAMMATE_DESCRIPTION_KEY, TEAMMATE_DESCRIPTION_FALLBACK)
            : std::string(TEAMMATE_DESCRIPTION_FALLBACK);
    description = engine::format_text(pattern, {engine::Variant(display_name)});
    return *this;
}

CommandTargetOption& CommandTargetOption::setup_area(const std::string& area_id,
                                                     const std::string& label,
                                                     engine::Vector2 point,
                                                     const std::string& area_description) {
    // Taken as given; no area prefix is added here.
    id = area_id;
    display_name = label;
    target_position = point;
    // Tells a real target at the origin from a position that was not set.
    has_target_position = true;
    description = area_description;
    return *this;
}

std::shared_ptr<CommandTargetOption> CommandTargetOption::make_teammate(Player* teammate) {
    auto option = std::make_shared<CommandTargetOption>();
    // Given no teammate, the caller still receives an option, with an empty id.
    option->setup_teammate(teammate);
    return option;
}

std::shared_ptr<CommandTargetOption> CommandTargetOption::make_area(
    const std::string& area_id, const std::string& label, engine::Vector2 point,
    const std::string& area_description) {
    auto option = std::make_shared<CommandTargetOption>();
    option->setup_area(area_id, label, point, area_description);
    return option;
}

}  // namespace game
