/*
 * Flattens one menu option into a plain record: the variant is tried as a command first, then as a
 * target option, and a variant that is neither comes back with `present` false and the other
 * fields at their defaults.
 */
#include "game/scenes/command_mode/command_option_fields.h"

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/systems/command/command_target_option.h"

namespace game {

CommandOptionFields CommandOptionFields::read(const engine::Variant& option) {
    CommandOptionFields fields;
    if (auto command = option.as_resource<CommandResource>()) {
        fields.present = true;
        fields.id = command->id;
        fields.display_name = command->display_name;
        fields.description = command->description;
        fields.icon_path = command->icon_path;
        fields.phase = command->phase;
        fields.power = command->power;
        fields.guts_cost = command->guts_cost;
        fields.is_special = command->is_special;
        // Moved last, because the lines above still read through this pointer.
        fields.command = std::move(command);
        return fields;
    }
    const auto target = option.as_resource<CommandTargetOption>();
    if (!target) return fields;
    // A target option leaves `phase` empty, `is_special` false and `command` null.
    fields.present = true;
    fields.is_target_option = target->is_target_option;
    fields.id = target->id;
    fields.display_name = target->display_name;
    fields.description = target->description;
    fields.icon_path = target->icon_path;
    fields.power = target->power;
    fields.guts_cost = target->guts_cost;
    // A raw pointer that does not keep the player alive.
    fields.target_player = target->target_player.get();
    return fields;
}

}  // namespace game
