// Player: carrying out a command that command mode has settled — paying for it, announcing it,
// and playing it on the field (shots, passes, dribbles, tackles, saves and aerial plays).

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/actor_data_keys.h"
#include "game/scenes/characters/character_states/player_state_passing.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

using engine::Vector2;

bool is_one_of(const std::string& value, std::initializer_list<const char*> options) {
    return std::any_of(options.begin(), options.end(),
                       [&value](const char* option) { return value == option; });
}

// The context's ball, else the player's own.
Ball* context_ball(const engine::Dictionary& context, Ball* own) {
    // The result is still null when neither the context nor the player has a ball, so callers test
    // it before use.
    Ball* from_context = context.get(command_context::BALL).as_object<Ball>();
    return from_context != nullptr ? from_context : own;
}

// Puts the ball at `player`'s feet: no motion, no height, carried.
void hand_ball_to(Ball* target_ball, Player* player) {
    // Neither pointer is tested here; callers pass a ball they have already checked. Motion and
    // height are cleared before the switch, so the CARRIED state begins with a ball at rest on the
    // ground.
    target_ball->carrier = player;
    target_ball->velocity = {};
    target_ball->height = 0.0;
    target_ball->height_velocity = 0.0;
    target_ball->switch_state(Ball::State::CARRIED);
}

}  // namespace

// These are the actions whose ratings get frozen before payment. "chest_control" is played in the
// air too, but it sends no ball at goal and stays out. A null command gives false.
bool Player::command_creates_shot_attempt(const CommandResource* command) {
    return command != nullptr &&
           is_one_of(command->base_action, {"shoot", "header", "volley", "overhead_kick"});
}

// Runs in a fixed order: freeze the ratings, pay, announce, then hand over to the one handler that
// knows the base action. The result is that handler's answer; a null command, a refused payment or
// an unknown action gives false.
bool Player::perform_command_action(const ConstCommandPtr& command,
                                    const engine::Dictionary& context, bool spend_cost) {
    if (command == nullptr) return false;
    // The frozen ratings are added to a copy, so the caller's context stays as it was passed in.
    engine::Dictionary own_context = context.duplicate(true);
    // The ratings of the moment of the shot, taken before the guts are paid.
    if (command_creates_shot_attempt(command.get()) &&
        !own_context.has(command_context::SHOT_ACTOR_DATA))
        own_context.set(command_context::SHOT_ACTOR_DATA, get_command_actor_data());
    // With spend_cost false both the check and the payment are skipped, and the play goes ahead
    // without touching the player's guts here.
    if (spend_cost) {
        if (!can_play_command(command.get())) return false;
        if (!spend_command(command.get())) return false;
    }
    // Listeners hear of the command before its handler has moved the ball or changed the player's
    // state, so what they read from the field is the situation just before the play.
    if (GameEvents* events = GameEvents::instance())
        events->command_action_played.emit(this, command);

    const std::string& action = command->base_action;
    if (action == "shoot") return perform_command_shoot(command, own_context);
    if (action == "pass" || action == "one_two") return perform_command_pass(command, own_context);
    if (action == "dribble") return perform_command_dribble(command);
    if (is_one_of(action, {"tackle", "intercept", "charge"}))
        return perform_command_defense(command, own_context);
    if (is_one_of(action, {"catch", "punch", "dive"}))
        return perform_command_keeper(command, own_context);
    if (is_one_of(action, {"header", "volley", "overhead_kick", "chest_control"}))
        return perform_command_aerial_attack(command, own_context);
    if (is_one_of(action, {"air_intercept", "jump_block"}))
        return perform_command_aerial_defense(command, own_context);
    return false;
}

// Prefers the ratings frozen in the context and falls back to the present ones. The aim bonus is
// put on a copy, so asking twice with the same context gives the same ratings and never stacks the
// bonus.
Player::CommandActorData Player::get_shot_actor_data_for_context(
    const engine::Dictionary& context) {
    const engine::Variant stored = context.get(command_context::SHOT_ACTOR_DATA);
    CommandActorData ratings =
        stored.is_dictionary() ? stored.as_dictionary().duplicate(true) : get_command_actor_data();
    const int bonus = static_cast<int>(
        std::lround(context.get(command_context::SHOT_AIM_STAT_BONUS).as_real(0.0)));
    apply_shot_aim_stat_bonus_to_actor_data(ratings, bonus);
    return ratings;
}

// Raises the shot ratings by the aim bonus only as far as they don't carry it yet, which makes a
// repeated call harmless. With 3 carried and 5 wanted, a shot of 80 becomes 82 and 5 is recorded;
// a second call with 5 finds a difference of 0. The bonus is held to 0..10, so a negative one
// can't lower a rating.
void Player::apply_shot_aim_stat_bonus_to_actor_data(CommandActorData& ratings, int bonus) {
    const int wanted = std::clamp(bonus, 0, 10);
    if (wanted == 0) return;
    const int carried =
        std::clamp(static_cast<int>(ratings.get(actor_data::SHOT_AIM_STAT_BONUS).as_int(0)), 0, 10);
    const int difference = wanted - carried;
    if (difference <= 0) {
        // Here the ratings already carry at least the wanted bonus, so only the record is written
        // back, within its range: a stored 12 with 4 wanted is read as 10 and saved as 10.
        ratings.set(actor_data::SHOT_AIM_STAT_BONUS,
                    static_cast<int64_t>(std::max(wanted, carried)));
        return;
    }
    const double current_shot = ratings.get(actor_data::SHOT, shot).as_real(shot);
    const double current_head = ratings.get(actor_data::HEAD, head).as_real(head);
    // A missing aerial rating is rebuilt from head and shot before the raise, with the weights
    // get_command_actor_data uses. It then gains the full difference: head 80 and shot 60 give 75,
    // and a difference of 2 makes it 77, not the 75.5 that a raised shot alone would give.
    const double aerial =
        ratings.get(actor_data::AERIAL_SHOT, 0.75 * current_head + 0.25 * current_shot)
            .as_real(0.75 * current_head + 0.25 * current_shot);
    ratings.set(actor_data::SHOT, current_shot + difference);
    ratings.set(actor_data::AERIAL_SHOT, aerial + difference);
    ratings.set(actor_data::SHOT_AIM_STAT_BONUS, static_cast<int64_t>(wanted));
}

// Only prepares the shot: direction, power and ratings go to the SHOOTING state, and the ball
// isn't struck here, unlike in perform_command_aerial_attack.
bool Player::perform_command_shoot(const ConstCommandPtr& command,
                                   const engine::Dictionary& context) {
    if (!has_ball()) return false;
    face_towards_target_goal();
    // The type is tested rather than the value, so that a chosen point at (0, 0) still counts as
    // an aim.
    const engine::Variant aim_value = context.get(command_context::TARGET_POSITION);
    const bool explicit_aim = aim_value.type() == engine::Variant::Type::VECTOR2;
    Vector2 aim = explicit_aim ? aim_value.as_vector2() : get_global_position();
    if (!explicit_aim && target_goal.get() != nullptr)
        aim = target_goal->get_random_target_position();
    const Vector2 direction = get_global_position().direction_to(aim);
    // The score comes from the player's present ratings, while the frozen ones travel separately
    // as actor data. The multiplier has a floor of 0.1: a score of 90 gives 108 at 1.2, and 9 at
    // 0.
    const double power =
        get_command_score(command.get()) *
        std::max(0.1, context.get(command_context::SHOT_POWER_MULTIPLIER, 1.0).as_real(1.0));
    PlayerStateData data = PlayerStateData::build()
                               .set_shot_power(power)
                               .set_shot_direction(direction)
                               .set_shot_command(command)
                               .set_shot_actor_data(get_shot_actor_data_for_context(context));
    // Only a chosen aim is passed on as a target. A random point in the goal shapes the direction
    // and is then forgotten.
    if (explicit_aim)
        data.set_shot_target(aim, context.get(command_context::SHOT_TARGET_LANE).as_string());
    switch_state(State::SHOOTING, data);
    return true;
}

// Picks the destination in order of precision: the player named by the context, then a point on
// the field, then the best receiver the player finds himself. If all three fail, the state is
// entered without any target.
bool Player::perform_command_pass(const ConstCommandPtr& command,
                                  const engine::Dictionary& context) {
    if (!has_ball()) return false;
    // Each route value that the context leaves out is handed to the state as -1.
    PlayerStateData data =
        PlayerStateData::build().set_pass_command(command).set_pass_route_overrides(
            static_cast<int>(context.get(command_context::ROUTE_LOCK_DURATION_MS, -1).as_int(-1)),
            context.get(command_context::ROUTE_SPEED_MULTIPLIER, -1.0).as_real(-1.0),
            context.get(command_context::ROUTE_CUT_DIFFICULTY, -1.0).as_real(-1.0),
            context.get(command_context::ROUTE_HEIGHT_VELOCITY, -1.0).as_real(-1.0));
    const engine::Variant destination = context.get(command_context::TARGET_POSITION);
    if (Player* receiver = context.get(command_context::TARGET).as_object<Player>()) {
        data.set_pass_target(receiver);
    } else if (destination.type() == engine::Variant::Type::VECTOR2) {
        data.set_pass_target_position(destination.as_vector2());
    } else if (Player* best = get_best_pass_target()) {
        data.set_pass_target(best);
    }
    // The switch must come first: release_pass_route is called on the new current state, which has
    // to hold the pass data by then. The cast skips the release if some other state is current.
    switch_state(State::PASSING, data);
    // The ball leaves in this frame, not at the end of the kick.
    if (auto* passing = dynamic_cast<PlayerStatePassing*>(current_state.get()))
        passing->release_pass_route();
    return true;
}

// Puts a carried ball back in order before a dribble. It never takes the ball from someone else:
// the player must already be its carrier and be active, or nothing is changed.
bool Player::repair_dribble_ball_possession() {
    Ball* match_ball = get_ball();
    if (match_ball == nullptr || match_ball->carrier.get() != this || !is_active_for_play())
        return false;
    claim_possession_control(get_configured_human_control_scheme());
    match_ball->velocity = {};
    match_ball->height = 0.0;
    match_ball->height_velocity = 0.0;
    match_ball->carrier = this;
    // A ball already in the CARRIED state isn't switched again, so that state is not entered
    // twice.
    if (match_ball->current_state_id != Ball::State::CARRIED)
        match_ball->switch_state(Ball::State::CARRIED);
    // Tested afresh after the claim and the switch, so the answer tells what holds now and not
    // merely what was asked for.
    return match_ball->carrier.get() == this &&
           match_ball->current_state_id == Ball::State::CARRIED;
}

// A value of zero or less on the command means it sets none of its own, and the default applies,
// as it does for a null command.
int64_t Player::get_command_dribble_immunity_ms(const CommandResource* command) {
    if (command != nullptr && command->dribble_immunity_ms > 0) return command->dribble_immunity_ms;
    return DEFAULT_DRIBBLE_IMMUNITY_MS;
}

// The run is a fixed share of the immunity, so a command with longer immunity also runs longer,
// until the minimum or maximum length takes over.
int64_t Player::get_command_dribble_run_duration_ms(const CommandResource* command) {
    const double scaled = static_cast<double>(get_command_dribble_immunity_ms(command)) *
                          DRIBBLE_ESCAPE_RUN_IMMUNITY_RATIO;
    return std::clamp(static_cast<int64_t>(std::lround(scaled)), DRIBBLE_ESCAPE_RUN_MIN_MS,
                      DRIBBLE_ESCAPE_RUN_MAX_MS);
}

// Zero or less selects the default. A positive value is used but never below 0.1, so 0.05 runs at
// 0.1.
double Player::get_command_dribble_speed_multiplier(const CommandResource* command) {
    if (command != nullptr && command->dribble_speed_multiplier > 0.0)
        return std::max(0.1, command->dribble_speed_multiplier);
    return DEFAULT_DRIBBLE_SPEED_MULTIPLIER;
}

// The command's own value comes first. Without one, "charge" has its own default, and all other
// actions and a null command share the general one.
double Player::get_command_defense_lunge_speed_multiplier(const CommandResource* command) {
    if (command != nullptr && command->defense_lunge_speed_multiplier > 0.0)
        return std::max(0.1, command->defense_lunge_speed_multiplier);
    if (command != nullptr && command->base_action == "charge")
        return DEFAULT_CHARGE_LUNGE_SPEED_MULTIPLIER;
    return DEFAULT_DEFENSE_LUNGE_SPEED_MULTIPLIER;
}

// Runs where the player is heading; without a heading, toward the middle of the target goal;
// without a goal, to the right. The fallbacks make sure that start_command_run gets a usable
// direction.
void Player::start_dribble_escape_run(const CommandResource* command, double speed_multiplier) {
    Vector2 direction = heading;
    if (direction.length_squared() == 0.0) {
        direction =
            target_goal.get() != nullptr
                ? get_global_position().direction_to(target_goal->get_center_target_position())
                : Vector2(1.0, 0.0);
    }
    // The order matters: the velocity is worked out from the direction and multiplier that
    // start_command_run stores, and that direction may have been bent to stay on the field.
    start_command_run(direction, get_command_dribble_run_duration_ms(command), speed_multiplier);
    apply_command_run_velocity();
}

bool Player::perform_command_dribble(const ConstCommandPtr& command) {
    if (!repair_dribble_ball_possession()) return false;
    // Kept as the moment at which immunity ends, not as a length: at 5000 ms, an immunity of 800
    // gives 5800.
    duel_immunity_until =
        engine::Clock::play_msec() + get_command_dribble_immunity_ms(command.get());
    start_dribble_escape_run(command.get(), get_command_dribble_speed_multiplier(command.get()));
    switch_state(State::MOVING);
    return true;
}

// True means that the lunge was made, not that the ball was won: the player tackles toward the
// attacker, or along his heading when there is none.
bool Player::perform_command_defense(const ConstCommandPtr& command,
                                     const engine::Dictionary& context) {
    Player* attacker = context.get(command_context::ATTACKER).as_object<Player>();
    Ball* match_ball = get_ball();
    // The ball changes hands only while the named attacker still carries it. If he has already
    // passed it on, only the lunge remains. Goalkeepers don't win the ball on this path.
    if (attacker != nullptr && role != Role::GOALIE && match_ball != nullptr &&
        match_ball->carrier.get() == attacker) {
        claim_possession_control();
        match_ball->carrier = this;
        match_ball->switch_state(Ball::State::CARRIED);
    }
    const Vector2 direction =
        attacker != nullptr ? get_global_position().direction_to(attacker->get_global_position())
                            : heading;
    set_velocity(direction * speed * get_command_defense_lunge_speed_multiplier(command.get()));
    switch_state(State::TACKLING, PlayerStateData::build().set_defense_command(command));
    return true;
}

// Moves the keeper onto the line between his place and the ball, a set distance short of it. With
// a distance of 10, a keeper at (100, 200) and a ball at (160, 200), he lands at (150, 200).
void Player::align_keeper_to_save_ball(const Ball* target_ball) {
    if (target_ball == nullptr) return;
    const Vector2 from = get_global_position();
    const Vector2 ball_at = target_ball->get_global_position();
    Vector2 line = from.direction_to(ball_at);
    // A keeper standing exactly on the ball has no line to it, so his heading serves as one.
    if (line.length_squared() == 0.0) line = heading;
    // The clamp comes last and wins over the distance: for a ball beyond the field's edge the
    // keeper stays inside, farther from it or nearer.
    set_global_position(clamp_to_player_field(ball_at - line * KEEPER_ALIGNMENT_DISTANCE));
    // Straight up or down counts as facing right.
    heading = line.x >= 0.0 ? Vector2(1.0, 0.0) : Vector2(-1.0, 0.0);
}

std::string Player::get_rebound_owner_country(const engine::Dictionary& context) const {
    const Player* attacker = context.get(command_context::ATTACKER).as_object<Player>();
    return attacker != nullptr ? attacker->country : "";
}

// Without a ball the keeper still goes into his dive and the command counts as played. With one,
// he is aligned first, because the catch, the dive's direction and the release point all depend on
// where he stands.
bool Player::perform_command_keeper(const ConstCommandPtr& command,
                                    const engine::Dictionary& context) {
    Ball* target_ball = context_ball(context, get_ball());
    if (target_ball != nullptr) {
        align_keeper_to_save_ball(target_ball);
        const std::string& action = command->base_action;
        if (action == "catch") {
            // He holds it in front of him, on the field side: held behind him, a ball caught on
            // the goal line would be over it.
            face_towards_target_goal();
            hand_ball_to(target_ball, this);
        } else if (action == "punch" || action == "dive") {
            Vector2 direction;
            double minimum = 0.0;
            // A punch sends the ball toward the goal he attacks; a dive pushes it on along the
            // line from him to the ball. Each has its own lowest ball speed.
            if (action == "punch") {
                direction = target_goal.get() != nullptr
                                ? target_ball->get_global_position().direction_to(
                                      target_goal->get_center_target_position())
                                : heading;
                minimum = PUNCH_MIN_BALL_SPEED;
            } else {
                direction = get_global_position().direction_to(target_ball->get_global_position());
                if (direction.length_squared() == 0.0) direction = heading;
                minimum = DIVE_MIN_BALL_SPEED;
            }
            // Corrected before both uses below, so that the point where the ball is set down and
            // the way it then rolls agree.
            direction = get_save_direction_away_from_own_goal(direction);
            release_saved_ball(target_ball, direction);
            // The keeper's speed drives the ball, with the minimum as a floor: a speed of 80
            // against a minimum of 120 gives 120.
            target_ball->tumble(direction * std::max(speed, minimum),
                                get_rebound_owner_country(context), command, country);
        }
    }
    switch_state(State::DIVING);
    return true;
}

Vector2 Player::get_save_direction_away_from_own_goal(Vector2 direction) const {
    const Goal* own = own_goal.get();
    if (own == nullptr) return direction;
    const double own_x = own->get_global_position().x;
    // Only the side matters here: without a target goal, the centre of the field tells which way
    // leads out of his own goal.
    const double field_x =
        target_goal.get() != nullptr ? target_goal->get_global_position().x : FIELD_CENTER.x;
    // Mirrored in his goal line: a save he won never knocks the ball toward his own net.
    if ((field_x - own_x) * direction.x < 0.0) direction.x = -direction.x;
    return direction;
}

void Player::release_saved_ball(Ball* target_ball, Vector2 direction) const {
    // The ball leaves from his hands' side of him, clear of his body and hands, so it cannot
    // run into him and back over his line; and it leaves from the field, also when it was
    // already beyond his line, since he stands inside the player box.
    const Vector2 unit = direction.normalized();
    // Without a direction there is no side to leave by, and the ball stays where it is.
    if (unit == Vector2()) return;
    const double reach = Ball::BODY_RADIUS + KEEPER_SAVE_RELEASE_CLEARANCE;
    // Out of the hands' rectangle through whichever of its sides the line leaves by first.
    const auto out_of_hands = [reach](double along, double half_extent) {
        // The distance along the line until this side is cleared. A line parallel to the side
        // never crosses it, so infinity leaves the choice to the other side; both can't be
        // infinite, since the direction isn't zero.
        return along != 0.0 ? (half_extent + reach) / std::abs(along)
                            : std::numeric_limits<double>::infinity();
    };
    // The nearer side of the hands decides, but the body must be cleared too. With a reach of 10,
    // half extents of 6 and 20, a body radius of 8 and (0.6, 0.8), the sides give 26.7 and 37.5
    // and the body 18, so the ball is set 26.7 away.
    const double distance =
        std::max(BODY_RADIUS + reach, std::min(out_of_hands(unit.x, GOALIE_HANDS_SIZE.x / 2.0),
                                               out_of_hands(unit.y, GOALIE_HANDS_SIZE.y / 2.0)));
    target_ball->set_global_position(get_global_position() + unit * distance);
}

// Shared by "chest_control" and "air_intercept": the flight ends at once, since hand_ball_to
// clears height and speed.
void Player::control_aerial_ball(Ball* target_ball) {
    if (target_ball == nullptr) return;
    claim_possession_control(get_configured_human_control_scheme());
    hand_ball_to(target_ball, this);
}

// Doesn't ask for has_ball(), since these actions meet a ball in the air; a ball to play is
// enough. A chest control ends early, because it needs neither aim nor power.
bool Player::perform_command_aerial_attack(const ConstCommandPtr& command,
                                           const engine::Dictionary& context) {
    Ball* target_ball = context_ball(context, get_ball());
    if (target_ball == nullptr) return false;
    const std::string& action = command->base_action;
    if (action == "chest_control") {
        control_aerial_ball(target_ball);
        switch_state(State::CHEST_CONTROL);
        return true;
    }
    face_towards_target_goal();
    const engine::Variant aim_value = context.get(command_context::TARGET_POSITION);
    const bool explicit_aim = aim_value.type() == engine::Variant::Type::VECTOR2;
    Vector2 aim = explicit_aim ? aim_value.as_vector2() : target_ball->get_global_position();
    if (!explicit_aim && target_goal.get() != nullptr)
        aim = target_goal->get_random_target_position();
    const std::string lane = context.get(command_context::SHOT_TARGET_LANE).as_string();
    // Measured from the ball, not from the player, since the ball starts from its own place.
    const Vector2 direction = target_ball->get_global_position().direction_to(aim);
    const double factor = action == "header"   ? HEADER_POWER_FACTOR
                          : action == "volley" ? VOLLEY_POWER_FACTOR
                                               : OVERHEAD_KICK_POWER_FACTOR;
    const double power =
        get_command_score(command.get()) * factor *
        std::max(0.1, context.get(command_context::SHOT_POWER_MULTIPLIER, 1.0).as_real(1.0));
    // Taken once, so the player's state and the ball work with the same ratings.
    const CommandActorData actor_data = get_shot_actor_data_for_context(context);
    PlayerStateData data = PlayerStateData::build()
                               .set_shot_power(power)
                               .set_shot_direction(direction)
                               .set_shot_command(command)
                               .set_shot_actor_data(actor_data);
    if (explicit_aim) data.set_shot_target(aim, lane);
    switch_state(action == "header"   ? State::HEADER
                 : action == "volley" ? State::VOLLEY_KICK
                                      : State::BICYCLE_KICK,
                 data);
    // The ball is struck here, right after the state switch. NO_POINT tells it that the aim was
    // not chosen, even though the direction already leads to a random point in the goal.
    target_ball->shoot(direction * power, this, command, target_goal.get(),
                       explicit_aim ? aim : BallStateData::NO_POINT, explicit_aim ? lane : "",
                       actor_data);
    return true;
}

// An interception takes the ball under control, while a block only knocks it away toward the goal
// the player attacks and hands it to nobody.
bool Player::perform_command_aerial_defense(const ConstCommandPtr& command,
                                            const engine::Dictionary& context) {
    Ball* target_ball = context_ball(context, get_ball());
    if (target_ball == nullptr) return false;
    const std::string& action = command->base_action;
    if (action == "air_intercept") {
        control_aerial_ball(target_ball);
        switch_state(State::CHEST_CONTROL);
    } else if (action == "jump_block") {
        const Vector2 direction = target_goal.get() != nullptr
                                      ? target_ball->get_global_position().direction_to(
                                            target_goal->get_center_target_position())
                                      : heading;
        // Unlike a keeper's save, the block passes no attacker's country and no command along with
        // the loose ball.
        target_ball->tumble(direction * std::max(speed, JUMP_BLOCK_MIN_BALL_SPEED), "", nullptr,
                            country);
        switch_state(State::HEADER);
    }
    return true;
}

}  // namespace game
