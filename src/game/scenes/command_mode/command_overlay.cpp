#include "game/scenes/command_mode/command_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/text_format.h"
#include "engine/core/utf8.h"
#include "engine/input/input_event.h"
#include "engine/render/canvas_item.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/polygon.h"
#include "engine/render/texture_rect.h"
#include "engine/render/viewport.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/card_command_presenter.h"
#include "game/scenes/command_mode/command_menu_presenter.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/utils/game_settings.h"

namespace game {

using engine::Color;
using engine::Vector2;
using Align = engine::Label::HorizontalAlignment;
using CardKeys = CardCommandPresenter;
using RowKeys = CommandMenuPresenter;

namespace {

// Where the parts of the list sit in one of its two looks.
struct ListLook {
    engine::Rect2 panel;
    int font_size;
    int small_font_size;
    double row_height;
    double header_height;
    double icon_size;
    double description_height;
    bool shows_hint;
};

// A node that draws nothing itself: it moves, scales and fades the parts of a card together.
class CardGroup : public engine::CanvasItem {
public:
    explicit CardGroup(std::string name) : engine::CanvasItem(std::move(name)) {}
    void draw(engine::Canvas&, const engine::CanvasTransform&) const override {}
};

const Color PANEL_COLOR{0.03f, 0.04f, 0.08f, 0.9f};
const Color PANEL_BORDER{0.55f, 0.62f, 0.8f, 1.0f};
const Color TITLE_COLOR{1.0f, 0.86f, 0.25f, 1.0f};
const Color TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
const Color DIM_TEXT_COLOR{0.72f, 0.76f, 0.85f, 1.0f};
const Color WARNING_COLOR{1.0f, 0.38f, 0.3f, 1.0f};
const Color ROW_HIGHLIGHT{0.95f, 0.78f, 0.2f, 0.28f};
const Color HIGHLIGHT_YELLOW{1.0f, 0.88f, 0.2f, 1.0f};
const Color GLOW_COLOR{1.0f, 0.9f, 0.35f, 0.35f};
const Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.45f};

// Colours of a drawn card: frame, background, art panel.
struct CardColors {
    Color frame;
    Color background;
    Color art_panel;
};

CardColors style_colors(const std::string& style) {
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

const Color DISABLED_FRAME{0.5f, 0.5f, 0.54f, 1};
const Color DISABLED_BACKGROUND{0.16f, 0.16f, 0.18f, 1};

engine::Label* make_label(engine::Node& parent, const char* name, int font_size,
                          Align align = Align::LEFT) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_font_size(font_size);
    label->set_horizontal_alignment(align);
    label->set_clip_text(true);
    return label;
}

void place(engine::Label* label, Vector2 position, Vector2 size) {
    label->set_position(position);
    label->set_size(size);
}

int64_t whole(double value) {
    return std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
}

std::string trim_blanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool has_cjk(const std::string& text) {
    for (uint32_t c : engine::utf8::decode(text))
        if (engine::utf8::is_cjk(c)) return true;
    return false;
}

void play_sound(SoundPlayer::Sound sound) {
    if (SoundPlayer* player = SoundPlayer::instance()) player->play(sound);
}

// The compact list leaves most of the field in view; the clear one trades that for type that
// reads from further away.
const ListLook PIXEL_LOOK{{4, 90, 272, 86}, 8, 7, 10, 12, 18, 22, true};
const ListLook CLEAR_LOOK{{4, 56, 272, 120}, 10, 9, 15, 15, 24, 43, false};

const ListLook& list_look(const std::string& mode) {
    return mode == CommandOverlay::VISUAL_MODE_CLEAR ? CLEAR_LOOK : PIXEL_LOOK;
}

}  // namespace

CommandOverlay::CommandOverlay() : engine::CanvasLayer("CommandOverlay") {
    set_layer(OVERLAY_LAYER);
    set_process_mode(ProcessMode::ALWAYS);
    presenter = std::make_shared<CommandMenuPresenter>();
    card_presenter = std::make_shared<CardCommandPresenter>();
    build_list_parts();
    build_hand_parts();
    visual_mode = get_configured_visual_mode();
    apply_visual_mode();
    hide();
}

CommandOverlay::~CommandOverlay() = default;

// Building ---------------------------------------------------------------------------------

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

void CommandOverlay::build_hand_parts() {
    hand_root = make_child<engine::Node2D>("CardHand");
    for (size_t i = 0; i < card_slots.size(); ++i) {
        CardSlot& slot = card_slots[i];
        slot.root = hand_root->make_child<CardGroup>("Card" + std::to_string(i));
        slot.glow = slot.root->make_child<engine::ColorRect>("Glow");
        slot.glow->set_color(GLOW_COLOR);
        slot.art = slot.root->make_child<engine::TextureRect>("Art");
        slot.art->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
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
    more_right_arrow->set_position(
        {CARD_SLOT_LEFT + CARD_SLOT_PITCH * MAX_VISIBLE_CARDS + 3, CARD_TRACK_Y + 18});
    more_right_arrow->set_color(HIGHLIGHT_YELLOW);
    more_right_arrow->hide();

    back_button = hand_root->make_child<engine::Node2D>("BackButton");
    back_button->set_position(CARD_CANCEL_TOUCH_RECT.position);
    auto* back_panel = back_button->make_child<engine::Panel>("Panel");
    back_panel->set_size(CARD_CANCEL_TOUCH_RECT.size);
    back_panel->set_bg_color(PANEL_COLOR);
    back_panel->set_border_color(PANEL_BORDER);
    back_panel->set_border_width(1);
    auto* back_label = make_label(*back_button, "Label", 7, Align::CENTER);
    place(back_label, {0, 2}, {CARD_CANCEL_TOUCH_RECT.size.x, CARD_CANCEL_TOUCH_RECT.size.y - 2});
    back_label->set_text(BACK_TEXT);
    back_button->hide();
}

void CommandOverlay::apply_visual_mode() {
    const bool cards = is_card_mode();
    list_root->set_visible(!cards);
    hand_root->set_visible(cards);
    if (cards) return;

    const ListLook& look = list_look(visual_mode);
    const Vector2 origin = look.panel.position;
    const double width = look.panel.size.x;
    list_panel->set_position(origin);
    list_panel->set_size(look.panel.size);
    for (engine::Label* label : {title_label, player_label, guts_label})
        label->set_font_size(look.font_size);
    place(title_label, origin + Vector2{4, 1}, {width * 0.42, look.header_height});
    place(player_label, origin + Vector2{width * 0.42, 1}, {width * 0.36, look.header_height});
    place(guts_label, origin + Vector2{width * 0.78, 1}, {width * 0.22 - 4, look.header_height});

    const double rows_top = origin.y + look.header_height + 1;
    icon_frame->set_position({origin.x + 4, rows_top});
    icon_frame->set_size({look.icon_size, look.icon_size});
    icon_rect->set_position({1, 1});
    icon_rect->set_size({look.icon_size - 2, look.icon_size - 2});

    const double row_left = origin.x + look.icon_size + 8;
    const double row_width = origin.x + width - 4 - row_left;
    const double marker_width = look.font_size;
    const double status_width = row_width * 0.2;
    // The guts column is a little wider than the power one, so that the two numbers never run
    // into each other (the Chinese abbreviations are two full-width characters).
    const double guts_width = row_width * 0.19;
    const double power_width = row_width * 0.16;
    const double name_width = row_width - marker_width - status_width - guts_width - power_width;
    for (size_t i = 0; i < row_slots.size(); ++i) {
        RowSlot& slot = row_slots[i];
        slot.root->set_position({row_left, rows_top + look.row_height * static_cast<double>(i)});
        slot.highlight->set_size({row_width, look.row_height});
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
        slot.status->set_font_size(look.small_font_size);
    }
    const double rows_bottom = rows_top + look.row_height * MAX_VISIBLE_OPTIONS;
    scroll_label->set_font_size(look.small_font_size);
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

// Interface ---------------------------------------------------------------------------------

std::string CommandOverlay::get_configured_visual_mode() const {
    const GameSettings* settings = GameSettings::instance();
    // Without settings the defaults hold: the card hand.
    if (settings == nullptr || settings->is_card_command_menu_enabled()) return VISUAL_MODE_CARD;
    if (settings->is_pixel_command_menu_enabled()) return VISUAL_MODE_PIXEL;
    return VISUAL_MODE_CLEAR;
}

void CommandOverlay::write_header_texts(const std::string& prompt) {
    title_label->set_text(prompt);
    const Player* player = display_player.get();
    player_label->set_text(player != nullptr ? player->get_display_name() : "");
    guts_label->set_text(player != nullptr
                             ? engine::format_text(GUTS_LINE_FORMAT, {whole(player->spirit),
                                                                      whole(player->max_spirit)})
                             : "");
}

void CommandOverlay::show_commands(const std::string& prompt, Player* player,
                                   const engine::Array& new_commands, ControlScheme scheme,
                                   bool can_cancel, int64_t deadline_msec) {
    cancel_card_play();
    forget_card_touch();
    visual_mode = get_configured_visual_mode();
    apply_visual_mode();

    // A copy: the caller may go on using its list.
    commands = new_commands.duplicate(false);
    display_player = player;
    control_scheme = scheme;
    selected_index = 0;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
    input_guard_frames = 1;
    write_header_texts(prompt);

    show();
    refresh_options();
    update_back_button();
    emit_selection_changed();
}

void CommandOverlay::hide_commands() {
    cancel_card_play();
    forget_card_touch();
    hide();
    decision_deadline_msec = 0;
    input_guard_frames = 0;
    display_player = nullptr;
    commands = engine::Array();
    visible_row_data = engine::Array();
    card_models = engine::Array();
    visible_card_models = engine::Array();
    visible_card_layout = engine::Array();
    back_button->hide();
}

void CommandOverlay::set_passive_prompt(const std::string& prompt, Player* player,
                                        ControlScheme scheme, bool can_cancel,
                                        int64_t deadline_msec) {
    cancel_card_play();
    forget_card_touch();
    commands = engine::Array();
    visible_row_data = engine::Array();
    card_models = engine::Array();
    visible_card_models = engine::Array();
    visible_card_layout = engine::Array();
    display_player = player;
    control_scheme = scheme;
    allow_cancel = can_cancel;
    decision_deadline_msec = deadline_msec;
    input_guard_frames = 0;
    write_header_texts(prompt);
    hide();
    back_button->hide();
}

void CommandOverlay::set_decision_deadline(int64_t deadline_msec) {
    decision_deadline_msec = deadline_msec;
    update_hint_text();
}

void CommandOverlay::refresh_options() {
    if (is_card_mode()) {
        refresh_hand();
    } else {
        refresh_list();
    }
}

void CommandOverlay::move_selection(int delta) {
    if (commands.empty()) return;
    const int previous = selected_index;
    selected_index = std::clamp(selected_index + delta, 0, static_cast<int>(commands.size()) - 1);
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_options();
    if (selected_index != previous) emit_selection_changed();
}

engine::Variant CommandOverlay::get_selected_option() const {
    if (commands.empty()) return {};
    return commands[static_cast<size_t>(
        CommandMenuPresenter::clamp_index(selected_index, commands.size()))];
}

void CommandOverlay::emit_selection_changed() {
    const int index = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    selection_changed.emit(index, get_selected_option());
}

void CommandOverlay::emit_cancel() {
    play_sound(SoundPlayer::Sound::UI_NAV);
    cancelled.emit();
}

std::shared_ptr<const engine::Texture> CommandOverlay::load_runtime_texture(
    const std::string& path) {
    return ActorsContainer::load_runtime_texture(path);
}

// The list ------------------------------------------------------------------------------------

void CommandOverlay::refresh_list() {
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
        slot.status->set_text(trim_blanks(row.get(RowKeys::ROW_AVAILABILITY_TEXT).as_string()));
    }

    if (visual_mode == VISUAL_MODE_CLEAR) {
        base_hint_text = "";
    } else {
        base_hint_text = allow_cancel ? PIXEL_HINT_WITH_CANCEL : PIXEL_HINT;
    }
    update_hint_text();
}

void CommandOverlay::update_hint_text() {
    if (visual_mode == VISUAL_MODE_CLEAR || decision_deadline_msec <= 0) {
        hint_label->set_text(base_hint_text);
        return;
    }
    const double seconds_left = std::max(
        0.0, static_cast<double>(decision_deadline_msec - engine::Clock::ticks_msec()) / 1000.0);
    hint_label->set_text(engine::format_text(COUNTDOWN_FORMAT, {base_hint_text, seconds_left}));
}

// Per frame -----------------------------------------------------------------------------------

void CommandOverlay::process(double /*delta*/) {
    if (!is_visible() || commands.empty()) return;
    update_hint_text();
    if (card_play_in_progress) return;
    if (input_guard_frames > 0) {
        // The press that opened the menu must not also act on it.
        --input_guard_frames;
        return;
    }
    if (is_card_mode()) {
        read_card_keys();
    } else {
        read_list_keys();
    }
}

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
        play_selected_card_command();
    } else if (allow_cancel && pressed(Action::PASS)) {
        emit_cancel();
    }
}

// The hand ------------------------------------------------------------------------------------

bool CommandOverlay::is_hand_live() const {
    return is_visible() && is_card_mode() && !commands.empty();
}

void CommandOverlay::refresh_hand() {
    base_hint_text = "";
    hint_label->set_text("");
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
    selected_index = CommandMenuPresenter::clamp_index(selected_index, commands.size());
    const Player* player = display_player.get();
    card_models = card_presenter->build_card_models(commands, selected_index, player);
    visible_card_models =
        card_presenter->build_visible_cards(commands, selected_index, player, MAX_VISIBLE_CARDS);
    for (size_t k = 0; k < card_slots.size(); ++k) {
        if (k >= visible_card_models.size()) {
            card_slots[k].root->hide();
            continue;
        }
        layout_card_slot(card_slots[k], visible_card_models[k].as_dictionary(),
                         static_cast<int>(k));
    }
    const int start =
        CardCommandPresenter::get_window_start(count, selected_index, MAX_VISIBLE_CARDS);
    more_right_arrow->set_visible(start + static_cast<int>(visible_card_models.size()) < count);
    update_back_button();
}

void CommandOverlay::layout_card_slot(CardSlot& slot, const engine::Dictionary& card,
                                      int slot_index) {
    const int index = static_cast<int>(card.get(CardKeys::CARD_INDEX).as_int(-1));
    const bool selected = card.get(CardKeys::CARD_SELECTED).as_bool();
    const bool disabled = card.get(CardKeys::CARD_DISABLED).as_bool();
    const Vector2 size = selected ? SELECTED_CARD_SIZE : CARD_SIZE;
    const Vector2 position{
        CARD_SLOT_LEFT + CARD_SLOT_PITCH * slot_index + (CARD_SLOT_PITCH - size.x) / 2.0,
        selected ? CARD_TRACK_Y - CARD_SELECTED_LIFT : CARD_TRACK_Y};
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
    slot.glow->set_position({-2, -2});
    slot.glow->set_size(size + Vector2{4, 4});

    std::string title = card.get(CardKeys::CARD_DISPLAY_TITLE).as_string();
    if (!card.has(CardKeys::CARD_DISPLAY_TITLE)) title = card.get(CardKeys::CARD_TITLE).as_string();
    const double title_top = std::round(size.y * 0.58);
    const double title_height = std::round(size.y * 0.22);
    const double foot_top = title_top + title_height;
    slot.title->set_text(title);
    slot.title->set_font_color(selected ? HIGHLIGHT_YELLOW : TEXT_COLOR);
    // Chinese strokes need a size up and no outline to survive at card size; on the dark title
    // panel no outline is needed, only over card art.
    slot.title->set_font_size(has_cjk(title) ? 8 : 7);
    place(slot.title, {0, title_top + 1}, {size.x, title_height});

    // An unaffordable card still tells its cost: the stars move aside for the mark.
    place(slot.disabled_mark, {size.x * 0.4, foot_top}, {size.x * 0.6 - 1, size.y - foot_top});
    slot.disabled_mark->set_horizontal_alignment(Align::RIGHT);
    slot.disabled_mark->set_text(CARD_DISABLED_MARK);
    slot.disabled_mark->set_visible(disabled);

    auto art = load_runtime_texture(card.get(CardKeys::CARD_ART_PATH).as_string());
    slot.title->set_outline_size(art != nullptr ? 1 : 0);
    slot.disabled_mark->set_outline_size(art != nullptr ? 1 : 0);
    slot.art->set_visible(art != nullptr);
    slot.face->set_visible(art == nullptr);
    slot.cost->set_visible(art == nullptr);
    if (art) {
        slot.art->set_texture(std::move(art));
        slot.art->set_size(size);
        return;
    }
    slot.art->set_texture(nullptr);

    const std::string style = card.get(CardKeys::CARD_STYLE).as_string();
    const CardColors colors = style_colors(style);
    Color frame = colors.frame;
    Color background = colors.background;
    Color accent = colors.frame;
    Color cost_color = colors.frame;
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
    slot.title_panel->set_position({2, title_top});
    slot.title_panel->set_size({size.x - 4, title_height});
    slot.title_panel->set_color({0.0f, 0.0f, 0.0f, 0.55f});

    const int level =
        std::clamp(static_cast<int>(card.get(CardKeys::CARD_GUTS_COST_LEVEL).as_int(0)), 0, 5);
    std::string cost;
    for (int i = 0; i < level; ++i) cost += CARD_COST_MARK;
    slot.cost->set_text(cost);
    slot.cost->set_font_color(cost_color);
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

void CommandOverlay::update_back_button() {
    back_button->set_visible(is_visible() && is_card_mode() && allow_cancel && !commands.empty());
}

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

void CommandOverlay::select_card_index(int index) {
    if (commands.empty()) return;
    const int clamped = CommandMenuPresenter::clamp_index(index, commands.size());
    if (clamped == selected_index) return;
    selected_index = clamped;
    play_sound(SoundPlayer::Sound::UI_NAV);
    refresh_options();
    emit_selection_changed();
}

void CommandOverlay::play_selected_card_command(int index) {
    if (commands.empty() || card_play_in_progress) return;
    const int played =
        CommandMenuPresenter::clamp_index(index < 0 ? selected_index : index, commands.size());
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
    card_play_in_progress = true;
    card_play_source_index = played;
    pending_card_play_command = option;
    play_sound(SoundPlayer::Sound::UI_SELECT);
    forget_card_touch();
    if (!start_card_play_animation(played)) finish_card_play();
}

bool CommandOverlay::start_card_play_animation(int index) {
    engine::Dictionary layout;
    for (const engine::Variant& entry : visible_card_layout) {
        const engine::Dictionary candidate = entry.as_dictionary();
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
    shadow->set_position(Vector2{2, 3} - half);
    shadow->set_size(size);
    shadow->set_color(SHADOW_COLOR);
    auto* trail = ghost->make_child<engine::ColorRect>("Trail");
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
        if (!card.has(CardKeys::CARD_DISPLAY_TITLE))
            title = card.get(CardKeys::CARD_TITLE).as_string();
        auto* label = make_label(*face, "Title", has_cjk(title) ? 8 : 7, Align::CENTER);
        label->set_font_color(HIGHLIGHT_YELLOW);
        place(label, {1, size.y * 0.58 + 1}, {size.x - 2, size.y * 0.22});
        label->set_text(title);
    }
    card_play_ghost = ghost;
    refresh_hand();

    engine::ObjectRef<engine::CanvasItem> ghost_ref = ghost;
    const Vector2 start = ghost->get_position();
    card_play_tween_ = engine::Tween::create(*this);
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
    card_play_tween_->chain().tween_callback([this] { finish_card_play(); });
    return true;
}

void CommandOverlay::finish_card_play() {
    if (!card_play_in_progress) return;
    engine::Variant option = std::move(pending_card_play_command);
    card_play_in_progress = false;
    card_play_source_index = -1;
    pending_card_play_command = engine::Variant();
    card_play_tween_.reset();
    free_card_play_ghost();
    if (is_hand_live()) refresh_hand();
    command_selected.emit(option);
}

void CommandOverlay::cancel_card_play() {
    if (!card_play_in_progress && !card_play_ghost) return;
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
        ghost->hide();
        ghost->queue_free();
    }
    card_play_ghost = nullptr;
}

// Pointer input -------------------------------------------------------------------------------

void CommandOverlay::forget_card_touch() {
    active_card_pointer_id = NO_POINTER;
    card_touch_start_position = {};
    card_touch_start_index = -1;
    card_touch_moved = false;
    card_touch_started_on_cancel = false;
}

void CommandOverlay::input(engine::InputEvent& event) {
    if (!is_hand_live() || card_play_in_progress) return;
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::KEY:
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
    const bool on_cancel = allow_cancel && CARD_CANCEL_TOUCH_RECT.has_point(logical);
    if (!CARD_TOUCH_TRACK_RECT.has_point(logical) && !on_cancel) return;
    event.handled = true;
    active_card_pointer_id = pointer_id;
    card_touch_start_position = logical;
    card_touch_start_index = hit_test_card(logical);
    card_touch_moved = false;
    card_touch_started_on_cancel = on_cancel;
}

void CommandOverlay::handle_pointer_drag(int pointer_id, const Vector2& logical,
                                         engine::InputEvent& event) {
    if (pointer_id != active_card_pointer_id) return;
    event.handled = true;
    if (logical.distance_to(card_touch_start_position) >= CARD_TOUCH_SWIPE_THRESHOLD)
        card_touch_moved = true;
}

void CommandOverlay::handle_pointer_release(int pointer_id, const Vector2& logical,
                                            engine::InputEvent& event) {
    if (active_card_pointer_id == NO_POINTER || pointer_id != active_card_pointer_id) return;
    event.handled = true;
    const bool moved = card_touch_moved ||
                       logical.distance_to(card_touch_start_position) >= CARD_TOUCH_SWIPE_THRESHOLD;
    const Vector2 delta = logical - card_touch_start_position;
    const int start_index = card_touch_start_index;
    const bool started_on_cancel = card_touch_started_on_cancel;
    forget_card_touch();

    if (started_on_cancel) {
        if (allow_cancel && !moved && CARD_CANCEL_TOUCH_RECT.has_point(logical)) emit_cancel();
        return;
    }
    if (moved) {
        handle_swipe(delta, start_index);
        return;
    }
    const int release_index = hit_test_card(logical);
    if (start_index < 0 || release_index != start_index) return;
    if (start_index == selected_index) {
        play_selected_card_command(start_index);
    } else {
        select_card_index(start_index);
    }
}

void CommandOverlay::handle_swipe(const Vector2& delta, int start_index) {
    if (start_index >= 0 && delta.y <= -CARD_PLAY_UP_SWIPE_THRESHOLD &&
        std::abs(delta.y) > std::abs(delta.x)) {
        play_selected_card_command(start_index);
        return;
    }
    if (std::abs(delta.x) < CARD_TOUCH_SWIPE_THRESHOLD || std::abs(delta.x) < std::abs(delta.y))
        return;
    // A card dragged to the left brings the next one in, as when leafing through a hand.
    move_selection(delta.x < 0 ? 1 : -1);
}

}  // namespace game
