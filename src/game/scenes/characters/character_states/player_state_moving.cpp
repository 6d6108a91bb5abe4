/*
 * Decides each frame who steers the player, and the first case that applies takes the frame: not
 * active, restart pending, command run, possession due to a human, then CPU behaviour or human
 * input. Human input sets sprint and velocity first and then reads the buttons, so the actions
 * below can judge by the velocity of this same frame. The ball, command mode and field container
 * are asked for their rules, and most actions end in a state switch or a request to one of them.
 */
#include "game/scenes/characters/character_states/player_state_moving.h"

#include "engine/physics/area.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/ai/ai_behavior.h"
#include "game/scenes/characters/ai/ai_behavior_goalie.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/decision_request.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {

using Action = KeyUtils::Action;

}  // namespace

// Outfield players can always carry in this state; a goalkeeper can only when the ball and his own
// goal meet his behaviour's claim rule.
bool PlayerStateMoving::can_carry_ball() const {
    const Player* owner = player.get();
    if (owner == nullptr) return false;
    if (owner->role != Player::Role::GOALIE) return true;
    return can_goalie_collect_loose_goal_ball();
}

void PlayerStateMoving::process(double /*delta*/) {
    Player* owner = player.get();
    if (owner == nullptr || !is_current()) return;
    if (!owner->is_active_for_play()) {
        owner->set_velocity(engine::Vector2());
        return;
    }
    const CommandMode* command_mode = CommandMode::instance();
    if (command_mode != nullptr && command_mode->is_restart_pending_for(owner)) {
        process_restart_input();
        return;
    }
    // Checked before possession and CPU behaviour, so neither can redirect a player in the middle
    // of a commanded run.
    if (should_continue_command_run()) {
        owner->apply_command_run_velocity();
        owner->set_movement_animation();
        owner->set_heading();
        return;
    }
    if (owner->should_transfer_possession_to_human()) {
        process_player_side_cpu_possession();
        return;
    }
    if (owner->control_scheme == Player::ControlScheme::CPU) {
        process_ai();
    } else {
        handle_human_movement();
    }
    // The state may have been switched above; the looks follow the velocity all the same.
    owner->set_movement_animation();
    owner->set_heading();
}

void PlayerStateMoving::process_ai() {
    if (AIBehavior* behavior = ai_behavior.get()) behavior->process_ai();
}

// True means the run keeps this frame. A human's run also goes on while he gives no direction, and
// his buttons are not read during it; the first direction stops the run and normal handling
// follows at once. The owner must exist, which process() has checked.
bool PlayerStateMoving::should_continue_command_run() {
    Player* owner = player.get();
    if (!owner->has_command_run()) return false;
    if (owner->control_scheme == Player::ControlScheme::CPU) return true;
    // Any direction from the human takes the run over in this very frame.
    if (KeyUtils::get_input_vector(owner->control_scheme) == engine::Vector2()) return true;
    owner->stop_command_run();
    return false;
}

// The handover may change the control scheme, so it is read again afterwards. If the player is
// still under CPU control he stands still for this frame and his behaviour is not run; otherwise
// the human's input counts immediately.
void PlayerStateMoving::process_player_side_cpu_possession() {
    Player* owner = player.get();
    owner->ensure_human_control_for_possession();
    if (owner->control_scheme == Player::ControlScheme::CPU) {
        owner->set_velocity(engine::Vector2());
    } else {
        handle_human_movement();
    }
    owner->set_movement_animation();
    owner->set_heading();
}

// The taker is held in place every frame until the restart is no longer pending. For a human, PASS
// and SHOOT do the same thing here: both ask for the attack menu.
void PlayerStateMoving::process_restart_input() {
    Player* owner = player.get();
    owner->set_velocity(engine::Vector2());
    // Command mode plays a CPU taker's restart itself.
    if (owner->control_scheme == Player::ControlScheme::CPU) return;
    const Player::ControlScheme scheme = owner->control_scheme;
    if (KeyUtils::is_action_just_pressed(scheme, Action::PASS) ||
        KeyUtils::is_action_just_pressed(scheme, Action::SHOOT)) {
        if (CommandMode* command_mode = CommandMode::instance()) {
            command_mode->request_attack_decision(owner);
        }
    }
}

void PlayerStateMoving::handle_human_movement() {
    Player* owner = player.get();
    CommandMode* command_mode = CommandMode::instance();
    // While command mode is active the player freezes and the buttons below are not read, so a
    // press meant for the menu does not also kick or tackle. Only a sprint begun by input is
    // ended.
    if (command_mode != nullptr && command_mode->is_active) {
        owner->set_velocity(engine::Vector2());
        owner->stop_sprint_for_source(Player::SPRINT_SOURCE_INPUT, "command_mode");
        return;
    }
    const Player::ControlScheme scheme = owner->control_scheme;
    const engine::Vector2 direction = KeyUtils::get_input_vector(scheme);
    // PASS is also the sprint key: read it once for the whole frame.
    const bool pass_pressed = KeyUtils::is_action_pressed(scheme, Action::PASS);
    const bool pass_just_pressed = KeyUtils::is_action_just_pressed(scheme, Action::PASS);
    const bool has_ball = owner->has_ball();

    // Sprinting needs the ball, a direction and PASS held, all at once. Releasing either input
    // ends it only if input started it, so a sprint from another source goes on.
    if (has_ball) {
        if (direction != engine::Vector2() && pass_pressed) {
            owner->request_sprint_from_input();
        } else if (owner->sprint_source == Player::SPRINT_SOURCE_INPUT) {
            owner->stop_sprint_for_source(Player::SPRINT_SOURCE_INPUT, "input_released");
        }
    } else {
        owner->stop_sprint_for_source(Player::SPRINT_SOURCE_INPUT, "lost_ball");
    }

    // The multiplier is read after the sprint has been settled above. With direction (1, 0), speed
    // 80 and a multiplier of 1.5 the velocity is (120, 0).
    const engine::Vector2 velocity =
        direction * owner->speed * owner->get_current_movement_speed_multiplier();
    owner->set_velocity(velocity);
    if (velocity != engine::Vector2()) {
        // The view for pass targets looks where he runs.
        if (engine::Area* view = teammate_detection_area.get())
            view->set_rotation(velocity.angle());
    }

    // The carrier's PASS only sprints: he passes through the menu that SHOOT opens.
    if (pass_just_pressed && has_ball) return;
    // Without the ball, PASS uses up the frame even when no teammate can answer, so a SHOOT
    // pressed in the same frame is ignored.
    if (pass_just_pressed) {
        if (can_teammate_pass_ball()) {
            if (Ball* match_ball = ball.get()) match_ball->carrier->get_pass_request(owner);
        }
        return;
    }
    if (!KeyUtils::is_action_just_pressed(scheme, Action::SHOOT)) return;

    Ball* match_ball = ball.get();
    if (has_ball) {
        const bool menu_opened =
            command_mode != nullptr && command_mode->request_attack_decision(owner);
        if (!menu_opened) transition_state(Player::State::PREPPING_SHOT);
        return;
    }
    // From here SHOOT is tried in a fixed order: aerial duel, defensive swap, plain air kick,
    // tackle. A refused duel falls back to the kick, a refused swap lets the later choices have
    // their turn, and a tackle needs movement, so a standing player may do nothing.
    if (match_ball != nullptr && match_ball->can_start_aerial_duel() && can_reach_aerial_ball()) {
        if (!request_aerial_decision()) play_aerial_kick_by_stance();
        return;
    }
    if (request_defensive_player_swap()) return;
    if (match_ball != nullptr && match_ball->can_air_interact() && can_reach_aerial_ball()) {
        play_aerial_kick_by_stance();
        return;
    }
    if (velocity != engine::Vector2()) transition_state(Player::State::TACKLING);
}

// Moving gives a header; standing gives a volley when he faces the target goal and a bicycle kick
// when his back is to it. The velocity tested is the one set earlier in this frame.
void PlayerStateMoving::play_aerial_kick_by_stance() {
    Player* owner = player.get();
    // Empty records: the kick uses its own power and a random point of the goal.
    if (owner->get_velocity() != engine::Vector2()) {
        transition_state(Player::State::HEADER);
    } else if (owner->is_facing_target_goal()) {
        transition_state(Player::State::VOLLEY_KICK);
    } else {
        transition_state(Player::State::BICYCLE_KICK);
    }
}

// Without command mode no air ball counts as reachable, so neither the duel nor the air kicks can
// start.
bool PlayerStateMoving::can_reach_aerial_ball() const {
    const CommandMode* command_mode = CommandMode::instance();
    return command_mode != nullptr &&
           command_mode->can_player_reach_aerial_ball(player.get(), ball.get());
}

// False means no duel was started, and the caller then plays the kick directly.
bool PlayerStateMoving::request_aerial_decision() {
    const Ball* match_ball = ball.get();
    if (player.get() == nullptr || match_ball == nullptr) return false;
    if (!match_ball->can_start_aerial_duel() || !can_reach_aerial_ball()) return false;
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    // He rises for it himself: no contenders are named, and the duel runs all the same.
    engine::Dictionary trigger;
    trigger.set(DecisionRequest::CONTEXT_SOURCE, engine::Variant(TRIGGER_SOURCE));
    auto request = DecisionRequest::build();
    request->setup(DecisionRequest::KIND_AERIAL_DUEL, player.get(), trigger)
        .with_attacker(player.get())
        .with_ball(ball.get())
        .with_trigger_position(match_ball->get_global_position());
    return command_mode->start_decision_request(request);
}

// True means the press is used up and no tackle follows. Outside a container the signal is sent
// only when an opponent carries the ball; a loose ball or a teammate's ball gives false.
bool PlayerStateMoving::request_defensive_player_swap() {
    Player* owner = player.get();
    if (owner->has_ball()) return false;
    // The field container decides; a player outside one asks through his signal.
    if (auto* field = dynamic_cast<ActorsContainer*>(owner->get_parent())) {
        return field->request_defensive_player_swap_for(owner);
    }
    const Ball* match_ball = ball.get();
    const Player* carrier = match_ball != nullptr ? match_ball->carrier.get() : nullptr;
    if (carrier == nullptr || carrier->country == owner->country) return false;
    owner->swap_requested.emit(owner);
    return true;
}

// A true result also guarantees that the ball and its carrier exist, which the pass request in
// handle_human_movement() relies on. A teammate under human control is not asked, as only CPU
// carriers answer.
bool PlayerStateMoving::can_teammate_pass_ball() const {
    const Player* owner = player.get();
    const Ball* match_ball = ball.get();
    if (owner == nullptr || match_ball == nullptr) return false;
    const Player* carrier = match_ball->carrier.get();
    return carrier != nullptr && carrier != owner && carrier->country == owner->country &&
           carrier->is_active_for_play() && carrier->control_scheme == Player::ControlScheme::CPU;
}

bool PlayerStateMoving::can_goalie_collect_loose_goal_ball() const {
    return AIBehaviorGoalie::can_claim_loose_goal_ball(ball.get(), own_goal.get());
}

}  // namespace game
