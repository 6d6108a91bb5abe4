#include "game/systems/ai/off_ball/off_ball_target_resolver.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/characters/player.h"
#include "game/systems/ai/ai_context_keys.h"
#include "game/systems/ai/intent_record_keys.h"
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

using engine::Vector2;

double OffBallTargetResolver::get_side_offset(const Player* player, double magnitude) {
    if (player == nullptr) return -magnitude;
    return player->get_global_position().y <= FIELD_CENTER_Y ? -magnitude : magnitude;
}

double OffBallTargetResolver::choose_half_space_y(double source_y) {
    return source_y <= FIELD_CENTER_Y ? LANE_HALF_LEFT_Y : LANE_HALF_RIGHT_Y;
}

double OffBallTargetResolver::get_opposite_wide_y(double source_y) {
    return source_y <= FIELD_CENTER_Y ? LANE_RIGHT_Y : LANE_LEFT_Y;
}

double OffBallTargetResolver::choose_channel_y(double source_y, double goal_y) {
    if (std::fabs(source_y - goal_y) <= 28.0) return goal_y;
    return std::clamp(source_y, LANE_HALF_LEFT_Y, LANE_HALF_RIGHT_Y);
}

Vector2 OffBallTargetResolver::clamp_to_field(Vector2 target) {
    return Player::clamp_to_player_field(target);
}

engine::Dictionary OffBallTargetResolver::resolve(const std::string& intent_id,
                                                  const Player* player,
                                                  const engine::Dictionary& context) {
    if (player == nullptr || context.empty()) return {};
    const Vector2 own = player->get_global_position();
    const Vector2 g = context.get(ai_context::TARGET_GOAL_POSITION).as_vector2(Vector2());
    const Vector2 c = context.get(ai_context::CARRIER_POSITION).as_vector2(own);
    const Vector2 p = context.get(ai_context::PLAYER_POSITION).as_vector2(own);
    double f = context.get(ai_context::FORWARD, 1.0).as_real(1.0);
    if (f == 0.0) f = 1.0;
    auto side = [player](double m) { return get_side_offset(player, m); };

    Vector2 target;
    const std::string& id = intent_id;
    if (id == "box_crash") {
        target = {g.x - 48 * f, g.y};
    } else if (id == "near_post_run") {
        target = {g.x - 32 * f, g.y - 34};
    } else if (id == "far_post_run") {
        target = {g.x - 40 * f, g.y + 42};
    } else if (id == "penalty_spot_attack") {
        target = {g.x - 68 * f, g.y};
    } else if (id == "cutback_arrival") {
        target = {g.x - 92 * f, g.y + side(20)};
    } else if (id == "central_pocket") {
        target = {c.x + 54 * f, g.y + side(20)};
    } else if (id == "drop_to_receive") {
        target = {c.x - 42 * f, c.y + side(28)};
    } else if (id == "support_short") {
        target = {c.x - 34 * f, c.y + side(42)};
    } else if (id == "half_space_creator") {
        target = {c.x + 34 * f, choose_half_space_y(p.y)};
    } else if (id == "wide_isolation_left") {
        target = {c.x + 62 * f, LANE_LEFT_Y};
    } else if (id == "wide_isolation_right") {
        target = {c.x + 62 * f, LANE_RIGHT_Y};
    } else if (id == "switch_option") {
        target = {c.x + 34 * f, get_opposite_wide_y(c.y)};
    } else if (id == "left_channel_run") {
        target = {c.x + 92 * f, LANE_LEFT_Y};
    } else if (id == "right_channel_run") {
        target = {c.x + 92 * f, LANE_RIGHT_Y};
    } else if (id == "diagonal_run") {
        target = {c.x + 88 * f, g.y + side(28)};
    } else if (id == "shoulder_run") {
        const double line_x =
            context.get(ai_context::DEFENSE_LINE_X, g.x - 62 * f).as_real(g.x - 62 * f);
        target = {line_x + 18 * f, choose_channel_y(p.y, g.y)};
    } else if (id == "recycle_option") {
        target = {c.x - 66 * f, c.y + side(36)};
    } else if (id == "rest_defense") {
        target = {c.x - 104 * f, FIELD_CENTER_Y};
    } else {
        target = c + (player->formation_position - c) * FORMATION_BLEND;
    }

    return {{command_context::TARGET_POSITION, clamp_to_field(target)},
            {intent_record::ARRIVAL_STYLE, OffBallIntentRegistry::get_arrival_style(intent_id)},
            {intent_record::SPACING_RADIUS, OffBallIntentRegistry::get_spacing_radius(intent_id)},
            {intent_record::COMMITMENT_MS,
             static_cast<int64_t>(OffBallIntentRegistry::get_commitment_ms(intent_id))}};
}

}  // namespace game
