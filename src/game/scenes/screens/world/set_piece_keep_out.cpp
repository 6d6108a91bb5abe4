/*
 * Turns the pending restarts into limits on single players and corrects position and velocity to
 * meet them. The hold method decides who is held and at what radius; hold_out and hold_on_line
 * wrap a geometry function as a mapping from a wanted point to an allowed one. hold_player applies
 * that mapping to the position first and then to the end of the frame's step. For a zone the
 * mapping gathers candidate points on the edges and keeps the nearest that passes is_inside and
 * the player box.
 */
#include "game/scenes/screens/world/set_piece_keep_out.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game {

namespace {

using engine::Vector2;
using Squad = ActorsContainer::Squad;

// Edges are worked out this much beyond the zone, so a player put on one stands outside it.
constexpr double EDGE_MARGIN = 0.01;
// A point this little outside the player box still counts as inside it.
constexpr double BOX_TOLERANCE = 1e-9;

struct Box {
    double left, top, right, bottom;
};

constexpr Box PLAYER_BOX{Player::PLAYER_FIELD_X_MIN, Player::PLAYER_FIELD_Y_MIN,
                         Player::PLAYER_FIELD_X_MAX, Player::PLAYER_FIELD_Y_MAX};

// The box reaches the full depth to both sides of the goal's x, so one formula serves a goal at
// either end. It has to agree with CommandMode::is_in_penalty_area: nearest_outside takes edge
// points from this box but accepts them by that test.
Box penalty_area_of(const Goal* goal) {
    const double x = goal->get_global_position().x;
    const double y = goal->get_center_target_position().y;
    return {x - CommandMode::PENALTY_AREA_DEPTH, y - CommandMode::PENALTY_AREA_HALF_HEIGHT,
            x + CommandMode::PENALTY_AREA_DEPTH, y + CommandMode::PENALTY_AREA_HALF_HEIGHT};
}

// The border counts as inside, and the tolerance keeps a candidate that rounding left just past it
// from being thrown away.
bool is_in_box(const Box& box, Vector2 point) {
    return point.x >= box.left - BOX_TOLERANCE && point.x <= box.right + BOX_TOLERANCE &&
           point.y >= box.top - BOX_TOLERANCE && point.y <= box.bottom + BOX_TOLERANCE;
}

// Where a disc's edge meets the line x = `x` (or y = `x` when `vertical_line` is false).
void add_disc_line_crossings(std::vector<Vector2>& out, Vector2 centre, double radius, double at,
                             bool vertical_line) {
    const double offset = at - (vertical_line ? centre.x : centre.y);
    const double reach_squared = radius * radius - offset * offset;
    if (reach_squared < 0.0) return;
    const double reach = std::sqrt(reach_squared);
    if (vertical_line) {
        out.push_back({at, centre.y - reach});
        out.push_back({at, centre.y + reach});
    } else {
        out.push_back({centre.x - reach, at});
        out.push_back({centre.x + reach, at});
    }
}

const Squad& opponents_of(const ActorsContainer& field, const Player* taker) {
    // The first home player stands for his whole squad, so that entry must not be null. With an
    // empty home squad the taker counts as away and the empty squad is returned, so nobody is
    // held.
    const bool taker_is_home =
        !field.squad_home.empty() && field.squad_home.front()->country == taker->country;
    return taker_is_home ? field.squad_away : field.squad_home;
}

bool is_held(const Player* player) {
    return player != nullptr && player->is_active_for_play();
}

// A marker may stand on his mark, even when it lies nearer the spot than the others may come.
double marker_radius(const SetPieceArrangement::FormationMemory& markers, const Player* player,
                     Vector2 spot) {
    for (const auto& [marker, unused] : markers) {
        // The minimum lets a mark shrink the radius but not widen it: a mark 30 from the spot
        // gives 30, one 60 away gives MIN_DISTANCE. A player who is not in the list keeps the full
        // distance.
        if (marker.get() == player)
            return std::min(SetPieceKeepOut::MIN_DISTANCE,
                            spot.distance_to(player->formation_position));
    }
    return SetPieceKeepOut::MIN_DISTANCE;
}

double wall_radius(const ActorsContainer& field, const Player* player, Vector2 spot) {
    const int members = static_cast<int>(field.free_kick_wall_defenders.size());
    for (int i = 0; i < members; ++i) {
        if (field.free_kick_wall_defenders[static_cast<size_t>(i)].get() != player) continue;
        // The spot is asked for by the player's index and the size of the wall, so changing the
        // order or length of the defender list can change the radius he is held at.
        const Vector2 wall_spot = SetPieceArrangement::get_free_kick_wall_spot(
            field.free_kick_wall_foul_position, field.last_free_kick_wall_position, i, members);
        return std::min(SetPieceKeepOut::MIN_DISTANCE, spot.distance_to(wall_spot));
    }
    return SetPieceKeepOut::MIN_DISTANCE;
}

// Moves the player to `allowed(position)` and bends this frame's step so that it ends at
// `allowed` of where it would have ended: he keeps his run along the edge, not into the zone.
template <typename Allowed>
void hold_player(Player* player, double delta, const Allowed& allowed) {
    // The step is measured from the corrected position, so the correction must come first. Say he
    // stands at x 100 with velocity -20 and delta 0.5: the step would end at 90, and if the edge
    // is at 95 the velocity becomes (95 - 100) / 0.5 = -10. The mapping must return an allowed
    // point unchanged, or these comparisons would rewrite players who break no rule.
    const Vector2 at = allowed(player->get_global_position());
    if (at != player->get_global_position()) player->set_global_position(at);
    // Besides limiting an award to positions, this keeps the division below from dividing by zero.
    if (delta <= 0.0) return;
    const Vector2 step_end = at + player->get_velocity() * delta;
    const Vector2 held_end = allowed(step_end);
    if (held_end != step_end) player->set_velocity((held_end - at) / delta);
}

}  // namespace

// The rule --------------------------------------------------------------------------------------

void SetPieceKeepOut::hold(ActorsContainer& field, double delta) {
    const CommandMode* mode = CommandMode::instance();
    if (mode == nullptr || !mode->has_pending_restart()) return;

    // The wall and the marks are a restart's only while the arrangement's taker is its taker.
    const auto& free_kick = mode->get_pending_free_kick();
    const bool own_wall = free_kick.taker && field.free_kick_wall_taker == free_kick.taker;
    // The three kicks are passed on without a check here, because hold_opponents returns at once
    // for one that is not pending or has no taker.
    hold_opponents(field, free_kick, delta, [&](const Player* player) {
        return own_wall ? wall_radius(field, player, free_kick.position) : MIN_DISTANCE;
    });
    const auto& goal_kick = mode->get_pending_goal_kick();
    const bool own_goal_kick_marks =
        goal_kick.taker && field.goal_kick_taker_player == goal_kick.taker;
    hold_opponents(field, goal_kick, delta, [&](const Player* player) {
        return own_goal_kick_marks ? marker_radius(field.goal_kick_defense_original_formations,
                                                   player, goal_kick.position)
                                   : MIN_DISTANCE;
    });
    const auto& corner = mode->get_pending_corner_kick();
    const bool own_corner_marks = corner.taker && field.corner_kick_attack_taker == corner.taker;
    hold_opponents(field, corner, delta, [&](const Player* player) {
        return own_corner_marks ? marker_radius(field.corner_kick_defense_original_formations,
                                                player, corner.position)
                                : MIN_DISTANCE;
    });

    const auto& penalty = mode->get_pending_penalty_kick();
    if (!penalty.pending || !penalty.taker) return;
    const Player* taker = penalty.taker.get();
    const Goal* goal = taker->target_goal.get();
    // Without a target goal there is no keeper to single out, and the zone below has no area: the
    // other players are then held only by the distance to the spot.
    Player* keeper = goal != nullptr ? field.get_keeper_for_goal(goal) : nullptr;
    for (const Squad* squad : {&field.squad_home, &field.squad_away}) {
        for (Player* player : *squad) {
            // The null test has to come before the keeper comparison, or a null entry would match
            // a null keeper.
            if (!is_held(player) || player == taker) continue;
            if (player == keeper) {
                hold_on_line(player, goal, delta);
            } else {
                hold_out(player, {penalty.position, MIN_DISTANCE, goal}, delta);
            }
        }
    }
}

void SetPieceKeepOut::hold_opponents(ActorsContainer& field,
                                     const CommandMode::PendingRestart& kick, double delta,
                                     const std::function<double(const Player*)>& radius_of) {
    // The radius is asked for only after is_held has passed the player, so radius_of is not called
    // with null.
    if (!kick.pending || !kick.taker) return;
    for (Player* player : opponents_of(field, kick.taker.get())) {
        if (is_held(player)) hold_out(player, {kick.position, radius_of(player)}, delta);
    }
}

void SetPieceKeepOut::hold_out(Player* player, const Zone& zone, double delta) {
    hold_player(player, delta, [&zone](Vector2 point) { return nearest_outside(zone, point); });
}

void SetPieceKeepOut::hold_on_line(Player* keeper, const Goal* goal, double delta) {
    // nearest_on_line reads the goal without a check, so a missing one must stop here.
    if (goal == nullptr) return;
    hold_player(keeper, delta, [goal](Vector2 point) { return nearest_on_line(goal, point); });
}

// Geometry --------------------------------------------------------------------------------------

bool SetPieceKeepOut::is_inside(const Zone& zone, Vector2 point) {
    // The comparison is strict: a point exactly at the radius is outside. A marker whose radius
    // equals the distance to his mark may therefore stand on it.
    if (point.distance_to(zone.spot) < zone.radius) return true;
    return zone.area_goal != nullptr && CommandMode::is_in_penalty_area(zone.area_goal, point);
}

Vector2 SetPieceKeepOut::nearest_outside(const Zone& zone, Vector2 point) {
    // Returning the point itself, bit for bit, is what tells hold_player that nothing needs
    // correcting. A point clear of the zone but off the player box still goes through the search.
    if (!is_inside(zone, point) && is_in_box(PLAYER_BOX, point)) return point;
    // The answer lies on an edge of the zone or of the box, or where two of them meet: try
    // each such point, worked out a hair beyond the zone, and keep the nearest that is allowed.
    const Vector2 centre = zone.spot;
    // Without the margin, rounding could put a point meant for the edge slightly nearer than the
    // radius, and is_inside would reject it.
    const double radius = zone.radius + EDGE_MARGIN;
    std::vector<Vector2> candidates;
    candidates.push_back(Player::clamp_to_player_field(point));
    // The shortest way out of a disc is straight away from its centre. A point on the spot itself
    // has no such direction, and the four axis points then supply the edge points.
    const Vector2 out = (point - centre).normalized();
    if (out != Vector2()) candidates.push_back(centre + out * radius);
    for (Vector2 axis : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)})
        candidates.push_back(centre + axis * radius);

    std::vector<double> xs{PLAYER_BOX.left, PLAYER_BOX.right};
    std::vector<double> ys{PLAYER_BOX.top, PLAYER_BOX.bottom};
    if (zone.area_goal != nullptr) {
        const Box area = penalty_area_of(zone.area_goal);
        const Box grown{area.left - EDGE_MARGIN, area.top - EDGE_MARGIN, area.right + EDGE_MARGIN,
                        area.bottom + EDGE_MARGIN};
        // These are the straight ways out of the area, changing one coordinate and keeping the
        // other.
        candidates.push_back({grown.left, point.y});
        candidates.push_back({grown.right, point.y});
        candidates.push_back({point.x, grown.top});
        candidates.push_back({point.x, grown.bottom});
        xs.insert(xs.end(), {grown.left, grown.right});
        ys.insert(ys.end(), {grown.top, grown.bottom});
    }
    // Where a straight way out ends in the disc or off the box, the nearest allowed point can be a
    // meeting of two edges: the disc with a line here, two lines in the loop after.
    for (double x : xs) add_disc_line_crossings(candidates, centre, radius, x, true);
    for (double y : ys) add_disc_line_crossings(candidates, centre, radius, y, false);
    for (double x : xs)
        for (double y : ys) candidates.push_back({x, y});
    // The copy is needed because push_back may reallocate the vector, which would break a loop
    // running over it.
    const std::vector<Vector2> unclamped = candidates;
    for (const Vector2& candidate : unclamped)
        candidates.push_back(Player::clamp_to_player_field(candidate));

    Vector2 best = point;
    // A negative value means nothing has been accepted yet, since a squared distance cannot be
    // negative. If no candidate passes, the original point is returned and the player stays where
    // he was.
    double best_distance = -1.0;
    for (const Vector2& candidate : candidates) {
        if (!is_in_box(PLAYER_BOX, candidate) || is_inside(zone, candidate)) continue;
        const double distance = candidate.distance_squared_to(point);
        if (best_distance < 0.0 || distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

Vector2 SetPieceKeepOut::nearest_on_line(const Goal* goal, Vector2 point) {
    const double top = goal->get_top_target_position().y;
    const double bottom = goal->get_bottom_target_position().y;
    // std::clamp requires its low bound not to exceed the high one, hence the min and max. With a
    // mouth from 100 to 140, a keeper at y 150 is brought to 140. The outer clamp has the last
    // word, so the result stays in the player field.
    return Player::clamp_to_player_field(
        {goal->get_goal_line_x(),
         std::clamp(point.y, std::min(top, bottom), std::max(top, bottom))});
}

}  // namespace game
