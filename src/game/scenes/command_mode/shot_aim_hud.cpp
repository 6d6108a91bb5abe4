/*
 * Builds the long shot panel once from fixed rectangles, then changes just two parts of it. The
 * constructor makes every child node and leaves the panel hidden; draw_aim afterwards moves the
 * marker and resizes the time bar. Both are kept as references that are tested at each use, so a
 * node that is gone is passed over. Children are laid out in panel coordinates, while
 * get_screen_position works out where the panel itself goes. Progress and time left come from the
 * caller, as the panel keeps no clock.
 */
#include "game/scenes/command_mode/shot_aim_hud.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/line.h"

namespace game {

namespace {

constexpr engine::Color BACKING_COLOR{0.04f, 0.06f, 0.1f, 0.86f};
constexpr engine::Color BORDER_COLOR{0.9f, 0.92f, 1.0f, 1.0f};
constexpr engine::Color AIM_FRAME_COLOR{0.16f, 0.2f, 0.28f, 0.9f};
constexpr engine::Color GUIDE_COLOR{1.0f, 1.0f, 1.0f, 0.18f};
constexpr engine::Color GOAL_COLOR{1.0f, 1.0f, 1.0f, 0.9f};
constexpr engine::Color GOAL_GRID_COLOR{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color GOAL_CENTRE_COLOR{1.0f, 0.86f, 0.16f, 0.7f};
constexpr engine::Color TIMER_SLOT_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color TIMER_FILL_COLOR{1.0f, 0.74f, 0.16f, 1.0f};
constexpr engine::Color MARKER_COLOR{1.0f, 0.24f, 0.2f, 1.0f};
// Four columns need three inner lines. The count must be even for one of them to fall on the
// goal's centre and take the centre colour.
constexpr int GOAL_COLUMNS = 4;
constexpr int GOAL_ROWS = 3;
constexpr int MARKER_RING_SEGMENTS = 16;

engine::Line* add_line(engine::Node* parent, const std::string& name,
                       std::vector<engine::Vector2> points, engine::Color color,
                       double width = 1.0) {
    auto* line = parent->make_child<engine::Line>(name);
    line->set_points(std::move(points));
    line->set_default_color(color);
    line->set_width(width);
    return line;
}

engine::ColorRect* add_rect(engine::Node* parent, const std::string& name, engine::Rect2 rect,
                            engine::Color color) {
    auto* fill = parent->make_child<engine::ColorRect>(name);
    fill->set_position(rect.position);
    fill->set_size(rect.size);
    fill->set_color(color);
    return fill;
}

// The outline of a rectangle as a closed polyline.
std::vector<engine::Vector2> outline(engine::Rect2 rect) {
    // Five points, the first repeated to close the line. The goal rectangle gives (25, 25), (97,
    // 25), (97, 65), (25, 65) and (25, 25) again.
    const engine::Vector2 a = rect.position;
    const engine::Vector2 b = rect.end();
    return {a, {b.x, a.y}, b, {a.x, b.y}, a};
}

}  // namespace

ShotAimHud::ShotAimHud() : engine::Panel(NODE_NAME) {
    set_process_mode(ProcessMode::ALWAYS);
    set_size(SHOT_AIM_HUD_SIZE);
    set_bg_color(BACKING_COLOR);
    set_border_color(BORDER_COLOR);
    set_border_width(1);
    set_z_index(SHOT_AIM_HUD_Z_INDEX);
    hide();

    auto* title = make_child<engine::Label>("Title");
    title->set_text(TITLE);
    title->set_font_size(8);
    title->set_position({0.0, 4.0});
    title->set_size({SHOT_AIM_HUD_SIZE.x, 10.0});
    title->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);

    const engine::Rect2 aim = SHOT_AIM_HUD_AIM_RECT;
    add_rect(this, "AimFrame", aim, AIM_FRAME_COLOR);
    // The centre is (61, 45), which is also the goal's centre, so the guides cross in the middle
    // of the goal.
    const engine::Vector2 aim_centre = aim.get_center();
    add_line(this, "AimGuideAcross", {{aim.position.x, aim_centre.y}, {aim.end().x, aim_centre.y}},
             GUIDE_COLOR);
    add_line(this, "AimGuideDown", {{aim_centre.x, aim.position.y}, {aim_centre.x, aim.end().y}},
             GUIDE_COLOR);

    const engine::Rect2 goal = SHOT_AIM_HUD_GOAL_RECT;
    for (int column = 1; column < GOAL_COLUMNS; ++column) {
        // The size is a double, so the division keeps its fraction. The lines stand at x = 43, 61
        // and 79, and column 2 is the centre one because 2 * 2 equals 4.
        const double x = goal.position.x + goal.size.x * column / GOAL_COLUMNS;
        add_line(this, "GoalColumn" + std::to_string(column),
                 {{x, goal.position.y}, {x, goal.end().y}},
                 column * 2 == GOAL_COLUMNS ? GOAL_CENTRE_COLOR : GOAL_GRID_COLOR);
    }
    for (int row = 1; row < GOAL_ROWS; ++row) {
        const double y = goal.position.y + goal.size.y * row / GOAL_ROWS;
        add_line(this, "GoalRow" + std::to_string(row), {{goal.position.x, y}, {goal.end().x, y}},
                 GOAL_GRID_COLOR);
    }
    add_line(this, "GoalFrame", outline(goal), GOAL_COLOR);

    // The slot starts at 112 + 6 = 118 and ends at 123, inside the panel's width of 128. A wider
    // aim frame or gap has to leave room for it.
    const engine::Rect2 slot{{aim.end().x + TIMER_GAP, aim.position.y}, {TIMER_WIDTH, aim.size.y}};
    add_rect(this, "TimerSlot", slot, TIMER_SLOT_COLOR);
    // Starts as large as its slot, a full bar, and is the one rectangle kept for later changes.
    timer_fill = add_rect(this, "TimerFill", slot, TIMER_FILL_COLOR);

    // Ring and cross are drawn around this node's own origin, so moving the node carries all three
    // lines along.
    auto* marker = make_child<engine::Node2D>("Marker");
    std::vector<engine::Vector2> ring;
    // The loop includes the last index: 16 segments take 17 points, and the last comes back to the
    // first to close the ring.
    for (int i = 0; i <= MARKER_RING_SEGMENTS; ++i) {
        const double angle = 2.0 * M_PI * i / MARKER_RING_SEGMENTS;
        ring.push_back({MARKER_RADIUS * std::cos(angle), MARKER_RADIUS * std::sin(angle)});
    }
    add_line(marker, "Ring", std::move(ring), MARKER_COLOR);
    // Each arm reaches 12 from the middle, 4 past the ring's radius of 8.
    const double half_cross = MARKER_CROSS_LENGTH / 2.0;
    add_line(marker, "CrossAcross", {{-half_cross, 0.0}, {half_cross, 0.0}}, MARKER_COLOR);
    add_line(marker, "CrossDown", {{0.0, -half_cross}, {0.0, half_cross}}, MARKER_COLOR);
    marker->set_position(aim_centre);
    marker_node = marker;
}

engine::Vector2 ShotAimHud::get_screen_position(double screen_width) {
    // A width of 320 gives 320 - 128 - 8 = 184. A width of 100 would give -36, so the left margin
    // of 8 wins.
    const double left =
        std::max(SHOT_AIM_HUD_MARGIN.x, screen_width - SHOT_AIM_HUD_SIZE.x - SHOT_AIM_HUD_MARGIN.x);
    return {left, SHOT_AIM_HUD_MARGIN.y};
}

// Progress is not clamped: (0.5, 0.5) puts the marker at (61, 45), and values outside 0 to 1 carry
// it out of the aim frame. The time ratio is clamped, so the bar never outgrows its slot or turns
// negative.
void ShotAimHud::draw_aim(engine::Vector2 progress, double time_left_ratio) {
    const engine::Rect2 aim = SHOT_AIM_HUD_AIM_RECT;
    if (engine::Node2D* marker = marker_node.get()) {
        marker->set_position(aim.position +
                             engine::Vector2(aim.size.x * progress.x, aim.size.y * progress.y));
    }
    if (engine::ColorRect* fill = timer_fill.get()) {
        // Drains from the top: the bottom stays level with the aim frame's bottom.
        const double height = aim.size.y * std::clamp(time_left_ratio, 0.0, 1.0);
        fill->set_size({TIMER_WIDTH, height});
        // The top moves down as the height shrinks. At a ratio of 0.25 the height is 14 and the
        // top lies at 73 - 14 = 59.
        fill->set_position({fill->get_position().x, aim.end().y - height});
    }
}

engine::Vector2 ShotAimHud::get_marker_position() const {
    const engine::Node2D* marker = marker_node.get();
    // The origin means the marker is gone; progress from 0 to 1 cannot put it there, as the aim
    // frame starts at (10, 17).
    return marker != nullptr ? marker->get_position() : engine::Vector2();
}

double ShotAimHud::get_timer_fill_height() const {
    const engine::ColorRect* fill = timer_fill.get();
    return fill != nullptr ? fill->get_size().y : 0.0;
}

}  // namespace game
