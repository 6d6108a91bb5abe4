/*
 * Turns command and target options into dictionaries that a card view can draw, then cuts the run
 * of cards around the highlighted one. Each option is read once into CommandOptionFields, and its
 * target flag decides whether the command or the target builder fills the record; both write the
 * same keys. Layout entries from the data loader override icon, style and title key, with
 * fallbacks worked out from the fields. Nothing is kept between calls except two constant title
 * tables, so language and layout are looked up anew for every card. The public static helpers take
 * a raw option and read it again, while the builders share the fields already read.
 */
#include "game/scenes/command_mode/card_command_presenter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/utf8.h"
#include "game/resources/command_resource.h"
#include "game/resources/entry_reader.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/command_mode/command_option_fields.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {

namespace {

// Short card titles of the shipped commands and restart areas, in English; a card layout's own
// short title key goes first.
const std::map<std::string, std::string>& command_short_titles() {
    // Built once on first use and returned by reference, so lookups copy nothing and the iterators
    // found stay valid. These texts are shown as they stand, without passing through
    // abbreviate_card_title, so an entry has to fit SHORT_TITLE_LENGTH by itself; the longest here
    // have six characters.
    static const std::map<std::string, std::string> titles = {
        {"pass", "PASS"},
        {"shoot", "SHOOT"},
        {"one_two", "1-2"},
        {"dribble", "DRIB"},
        {"tackle", "TACKLE"},
        {"intercept", "CUT"},
        {"charge", "CHARGE"},
        {"keeper_catch", "CATCH"},
        {"keeper_punch", "PUNCH"},
        {"keeper_dive", "DIVE"},
        {"header", "HEAD"},
        {"volley", "VOLLEY"},
        {"chest_control", "CHEST"},
        {"air_intercept", "AIR"},
        {"jump_block", "BLOCK"},
        {"special_tiger_shot", "TIGER"},
        {"special_eagle_shot", "EAGLE"},
        {"special_genius_dribble", "GENIUS"},
        {"special_burst_dribble", "BURST"},
        {"special_scissor_tackle", "SCISSR"},
        {"special_power_charge", "POWER"},
        {"special_perfect_cut", "P.CUT"},
        {"special_tiger_header", "T.HEAD"},
        {"special_genius_volley", "G.VOL"},
        {"special_overhead_kick", "OVRHD"},
        {"special_route_one", "ROUTE"},
        {"special_la_pausa", "PAUSA"},
        {"special_iron_wall_block", "WALL"},
        {"special_drive_pass", "DRIVE"},
        {"special_miracle_save", "SAVE+"},
        {"special_sliding_block", "SLIDE"},
    };
    return titles;
}

const std::map<std::string, std::string>& area_short_titles() {
    // Keyed by the full option id, including the "area:" prefix. An area without an entry falls
    // back to an abbreviation of its title.
    static const std::map<std::string, std::string> titles = {
        {"area:forward", "FWD"},
        {"area:goal_kick_midfield", "MID"},
        {"area:goal_kick_forward", "LONG"},
        {"area:corner_near_post", "NEAR"},
        {"area:corner_penalty_spot", "SPOT"},
    };
    return titles;
}

bool is_chinese() {
    const GameSettings* settings = GameSettings::instance();
    // Without a settings instance the answer is false, so titles take the English short forms.
    return settings != nullptr && settings->get_language_code() == GameSettings::LANGUAGE_ZH_CN;
}

// A text entry of a card layout; empty when absent or not a text.
std::string config_text(const engine::Dictionary& config, const char* key) {
    return config.get(key).as_string();
}

bool is_blank(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The rules below take the option as read once: a card asks several of them.

int guts_cost_level(const CommandOptionFields& fields) {
    // Target options cost nothing, so they share level 0 with absent options.
    if (!fields.present || fields.is_target_option) return 0;
    const double cost = fields.guts_cost;
    // Written as a negated comparison so that NaN also lands on level 0; with cost <= 0.0 it would
    // fail every test below and come out as 5.
    if (!(cost > 0.0)) return 0;
    // Upper bounds belong to the lower level: a cost of 12 gives level 2, 12.5 gives level 3, and
    // anything above 26 gives 5.
    if (cost <= 6.0) return 1;
    if (cost <= 12.0) return 2;
    if (cost <= 18.0) return 3;
    if (cost <= 26.0) return 4;
    return 5;
}

std::string default_command_style(const CommandOptionFields& fields) {
    if (!fields.present) return CardCommandPresenter::STYLE_BASIC;
    const std::string& phase = fields.phase;
    // Tested before the phases, so a special command gets one of the two special styles whatever
    // its phase; the keeper and aerial styles are left to ordinary commands.
    if (fields.is_special) {
        return phase == CommandResource::PHASE_DEFENSE ||
                       phase == CommandResource::PHASE_AERIAL_DEFENSE
                   ? "special_defense"
                   : "special_attack";
    }
    if (phase == CommandResource::PHASE_KEEPER) return "keeper";
    if (phase == CommandResource::PHASE_DEFENSE) return "basic_defense";
    if (phase == CommandResource::PHASE_AERIAL_ATTACK) return "aerial";
    if (phase == CommandResource::PHASE_AERIAL_DEFENSE) return "aerial_defense";
    // Catches the attack phase and any phase not named above, so an unknown phase still gets a
    // style.
    return "basic_attack";
}

// `config`: the command's card layout as the data store holds it.
std::string command_card_display_title(const CommandOptionFields& fields,
                                       const engine::Dictionary& config, const std::string& title) {
    // Sources are tried from the most specific to the most general: the layout's short title, the
    // full title in Chinese, the built-in table, then an abbreviation. Moving the Chinese check to
    // the front would hide short titles that a layout supplies for that language.
    if (!fields.present) return "";
    if (const DataLoader* data = DataLoader::instance()) {
        const std::string short_key =
            config_text(config, CardCommandPresenter::CONFIG_SHORT_TITLE_KEY);
        if (!short_key.empty()) {
            std::string short_title = data->get_localized_text(short_key, "");
            // An empty text counts as no short title, so a key without a translation does not
            // leave the card blank.
            if (!short_title.empty()) return short_title;
        }
    }
    // Chinese titles are short enough as they stand.
    if (is_chinese()) return title;
    const auto& titles = command_short_titles();
    if (auto it = titles.find(fields.id); it != titles.end()) return it->second;
    return CardCommandPresenter::abbreviate_card_title(title);
}

engine::Dictionary command_card_config(const std::string& id) {
    const DataLoader* data = DataLoader::instance();
    // Without a data loader an empty layout comes back; its texts all read as empty, which makes
    // the builders use their fallbacks.
    return data != nullptr ? data->view_command_card_config(id) : engine::Dictionary();
}

}  // namespace

int CardCommandPresenter::get_window_start(int total_count, int selected_index,
                                           int visible_capacity) {
    // A capacity of zero or less is treated as one, so the highlighted card has a place to appear.
    const int capacity = std::max(1, visible_capacity);
    if (total_count <= capacity) return 0;
    // The early return above guarantees total_count > capacity >= 1 here, which both clamps need:
    // std::clamp is undefined when its lower bound exceeds the upper one.
    const int selected = std::clamp(selected_index, 0, total_count - 1);
    // The highlighted card sits in the middle of the hand wherever the list allows.
    return std::clamp(selected - capacity / 2, 0, total_count - capacity);
}

engine::Array CardCommandPresenter::build_card_models(const engine::Array& commands,
                                                      int selected_index,
                                                      const Player* display_player) const {
    engine::Array cards;
    if (commands.empty()) return cards;
    // Clamped before the loop, after the empty list has been ruled out, so that an index out of
    // range still marks a card as selected.
    const int selected = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    for (size_t index = 0; index < commands.size(); ++index) {
        engine::Dictionary card =
            build_card_model(commands[index], static_cast<int>(index) == selected, display_player);
        // This is the position in the whole command list, not in the visible window. A hand
        // starting at 2 therefore has index 2 on its first card, which lets a card be matched back
        // to its command.
        card.set(CARD_INDEX, static_cast<int64_t>(index));
        cards.push_back(card);
    }
    return cards;
}

engine::Array CardCommandPresenter::build_visible_cards(const engine::Array& commands,
                                                        int selected_index,
                                                        const Player* display_player,
                                                        int visible_capacity) const {
    // Records are built for the whole list first and windowed afterwards, so the cards keep their
    // full-list index; cards outside the window cost a build too.
    return window_of(build_card_models(commands, selected_index, display_player), selected_index,
                     visible_capacity);
}

engine::Array CardCommandPresenter::window_of(const engine::Array& cards, int selected_index,
                                              int visible_capacity) {
    engine::Array visible;
    if (cards.empty()) return visible;
    const int count = static_cast<int>(cards.size());
    const int capacity = std::max(1, visible_capacity);
    // The index is clamped in the same way as in build_card_models, so the window surrounds the
    // card that was marked selected from the same index.
    const int start = get_window_start(
        count, CommandMenuPresenter::clamp_index(selected_index, cards.size()), capacity);
    // Guards lists shorter than the capacity: 3 cards with room for 5 give start 0 and end 3.
    const int end = std::min(count, start + capacity);
    for (int index = start; index < end; ++index)
        visible.push_back(cards[static_cast<size_t>(index)]);
    return visible;
}

engine::Dictionary CardCommandPresenter::build_card_model(const engine::Variant& option,
                                                          bool selected,
                                                          const Player* display_player) const {
    // The fields are read here once and handed down, along with the raw option, which the record
    // carries as its payload.
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (fields.is_target_option) return build_target_card(option, fields, selected);
    return build_command_card(option, fields, selected, display_player);
}

// Fills a command record. Layout values win where they are not empty; otherwise the fields or the
// default style step in. The display player matters only for the disabled mark and its reason.
engine::Dictionary CardCommandPresenter::build_command_card(const engine::Variant& option,
                                                            const CommandOptionFields& fields,
                                                            bool selected,
                                                            const Player* display_player) const {
    const DataLoader* data = DataLoader::instance();
    const engine::Dictionary config = command_card_config(fields.id);
    const std::string config_title_key = config_text(config, CONFIG_TITLE_KEY);
    // The loader's title needs a command resource. An option without one, or a run without a
    // loader, shows the display name it carries.
    std::string title = data != nullptr && fields.command ? data->get_command_title(fields.command)
                                                          : fields.display_name;
    const std::string config_icon = config_text(config, CONFIG_ICON);
    const std::string config_style = config_text(config, CONFIG_STYLE);
    const bool disabled = CommandMenuPresenter::is_unaffordable(display_player, fields);

    engine::Dictionary card;
    card.set(CARD_ID, fields.id);
    card.set(CARD_PAYLOAD, option);
    card.set(CARD_PAYLOAD_TYPE, PAYLOAD_COMMAND);
    // The key is stored beside the title but not used to make it. Without a layout key, the id
    // "pass" yields "command.pass".
    card.set(CARD_TITLE_KEY, config_title_key.empty() ? "command." + fields.id : config_title_key);
    card.set(CARD_TITLE, title);
    card.set(CARD_DISPLAY_TITLE, command_card_display_title(fields, config, title));
    card.set(CARD_DESCRIPTION, data != nullptr && fields.command
                                   ? data->get_command_description(fields.command)
                                   : fields.description);
    card.set(CARD_ICON_PATH, config_icon.empty() ? fields.icon_path : config_icon);
    card.set(CARD_ART_PATH, config_text(config, CONFIG_CARD_ART));
    card.set(CARD_STYLE, config_style.empty() ? default_command_style(fields) : config_style);
    // The printed cost drops its fraction, while the level is taken from the exact cost: 6.5
    // prints 6 but has level 2. Infinity and NaN become 0 first, because converting them to an
    // integer is undefined behaviour.
    card.set(CARD_GUTS_COST, std::isfinite(fields.guts_cost)
                                 ? static_cast<int64_t>(std::trunc(fields.guts_cost))
                                 : int64_t{0});
    card.set(CARD_GUTS_COST_LEVEL, guts_cost_level(fields));
    card.set(CARD_DISABLED, disabled);
    // Filled only on a disabled card; otherwise the empty text keeps the key present.
    card.set(CARD_DISABLED_REASON,
             disabled ? DataLoader::localized(CommandMenuPresenter::LOW_GUTS_KEY,
                                              CommandMenuPresenter::LOW_GUTS_FALLBACK)
                      : std::string());
    card.set(CARD_SELECTED, selected);
    card.set(CARD_IS_TARGET_OPTION, false);
    return card;
}

engine::Dictionary CardCommandPresenter::build_target_card(const engine::Variant& option,
                                                           const CommandOptionFields& fields,
                                                           bool selected) const {
    const DataLoader* data = DataLoader::instance();
    // Layouts for targets are stored per kind, teammate or area, and not per option id, so all
    // teammates share one layout and all areas another.
    const engine::Dictionary config = data != nullptr
                                          ? data->get_target_card_config(get_target_kind(option))
                                          : engine::Dictionary();
    const std::string title = CommandMenuPresenter::target_title(fields);
    const std::string config_icon = config_text(config, CONFIG_ICON);
    const std::string config_style = config_text(config, CONFIG_STYLE);

    engine::Dictionary card;
    card.set(CARD_ID, fields.id);
    card.set(CARD_PAYLOAD, option);
    card.set(CARD_PAYLOAD_TYPE, PAYLOAD_TARGET_OPTION);
    card.set(CARD_TITLE_KEY, CommandMenuPresenter::target_title_key(fields));
    card.set(CARD_TITLE, title);
    card.set(CARD_DISPLAY_TITLE, get_target_card_display_title(option, title));
    card.set(CARD_DESCRIPTION, CommandMenuPresenter::target_description(fields));
    card.set(CARD_ICON_PATH, config_icon.empty() ? fields.icon_path : config_icon);
    card.set(CARD_ART_PATH, config_text(config, CONFIG_CARD_ART));
    card.set(CARD_STYLE, config_style.empty() ? std::string(STYLE_TARGET) : config_style);
    // Choosing a target costs nothing and cannot be disabled, but the keys are still written so
    // that a reader can treat both card types alike.
    card.set(CARD_GUTS_COST, int64_t{0});
    card.set(CARD_GUTS_COST_LEVEL, 0);
    card.set(CARD_DISABLED, false);
    card.set(CARD_DISABLED_REASON, std::string());
    card.set(CARD_SELECTED, selected);
    card.set(CARD_IS_TARGET_OPTION, true);
    return card;
}

std::string CardCommandPresenter::get_command_card_display_title(const engine::Variant& option,
                                                                 const std::string& title) const {
    // Entry point for callers holding a raw option. The card builder calls the helper below
    // directly, since it already has the fields and the layout.
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (!fields.present) return "";
    return command_card_display_title(fields, command_card_config(fields.id), title);
}

std::string CardCommandPresenter::get_target_card_display_title(const engine::Variant& option,
                                                                const std::string& title) const {
    const CommandOptionFields fields = CommandOptionFields::read(option);
    if (!fields.present) return "";
    // Tested before the language, so a teammate's name is shortened in Chinese too, while area
    // titles stay whole there.
    if (fields.target_player != nullptr)
        return get_player_short_title(fields.target_player->get_display_name());
    if (is_chinese()) return title;
    const auto& titles = area_short_titles();
    if (auto it = titles.find(fields.id); it != titles.end()) return it->second;
    return abbreviate_card_title(title);
}

std::string CardCommandPresenter::abbreviate_card_title(const std::string& title) {
    const std::string upper = engine::utf8::to_upper_ascii(entry_reader::trim(title));
    // A title that fits is returned with its blanks and hyphens: "Go Up" becomes "GO UP". They are
    // dropped only when room is short.
    if (engine::utf8::length(upper) <= SHORT_TITLE_LENGTH) return upper;
    std::vector<uint32_t> packed;
    // Works on code points rather than bytes, so the cut cannot split a multi-byte character.
    // "One-Two" has 7 and packs to "ONETWO"; "Long Shot" packs to "LONGSHOT" and is cut to
    // "LONGSH".
    for (uint32_t c : engine::utf8::decode(upper)) {
        if (!is_blank(c) && c != '-') packed.push_back(c);
    }
    if (packed.size() > SHORT_TITLE_LENGTH) packed.resize(SHORT_TITLE_LENGTH);
    return engine::utf8::encode(packed);
}

std::string CardCommandPresenter::get_player_short_title(const std::string& name) {
    const std::string trimmed = entry_reader::trim(name);
    if (trimmed.empty()) return "";
    std::vector<std::string> parts;
    std::istringstream words(trimmed);
    for (std::string word; words >> word;) parts.push_back(word);
    // With several words the last one stands for the player, cut to length but not put in capitals
    // here. A single word goes through abbreviate_card_title instead and is upper-cased.
    if (parts.size() >= 2) return engine::utf8::truncate(parts.back(), SHORT_TITLE_LENGTH);
    return abbreviate_card_title(trimmed);
}

bool CardCommandPresenter::is_command_disabled(const engine::Variant& option,
                                               const Player* display_player) {
    // Takes the raw option and leaves the verdict to the menu presenter, so the cards keep no cost
    // rule of their own.
    return CommandMenuPresenter::is_command_unavailable(display_player, option);
}

int CardCommandPresenter::get_guts_cost_level(const engine::Variant& option) {
    return guts_cost_level(CommandOptionFields::read(option));
}

std::string CardCommandPresenter::get_default_command_style(const engine::Variant& option) {
    return default_command_style(CommandOptionFields::read(option));
}

std::string CardCommandPresenter::get_target_kind(const engine::Variant& option) {
    // An option without a target player counts as an area, even when the option itself is absent.
    // The result selects the layout in build_target_card.
    return CommandOptionFields::read(option).target_player != nullptr ? TARGET_KIND_TEAMMATE
                                                                      : TARGET_KIND_AREA;
}

std::string CardCommandPresenter::get_target_title(const engine::Variant& option) {
    // Title, key and description of a target come from the menu presenter, the same source
    // build_target_card uses, so cards and these helpers agree on the wording.
    return CommandMenuPresenter::target_title(CommandOptionFields::read(option));
}

std::string CardCommandPresenter::get_target_title_key(const engine::Variant& option) {
    return CommandMenuPresenter::target_title_key(CommandOptionFields::read(option));
}

std::string CardCommandPresenter::get_target_description(const engine::Variant& option) {
    return CommandMenuPresenter::target_description(CommandOptionFields::read(option));
}

}  // namespace game
