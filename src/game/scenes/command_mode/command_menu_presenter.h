#pragma once
// CommandMenuPresenter: turns the options of a decision into the rows of the list menu: the
// window of rows around the highlight, and each row's name, power, cost, "LOW GT" mark and
// help text. Holds no state: every call takes the options, the highlight and the deciding
// player, and every text is looked up again, so a language switch shows at the next redraw.
//
// The titles and help texts of target options (teammates, areas) are the same in the card
// hand, so the card presenter asks this class for them.

#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class Player;
struct CommandOptionFields;

class CommandMenuPresenter : public engine::Resource {
public:
    static constexpr int DEFAULT_VISIBLE_CAPACITY = 4;

    // Keys of a row record.
    static constexpr const char* ROW_INDEX = "index";
    static constexpr const char* ROW_SELECTED = "selected";
    static constexpr const char* ROW_DISPLAY_NAME = "display_name";
    static constexpr const char* ROW_POWER_TEXT = "power_text";
    static constexpr const char* ROW_GUTS_TEXT = "guts_text";
    static constexpr const char* ROW_AVAILABILITY_TEXT = "availability_text";
    static constexpr const char* ROW_IS_TARGET_OPTION = "is_target_option";
    static constexpr const char* ROW_DESCRIPTION = "description";
    static constexpr const char* ROW_ICON_PATH = "icon_path";

    static constexpr const char* POWER_ABBREV_KEY = "ui.command.power_abbrev";
    static constexpr const char* POWER_ABBREV_FALLBACK = "PWR";
    static constexpr const char* GUTS_ABBREV_KEY = "ui.command.guts_abbrev";
    static constexpr const char* GUTS_ABBREV_FALLBACK = "GT";
    static constexpr const char* LOW_GUTS_KEY = "ui.low_guts";
    static constexpr const char* LOW_GUTS_FALLBACK = "LOW GT";
    static constexpr const char* NOT_ENOUGH_GUTS_KEY = "ui.command.not_enough_guts";
    static constexpr const char* NOT_ENOUGH_GUTS_FALLBACK = "Not enough Guts for %s.";

    engine::Array build_visible_rows(const engine::Array& commands, int selected_index,
                                     const Player* display_player,
                                     int visible_capacity = DEFAULT_VISIBLE_CAPACITY) const;
    static int get_window_start(int total_count, int selected_index,
                                int visible_capacity = DEFAULT_VISIBLE_CAPACITY);
    std::string get_selected_description(const engine::Array& commands, int selected_index,
                                         const Player* display_player) const;
    std::string get_selected_icon_path(const engine::Array& commands, int selected_index) const;

    std::string get_command_display_name(const engine::Variant& option) const;
    std::string get_power_text(const engine::Variant& option) const;
    std::string get_guts_text(const engine::Variant& option) const;
    std::string get_description(const engine::Variant& option, const Player* display_player) const;
    std::string get_icon_path(const engine::Variant& option) const;
    std::string get_availability_text(const engine::Variant& option,
                                      const Player* display_player) const;
    static bool is_command_unavailable(const Player* display_player, const engine::Variant& option);

    std::string get_target_display_name(const engine::Variant& option) const;
    std::string get_target_description(const engine::Variant& option) const;

    // Target texts shared with the card hand.
    static std::string target_title_key(const CommandOptionFields& option);
    static std::string target_title(const CommandOptionFields& option);
    static std::string target_description(const CommandOptionFields& option);
    static bool is_unaffordable(const Player* display_player, const CommandOptionFields& option);

    // `selected_index` held within the list; 0 for an empty list.
    static int clamp_index(int selected_index, size_t count);
};

}  // namespace game
