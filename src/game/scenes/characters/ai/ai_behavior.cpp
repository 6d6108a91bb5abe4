/*
 * Gives a CPU player a throttled think step, random rolls from a seeded source and the geometric
 * and possession tests that steering is built from. setup() supplies the references, entering the
 * tree seeds the generator and sets a randomly shifted tick stamp, and after that process_ai()
 * runs a tick whenever enough play time has passed. A tick calls the movement hook and then the
 * decision hook, both left to subclasses. The references are looked up again and tested for null
 * on use, so a behaviour without a player does nothing.
 */
#include "game/scenes/characters/ai/ai_behavior.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/area.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"

namespace game {

namespace {

// Behaviours take their seeds from a stream of their own, derived from the process seed:
// making the players' behaviours then leaves the rolls of everything else that uses the
// process-wide generator as they were, and a given seed still plays the same match, also the
// second time it is set in one process.
uint64_t next_behavior_seed() {
    // The three statics are shared by all behaviours in the process, so the seed a behaviour gets
    // depends on the order in which behaviours enter the tree.
    static engine::Random stream;
    static bool started = false;
    static uint64_t stream_serial = 0;
    const engine::Random& global = engine::Random::global();
    // The serial is compared instead of the seed, because setting an equal seed again would
    // otherwise go unnoticed and the stream would run on.
    if (!started || global.get_seed_serial() != stream_serial) {
        stream.set_seed(global.get_seed() ^ 0x9E3779B97F4A7C15ULL);
        stream_serial = global.get_seed_serial();
        started = true;
    }
    // The cast must come before the shift, so that one draw fills the upper 32 bits and the other
    // the lower 32.
    return (static_cast<uint64_t>(stream.randi()) << 32) | stream.randi();
}

}  // namespace

AIBehavior::AIBehavior() : time_since_last_ai_tick(engine::Clock::play_msec()) {
    set_name(NODE_NAME);
}

void AIBehavior::setup(Player* context_player, Ball* context_ball,
                       engine::Area* context_opponent_detection_area,
                       engine::Area* context_teammate_detection_area) {
    player = context_player;
    ball = context_ball;
    opponent_detection_area = context_opponent_detection_area;
    teammate_detection_area = context_teammate_detection_area;
}

void AIBehavior::enter_tree() {
    // Seeding comes first because the stagger below is already drawn from rng. The stamp lies 0 to
    // 200 ms ahead, so with the 200 ms period the first tick falls due 200 to 400 ms after
    // entering.
    rng.set_seed(next_behavior_seed());
    // The stagger spreads the squads' ticks over different frames.
    time_since_last_ai_tick =
        engine::Clock::play_msec() + next_random_int(0, DURATION_AI_TICK_FREQUENCY);
}

void AIBehavior::process_ai() {
    run_tick_if_due(DURATION_AI_TICK_FREQUENCY);
}

void AIBehavior::run_tick_if_due(int64_t period_ms) {
    const Player* owner = player.get();
    // An inactive player leaves the stamp untouched, so after a longer absence his first tick is
    // due at once.
    if (owner == nullptr || !owner->is_active_for_play()) return;
    const int64_t now = engine::Clock::play_msec();
    if (now - time_since_last_ai_tick <= period_ms) return;
    // Stamping with the current time, not the old stamp plus the period, means a long frame costs
    // ticks but is never followed by a burst of them.
    time_since_last_ai_tick = now;
    perform_ai_movement();
    perform_ai_decisions();
}

double AIBehavior::next_random_float() {
    return rng.randf();
}

int AIBehavior::next_random_int(int from_value, int to_value) {
    return static_cast<int>(
        rng.randi_range(std::min(from_value, to_value), std::max(from_value, to_value)));
}

double AIBehavior::get_bicircular_weight(engine::Vector2 position, engine::Vector2 center_target,
                                         double inner_circle_radius, double inner_circle_weight,
                                         double outer_circle_radius, double outer_circle_weight) {
    const double distance = position.distance_to(center_target);
    if (distance > outer_circle_radius) return outer_circle_weight;
    if (distance < inner_circle_radius) return inner_circle_weight;
    const double span = outer_circle_radius - inner_circle_radius;
    // With equal radii a distance exactly on the circle passes both tests above, and the division
    // below would be by zero.
    if (span <= 0.0) return outer_circle_weight;
    // With weight 0.2 at radius 20 and 1.0 at radius 60, a distance of 40 gives t = 0.5 and a
    // weight of 0.6.
    const double t = (distance - inner_circle_radius) / span;
    return inner_circle_weight + (outer_circle_weight - inner_circle_weight) * t;
}

bool AIBehavior::is_ball_possessed_by_opponent() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    if (match_ball == nullptr || owner == nullptr) return false;
    const Player* carrier = match_ball->carrier.get();
    // An inactive carrier fails this test and the teammate test alike, so callers must not take
    // two false answers to mean a loose ball.
    return carrier != nullptr && carrier->is_active_for_play() &&
           carrier->country != owner->country;
}

bool AIBehavior::is_ball_carried_by_teammate() const {
    const Ball* match_ball = ball.get();
    const Player* owner = player.get();
    if (match_ball == nullptr || owner == nullptr) return false;
    const Player* carrier = match_ball->carrier.get();
    return carrier != nullptr && carrier->is_active_for_play() && carrier != owner &&
           carrier->country == owner->country;
}

bool AIBehavior::has_opponents_nearby() const {
    const engine::Area* area = opponent_detection_area.get();
    const Player* owner = player.get();
    if (area == nullptr || owner == nullptr) return false;
    for (engine::CollisionObject* body : area->get_overlapping_bodies()) {
        const auto* other = dynamic_cast<const Player*>(body);
        if (other != nullptr && other->is_active_for_play() && other->country != owner->country)
            return true;
    }
    return false;
}

engine::Vector2 AIBehavior::direction_to(engine::Vector2 target) const {
    const Player* owner = player.get();
    if (owner == nullptr) return {};
    const engine::Vector2 offset = target - owner->get_global_position();
    // A zero offset has no direction; callers rely on the zero vector to add no force.
    if (offset.length_squared() == 0.0) return {};
    return offset.normalized();
}

}  // namespace game
