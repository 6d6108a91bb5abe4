#pragma once
// CommandOverlay: the on-screen menu of a command decision. It shows the options of the open
// decision, lets the human move through them and reports the choice, a cancel, or a change of
// the highlighted option to command mode, which creates one overlay, places it under the HUD's
// modal host and drives it; encounter flows never touch it.
//
// Two looks: a hand of cards along the bottom of the screen (the "card" mode, the default),
// worked by keys, taps, swipes and the mouse, where a played card flies up before its choice is
// reported; and a list of up to four rows ("pixel": compact with a key hint and the time-out
// countdown, "clear": larger type without either), worked by the first scheme's keys. The mode
// follows the settings at every show, never while a menu is up.
//
// It never filters: an option the player cannot afford is shown marked and can be confirmed;
// refusing it is command mode's work. It runs in the always-process mode, because command mode
// pauses the whole match while a menu is open. Every display part is built once, here, and
// refilled on each redraw.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/rect2.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/texture.h"
#include "game/utils/key_utils.h"

namespace engine {
class CanvasItem;
class ColorRect;
class InputEvent;
class Label;
class Node2D;
class Panel;
class Polygon;
class TextureRect;
class Tween;
}  // namespace engine

namespace game {

class CardCommandPresenter;
class CommandMenuPresenter;
class Player;

class CommandOverlay : public engine::CanvasLayer {
public:
    // What every look shares (command_overlay.cpp) -------------------------------------------
    static constexpr engine::Vector2 VIEWPORT_SIZE{280.0, 180.0};
    // Above the field and the HUD, below the touch controls.
    static constexpr int OVERLAY_LAYER = 80;

    static constexpr const char* VISUAL_MODE_CARD = "card";
    static constexpr const char* VISUAL_MODE_PIXEL = "pixel";
    static constexpr const char* VISUAL_MODE_CLEAR = "clear";

    // Fixed texts, the same in every language.
    static constexpr const char* GUTS_LINE_FORMAT = "GT %d/%d";
    static constexpr const char* COUNTDOWN_FORMAT = "%s  AUTO %.1fs";

    CommandOverlay();
    ~CommandOverlay() override;

    // The human confirmed an option (the option itself, affordable or not); in the card look
    // only once the played card's flight is over.
    engine::Signal<const engine::Variant&> command_selected;
    // The human backed out (only while the decision allows it).
    engine::Signal<> cancelled;
    // At every show and whenever the highlight moves; nil for an empty list.
    engine::Signal<int, const engine::Variant&> selection_changed;

    void show_commands(const std::string& prompt, Player* player, const engine::Array& new_commands,
                       ControlScheme scheme, bool can_cancel = true, int64_t deadline_msec = 0);
    void hide_commands();
    // Hidden with an empty list while the shot aim runs; no input is read until the next show.
    void set_passive_prompt(const std::string& prompt, Player* player, ControlScheme scheme,
                            bool can_cancel = true, int64_t deadline_msec = 0);
    // 0 removes the countdown.
    void set_decision_deadline(int64_t deadline_msec);
    void refresh_options();
    // Clamped to the list, no wrap-around; the navigation sound plays also at an end.
    void move_selection(int delta);
    const std::string& get_visual_mode() const { return visual_mode; }
    std::string get_configured_visual_mode() const;

    // A texture by resource path or plain image file; null (never an error) when there is none.
    static std::shared_ptr<const engine::Texture> load_runtime_texture(const std::string& path);

    // The option on show at the highlight; nil for an empty list.
    engine::Variant get_selected_option() const;

    engine::Array commands;
    ControlScheme control_scheme = ControlScheme::P1;
    int selected_index = 0;
    bool allow_cancel = true;
    int64_t decision_deadline_msec = 0;
    std::string base_hint_text;
    std::string visual_mode = VISUAL_MODE_CARD;
    engine::ObjectRef<Player> display_player;
    int input_guard_frames = 0;
    std::shared_ptr<CommandMenuPresenter> presenter;
    std::shared_ptr<CardCommandPresenter> card_presenter;

    // The list menu (command_overlay_list_menu.cpp) -------------------------------------------
    static constexpr int MAX_VISIBLE_OPTIONS = 4;
    static constexpr const char* SELECTED_MARKER = ">";
    static constexpr const char* SCROLL_FORMAT = "%d-%d/%d";
    static constexpr const char* PIXEL_HINT_WITH_CANCEL = "W/S  J ok  K cancel";
    static constexpr const char* PIXEL_HINT = "W/S  J ok";

    engine::Array visible_row_data;

    struct RowSlot {
        engine::Node2D* root = nullptr;
        engine::ColorRect* highlight = nullptr;
        engine::Label* marker = nullptr;
        engine::Label* name = nullptr;
        engine::Label* power = nullptr;
        engine::Label* guts = nullptr;
        engine::Label* status = nullptr;
    };
    engine::Node2D* list_root = nullptr;
    engine::Panel* list_panel = nullptr;
    engine::Label* title_label = nullptr;
    engine::Label* player_label = nullptr;
    engine::Label* guts_label = nullptr;
    engine::Panel* icon_frame = nullptr;
    engine::TextureRect* icon_rect = nullptr;
    std::array<RowSlot, MAX_VISIBLE_OPTIONS> row_slots{};
    engine::Label* scroll_label = nullptr;
    engine::Label* description_label = nullptr;
    engine::Label* hint_label = nullptr;

    // The card hand (command_overlay_card_hand.cpp) -------------------------------------------
    // Rectangles hold their left and top edges, not their right and bottom ones.
    static constexpr int MAX_VISIBLE_CARDS = 5;
    static constexpr double CARD_TRACK_Y = 125.0;
    static constexpr double CARD_SELECTED_LIFT = 5.0;
    static constexpr engine::Vector2 CARD_SIZE{33.0, 47.0};
    static constexpr engine::Vector2 SELECTED_CARD_SIZE{38.0, 53.0};
    static constexpr double CARD_SLOT_LEFT = 17.0;
    static constexpr double CARD_SLOT_PITCH = 42.0;
    static constexpr engine::Rect2 CARD_TOUCH_TRACK_RECT{0.0, 100.0, 280.0, 80.0};
    static constexpr engine::Rect2 CARD_CANCEL_TOUCH_RECT{7.0, 99.0, 35.0, 14.0};
    static constexpr const char* CARD_DISABLED_MARK = "GT!";
    // A card's title: at this size (a size up for Chinese, whose strokes need it), else one
    // size smaller, else on two lines, so that it never runs past the card's edges.
    static constexpr int CARD_TITLE_FONT_SIZE = 7;
    static constexpr int CARD_TITLE_CJK_FONT_SIZE = 8;
    static constexpr const char* CARD_COST_MARK = "*";
    static constexpr const char* BACK_TEXT = "BACK";

    // Keys of a card layout entry.
    static constexpr const char* LAYOUT_INDEX = "index";
    static constexpr const char* LAYOUT_POSITION = "position";
    static constexpr const char* LAYOUT_SIZE = "size";
    static constexpr const char* LAYOUT_VISIBLE = "visible";
    static constexpr const char* LAYOUT_SELECTED = "selected";

    // How a title fits a card whose title panel leaves `width` for the text: its type size
    // and its lines (one unless it fits only on two).
    struct CardTitleFit {
        int font_size = CARD_TITLE_FONT_SIZE;
        std::vector<std::string> lines;
    };
    static CardTitleFit fit_card_title(const std::string& title, double width);
    // Puts the fitted title in the label over `box` (one line high); a second line widens the
    // box upward. Answers how much higher the box became.
    static double place_card_title(engine::Label& label, const std::string& title,
                                   const engine::Rect2& box);
    // The room a title has on a card `card_width` wide, inside its title panel and outline.
    static double get_card_title_width(double card_width, int outline);

    // Highlights a card, as a tap does.
    void select_card_index(int index);
    // Option index of the card under a logical point; -1 beside the cards.
    int hit_test_card(const engine::Vector2& logical_position) const;

    engine::Array card_models;
    engine::Array visible_card_models;
    engine::Array visible_card_layout;

    struct CardSlot {
        engine::CanvasItem* root = nullptr;
        engine::ColorRect* glow = nullptr;
        engine::TextureRect* art = nullptr;
        engine::Node2D* face = nullptr;
        engine::Panel* frame = nullptr;
        engine::ColorRect* art_panel = nullptr;
        engine::ColorRect* accent = nullptr;
        engine::TextureRect* icon = nullptr;
        engine::ColorRect* title_panel = nullptr;
        engine::Label* title = nullptr;
        engine::Label* cost = nullptr;
        engine::Label* disabled_mark = nullptr;
    };
    engine::Node2D* hand_root = nullptr;
    std::array<CardSlot, MAX_VISIBLE_CARDS> card_slots{};
    engine::Polygon* more_right_arrow = nullptr;
    engine::Node2D* back_button = nullptr;

    // The played card's flight (command_overlay_play_animation.cpp) ---------------------------
    static constexpr double CARD_PLAY_ANIMATION_DURATION = 0.36;
    static constexpr engine::Vector2 CARD_PLAY_ANIMATION_OFFSET{0.0, -96.0};
    static constexpr double CARD_PLAY_ANIMATION_SCALE = 1.16;

    // The card at `index` (the highlighted one when below 0) flies off, then is reported.
    void play_selected_card_command(int index = -1);

    bool card_play_in_progress = false;
    int card_play_source_index = -1;
    engine::Variant pending_card_play_command;
    // The flying copy of a played card while its animation runs.
    engine::ObjectRef<engine::CanvasItem> card_play_ghost;

    // Pointer input of the hand (command_overlay_pointer.cpp) ---------------------------------
    static constexpr double CARD_TOUCH_SWIPE_THRESHOLD = 14.0;
    static constexpr double CARD_PLAY_UP_SWIPE_THRESHOLD = 22.0;
    // The mouse is tracked as this pointer.
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int NO_POINTER = -1;
    static constexpr int MOUSE_BUTTON_LEFT = 1;
    // Escape by key code and by physical key (the engine hands SDL codes through), and the
    // game pad's Back button, which backs out of the hand as Escape does.
    static constexpr int ESCAPE_KEYCODE = 27;
    static constexpr int ESCAPE_PHYSICAL_KEYCODE = 41;
    static constexpr int PAD_BACK_BUTTON = 4;

    // Pointer and Escape input of the hand, per raw event; an event it acts on is marked
    // handled, so nothing else in the game receives it.
    void input(engine::InputEvent& event) override;

    int active_card_pointer_id = NO_POINTER;
    engine::Vector2 card_touch_start_position;
    int card_touch_start_index = -1;
    bool card_touch_moved = false;
    bool card_touch_started_on_cancel = false;

protected:
    void process(double delta) override;

private:
    // What every look shares.
    void write_header_texts(const std::string& prompt);
    void update_hint_text();
    void emit_selection_changed();
    void emit_cancel();
    bool is_card_mode() const { return visual_mode == VISUAL_MODE_CARD; }

    // The list menu; its layout is also where the look in force is applied.
    void build_list_parts();
    void apply_visual_mode();
    void refresh_list();
    void read_list_keys();

    // The card hand.
    void build_hand_parts();
    void refresh_hand();
    void update_back_button();
    void layout_card_slot(CardSlot& slot, const engine::Dictionary& card, int slot_index);
    void read_card_keys();
    bool is_hand_live() const;

    // The played card's flight.
    bool start_card_play_animation(int index);
    void finish_card_play();
    // Stops a flight without reporting its card.
    void cancel_card_play();
    void free_card_play_ghost();
    std::shared_ptr<engine::Tween> card_play_tween_;

    // Pointer input.
    void handle_pointer_press(int pointer_id, const engine::Vector2& logical,
                              engine::InputEvent& event);
    void handle_pointer_drag(int pointer_id, const engine::Vector2& logical,
                             engine::InputEvent& event);
    void handle_pointer_release(int pointer_id, const engine::Vector2& logical,
                                engine::InputEvent& event);
    // `start_index`: the card under the press, -1 for none.
    void handle_swipe(const engine::Vector2& delta, int start_index);
    void forget_card_touch();
};

}  // namespace game
