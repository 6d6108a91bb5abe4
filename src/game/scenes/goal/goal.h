#pragma once
// Goal: one goal at an end of the field, defended by one country. Its node is placed on the
// goal line at the middle of the mouth; it holds the net's picture, the scoring area in the
// mouth, the back-net area, and a row of aim points across the mouth (the first is the top
// target, the last the bottom one, the middle one the centre target on the goal line).
// Awarding goals and stopping the ball in the net come with the ball.
#include <string>

#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"

namespace engine {
class Area;
class Sprite;
}  // namespace engine

namespace game {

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

    void initialize(const std::string& context_country) { country = context_country; }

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
};

}  // namespace game
