/*
 * Tests the overlay's list looks, pixel and clear: scrolling, keys, hint and countdown, header,
 * and marks for low guts. The fixture turns the card menu off before the first show(), because the
 * look is fixed when the menu opens. Tests then move the highlight directly or by key actions and
 * compare label texts and the field's records of choices, changes, cancels and sounds. A step()
 * after show() is needed before keys count.
 */
#include "game/scenes/command_mode/command_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/label.h"
#include "overlay_field.h"

namespace game {
namespace {

using Field = testing::OverlayField;

class CommandOverlayList : public ::testing::Test {
protected:
    void SetUp() override {
        field.settings->set_card_command_menu_enabled(false);
        field.settings->set_pixel_command_menu_enabled(true);
    }

    // The row slots outlive a single menu, so hidden ones are passed over; a menu of two commands
    // gives two names.
    std::vector<std::string> shown_names() const {
        std::vector<std::string> names;
        for (const auto& slot : field.overlay->row_slots)
            if (slot.root->is_visible()) names.push_back(slot.name->get_text());
        return names;
    }

    Field field;
};

TEST_F(CommandOverlayList, ScrollsAWindowOfFourRows) {
    field.show(Field::commands(7));
    CommandOverlay& overlay = *field.overlay;
    EXPECT_EQ(overlay.get_visual_mode(), "pixel");
    EXPECT_EQ(overlay.scroll_label->get_text(), "1-4/7");
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Cmd 0", "Cmd 1", "Cmd 2", "Cmd 3"}));
    EXPECT_EQ(overlay.row_slots[0].marker->get_text(), ">");

    // The window moves only as far as it must: with index 5 in the last of four rows it starts at
    // 5 - 3 = 2. The label counts from 1, hence 3-6 of 7.
    overlay.move_selection(5);
    EXPECT_EQ(overlay.scroll_label->get_text(), "3-6/7");
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Cmd 2", "Cmd 3", "Cmd 4", "Cmd 5"}));
    EXPECT_EQ(overlay.row_slots[3].marker->get_text(), ">");
    EXPECT_EQ(overlay.row_slots[0].marker->get_text(), "");
    EXPECT_EQ(field.changes, (std::vector<int>{5}));

    field.show(Field::commands(4));
    // Four commands fill the window exactly, so there is nothing to scroll and no range to show.
    EXPECT_EQ(overlay.scroll_label->get_text(), "");
    field.show(Field::commands(2));
    EXPECT_EQ(shown_names().size(), 2u);
}

TEST_F(CommandOverlayList, MovingPastAnEndStaysWithASoundButNoChange) {
    field.show(Field::commands(3));
    field.overlay->move_selection(-1);
    EXPECT_EQ(field.overlay->selected_index, 0);
    EXPECT_EQ(field.sound_paths(), (std::vector<std::string>{Field::NAV}));
    EXPECT_TRUE(field.changes.empty());
    // 0 + 9 is held at the last index, 2. It is reported as one change, not as one for each row
    // passed.
    field.overlay->move_selection(9);
    EXPECT_EQ(field.overlay->selected_index, 2);
    EXPECT_EQ(field.changes, (std::vector<int>{2}));
}

TEST_F(CommandOverlayList, KeysMoveConfirmAndCancelButNotInTheOpeningFrame) {
    // The shoot press that opened the menu is still "just pressed" in the frame after.
    engine::Input::singleton().action_press("p1_shoot");
    field.show(Field::commands(3));
    field.step();
    engine::Input::singleton().action_release("p1_shoot");
    EXPECT_TRUE(field.selected.empty());

    field.tap_action("p1_down");
    field.tap_action("p1_left");  // nothing in the list
    EXPECT_EQ(field.overlay->selected_index, 1);
    field.tap_action("p1_shoot");
    ASSERT_EQ(field.selected.size(), 1u);
    EXPECT_EQ(field.selected_id(), "c1");
    // Confirming does not close the overlay, so the pass key can still cancel here.
    field.tap_action("p1_pass");
    EXPECT_EQ(field.cancels, 1);
}

TEST_F(CommandOverlayList, WithoutCancelThePassKeyDoesNothing) {
    field.show(Field::commands(2), /*can_cancel=*/false);
    // The hint names only keys that work, so the cancel part is gone.
    EXPECT_EQ(field.overlay->hint_label->get_text(), "W/S  J ok");
    field.step();
    field.tap_action("p1_pass");
    EXPECT_EQ(field.cancels, 0);
    EXPECT_TRUE(field.sound_paths().empty());
}

TEST_F(CommandOverlayList, CountdownStopsAtZeroAndGoesWithTheDeadline) {
    const int64_t deadline = engine::Clock::ticks_msec() + 2600;
    field.show(Field::commands(2), true, deadline);
    EXPECT_EQ(field.overlay->hint_label->get_text(), "W/S  J ok  K cancel  AUTO 2.6s");
    // Half a second past the deadline the rest would be -0.5 s; the hint shows 0.0 instead. The
    // overlay itself chooses nothing when time is up.
    engine::Clock::reset(deadline + 500);
    field.step();
    EXPECT_EQ(field.overlay->hint_label->get_text(), "W/S  J ok  K cancel  AUTO 0.0s");
    // Taking the deadline away changes the hint at once, without a frame in between.
    field.overlay->set_decision_deadline(0);
    EXPECT_EQ(field.overlay->hint_label->get_text(), "W/S  J ok  K cancel");

    // The clear list has no hint and no countdown.
    field.settings->set_pixel_command_menu_enabled(false);
    field.show(Field::commands(2), true, engine::Clock::ticks_msec() + 2600);
    EXPECT_EQ(field.overlay->get_visual_mode(), "clear");
    EXPECT_EQ(field.overlay->hint_label->get_text(), "");
}

TEST_F(CommandOverlayList, HeaderShowsNameAndWholeGuts) {
    field.show(Field::commands(1));
    EXPECT_EQ(field.overlay->title_label->get_text(), "Choose");
    EXPECT_EQ(field.overlay->player_label->get_text(), "Decider");
    EXPECT_EQ(field.overlay->guts_label->get_text(), "GT 37/100");
    // A null player is allowed: name and guts are emptied, so nothing of the player before him
    // stays.
    field.overlay->show_commands("Choose", nullptr, Field::commands(1), ControlScheme::P1);
    EXPECT_EQ(field.overlay->player_label->get_text(), "");
    EXPECT_EQ(field.overlay->guts_label->get_text(), "");
}

TEST_F(CommandOverlayList, AnUnaffordableCommandIsConfirmedAndStaysMarked) {
    field.show(Field::commands(2, 40.0));
    EXPECT_EQ(field.overlay->row_slots[0].status->get_text(), "LOW GT");
    EXPECT_EQ(field.overlay->description_label->get_text(), "Not enough Guts for Cmd 0.");
    field.step();
    // The overlay only warns about the cost of 40. It reports the choice all the same and stays
    // open with its mark.
    field.tap_action("p1_shoot");
    ASSERT_EQ(field.selected.size(), 1u);
    field.overlay->refresh_options();
    EXPECT_TRUE(field.overlay->is_visible());
    EXPECT_EQ(field.overlay->row_slots[0].status->get_text(), "LOW GT");
}

TEST_F(CommandOverlayList, SettingsChangeTheLookOnlyAtTheNextShow) {
    field.show(Field::commands(2));
    field.settings->set_card_command_menu_enabled(true);
    // A refresh redraws in the look the menu was opened with; only the configured look has changed
    // so far.
    field.overlay->refresh_options();
    EXPECT_EQ(field.overlay->get_visual_mode(), "pixel");
    EXPECT_EQ(field.overlay->get_configured_visual_mode(), "card");
    EXPECT_TRUE(field.overlay->list_root->is_visible());
    field.show(Field::commands(2));
    EXPECT_EQ(field.overlay->get_visual_mode(), "card");
    EXPECT_FALSE(field.overlay->list_root->is_visible());
}

TEST_F(CommandOverlayList, HiddenOrPassiveOverlayReadsNoInput) {
    field.show(Field::commands(2));
    // A passive prompt hides the overlay and drops its commands, so the keys below have nothing to
    // act on.
    field.overlay->set_passive_prompt("Aim", field.deciding.get(), ControlScheme::P1);
    EXPECT_FALSE(field.overlay->is_visible());
    EXPECT_TRUE(field.overlay->commands.empty());
    field.step();
    field.tap_action("p1_shoot");
    field.tap_action("p1_pass");
    field.overlay->hide_commands();
    field.tap_action("p1_shoot");
    EXPECT_TRUE(field.selected.empty());
    EXPECT_EQ(field.cancels, 0);
}

}  // namespace
}  // namespace game
