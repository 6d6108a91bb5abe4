#include "game/scenes/command_mode/command_menu_presenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "command_options.h"

namespace game {
namespace {

using testing::area_option;
using testing::command_option;
using testing::MenuServices;
using Row = CommandMenuPresenter;

engine::Array options(int count) {
    engine::Array list;
    for (int i = 0; i < count; ++i)
        list.push_back(command_option("c" + std::to_string(i), "Command " + std::to_string(i)));
    return list;
}

TEST(CommandMenuPresenter, ListWindowKeepsTheHighlightOnItsLastRow) {
    std::vector<int> starts;
    for (int selected = 0; selected < 7; ++selected)
        starts.push_back(CommandMenuPresenter::get_window_start(7, selected));
    EXPECT_EQ(starts, (std::vector<int>{0, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(CommandMenuPresenter::get_window_start(4, 3), 0);

    MenuServices services;
    CommandMenuPresenter presenter;
    const engine::Array rows = presenter.build_visible_rows(options(7), 5, nullptr);
    std::vector<int64_t> indices;
    for (const auto& row : rows)
        indices.push_back(row.as_dictionary().get(Row::ROW_INDEX).as_int());
    EXPECT_EQ(indices, (std::vector<int64_t>{2, 3, 4, 5}));
    EXPECT_TRUE(rows[3].as_dictionary().get(Row::ROW_SELECTED).as_bool());
    // A highlight beyond the list is held to its last option.
    EXPECT_EQ(presenter.build_visible_rows(options(3), 9, nullptr)[2].as_dictionary().get(
                  Row::ROW_SELECTED),
              engine::Variant(true));
    EXPECT_TRUE(presenter.build_visible_rows(engine::Array(), 0, nullptr).empty());
}

TEST(CommandMenuPresenter, CommandRowShowsPowerCostAndLowGutsOnlyWhenUnaffordable) {
    MenuServices services;
    CommandMenuPresenter presenter;
    auto tired = MenuServices::player("Tired", 12.0);
    const engine::Variant cheap = command_option("cheap", "Cheap", 12.0, "attack", false, 31.9);
    const engine::Variant dear = command_option("dear", "Dear", 12.5);

    const engine::Dictionary row =
        presenter.build_visible_rows(engine::Array{cheap, dear}, 0, tired.get())[0].as_dictionary();
    EXPECT_EQ(row.get(Row::ROW_DISPLAY_NAME).as_string(), "Cheap");
    EXPECT_EQ(row.get(Row::ROW_POWER_TEXT).as_string(), "PWR 31");
    EXPECT_EQ(row.get(Row::ROW_GUTS_TEXT).as_string(), "GT 12");
    EXPECT_EQ(row.get(Row::ROW_AVAILABILITY_TEXT).as_string(), "");
    EXPECT_EQ(row.get(Row::ROW_DESCRIPTION).as_string(), "Cheap help");

    EXPECT_EQ(presenter.get_availability_text(dear, tired.get()), "  LOW GT");
    EXPECT_EQ(presenter.get_description(dear, tired.get()), "Not enough Guts for Dear.");
    // Without a deciding player nothing counts as unaffordable.
    EXPECT_FALSE(CommandMenuPresenter::is_command_unavailable(nullptr, dear));
    EXPECT_EQ(presenter.get_description(dear, nullptr), "Dear help");
}

TEST(CommandMenuPresenter, TargetRowShowsOnlyItsName) {
    MenuServices services;
    CommandMenuPresenter presenter;
    auto broke = MenuServices::player("Broke", 0.0);
    const engine::Variant forward = area_option("area:forward", "Fwd fallback", "fallback help");
    const engine::Dictionary row =
        presenter.build_visible_rows(engine::Array{forward}, 0, broke.get())[0].as_dictionary();
    EXPECT_EQ(row.get(Row::ROW_DISPLAY_NAME).as_string(), "Forward Area");
    EXPECT_EQ(row.get(Row::ROW_DESCRIPTION).as_string(), "Run onto it.");
    for (const char* key :
         {Row::ROW_POWER_TEXT, Row::ROW_GUTS_TEXT, Row::ROW_AVAILABILITY_TEXT, Row::ROW_ICON_PATH})
        EXPECT_EQ(row.get(key).as_string(), "") << key;
    EXPECT_TRUE(row.get(Row::ROW_IS_TARGET_OPTION).as_bool());

    // Any other id maps to "target." + the id with dots; missing texts fall back to the option.
    const engine::Variant lane = area_option("area:shot_top", "Top Corner", "Upper lane.");
    EXPECT_EQ(presenter.get_target_display_name(lane), "Top Corner");
    EXPECT_EQ(presenter.get_target_description(lane), "Upper lane.");
}

TEST(CommandMenuPresenter, TeammateRowIsNamedAfterTheTeammateInTheLanguageShown) {
    MenuServices services;
    CommandMenuPresenter presenter;
    auto mate = MenuServices::player("长名字", 50.0, "Ray Castellano");
    const engine::Variant option = testing::teammate_option(mate.get());
    EXPECT_EQ(presenter.get_command_display_name(option), "Ray Castellano");
    services.settings->set_language_code(GameSettings::LANGUAGE_ZH_CN);
    EXPECT_EQ(presenter.get_command_display_name(option), "长名字");
}

}  // namespace
}  // namespace game
