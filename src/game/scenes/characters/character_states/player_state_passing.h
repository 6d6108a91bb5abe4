#pragma once
// PlayerStatePassing: the kick of a pass. The player stands while the ball leaves on a route
// owned by his country: to the record's target player (led by where he runs), to a point,
// to the nearest teammate in view, or into space ahead. A one-two command sends the passer
// on his run toward goal. The route leaves at most once, on entry or earlier when command
// execution releases it in the frame of the switch.
#include <cstdint>
#include <memory>

#include "game/scenes/characters/character_states/player_state.h"
#include "game/systems/command/pass_route_resolver.h"

namespace game {

class PlayerStatePassing : public PlayerState {
public:
    // How far ahead a receiver is led: where he will be this many seconds later.
    static constexpr double TARGET_LEAD_SEC = 0.8;

    PlayerStatePassing();

    void release_pass_route();
    void on_animation_complete() override;

    std::shared_ptr<PassRouteResolver> pass_route_resolver;
    bool pass_released = false;

protected:
    void enter_tree() override;

private:
    engine::Vector2 get_targeted_pass_destination(const Player* pass_target) const;
    bool is_special_targeted_pass() const;
    PassRouteResolver::Profile build_route_profile() const;
    void apply_one_two_run();
    int64_t get_one_two_run_duration_ms() const;
    double get_one_two_run_speed_multiplier() const;
    int64_t get_one_two_immunity_ms() const;
    Player* find_teammate_in_view() const;
    void turn_heading_toward(const engine::Vector2& point);
    engine::Vector2 get_feet_position() const;
};

}  // namespace game
