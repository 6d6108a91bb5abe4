#pragma once
// EncounterStage: the marks that show who meets whom when a command-mode encounter starts
// (rings on the players and the ball, lines between them, gates at the goal and the wall).
// The stage sits at the mean of its points, with every mark relative to it; it starts a
// little off scale, settles back to 1 while it fades out, and then frees itself.
//
// The factories take points in field coordinates; role colours are the same in every stage.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/canvas_item.h"

namespace engine {
class Line;
}

namespace game {

class EncounterStage : public engine::CanvasItem {
public:
    using Points = std::vector<engine::Vector2>;

    static constexpr int ENCOUNTER_STAGE_LAYER = 66;
    static constexpr int AERIAL_STAGE_LAYER = 67;
    static constexpr int KEEPER_STAGE_LAYER = 68;
    static constexpr int SHOT_BLOCK_STAGE_LAYER = 68;
    static constexpr int WALL_BLOCK_STAGE_LAYER = 69;
    static constexpr double ENCOUNTER_STAGE_DURATION = 0.42;
    static constexpr double ENCOUNTER_STAGE_ATTACK_RADIUS = 10.0;
    static constexpr double ENCOUNTER_STAGE_DEFENSE_RADIUS = 8.0;
    static constexpr double AERIAL_STAGE_BALL_RADIUS = 7.0;
    static constexpr double AERIAL_STAGE_DURATION = 0.5;
    static constexpr double KEEPER_STAGE_BALL_RADIUS = 7.0;
    static constexpr double KEEPER_STAGE_KEEPER_RADIUS = 13.0;
    static constexpr double KEEPER_STAGE_DURATION = 0.58;

    static constexpr int RING_SEGMENTS = 20;
    static constexpr double RING_WIDTH = 2.0;
    static constexpr double PLAIN_LINE_WIDTH = 1.5;
    static constexpr engine::Vector2 SAVE_GATE_HALF_SIZE{18.0, 14.0};

    static constexpr engine::Color ATTACKER_COLOR{1.0f, 0.86f, 0.16f, 1.0f};
    static constexpr engine::Color DEFENDER_COLOR{0.16f, 0.82f, 1.0f, 1.0f};
    static constexpr engine::Color KEEPER_COLOR{0.25f, 0.9f, 1.0f, 1.0f};
    static constexpr engine::Color KEEPER_BALL_COLOR{1.0f, 0.32f, 0.12f, 1.0f};
    static constexpr engine::Color BLOCK_BALL_COLOR{1.0f, 0.34f, 0.12f, 1.0f};
    static constexpr engine::Color AERIAL_BALL_COLOR{1.0f, 1.0f, 0.35f, 1.0f};
    static constexpr engine::Color SHOT_LINE_COLOR{1.0f, 0.42f, 0.16f, 1.0f};
    static constexpr engine::Color PLAIN_LINE_COLOR{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color LIGHT_CYAN{0.55f, 0.92f, 1.0f, 1.0f};
    static constexpr engine::Color KEEPER_LINE_COLOR{1.0f, 0.24f, 0.2f, 1.0f};
    static constexpr engine::Color GOAL_LINE_COLOR{1.0f, 0.9f, 0.2f, 1.0f};
    static constexpr engine::Color SAVE_GATE_COLOR{0.7f, 0.95f, 1.0f, 1.0f};

    EncounterStage(std::string name, const engine::Vector2& centre, int layer, double start_scale,
                   double life_sec, double shrink_share);

    // Contact duel: attacker ring, a plain line and a ring per defender.
    static std::unique_ptr<EncounterStage> make_contact(const engine::Vector2& attacker,
                                                        const Points& defenders);
    // Aerial duel; `ball` is the ground position, its ring is drawn `height` up the screen.
    static std::unique_ptr<EncounterStage> make_aerial(const engine::Vector2& ball, double height,
                                                       const engine::Vector2& attacker,
                                                       const Points& defenders);
    static std::unique_ptr<EncounterStage> make_keeper(const engine::Vector2& ball,
                                                       const engine::Vector2& keeper,
                                                       const engine::Vector2& goal_point);
    static std::unique_ptr<EncounterStage> make_shot_block(const engine::Vector2& ball,
                                                           double height,
                                                           const engine::Vector2& attacker,
                                                           const engine::Vector2& goal_point,
                                                           const Points& blockers);
    static std::unique_ptr<EncounterStage> make_wall_block(const engine::Vector2& ball,
                                                           double height,
                                                           const engine::Vector2& attacker,
                                                           const engine::Vector2& goal_point,
                                                           const engine::Vector2& wall_point,
                                                           const Points& blockers);

    static engine::Vector2 mean(const Points& points);
    // A closed ring of RING_SEGMENTS corners around `at` (its first corner repeated last), in
    // the units of `at`: the stages' rings and the pass preview's are drawn from these.
    static Points ring_points(const engine::Vector2& at, double radius);

    // Marks at field points. Rings and gates draw above the stage's lines.
    engine::Line* add_line(const engine::Vector2& from, const engine::Vector2& to,
                           const engine::Color& color, double width);
    engine::Line* add_ring(const engine::Vector2& at, double radius, const engine::Color& color);
    engine::Line* add_save_gate(const engine::Vector2& at);
    engine::Line* add_wall_gate(const engine::Vector2& at);

    double get_life() const { return life_sec_; }
    double get_start_scale() const { return start_scale_; }

    void draw(engine::Canvas&, const engine::CanvasTransform&) const override {}

protected:
    void enter_tree() override;

private:
    engine::Line* add_mark(std::vector<engine::Vector2> field_points, const engine::Color& color,
                           double width, bool above_lines);

    engine::Vector2 centre_;
    double start_scale_;
    double life_sec_;
    double shrink_share_;
    bool started_ = false;
};

}  // namespace game
