#pragma once
// BallStateFreeform: the ball when nobody carries it and no shot is in flight: a loose ball,
// a ball knocked loose with a short lock, a pass on its route, a lob in the air. It moves the
// ball (friction, gravity with a ground bounce, bounces off bodies) and keeps the detection
// area listening while anyone could be allowed to touch the ball.
//
// Every frame it also decides who may touch the ball and who takes it: the lock after a
// kick, pass or knock, the pass route's receiver, an opponent's touch on a cuttable route
// (a route-cut encounter), and air balls, where players wait until the ball comes into
// heading height (an aerial-duel encounter) or down to their feet. Nothing is taken,
// captured or scanned while a command menu is open, nor after the final whistle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "game/scenes/ball/ball_states/ball_state.h"

namespace engine {
class CollisionObject;
}

namespace game {

class BallStateFreeform : public BallState {
public:
    // At or below this height the ball is a ground ball that can be taken.
    static constexpr double GROUND_CAPTURE_MAX_HEIGHT = 10.0;
    static constexpr double DIRECT_PLAYER_SCAN_RADIUS = 12.0;
    static constexpr double LOOSE_BALL_AUTO_CLAIM_RADIUS = 24.0;
    static constexpr double DEAD_ROUTE_MAX_SPEED = 1.0;
    static constexpr double PASS_TARGET_CAPTURE_RADIUS = 28.0;
    static constexpr double SPECIAL_PASS_TARGET_CAPTURE_RADIUS = 28.0;
    static constexpr double GUARANTEED_SPECIAL_PASS_CAPTURE_RADIUS = 32.0;
    static constexpr double GUARANTEED_SPECIAL_PASS_MIN_PROGRESS = 0.94;
    static constexpr double GUARANTEED_SPECIAL_PASS_ARRIVAL_RADIUS = 18.0;
    static constexpr double ATTACKING_BOX_AERIAL_DECISION_MIN_HEIGHT = 5.0;
    static constexpr double ATTACKING_BOX_AERIAL_DECISION_MAX_HEIGHT = 36.0;
    // Below this height an aerial attack is a volley, above it a header.
    static constexpr double AERIAL_VOLLEY_MAX_HEIGHT = 18.0;
    static constexpr size_t DETECTION_QUERY_MAX_RESULTS = 16;

    Ball::State get_state_id() const override { return Ball::State::FREEFORM; }
    bool can_air_interact() const override { return true; }

    // Notices of the detection area.
    void on_player_enter(engine::CollisionObject* body);
    void on_player_exit(engine::CollisionObject* body);

    // The rules others read.
    bool is_contact_lock_expired() const;
    bool is_dead_ground_route() const;
    bool is_locked_for_body(const Player* body) const;
    bool can_receive_pass_route(const Player* receiver) const;
    bool can_capture_guaranteed_special_route() const;
    bool should_open_attacking_box_aerial_decision(const Player* receiver) const;
    bool is_valid_aerial_body(const Player* body) const;
    Player* get_aerial_attacker(Player* body);
    std::vector<Player*> get_aerial_contenders(const Player* attacker);
    std::string get_aerial_owner_country() const;
    bool has_stored_trajectory() const;
    double get_route_progress() const;
    bool has_reached_min_capture_progress() const;
    bool has_passed_destination() const;
    bool has_passed_target() const;
    bool is_special_route() const;
    bool is_guaranteed_special_route() const;
    static std::vector<std::string> get_aerial_attack_actions_for_ball(const Ball* ball);

    // Players found around the ball, nearest first, each once.
    std::vector<Player*> get_detected_players();

    int64_t time_since_freeform = 0;
    // Players waiting for an air ball to come down, in order of arrival.
    std::vector<engine::ObjectRef<Player>> pending_aerial_bodies;

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    void update_detection_monitoring();
    void apply_friction(double delta);

    // The touch decision for one body; it ends the state when somebody takes the ball.
    void decide_touch(Player* body);
    void capture_route_receiver(Player* receiver);
    void claim_loose_ball_control(Player* body);
    void take_loose_ball(Player* body);
    bool try_route_intercept(Player* body);
    bool try_aerial_duel(Player* body);
    void handle_airborne_body(Player* body);
    void capture_pending_bodies_on_ground();

    void process_overlapping_players();
    void process_nearby_loose_ball_claim();
    void process_pass_target_capture();
    void process_pending_aerial_bodies();

    // Encounters belong to the field's encounter detector and command mode; these ask them
    // and answer true when command mode took the request (never off the match field).
    bool has_field_event_detector() const;
    bool request_route_cut(Player* body);
    bool request_aerial_duel(Player* body);
    // The player's command catalogue answers these (his aerial attack commands, no specials).
    static bool has_showable_aerial_attack_command(const Player* player,
                                                   const std::vector<std::string>& actions);
    static bool has_available_aerial_attack_command(const Player* player);

    // A command menu holds the field, or the match is over.
    static bool is_play_held();
    std::vector<Player*> get_field_players_within(double radius) const;
    double get_ball_speed() const;
};

}  // namespace game
