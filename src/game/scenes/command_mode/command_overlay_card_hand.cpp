// CommandOverlay's card hand (the "card" look): its five slots, built once; the redraw of the
// window of cards with the more-right arrow and the back button; the face of each card and its
// hit area; the highlight by a tap; and the keys that work the hand.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/node_2d.h"
#include "engine/render/color_rect.h"
#include "engine/render/font.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/polygon.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/card_command_presenter.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_overlay_parts.h"

namespace game {

using engine::Color;
using engine::Vector2;
using namespace command_overlay_parts;
using CardKeys = CardCommandPresenter;

namespace {

// Colours of a drawn card: frame, background, art panel.
struct CardColors {
    Color frame;
    Color background;
    Color art_panel;
};

// The first match wins, so the order of the tests matters: a style that starts with "special" and
// also contains "defense" gets the red set, not the blue. "defense" may stand anywhere in the
// text, "keeper" must be the whole of it, and an unknown or empty style falls through to green.
CardColors style_colors(const std::string& style) {
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    auto starts_with = [&](const char* prefix) { return style.rfind(prefix, 0) == 0; };
    if (starts_with("special")) {
        return {{0.95f, 0.3f, 0.25f, 1}, {0.28f, 0.05f, 0.06f, 1}, {0.55f, 0.13f, 0.11f, 1}};
    }
    if (style.find("defense") != std::string::npos) {
        return {{0.35f, 0.6f, 1.0f, 1}, {0.05f, 0.1f, 0.28f, 1}, {0.12f, 0.24f, 0.52f, 1}};
    }
    if (style == "keeper") {
        return {{1.0f, 0.62f, 0.2f, 1}, {0.28f, 0.15f, 0.03f, 1}, {0.55f, 0.3f, 0.08f, 1}};
    }
    if (starts_with("target")) {
        return {{0.25f, 0.85f, 0.8f, 1}, {0.03f, 0.2f, 0.2f, 1}, {0.07f, 0.4f, 0.38f, 1}};
    }
    return {{0.4f, 0.85f, 0.4f, 1}, {0.05f, 0.2f, 0.07f, 1}, {0.12f, 0.4f, 0.15f, 1}};
}

// Grey in place of the style's frame and background on an unaffordable card. The art panel has no
// grey and keeps the colour of its style.
const Color DISABLED_FRAME{0.5f, 0.5f, 0.54f, 1};
const Color DISABLED_BACKGROUND{0.16f, 0.16f, 0.18f, 1};

}  // namespace

// Creates the nodes once and leaves the slots, the arrow and the back button hidden; refresh_hand
// and layout_card_slot later fill the same nodes again and again. Whatever a redraw may change
// must therefore be set on each redraw, not only here.
void CommandOverlay::build_hand_parts() {
    hand_root = make_child<engine::Node2D>("CardHand");
    for (size_t i = 0; i < card_slots.size(); ++i) {
        CardSlot& slot = card_slots[i];
        slot.root = hand_root->make_child<CardGroup>("Card" + std::to_string(i));
        slot.glow = slot.root->make_child<engine::ColorRect>("Glow");
        slot.glow->set_color(GLOW_COLOR);
        slot.art = slot.root->make_child<engine::TextureRect>("Art");
        slot.art->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
        // Groups the parts that are drawn only for a card without art, so one switch hides them
        // together. The title and the mark hang on the root instead, because they stay on show
        // over the art.
        slot.face = slot.root->make_child<engine::Node2D>("Face");
        slot.frame = slot.face->make_child<engine::Panel>("Frame");
        slot.frame->set_border_width(1);
        slot.art_panel = slot.face->make_child<engine::ColorRect>("ArtPanel");
        slot.accent = slot.face->make_child<engine::ColorRect>("Accent");
        slot.icon = slot.face->make_child<engine::TextureRect>("Icon");
        slot.icon->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
        slot.title_panel = slot.face->make_child<engine::ColorRect>("TitlePanel");
        slot.title = make_label(*slot.root, "Title", 7, Align::CENTER);
        slot.title->set_outline_size(1);
        // Stars at the size of the title read as specks; a size up they read as stars.
        slot.cost = make_label(*slot.root, "Cost", 10, Align::CENTER);
        slot.cost->set_clip_text(false);
        slot.disabled_mark = make_label(*slot.root, "Disabled", 7, Align::CENTER);
        slot.disabled_mark->set_font_color(WARNING_COLOR);
        slot.disabled_mark->set_outline_size(1);
        slot.root->hide();
    }
    more_right_arrow = hand_root->make_child<engine::Polygon>("MoreRight");
    more_right_arrow->set_polygon({{0, 0}, {6, 5}, {0, 10}});
    // Just right of the fifth slot: 17 + 42 * 5 + 3 = 230, and 143 down. The triangle is 10 high,
    // so its middle at 148 lies about level with the middle of an unselected card.
    more_right_arrow->set_position(
        {CARD_SLOT_LEFT + CARD_SLOT_PITCH * MAX_VISIBLE_CARDS + 3, CARD_TRACK_Y + 18});
    more_right_arrow->set_color(HIGHLIGHT_YELLOW);
    more_right_arrow->hide();

    back_button = hand_root->make_child<engine::Node2D>("BackButton");
    // Position and size come from the touch rectangle, so the drawn button cannot drift from it
    // when the constant changes.
    back_button->set_position(CARD_CANCEL_TOUCH_RECT.position);
    auto* back_panel = back_button->make_child<engine::Panel>("Panel");
    back_panel->set_size(CARD_CANCEL_TOUCH_RECT.size);
    back_panel->set_bg_color(PANEL_COLOR);
    back_panel->set_border_color(PANEL_BORDER);
    back_panel->set_border_width(1);
    auto* back_label = make_label(*back_button, "Label", 7, Align::CENTER);
    // The label starts 2 lower and is 2 shorter, which keeps its bottom on the panel's edge: 2 +
    // 12 = 14.
    place(back_label, {0, 2}, {CARD_CANCEL_TOUCH_RECT.size.x, CARD_CANCEL_TOUCH_RECT.size.y - 2});
    back_label->set_text(BACK_TEXT);
    back_button->hide();
}

// Says nothing of a card in flight or of guard frames; a caller to whom these matter has to test
// them as well.
bool CommandOverlay::is_hand_live() const {
    return is_visible() && is_card_mode() && !commands.empty();
}

// Rebuilds the models from the option list, cuts out the window around the highlight and lays each
// card of it into a slot. It emits no signal, so a caller that moved the highlight has to do that.
void CommandOverlay::refresh_hand() {
    base_hint_text = "";
    hint_label->set_text("");
    // Emptied first, because layout_card_slot appends to it; old entries would leave hit areas
    // where no card is drawn any more.
    visible_card_layout = engine::Array();
    if (commands.empty()) {
        selected_index = 0;
        card_models = engine::Array();
        visible_card_models = engine::Array();
        for (CardSlot& slot : card_slots) slot.root->hide();
        more_right_arrow->hide();
        back_button->hide();
        return;
    }
    const int count = static_cast<int>(commands.size());
    // Clamped before the models and the window are made, since both are built around this index.
    selected_index = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    const Player* player = display_player.get();
    card_models = card_presenter->build_card_models(commands, selected_index, player);
    visible_card_models =
        CardCommandPresenter::window_of(card_models, selected_index, MAX_VISIBLE_CARDS);
    for (size_t k = 0; k < card_slots.size(); ++k) {
        // With three cards, slots 3 and 4 are hidden here, so cards of an earlier, longer hand do
        // not remain on screen.
        if (k >= visible_card_models.size()) {
            card_slots[k].root->hide();
            continue;
        }
        layout_card_slot(card_slots[k], visible_card_models[k].as_dictionary(),
                         static_cast<int>(k));
    }
    // Asked with the same count, highlight and window size as the window above, so both describe
    // the same cut. With seven options, a start of 0 gives 0 + 5 < 7 and shows the arrow; a start
    // of 2 gives 7 < 7 and hides it.
    const int start =
        CardCommandPresenter::get_window_start(count, selected_index, MAX_VISIBLE_CARDS);
    more_right_arrow->set_visible(start + static_cast<int>(visible_card_models.size()) < count);
    update_back_button();
}

// `slot_index` is the place on the screen, while the card's own index counts through the whole
// option list: in a window that starts at 2, slot 0 holds option 2. The function sets what both
// kinds of card share, then either shows the art and returns or draws the face.
void CommandOverlay::layout_card_slot(CardSlot& slot, const engine::Dictionary& card,
                                      int slot_index) {
    const int index = static_cast<int>(card.get(CardKeys::CARD_INDEX).as_int(-1));
    const bool selected = card.get(CardKeys::CARD_SELECTED).as_bool();
    const bool disabled = card.get(CardKeys::CARD_DISABLED).as_bool();
    const Vector2 size = selected ? SELECTED_CARD_SIZE : CARD_SIZE;
    // The card is centred in its slot, so growing it does not shift its neighbours. In slot 0 a
    // plain card stands at x 17 + (42 - 33) / 2 = 21.5 and y 125, the highlighted one at x 17 +
    // (42 - 38) / 2 = 19 and y 120.
    const Vector2 position{
        CARD_SLOT_LEFT + CARD_SLOT_PITCH * slot_index + (CARD_SLOT_PITCH - size.x) / 2.0,
        selected ? CARD_TRACK_Y - CARD_SELECTED_LIFT : CARD_TRACK_Y};
    // hit_test_card reads these entries, so they must hold the very position and size drawn below.
    // Recorded before the early return for card art, so cards with art can be hit too.
    visible_card_layout.push_back(engine::Dictionary{{LAYOUT_INDEX, index},
                                                     {LAYOUT_POSITION, position},
                                                     {LAYOUT_SIZE, size},
                                                     {LAYOUT_VISIBLE, true},
                                                     {LAYOUT_SELECTED, selected}});

    slot.root->show();
    slot.root->set_position(position);
    // The card in flight is drawn by its ghost; its place in the hand stays empty.
    slot.root->set_opacity(card_play_in_progress && index == card_play_source_index ? 0.0 : 1.0);
    slot.glow->set_visible(selected);
    // Starting 2 outside the card and being 4 larger leaves a rim of 2 on each side.
    slot.glow->set_position({-2, -2});
    slot.glow->set_size(size + Vector2{4, 4});

    std::string title = card.get(CardKeys::CARD_DISPLAY_TITLE).as_string();
    // Tests for the key, not for an empty text: a display title that is present but empty stays
    // empty, and only a missing one falls back to the plain title.
    if (!card.has(CardKeys::CARD_DISPLAY_TITLE)) title = card.get(CardKeys::CARD_TITLE).as_string();
    // A plain card, 47 high, gets its title at 27 with height 10 and its foot from 37; the
    // highlighted one, 53 high, gets 31, 12 and 43. Either way 10 remain for the foot. The foot is
    // fixed before the title may grow, because a second line extends upward only.
    const double title_top = std::round(size.y * 0.58);
    double title_height = std::round(size.y * 0.22);
    const double foot_top = title_top + title_height;
    auto art = load_runtime_texture(card.get(CardKeys::CARD_ART_PATH).as_string());
    // On the dark title panel no outline is needed, only over card art.
    const int outline = art != nullptr ? 1 : 0;
    slot.title->set_font_color(selected ? HIGHLIGHT_YELLOW : TEXT_COLOR);
    slot.title->set_outline_size(outline);
    const double title_width = get_card_title_width(size.x, outline);
    const double title_growth =
        place_card_title(*slot.title, title,
                         {(size.x - title_width) / 2.0, title_top + 1, title_width, title_height});
    title_height += title_growth;

    // An unaffordable card still tells its cost: the stars move aside for the mark.
    place(slot.disabled_mark, {size.x * 0.4, foot_top}, {size.x * 0.6 - 1, size.y - foot_top});
    slot.disabled_mark->set_horizontal_alignment(Align::RIGHT);
    slot.disabled_mark->set_text(CARD_DISABLED_MARK);
    slot.disabled_mark->set_visible(disabled);
    slot.disabled_mark->set_outline_size(outline);
    // Art and face exclude each other. Art also hides the cost stars, while the title and the mark
    // for an unaffordable card stay.
    slot.art->set_visible(art != nullptr);
    slot.face->set_visible(art == nullptr);
    slot.cost->set_visible(art == nullptr);
    if (art) {
        // The pointer is given away here, so the tests on `art` have to come before this line. The
        // return leaves old face values in the slot, but the face is hidden and is filled again
        // before it next appears.
        slot.art->set_texture(std::move(art));
        slot.art->set_size(size);
        return;
    }
    // The slot may have held a card with art on the last redraw; this lets go of that picture.
    slot.art->set_texture(nullptr);

    const std::string style = card.get(CardKeys::CARD_STYLE).as_string();
    const CardColors colors = style_colors(style);
    Color frame = colors.frame;
    Color background = colors.background;
    Color accent = colors.frame;
    Color cost_color = colors.frame;
    // Being unaffordable outranks the highlight for the background, the accent and the stars. A
    // card that is both thus ends up grey with a yellow frame.
    if (disabled) {
        frame = DISABLED_FRAME;
        background = DISABLED_BACKGROUND;
        accent = DISABLED_FRAME;
        cost_color = DISABLED_FRAME;
    } else if (selected) {
        accent = HIGHLIGHT_YELLOW;
        cost_color = HIGHLIGHT_YELLOW;
    }
    // The highlighted card always shows a yellow frame, also when it is unaffordable.
    if (selected) frame = HIGHLIGHT_YELLOW;

    slot.frame->set_size(size);
    slot.frame->set_bg_color(background);
    slot.frame->set_border_color(frame);
    const Vector2 art_position{3, 3};
    // On a plain card the panel is 27 by 23 and runs from 3 to 26, one short of the title at 27.
    // The icon sits 2 further in on each side.
    const Vector2 art_size{size.x - 6, title_top - 4};
    slot.art_panel->set_position(art_position);
    slot.art_panel->set_size(art_size);
    slot.art_panel->set_color(colors.art_panel);
    slot.accent->set_position({2, 2});
    slot.accent->set_size({4, 4});
    slot.accent->set_color(accent);
    slot.icon->set_position(art_position + Vector2{2, 2});
    slot.icon->set_size(art_size - Vector2{4, 4});
    slot.icon->set_texture(load_runtime_texture(card.get(CardKeys::CARD_ICON_PATH).as_string()));
    // Moved up by as much as it grew, so its lower edge stays at the foot and a second title line
    // darkens the bottom of the art panel instead of covering the stars.
    slot.title_panel->set_position({2, title_top - title_growth});
    slot.title_panel->set_size({size.x - 4, title_height});
    slot.title_panel->set_color({0.0f, 0.0f, 0.0f, 0.55f});

    // Held to 0 to 5 so that the row of stars stays short: level 3 writes "***", level 0 leaves
    // the label empty.
    const int level =
        std::clamp(static_cast<int>(card.get(CardKeys::CARD_GUTS_COST_LEVEL).as_int(0)), 0, 5);
    std::string cost;
    for (int i = 0; i < level; ++i) cost += CARD_COST_MARK;
    slot.cost->set_text(cost);
    slot.cost->set_font_color(cost_color);
    // Both branches set size, alignment and box, because the slot is reused: a card that has
    // become affordable needs its large centred stars back after the small ones at the left.
    if (disabled) {
        slot.cost->set_font_size(7);
        slot.cost->set_horizontal_alignment(Align::LEFT);
        place(slot.cost, {1, foot_top + 1}, {size.x * 0.6, size.y - foot_top});
    } else {
        slot.cost->set_font_size(10);
        slot.cost->set_horizontal_alignment(Align::CENTER);
        place(slot.cost, {1, foot_top - 1}, {size.x - 2, size.y - foot_top});
    }
}

// Tries the preferred size on one line, then one size smaller on one line, and wraps only at the
// smaller size. Plain titles go from 7 to 6, titles with CJK characters from 8 to 7. A title
// exactly as wide as the room still counts as fitting.
CommandOverlay::CardTitleFit CommandOverlay::fit_card_title(const std::string& title,
                                                            double width) {
    engine::Font& font = engine::Font::default_font();
    const int preferred = has_cjk(title) ? CARD_TITLE_CJK_FONT_SIZE : CARD_TITLE_FONT_SIZE;
    const int smaller = preferred - 1;
    for (int size : {preferred, smaller}) {
        if (font.measure(title, size).x <= width) return {size, {title}};
    }
    std::vector<std::string> lines = font.wrap(title, smaller, width);
    if (lines.size() > 2) {
        // The second line takes the rest of the title, cut with an ellipsis.
        size_t rest = title.find_first_not_of(' ', lines.front().size());
        // When only spaces are left the search finds nothing, and substr would throw on that
        // position; the title's size gives an empty rest instead.
        if (rest == std::string::npos) rest = title.size();
        lines.resize(2);
        lines.back() = font.clip(title.substr(rest), smaller, width, true);
    }
    return {smaller, lines};
}

// Returns the growth so that layout_card_slot can enlarge the dark panel behind the text by the
// same amount.
double CommandOverlay::place_card_title(engine::Label& label, const std::string& title,
                                        const engine::Rect2& box) {
    const CardTitleFit fit = fit_card_title(title, box.size.x);
    std::string text;
    for (const std::string& line : fit.lines) text += (text.empty() ? "" : "\n") + line;
    label.set_font_size(fit.font_size);
    label.set_text(text);
    // If a line were 8 high, two lines in a box of 10 would need 16 and growth would be 6: the box
    // starts 6 higher and its bottom stays where it was.
    const double growth = fit.lines.size() > 1
                              ? double(engine::Font::default_font().line_height(fit.font_size)) *
                                        static_cast<double>(fit.lines.size()) -
                                    box.size.y
                              : 0.0;
    // Two lines that already fit the box give a negative growth, which must not shrink it.
    const double extra = std::max(0.0, growth);
    place(&label, {box.position.x, box.position.y - extra}, {box.size.x, box.size.y + extra});
    return extra;
}

// A plain card of 33 leaves 28 for the title, or 26 with an outline of 1, which takes its width on
// both sides. The highlighted card of 38 leaves 33 or 31.
double CommandOverlay::get_card_title_width(double card_width, int outline) {
    // The title panel leaves 2 on each side; a pixel more for a larger window's smoother face.
    return card_width - 4.0 - 2.0 * outline - 1.0;
}

// Depends on the layer's own visibility, so it has to run again after show(); a call made while
// the layer is hidden turns the button off.
void CommandOverlay::update_back_button() {
    back_button->set_visible(is_visible() && is_card_mode() && allow_cancel && !commands.empty());
}

// Knows only the cards in the current window, at the places of the last redraw. Slots are 42 apart
// and cards at most 38 wide, so no two rectangles overlap and the order of the search does not
// matter. The highlighted card is raised, so a point at y 122 can hit it but not a plain card,
// which starts at 125.
int CommandOverlay::hit_test_card(const Vector2& logical_position) const {
    for (const engine::Variant& entry : visible_card_layout) {
        const engine::Dictionary layout = entry.as_dictionary();
        const engine::Rect2 rect{layout.get(LAYOUT_POSITION).as_vector2(),
                                 layout.get(LAYOUT_SIZE).as_vector2()};
        if (rect.has_point(logical_position))
            return static_cast<int>(layout.get(LAYOUT_INDEX).as_int(-1));
    }
    return -1;
}

// Unlike move_selection, choosing the card already highlighted does nothing at all: no sound, no
// redraw, no signal. The index is brought into the list before that comparison, and the redraw
// comes before the signal, so listeners find the new hand in place.
void CommandOverlay::select_card_index(int index) {
    if (commands.empty()) return;
    const int clamped = CommandMenuPresenter::clamp_index(index, commands.size());
    if (clamped == selected_index) return;
    selected_index = clamped;
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_options();
    emit_selection_changed();
}

// Called from process once the guard frame is over and no card is in flight. At most one action is
// taken per frame, and the order of the chain ranks them: a direction pressed together with SHOOT
// moves the highlight and plays nothing.
void CommandOverlay::read_card_keys() {
    using Action = KeyUtils::Action;
    auto pressed = [&](Action action) {
        return KeyUtils::is_action_just_pressed(control_scheme, action);
    };
    if (pressed(Action::LEFT) || pressed(Action::UP)) {
        move_selection(-1);
    } else if (pressed(Action::RIGHT) || pressed(Action::DOWN)) {
        move_selection(1);
    } else if (pressed(Action::SHOOT)) {
        // Without an argument the index is -1, which stands for the highlighted card.
        play_selected_card_command();
    } else if (allow_cancel && pressed(Action::PASS)) {
        emit_cancel();
    }
}

}  // namespace game
