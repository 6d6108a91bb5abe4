#include "game/scenes/ui/ui.h"

#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/utils/score_helper.h"
#include "game/utils/time_helper.h"

namespace game {

namespace {
constexpr double SCREEN_WIDTH = 280.0;
const engine::Color CLOCK_COLOR{1, 1, 1, 1};
const engine::Color OVERTIME_CLOCK_COLOR{1, 0.9f, 0.2f, 1};

engine::Label* make_label(engine::Node& parent, const char* name, engine::Vector2 position,
                          engine::Vector2 size, engine::Label::HorizontalAlignment align) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(position);
    label->set_size(size);
    label->set_font_size(8);
    label->set_outline_size(1);
    label->set_horizontal_alignment(align);
    return label;
}
}  // namespace

UI::UI() : engine::CanvasLayer("UI") {
    using Align = engine::Label::HorizontalAlignment;
    score_label =
        make_label(*this, "ScoreLabel", {SCREEN_WIDTH / 2 - 30, 2}, {60, 12}, Align::CENTER);
    time_label =
        make_label(*this, "TimeLabel", {SCREEN_WIDTH / 2 - 40, 14}, {80, 12}, Align::CENTER);
}

void UI::ready() {
    refresh();
}

void UI::process(double /*delta*/) {
    refresh();
}

void UI::refresh() {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr) return;
    time_label->set_text(TimeHelper::get_time_text(manager->time_left));
    time_label->set_font_color(manager->time_left < 0.0 ? OVERTIME_CLOCK_COLOR : CLOCK_COLOR);
    if (const Match* match = manager->current_match.get()) {
        score_label->set_text(ScoreHelper::get_score_text(*match));
    }
}

}  // namespace game
