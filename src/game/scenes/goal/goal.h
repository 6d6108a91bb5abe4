#pragma once
// Goal: one goal at an end of the field, defended by one country. Its node is placed on the
// goal line at the middle of the mouth; it holds the net's picture, the scoring area in the
// mouth, the back-net area, and a row of aim points across the mouth (the first is the top
// target, the last the bottom one, the middle one the centre target on the goal line).
// It awards a goal when the ball is past its line inside its mouth while play is live, and
// stops a ball that reaches the back of its net.
#include <string>

#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"

namespace engine {
class Area;
class CollisionObject;
class Sprite;
}  // namespace engine

namespace game {

class Ball;

class Goal : public engine::Node2D {
public:
    enum class Side { HOME, AWAY };

    static constexpr const char* HOME_TEXTURE_PATH = "assets/art/field/goal-home.png";
    static constexpr const char* AWAY_TEXTURE_PATH = "assets/art/field/goal-away.png";
    static constexpr double NET_DEPTH = 20.0;
    static constexpr double NET_HEIGHT = 76.0;
    // Aim points across the mouth, top to bottom, relative to the goal's node.
    static constexpr double TARGET_SPACING = 14.0;
    static constexpr int TARGET_COUNT = 5;

    explicit Goal(Side side = Side::HOME);

    static constexpr const char* OUTCOME_GOAL = "goal";
    // Keys of the detail a goal hands to the ball's shot outcome.
    static constexpr const char* KEY_COUNTRY_SCORED_ON = "country_scored_on";
    static constexpr const char* KEY_SCORING_COUNTRY = "scoring_country";

    void initialize(const std::string& context_country) { country = context_country; }

    // The scoring rule: in live play, a ball past the line inside the mouth is a goal for the
    // other side (whoever touched it last). Also called directly by the field and the shot.
    void on_ball_enter_scoring_area(Ball* ball);
    void on_ball_enter_back_net(Ball* ball);
    static bool is_live_scoring_state();
    bool can_score_ball(const Ball* ball) const;
    bool has_ball_crossed_goal_line(const Ball* ball) const;
    // The opponent of the defending country in the current match; "" when there is none.
    std::string get_scoring_country() const;

    double get_goal_line_x() const { return get_center_target_position().x; }
    engine::Vector2 get_center_target_position() const;
    engine::Vector2 get_top_target_position() const;
    engine::Vector2 get_bottom_target_position() const;
    engine::Vector2 get_random_target_position() const;
    engine::Area* get_scoring_area() const { return scoring_area; }

    std::string country;
    Side side;
    engine::Sprite* net_sprite = nullptr;
    engine::Area* scoring_area = nullptr;
    engine::Area* back_net_area = nullptr;
    engine::Node2D* targets = nullptr;

private:
    engine::Vector2 target_position(size_t index) const;
    void on_scoring_area_body_entered(engine::CollisionObject* body);
    void on_back_net_body_entered(engine::CollisionObject* body);
};

}  // namespace game
