// CommandOverlay's pointer input on the card hand, per raw event: Escape and the pad's Back
// button, touch and mouse presses, drags and releases turned into taps, swipes and the back
// button; an event the hand acts on is consumed.
#include <cmath>

#include "engine/input/input_event.h"
#include "engine/render/viewport.h"
#include "game/scenes/command_mode/command_overlay.h"

namespace game {

using engine::Vector2;

// Returns the gesture to its idle state. Mouse and touch share these fields, so only one pointer
// is followed at a time.
void CommandOverlay::forget_card_touch() {
    active_card_pointer_id = NO_POINTER;
    card_touch_start_position = {};
    card_touch_start_index = -1;
    card_touch_moved = false;
    card_touch_started_on_cancel = false;
}

// Nothing is taken while the hand is not live or a card is in flight. An event is marked handled
// only where the hand acts on it or follows its pointer; others pass on untouched.
void CommandOverlay::input(engine::InputEvent& event) {
    if (!is_hand_live() || card_play_in_progress) return;
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::KEY:
            // Echoes are refused so that holding the key cancels only once. Either code is enough,
            // which covers events that carry just one of them.
            if (allow_cancel && event.pressed && !event.echo &&
                (event.keycode == ESCAPE_KEYCODE ||
                 event.physical_keycode == ESCAPE_PHYSICAL_KEYCODE)) {
                event.handled = true;
                emit_cancel();
            }
            return;
        case Type::PAD_BUTTON:
            if (allow_cancel && event.pressed && event.pad_button == PAD_BACK_BUTTON) {
                event.handled = true;
                emit_cancel();
            }
            return;
        case Type::TOUCH:
        case Type::MOUSE_BUTTON: {
            const bool touch = event.type == Type::TOUCH;
            if (!touch && event.button != MOUSE_BUTTON_LEFT) return;
            const int pointer = touch ? event.index : MOUSE_POINTER_ID;
            // Rectangles, card positions and swipe distances are all in logical units, so the
            // event's position is converted before any comparison.
            const Vector2 logical =
                engine::Viewport::singleton().to_logical_viewport_position(event.position);
            if (event.pressed) {
                handle_pointer_press(pointer, logical, event);
            } else {
                handle_pointer_release(pointer, logical, event);
            }
            return;
        }
        case Type::TOUCH_DRAG:
        case Type::MOUSE_MOTION: {
            const bool touch = event.type == Type::TOUCH_DRAG;
            // The mouse also moves with no button held; such motion is ignored unless a left press
            // began a gesture here.
            if (!touch && active_card_pointer_id != MOUSE_POINTER_ID) return;
            handle_pointer_drag(
                touch ? event.index : MOUSE_POINTER_ID,
                engine::Viewport::singleton().to_logical_viewport_position(event.position), event);
            return;
        }
        default:
            return;
    }
}

void CommandOverlay::handle_pointer_press(int pointer_id, const Vector2& logical,
                                          engine::InputEvent& event) {
    // The back button counts even where it lies outside the tracked area, but only while
    // cancelling is allowed.
    const bool on_cancel = allow_cancel && CARD_CANCEL_TOUCH_RECT.has_point(logical);
    if (!CARD_TOUCH_TRACK_RECT.has_point(logical) && !on_cancel) return;
    event.handled = true;
    active_card_pointer_id = pointer_id;
    card_touch_start_position = logical;
    // May be negative when the press misses the cards; such a gesture can still become a sideways
    // swipe, but not a tap or a play.
    card_touch_start_index = hit_test_card(logical);
    card_touch_moved = false;
    card_touch_started_on_cancel = on_cancel;
}

void CommandOverlay::handle_pointer_drag(int pointer_id, const Vector2& logical,
                                         engine::InputEvent& event) {
    if (pointer_id != active_card_pointer_id) return;
    event.handled = true;
    // Once set, the flag stays set until the gesture ends, so dragging away and coming back does
    // not count as a tap.
    if (logical.distance_to(card_touch_start_position) >= CARD_TOUCH_SWIPE_THRESHOLD)
        card_touch_moved = true;
}

void CommandOverlay::handle_pointer_release(int pointer_id, const Vector2& logical,
                                            engine::InputEvent& event) {
    if (active_card_pointer_id == NO_POINTER || pointer_id != active_card_pointer_id) return;
    event.handled = true;
    // The distance is measured again because a release can arrive without a drag event before it.
    const bool moved = card_touch_moved ||
                       logical.distance_to(card_touch_start_position) >= CARD_TOUCH_SWIPE_THRESHOLD;
    const Vector2 delta = logical - card_touch_start_position;
    // Copied out because forget_card_touch clears the fields. The gesture is closed before
    // anything is acted on, so a play or cancel set off below finds no pointer still active.
    const int start_index = card_touch_start_index;
    const bool started_on_cancel = card_touch_started_on_cancel;
    forget_card_touch();

    // A gesture begun on the back button can only cancel: it must end there without having moved,
    // and it never selects or swipes.
    if (started_on_cancel) {
        if (allow_cancel && !moved && CARD_CANCEL_TOUCH_RECT.has_point(logical)) emit_cancel();
        return;
    }
    if (moved) {
        handle_swipe(delta, start_index);
        return;
    }
    const int release_index = hit_test_card(logical);
    // A tap needs the same card under the press and the release.
    if (start_index < 0 || release_index != start_index) return;
    // The first tap on a card selects it and a tap on the selected card plays it.
    if (start_index == selected_index) {
        play_selected_card_command(start_index);
    } else {
        select_card_index(start_index);
    }
}

// An upward swipe plays the card it began on; a sideways one moves the selection by one, however
// long it is. Up is negative y, and it must outweigh the sideways part: (10, -50) plays if 50
// reaches the threshold.
void CommandOverlay::handle_swipe(const Vector2& delta, int start_index) {
    if (start_index >= 0 && delta.y <= -CARD_PLAY_UP_SWIPE_THRESHOLD &&
        std::abs(delta.y) > std::abs(delta.x)) {
        play_selected_card_command(start_index);
        return;
    }
    // An exact diagonal such as (-30, -30) is not an upward swipe, but it passes here as a
    // sideways one if 30 reaches the threshold, and selects the next card.
    if (std::abs(delta.x) < CARD_TOUCH_SWIPE_THRESHOLD || std::abs(delta.x) < std::abs(delta.y))
        return;
    // A card dragged to the left brings the next one in, as when leafing through a hand.
    move_selection(delta.x < 0 ? 1 : -1);
}

}  // namespace game
