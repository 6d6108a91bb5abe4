// The ball at the edges of the field in live play: touchline bounces, goals, and the throw-ins,
// goal kicks and corners handed to command mode; and the keeper, nearest-outfielder and
// last-touch look-ups that these restarts and the field's other checks share.
#include <algorithm>
#include <cmath>

#include "game/scenes/audio/sound_player.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/ball/ball_states/ball_state_data.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/actors_container_checks.h"
#include "game/systems/command/set_piece_record_keys.h"

namespace game {

using actors_container_checks::is_active;
using actors_container_checks::is_active_outfielder;
using actors_container_checks::is_command_menu_open;
using actors_container_checks::is_restart_pending;
using actors_container_checks::nearly_equal;

// Touchlines, goal lines and restarts ---------------------------------------------------------

bool ActorsContainer::resolve_ball_touchline_bounce() {
    // True means that the ball had reached a touchline and was put back, whether or not it had to
    // be turned round. Just loose balls and shots bounce; a ball in any other state is left where
    // it is.
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr) return false;
    if (ball->current_state_id != Ball::State::FREEFORM &&
        ball->current_state_id != Ball::State::SHOT) {
        return false;
    }
    engine::Vector2 position = ball->get_global_position();
    // The sign of y that leads back into the field: y grows from the top touchline to the bottom
    // one, so it is +1 at the top and -1 at the bottom.
    double inward = 0.0;
    if (position.y <= TOUCHLINE_TOP_Y) {
        // The inset has to be above zero. The line tests include the line itself, so a ball put
        // exactly on it would count as out again at the next check.
        position.y = TOUCHLINE_TOP_Y + TOUCHLINE_BOUNCE_INSET;
        inward = 1.0;
    } else if (position.y >= TOUCHLINE_BOTTOM_Y) {
        position.y = TOUCHLINE_BOTTOM_Y - TOUCHLINE_BOUNCE_INSET;
        inward = -1.0;
    } else {
        return false;
    }
    ball->set_global_position(position);
    // A ball already on its way back in is only put back on the field.
    if (ball->velocity.y * inward > 0.0) return true;
    // The floor moves a ball that merely rolls along the line with no speed across it. At the top
    // line a y speed of -80 becomes +80 times the damping, provided that 80 is above the minimum;
    // a y speed of 0 becomes the minimum times the damping.
    const double cross_speed = std::max(std::abs(ball->velocity.y), TOUCHLINE_MIN_BOUNCE_SPEED);
    ball->velocity = {ball->velocity.x * TOUCHLINE_BOUNCE_DAMPING,
                      inward * cross_speed * TOUCHLINE_BOUNCE_DAMPING};
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::BOUNCE);
    return true;
}

bool ActorsContainer::check_for_goal_scores() {
    // Unlike the bounce and the two restart checks, this one also runs while the command menu is
    // open.
    if (is_restart_pending() || ball == nullptr || !is_ball_state_restart_checkable()) return false;
    const double y = ball->get_global_position().y;
    for (Goal* goal : {goal_home, goal_away}) {
        // Both tests are needed: crossing the line outside the mouth is a matter for
        // check_for_goal_line_restarts, which in turn leaves a ball inside the mouth alone.
        if (goal != nullptr && is_inside_goal_mouth_y(goal, y) &&
            ball->has_crossed_goal_line(goal)) {
            goal->on_ball_enter_scoring_area(ball);
            return true;
        }
    }
    return false;
}

bool ActorsContainer::check_for_goal_line_restarts() {
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr ||
        !is_ball_state_restart_checkable()) {
        return false;
    }
    const Player* carrier = ball->carrier.get();
    const bool carried = ball->current_state_id == Ball::State::CARRIED &&
                         BallStateCarried::is_valid_carrier(carrier);
    auto crossed = [&](const Goal* goal) {
        if (goal == nullptr) return false;
        // A carried ball is out when its carrier passes the field's x limit, whatever the position
        // of the ball itself. The home goal stands at the low end of x, hence the smaller-than
        // test for it and the greater-than test for the away goal.
        if (carried) {
            const double x = carrier->get_global_position().x;
            return goal == goal_home ? x < Player::PLAYER_FIELD_X_MIN
                                     : x > Player::PLAYER_FIELD_X_MAX;
        }
        return ball->has_crossed_goal_line(goal);
    };
    const Goal* goal = crossed(goal_home) ? goal_home : crossed(goal_away) ? goal_away : nullptr;
    if (goal == nullptr) return false;
    if (is_inside_goal_mouth_y(goal, ball->get_global_position().y)) return false;
    const std::string last_touch = get_ball_last_touch_country();
    std::string defending = goal->country;
    // A goal without a country takes that of the first player in the squad guarding its end. If
    // that fails too, or the country belongs to neither squad, no restart is given.
    if (defending.empty()) {
        const Squad& defenders = goal == goal_home ? squad_home : squad_away;
        if (!defenders.empty() && defenders.front() != nullptr) {
            defending = defenders.front()->country;
        }
    }
    const std::string attacking = get_opponent_country(defending);
    if (defending.empty() || attacking.empty()) return false;
    // A bounce off a body starts a fresh record, so a ball can go out with no touch known. No
    // player may leave the field to fetch it, so left there it would stall the match: the
    // defenders restart it. (Without a touch there is no shooter either: no attempt to announce.)
    if (last_touch.empty()) return award_goal_kick(goal, defending, last_touch);
    // Closes a shot attempt that is still open and does nothing when there is none. It runs before
    // the award, so the attempt is settled even if the award then finds no taker.
    auto announce = [&](const char* outcome, const char* restart_type) {
        engine::Dictionary detail;
        detail.set(set_piece_record::TARGET_COUNTRY, engine::Variant(goal->country));
        detail.set(set_piece_record::RESTART_TYPE, engine::Variant(restart_type));
        detail.set(set_piece_record::LAST_TOUCH_COUNTRY, engine::Variant(last_touch));
        if (ball->has_active_shot_attempt()) ball->resolve_shot_attempt(outcome, detail);
    };
    // Last touched by the attackers, the ball goes to the defenders as a goal kick; last touched
    // by the defenders, it goes to the attackers as a corner. A touch by a country that is neither
    // gives no restart.
    if (last_touch == attacking) {
        announce(OUTCOME_MISS, set_piece_record::RESTART_GOAL_KICK);
        return award_goal_kick(goal, defending, last_touch);
    }
    if (last_touch == defending) {
        announce(OUTCOME_CORNER_DEFLECTION, set_piece_record::RESTART_CORNER_KICK);
        return award_corner_kick(goal, attacking, last_touch);
    }
    return false;
}

// Returns true only when command mode has been given the restart. The goal must not be null, and
// last_touch_country may be empty, as it is when no touch is known.
bool ActorsContainer::award_goal_kick(const Goal* goal, const std::string& defending_country,
                                      const std::string& last_touch_country) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    Player* taker = get_keeper_for_goal(goal);
    // The keeper is looked up by the end of the field and the defenders by country. If the two
    // disagree, no kick is awarded rather than one for the wrong side.
    if (taker != nullptr && taker->country != defending_country) return false;
    // The inset points into the field: towards higher x from the home goal, towards lower x from
    // the away goal. The corner kick below uses the same rule.
    const double inset = goal == goal_home ? GOAL_KICK_INSET_X : -GOAL_KICK_INSET_X;
    const engine::Vector2 spot{goal->get_global_position().x + inset,
                               goal->get_center_target_position().y};
    // Without a keeper the ball would lie out of everyone's reach and play would stall until
    // the clock ran out: the defender nearest the spot takes the goal kick instead.
    if (taker == nullptr) taker = get_nearest_active_outfielder(defending_country, spot);
    if (taker == nullptr) return false;
    command_mode->begin_goal_kick(taker, spot, last_touch_country);
    return true;
}

bool ActorsContainer::award_corner_kick(const Goal* goal, const std::string& attacking_country,
                                        const std::string& last_touch_country) {
    CommandMode* command_mode = CommandMode::instance();
    if (command_mode == nullptr) return false;
    const double inset = goal == goal_home ? CORNER_KICK_INSET : -CORNER_KICK_INSET;
    // The corner is taken on the side of the goal where the ball went out. A ball exactly level
    // with the goal's centre counts as top.
    const bool top = ball->get_global_position().y <= goal->get_center_target_position().y;
    const engine::Vector2 spot{
        goal->get_global_position().x + inset,
        top ? TOUCHLINE_TOP_Y + CORNER_KICK_INSET : TOUCHLINE_BOTTOM_Y - CORNER_KICK_INSET};
    Player* taker = nullptr;
    double taker_distance = 0.0;
    for (Player* player : get_squad_for_country(attacking_country)) {
        if (!is_active_outfielder(player)) continue;
        const double distance = player->get_global_position().distance_squared_to(spot);
        // Distances within the tolerance are not "nearer", so that rounding does not pick the
        // taker and the role rank below can decide. Squared distances of 400 and 900, that is 20
        // and 30 away, are a clear case for the first player, whatever the roles.
        const bool nearer = taker == nullptr ||
                            (!nearly_equal(distance, taker_distance) && distance < taker_distance);
        // Two equally near: the set pieces' order of attackers, forwards first.
        const bool level_but_more_attacking =
            taker != nullptr && nearly_equal(distance, taker_distance) &&
            SetPieceArrangement::get_free_kick_attack_role_rank(player->role) <
                SetPieceArrangement::get_free_kick_attack_role_rank(taker->role);
        if (nearer || level_but_more_attacking) {
            taker = player;
            taker_distance = distance;
        }
    }
    if (taker == nullptr) return false;
    command_mode->begin_corner_kick(taker, spot, last_touch_country);
    return true;
}

bool ActorsContainer::check_for_touchline_throw_ins() {
    if (is_restart_pending() || is_command_menu_open() || ball == nullptr ||
        !is_ball_state_restart_checkable()) {
        return false;
    }
    const engine::Vector2 position = ball->get_global_position();
    // The throw is taken a little inside the touchline the ball reached, not where the ball lies,
    // which may be well beyond it.
    double line_y = 0.0;
    if (position.y <= TOUCHLINE_TOP_Y) {
        line_y = TOUCHLINE_TOP_Y + THROW_IN_INSET;
    } else if (position.y >= TOUCHLINE_BOTTOM_Y) {
        line_y = TOUCHLINE_BOTTOM_Y - THROW_IN_INSET;
    } else {
        return false;
    }
    const std::string last_touch = get_ball_last_touch_country();
    // The receiving side is derived from the last touch, so without one there is nobody to give
    // the throw to.
    if (last_touch.empty()) return false;
    const std::string receiving = get_opponent_country(last_touch);
    CommandMode* command_mode = CommandMode::instance();
    if (receiving.empty() || command_mode == nullptr) return false;
    // The clamp also keeps a ball that left near a corner from placing the thrower outside the
    // throw-in area. Each minimum must not exceed its maximum, since std::clamp is undefined
    // otherwise.
    const engine::Vector2 spot{std::clamp(position.x, THROW_IN_FIELD_MIN.x, THROW_IN_FIELD_MAX.x),
                               std::clamp(line_y, THROW_IN_FIELD_MIN.y, THROW_IN_FIELD_MAX.y)};
    Player* taker = get_nearest_active_outfielder(receiving, spot);
    if (taker == nullptr) return false;
    command_mode->begin_throw_in(taker, spot, last_touch);
    return true;
}

// The earlier player in the squad wins an exact tie. The result is null when the country has no
// active outfielder, and callers must then give up the restart.
Player* ActorsContainer::get_nearest_active_outfielder(const std::string& country,
                                                       const engine::Vector2& spot) const {
    Player* nearest = nullptr;
    double nearest_distance = 0.0;
    for (Player* player : get_squad_for_country(country)) {
        if (!is_active_outfielder(player)) continue;
        const double distance = player->get_global_position().distance_squared_to(spot);
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = player;
            nearest_distance = distance;
        }
    }
    return nearest;
}

Player* ActorsContainer::get_keeper_for_goal(const Goal* goal) const {
    // Whatever is not the home goal is taken to be the away goal. A keeper who is no longer active
    // is passed over, which is what sends award_goal_kick to an outfielder.
    const Squad& squad = goal == goal_home ? squad_home : squad_away;
    for (Player* player : squad) {
        if (is_active(player) && player->role == Player::Role::GOALIE) return player;
    }
    return nullptr;
}

std::string ActorsContainer::get_ball_last_touch_country() const {
    if (ball == nullptr) return "";
    // The sources go from the most direct to the least: who has the ball now, the recorded touch,
    // the shooter, the owner of the pass. The record has to come before the shooter: if A shoots
    // and the record names B for a deflection, B is returned, and a ball over B's goal line
    // becomes a corner, not a goal kick.
    if (const Player* carrier = ball->carrier.get(); BallStateCarried::is_valid_carrier(carrier)) {
        return carrier->country;
    }
    const BallStateData* data = get_ball_state_data();
    if (data != nullptr && !data->last_touch_country.empty()) return data->last_touch_country;
    if (const Player* shooter = ball->shot_attacker.get()) return shooter->country;
    if (data != nullptr && !data->pass_owner_country.empty()) return data->pass_owner_country;
    return "";
}

std::string ActorsContainer::get_opponent_country(const std::string& country) const {
    // Each side is known by the country of its first player, so both squads need a non-null first
    // entry before any opponent can be named.
    if (squad_home.empty() || squad_away.empty() || squad_home.front() == nullptr ||
        squad_away.front() == nullptr) {
        return "";
    }
    if (country == squad_home.front()->country) return squad_away.front()->country;
    if (country == squad_away.front()->country) return squad_home.front()->country;
    return "";
}

bool ActorsContainer::is_inside_goal_mouth_y(const Goal* goal, double y) const {
    return Ball::is_inside_goal_mouth_y(goal, y);
}

bool ActorsContainer::is_ball_state_restart_checkable() const {
    // Any state will do as long as there is one; the bounce, by contrast, is limited to two
    // states.
    return ball != nullptr && ball->get_current_state() != nullptr;
}

}  // namespace game
