/*
 * Drives the card hand of the command overlay with touches, keys, pad buttons and mouse clicks,
 * and checks what it highlights, plays and cancels. show() opens the menu on a list of commands,
 * then touch(), send() and tap_action() feed input and step() runs frames. What comes out is read
 * from the field's records (selected, changes, cancels, sounds) and from the overlay's own
 * members. Playing a card takes time: the choice is recorded only when the card's flight ends, so
 * a test has to step past the flight before it looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/label.h"
#include "engine/render/polygon.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "overlay_field.h"

namespace game {
namespace {

using Field = testing::OverlayField;
using engine::InputEvent;
using engine::Vector2;

// Card centres of the hand's five places: a card that is not highlighted spans
// 21.5 + 42k .. 54.5 + 42k across and 125 .. 172 down.
Vector2 card_at(int slot) {
    // The x is the middle of the span, (21.5 + 54.5) / 2 = 38 for place 0 and 122 for place 2. A
    // highlighted card grows around the same middle, so the point hits its card in either state.
    return {38.0 + 42.0 * slot, 150.0};
}

// GoogleTest builds a new fixture for each test, so the records of choices, changes and cancels
// start empty every time.
class CommandOverlayHand : public ::testing::Test {
protected:
    // 0.36 s of flight and a frame to spare.
    void finish_flight() { field.step(23); }

    Field field;
};

TEST_F(CommandOverlayHand, WindowOfFiveWithAnArrowWhileMoreFollow) {
    // Eight commands for five places, so the window has to move along with the highlight.
    field.show(Field::commands(8));
    CommandOverlay& overlay = *field.overlay;
    EXPECT_EQ(overlay.get_visual_mode(), "card");
    std::vector<int64_t> firsts;
    std::vector<bool> arrows;
    for (int selected = 0; selected < 8; ++selected) {
        // Writing the index alone redraws nothing; refresh_options() has to follow before the
        // layout and the arrow are read.
        overlay.selected_index = selected;
        overlay.refresh_options();
        firsts.push_back(overlay.visible_card_layout[0].as_dictionary().get("index").as_int());
        arrows.push_back(overlay.more_right_arrow->is_visible());
    }
    // The highlight is kept in the middle place where possible: first = selected - 2, held within
    // 0 and 8 - 5 = 3. Selected 4 gives 2, while 6 would give 4 and is held at 3. The arrow shows
    // as long as first + 5 is less than 8.
    EXPECT_EQ(firsts, (std::vector<int64_t>{0, 0, 0, 1, 2, 3, 3, 3}));
    EXPECT_EQ(arrows, (std::vector<bool>{true, true, true, true, true, false, false, false}));

    // Exactly five is the border case: the hand is full, yet nothing follows.
    field.show(Field::commands(5));
    EXPECT_EQ(overlay.visible_card_layout.size(), 5u);
    EXPECT_FALSE(overlay.more_right_arrow->is_visible());
    // The highlighted card stands larger and higher.
    const engine::Dictionary first = overlay.visible_card_layout[0].as_dictionary();
    // Against the plain card at 21.5, 125 of 33 x 47, it is 2.5 wider on either side, starts 5
    // higher and ends 1 lower.
    EXPECT_EQ(first.get("position").as_vector2(), Vector2(19, 120));
    EXPECT_EQ(first.get("size").as_vector2(), Vector2(38, 53));
}

TEST_F(CommandOverlayHand, TapHighlightsThenPlaysAfterTheFlight) {
    field.show(Field::commands(3));
    // The release at x 132 is still on the third card, which ends at 138.5. As that card was not
    // highlighted yet, the tap only moves the highlight.
    field.touch(card_at(2), card_at(2) + Vector2{10, 0});  // moved less than a swipe
    EXPECT_EQ(field.overlay->selected_index, 2);
    EXPECT_EQ(field.sound_paths(), (std::vector<std::string>{Field::NAV}));
    EXPECT_EQ(field.changes, (std::vector<int>{2}));

    // The same card is highlighted now, so this tap plays it. The choice must not be reported
    // before the card has landed.
    field.touch(card_at(2), card_at(2));
    EXPECT_TRUE(field.overlay->card_play_in_progress);
    EXPECT_TRUE(field.selected.empty());
    finish_flight();
    ASSERT_EQ(field.selected.size(), 1u);
    EXPECT_EQ(field.selected_id(), "c2");
    EXPECT_FALSE(field.overlay->card_play_in_progress);
}

// A title that is too wide for its card comes a size smaller, else on two lines (the last
// one ending in "…" when even they are too few); it never runs past the room it is given.
TEST(CommandOverlayCardTitle, FitsSmallerElseOnTwoLines) {
    struct Case {
        const char* title;
        double width;
        int font_size;
        std::vector<std::string> lines;
    };
    // The same four characters keep size 8 in a width of 33 but need 7 in 28. Nine characters get
    // two lines of four, and the last character of the second line gives way to the "…".
    const std::vector<Case> cases = {
        {"传球", 28, 8, {"传球"}},
        {"爆裂突破", 33, 8, {"爆裂突破"}},
        {"爆裂突破", 28, 7, {"爆裂突破"}},
        {"GENIUS", 28, 7, {"GENIUS"}},
        {"Genius Dribble", 28, 6, {"Genius", "Dribble"}},
        {"剪刀铲球与滑铲封堵", 28, 7, {"剪刀铲球", "与滑铲…"}},
    };
    engine::Font& font = engine::Font::default_font();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " in " + std::to_string(c.width));
        const CommandOverlay::CardTitleFit fit = CommandOverlay::fit_card_title(c.title, c.width);
        EXPECT_EQ(fit.font_size, c.font_size);
        EXPECT_EQ(fit.lines, c.lines);
        for (const std::string& line : fit.lines)
            EXPECT_LE(font.measure(line, fit.font_size).x, c.width) << line;
    }
}

TEST(CommandOverlayHandTouch, Swipes) {
    struct Case {
        const char* what;
        Vector2 from;
        Vector2 delta;
        int highlighted;
        const char* played;
    };
    // Direction and length both count: 30 up plays, 20 up does not, and 20 sideways moves one card
    // however much longer the swipe gets. The last case starts at y 110, above the tops of the
    // cards.
    const std::vector<Case> cases = {
        {"up on a card plays it", card_at(2), {10, -30}, 2, "c2"},
        {"left leafs to the next card", card_at(0), {-20, 0}, 1, ""},
        {"a long left swipe is one step", card_at(0), {-120, 0}, 1, ""},
        {"right goes back, at the end nothing", card_at(0), {20, 0}, 0, ""},
        {"mostly up but short is nothing", card_at(0), {-16, -20}, 0, ""},
        {"up beside the cards is nothing", {150, 110}, {0, -40}, 0, ""},
    };
    for (const Case& c : cases) {
        // A new field for each case, so that neither the highlight nor a choice carries over to
        // the next one.
        Field field;
        field.show(Field::commands(4));
        field.touch(c.from, c.from + c.delta);
        // Long enough for a whole flight, so a card played by mistake would show up as well. With
        // nothing played, selected_id() is empty.
        field.step(23);
        EXPECT_EQ(field.overlay->selected_index, c.highlighted) << c.what;
        EXPECT_EQ(field.selected_id(), c.played) << c.what;
    }
}

TEST(CommandOverlayHandTouch, BackButtonCancelsOnlyOnAStillTapOnIt) {
    // The button spans x 7 .. 42 and y 99 .. 113.
    struct Case {
        const char* what;
        Vector2 press;
        Vector2 release;
        bool drag_away;  // wander 14 away and come back before the release
        int cancels;
    };
    // The second case moves only 5, but its release at x 43 is past the button's edge at 42. The
    // third releases exactly where it pressed, so only the drag in between can void the tap.
    const std::vector<Case> cases = {
        {"still tap", {20, 105}, {22, 106}, false, 1},
        {"released just beside it", {38, 105}, {43, 105}, false, 0},
        {"wandered off and back", {20, 105}, {20, 105}, true, 0},
    };
    for (const Case& c : cases) {
        Field field;
        field.show(Field::commands(2));
        EXPECT_TRUE(field.overlay->back_button->is_visible());
        field.send(InputEvent::touch(0, true, c.press));
        // The drag reaches x 34, which is still on the button: the distance wandered voids the
        // tap, not leaving the button.
        if (c.drag_away) field.send(InputEvent::touch_drag(0, c.press + Vector2{14, 0}, {14, 0}));
        field.send(InputEvent::touch(0, false, c.release));
        field.step();
        EXPECT_EQ(field.cancels, c.cancels) << c.what;
    }
}

TEST_F(CommandOverlayHand, WithoutCancelTheBackButtonsPlaceIsOnlyTrack) {
    field.show(Field::commands(2), /*can_cancel=*/false);
    EXPECT_FALSE(field.overlay->back_button->is_visible());
    // The event goes straight to input() as a local, so that its handled flag can be read
    // afterwards. At y 99 the point would be on the button if there were one.
    InputEvent above = InputEvent::touch(0, true, {20, 99});
    field.overlay->input(above);
    EXPECT_FALSE(above.handled);
    InputEvent on_track = InputEvent::touch(0, true, {20, 106});
    field.overlay->input(on_track);
    EXPECT_TRUE(on_track.handled);
    // -1 means that the touch began on no card.
    EXPECT_EQ(field.overlay->card_touch_start_index, -1);
    InputEvent escape = InputEvent::key(CommandOverlay::ESCAPE_KEYCODE, true);
    field.overlay->input(escape);
    EXPECT_EQ(field.cancels, 0);
}

TEST_F(CommandOverlayHand, EscapeCancelsExceptDuringAFlight) {
    field.show(Field::commands(2));
    // An echo is the repeat of a key held down; it must not cancel the menu.
    field.send(InputEvent::key(CommandOverlay::ESCAPE_KEYCODE, true, /*echo=*/true));
    field.step();
    EXPECT_EQ(field.cancels, 0);
    // While the first card flies, neither Escape nor a tap on the second card may change the
    // outcome: c0 is still the one reported.
    field.overlay->play_selected_card_command();
    field.send(InputEvent::key(CommandOverlay::ESCAPE_KEYCODE, true));
    field.touch(card_at(1), card_at(1));
    finish_flight();
    EXPECT_EQ(field.cancels, 0);
    EXPECT_EQ(field.selected_id(), "c0");
    // Here the keycode is 0 and only the physical key says Escape, which has to be enough.
    field.send(InputEvent::key(0, true, false, CommandOverlay::ESCAPE_PHYSICAL_KEYCODE));
    field.step();
    EXPECT_EQ(field.cancels, 1);
}

// The pad's Back button backs out as Escape does, only where a cancel is allowed; other
// buttons do not.
TEST_F(CommandOverlayHand, ThePadsBackButtonCancelsLikeEscape) {
    field.show(Field::commands(2), /*can_cancel=*/false);
    field.send(InputEvent::pad_button_event(0, CommandOverlay::PAD_BACK_BUTTON, true));
    field.step();
    EXPECT_EQ(field.cancels, 0);
    field.show(Field::commands(2));
    field.step();
    // Neither another button nor the release of Back counts, only the press of Back itself.
    field.send(InputEvent::pad_button_event(0, CommandOverlay::PAD_BACK_BUTTON + 1, true));
    field.send(InputEvent::pad_button_event(0, CommandOverlay::PAD_BACK_BUTTON, false));
    field.step();
    EXPECT_EQ(field.cancels, 0);
    field.send(InputEvent::pad_button_event(0, CommandOverlay::PAD_BACK_BUTTON, true));
    field.step();
    EXPECT_EQ(field.cancels, 1);
}

TEST_F(CommandOverlayHand, ShootKeyPlaysAndHidingDropsTheFlight) {
    field.show(Field::commands(3));
    // One frame passes first, because the menu takes no keys in the frame it opens in.
    field.step();
    field.tap_action("p1_right");
    field.tap_action("p1_shoot");
    ASSERT_TRUE(field.overlay->card_play_in_progress);
    EXPECT_TRUE(field.overlay->card_play_ghost);
    field.step(20);  // 0.35 s: still flying
    EXPECT_TRUE(field.selected.empty());
    field.step(2);
    EXPECT_EQ(field.selected_id(), "c1");

    field.show(Field::commands(3));
    field.overlay->play_selected_card_command(2);
    field.overlay->hide_commands();
    finish_flight();
    // The one entry is c1 from the first half. The flight cut short by hide_commands() reports
    // nothing, even after its time has run.
    EXPECT_EQ(field.selected.size(), 1u);
    EXPECT_FALSE(field.overlay->card_play_in_progress);
    EXPECT_FALSE(field.overlay->card_play_ghost);
}

TEST_F(CommandOverlayHand, AnUnaffordableCardIsPlayedAndStaysMarked) {
    // A cost of 40 is more than the player's guts. The card is marked for it, but the overlay
    // still plays it and leaves the decision to the receiver.
    field.show(Field::commands(2, 40.0));
    EXPECT_TRUE(field.overlay->card_slots[0].disabled_mark->is_visible());
    field.overlay->play_selected_card_command();
    finish_flight();
    EXPECT_EQ(field.selected_id(), "c0");
    field.overlay->refresh_options();
    EXPECT_TRUE(field.overlay->card_slots[0].disabled_mark->is_visible());
}

TEST_F(CommandOverlayHand, PointerPositionsComeInWindowPixels) {
    // The 280 x 180 screen fits twice into 600 x 400 as 560 x 360, which leaves 40 pixels each
    // way, or 20 on each side.
    engine::Viewport::singleton().set_window_size({600, 400});
    field.show(Field::commands(5));
    // Scale 2, offset (20, 20): (300, 330) is (140, 155), on the track between two cards.
    InputEvent on_track = InputEvent::touch(0, true, {300, 330});
    field.overlay->input(on_track);
    EXPECT_TRUE(on_track.handled);
    EXPECT_EQ(field.overlay->card_touch_start_position, Vector2(140, 155));
    InputEvent release = InputEvent::touch(0, false, {300, 330});
    field.overlay->input(release);
    // The gap lies between the third card, ending at 138.5, and the fourth, starting at 147.5, so
    // a tap there leaves the highlight alone.
    EXPECT_EQ(field.overlay->selected_index, 0);
    // (264, 320) is (122, 150), on the third card; the mouse works the same way.
    field.send(InputEvent::mouse_button(1, true, {264, 320}));
    field.send(InputEvent::mouse_button(1, false, {264, 320}));
    field.step();
    EXPECT_EQ(field.overlay->selected_index, 2);
    // A point inside the top-left 280 x 180 of the window is converted all the same.
    InputEvent press = InputEvent::touch(0, true, {250, 170});
    // (250, 170) converts to (115, 75), well above the hand, so the overlay leaves the event to
    // others.
    field.overlay->input(press);
    EXPECT_FALSE(press.handled);
}

}  // namespace
}  // namespace game
