#include "game/scenes/command_mode/command_mode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/core/scene_tree.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/shot_resolver.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_option_builder.h"
#include "game/systems/command/command_targeting.h"

namespace game {

namespace {
CommandMode* live_instance = nullptr;
}  // namespace

CommandMode::CommandMode()
    : engine::Node("CommandMode"),
      resolver(std::make_shared<CommandResolver>()),
      shot_resolver(std::make_shared<ShotResolver>()),
      command_option_builder(std::make_shared<CommandOptionBuilder>()),
      targeting(std::make_shared<CommandTargeting>()),
      context_builder(std::make_shared<CommandContextBuilder>()) {
    set_process_mode(ProcessMode::ALWAYS);
}

CommandMode::~CommandMode() {
    if (live_instance == this) live_instance = nullptr;
}

CommandMode* CommandMode::instance() {
    return live_instance;
}

void CommandMode::enter_tree() {
    live_instance = this;
}

void CommandMode::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

void CommandMode::close_menu(bool /*cancelled*/) {
    const bool was_open = is_active;
    if (engine::SceneTree* tree = get_tree() ? get_tree() : engine::SceneTree::current()) {
        tree->set_paused(false);
    }
    is_active = false;
    decision_deadline_msec = 0;
    if (was_open) {
        if (GameEvents* events = GameEvents::instance()) events->command_menu_closed.emit();
    }
}

bool CommandMode::request_attack_decision(Player* /*player*/) {
    return false;
}

bool CommandMode::start_decision_request(const std::shared_ptr<DecisionRequest>& /*request*/) {
    return false;
}

bool CommandMode::is_restart_pending_for(const Player* /*player*/) const {
    return false;
}

bool CommandMode::has_pending_restart() const {
    return false;
}

bool CommandMode::is_free_kick_pending_for(const Player* /*player*/) const {
    return false;
}

bool CommandMode::is_penalty_kick_pending_for(const Player* /*player*/) const {
    return false;
}

bool CommandMode::is_throw_in_pending_for(const Player* player) const {
    return is_throw_in_pending && player != nullptr && throw_in_taker.get() == player;
}

bool CommandMode::is_goal_kick_pending_for(const Player* player) const {
    return is_goal_kick_pending && player != nullptr && goal_kick_taker.get() == player;
}

bool CommandMode::is_corner_kick_pending_for(const Player* player) const {
    return is_corner_kick_pending && player != nullptr && corner_kick_taker.get() == player;
}

// Restart awards ----------------------------------------------------------------------------

void CommandMode::place_restart_taker(Player* taker, engine::Vector2 position,
                                      int64_t duel_immunity_ms) {
    Ball* ball = taker != nullptr ? dynamic_cast<Ball*>(taker->ball.get()) : nullptr;
    if (ball == nullptr) return;
    const int64_t now = engine::Clock::ticks_msec();
    taker->set_global_position(position);
    taker->set_velocity({});
    taker->duel_immunity_until = now + duel_immunity_ms;
    ball->set_global_position(position);
    // A taker of the human's side hands the human his control.
    taker->claim_possession_control();
    ball->carrier = taker;
    ball->velocity = {};
    ball->height = 0.0;
    ball->height_velocity = 0.0;
    ball->clear_shot_context();
    ball->switch_state(Ball::State::CARRIED);
}

void CommandMode::begin_throw_in(Player* taker, engine::Vector2 position,
                                 const std::string& last_touch_country) {
    if (taker == nullptr || dynamic_cast<Ball*>(taker->ball.get()) == nullptr) return;
    is_throw_in_pending = true;
    throw_in_taker = taker;
    throw_in_position = position;
    throw_in_last_touch_country = last_touch_country;
    throw_in_started_msec = engine::Clock::ticks_msec();
    place_restart_taker(taker, position, THROW_IN_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_throw_in_awarded.emit(taker, position, last_touch_country);
    }
}

void CommandMode::begin_goal_kick(Player* taker, engine::Vector2 position,
                                  const std::string& last_touch_country) {
    if (taker == nullptr || dynamic_cast<Ball*>(taker->ball.get()) == nullptr) return;
    is_goal_kick_pending = true;
    goal_kick_taker = taker;
    goal_kick_position = position;
    goal_kick_last_touch_country = last_touch_country;
    goal_kick_started_msec = engine::Clock::ticks_msec();
    place_restart_taker(taker, position, GOAL_KICK_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_goal_kick_awarded.emit(taker, position, last_touch_country);
    }
}

void CommandMode::begin_corner_kick(Player* taker, engine::Vector2 position,
                                    const std::string& last_touch_country) {
    if (taker == nullptr || dynamic_cast<Ball*>(taker->ball.get()) == nullptr) return;
    is_corner_kick_pending = true;
    corner_kick_taker = taker;
    corner_kick_position = position;
    corner_kick_last_touch_country = last_touch_country;
    corner_kick_started_msec = engine::Clock::ticks_msec();
    place_restart_taker(taker, position, CORNER_KICK_DUEL_IMMUNITY_MS);
    if (GameEvents* events = GameEvents::instance()) {
        events->command_corner_kick_awarded.emit(taker, position, last_touch_country);
    }
}

double CommandMode::estimate_shot_angle_quality(const Player* player) const {
    const Goal* goal = player != nullptr ? player->target_goal.get() : nullptr;
    if (goal == nullptr) return 0.0;
    // The full mouth seen under 10 degrees or more counts as a clear sight of goal.
    constexpr double FULL_ANGLE_DEG = 10.0;
    constexpr double LANE_SLACK = 90.0;
    const engine::Vector2 at = player->get_global_position();
    const engine::Vector2 centre = goal->get_center_target_position();
    const engine::Vector2 top = goal->get_top_target_position();
    const engine::Vector2 bottom = goal->get_bottom_target_position();
    if (at == top || at == bottom) return 1.0;
    const engine::Vector2 to_top = top - at;
    const engine::Vector2 to_bottom = bottom - at;
    const double angle_deg = std::fabs(engine::rad_to_deg(to_top.angle_to(to_bottom)));
    const double angle_score = std::clamp(angle_deg / FULL_ANGLE_DEG, 0.0, 1.0);
    const double half_mouth =
        std::max({1.0, std::fabs(top.y - centre.y), std::fabs(bottom.y - centre.y)});
    const double lane_score =
        std::clamp(1.0 - std::fabs(at.y - centre.y) / (half_mouth + LANE_SLACK), 0.0, 1.0);
    return std::clamp(0.55 * angle_score + 0.45 * lane_score, 0.0, 1.0);
}

}  // namespace game
