/*
 * Watches live play and turns each encounter it finds into a decision request for command mode.
 * The chain in process_live_events runs its checks in a fixed order and stops at the first that
 * returns true, while try_route_cut and try_aerial_duel handle a body met by the freely moving
 * ball. A check tests the state of play, gathers the players who take part, has a builder fill the
 * request and returns what submit_request answers. The methods are const and leave the detector
 * unchanged; the free-kick wall flags and the contact duel timer they write belong to
 * ActorsContainer.
 */
#include "game/systems/command/field_event_detector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/clock.h"
#include "engine/core/dictionary.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using Players = FieldEventDetector::Players;
using engine::Vector2;

// Below this the ball's horizontal speed counts as none: a shot straight up or down the field.
constexpr double HORIZONTAL_SPEED_EPSILON = 0.000001;

// With no command mode the menu counts as closed, so a check can run on to its end and then gets
// false from submit_request.
bool is_command_menu_open() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->is_active;
}

// Asked by the carried keeper and contact duel checks; the three shot checks do not look at it.
bool is_restart_pending() {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr && command_mode->has_pending_restart();
}

// Accepts a null ball, so callers can pass actors->ball untested. It also keeps a near-zero
// velocity away from the normalisation that the geometry tests rely on.
bool is_moving(const Ball* ball) {
    return ball != nullptr && !ball->velocity.is_zero_approx();
}

// A player without a current state is skipped as a contact defender and as a shot blocker.
bool is_in_a_state(const Player* player) {
    return player->current_state.get() != nullptr;
}

// Global positions let nodes with different parents be compared. The node must not be null;
// callers test it first.
Vector2 position_of(const engine::Node2D* node) {
    return node->get_global_position();
}

// The direction must have length 1, or the cross product is scaled and is no distance. For offset
// (30, 4) and direction (1, 0) it is |30 * 0 - 4 * 1| = 4: the sideways gap, whatever the distance
// along the line.
double lateral_distance(Vector2 offset, Vector2 direction) {
    return std::abs(offset.cross(direction));
}

// The squad playing against `country`: the away squad for the home side's country, else the
// home squad.
const ActorsContainer::Squad& opponents_of(const ActorsContainer* actors,
                                           const std::string& country) {
    const ActorsContainer::Squad& home = actors->squad_home;
    // The first home player alone decides. If the home squad is empty or its first entry is null,
    // the home squad itself is returned.
    const bool is_home =
        !home.empty() && home.front() != nullptr && home.front()->country == country;
    return is_home ? actors->squad_away : actors->squad_home;
}

// The order is kept, so a list sorted nearest first reaches the request that way.
engine::Array to_array(const Players& players) {
    engine::Array values;
    for (Player* player : players) values.push_back(engine::Variant(player));
    return values;
}

// Builds a new dictionary on each call, so a builder can add keys of its own without changing
// another request's context.
engine::Dictionary trigger_context() {
    engine::Dictionary context;
    context.set(DecisionRequest::CONTEXT_SOURCE, engine::Variant(FieldEventDetector::SOURCE));
    return context;
}

// Keeps the players in order of their key, nearest first, at most the duel's maximum.
Players nearest_first(std::vector<std::pair<Player*, double>> ranked) {
    // The stable sort leaves players with equal keys in squad order: keys 30, 12, 12 give the two
    // twelves as the squad lists them, then the 30. Repeated frames therefore choose the same
    // players when distances tie.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    Players players;
    for (const auto& [player, key] : ranked) {
        // Cutting after the sort drops the farthest players; cutting before it would drop whoever
        // came late in the squad.
        if (players.size() >= static_cast<size_t>(ActorsContainer::COMMAND_DUEL_MAX_DEFENDERS))
            break;
        players.push_back(player);
    }
    return players;
}

}  // namespace

// The frame's chain -------------------------------------------------------------------------

bool FieldEventDetector::process_live_events(ActorsContainer* actors) const {
    if (actors == nullptr) return false;
    // A bounce only turns the ball back into the field; the checks still look at it.
    actors->resolve_ball_touchline_bounce();
    // Each check that returns true ends the chain for this frame, so moving a line changes which
    // event wins when two could happen at once.
    if (actors->check_for_goal_scores()) return true;
    if (check_for_carried_keeper_duels(actors)) return true;
    if (check_for_free_kick_wall_blocks(actors)) return true;
    if (check_for_shot_blocks(actors)) return true;
    // Although it runs after the shot blocks, the keeper duel still has priority:
    // check_for_shot_blocks returns false while the keeper's decision window is open, which lets
    // the chain reach this line.
    if (check_for_keeper_duels(actors)) return true;
    if (actors->check_for_goal_scores()) return true;
    if (actors->check_for_goal_line_restarts()) return true;
    if (actors->check_for_touchline_throw_ins()) return true;
    // Contact duels come last, so a goal, a shot encounter or a restart found above leaves no room
    // for one in the same frame.
    return check_for_command_duels(actors);
}

// The checks ---------------------------------------------------------------------------------

bool FieldEventDetector::check_for_carried_keeper_duels(ActorsContainer* actors) const {
    if (actors == nullptr || actors->ball == nullptr) return false;
    if (is_command_menu_open() || is_restart_pending()) return false;
    Ball* ball = actors->ball;
    // Limits this check to a ball at someone's feet; a shot at goal goes through
    // check_for_keeper_duels instead.
    if (ball->current_state_id != Ball::State::CARRIED) return false;
    Player* carrier = ball->carrier.get();
    if (carrier == nullptr || !carrier->is_active_for_play() ||
        carrier->role == Player::Role::GOALIE) {
        return false;
    }
    // The goal is the one the carrier attacks. A carrier near his own goal does not challenge his
    // own keeper.
    Goal* goal = carrier->target_goal.get();
    if (goal == nullptr || !is_ball_inside_carried_keeper_challenge_area(actors, goal))
        return false;
    Player* keeper = actors->get_keeper_for_goal(goal);
    // A keeper shielded after his last save is left alone; the next frame asks again.
    if (keeper == nullptr || keeper->country == carrier->country || !keeper->is_active_for_play() ||
        keeper->has_duel_immunity()) {
        return false;
    }
    // The contact duel timer is neither read nor set here, so the contact cooldown does not hold
    // back a challenge to the keeper.
    return submit_request(build_carried_keeper_duel_request(actors, carrier, keeper, goal));
}

bool FieldEventDetector::check_for_free_kick_wall_blocks(ActorsContainer* actors) const {
    if (actors == nullptr) return false;
    // Two flags steer the wall: free_kick_wall_ready says it still waits for the kick,
    // last_free_kick_wall_block_checked that its decision was already put. The returns from here
    // down to the command test change neither, so the wall goes on waiting in later frames.
    if (actors->last_free_kick_wall_block_checked || !actors->free_kick_wall_ready) return false;
    const Ball* ball = actors->ball;
    if (ball == nullptr || ball->current_state_id != Ball::State::SHOT) return false;
    const Player* taker = actors->free_kick_wall_taker.get();
    if (taker == nullptr || ball->shot_attacker.get() != taker) return false;
    // A kick whose command has another base action never reaches the crossing test and leaves the
    // wall ready.
    if (!ball->shot_command || ball->shot_command->base_action != SHOOT_ACTION) return false;
    // From here the taker's shot is in flight: the wall gets this one frame to act on it.
    if (!shot_crosses_free_kick_wall(actors)) {
        // A shot that misses the wall uses it up. Otherwise the test would run again on later
        // frames of the same shot.
        actors->free_kick_wall_ready = false;
        return false;
    }
    Players blockers;
    // Members are taken in the wall's own order, without sorting by distance or cutting to the
    // duel maximum. The first active one becomes the request's player.
    for (const auto& member : actors->free_kick_wall_defenders) {
        Player* player = member.get();
        if (player != nullptr && player->is_active_for_play()) blockers.push_back(player);
    }
    // Cleared before the request goes out, so neither a wall without active members nor a refused
    // request is tried again for this shot.
    actors->free_kick_wall_ready = false;
    if (blockers.empty()) return false;
    // Put to a decision once per free kick, whatever command mode answers.
    actors->last_free_kick_wall_block_checked = true;
    return submit_request(build_free_kick_wall_block_request(actors, blockers));
}

bool FieldEventDetector::check_for_shot_blocks(ActorsContainer* actors) const {
    if (actors == nullptr || actors->ball == nullptr || is_command_menu_open()) return false;
    const Ball* ball = actors->ball;
    // Once the keeper has resolved the shot, outfield players can no longer ask to block it.
    if (!ball->has_pending_shot_block() || ball->shot_keeper_resolved) return false;
    const Player* attacker = ball->shot_attacker.get();
    if (attacker == nullptr || !ball->shot_command) return false;
    // A free kick meets only its wall, never outfield blockers.
    if (actors->free_kick_wall_taker.get() == attacker) return false;
    Goal* goal = ball->shot_target_goal.get();
    if (goal == nullptr || !shot_is_traveling_toward_goal(actors, goal)) return false;
    // A keeper who can act on the shot goes first.
    const Player* keeper = actors->get_keeper_for_goal(goal);
    if (keeper != nullptr && is_keeper_decision_window(actors, keeper, goal)) return false;
    const Players candidates = get_shot_block_candidates(actors);
    // No candidate now does not settle the shot: nothing is marked, and a later frame can find a
    // blocker once the ball comes within reach of one.
    if (candidates.empty()) return false;
    return submit_request(build_shot_block_request(actors, candidates));
}

bool FieldEventDetector::check_for_keeper_duels(ActorsContainer* actors) const {
    if (actors == nullptr || actors->ball == nullptr || is_command_menu_open()) return false;
    Ball* ball = actors->ball;
    if (!ball->has_pending_keeper_encounter()) return false;
    Goal* goal = ball->shot_target_goal.get();
    // A shot not meant for the goal's scoring area brings no keeper duel, however near the keeper
    // it passes.
    if (goal == nullptr || !ball->is_shot_intended_for_scoring_area(goal->get_scoring_area())) {
        return false;
    }
    Player* keeper = actors->get_keeper_for_goal(goal);
    // A closed window changes no state, so the question is put again each frame as the ball comes
    // nearer.
    if (keeper == nullptr || !is_keeper_decision_window(actors, keeper, goal)) return false;
    return submit_request(build_keeper_duel_request(actors, keeper, goal));
}

bool FieldEventDetector::check_for_command_duels(ActorsContainer* actors) const {
    if (actors == nullptr || is_command_menu_open() || is_restart_pending()) return false;
    const Ball* ball = actors->ball;
    Player* carrier = ball != nullptr ? ball->carrier.get() : nullptr;
    if (carrier == nullptr) return false;
    const int64_t now = engine::Clock::play_msec();
    // The comparison is strict, so a duel is allowed again at exactly the cooldown: with a
    // cooldown of 1000 and the last duel at 5000, time 5999 is refused and 6000 passes.
    if (now - actors->time_since_last_duel < ActorsContainer::DUEL_COOLDOWN) return false;
    // Immunity on the carrier rules out the whole duel, while immunity on an opponent, tested in
    // the loop, removes just that opponent.
    if (!carrier->is_active_for_play() || carrier->has_duel_immunity()) return false;
    const Vector2 carrier_position = position_of(carrier);
    std::vector<std::pair<Player*, double>> close;
    for (Player* player : opponents_of(actors, carrier->country)) {
        if (player == nullptr || !player->is_active_for_play() || player->has_duel_immunity() ||
            !is_in_a_state(player)) {
            continue;
        }
        const double distance = position_of(player).distance_to(carrier_position);
        // The limit itself counts as close. Opponents are not filtered by role here, unlike in
        // get_shot_block_candidates, so a goalie can be among them.
        if (distance <= ActorsContainer::DUEL_DISTANCE) close.emplace_back(player, distance);
    }
    const Players defenders = nearest_first(std::move(close));
    if (defenders.empty()) return false;
    // A refused duel sets no timer, so the next frame tries again.
    if (!submit_request(build_contact_duel_request(actors, carrier, defenders))) return false;
    // Stores the time read before the request was made, so the cooldown counts from the moment of
    // contact.
    actors->time_since_last_duel = now;
    return true;
}

// The ball's questions -----------------------------------------------------------------------

bool FieldEventDetector::try_route_cut(BallStateFreeform* freeform_state, Player* body) const {
    if (freeform_state == nullptr || body == nullptr) return false;
    // A reference to the state's own data, read before the request is submitted and not used after
    // it.
    const BallStateData& flight = freeform_state->state_data;
    // The body must come from another country than the passer, so a teammate in the ball's way
    // does not cut the route.
    if (!flight.route_cut_enabled || body->country == flight.pass_owner_country) return false;
    return submit_request(build_route_cut_request(freeform_state, body));
}

bool FieldEventDetector::try_aerial_duel(BallStateFreeform* freeform_state, Player* body) const {
    if (freeform_state == nullptr || body == nullptr) return false;
    // The freeform state decides who can meet this ball in the air. A body it rejects starts no
    // duel, even if he touched the ball.
    if (!freeform_state->is_valid_aerial_body(body)) return false;
    // The attacker is found from the body that met the ball and may be that same player. In that
    // case the test below keeps him out of his own list of contenders.
    Player* attacker = freeform_state->get_aerial_attacker(body);
    Players contenders = freeform_state->get_aerial_contenders(attacker);
    // Whoever met the ball takes part, even when he stands apart from the others.
    if (body != attacker &&
        std::find(contenders.begin(), contenders.end(), body) == contenders.end())
        contenders.insert(contenders.begin(), body);
    return submit_request(build_aerial_duel_request(freeform_state, attacker, contenders));
}

// Windows and geometry -----------------------------------------------------------------------

bool FieldEventDetector::is_keeper_decision_window(const ActorsContainer* actors,
                                                   const Player* keeper,
                                                   const Goal* target_goal) const {
    // Comes first because it must hold wherever the keeper stands: the shot has reached the point
    // where scoring is settled, and no area or lane test may take the decision away from him.
    if (is_player_keeper_scoring_sample_window(actors, target_goal)) return true;
    // Everything below needs the ball inside the decision area, so even a very near keeper is not
    // asked while the ball is outside it.
    if (!is_ball_inside_keeper_decision_area(actors, target_goal)) return false;
    // The one window below the area test that a CPU keeper can use. With no command mode the
    // answer also stops here.
    if (is_keeper_duel_window(actors, keeper, target_goal)) return true;
    const CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr ||
        command_mode->get_keeper_decision_scheme(keeper) == ControlScheme::CPU)
        return false;
    // A human keeper may act earlier, once nobody stands between him and a shot on target.
    return is_player_keeper_early_clear_lane_window(actors, keeper, target_goal);
}

bool FieldEventDetector::is_keeper_duel_window(const ActorsContainer* actors, const Player* keeper,
                                               const Goal* target_goal) const {
    if (actors == nullptr || keeper == nullptr || target_goal == nullptr) return false;
    const Ball* ball = actors->ball;
    // The direction test matters as much as distance: a ball moving away from goal opens no
    // window, even right beside the keeper.
    if (!is_moving(ball) || !shot_is_traveling_toward_goal(actors, target_goal)) return false;
    const Vector2 ball_position = position_of(ball);
    const double distance = ball_position.distance_to(position_of(keeper));
    // At this range neither the lane nor the goal mouth matters.
    if (distance <= ActorsContainer::KEEPER_DUEL_TRIGGER_DISTANCE) return true;
    const bool in_mouth = actors->is_inside_goal_mouth_y(target_goal, ball_position.y);
    // At the longer range the keeper must also have a clear lane and the ball must be level with
    // the goal mouth, so a shot going wide or screened by a teammate waits for a nearer test.
    if (distance <= ActorsContainer::KEEPER_DUEL_CLEAR_LANE_DISTANCE && in_mouth &&
        is_keeper_lane_clear(actors, keeper)) {
        return true;
    }
    // Stretches the clear-lane range for a fast ball, which might otherwise cross the whole range
    // between two frames.
    if (is_predicted_keeper_duel_window(actors, keeper, target_goal)) return true;
    // Last resort near the goal line: a ball in the mouth opens the window however far away the
    // keeper is and whoever stands between them.
    return in_mouth && std::abs(ball_position.x - target_goal->get_goal_line_x()) <=
                           ActorsContainer::KEEPER_DUEL_GOAL_LINE_DISTANCE;
}

bool FieldEventDetector::is_predicted_keeper_duel_window(const ActorsContainer* actors,
                                                         const Player* keeper,
                                                         const Goal* target_goal) const {
    if (actors == nullptr || actors->ball == nullptr || keeper == nullptr) return false;
    const Ball* ball = actors->ball;
    const Vector2 ball_position = position_of(ball);
    if (!actors->is_inside_goal_mouth_y(target_goal, ball_position.y) ||
        !is_keeper_lane_clear(actors, keeper)) {
        return false;
    }
    const Vector2 keeper_position = position_of(keeper);
    // Answered apart, because two equal points give no direction from which to measure a closing
    // speed.
    if (ball_position == keeper_position) return true;
    // How fast the ball closes on him lengthens his reach a little, up to a cap.
    const double approach_speed = ball->velocity.dot(ball_position.direction_to(keeper_position));
    // The dot product keeps just the part of the speed aimed at the keeper: velocity (100, 0) with
    // direction (0.6, 0.8) closes at 60. Zero or less means the ball moves across him or away, and
    // no reach is added.
    if (approach_speed <= 0.0) return false;
    // Reach grows with speed until the cap. Were the time 0.1 and the cap 15, a closing speed of
    // 100 would add 10, and 300 would add 15 instead of 30.
    const double extension =
        std::min(ActorsContainer::KEEPER_DUEL_PREDICTION_DISTANCE,
                 approach_speed * ActorsContainer::KEEPER_DUEL_PREDICTION_TIME);
    return ball_position.distance_to(keeper_position) <=
           ActorsContainer::KEEPER_DUEL_CLEAR_LANE_DISTANCE + extension;
}

bool FieldEventDetector::is_keeper_lane_clear(const ActorsContainer* actors,
                                              const Player* keeper) const {
    if (actors == nullptr || actors->ball == nullptr || keeper == nullptr) return false;
    const Vector2 ball_position = position_of(actors->ball);
    const Vector2 lane = position_of(keeper) - ball_position;
    const double length = lane.length();
    // A keeper on the ball has nobody between; returning here also avoids dividing by zero below.
    if (length <= 0.0) return true;
    const Vector2 direction = lane / length;
    // The keeper's own squad alone can close the lane; attackers standing in it do not count.
    for (const Player* player : actors->get_squad_for_country(keeper->country)) {
        if (player == nullptr || player == keeper || !player->is_active_for_play()) continue;
        const Vector2 offset = position_of(player) - ball_position;
        const double along = offset.dot(direction);
        // Just the stretch strictly between ball and keeper counts. With the ball at (0, 0) and
        // the keeper at (40, 0), a teammate at (20, 3) lies 20 along and 3 aside and blocks if the
        // corridor is at least 3, while one at (50, 0) is behind the keeper and is ignored.
        if (along > 0.0 && along < length &&
            lateral_distance(offset, direction) <= ActorsContainer::SHOT_BLOCK_CORRIDOR_WIDTH) {
            return false;
        }
    }
    return true;
}

bool FieldEventDetector::is_player_keeper_early_clear_lane_window(const ActorsContainer* actors,
                                                                  const Player* keeper,
                                                                  const Goal* target_goal) const {
    if (actors == nullptr || !is_moving(actors->ball)) return false;
    // No distance is tested here; the caller has already required the ball to be inside the
    // decision area. The costlier lane walk runs after the direction test.
    return shot_is_traveling_toward_goal(actors, target_goal) &&
           is_keeper_lane_clear(actors, keeper) && shot_path_enters_goal_mouth(actors, target_goal);
}

bool FieldEventDetector::is_player_keeper_scoring_sample_window(const ActorsContainer* actors,
                                                                const Goal* target_goal) const {
    if (actors == nullptr || actors->ball == nullptr || target_goal == nullptr) return false;
    const Ball* ball = actors->ball;
    // The shot must be aimed at this very goal and still be open for the keeper. Without the
    // resolved test, a shot he has already dealt with would open the window again.
    return ball->current_state_id == Ball::State::SHOT &&
           ball->shot_target_goal.get() == target_goal && !ball->shot_keeper_resolved &&
           ball->has_reached_shot_scoring_window(target_goal);
}

namespace {

bool is_ball_inside_goal_box(const ActorsContainer* actors, const Goal* goal, double depth,
                             double half_height) {
    if (actors == nullptr || actors->ball == nullptr || goal == nullptr) return false;
    const Vector2 ball_position = position_of(actors->ball);
    const Vector2 centre = goal->get_center_target_position();
    // The box is centred on the goal's target point and reaches the given depth to both sides of
    // it, so one test serves either end of the field. Its edges count as inside.
    return std::abs(ball_position.x - centre.x) <= depth &&
           std::abs(ball_position.y - centre.y) <= half_height;
}

}  // namespace

bool FieldEventDetector::is_ball_inside_keeper_decision_area(const ActorsContainer* actors,
                                                             const Goal* target_goal) const {
    // The area for shots; the carried challenge has its own depth and half height, so changing one
    // leaves the other alone.
    return is_ball_inside_goal_box(actors, target_goal, KEEPER_DECISION_AREA_DEPTH,
                                   KEEPER_DECISION_AREA_HALF_HEIGHT);
}

bool FieldEventDetector::is_ball_inside_carried_keeper_challenge_area(
    const ActorsContainer* actors, const Goal* target_goal) const {
    return is_ball_inside_goal_box(actors, target_goal, KEEPER_CARRIED_CHALLENGE_DEPTH,
                                   KEEPER_CARRIED_CHALLENGE_HALF_HEIGHT);
}

bool FieldEventDetector::shot_path_enters_goal_mouth(const ActorsContainer* actors,
                                                     const Goal* target_goal) const {
    if (actors == nullptr || actors->ball == nullptr || target_goal == nullptr) return false;
    const Ball* ball = actors->ball;
    const Vector2 ball_position = position_of(ball);
    const Vector2 velocity = ball->velocity;
    // Dividing by so small a speed would give a huge or infinite time. Since the ball hardly moves
    // along x, its present height stands for the crossing point.
    if (std::abs(velocity.x) < HORIZONTAL_SPEED_EPSILON) {
        return actors->is_inside_goal_mouth_y(target_goal, ball_position.y);
    }
    // Follows a straight line at the present velocity, without slowing. Ball at (700, 200),
    // velocity (50, -10) and goal line at 800 give a time of 2 and a crossing at y = 180.
    const double time_to_line = (target_goal->get_goal_line_x() - ball_position.x) / velocity.x;
    // A negative time means the ball is leaving the line behind, so its path ahead never meets
    // this mouth.
    if (time_to_line < 0.0) return false;
    return actors->is_inside_goal_mouth_y(target_goal, ball_position.y + velocity.y * time_to_line);
}

bool FieldEventDetector::shot_is_traveling_toward_goal(const ActorsContainer* actors,
                                                       const Goal* goal) const {
    if (actors == nullptr || goal == nullptr || !is_moving(actors->ball)) return false;
    const Ball* ball = actors->ball;
    // Aims at the centre of the goal, so the test is about general direction; whether the shot is
    // on target is left to shot_path_enters_goal_mouth.
    const Vector2 to_goal = position_of(ball).direction_to(goal->get_center_target_position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 1 is
    // straight at the centre, 0 is square to it. A higher threshold narrows the cone of accepted
    // shots.
    return ball->velocity.normalized().dot(to_goal) > SHOT_TOWARD_GOAL_MIN_DOT;
}

bool FieldEventDetector::shot_crosses_free_kick_wall(const ActorsContainer* actors) const {
    if (actors == nullptr || !is_moving(actors->ball)) return false;
    const Vector2 wall_centre = actors->last_free_kick_wall_position;
    // A wall position at the origin is read as no wall.
    if (wall_centre == Vector2{}) return false;
    const Vector2 direction = actors->ball->velocity.normalized();
    // Measured from the spot of the kick, where the shot's line starts.
    const Vector2 to_wall = wall_centre - actors->free_kick_wall_foul_position;
    // Drops a wall that lies behind or square to the shot; the sideways distance alone cannot tell
    // front from back.
    if (to_wall.dot(direction) <= 0.0) return false;
    // The wall counts as a single point, its centre, with the corridor reaching this far to each
    // side. For a wall 80 ahead and 6 aside of the shot's line, the value compared is 6.
    return lateral_distance(to_wall, direction) <= ActorsContainer::FREE_KICK_WALL_CORRIDOR_WIDTH;
}

Players FieldEventDetector::get_shot_block_candidates(const ActorsContainer* actors) const {
    if (actors == nullptr || actors->ball == nullptr) return {};
    const Ball* ball = actors->ball;
    const Player* attacker = ball->shot_attacker.get();
    if (attacker == nullptr || !is_moving(ball)) return {};
    const Vector2 direction = ball->velocity.normalized();
    // Distances run from the shooter and not from the ball, so a defender's range stays the same
    // while the ball flies, provided neither player moves.
    const Vector2 origin = position_of(attacker);
    std::vector<std::pair<Player*, double>> ranked;
    for (Player* player : opponents_of(actors, attacker->country)) {
        // Goalies are left to the keeper duel; letting one in here could give him two decisions on
        // the same shot.
        if (player == nullptr || player == attacker || player->role == Player::Role::GOALIE ||
            !player->is_active_for_play() || !is_in_a_state(player)) {
            continue;
        }
        const Vector2 offset = position_of(player) - origin;
        const double along = offset.dot(direction);
        // Two tests work together: range and corridor are measured along the shot from the
        // shooter, then the ball window asks whether the ball is near the defender now. With the
        // shooter at (100, 100), direction (1, 0) and a defender at (160, 108), along is 60 and
        // the sideways gap 8.
        if (along < ActorsContainer::SHOT_BLOCK_MIN_DISTANCE ||
            along > ActorsContainer::SHOT_BLOCK_MAX_DISTANCE ||
            lateral_distance(offset, direction) > ActorsContainer::SHOT_BLOCK_CORRIDOR_WIDTH ||
            !EncounterCommandLists::is_shot_blocker_in_current_ball_window(player, ball)) {
            continue;
        }
        ranked.emplace_back(player, along);
    }
    // The key is the distance along the shot, so the blocker nearest the shooter comes first and
    // becomes the request's player.
    return nearest_first(std::move(ranked));
}

// Request builders ---------------------------------------------------------------------------

FieldEventDetector::RequestPtr FieldEventDetector::build_keeper_duel_request(
    const ActorsContainer* actors, Player* keeper, Goal* target_goal) const {
    if (actors == nullptr || actors->ball == nullptr) return nullptr;
    Ball* ball = actors->ball;
    RequestPtr request = DecisionRequest::build();
    // Attacker and command come from the ball, which keeps them through the flight, so the shooter
    // need not be near it any more.
    request->setup(DecisionRequest::KIND_KEEPER_SAVE, keeper, trigger_context())
        .with_attacker(ball->shot_attacker.get())
        .with_keeper(keeper)
        .with_ball(ball)
        .with_target_goal(target_goal)
        .with_source_command(ball->shot_command)
        .with_trigger_position(position_of(ball));
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_carried_keeper_duel_request(
    const ActorsContainer* actors, Player* attacker, Player* keeper, Goal* target_goal) const {
    if (actors == nullptr || actors->ball == nullptr || attacker == nullptr || keeper == nullptr)
        return nullptr;
    Ball* ball = actors->ball;
    // Stays null when there is no data loader or neither command is found; the request is built
    // all the same.
    DecisionRequest::CommandPtr command;
    if (const DataLoader* data = DataLoader::instance()) {
        command = data->get_command(CARRIED_CHALLENGE_COMMAND);
        if (!command) command = data->get_command(CARRIED_CHALLENGE_FALLBACK_COMMAND);
    }
    engine::Dictionary context = trigger_context();
    // This request shares its kind with a shot save, and this context key is what marks it as a
    // challenge by a carrier.
    context.set(DecisionRequest::CONTEXT_CARRIED_KEEPER_CHALLENGE, engine::Variant(true));
    RequestPtr request = DecisionRequest::build();
    // There is no shot to read from, so the carrier is given as attacker and the command looked up
    // above stands in for the shot's command.
    request->setup(DecisionRequest::KIND_KEEPER_SAVE, keeper, context)
        .with_attacker(attacker)
        .with_keeper(keeper)
        .with_ball(ball)
        .with_target_goal(target_goal)
        .with_source_command(command)
        .with_trigger_position(position_of(ball));
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_shot_block_request(
    const ActorsContainer* actors, const Players& blockers) const {
    if (actors == nullptr || actors->ball == nullptr) return nullptr;
    Ball* ball = actors->ball;
    RequestPtr request = DecisionRequest::build();
    // An empty list gives the request no player instead of reading the front of an empty vector.
    // The detector's own check returns before that case.
    request
        ->setup(DecisionRequest::KIND_SHOT_BLOCK, blockers.empty() ? nullptr : blockers.front(),
                trigger_context())
        .with_attacker(ball->shot_attacker.get())
        .with_defenders(to_array(blockers))
        .with_ball(ball)
        .with_target_goal(ball->shot_target_goal.get())
        .with_source_command(ball->shot_command)
        .with_trigger_position(position_of(ball));
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_free_kick_wall_block_request(
    const ActorsContainer* actors, const Players& defenders) const {
    if (actors == nullptr || actors->ball == nullptr) return nullptr;
    Ball* ball = actors->ball;
    RequestPtr request = DecisionRequest::build();
    // Filled like a shot block but under its own kind, so the two can be told apart although both
    // carry the shooter, his command and a list of defenders.
    request
        ->setup(DecisionRequest::KIND_FREE_KICK_WALL,
                defenders.empty() ? nullptr : defenders.front(), trigger_context())
        .with_attacker(ball->shot_attacker.get())
        .with_defenders(to_array(defenders))
        .with_ball(ball)
        .with_target_goal(ball->shot_target_goal.get())
        .with_source_command(ball->shot_command)
        .with_trigger_position(position_of(ball));
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_contact_duel_request(
    const ActorsContainer* actors, Player* attacker, const Players& defenders) const {
    RequestPtr request = DecisionRequest::build();
    // The attacker is the request's player, and no source command is set, since nothing has been
    // chosen yet. The trigger position is the carrier's, not the ball's.
    request->setup(DecisionRequest::KIND_CONTACT_DUEL, attacker, trigger_context())
        .with_attacker(attacker)
        .with_defenders(to_array(defenders))
        .with_ball(actors != nullptr ? actors->ball : nullptr)
        .with_trigger_position(attacker != nullptr ? position_of(attacker) : Vector2{});
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_route_cut_request(
    const BallStateFreeform* freeform_state, Player* defender) const {
    if (freeform_state == nullptr) return nullptr;
    RequestPtr request = DecisionRequest::build();
    // Carries the defender and the ball alone; the passer and his command are not set on the
    // request.
    request->setup(DecisionRequest::KIND_ROUTE_CUT, defender, trigger_context())
        .with_ball(freeform_state->ball.get())
        .with_trigger_position(defender != nullptr ? position_of(defender) : Vector2{});
    return request;
}

FieldEventDetector::RequestPtr FieldEventDetector::build_aerial_duel_request(
    const BallStateFreeform* freeform_state, Player* attacker, const Players& contenders) const {
    if (freeform_state == nullptr) return nullptr;
    // The state's ball may be null; the request then holds no ball and a zero trigger position.
    Ball* ball = freeform_state->ball.get();
    RequestPtr request = DecisionRequest::build();
    request->setup(DecisionRequest::KIND_AERIAL_DUEL, attacker, trigger_context())
        .with_attacker(attacker)
        .with_defenders(to_array(contenders))
        .with_ball(ball)
        .with_trigger_position(ball != nullptr ? position_of(ball) : Vector2{});
    return request;
}

bool FieldEventDetector::submit_request(const RequestPtr& request) const {
    CommandMode* command_mode = CommandMode::instance();
    // A builder returns null when it lacks what it needs, and that ends here as a plain false, so
    // the checks need not test their requests.
    if (!request || command_mode == nullptr) return false;
    // Command mode's answer is passed on unchanged. True stops the frame's chain, while false lets
    // the next check have its turn.
    return command_mode->start_decision_request(request);
}

}  // namespace game
