// The physics step as the field fills up: 12, 24, 48 and 96 players' worth of bodies, areas
// and rays, laid out as the match lays them out (a player: a body, a keeper's hands, five
// areas; a ball: a body, two areas, a ray; two goals with two areas each). Every twelve
// players get a field of their own beside the others, so each body meets as many others as
// in a match and only the count grows: the cost per frame should grow with it linearly.
// One frame: every player steers and slides, the ball rolls, then the tree's frame runs
// (its walk, the rays and the areas).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/character_body.h"
#include "engine/physics/circle_shape.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/rectangle_shape.h"

namespace {

using engine::Vector2;

constexpr int PLAYERS_PER_FIELD = 12;
constexpr double FIELD_WIDTH = 850.0;
constexpr double FIELD_HEIGHT = 380.0;
constexpr double FIELD_GAP = 100.0;
constexpr double FRAME_SEC = 1.0 / 60.0;
constexpr uint32_t BALL_LAYER = 1;
constexpr uint32_t PLAYER_LAYER = 2;
constexpr uint32_t GOAL_LAYER = 4;

// A small fixed generator: the same walk every run.
struct Lcg {
    uint64_t state = 12345;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

engine::Area* add_area(engine::Node* parent, std::shared_ptr<engine::Shape> shape, Vector2 at,
                       uint32_t layer, uint32_t mask) {
    auto* area = parent->make_child<engine::Area>();
    area->set_collision_layer(layer);
    area->set_collision_mask(mask);
    area->make_child<engine::CollisionShape>(std::move(shape))->set_position(at);
    return area;
}

engine::CharacterBody* add_player(engine::Node* field) {
    auto* player = field->make_child<engine::CharacterBody>();
    player->set_collision_layer(PLAYER_LAYER);
    player->set_collision_mask(BALL_LAYER);
    player->make_child<engine::CollisionShape>(std::make_shared<engine::CircleShape>(4.0));
    auto* hands = player->make_child<engine::KinematicBody>();
    hands->set_collision_layer(BALL_LAYER);
    hands->set_collision_mask(0);
    hands
        ->make_child<engine::CollisionShape>(
            std::make_shared<engine::RectangleShape>(Vector2{6.0, 22.0}))
        ->set_disabled(true);
    player->add_collision_exception_with(hands);
    add_area(player, std::make_shared<engine::CircleShape>(10.0), {}, 0, BALL_LAYER);
    add_area(player, std::make_shared<engine::RectangleShape>(Vector2{220.0, 160.0}), {110.0, 0.0},
             0, PLAYER_LAYER);
    add_area(player, std::make_shared<engine::RectangleShape>(Vector2{60.0, 40.0}), {30.0, 0.0}, 0,
             PLAYER_LAYER);
    add_area(player, std::make_shared<engine::RectangleShape>(Vector2{10.0, 8.0}), {9.0, 0.0}, 0,
             PLAYER_LAYER)
        ->set_monitoring(false);
    add_area(player, std::make_shared<engine::CircleShape>(7.0), {}, 0, PLAYER_LAYER)
        ->set_monitoring(false);
    // Sprites and markers: plain drawing nodes the walk passes.
    player->make_child<engine::Node2D>();
    player->make_child<engine::Node2D>();
    return player;
}

engine::KinematicBody* add_ball(engine::Node* field) {
    auto* ball = field->make_child<engine::KinematicBody>();
    ball->set_collision_layer(BALL_LAYER);
    ball->set_collision_mask(BALL_LAYER | PLAYER_LAYER);
    ball->make_child<engine::CollisionShape>(std::make_shared<engine::CircleShape>(3.0));
    add_area(ball, std::make_shared<engine::CircleShape>(10.0), {}, 0, PLAYER_LAYER);
    add_area(ball, std::make_shared<engine::CircleShape>(60.0), {}, 0, PLAYER_LAYER);
    auto* ray = ball->make_child<engine::RayCast>();
    ray->set_collision_mask(GOAL_LAYER);
    ray->set_collide_with_areas(true);
    ray->set_collide_with_bodies(false);
    ray->set_target_position({400.0, 0.0});
    return ball;
}

void add_goal(engine::Node* field, double x) {
    auto* goal = field->make_child<engine::Node2D>();
    goal->set_position({x, FIELD_HEIGHT / 2.0});
    add_area(goal, std::make_shared<engine::RectangleShape>(Vector2{8.0, 60.0}), {}, GOAL_LAYER,
             BALL_LAYER);
    add_area(goal, std::make_shared<engine::RectangleShape>(Vector2{4.0, 52.0}), {}, GOAL_LAYER,
             BALL_LAYER);
}

// Moves every player toward a target it changes now and then, and rolls the balls.
class Driver : public engine::Node {
public:
    struct Runner {
        engine::CharacterBody* body;
        Vector2 target;  // in the field's coordinates, as the body's position
    };
    struct Roller {
        engine::KinematicBody* body;
        Vector2 velocity;
    };
    std::vector<Runner> runners;
    std::vector<Roller> rollers;

protected:
    void physics_process(double delta) override {
        for (Runner& r : runners) {
            const Vector2 at = r.body->get_position();
            if (at.distance_to(r.target) < 8.0 || lcg.next() < 0.01) r.target = pick();
            const Vector2 heading = (r.target - at).normalized();
            r.body->set_velocity(heading * 90.0);
            r.body->set_scale({heading.x < 0.0 ? -1.0 : 1.0, 1.0});
            r.body->move_and_slide(delta);
        }
        for (Roller& b : rollers) {
            if (lcg.next() < 0.02) b.velocity = (pick() - b.body->get_position()) * 0.8;
            if (auto hit = b.body->move_and_collide(b.velocity * delta)) {
                const Vector2 n = hit->get_normal();
                b.velocity -= n * (2.0 * b.velocity.dot(n));
            }
            b.body->set_rotation(std::atan2(b.velocity.y, b.velocity.x));
        }
    }

private:
    Vector2 pick() {
        return Vector2{40.0 + lcg.next() * (FIELD_WIDTH - 80.0),
                       40.0 + lcg.next() * (FIELD_HEIGHT - 80.0)};
    }
    Lcg lcg;
};

void BM_PhysicsStep(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    engine::Clock::reset(0);
    engine::SceneTree tree;
    auto* driver = tree.get_root()->make_child<Driver>();
    Lcg place;
    for (int f = 0; f < players / PLAYERS_PER_FIELD; ++f) {
        auto* field = tree.get_root()->make_child<engine::Node2D>();
        const Vector2 origin{f * (FIELD_WIDTH + FIELD_GAP), 0.0};
        field->set_position(origin);
        add_goal(field, 20.0);
        add_goal(field, FIELD_WIDTH - 20.0);
        for (int p = 0; p < PLAYERS_PER_FIELD; ++p) {
            auto* body = add_player(field);
            body->set_position({40.0 + place.next() * (FIELD_WIDTH - 80.0),
                                40.0 + place.next() * (FIELD_HEIGHT - 80.0)});
            driver->runners.push_back({body, body->get_position()});
        }
        auto* ball = add_ball(field);
        ball->set_position({FIELD_WIDTH / 2.0, FIELD_HEIGHT / 2.0});
        driver->rollers.push_back({ball, {120.0, 40.0}});
    }
    // Settle the first overlaps outside the timing.
    for (int i = 0; i < 30; ++i) tree.step(FRAME_SEC);
    for (auto _ : state) tree.step(FRAME_SEC);
    state.SetComplexityN(players);
    state.counters["us_per_player"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * players,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
