/*
 * Lines players up for set pieces by moving them directly, and writes on the field container what
 * must be undone later. A typical award clears the old records of its kind, ranks the candidates,
 * builds slots from the restart spot and the goal, and passes both lists to take_slots, which
 * pairs them by index. Clearing has to come first: it puts the old formation positions back, and
 * without it the next award would remember a temporary slot as a player's home. When the taker
 * plays, end_arrangement_for undoes the records, except that a free kick's wall outlives a shot
 * until on_shot_attempt_resolved.
 */
#include "game/scenes/screens/world/set_piece_arrangement.h"

#include <algorithm>
#include <functional>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game {

namespace {

using engine::Vector2;
using Squad = ActorsContainer::Squad;

// Squad entries may be null. Leaving goalies out here keeps them from being drawn into a wall, a
// run or a marking job; the penalty fetches its keeper another way.
bool is_set_piece_candidate(const Player* player) {
    return player != nullptr && player->is_active_for_play() &&
           player->role != Player::Role::GOALIE;
}

// The active outfielders of `squad` but `excluded`, by role rank, then star rating (higher
// first), then distance to `anchor` (nearer first); full ties keep the squad's order.
std::vector<Player*> rank_candidates(const Squad& squad, const Player* excluded,
                                     const std::function<int(Player::Role)>& role_rank,
                                     Vector2 anchor) {
    std::vector<Player*> candidates;
    for (Player* player : squad) {
        if (player != excluded && is_set_piece_candidate(player)) candidates.push_back(player);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Player* a, const Player* b) {
        const int rank_a = role_rank(a->role);
        const int rank_b = role_rank(b->role);
        if (rank_a != rank_b) return rank_a < rank_b;
        if (a->star_rating != b->star_rating) return a->star_rating > b->star_rating;
        // Squared distances sort the same way as real ones and need no square root.
        return a->get_global_position().distance_squared_to(anchor) <
               b->get_global_position().distance_squared_to(anchor);
    });
    return candidates;
}

// From `from` toward `to`; `fallback` when the two coincide.
Vector2 unit_toward(Vector2 from, Vector2 to, Vector2 fallback) {
    const Vector2 direction = (to - from).normalized();
    return direction == Vector2() ? fallback : direction;
}

// The side is told by the country of the first home player. If the home squad is empty, the result
// is that empty squad, so callers find no defenders and place none.
const Squad& defending_squad_against(const ActorsContainer& field, const Player* taker) {
    const bool taker_is_home =
        !field.squad_home.empty() && field.squad_home.front()->country == taker->country;
    return taker_is_home ? field.squad_away : field.squad_home;
}

}  // namespace

// Free kick -----------------------------------------------------------------------------------

void SetPieceArrangement::arrange_free_kick(ActorsContainer& field, Player* taker, Player* offender,
                                            Vector2 foul_position) {
    // This runs before the checks, so an award that is turned down still removes the previous
    // wall. It must also stay ahead of the assignments below, since it resets the same fields.
    clear_free_kick_wall(field);
    if (taker == nullptr || field.squad_home.empty() || field.squad_away.empty()) return;
    field.free_kick_wall_taker = taker;
    field.free_kick_wall_foul_position = foul_position;
    field.free_kick_wall_ready = true;

    std::vector<Player*> candidates;
    for (Player* player : defending_squad_against(field, taker)) {
        if (is_set_piece_candidate(player)) candidates.push_back(player);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Player* a, const Player* b) {
        // The offender sorts ahead of everyone, however far away he is, so he joins the wall if he
        // is a candidate at all. With a null offender both comparisons are false and distance
        // alone decides.
        if ((a == offender) != (b == offender)) return a == offender;
        return a->get_global_position().distance_squared_to(foul_position) <
               b->get_global_position().distance_squared_to(foul_position);
    });

    const Goal* goal = taker->target_goal.get();
    // The taker's heading stands in for the goal direction when he has no target goal, or when the
    // foul spot coincides with the goal's centre.
    Vector2 direction = taker->heading;
    if (goal != nullptr) {
        direction = unit_toward(foul_position, goal->get_center_target_position(), taker->heading);
    }
    // The direction turned by a quarter: (1,0) gives (0,1). Wall members spread along it, and the
    // attacking runs are offset sideways by it.
    const Vector2 tangent{-direction.y, direction.x};

    arrange_free_kick_attack_runs(field, taker, foul_position, direction, tangent);

    // With one candidate the wall is a single man, and with none both loops below do nothing.
    const int members = std::min<int>(FREE_KICK_WALL_SIZE, static_cast<int>(candidates.size()));
    const Vector2 wall_center = foul_position + direction * FREE_KICK_WALL_DISTANCE;
    field.last_free_kick_wall_position = wall_center;
    for (int i = 0; i < members; ++i) {
        place_set_piece_player(candidates[i],
                               get_free_kick_wall_spot(foul_position, wall_center, i, members),
                               foul_position);
        field.free_kick_wall_defenders.emplace_back(candidates[i]);
    }
    // Defenders outside the wall are moved only if they stand nearer than 42, straight outward
    // onto that distance. For a foul at (400,200), one at (410,200) goes to (442,200). One
    // standing exactly on the foul spot has no outward direction and is sent away from the goal
    // instead.
    for (size_t i = static_cast<size_t>(members); i < candidates.size(); ++i) {
        Player* defender = candidates[i];
        const Vector2 at = defender->get_global_position();
        if (at.distance_to(foul_position) >= FREE_KICK_MIN_DEFENDER_DISTANCE) continue;
        const Vector2 away = unit_toward(foul_position, at, -direction);
        place_set_piece_player(defender, foul_position + away * FREE_KICK_MIN_DEFENDER_DISTANCE,
                               foul_position);
    }
}

Vector2 SetPieceArrangement::get_free_kick_wall_spot(Vector2 foul_position, Vector2 wall_center,
                                                     int index, int members) {
    const Vector2 direction = (wall_center - foul_position).normalized();
    const Vector2 tangent{-direction.y, direction.x};
    // Offsets are symmetric about the centre: two members stand at -6 and +6, a single one at 0.
    // Dividing by 2.0 matters, because integer division would turn the half step for two members
    // into 0 and shift the wall to one side.
    const double along = (index - (members - 1) / 2.0) * FREE_KICK_WALL_SPACING;
    return Player::clamp_to_player_field(wall_center + tangent * along);
}

void SetPieceArrangement::arrange_free_kick_attack_runs(ActorsContainer& field, Player* taker,
                                                        Vector2 foul_position,
                                                        Vector2 direction_to_goal,
                                                        Vector2 tangent) {
    // The list is emptied without putting anyone back. That loses nothing after arrange_free_kick,
    // which has already restored it through clear_free_kick_wall; another caller has to restore
    // first or the remembered homes are gone.
    field.free_kick_attack_original_formations.clear();
    const std::vector<Player*> runners =
        rank_candidates(field.get_squad_for_country(taker->country), taker,
                        get_free_kick_attack_role_rank, foul_position);
    Slots slots = build_free_kick_attack_slots(foul_position, direction_to_goal, tangent);
    // The min lets resize shorten the list but not lengthen it, which would add slots at the
    // origin.
    slots.resize(std::min<size_t>(slots.size(), FREE_KICK_ATTACK_RUNNERS));
    take_slots(runners, slots, field.free_kick_attack_original_formations, foul_position);
}

SetPieceArrangement::Slots SetPieceArrangement::build_free_kick_attack_slots(
    Vector2 foul_position, Vector2 direction_to_goal, Vector2 tangent) {
    // The order counts, as the best-ranked runner takes the first slot. For a foul at (400,200)
    // and direction (1,0), he goes ahead to (486,230), and the second supports from behind on the
    // other side at (382,170).
    return {
        clamp_free_kick_position(foul_position +
                                 direction_to_goal * FREE_KICK_ATTACK_FORWARD_DISTANCE +
                                 tangent * FREE_KICK_ATTACK_RUN_WIDTH),
        clamp_free_kick_position(foul_position -
                                 direction_to_goal * FREE_KICK_ATTACK_SUPPORT_DISTANCE -
                                 tangent * FREE_KICK_ATTACK_RUN_WIDTH),
    };
}

// Penalty -------------------------------------------------------------------------------------

void SetPieceArrangement::arrange_penalty_kick(ActorsContainer& field, Player* taker,
                                               Player* /*offender*/, Vector2 penalty_position) {
    // A penalty keeps no records of its own, so there is only an earlier free kick to clear. The
    // keeper is placed without a new formation position, which leaves nothing to restore
    // afterwards.
    clear_free_kick_wall(field);
    if (taker == nullptr) return;
    const Goal* goal = taker->target_goal.get();
    if (goal == nullptr) return;
    // This is the keeper of the goal the taker shoots at.
    Player* keeper = field.get_keeper_for_goal(goal);
    if (keeper == nullptr) return;
    place_set_piece_player(keeper, goal->get_center_target_position(), penalty_position);
    // A duel he lost just before must not leave the kick an empty goal: he faces it.
    keeper->clear_failed_decision_cooldown();
}

// Goal kick -----------------------------------------------------------------------------------

void SetPieceArrangement::arrange_goal_kick_receivers(ActorsContainer& field, Player* taker,
                                                      Vector2 restart_position) {
    // Receivers and markers of an earlier goal kick get their homes back even when the checks
    // below end the award.
    clear_goal_kick_receivers(field);
    if (taker == nullptr || taker->target_goal.get() == nullptr) return;
    field.goal_kick_taker_player = taker;
    const std::vector<Player*> receivers =
        rank_candidates(field.get_squad_for_country(taker->country), taker,
                        get_goal_kick_receiver_role_rank, restart_position);
    const Slots slots = build_goal_kick_receiver_slots(taker, restart_position);
    Slots taken = slots;
    taken.resize(std::min<size_t>(taken.size(), GOAL_KICK_RECEIVERS));
    take_slots(receivers, taken, field.goal_kick_receiver_original_formations, restart_position);
    // Markers go to both slots, whether a receiver took them or not.
    arrange_goal_kick_defenders(field, taker, restart_position, slots);
}

SetPieceArrangement::Slots SetPieceArrangement::build_goal_kick_receiver_slots(
    const Player* taker, Vector2 restart_position) {
    // The fallback has to be a usable direction, since both slots are measured along it: a zero
    // heading would otherwise put them on the restart spot, apart from the lane offset. Hence the
    // fixed (1,0) as a last resort.
    Vector2 fallback = taker->heading.normalized();
    if (fallback == Vector2()) fallback = {1.0, 0.0};
    Vector2 direction = fallback;
    if (const Goal* goal = taker->target_goal.get()) {
        direction = unit_toward(restart_position, goal->get_center_target_position(), fallback);
    }
    const Vector2 tangent{-direction.y, direction.x};
    // For a restart at (100,190) and direction (1,0) the slots are (278,156) and (365,224): the
    // shorter one first, in opposite lanes 68 apart before clamping.
    return {
        clamp_free_kick_position(restart_position + direction * GOAL_KICK_MIDFIELD_DISTANCE -
                                 tangent * GOAL_KICK_LANE_WIDTH),
        clamp_free_kick_position(restart_position + direction * GOAL_KICK_FORWARD_DISTANCE +
                                 tangent * GOAL_KICK_LANE_WIDTH),
    };
}

void SetPieceArrangement::arrange_goal_kick_defenders(ActorsContainer& field, Player* taker,
                                                      Vector2 restart_position,
                                                      const Slots& receiver_slots) {
    // Nobody is excluded, because the taker belongs to the other squad.
    const std::vector<Player*> markers =
        rank_candidates(defending_squad_against(field, taker), nullptr,
                        get_corner_kick_defense_role_rank, restart_position);
    // The smallest of the three sizes keeps both index lookups in the loop within range. It also
    // makes spots the shorter list for take_slots, so marker i gets the spot worked out for him.
    const size_t count =
        std::min({static_cast<size_t>(GOAL_KICK_DEFENDERS), markers.size(), receiver_slots.size()});
    Slots spots;
    for (size_t i = 0; i < count; ++i) {
        spots.push_back(get_goal_kick_mark_position(markers[i], receiver_slots[i], taker));
    }
    take_slots(markers, spots, field.goal_kick_defense_original_formations, restart_position);
}

// The marker stands 10 from the slot on the taker's side, so between receiver and ball: slot
// (300,200) with the taker at (100,200) gives (290,200). If the taker is on the slot itself, the
// marker's own side is used, and after that (-1,0).
Vector2 SetPieceArrangement::get_goal_kick_mark_position(const Player* marker, Vector2 slot,
                                                         const Player* taker) {
    const Vector2 toward_marker = unit_toward(slot, marker->get_global_position(), {-1.0, 0.0});
    const Vector2 toward_taker = unit_toward(slot, taker->get_global_position(), toward_marker);
    return clamp_free_kick_position(slot + toward_taker * GOAL_KICK_DEFENDER_OFFSET);
}

// Corner kick ---------------------------------------------------------------------------------

void SetPieceArrangement::arrange_corner_kick_attack_runs(ActorsContainer& field, Player* taker,
                                                          Vector2 corner_position) {
    clear_corner_kick_attack_runs(field);
    if (taker == nullptr) return;
    const Goal* goal = taker->target_goal.get();
    if (goal == nullptr) return;
    // end_arrangement_for compares against this record to know that the corner has been played.
    field.corner_kick_attack_taker = taker;
    const std::vector<Player*> runners =
        rank_candidates(field.get_squad_for_country(taker->country), taker,
                        get_free_kick_attack_role_rank, goal->get_center_target_position());
    const Slots slots = build_corner_kick_attack_slots(taker, corner_position);
    Slots taken = slots;
    taken.resize(std::min<size_t>(taken.size(), CORNER_KICK_ATTACK_RUNNERS));
    take_slots(runners, taken, field.corner_kick_attack_original_formations, corner_position);
    // The markers get the full slot list, so a slot is covered even if too few runners were found
    // to fill it.
    arrange_corner_kick_defenders(field, taker, corner_position, slots);
}

SetPieceArrangement::Slots SetPieceArrangement::build_corner_kick_attack_slots(
    const Player* taker, Vector2 corner_position) {
    const Goal* goal = taker->target_goal.get();
    if (goal == nullptr) return {};
    const Vector2 center = goal->get_center_target_position();
    const double top_y = goal->get_top_target_position().y;
    const double bottom_y = goal->get_bottom_target_position().y;
    const double goal_x = goal->get_global_position().x;
    // The sign tells on which side of the goal line the slots belong. With the goal at x 820 and
    // the corner at x 800 it is -1, so the slots lie at x 790 and 762. A corner level with the
    // goal's x leaves it at zero, and then the taker's position decides, then 1.
    double side = engine::signd(corner_position.x - goal_x);
    if (side == 0.0) side = engine::signd(taker->get_global_position().x - goal_x);
    if (side == 0.0) side = 1.0;
    // Picks the post on the corner's side. Min and max make this independent of which target has
    // the smaller y: with posts at 170 and 210, centre 190 and a corner at y 60, the result is
    // 170.
    const double near_y =
        corner_position.y <= center.y ? std::min(top_y, bottom_y) : std::max(top_y, bottom_y);
    return {
        clamp_free_kick_position({goal_x + side * CORNER_KICK_NEAR_POST_DEPTH, near_y}),
        clamp_free_kick_position({goal_x + side * CORNER_KICK_PENALTY_SPOT_DEPTH, center.y}),
    };
}

void SetPieceArrangement::arrange_corner_kick_defenders(ActorsContainer& field, Player* taker,
                                                        Vector2 corner_position,
                                                        const Slots& attack_slots) {
    // Here ties in role and rating go to the defender nearer the corner spot.
    const std::vector<Player*> markers =
        rank_candidates(defending_squad_against(field, taker), nullptr,
                        get_corner_kick_defense_role_rank, corner_position);
    const size_t count =
        std::min({static_cast<size_t>(CORNER_KICK_DEFENDERS), markers.size(), attack_slots.size()});
    Slots spots;
    for (size_t i = 0; i < count; ++i) {
        spots.push_back(get_corner_kick_mark_position(markers[i], attack_slots[i], taker));
    }
    take_slots(markers, spots, field.corner_kick_defense_original_formations, corner_position);
}

// The marker stands 8 beyond the slot as seen from the centre of his own goal: goal (820,190) and
// slot (762,190) give (754,190). Without an own goal, or with the slot on its centre, the line
// from the taker to the slot sets the direction.
Vector2 SetPieceArrangement::get_corner_kick_mark_position(const Player* marker, Vector2 slot,
                                                           const Player* taker) {
    const Vector2 from_taker = unit_toward(taker->get_global_position(), slot, {1.0, 0.0});
    Vector2 away_from_goal = from_taker;
    if (const Goal* own_goal = marker->own_goal.get()) {
        away_from_goal = unit_toward(own_goal->get_center_target_position(), slot, from_taker);
    }
    return clamp_free_kick_position(slot + away_from_goal * CORNER_KICK_DEFENDER_OFFSET);
}

// Shared steps --------------------------------------------------------------------------------

Vector2 SetPieceArrangement::clamp_free_kick_position(Vector2 position) {
    // Each axis is limited by itself, so a slot outside the box slides to its edge: (820,340)
    // becomes (800,326).
    return {std::clamp(position.x, FREE_KICK_FIELD_MIN.x, FREE_KICK_FIELD_MAX.x),
            std::clamp(position.y, FREE_KICK_FIELD_MIN.y, FREE_KICK_FIELD_MAX.y)};
}

// Lower ranks are served first. The default covers goalies, whom rank_candidates has already
// dropped before it sorts.
int SetPieceArrangement::get_free_kick_attack_role_rank(Player::Role role) {
    switch (role) {
        case Player::Role::OFFENSE:
            return 0;
        case Player::Role::MIDFIELD:
            return 1;
        case Player::Role::DEFENSE:
            return 2;
        default:
            return 3;
    }
}

// Midfielders come first, matching the slot order with the shorter one in front. Role outweighs
// star rating, so two midfielders take both slots even if a forward is rated higher.
int SetPieceArrangement::get_goal_kick_receiver_role_rank(Player::Role role) {
    switch (role) {
        case Player::Role::MIDFIELD:
            return 0;
        case Player::Role::OFFENSE:
            return 1;
        case Player::Role::DEFENSE:
            return 2;
        default:
            return 3;
    }
}

// Used for the markers of goal kicks as well as of corners, so a change here affects both.
int SetPieceArrangement::get_corner_kick_defense_role_rank(Player::Role role) {
    switch (role) {
        case Player::Role::DEFENSE:
            return 0;
        case Player::Role::MIDFIELD:
            return 1;
        case Player::Role::OFFENSE:
            return 2;
        default:
            return 3;
    }
}

void SetPieceArrangement::place_set_piece_player(Player* player, Vector2 target_position,
                                                 Vector2 look_at_position) {
    if (player == nullptr) return;
    // A wall or a cleared defender near a goal line would otherwise stand off the field.
    target_position = Player::clamp_to_player_field(target_position);
    // The steps below use the clamped position, so the heading fits where he really stands.
    player->set_global_position(target_position);
    player->set_velocity({});
    // The heading is purely left or right, whatever the height difference; equal x values give
    // right.
    player->heading =
        look_at_position.x < target_position.x ? Vector2(-1.0, 0.0) : Vector2(1.0, 0.0);
    // A player who has no state yet is only positioned.
    if (player->current_state) player->switch_state(Player::State::MOVING);
}

void SetPieceArrangement::take_slots(const std::vector<Player*>& players, const Slots& slots,
                                     FormationMemory& memory, Vector2 look_at) {
    // Players beyond the last slot keep their place and formation position, and slots beyond the
    // last player stay empty.
    const size_t count = std::min(players.size(), slots.size());
    for (size_t i = 0; i < count; ++i) {
        Player* player = players[i];
        // The old position has to be saved before the next line overwrites it; restore() has no
        // other source for it.
        memory.emplace_back(player, player->formation_position);
        player->formation_position = slots[i];
        place_set_piece_player(player, slots[i], look_at);
    }
}

// Ending and clearing ---------------------------------------------------------------------------

void SetPieceArrangement::end_arrangement_for(ActorsContainer& field, Player* player,
                                              const GameEvents::CommandPtr& command) {
    // Cleared taker records hold null, so a null player would match them below.
    if (player == nullptr) return;
    if (field.free_kick_wall_ready && field.free_kick_wall_taker.get() == player) {
        // The runners get their homes back as soon as the kick is played, while the wall stays in
        // place for a shot.
        restore_free_kick_attack_formations(field);
        // A missing command counts as no shot and takes the branch that clears the wall.
        if (command && command->base_action == SHOOT_ACTION) {
            field.free_kick_wall_shot_played = true;
        } else {
            // No shot will come, and the wall and the taker record serve only that shot: kept,
            // they would spare his later shots from every outfield blocker.
            clear_free_kick_wall(field);
        }
    }
    // The three kinds are tested separately, so one call ends every arrangement recorded for this
    // player.
    if (field.corner_kick_attack_taker.get() == player) {
        restore_corner_kick_attack_formations(field);
        restore_corner_kick_defense_formations(field);
        field.corner_kick_attack_taker = nullptr;
    }
    if (field.goal_kick_taker_player.get() == player) {
        restore_goal_kick_receiver_formations(field);
        restore_goal_kick_defense_formations(field);
        field.goal_kick_taker_player = nullptr;
    }
}

void SetPieceArrangement::on_shot_attempt_resolved(ActorsContainer& field, Player* attacker) {
    // The flag is set only when the taker plays a shot from the free kick, so a shot resolved
    // before that leaves the wall standing. The null test keeps a missing attacker from matching
    // an empty taker record.
    if (field.free_kick_wall_shot_played && attacker != nullptr &&
        field.free_kick_wall_taker.get() == attacker) {
        clear_free_kick_wall(field);
    }
}

void SetPieceArrangement::clear_free_kick_wall(ActorsContainer& field) {
    // Only formation positions go back; wall members and runners stay where they are on the field.
    // With nothing arranged the list is empty and this does nothing.
    restore_free_kick_attack_formations(field);
    field.free_kick_wall_defenders.clear();
    field.free_kick_wall_ready = false;
    field.free_kick_wall_taker = nullptr;
    field.free_kick_wall_foul_position = {};
    field.last_free_kick_wall_position = {};
    field.last_free_kick_wall_block_checked = false;
    field.free_kick_wall_shot_played = false;
}

// Both squads are involved: the receivers' list belongs to the taker's side and the markers' list
// to the opponents.
void SetPieceArrangement::clear_goal_kick_receivers(ActorsContainer& field) {
    restore_goal_kick_receiver_formations(field);
    restore_goal_kick_defense_formations(field);
    field.goal_kick_taker_player = nullptr;
}

void SetPieceArrangement::clear_corner_kick_attack_runs(ActorsContainer& field) {
    restore_corner_kick_attack_formations(field);
    restore_corner_kick_defense_formations(field);
    field.corner_kick_attack_taker = nullptr;
}

void SetPieceArrangement::restore(FormationMemory& memory) {
    for (auto& [player, formation_position] : memory) {
        // A player who no longer exists is skipped.
        if (Player* present = player.get()) present->formation_position = formation_position;
    }
    // Emptying the list makes a second restore harmless: it cannot overwrite a formation position
    // assigned since. It also keeps stale entries from mixing with those of the next award.
    memory.clear();
}

// A free kick needs just this one list, because its defenders keep their formation positions.
void SetPieceArrangement::restore_free_kick_attack_formations(ActorsContainer& field) {
    restore(field.free_kick_attack_original_formations);
}

void SetPieceArrangement::restore_goal_kick_receiver_formations(ActorsContainer& field) {
    restore(field.goal_kick_receiver_original_formations);
}

void SetPieceArrangement::restore_goal_kick_defense_formations(ActorsContainer& field) {
    restore(field.goal_kick_defense_original_formations);
}

void SetPieceArrangement::restore_corner_kick_attack_formations(ActorsContainer& field) {
    restore(field.corner_kick_attack_original_formations);
}

// Kept apart from the runners' list, so a caller of both functions is needed to undo a corner
// completely, as clear_corner_kick_attack_runs does.
void SetPieceArrangement::restore_corner_kick_defense_formations(ActorsContainer& field) {
    restore(field.corner_kick_defense_original_formations);
}

}  // namespace game
