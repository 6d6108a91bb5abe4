/*
 * Builds short-lived overlays out of line children. A make_ function works out the centre first,
 * because the constructor fixes it and add_mark subtracts it from the points of the marks added
 * afterwards. Since the marks are placed relative to that centre, scaling the stage draws them
 * towards it or away from it without moving the whole. The caller receives the finished stage as a
 * unique_ptr; its first entry to the tree starts the animation, which ends by queueing the stage
 * to be freed.
 */
#include "game/scenes/screens/world/encounter_stage.h"

#include <cmath>
#include <numbers>

#include "engine/anim/tween.h"
#include "engine/render/line.h"

namespace game {

using engine::Vector2;

namespace {

// Subtracting from y moves a point up the screen: a ball at (100, 80) with height 30 gives (100,
// 50).
Vector2 lifted(const Vector2& ball, double height) {
    return ball - Vector2{0.0, height};
}

// The first list is taken by value, so the caller's own list stays as it was; the order of the
// points does not matter to the mean.
EncounterStage::Points with(EncounterStage::Points points, const EncounterStage::Points& more) {
    points.insert(points.end(), more.begin(), more.end());
    return points;
}

}  // namespace

EncounterStage::EncounterStage(std::string name, const Vector2& centre, int layer,
                               double start_scale, double life_sec, double shrink_share)
    : engine::CanvasItem(std::move(name)),
      centre_(centre),
      start_scale_(start_scale),
      life_sec_(life_sec),
      shrink_share_(shrink_share) {
    set_position(centre);
    set_z_index(layer);
    set_scale({start_scale, start_scale});
}

Vector2 EncounterStage::mean(const Points& points) {
    // An empty list would otherwise divide by zero. For (0, 0), (10, 0) and (20, 30) the mean is
    // (10, 10).
    if (points.empty()) return {};
    Vector2 sum;
    for (const Vector2& p : points) sum += p;
    return sum / double(points.size());
}

engine::Line* EncounterStage::add_mark(std::vector<Vector2> field_points,
                                       const engine::Color& color, double width, bool above_lines) {
    // The stage itself stands at centre_, so a point left in field coordinates would be shifted by
    // the centre twice. With the centre at (100, 50), the field point (110, 50) becomes (10, 0).
    for (Vector2& p : field_points) p -= centre_;
    auto* line = make_child<engine::Line>(above_lines ? "Ring" : "Line");
    line->set_points(std::move(field_points));
    line->set_default_color(color);
    line->set_width(width);
    // The higher layer lets the factories add rings and lines in whatever order suits them;
    // make_contact adds its first ring before the lines.
    if (above_lines) line->set_z_index(1);
    return line;
}

engine::Line* EncounterStage::add_line(const Vector2& from, const Vector2& to,
                                       const engine::Color& color, double width) {
    return add_mark({from, to}, color, width, false);
}

EncounterStage::Points EncounterStage::ring_points(const Vector2& at, double radius) {
    Points points;
    // The bound is inclusive: 20 segments need 21 points, and the last one, at a full turn, closes
    // the ring. The step is 18 degrees, so i = 5 lies at a quarter turn, radius units along +y
    // from the middle.
    for (int i = 0; i <= RING_SEGMENTS; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / RING_SEGMENTS;
        points.push_back(at + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return points;
}

engine::Line* EncounterStage::add_ring(const Vector2& at, double radius,
                                       const engine::Color& color) {
    return add_mark(ring_points(at, radius), color, RING_WIDTH, true);
}

engine::Line* EncounterStage::add_save_gate(const Vector2& at) {
    const Vector2 h = SAVE_GATE_HALF_SIZE;
    // Five points for four corners: the first is repeated so that the outline closes. The half
    // size of 18 by 14 gives a rectangle of 36 by 28.
    auto* gate =
        add_mark({at + Vector2{-h.x, -h.y}, at + Vector2{h.x, -h.y}, at + Vector2{h.x, h.y},
                  at + Vector2{-h.x, h.y}, at + Vector2{-h.x, -h.y}},
                 SAVE_GATE_COLOR, PLAIN_LINE_WIDTH, true);
    // Replaces the name "Ring" that add_mark gives to marks above the lines.
    gate->set_name("SaveGate");
    return gate;
}

engine::Line* EncounterStage::add_wall_gate(const Vector2& at) {
    std::vector<Vector2> points;
    // Offsets of an open zigzag, 48 wide and 32 high, alternating between the upper and the lower
    // edge; unlike the save gate, it does not return to its first point.
    for (const Vector2& p : {Vector2{-22, -16}, Vector2{-10, 16}, Vector2{2, -16}, Vector2{14, 16},
                             Vector2{26, -16}}) {
        points.push_back(at + p);
    }
    auto* gate = add_mark(std::move(points), DEFENDER_COLOR, 2.0, true);
    gate->set_name("WallGate");
    return gate;
}

void EncounterStage::enter_tree() {
    // Entering the tree again must not start a second set of tweens on the same stage.
    if (started_) return;
    started_ = true;
    auto tween = engine::Tween::create(*this);
    // The scale reaches 1 after shrink_share_ of the life and stays there, while the fade takes
    // the whole life. A contact stage settles after 0.42 * 0.35 = 0.147 s; it starts at 0.9, so it
    // grows despite the field's name.
    tween->tween_method(
        [this](double s) {
            set_scale({s, s});
        },
        start_scale_, 1.0, life_sec_ * shrink_share_);
    tween->parallel().tween_method([this](double alpha) { set_opacity(alpha); }, 1.0, 0.0,
                                   life_sec_);
    // Runs once the scale and the fade are both done, so the stage is not freed while still
    // visible.
    tween->chain().tween_callback([this] { queue_free(); });
}

// The stages ------------------------------------------------------------------------------

std::unique_ptr<EncounterStage> EncounterStage::make_contact(const Vector2& attacker,
                                                             const Points& defenders) {
    // The attacker counts as one point among the defenders, so the centre leans towards the larger
    // group: an attacker at (0, 0) with defenders at (30, 0) and (60, 0) gives (30, 0).
    auto stage = std::make_unique<EncounterStage>(
        "CommandEncounterStage", mean(with({attacker}, defenders)), ENCOUNTER_STAGE_LAYER, 0.9,
        ENCOUNTER_STAGE_DURATION, 0.35);
    stage->add_ring(attacker, ENCOUNTER_STAGE_ATTACK_RADIUS, ATTACKER_COLOR);
    for (const Vector2& d : defenders) {
        stage->add_line(attacker, d, PLAIN_LINE_COLOR, PLAIN_LINE_WIDTH);
        stage->add_ring(d, ENCOUNTER_STAGE_DEFENSE_RADIUS, DEFENDER_COLOR);
    }
    return stage;
}

std::unique_ptr<EncounterStage> EncounterStage::make_aerial(const Vector2& ball, double height,
                                                            const Vector2& attacker,
                                                            const Points& defenders) {
    auto stage = std::make_unique<EncounterStage>(
        "AerialCommandEncounterStage", mean(with({ball, attacker}, defenders)), AERIAL_STAGE_LAYER,
        1.1, AERIAL_STAGE_DURATION, 0.35);
    // Only the ring is lifted. The centre and the lines use the ball's ground position, so the
    // ring stands clear of the point where the lines meet by the ball's height.
    stage->add_ring(lifted(ball, height), AERIAL_STAGE_BALL_RADIUS, AERIAL_BALL_COLOR);
    stage->add_ring(attacker, ENCOUNTER_STAGE_ATTACK_RADIUS, ATTACKER_COLOR);
    stage->add_line(ball, attacker, WHITE, 1.5);
    for (const Vector2& d : defenders) {
        stage->add_line(ball, d, LIGHT_CYAN, 1.4);
        stage->add_ring(d, ENCOUNTER_STAGE_DEFENSE_RADIUS, DEFENDER_COLOR);
    }
    return stage;
}

std::unique_ptr<EncounterStage> EncounterStage::make_keeper(const Vector2& ball,
                                                            const Vector2& keeper,
                                                            const Vector2& goal_point) {
    // Three fixed points, so no list has to be joined. The scale falls from 1.18 to 1 within 0.58
    // * 0.3 = 0.174 s.
    auto stage = std::make_unique<EncounterStage>(
        "KeeperCommandEncounterStage", mean({ball, keeper, goal_point}), KEEPER_STAGE_LAYER, 1.18,
        KEEPER_STAGE_DURATION, 0.3);
    stage->add_line(ball, keeper, KEEPER_LINE_COLOR, 2.0);
    stage->add_line(ball, goal_point, GOAL_LINE_COLOR, 1.5);
    stage->add_ring(ball, KEEPER_STAGE_BALL_RADIUS, KEEPER_BALL_COLOR);
    stage->add_ring(keeper, KEEPER_STAGE_KEEPER_RADIUS, KEEPER_COLOR);
    stage->add_save_gate(goal_point);
    return stage;
}

std::unique_ptr<EncounterStage> EncounterStage::make_shot_block(const Vector2& ball, double height,
                                                                const Vector2& attacker,
                                                                const Vector2& goal_point,
                                                                const Points& blockers) {
    auto stage = std::make_unique<EncounterStage>(
        "ShotBlockEncounterStage", mean(with({ball, attacker, goal_point}, blockers)),
        SHOT_BLOCK_STAGE_LAYER, 1.12, KEEPER_STAGE_DURATION, 0.3);
    stage->add_line(ball, goal_point, SHOT_LINE_COLOR, 2.0);
    stage->add_line(attacker, ball, ATTACKER_COLOR, 1.5);
    stage->add_ring(lifted(ball, height), KEEPER_STAGE_BALL_RADIUS, BLOCK_BALL_COLOR);
    stage->add_ring(attacker, ENCOUNTER_STAGE_ATTACK_RADIUS, ATTACKER_COLOR);
    // The lines to the blockers start at the ball, not at the attacker as in a contact duel. With
    // no blockers, the shot line, the attacker's marks and the gate remain.
    for (const Vector2& b : blockers) {
        stage->add_line(ball, b, DEFENDER_COLOR, 1.7);
        stage->add_ring(b, ENCOUNTER_STAGE_DEFENSE_RADIUS, DEFENDER_COLOR);
    }
    stage->add_save_gate(goal_point);
    return stage;
}

std::unique_ptr<EncounterStage> EncounterStage::make_wall_block(const Vector2& ball, double height,
                                                                const Vector2& attacker,
                                                                const Vector2& goal_point,
                                                                const Vector2& wall_point,
                                                                const Points& blockers) {
    // The wall point enters the mean as one more point beside the blockers, and it gets its own
    // gate and a line to the goal point, whether or not blockers are given.
    auto stage = std::make_unique<EncounterStage>(
        "FreeKickWallBlockEncounterStage",
        mean(with({ball, attacker, goal_point, wall_point}, blockers)), WALL_BLOCK_STAGE_LAYER,
        1.16, KEEPER_STAGE_DURATION, 0.3);
    stage->add_line(ball, goal_point, SHOT_LINE_COLOR, 2.2);
    stage->add_line(attacker, ball, ATTACKER_COLOR, 1.5);
    stage->add_line(wall_point, goal_point, DEFENDER_COLOR, 1.4);
    stage->add_ring(lifted(ball, height), KEEPER_STAGE_BALL_RADIUS, BLOCK_BALL_COLOR);
    stage->add_ring(attacker, ENCOUNTER_STAGE_ATTACK_RADIUS, ATTACKER_COLOR);
    stage->add_wall_gate(wall_point);
    for (const Vector2& b : blockers) {
        stage->add_line(ball, b, DEFENDER_COLOR, 1.8);
        stage->add_ring(b, ENCOUNTER_STAGE_DEFENSE_RADIUS, DEFENDER_COLOR);
    }
    stage->add_save_gate(goal_point);
    return stage;
}

}  // namespace game
