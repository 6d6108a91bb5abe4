/*
 * Lays a hollow border and a score line over and under a flag texture and switches between the
 * looks of a bracket cell. The set_as methods change just the parts they need and do not undo one
 * another: the winner look leaves the dimming of a loser in place. Call reset_presentation()
 * before giving a cell a new state.
 */
#include "game/scenes/screens/tournament/bracket_flag.h"

#include "engine/render/label.h"
#include "engine/render/panel.h"

namespace game {

namespace {
const engine::Color BORDER_COLOR{1.0f, 0.84f, 0.2f, 1};
const engine::Color SCORE_COLOR{1, 1, 1, 1};
constexpr double BORDER_MARGIN = 2;
}  // namespace

BracketFlag::BracketFlag(std::string name, engine::Vector2 flag_size)
    : engine::TextureRect(std::move(name)) {
    set_size(flag_size);
    set_stretch_mode(StretchMode::SCALE);
    border = make_child<engine::Panel>("Border");
    border->set_position({-BORDER_MARGIN, -BORDER_MARGIN});
    // The panel starts 2 units up and left and grows by 4 both ways, so a 30x19 flag gets a 34x23
    // frame around it.
    border->set_size(flag_size + engine::Vector2(BORDER_MARGIN * 2, BORDER_MARGIN * 2));
    border->set_bg_color({0, 0, 0, 0});
    border->set_border_color(BORDER_COLOR);
    border->set_border_width(2);
    score_label = make_child<engine::Label>("ScoreLabel");
    score_label->set_position({-6, flag_size.y});
    score_label->set_size({flag_size.x + 12, SCORE_LABEL_HEIGHT});
    score_label->set_font_size(7);
    score_label->set_outline_size(1);
    score_label->set_font_color(SCORE_COLOR);
    score_label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
    score_label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    reset_presentation();
}

void BracketFlag::reset_presentation() {
    const engine::Color shown = get_modulate();
    // Dimming works on the colour channels alone, so the current alpha is carried over and a fade
    // set from outside survives.
    set_modulate({1, 1, 1, shown.a});
    border->set_visible(false);
    score_label->set_text("");
    score_label->set_visible(false);
}

void BracketFlag::set_as_current_team() {
    border->set_visible(true);
}

void BracketFlag::set_as_winner(const std::string& score) {
    score_label->set_text(score);
    score_label->set_visible(true);
    border->set_visible(false);
}

void BracketFlag::set_as_loser() {
    const engine::Color shown = get_modulate();
    set_modulate({LOSER_BRIGHTNESS, LOSER_BRIGHTNESS, LOSER_BRIGHTNESS, shown.a});
    border->set_visible(false);
}

}  // namespace game
