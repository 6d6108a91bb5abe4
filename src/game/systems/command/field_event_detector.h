#pragma once
// FieldEventDetector: watches live play and turns what happens on the field into encounters
// for command mode: a carrier running at the keeper, a free kick shot at its wall, a shot
// meeting outfield blockers or the keeper, a defender closing on the carrier, a defender
// reaching a pass route, a player meeting an air ball. Each becomes a DecisionRequest handed
// to CommandMode::start_decision_request.
//
// The field container runs the frame's chain of checks (process_live_events); the ball's free
// state asks the two flight questions (try_route_cut, try_aerial_duel). The chain has a fixed
// order and the first check that starts something ends it, so one frame starts at most one
// encounter, goal or restart.
//
// Stateless: every flag and timer it reads or writes (the contact-duel timer, the free-kick
// wall records) belongs to the field container, which keeps one detector for its whole life.

#include <memory>
#include <vector>

#include "engine/core/resource.h"

namespace game {

class ActorsContainer;
class BallStateFreeform;
class DecisionRequest;
class Goal;
class Player;

class FieldEventDetector : public engine::Resource {
public:
    using RequestPtr = std::shared_ptr<DecisionRequest>;
    using Players = std::vector<Player*>;

    // The keeper decision area, measured from the goal line and around the goal's centre.
    static constexpr double KEEPER_DECISION_AREA_DEPTH = 92.0;
    static constexpr double KEEPER_DECISION_AREA_HALF_HEIGHT = 72.0;
    // The closer area in which a carrier challenges the keeper.
    static constexpr double KEEPER_CARRIED_CHALLENGE_DEPTH = 58.0;
    static constexpr double KEEPER_CARRIED_CHALLENGE_HALF_HEIGHT = 48.0;
    // A shot counts as travelling toward a goal when its heading is this close to the goal.
    static constexpr double SHOT_TOWARD_GOAL_MIN_DOT = 0.72;
    static constexpr const char* SOURCE = "field_event_detector";
    // What a carrier brings against the keeper: his dribble, else a shot.
    static constexpr const char* CARRIED_CHALLENGE_COMMAND = "dribble";
    static constexpr const char* CARRIED_CHALLENGE_FALLBACK_COMMAND = "shoot";
    static constexpr const char* SHOOT_ACTION = "shoot";

    // The frame's chain: touchline bounce, goals, carried keeper challenge, free-kick wall,
    // shot block, keeper save, goals again, goal-line restarts, throw-ins, contact duel.
    bool process_live_events(ActorsContainer* actors) const;

    // One check each; true when something was started.
    bool check_for_carried_keeper_duels(ActorsContainer* actors) const;
    bool check_for_free_kick_wall_blocks(ActorsContainer* actors) const;
    bool check_for_shot_blocks(ActorsContainer* actors) const;
    bool check_for_keeper_duels(ActorsContainer* actors) const;
    bool check_for_command_duels(ActorsContainer* actors) const;

    // The ball's questions while it flies free; `body` reached the ball.
    bool try_route_cut(BallStateFreeform* freeform_state, Player* body) const;
    bool try_aerial_duel(BallStateFreeform* freeform_state, Player* body) const;

    // Windows and geometry.
    bool is_keeper_decision_window(const ActorsContainer* actors, const Player* keeper,
                                   const Goal* target_goal) const;
    bool is_keeper_duel_window(const ActorsContainer* actors, const Player* keeper,
                               const Goal* target_goal) const;
    bool is_predicted_keeper_duel_window(const ActorsContainer* actors, const Player* keeper,
                                         const Goal* target_goal) const;
    bool is_keeper_lane_clear(const ActorsContainer* actors, const Player* keeper) const;
    bool is_player_keeper_early_clear_lane_window(const ActorsContainer* actors,
                                                  const Player* keeper,
                                                  const Goal* target_goal) const;
    bool is_player_keeper_scoring_sample_window(const ActorsContainer* actors,
                                                const Goal* target_goal) const;
    bool is_ball_inside_keeper_decision_area(const ActorsContainer* actors,
                                             const Goal* target_goal) const;
    bool is_ball_inside_carried_keeper_challenge_area(const ActorsContainer* actors,
                                                      const Goal* target_goal) const;
    bool shot_path_enters_goal_mouth(const ActorsContainer* actors, const Goal* target_goal) const;
    bool shot_is_traveling_toward_goal(const ActorsContainer* actors, const Goal* goal) const;
    bool shot_crosses_free_kick_wall(const ActorsContainer* actors) const;

    // Opponents of the shooter in the shot's corridor and the ball's reach, nearest along the
    // shot first, at most three.
    Players get_shot_block_candidates(const ActorsContainer* actors) const;

    // Request builders; null when a participant they need is missing.
    RequestPtr build_keeper_duel_request(const ActorsContainer* actors, Player* keeper,
                                         Goal* target_goal) const;
    RequestPtr build_carried_keeper_duel_request(const ActorsContainer* actors, Player* attacker,
                                                 Player* keeper, Goal* target_goal) const;
    RequestPtr build_shot_block_request(const ActorsContainer* actors,
                                        const Players& blockers) const;
    RequestPtr build_free_kick_wall_block_request(const ActorsContainer* actors,
                                                  const Players& defenders) const;
    RequestPtr build_contact_duel_request(const ActorsContainer* actors, Player* attacker,
                                          const Players& defenders) const;
    RequestPtr build_route_cut_request(const BallStateFreeform* freeform_state,
                                       Player* defender) const;
    RequestPtr build_aerial_duel_request(const BallStateFreeform* freeform_state, Player* attacker,
                                         const Players& contenders) const;

    // Hands a request to command mode; true when its encounter flow took it.
    bool submit_request(const RequestPtr& request) const;
};

}  // namespace game
