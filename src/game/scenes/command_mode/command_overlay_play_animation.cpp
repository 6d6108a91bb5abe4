// CommandOverlay's played card: a card played from the hand (or an option confirmed in a list)
// and, in the hand, the flight of its ghost up and out before the choice is reported; the end
// of the flight, and its cancel, which never reports the card.
#include <string>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/command_mode/card_command_presenter.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_overlay_parts.h"

namespace game {

using engine::Vector2;
using namespace command_overlay_parts;
using CardKeys = CardCommandPresenter;

// Plays the card at index, or the selected one when index is negative. In a list the choice is
// reported at once; in the hand it is held in pending_card_play_command until finish_card_play
// reports it. A call made during a flight is ignored, so one flight cannot report two cards.
void CommandOverlay::play_selected_card_command(int index) {
    if (commands.empty() || card_play_in_progress) return;
    const int played =
        CommandMenuPresenter::clamp_index(index < 0 ? selected_index : index, commands.size());
    // Playing a card that was not selected selects it first, and listeners hear of the new
    // selection before they hear of the choice.
    if (played != selected_index) {
        selected_index = played;
        refresh_options();
        emit_selection_changed();
    } else {
        refresh_options();
    }
    const engine::Variant option = commands[static_cast<size_t>(played)];
    if (!is_card_mode()) {
        play_sound(SoundPlayer::Sound::UI_SELECT);
        command_selected.emit(option);
        return;
    }
    // The flag and the pending option must be set before the flight is started: finish_card_play,
    // called directly below when there is no flight, returns without reporting if the flag is off.
    card_play_in_progress = true;
    card_play_source_index = played;
    pending_card_play_command = option;
    play_sound(SoundPlayer::Sound::UI_SELECT);
    // input() ignores events during the flight, so the release of a finger still down would be
    // missed and its pointer would stay active afterwards.
    forget_card_touch();
    // A card without a place in the layout has nothing to fly from, so its choice is reported
    // straight away and is not lost.
    if (!start_card_play_animation(played)) finish_card_play();
}

// Builds the ghost over the card and starts its tween. Returns false, with nothing created, when
// visible_card_layout has no entry for the index; the caller must then finish the play itself.
bool CommandOverlay::start_card_play_animation(int index) {
    engine::Dictionary layout;
    for (const engine::Variant& entry : visible_card_layout) {
        const engine::Dictionary candidate = entry.as_dictionary();
        // An entry without an index reads as -1, which cannot match because the caller passes a
        // clamped index.
        if (candidate.get(LAYOUT_INDEX).as_int(-1) == index) layout = candidate;
    }
    if (layout.empty()) return false;
    engine::Dictionary card;
    for (const engine::Variant& entry : visible_card_models) {
        const engine::Dictionary candidate = entry.as_dictionary();
        if (candidate.get(CardKeys::CARD_INDEX).as_int(-1) == index) card = candidate;
    }
    const Vector2 position = layout.get(LAYOUT_POSITION).as_vector2();
    const Vector2 size = layout.get(LAYOUT_SIZE).as_vector2();
    const Vector2 half = size / 2.0;

    // The ghost's origin is the card's centre, so that it grows about its middle.
    auto* ghost = make_child<CardGroup>("CardPlayGhost");
    ghost->set_position(position + half);
    ghost->set_z_index(10);
    auto* shadow = ghost->make_child<engine::ColorRect>("Shadow");
    // Children are placed from the card's centre, so subtracting half turns a corner offset into a
    // local one. For a 40 by 56 card at (100, 100) the ghost is at (120, 128) and the shadow at (2
    // - 20, 3 - 28) = (-18, -25).
    shadow->set_position(Vector2{2, 3} - half);
    shadow->set_size(size);
    shadow->set_color(SHADOW_COLOR);
    auto* trail = ghost->make_child<engine::ColorRect>("Trail");
    // A strip 10 units high that begins at the card's bottom edge, 4 units in from either side,
    // and so trails behind the rising card.
    trail->set_position(Vector2{4 - half.x, half.y});
    trail->set_size({size.x - 8, 10});
    trail->set_color(GLOW_COLOR);
    auto* border = ghost->make_child<engine::Panel>("Border");
    border->set_position(Vector2{-2, -2} - half);
    border->set_size(size + Vector2{4, 4});
    border->set_bg_color({0, 0, 0, 0});
    border->set_border_color(HIGHLIGHT_YELLOW);
    border->set_border_width(2);
    if (auto art = load_runtime_texture(card.get(CardKeys::CARD_ART_PATH).as_string())) {
        auto* picture = ghost->make_child<engine::TextureRect>("Art");
        picture->set_texture(std::move(art));
        picture->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
        picture->set_position(-half);
        picture->set_size(size);
    } else {
        auto* face = ghost->make_child<engine::Panel>("Face");
        face->set_position(-half);
        face->set_size(size);
        face->set_bg_color({0.3f, 0.24f, 0.04f, 1});
        face->set_border_color(HIGHLIGHT_YELLOW);
        face->set_border_width(1);
        std::string title = card.get(CardKeys::CARD_DISPLAY_TITLE).as_string();
        // Only a missing display title falls back to the plain title; one that is present but
        // empty stays empty.
        if (!card.has(CardKeys::CARD_DISPLAY_TITLE))
            title = card.get(CardKeys::CARD_TITLE).as_string();
        auto* label = make_label(*face, "Title", CARD_TITLE_FONT_SIZE, Align::CENTER);
        label->set_font_color(HIGHLIGHT_YELLOW);
        // Fitted as on the card it copies.
        const double width = get_card_title_width(size.x, 0);
        // The label belongs to the face, whose corner is the card's corner, so here positions are
        // not measured from the centre. With a card 40 wide and a title 36 wide, the left margin
        // is (40 - 36) / 2 = 2.
        place_card_title(*label, title,
                         {(size.x - width) / 2.0, size.y * 0.58 + 1, width, size.y * 0.22});
    }
    card_play_ghost = ghost;
    refresh_hand();

    // The steps below test this reference before each use, so a ghost that is already gone is
    // skipped.
    engine::ObjectRef<engine::CanvasItem> ghost_ref = ghost;
    const Vector2 start = ghost->get_position();
    card_play_tween_ = engine::Tween::create(*this);
    // Movement, fading and growth run side by side over the same duration. With the usual curves,
    // at half time the ghost has covered 0.875 of its way yet is still 0.75 opaque, so it leaves
    // quickly and fades late.
    card_play_tween_->set_parallel(true);
    card_play_tween_
        ->tween_property<Vector2>(
            [ghost_ref, start] { return ghost_ref ? ghost_ref->get_position() : start; },
            [ghost_ref](Vector2 v) {
                if (ghost_ref) ghost_ref->set_position(v);
            },
            start + CARD_PLAY_ANIMATION_OFFSET, CARD_PLAY_ANIMATION_DURATION)
        .set_trans(engine::TransitionType::CUBIC)
        .set_ease(engine::EaseType::OUT);
    card_play_tween_
        ->tween_method(
            [ghost_ref](double alpha) {
                if (ghost_ref) ghost_ref->set_opacity(alpha);
            },
            1.0, 0.0, CARD_PLAY_ANIMATION_DURATION)
        .set_trans(engine::TransitionType::QUAD)
        .set_ease(engine::EaseType::IN);
    card_play_tween_
        ->tween_method(
            [ghost_ref](double scale) {
                if (ghost_ref) ghost_ref->set_scale({scale, scale});
            },
            1.0, CARD_PLAY_ANIMATION_SCALE, CARD_PLAY_ANIMATION_DURATION)
        .set_trans(engine::TransitionType::CUBIC)
        .set_ease(engine::EaseType::OUT);
    // chain() makes the callback wait for the three parallel steps; without it the callback would
    // belong to the same group and the choice would be reported before the flight ended.
    card_play_tween_->chain().tween_callback([this] { finish_card_play(); });
    return true;
}

// Reached from the end of the tween or directly when no flight could start. The guard lets each
// play be reported once.
void CommandOverlay::finish_card_play() {
    if (!card_play_in_progress) return;
    engine::Variant option = std::move(pending_card_play_command);
    card_play_in_progress = false;
    card_play_source_index = -1;
    pending_card_play_command = engine::Variant();
    card_play_tween_.reset();
    free_card_play_ghost();
    if (is_hand_live()) refresh_hand();
    // Emitted last, from a local value, with all play state already cleared: a listener may start
    // another play or change the menu without meeting the old one.
    command_selected.emit(option);
}

// Drops the play and its option without emitting command_selected. Either a running play or a
// leftover ghost is enough reason to clean up, and with neither the call does nothing.
void CommandOverlay::cancel_card_play() {
    if (!card_play_in_progress && !card_play_ghost) return;
    // Stopped before the ghost is released, so no further step or closing callback comes from this
    // flight.
    if (card_play_tween_) card_play_tween_->kill();
    card_play_tween_.reset();
    free_card_play_ghost();
    card_play_in_progress = false;
    card_play_source_index = -1;
    pending_card_play_command = engine::Variant();
    if (is_hand_live()) refresh_hand();
}

void CommandOverlay::free_card_play_ghost() {
    if (engine::CanvasItem* ghost = card_play_ghost.get()) {
        // queue_free removes the node later, so hiding it keeps the ghost from showing in the
        // meantime.
        ghost->hide();
        ghost->queue_free();
    }
    card_play_ghost = nullptr;
}

}  // namespace game
