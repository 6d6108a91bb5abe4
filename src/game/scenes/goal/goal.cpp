#include "game/scenes/goal/goal.h"

#include <memory>

#include "engine/core/random.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/rectangle_shape.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace game {

Goal::Goal(Side goal_side) : engine::Node2D("Goal"), side(goal_side) {
    // The net lies behind the goal line: left of it at the home end, right of it away.
    const double outward = side == Side::HOME ? -1.0 : 1.0;

    net_sprite = make_child<engine::Sprite>("GoalSprite");
    net_sprite->set_centered(false);
    net_sprite->set_position({side == Side::HOME ? -NET_DEPTH : 0.0, -NET_HEIGHT / 2.0});
    net_sprite->set_texture(engine::TextureCache::singleton().get(
        side == Side::HOME ? HOME_TEXTURE_PATH : AWAY_TEXTURE_PATH));

    scoring_area = make_child<engine::Area>("ScoringArea");
    scoring_area->set_position({outward * NET_DEPTH / 2.0, 0.0});
    scoring_area->make_child<engine::CollisionShape>(
        std::make_shared<engine::RectangleShape>(
            engine::Vector2{NET_DEPTH, TARGET_SPACING * (TARGET_COUNT - 1) + 4.0}),
        "ScoringShape");

    back_net_area = make_child<engine::Area>("BackNetArea");
    back_net_area->set_position({outward * (NET_DEPTH - 2.0), 0.0});
    back_net_area->make_child<engine::CollisionShape>(
        std::make_shared<engine::RectangleShape>(engine::Vector2{4.0, NET_HEIGHT - 8.0}),
        "BackNetShape");

    targets = make_child<engine::Node2D>("Targets");
    const double top = -TARGET_SPACING * (TARGET_COUNT - 1) / 2.0;
    for (int i = 0; i < TARGET_COUNT; ++i) {
        auto* marker = targets->make_child<engine::Node2D>("Target" + std::to_string(i));
        marker->set_position({0.0, top + TARGET_SPACING * i});
    }
}

engine::Vector2 Goal::target_position(size_t index) const {
    if (targets == nullptr || targets->get_child_count() == 0) return get_global_position();
    auto* marker = dynamic_cast<engine::Node2D*>(targets->get_child(index));
    return marker != nullptr ? marker->get_global_position() : get_global_position();
}

engine::Vector2 Goal::get_center_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    return target_position(count / 2);
}

engine::Vector2 Goal::get_top_target_position() const {
    return target_position(0);
}

engine::Vector2 Goal::get_bottom_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    return target_position(count == 0 ? 0 : count - 1);
}

engine::Vector2 Goal::get_random_target_position() const {
    const size_t count = targets != nullptr ? targets->get_child_count() : 0;
    if (count == 0) return get_global_position();
    return target_position(
        static_cast<size_t>(engine::Random::global().randi_range(0, int64_t(count) - 1)));
}

}  // namespace game
