/*
 * Checks how CardCommandPresenter turns a menu option into the card drawn for it: its titles,
 * style, guts cost and disabled state, and which cards of a long hand are in view. Plain rules are
 * called as static functions, while titles and whole card models need a presenter with a
 * MenuServices alive beside it, since they depend on language and card layouts. A model comes back
 * as a Dictionary that is read through the Card key constants.
 */
#include "game/scenes/command_mode/card_command_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_options.h"

namespace game {
namespace {

using testing::area_option;
using testing::command_option;
using testing::MenuServices;
using Card = CardCommandPresenter;

// The start is two before the highlighted card, held between 0 and the count less five. With 8
// cards, index 4 starts at 2 and index 7 stays at 3, so the last window is still full; with 5
// cards everything fits and the start is 0.
TEST(CardCommandPresenter, HandWindowCentresTheHighlight) {
    std::vector<int> starts;
    for (int selected = 0; selected < 8; ++selected)
        starts.push_back(CardCommandPresenter::get_window_start(8, selected));
    EXPECT_EQ(starts, (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3}));
    EXPECT_EQ(CardCommandPresenter::get_window_start(5, 4), 0);
}

TEST(CardCommandPresenter, GutsCostLevels) {
    // Upper bounds belong to the lower level: 6.0 is still level 1 and 6.5 is level 2, just as
    // 26.0 is 4 and 26.5 is 5. Only the free command here has level 0.
    const std::vector<std::pair<double, int>> cases = {{0.0, 0},  {6.0, 1},  {6.5, 2},
                                                       {12.5, 3}, {26.0, 4}, {26.5, 5}};
    for (const auto& [cost, level] : cases)
        EXPECT_EQ(Card::get_guts_cost_level(command_option("c", "C", cost)), level) << cost;
}

TEST(CardCommandPresenter, ShortTitles) {
    MenuServices services;
    CardCommandPresenter presenter;
    struct Case {
        engine::Variant command;
        std::string title;
        std::string expected;
    };
    // English titles lose spaces and hyphens, go to capitals and are cut to six letters, so Long
    // Ball becomes LONGBA. Two rows escape that rule: the perfect cut has its own abbreviation,
    // and the id lob takes its title from the layout, while lob_shot with the same text does not.
    const std::vector<Case> english = {
        {command_option("chip_in", "Chip-In"), "Chip-In", "CHIPIN"},
        {command_option("long_ball", "Long Ball"), "Long Ball", "LONGBA"},
        {command_option("lob_shot", "Lob"), "Lob", "LOB"},
        {command_option("special_perfect_cut", "Perfect Cut"), "Perfect Cut", "P.CUT"},
        // The card layout's own short title goes first.
        {command_option("lob", "Lob"), "Lob", "SCOOP"},
    };
    for (const Case& c : english)
        EXPECT_EQ(presenter.get_command_card_display_title(c.command, c.title), c.expected)
            << c.title;

    // The same presenter is used after the switch, so the language must be read at each call and
    // not kept from construction. The pass title stays whole, while lob again takes the short
    // title of its layout, now in Chinese.
    services.settings->set_language_code(GameSettings::LANGUAGE_ZH_CN);
    EXPECT_EQ(presenter.get_command_card_display_title(command_option("pass", "Pass"), "传球"),
              "传球");
    EXPECT_EQ(presenter.get_command_card_display_title(command_option("lob", "Lob"), "挑高球"),
              "挑");
}

TEST(CardCommandPresenter, PlayerShortTitles) {
    // With several words the last one is used, in its own case and cut to six letters; extra
    // spaces do not count. A single word goes to capitals, and its hyphen is dropped only when the
    // name is too long: the five characters of Bo-Li stay as they are. A blank name gives an empty
    // title.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Ray   Castellano ", "Castel"},
        {"Ana de Vries", "Vries"},
        {"Jean-Baptiste", "JEANBA"},
        {"Bo-Li", "BO-LI"},
        {"bo", "BO"},
        {"   ", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Card::get_player_short_title(name), expected) << name;
}

TEST(CardCommandPresenter, CommandCardFromItsLayoutAndDefaults) {
    MenuServices services;
    CardCommandPresenter presenter;
    auto player = MenuServices::player("P", 20.0);

    // The cost equals the player's 20 guts exactly, which is still enough. The layout's title,
    // icon and style replace what the option itself would give.
    const engine::Dictionary chip =
        presenter.build_card_model(command_option("chip", "Chip", 20.0), true, player.get());
    EXPECT_EQ(chip.get(Card::CARD_TITLE_KEY).as_string(), "card.chip");
    EXPECT_EQ(chip.get(Card::CARD_TITLE).as_string(), "Chip-In");
    EXPECT_EQ(chip.get(Card::CARD_DISPLAY_TITLE).as_string(), "CHIPIN");
    EXPECT_EQ(chip.get(Card::CARD_ICON_PATH).as_string(), "art/chip_icon.png");
    EXPECT_EQ(chip.get(Card::CARD_STYLE).as_string(), "keeper");
    EXPECT_EQ(chip.get(Card::CARD_PAYLOAD_TYPE).as_string(), "command");
    EXPECT_FALSE(chip.get(Card::CARD_DISABLED).as_bool());
    EXPECT_TRUE(chip.get(Card::CARD_SELECTED).as_bool());

    // Without a layout the card falls back to keys and paths built from the command id. The card
    // shows a whole cost of 20, yet it is disabled, because 20.5 is compared with the player's 20
    // before the fraction is dropped.
    const engine::Dictionary dear =
        presenter.build_card_model(command_option("dear", "Dear", 20.5), false, player.get());
    EXPECT_EQ(dear.get(Card::CARD_TITLE_KEY).as_string(), "command.dear");
    EXPECT_EQ(dear.get(Card::CARD_ICON_PATH).as_string(), "icons/dear.png");
    EXPECT_EQ(dear.get(Card::CARD_ART_PATH).as_string(), "");
    EXPECT_EQ(dear.get(Card::CARD_GUTS_COST).as_int(), 20);
    EXPECT_TRUE(dear.get(Card::CARD_DISABLED).as_bool());
    EXPECT_EQ(dear.get(Card::CARD_DISABLED_REASON).as_string(), "LOW GT");
    // With no player there are no guts to compare, so the card stays enabled.
    EXPECT_FALSE(presenter.build_card_model(command_option("dear", "Dear", 20.5), false, nullptr)
                     .get(Card::CARD_DISABLED)
                     .as_bool());
}

TEST(CardCommandPresenter, DefaultStyles) {
    struct Case {
        std::string phase;
        bool special;
        std::string style;
    };
    // The special flag outranks the phase: a special keeper command gets special_attack, and only
    // the two defence phases lead to special_defense.
    const std::vector<Case> cases = {
        {"attack", false, "basic_attack"},
        {"defense", false, "basic_defense"},
        {"keeper", false, "keeper"},
        {"aerial_attack", false, "aerial"},
        {"aerial_defense", false, "aerial_defense"},
        {"attack", true, "special_attack"},
        {"keeper", true, "special_attack"},
        {"defense", true, "special_defense"},
        {"aerial_defense", true, "special_defense"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Card::get_default_command_style(command_option("x", "X", 0, c.phase, c.special)),
                  c.style)
            << c.phase << (c.special ? " special" : "");
    // An empty option has no phase to go by and gets the plain style.
    EXPECT_EQ(Card::get_default_command_style(engine::Variant()), "basic");
}

TEST(CardCommandPresenter, TargetCardsAreNeverDisabledAndCostNothing) {
    MenuServices services;
    CardCommandPresenter presenter;
    // The acting player has no guts at all, so a target card that was checked for cost would come
    // out disabled.
    auto broke = MenuServices::player("Broke", 0.0);
    auto mate = MenuServices::player("Ana de Vries", 50.0);

    // The area's layout supplies both the short title and the description, so the fallback text
    // passed in must not appear.
    const engine::Dictionary forward = presenter.build_card_model(
        area_option("area:forward", "Forward", "fallback"), false, broke.get());
    EXPECT_EQ(forward.get(Card::CARD_DISPLAY_TITLE).as_string(), "FWD");
    EXPECT_EQ(forward.get(Card::CARD_TITLE_KEY).as_string(), "target.forward_area");
    EXPECT_EQ(forward.get(Card::CARD_DESCRIPTION).as_string(), "Run onto it.");
    EXPECT_EQ(forward.get(Card::CARD_STYLE).as_string(), "target");
    EXPECT_EQ(forward.get(Card::CARD_PAYLOAD_TYPE).as_string(), "target_option");
    EXPECT_FALSE(forward.get(Card::CARD_DISABLED).as_bool());
    EXPECT_EQ(forward.get(Card::CARD_GUTS_COST_LEVEL).as_int(), 0);

    // A teammate's card takes its title key from his full name and its display title from the
    // short-name rule. His guts play no part in the card.
    const engine::Variant mate_option = testing::teammate_option(mate.get());
    EXPECT_EQ(Card::get_target_kind(mate_option), "teammate");
    const engine::Dictionary card = presenter.build_card_model(mate_option, true, broke.get());
    EXPECT_EQ(card.get(Card::CARD_DISPLAY_TITLE).as_string(), "Vries");
    EXPECT_EQ(card.get(Card::CARD_TITLE_KEY).as_string(), "target.player.Ana de Vries");
    EXPECT_EQ(card.get(Card::CARD_ICON_PATH).as_string(), "art/mate.png");
    EXPECT_EQ(card.get(Card::CARD_STYLE).as_string(), "target_mate");
}

}  // namespace
}  // namespace game
