/*
 * Builds a goal's net, areas and aim points in the constructor and turns ball contacts into goals.
 * A body that enters the scoring area is narrowed to a ball, checked against the match state and
 * its own position, and then announced through GameEvents; the back net just stops the ball. The
 * current state held by GameManager decides whether a goal counts at all. The country must be set
 * with initialize() first, because both sides' names are derived from it.
 */
#include "game/scenes/goal/goal.h"

#include <memory>

#include "engine/core/dictionary.h"
#include "engine/core/random.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/rectangle_shape.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

Goal::Goal(Side goal_side) : engine::Node2D("Goal"), side(goal_side) {
    // The net lies behind the goal line: left of it at the home end, right of it away.
    const double outward = side == Side::HOME ? -1.0 : 1.0;

    net_sprite = make_child<engine::Sprite>("GoalSprite");
    net_sprite->set_centered(false);
    // With centring off this places the picture's top left corner: (-20, -38) at home, (0, -38)
    // away.
    net_sprite->set_position({side == Side::HOME ? -NET_DEPTH : 0.0, -NET_HEIGHT / 2.0});
    net_sprite->set_texture(engine::TextureCache::singleton().get(
        side == Side::HOME ? HOME_TEXTURE_PATH : AWAY_TEXTURE_PATH));

    scoring_area = make_child<engine::Area>("ScoringArea");
    // Half the depth puts the area's origin at x -10 or 10, midway between the goal line and the
    // back of the net.
    scoring_area->set_position({outward * NET_DEPTH / 2.0, 0.0});
    // The height is 14 * 4 + 4 = 60, which is 4 more than the 56 between the outer targets.
    scoring_area->make_child<engine::CollisionShape>(
        std::make_shared<engine::RectangleShape>(
            engine::Vector2{NET_DEPTH, TARGET_SPACING * (TARGET_COUNT - 1) + 4.0}),
        "ScoringShape");

    back_net_area = make_child<engine::Area>("BackNetArea");
    // The origin lies 2 in from the net's end, at x -18 or 18, which is half the shape's width of
    // 4.
    back_net_area->set_position({outward * (NET_DEPTH - 2.0), 0.0});
    back_net_area->make_child<engine::CollisionShape>(
        std::make_shared<engine::RectangleShape>(engine::Vector2{4.0, NET_HEIGHT - 8.0}),
        "BackNetShape");

    targets = make_child<engine::Node2D>("Targets");
    // Centres the row on the node: top is -14 * 4 / 2 = -28, so the markers stand at y -28, -14,
    // 0, 14 and 28.
    const double top = -TARGET_SPACING * (TARGET_COUNT - 1) / 2.0;
    for (int i = 0; i < TARGET_COUNT; ++i) {
        auto* marker = targets->make_child<engine::Node2D>("Target" + std::to_string(i));
        marker->set_position({0.0, top + TARGET_SPACING * i});
    }

    scoring_area->body_entered.connect(this, &Goal::on_scoring_area_body_entered);
    back_net_area->body_entered.connect(this, &Goal::on_back_net_body_entered);
}

void Goal::on_scoring_area_body_entered(engine::CollisionObject* body) {
    // A body that is not a ball fails the cast and is ignored.
    if (auto* ball = dynamic_cast<Ball*>(body)) on_ball_enter_scoring_area(ball);
}

void Goal::on_back_net_body_entered(engine::CollisionObject* body) {
    if (auto* ball = dynamic_cast<Ball*>(body)) on_ball_enter_back_net(ball);
}

// Scoring ---------------------------------------------------------------------------------

void Goal::on_ball_enter_scoring_area(Ball* ball) {
    // Touching the area is not enough, and direct callers need no contact at all, so state and
    // position are both checked here.
    if (!is_live_scoring_state() || !can_score_ball(ball)) return;
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::WHISTLE);
    const std::string scoring_country = get_scoring_country();
    // The scorer and his command are the current shot's (none for a dribbled or loose ball).
    Player* scorer = ball->shot_attacker.get();
    // Taken before the shot is resolved and the ball frozen, so goal_scored carries the shot as it
    // stood when the goal fell.
    const Ball::CommandPtr command = ball->shot_command;
    engine::Dictionary detail;
    detail.set(KEY_COUNTRY_SCORED_ON, engine::Variant(country));
    detail.set(KEY_SCORING_COUNTRY, engine::Variant(scoring_country));
    ball->resolve_shot_attempt(OUTCOME_GOAL, detail);
    GameEvents* events = GameEvents::instance();
    if (events != nullptr) events->goal_scored.emit(country, scoring_country, scorer, command);
    // Runs before team_scored, so whoever handles that signal finds the ball already frozen.
    ball->freeze_after_goal();
    // The game leaves live play here, so nothing later in this frame can score again.
    if (events != nullptr) events->team_scored.emit(country);
}

void Goal::on_ball_enter_back_net(Ball* ball) {
    if (ball != nullptr) ball->stop();
}

// Looks at the class of the current state, so a state counts from the moment of the switch, even
// before it is attached. Without a manager or a state, play is not live.
bool Goal::is_live_scoring_state() {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr) return false;
    const GameState* state = manager->current_state.get();
    return dynamic_cast<const GameStateInPlay*>(state) != nullptr ||
           dynamic_cast<const GameStateOvertime*>(state) != nullptr;
}

bool Goal::can_score_ball(const Ball* ball) const {
    if (ball == nullptr) return false;
    // Both tests must pass: a ball past the line but above or below the mouth is no goal.
    return ball->is_inside_goal_mouth_y(this, ball->get_global_position().y) &&
           ball->has_crossed_goal_line(this);
}

bool Goal::has_ball_crossed_goal_line(const Ball* ball) const {
    return ball != nullptr && ball->has_crossed_goal_line(this);
}

std::string Goal::get_scoring_country() const {
    const GameManager* manager = GameManager::instance();
    const Match* match = manager != nullptr ? manager->current_match.get() : nullptr;
    if (match == nullptr) return "";
    // The goal defended by the home country credits the away country, and the reverse. A country
    // that is in neither slot gives an empty name.
    if (country == match->country_home) return match->country_away;
    if (country == match->country_away) return match->country_home;
    return "";
}

// Falls back to the goal's own position when the marker is missing or is not a 2D node. The kind
// check has to come before the static_cast, which tests nothing itself.
engine::Vector2 Goal::target_position(size_t index) const {
    if (targets == nullptr || targets->get_child_count() == 0) return get_global_position();
    const engine::Node* child = targets->get_child(index);
    return child != nullptr && child->has_kind(engine::Node::KIND_NODE_2D)
               ? static_cast<const engine::Node2D*>(child)->get_global_position()
               : get_global_position();
}

engine::Vector2 Goal::get_center_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    // Integer division finds the middle of an odd row: 5 / 2 = 2, the marker at y 0.
    return target_position(count / 2);
}

engine::Vector2 Goal::get_top_target_position() const {
    return target_position(0);
}

engine::Vector2 Goal::get_bottom_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    // The count is unsigned, so 0 - 1 would wrap to a huge index without this check.
    return target_position(count == 0 ? 0 : count - 1);
}

engine::Vector2 Goal::get_random_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    if (count == 0) return get_global_position();
    // Five markers ask for a number from 0 to 4; an empty row has already returned, as it would
    // ask for 0 to -1.
    return target_position(
        static_cast<size_t>(engine::Random::global().randi_range(0, int64_t(count) - 1)));
}

}  // namespace game
