// CommandOverlay's list menu (the "pixel" and "clear" looks): its parts, built once; the
// layout of each look; the redraw of the rows, the scroll label, the description, the icon and
// the key hint; and the keys that work it.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/node_2d.h"
#include "engine/core/text_format.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_overlay_parts.h"

namespace game {

using engine::Vector2;
using namespace command_overlay_parts;
using RowKeys = CommandMenuPresenter;

namespace {

// Where the parts of the list sit in one of its two looks.
struct ListLook {
    // Position and size in the overlay's own coordinates. Both looks span 272 units, and the other
    // measures are fitted inside this rectangle.
    engine::Rect2 panel;
    int font_size;
    // Used for the status column, the scroll label, the description and the hint; the header and
    // the other columns use font_size.
    int small_font_size;
    double row_height;
    double header_height;
    double icon_size;
    // The hint has no height of its own here: apply_visual_mode gives it whatever lies between the
    // end of the description and the bottom of the panel.
    double description_height;
    bool shows_hint;
};

// Cuts blanks at both ends and keeps those inside: for "  ok " first is 2 and last is 3, so two
// characters are taken from position 2. Text that is empty or all blanks has to leave early,
// because substr throws when it is given npos as its start.
std::string trim_blanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The compact list leaves most of the field in view; the clear one trades that for type that
// reads from further away.
const ListLook PIXEL_LOOK{{4, 90, 272, 86}, 8, 7, 10, 12, 18, 22, true};
// Both panels end at y 176 (90 + 86 and 56 + 120), so the clear look gains its height by reaching
// further up the screen.
const ListLook CLEAR_LOOK{{4, 56, 272, 120}, 10, 9, 15, 15, 24, 43, false};

// A mode other than the clear one gets the pixel look, so an unknown name still has a layout. The
// result refers to one of the two constants above and can be held as a reference.
const ListLook& list_look(const std::string& mode) {
    return mode == CommandOverlay::VISUAL_MODE_CLEAR ? CLEAR_LOOK : PIXEL_LOOK;
}

}  // namespace

// Makes the nodes and sets what both looks share, mainly colours and alignment. The font sizes
// given here are provisional, since apply_visual_mode sets them again along with the positions and
// sizes. It has to run before apply_visual_mode, refresh_list or anything else that uses these
// pointers.
void CommandOverlay::build_list_parts() {
    list_root = make_child<engine::Node2D>("ListMenu");
    list_panel = list_root->make_child<engine::Panel>("Panel");
    list_panel->set_bg_color(PANEL_COLOR);
    list_panel->set_border_color(PANEL_BORDER);
    list_panel->set_border_width(1);
    title_label = make_label(*list_root, "Title", 8);
    title_label->set_font_color(TITLE_COLOR);
    player_label = make_label(*list_root, "PlayerName", 8, Align::RIGHT);
    guts_label = make_label(*list_root, "Guts", 8, Align::RIGHT);
    guts_label->set_font_color(DIM_TEXT_COLOR);
    icon_frame = list_root->make_child<engine::Panel>("IconFrame");
    icon_frame->set_bg_color({0.1f, 0.12f, 0.2f, 1});
    icon_frame->set_border_color(PANEL_BORDER);
    icon_frame->set_border_width(1);
    icon_rect = icon_frame->make_child<engine::TextureRect>("Icon");
    icon_rect->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    // One set of nodes per visible row, not per command: refresh_list writes different commands
    // into the same slots as the window scrolls.
    for (size_t i = 0; i < row_slots.size(); ++i) {
        RowSlot& slot = row_slots[i];
        slot.root = list_root->make_child<engine::Node2D>("Row" + std::to_string(i));
        slot.highlight = slot.root->make_child<engine::ColorRect>("Highlight");
        slot.highlight->set_color(ROW_HIGHLIGHT);
        slot.marker = make_label(*slot.root, "Marker", 8);
        slot.marker->set_font_color(TITLE_COLOR);
        slot.name = make_label(*slot.root, "Name", 8);
        slot.power = make_label(*slot.root, "Power", 8, Align::RIGHT);
        slot.power->set_font_color(DIM_TEXT_COLOR);
        slot.guts = make_label(*slot.root, "Guts", 8, Align::RIGHT);
        slot.guts->set_font_color(DIM_TEXT_COLOR);
        slot.status = make_label(*slot.root, "Status", 8, Align::RIGHT);
        slot.status->set_font_color(WARNING_COLOR);
        // A slot stays hidden until refresh_list has a row to put in it.
        slot.root->hide();
    }
    scroll_label = make_label(*list_root, "Scroll", 7, Align::RIGHT);
    scroll_label->set_font_color(DIM_TEXT_COLOR);
    description_label = make_label(*list_root, "Description", 7);
    description_label->set_autowrap(true);
    description_label->set_font_color(DIM_TEXT_COLOR);
    hint_label = make_label(*list_root, "Hint", 7);
    hint_label->set_font_color(TITLE_COLOR);
}

// Shows either the list or the hand and, for the list, lays the parts out from the look's
// measures. It fills in no text. It also puts the description back to the small font size, so
// refresh_list has to follow to raise that size again for Chinese text.
void CommandOverlay::apply_visual_mode() {
    const bool cards = is_card_mode();
    list_root->set_visible(!cards);
    hand_root->set_visible(cards);
    // In card mode the list keeps its old layout, which does no harm while its root is hidden and
    // is redone on the way back.
    if (cards) return;

    const ListLook& look = list_look(visual_mode);
    const Vector2 origin = look.panel.position;
    const double width = look.panel.size.x;
    list_panel->set_position(origin);
    list_panel->set_size(look.panel.size);
    for (engine::Label* label : {title_label, player_label, guts_label})
        label->set_font_size(look.font_size);
    // The header is shared out as 42, 36 and 22 percent of the width. The last part gives up 4
    // units, so the guts text ends 4 units inside the panel's right edge.
    place(title_label, origin + Vector2{4, 1}, {width * 0.42, look.header_height});
    place(player_label, origin + Vector2{width * 0.42, 1}, {width * 0.36, look.header_height});
    place(guts_label, origin + Vector2{width * 0.78, 1}, {width * 0.22 - 4, look.header_height});

    const double rows_top = origin.y + look.header_height + 1;
    icon_frame->set_position({origin.x + 4, rows_top});
    icon_frame->set_size({look.icon_size, look.icon_size});
    // The icon is a child of its frame, so this is measured from the frame's corner; one unit on
    // each side leaves the border uncovered.
    icon_rect->set_position({1, 1});
    icon_rect->set_size({look.icon_size - 2, look.icon_size - 2});

    // The icon's 4 unit margin, the icon and a 4 unit gap come before the rows. In the pixel look
    // that is 4 + 18 + 8 = 30, which leaves a row width of 4 + 272 - 4 - 30 = 242.
    const double row_left = origin.x + look.icon_size + 8;
    const double row_width = origin.x + width - 4 - row_left;
    const double marker_width = look.font_size;
    const double status_width = row_width * 0.2;
    // The guts column is a little wider than the power one, so that the two numbers never run
    // into each other (the Chinese abbreviations are two full-width characters).
    const double guts_width = row_width * 0.19;
    const double power_width = row_width * 0.16;
    // The name takes what the fixed columns leave, so the five widths add up to the row. In the
    // pixel look: 242 - 8 - 48.4 - 45.98 - 38.72 = 100.9. Widening another column narrows the
    // name.
    const double name_width = row_width - marker_width - status_width - guts_width - power_width;
    for (size_t i = 0; i < row_slots.size(); ++i) {
        RowSlot& slot = row_slots[i];
        slot.root->set_position({row_left, rows_top + look.row_height * static_cast<double>(i)});
        slot.highlight->set_size({row_width, look.row_height});
        // Columns are placed relative to the row's root, each starting where the one before it
        // ends, so the order of the pairs is the order on screen.
        double x = 0;
        for (auto [label, w] : {std::pair{slot.marker, marker_width},
                                {slot.name, name_width},
                                {slot.power, power_width},
                                {slot.guts, guts_width},
                                {slot.status, status_width}}) {
            label->set_font_size(look.font_size);
            place(label, {x, 0}, {w, look.row_height});
            x += w;
        }
        // Must come after the loop, which has just given this label the larger size.
        slot.status->set_font_size(look.small_font_size);
    }
    // Counted from the full number of rows, not from those in use, so the description and the hint
    // stay put when the menu is short.
    const double rows_bottom = rows_top + look.row_height * MAX_VISIBLE_OPTIONS;
    scroll_label->set_font_size(look.small_font_size);
    // Starts 2 units left of the icon and is 4 units wider, so the centred text sits under the
    // middle of the icon.
    place(scroll_label, {origin.x + 2, rows_top + look.icon_size + 1},
          {look.icon_size + 4, look.row_height});
    scroll_label->set_horizontal_alignment(Align::CENTER);
    description_label->set_font_size(look.small_font_size);
    place(description_label, {origin.x + 4, rows_bottom + 1}, {width - 8, look.description_height});
    hint_label->set_font_size(look.small_font_size);
    place(hint_label, {origin.x + 4, rows_bottom + 1 + look.description_height},
          {width - 8, look.panel.end().y - (rows_bottom + 1 + look.description_height)});
    hint_label->set_visible(look.shows_hint);
}

// Rewrites the list from commands and selected_index. Call it after either of them changes, and
// after a change of look.
void CommandOverlay::refresh_list() {
    // With no commands there is no valid index to clamp to or look up, so everything that
    // describes a selection is cleared and the rows are hidden before the presenter is asked for
    // anything.
    if (commands.empty()) {
        selected_index = 0;
        visible_row_data = engine::Array();
        description_label->set_text("");
        icon_rect->set_texture(nullptr);
        scroll_label->set_text("");
        for (RowSlot& slot : row_slots) slot.root->hide();
        return;
    }
    const int count = static_cast<int>(commands.size());
    // The list may have become shorter since the last redraw; the calls below all rely on an index
    // that lies inside it.
    selected_index = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    const Player* player = display_player.get();
    visible_row_data =
        presenter->build_visible_rows(commands, selected_index, player, MAX_VISIBLE_OPTIONS);
    const std::string description =
        presenter->get_selected_description(commands, selected_index, player);
    description_label->set_text(description);
    // Chinese strokes fall apart below 8 pixels.
    const ListLook& look = list_look(visual_mode);
    description_label->set_font_size(has_cjk(description) ? std::max(8, look.small_font_size)
                                                          : look.small_font_size);
    icon_rect->set_texture(
        load_runtime_texture(presenter->get_selected_icon_path(commands, selected_index)));

    // The label appears only when some commands lie outside the window. The start is counted from
    // 0 and the text from 1: with 9 commands, a start of 2 and 4 rows shown, the format receives
    // 3, 6 and 9.
    if (count <= MAX_VISIBLE_OPTIONS) {
        scroll_label->set_text("");
    } else {
        const int start =
            CommandMenuPresenter::get_window_start(count, selected_index, MAX_VISIBLE_OPTIONS);
        const int shown = static_cast<int>(visible_row_data.size());
        scroll_label->set_text(
            engine::format_text(SCROLL_FORMAT, {start + 1, start + shown, count}));
    }

    for (size_t i = 0; i < row_slots.size(); ++i) {
        RowSlot& slot = row_slots[i];
        // Slots beyond the last row keep their old text but are hidden, so a shorter menu shows no
        // leftovers.
        if (i >= visible_row_data.size()) {
            slot.root->hide();
            continue;
        }
        const engine::Dictionary row = visible_row_data[i].as_dictionary();
        const bool selected = row.get(RowKeys::ROW_SELECTED).as_bool();
        slot.root->show();
        slot.highlight->set_visible(selected);
        slot.marker->set_text(selected ? SELECTED_MARKER : "");
        slot.name->set_text(row.get(RowKeys::ROW_DISPLAY_NAME).as_string());
        slot.name->set_font_color(selected ? TITLE_COLOR : TEXT_COLOR);
        slot.power->set_text(row.get(RowKeys::ROW_POWER_TEXT).as_string());
        slot.guts->set_text(row.get(RowKeys::ROW_GUTS_TEXT).as_string());
        // The column is right-aligned, so blanks at the end of the text would push it away from
        // the edge.
        slot.status->set_text(trim_blanks(row.get(RowKeys::ROW_AVAILABILITY_TEXT).as_string()));
    }

    if (visual_mode == VISUAL_MODE_CLEAR) {
        base_hint_text = "";
    } else {
        base_hint_text = allow_cancel ? PIXEL_HINT_WITH_CANCEL : PIXEL_HINT;
    }
    update_hint_text();
}

// Handles at most one action per call, tested in the order up, down, confirm, cancel. Confirm
// emits the option directly, since a list has no card flight to wait for.
void CommandOverlay::read_list_keys() {
    using Action = KeyUtils::Action;
    auto pressed = [&](Action action) {
        return KeyUtils::is_action_just_pressed(control_scheme, action);
    };
    if (pressed(Action::UP)) {
        move_selection(-1);
    } else if (pressed(Action::DOWN)) {
        move_selection(1);
    } else if (pressed(Action::SHOOT)) {
        play_sound(SoundPlayer::Sound::UI_SELECT);
        command_selected.emit(get_selected_option());
    } else if (allow_cancel && pressed(Action::PASS)) {
        emit_cancel();
    }
}

}  // namespace game
