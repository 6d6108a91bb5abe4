#pragma once
// AIBehavior: the CPU brain of one player, a plain child node of that player named
// "AI Behavior". It never runs by itself: the player's moving state calls process_ai() every
// frame, and the behaviour lets at most one tick (movement, then decisions) run per period.
// Between ticks the velocity set by the last one stays on the player.
//
// The base holds the shared references, the tick throttle, a random source of its own, the
// bicircular weighting ramp and the possession tests the role behaviours build on.
#include <cstdint>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/random.h"
#include "engine/core/vector2.h"

namespace engine {
class Area;
}  // namespace engine

namespace game {

class Ball;
class Player;

class AIBehavior : public engine::Node {
public:
    static constexpr int64_t DURATION_AI_TICK_FREQUENCY = 200;
    static constexpr const char* NODE_NAME = "AI Behavior";

    AIBehavior();

    virtual void setup(Player* context_player, Ball* context_ball,
                       engine::Area* context_opponent_detection_area,
                       engine::Area* context_teammate_detection_area);
    virtual void process_ai();
    virtual void perform_ai_movement() {}
    virtual void perform_ai_decisions() {}

    double next_random_float();
    // Both bounds included, in either order.
    int next_random_int(int from_value, int to_value);

    // A ramp by distance from `center_target`: the inner weight inside the inner radius, the
    // outer weight beyond the outer one, linear in between.
    static double get_bicircular_weight(engine::Vector2 position, engine::Vector2 center_target,
                                        double inner_circle_radius, double inner_circle_weight,
                                        double outer_circle_radius, double outer_circle_weight);

    bool is_ball_possessed_by_opponent() const;
    bool is_ball_carried_by_teammate() const;
    bool has_opponents_nearby() const;

    engine::ObjectRef<Ball> ball;
    engine::ObjectRef<engine::Area> opponent_detection_area;
    engine::ObjectRef<Player> player;
    engine::Random rng;
    engine::ObjectRef<engine::Area> teammate_detection_area;
    // When the last tick ran (a play-time stamp, not an interval): a paused tree runs no tick,
    // and the time it stood still does not make every tick due at once afterwards.
    int64_t time_since_last_ai_tick = 0;

protected:
    void enter_tree() override;
    // One tick when more than `period_ms` has passed since the last one.
    void run_tick_if_due(int64_t period_ms);
    // The unit vector from the player toward `target`; zero when he stands on it.
    engine::Vector2 direction_to(engine::Vector2 target) const;
};

}  // namespace game
