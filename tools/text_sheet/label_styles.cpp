/*
 * Builds one fixed table of label styles and copies an entry of it onto an engine label. The table
 * is put together on the first call to label_styles() and kept for later calls, so callers share
 * the same read-only entries. Each entry goes through style(), and some are then adjusted by
 * with_cut() or menu_style(), which take a style and hand back a changed one. Sizes that game
 * classes publish are read from their constants, while the rest are literals here that have to be
 * kept in step with the game by hand. A caller picks an entry, passes it to apply() with a
 * language, and paints the background itself.
 */
#include "label_styles.h"

#include <cmath>

#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/shot_aim_hud.h"
#include "game/scenes/input/mobile_touch_button.h"
#include "game/scenes/screens/team_selection/team_selection_screen.h"
#include "game/scenes/screens/tournament/bracket_flag.h"

namespace text_sheet {

namespace {

using Align = LabelStyle::Align;
using Cut = LabelStyle::Cut;
using engine::Color;

// These four serve as text colours in the table; the four after them are only used as backgrounds.
const Color YELLOW{1.0f, 0.84f, 0.2f, 1};
const Color LIGHT_BLUE{0.62f, 0.84f, 1.0f, 1};
const Color DIM{0.72f, 0.76f, 0.85f, 1};
const Color WARNING{1.0f, 0.38f, 0.3f, 1};
// Backgrounds stand in for what lies behind the label in the game. The contact sheet draws its box
// frame by adding 0.15 to each channel, so NIGHT's 0.08, 0.08, 0.2 gives a frame of 0.23, 0.23,
// 0.35.
const Color GRASS{0.3f, 0.6f, 0.28f, 1};
const Color NIGHT{0.08f, 0.08f, 0.2f, 1};
const Color PANEL{0.03f, 0.04f, 0.08f, 1};
const Color CARD_PANEL{0.05f, 0.2f, 0.1f, 1};

// Sizes and outlines come in English, Chinese order. The four are plain ints in a row, so a
// swapped pair still compiles: 11, 13, 2, 2 means 11 px English and 13 px Chinese text, both with
// an outline of 2.
LabelStyle style(std::string name, int size_en, int size_zh, int outline_en, int outline_zh,
                 engine::Vector2 box, Align align, std::string text_en, std::string text_zh,
                 Color colour, Color background) {
    // Fields without a parameter keep the struct's defaults: centred vertically, no wrapping, no
    // cut. An entry that differs has to be changed after this call.
    LabelStyle s;
    s.name = std::move(name);
    s.size_en = size_en;
    s.size_zh = size_zh;
    s.outline_en = outline_en;
    s.outline_zh = outline_zh;
    s.box = box;
    s.align = align;
    s.text_en = std::move(text_en);
    s.text_zh = std::move(text_zh);
    s.colour = colour;
    s.background = background;
    return s;
}

// Works on its own copy, so it can wrap a style() call directly inside the table.
LabelStyle with_cut(LabelStyle s, Cut cut) {
    s.cut = cut;
    return s;
}

// The command menu's labels sit at the top of their boxes and are cut at their edges.
LabelStyle menu_style(LabelStyle s) {
    s.centred_vertically = false;
    // Replaces any cut set earlier, so with_cut() has an effect on a menu style only when it is
    // applied outside this call.
    s.cut = Cut::CLIP;
    return s;
}

// The order of entries is the order of rows on the contact sheet, with the wrapped description
// added last.
std::vector<LabelStyle> build() {
    using game::Player;
    using game::TeamSelectionScreen;
    // The card labels take their boxes from the card's size, so they follow it when it changes.
    // The title gets 0.22 of the height, rounded to a whole pixel: a height of 40 would give 8.8,
    // hence 9. The contact sheet truncates box sizes to int, so an unrounded 8.8 would get a
    // picture sized for 8.
    const double card_width = game::CommandOverlay::CARD_SIZE.x;
    const double card_height = game::CommandOverlay::CARD_SIZE.y;
    // The two texts are samples for the two font settings, not always translations of each other.
    // Where the game's text is not Chinese, the second slot holds another sample, such as "FRA"
    // and "ARG" for the HUD country.
    std::vector<LabelStyle> styles = {
        // Main menu.
        style("menu title", 16, 16, 2, 2, {280, 30}, Align::CENTER, "QUILLFEN SOCCER",
              "QUILLFEN SOCCER", YELLOW, NIGHT),
        style("menu button", 11, 13, 2, 2, {106, 38}, Align::CENTER, "World Cup", "世界杯",
              Color{1, 1, 1, 1}, NIGHT),
        style("menu language toggle", 7, 7, 1, 1, {88, 17}, Align::CENTER, "Language / EN",
              "语言 / 中文", Color{1, 1, 1, 1}, NIGHT),
        // Team selection.
        with_cut(style("team flag", TeamSelectionScreen::FLAG_LABEL_FONT_SIZE_EN,
                       TeamSelectionScreen::FLAG_LABEL_FONT_SIZE_ZH, 1, 1,
                       TeamSelectionScreen::FLAG_LABEL_SIZE, Align::CENTER, "Germany", "葡萄牙",
                       Color{1, 1, 1, 1}, GRASS),
                 Cut::ELLIPSIS),
        with_cut(style("team status side", TeamSelectionScreen::STATUS_SIDE_FONT_SIZE_EN,
                       TeamSelectionScreen::STATUS_SIDE_FONT_SIZE_ZH, 1, 1, {18, 12}, Align::LEFT,
                       "MY", "我方", LIGHT_BLUE, NIGHT),
                 Cut::ELLIPSIS),
        with_cut(style("team status name", TeamSelectionScreen::STATUS_SIDE_FONT_SIZE_EN,
                       TeamSelectionScreen::STATUS_SIDE_FONT_SIZE_ZH, 1, 1, {64, 12}, Align::RIGHT,
                       "Argentina", "阿根廷", Color{1, 1, 1, 1}, NIGHT),
                 Cut::ELLIPSIS),
        with_cut(style("team prompt", TeamSelectionScreen::STATUS_PROMPT_FONT_SIZE_EN,
                       TeamSelectionScreen::STATUS_PROMPT_FONT_SIZE_ZH, 1, 1, {108, 12},
                       Align::CENTER, "WORLD CUP TEAM", "选择对手球队", YELLOW, NIGHT),
                 Cut::ELLIPSIS),
        // On the field.
        style("player name", Player::NAME_LABEL_FONT_SIZE_EN, Player::NAME_LABEL_FONT_SIZE_ZH,
              Player::NAME_LABEL_OUTLINE_SIZE_EN, Player::NAME_LABEL_OUTLINE_SIZE_ZH,
              {Player::NAME_LABEL_WIDTH, Player::NAME_LABEL_HEIGHT}, Align::CENTER,
              "Rafael Carvoeiro", "纳韦尔·科尔瓦兰", Color{1, 1, 1, 1}, GRASS),
        // HUD.
        style("HUD country", 8, 8, 1, 1, {24, 13}, Align::LEFT, "FRA", "ARG", Color{1, 1, 1, 1},
              PANEL),
        style("HUD score", 9, 9, 1, 1, {44, 13}, Align::CENTER, "2 - 1", "0 - 0", Color{1, 1, 1, 1},
              PANEL),
        style("HUD clock", 8, 8, 1, 1, {56, 11}, Align::CENTER, "02 : 58", "OVERTIME!",
              Color{1, 1, 1, 1}, PANEL),
        style("HUD carrier line", 9, 9, 1, 1, {160, 12}, Align::LEFT, "Dinis Portela G126",
              "莱奥·丰塔内尔 G132", Color{1, 1, 1, 1}, GRASS),
        style("HUD late-match line", 8, 8, 1, 1, {100, 11}, Align::CENTER, "PROTECT +1", "CHASE -2",
              Color{1, 1, 1, 1}, GRASS),
        with_cut(style("goal banner", 12, 12, 1, 1, {192, 18}, Align::CENTER, "Adil Sebbar SCORED!",
                       "阿迪勒·塞巴尔 SCORED!", YELLOW, PANEL),
                 Cut::ELLIPSIS),
        with_cut(style("banner score line", 8, 8, 1, 1, {192, 13}, Align::CENTER,
                       "FRANCE WINS 1 - 0", "TEAMS ARE TIED 1 - 1", Color{1, 1, 1, 1}, PANEL),
                 Cut::ELLIPSIS),
        // Command menu: the card hand.
        menu_style(style("card title", 7, 8, 0, 0, {card_width, std::round(card_height * 0.22)},
                         Align::CENTER, "GENIUS", "天才盘带", Color{1, 1, 1, 1}, CARD_PANEL)),
        menu_style(style("card cost", 10, 10, 0, 0, {card_width - 2, 10}, Align::CENTER, "***",
                         "*****", YELLOW, CARD_PANEL)),
        menu_style(style("card back button", 7, 7, 0, 0,
                         game::CommandOverlay::CARD_CANCEL_TOUCH_RECT.size, Align::CENTER, "BACK",
                         "BACK", Color{1, 1, 1, 1}, PANEL)),
        // Command menu: the list.
        menu_style(style("list title", 8, 8, 0, 0, {114, 12}, Align::LEFT, "Marked by 2",
                         "被2人盯防", YELLOW, PANEL)),
        menu_style(style("list row", 8, 8, 0, 0, {110, 10}, Align::LEFT, "Genius Dribble",
                         "天才盘带", Color{1, 1, 1, 1}, PANEL)),
        menu_style(style("list row figures", 8, 8, 0, 0, {40, 10}, Align::RIGHT, "PWR 12",
                         "威力 12", DIM, PANEL)),
        menu_style(style("list row status", 7, 7, 0, 0, {40, 10}, Align::RIGHT, "LOW GT",
                         "气力不足", WARNING, PANEL)),
        menu_style(style("list hint", 7, 7, 0, 0, {264, 10}, Align::LEFT, "W/S  J ok  K cancel",
                         "W/S  J ok", YELLOW, PANEL)),
        style("shot aim title", 8, 8, 0, 0, {game::ShotAimHud::SHOT_AIM_HUD_SIZE.x, 10},
              Align::CENTER, game::ShotAimHud::TITLE, game::ShotAimHud::TITLE, Color{1, 1, 1, 1},
              PANEL),
        style("touch button", game::MobileTouchButton::LABEL_FONT_SIZE,
              game::MobileTouchButton::LABEL_FONT_SIZE, 0, 0, {30, 30}, Align::CENTER, "SHOOT",
              "PASS", Color{1, 1, 1, 1}, NIGHT),
        // Tournament.
        style("bracket score", 7, 7, 1, 1, {42, game::BracketFlag::SCORE_LABEL_HEIGHT},
              Align::CENTER, "2 - 1", "1 - 1 PK", YELLOW, NIGHT),
        with_cut(style("press a key", 7, 7, 1, 1, {280, 12}, Align::CENTER,
                       "PRESS ANY KEY TO CONTINUE...", "按任意键继续……", Color{1, 1, 1, 1}, NIGHT),
                 Cut::ELLIPSIS),
        style("champion title", 10, 10, 0, 0, {150, 14}, Align::CENTER, "CHAMPION", "冠军", YELLOW,
              PANEL),
        style("champion name", 11, 11, 1, 1, {142, 16}, Align::CENTER, "Argentina", "阿根廷",
              Color{1, 1, 1, 1}, PANEL),
        style("champion route", 7, 7, 1, 1, {70, 30}, Align::LEFT,
              "QF  2 - 1 BRAZIL\nSF  1 - 0 SPAIN\nF  3 - 2 GERMANY",
              "QF  2 - 1 巴西\nSF  1 - 0 "
              "西班牙\nF  3 - 2 德国",
              LIGHT_BLUE, PANEL),
    };
    // Built outside the list because style() has no parameter for wrapping. It is still a menu
    // style, so it starts at the top of its 264 x 22 box and is clipped there.
    LabelStyle description =
        menu_style(style("list description", 7, 8, 0, 0, {264, 22}, Align::LEFT,
                         "Dance through any challenge with impossible footwork and stay "
                         "untouchable for a moment.",
                         "以不可思议的脚法晃过一切拦截，突破后短时间内无人能近身。", DIM, PANEL));
    // Must be set before the push_back below, which stores a copy.
    description.autowrap = true;
    styles.push_back(description);
    return styles;
}

}  // namespace

const std::vector<LabelStyle>& label_styles() {
    // Initialised once, on the first call, and alive until the program exits, so the returned
    // reference and pointers into the vector stay valid. A namespace-scope vector would instead
    // run build() during static initialisation, where the order relative to constants defined in
    // other source files is not fixed.
    static const std::vector<LabelStyle> styles = build();
    return styles;
}

// Writes every setting on each call, including the ones a style leaves at default, so a label can
// be reused without keeping the previous style's wrapping or cut. The style's name and background
// are not applied.
void apply(const LabelStyle& style, bool chinese, engine::Label& label) {
    label.set_text(chinese ? style.text_zh : style.text_en);
    label.set_font_size(chinese ? style.size_zh : style.size_en);
    label.set_outline_size(chinese ? style.outline_zh : style.outline_en);
    // A box of 0 is passed on as it is; the contact sheet then measures the label with
    // get_text_size(), which needs the text and font size set above.
    label.set_size(style.box);
    label.set_horizontal_alignment(style.align);
    label.set_vertical_alignment(style.centred_vertically ? engine::Label::VerticalAlignment::CENTER
                                                          : engine::Label::VerticalAlignment::TOP);
    label.set_autowrap(style.autowrap);
    // Clipping is on for both CLIP and ELLIPSIS; the overrun setting below is what tells them
    // apart.
    label.set_clip_text(style.cut != LabelStyle::Cut::NONE);
    label.set_text_overrun_behavior(style.cut == LabelStyle::Cut::ELLIPSIS
                                        ? engine::Label::OverrunBehavior::TRIM_ELLIPSIS
                                        : engine::Label::OverrunBehavior::NO_TRIMMING);
    label.set_font_color(style.colour);
    // Black for every style; a style with outline size 0 differs only in the size set above.
    label.set_outline_color({0, 0, 0, 1});
}

}  // namespace text_sheet
