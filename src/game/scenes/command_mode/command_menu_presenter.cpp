/*
 * Turns the options of a command menu into the texts and flags a view shows, without drawing or
 * keeping any state of its own. build_visible_rows cuts a window around the highlighted option and
 * fills one dictionary per row through the text getters. Each getter reads the option through
 * CommandOptionFields, then treats it as a command, with power, cost and affordability, or as a
 * target, with just a title and description. Titles and descriptions prefer the data loader's
 * texts over those stored in the option.
 */
#include "game/scenes/command_mode/command_menu_presenter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/text_format.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_option_fields.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

// The restart and forward-run areas have titles of their own; every other target id maps to
// "target." + the id with ':' turned into '.'.
const std::map<std::string, std::string>& area_title_keys() {
    static const std::map<std::string, std::string> keys = {
        {"area:forward", "target.forward_area"},
        {"area:goal_kick_midfield", "target.midfield_launch"},
        {"area:goal_kick_forward", "target.forward_launch"},
        {"area:corner_near_post", "target.near_post_cross"},
        {"area:corner_penalty_spot", "target.penalty_spot_cross"},
    };
    return keys;
}

// The texts use %d, so values are cut toward zero: 12.9 shows as 12. Infinity and NaN become 0,
// because casting them to an integer is undefined.
int64_t whole(double value) {
    return std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
}

}  // namespace

// Pulls a stale highlight back into the list: index 7 of 3 options becomes 2, and -1 becomes 0. An
// empty list also gives 0, which is no valid index there, so callers test for emptiness before
// they use it.
int CommandMenuPresenter::clamp_index(int selected_index, size_t count) {
    if (count == 0) return 0;
    return std::clamp(selected_index, 0, static_cast<int>(count) - 1);
}

// Index of the first option shown. With 10 options and room for 4, highlight 2 gives 2 - 4 + 1 =
// -1, raised to 0; highlight 6 gives 3, showing 3 to 6; highlight 9 gives 6, the last full window.
int CommandMenuPresenter::get_window_start(int total_count, int selected_index,
                                           int visible_capacity) {
    // At least one row is always assumed, so a capacity of zero or less cannot push the highlight
    // out of the window.
    const int capacity = std::max(1, visible_capacity);
    if (total_count <= capacity) return 0;
    const int selected = std::clamp(selected_index, 0, total_count - 1);
    // Once the highlight leaves the first rows it rides on the last row of the window.
    return std::clamp(selected - capacity + 1, 0, total_count - capacity);
}

engine::Array CommandMenuPresenter::build_visible_rows(const engine::Array& commands,
                                                       int selected_index,
                                                       const Player* display_player,
                                                       int visible_capacity) const {
    engine::Array rows;
    if (commands.empty()) return rows;
    const int capacity = std::max(1, visible_capacity);
    const int count = static_cast<int>(commands.size());
    const int selected = clamp_index(selected_index, commands.size());
    const int start = get_window_start(count, selected, capacity);
    // The list may be shorter than the window: 3 options with room for 4 give start 0 and end 3.
    const int end = std::min(count, start + capacity);
    for (int index = start; index < end; ++index) {
        const engine::Variant& option = commands[static_cast<size_t>(index)];
        const CommandOptionFields fields = CommandOptionFields::read(option);
        engine::Dictionary row;
        // This is the position in the whole command list, not in the window, so it can be compared
        // with the selected index directly.
        row.set(ROW_INDEX, index);
        row.set(ROW_SELECTED, index == selected);
        row.set(ROW_DISPLAY_NAME, get_command_display_name(option));
        row.set(ROW_POWER_TEXT, get_power_text(option));
        row.set(ROW_GUTS_TEXT, get_guts_text(option));
        row.set(ROW_AVAILABILITY_TEXT, get_availability_text(option, display_player));
        row.set(ROW_IS_TARGET_OPTION, fields.is_target_option);
        row.set(ROW_DESCRIPTION, get_description(option, display_player));
        row.set(ROW_ICON_PATH, get_icon_path(option));
        rows.push_back(row);
    }
    return rows;
}

// Works on the full list rather than the window and clamps the index as the rows do, so the
// description belongs to the row shown as selected.
std::string CommandMenuPresenter::get_selected_description(const engine::Array& commands,
                                                           int selected_index,
                                                           const Player* display_player) const {
    if (commands.empty()) return "";
    return get_description(
        commands[static_cast<size_t>(clamp_index(selected_index, commands.size()))],
        display_player);
}

std::string CommandMenuPresenter::get_selected_icon_path(const engine::Array& commands,
                                                         int selected_index) const {
    if (commands.empty()) return "";
    return get_icon_path(
        commands[static_cast<size_t>(clamp_index(selected_index, commands.size()))]);
}

std::string CommandMenuPresenter::get_command_display_name(const engine::Variant& option) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (!fields.present) return "";
    if (fields.is_target_option) return target_title(fields);
    const DataLoader* data = DataLoader::instance();
    // An empty title stands for no loader, no command or no title found; the name stored in the
    // option is used in all three cases.
    const std::string title =
        data != nullptr && fields.command ? data->get_command_title(fields.command) : "";
    return title.empty() ? fields.display_name : title;
}

std::string CommandMenuPresenter::get_power_text(const engine::Variant& option) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    // Targets have no power or cost, so both texts stay empty for them.
    if (!fields.present || fields.is_target_option) return "";
    return engine::format_text(
        "%s %d", {DataLoader::localized(POWER_ABBREV_KEY, POWER_ABBREV_FALLBACK), whole(fields.power)});
}

std::string CommandMenuPresenter::get_guts_text(const engine::Variant& option) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (!fields.present || fields.is_target_option) return "";
    return engine::format_text(
        "%s %d", {DataLoader::localized(GUTS_ABBREV_KEY, GUTS_ABBREV_FALLBACK), whole(fields.guts_cost)});
}

std::string CommandMenuPresenter::get_availability_text(const engine::Variant& option,
                                                        const Player* display_player) const {
    if (!is_command_unavailable(display_player, option)) return "";
    // The two leading spaces are part of the text, so an option he can afford yields an empty
    // string with no gap left over.
    return "  " + DataLoader::localized(LOW_GUTS_KEY, LOW_GUTS_FALLBACK);
}

std::string CommandMenuPresenter::get_description(const engine::Variant& option,
                                                  const Player* display_player) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (!fields.present) return "";
    if (fields.is_target_option) return target_description(fields);
    // The warning takes the place of the normal description, so this test must come before the
    // lookup below. Targets have already returned above.
    if (is_unaffordable(display_player, fields)) {
        return engine::format_text(DataLoader::localized(NOT_ENOUGH_GUTS_KEY, NOT_ENOUGH_GUTS_FALLBACK),
                                   {get_command_display_name(option)});
    }
    const DataLoader* data = DataLoader::instance();
    if (data != nullptr && fields.command) return data->get_command_description(fields.command);
    return fields.description;
}

std::string CommandMenuPresenter::get_icon_path(const engine::Variant& option) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    return fields.is_target_option ? "" : fields.icon_path;
}

// Without a player to measure against, nothing counts as too dear. Targets and options without a
// command never do either.
bool CommandMenuPresenter::is_unaffordable(const Player* display_player,
                                           const CommandOptionFields& option) {
    if (display_player == nullptr || !option.present || option.is_target_option) return false;
    if (!option.command) return false;
    // Having exactly the cost is enough: with 20 spirit a command costing 20 is affordable, and
    // one costing 21 is not.
    return display_player->spirit < option.guts_cost;
}

bool CommandMenuPresenter::is_command_unavailable(const Player* display_player,
                                                  const engine::Variant& option) {
    // Cost is the only thing weighed here; a command blocked for another reason is not reported as
    // unavailable.
    return is_unaffordable(display_player, CommandOptionFields::read(option));
}

std::string CommandMenuPresenter::get_target_display_name(const engine::Variant& option) const {
    return target_title(CommandOptionFields::read(option));
}

std::string CommandMenuPresenter::get_target_description(const engine::Variant& option) const {
    return target_description(CommandOptionFields::read(option));
}

// The table is asked first, then the general rule: "area:forward" gives "target.forward_area" from
// the table, while an id such as "area:left" would give "target.area.left". Every colon is
// replaced, not just the first.
std::string CommandMenuPresenter::target_title_key(const CommandOptionFields& option) {
    const auto& keys = area_title_keys();
    if (auto it = keys.find(option.id); it != keys.end()) return it->second;
    std::string id = option.id;
    std::replace(id.begin(), id.end(), ':', '.');
    return "target." + id;
}

std::string CommandMenuPresenter::target_title(const CommandOptionFields& option) {
    if (!option.present) return "";
    // A target that is a player shows his own name and needs no text key; the keys are for areas
    // and other targets without a player.
    if (option.target_player != nullptr) return option.target_player->get_display_name();
    return DataLoader::localized(target_title_key(option), option.display_name);
}

std::string CommandMenuPresenter::target_description(const CommandOptionFields& option) {
    if (!option.present) return "";
    // The key is the title key plus a suffix, so "area:forward" looks up
    // "target.forward_area.description". Changing a title key therefore moves the description key
    // too. A player target also goes this way, although its title does not.
    return DataLoader::localized(target_title_key(option) + ".description", option.description);
}

}  // namespace game
