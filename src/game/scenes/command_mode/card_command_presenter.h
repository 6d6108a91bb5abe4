/*
 * Declares the card builder together with the string keys that form its contract with whoever
 * draws the cards. A card is a plain dictionary under the CARD_ keys, while the CONFIG_ keys read
 * the layout entries that feed it. A caller can get the visible hand in one call, or build all
 * cards once and cut windows from them. The selected mark is written while building, so a window
 * cut for a new index from old cards moves the view but leaves the mark where it was.
 */
#pragma once
// CardCommandPresenter: turns the options of a decision into the card records of the card
// hand: title and short title, art, icon, colour style, cost level, "LOW GT" mark, and the
// window of five cards around the highlight. Holds no state; reads the card layouts of the
// data store at every call.

#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class Player;
// A forward declaration is enough, as the private builders take the fields by reference; the full
// type is needed only in the source file.
struct CommandOptionFields;

class CardCommandPresenter : public engine::Resource {
public:
    static constexpr int DEFAULT_VISIBLE_CAPACITY = 5;
    // Counted in code points, not bytes, when a title is abbreviated.
    static constexpr size_t SHORT_TITLE_LENGTH = 6;

    // Keys of a card record.
    static constexpr const char* CARD_ID = "id";
    // Holds the option the card was built from, so a chosen card leads back to its command or
    // target.
    static constexpr const char* CARD_PAYLOAD = "payload";
    static constexpr const char* CARD_PAYLOAD_TYPE = "payload_type";
    static constexpr const char* CARD_TITLE_KEY = "title_key";
    static constexpr const char* CARD_TITLE = "title";
    // The short form for the card face; CARD_TITLE keeps the full wording.
    static constexpr const char* CARD_DISPLAY_TITLE = "display_title";
    static constexpr const char* CARD_DESCRIPTION = "description";
    static constexpr const char* CARD_ICON_PATH = "icon_path";
    static constexpr const char* CARD_ART_PATH = "card_art_path";
    static constexpr const char* CARD_STYLE = "style";
    static constexpr const char* CARD_GUTS_COST = "guts_cost";
    // A step from 0 to 5 derived from the exact cost, where 0 means free.
    static constexpr const char* CARD_GUTS_COST_LEVEL = "guts_cost_level";
    static constexpr const char* CARD_DISABLED = "disabled";
    // Empty unless CARD_DISABLED is true.
    static constexpr const char* CARD_DISABLED_REASON = "disabled_reason";
    static constexpr const char* CARD_SELECTED = "selected";
    static constexpr const char* CARD_IS_TARGET_OPTION = "is_target_option";
    // Set by build_card_models alone; a record taken straight from build_card_model lacks it.
    static constexpr const char* CARD_INDEX = "index";

    static constexpr const char* PAYLOAD_COMMAND = "command";
    static constexpr const char* PAYLOAD_TARGET_OPTION = "target_option";

    // Keys of a card layout entry.
    static constexpr const char* CONFIG_TITLE_KEY = "title_key";
    // Some CONFIG_ keys spell the same text as a CARD_ key, such as "style", but they belong to a
    // different dictionary, so changing one does not call for changing the other.
    static constexpr const char* CONFIG_SHORT_TITLE_KEY = "short_title_key";
    static constexpr const char* CONFIG_ICON = "icon";
    static constexpr const char* CONFIG_CARD_ART = "card_art";
    static constexpr const char* CONFIG_STYLE = "style";

    static constexpr const char* TARGET_KIND_TEAMMATE = "teammate";
    static constexpr const char* TARGET_KIND_AREA = "area";

    // Used when the option is absent; a present command without a layout style gets one from its
    // phase and special flag.
    static constexpr const char* STYLE_BASIC = "basic";
    static constexpr const char* STYLE_TARGET = "target";

    engine::Array build_card_models(const engine::Array& commands, int selected_index,
                                    const Player* display_player) const;
    engine::Array build_visible_cards(const engine::Array& commands, int selected_index,
                                      const Player* display_player,
                                      int visible_capacity = DEFAULT_VISIBLE_CAPACITY) const;
    // The window of already built cards around the highlight (the same records, not copies).
    static engine::Array window_of(const engine::Array& cards, int selected_index,
                                   int visible_capacity = DEFAULT_VISIBLE_CAPACITY);
    // Gives the index of the first visible card, or 0 when the whole list fits.
    static int get_window_start(int total_count, int selected_index,
                                int visible_capacity = DEFAULT_VISIBLE_CAPACITY);
    // Builds a single record; the caller decides whether it is the selected one. A null player is
    // passed on to the affordability check as it is.
    engine::Dictionary build_card_model(const engine::Variant& option, bool selected,
                                        const Player* display_player) const;

    std::string get_command_card_display_title(const engine::Variant& option,
                                               const std::string& title) const;
    std::string get_target_card_display_title(const engine::Variant& option,
                                              const std::string& title) const;
    static std::string get_player_short_title(const std::string& name);
    static std::string abbreviate_card_title(const std::string& title);

    static bool is_command_disabled(const engine::Variant& option, const Player* display_player);
    static int get_guts_cost_level(const engine::Variant& option);
    // Ignores the layout, so the card itself may carry a different style when its layout names
    // one.
    static std::string get_default_command_style(const engine::Variant& option);

    static std::string get_target_kind(const engine::Variant& option);
    static std::string get_target_title(const engine::Variant& option);
    static std::string get_target_title_key(const engine::Variant& option);
    static std::string get_target_description(const engine::Variant& option);

private:
    engine::Dictionary build_command_card(const engine::Variant& option,
                                          const CommandOptionFields& fields, bool selected,
                                          const Player* display_player) const;
    engine::Dictionary build_target_card(const engine::Variant& option,
                                         const CommandOptionFields& fields, bool selected) const;
};

}  // namespace game
