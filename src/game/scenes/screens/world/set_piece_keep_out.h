#pragma once
// SetPieceKeepOut: the distances a pending restart keeps until its taker plays. The award lines
// the players up once (SetPieceArrangement); from then on the field holds them to it every
// frame, however long a human taker takes: at a free kick, a goal kick and a corner no opponent
// of the taker comes nearer than 42 to the spot (a wall member or a marker no nearer than the
// spot the arrangement gave him), and at a penalty everyone but the taker and the keeper stays
// out of the penalty area and 42 from the spot while the keeper keeps to his line.
//
// Players keep running their behaviour: one who stands in his zone is put on its nearest edge,
// and a step that would take him in ends on the edge instead, so he is held out, not frozen.
// The edge is always inside the player box. A throw-in keeps no distance.
//
// It keeps no state: the pending restarts are command mode's, the wall and markers the field's.

#include <functional>

#include "engine/core/vector2.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/screens/world/set_piece_arrangement.h"

namespace game {

class ActorsContainer;
class Goal;
class Player;

class SetPieceKeepOut {
public:
    static constexpr double MIN_DISTANCE = SetPieceArrangement::FREE_KICK_MIN_DEFENDER_DISTANCE;

    // Where a held player may not stand: nearer than `radius` to `spot`, and, for a penalty,
    // inside the penalty area of `area_goal`.
    struct Zone {
        engine::Vector2 spot;
        double radius = MIN_DISTANCE;
        const Goal* area_goal = nullptr;
    };

    // Holds every player the pending restarts hold, for a frame of `delta` seconds (0 at an
    // award: positions only).
    static void hold(ActorsContainer& field, double delta);

    static bool is_inside(const Zone& zone, engine::Vector2 point);
    // The nearest point to `point` that lies outside the zone and inside the player box;
    // `point` itself when it already does.
    static engine::Vector2 nearest_outside(const Zone& zone, engine::Vector2 point);
    // Where a keeper at a penalty may stand nearest to `point`: on his goal line, in the mouth.
    static engine::Vector2 nearest_on_line(const Goal* goal, engine::Vector2 point);

private:
    // Holds the taker's opponents, each `radius_of` him from the restart's spot.
    static void hold_opponents(ActorsContainer& field, const CommandMode::PendingRestart& kick,
                               double delta, const std::function<double(const Player*)>& radius_of);
    static void hold_out(Player* player, const Zone& zone, double delta);
    static void hold_on_line(Player* keeper, const Goal* goal, double delta);
};

}  // namespace game
