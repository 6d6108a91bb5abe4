// The encounter detector's checks offered under the field's own names, and the keeper check at
// the start of a shot.
#include "game/scenes/ball/ball.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/field_event_detector.h"

namespace game {

// Encounter checks ------------------------------------------------------------------------------

bool ActorsContainer::check_for_keeper_duels() {
    // The container passes itself, and the detector reads the field through that pointer.
    // field_event_detector is used without a null test in these wrappers, so it must be set before
    // the first check.
    return field_event_detector->check_for_keeper_duels(this);
}

bool ActorsContainer::check_for_carried_keeper_duels() {
    return field_event_detector->check_for_carried_keeper_duels(this);
}

// The questions about windows, lanes and candidates are const and pass a const container. The
// check_for_ calls pass a mutable one, so only those can change the field through it.
bool ActorsContainer::is_keeper_duel_window(Player* keeper, Goal* target_goal) const {
    return field_event_detector->is_keeper_duel_window(this, keeper, target_goal);
}

bool ActorsContainer::is_predicted_keeper_duel_window(Player* keeper, Goal* target_goal) const {
    return field_event_detector->is_predicted_keeper_duel_window(this, keeper, target_goal);
}

bool ActorsContainer::is_keeper_lane_clear(Player* keeper) const {
    return field_event_detector->is_keeper_lane_clear(this, keeper);
}

bool ActorsContainer::check_for_shot_blocks() {
    return field_event_detector->check_for_shot_blocks(this);
}

bool ActorsContainer::shot_is_traveling_toward_goal(Goal* goal) const {
    return field_event_detector->shot_is_traveling_toward_goal(this, goal);
}

std::vector<Player*> ActorsContainer::get_shot_block_candidates() const {
    return field_event_detector->get_shot_block_candidates(this);
}

bool ActorsContainer::check_for_free_kick_wall_blocks() {
    return field_event_detector->check_for_free_kick_wall_blocks(this);
}

bool ActorsContainer::shot_crosses_free_kick_wall() const {
    return field_event_detector->shot_crosses_free_kick_wall(this);
}

bool ActorsContainer::check_for_command_duels() {
    return field_event_detector->check_for_command_duels(this);
}

// Lets a shot from farther out meet the keeper as soon as it starts, provided the predicted window
// already holds.
void ActorsContainer::on_command_shot_attempt_started(Player* /*attacker*/,
                                                      const GameEvents::CommandPtr& /*command*/,
                                                      Ball* shot_ball, Goal* target_goal,
                                                      int64_t /*shot_context_id*/) {
    // Shots of another ball are ignored. Past this line ball is known to be non-null, because it
    // equals shot_ball.
    if (shot_ball == nullptr || shot_ball != ball || target_goal == nullptr) return;
    Player* keeper = get_keeper_for_goal(target_goal);
    if (keeper == nullptr) return;
    // Near the keeper, the per-frame checks see to the save.
    if (ball->get_global_position().distance_to(keeper->get_global_position()) <=
        KEEPER_DUEL_CLEAR_LANE_DISTANCE) {
        // A ball at exactly KEEPER_DUEL_CLEAR_LANE_DISTANCE still counts as near and leaves here.
        return;
    }
    // The prediction only opens the way. Whether a duel takes place is left to
    // check_for_keeper_duels, whose result isn't needed here.
    if (is_predicted_keeper_duel_window(keeper, target_goal)) check_for_keeper_duels();
}

}  // namespace game
