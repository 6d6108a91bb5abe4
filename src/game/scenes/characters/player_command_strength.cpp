// Player: how strong a player is at a command — his score for each base action and the ratings
// he brings to a command's resolution.

#include <cmath>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/actor_data_keys.h"
#include "game/scenes/characters/player.h"

namespace game {

namespace {

// Ratings products like 0.7 x 150 land a hair below the whole number they stand for; the
// truncation must not lose a point to that.
constexpr double SCORE_TRUNCATION_EPSILON = 1e-9;

}  // namespace

// Strength at a command ---------------------------------------------------------------------

double Player::get_keeper_save_base_score(double base_defense, double base_head,
                                          double base_speed) {
    // The weights add up to 1.4, so a keeper with 80 in all three scores 112. Being a plain
    // weighted sum, it gives the same whether a bonus is applied to the ratings or to the result.
    return 0.92 * base_defense + 0.3 * base_head + 0.18 * base_speed;
}

// Weighs the player's ratings by action, multiplies by the pass receive bonus and adds the
// command's power. An action without a branch is judged by technique, and a null command scores 0.
int Player::get_command_score(const CommandResource* command) {
    if (command == nullptr) return 0;
    const double bonus = get_active_pass_receive_bonus_multiplier();
    const std::string& action = command->base_action;
    double base = technique;
    if (action == CommandResource::ACTION_SHOOT) {
        base = shot;
    } else if (action == CommandResource::ACTION_PASS ||
               action == CommandResource::ACTION_ONE_TWO) {
        base = technique;
    } else if (action == CommandResource::ACTION_DRIBBLE) {
        base = 0.7 * technique + 0.22 * speed + get_low_center_dribble_bonus();
    } else if (action == CommandResource::ACTION_TACKLE ||
               action == CommandResource::ACTION_CHARGE) {
        base = 0.8 * defense + 0.18 * speed;
    } else if (action == CommandResource::ACTION_INTERCEPT) {
        base = 0.68 * defense + 0.3 * technique + 0.12 * speed;
    } else if (action == CommandResource::ACTION_CATCH) {
        // The extra is part of the base, so the receive bonus multiplies it too. A dive has no
        // such extra.
        base = get_keeper_save_base_score(defense, head, speed) + CATCH_SCORE_BONUS;
    } else if (action == CommandResource::ACTION_PUNCH) {
        base = get_keeper_save_base_score(defense, head, speed) + PUNCH_SCORE_BONUS;
    } else if (action == ACTION_DIVE) {
        base = get_keeper_save_base_score(defense, head, speed);
    } else if (action == CommandResource::ACTION_HEADER) {
        base = 0.75 * head + 0.25 * shot;
    } else if (action == CommandResource::ACTION_VOLLEY) {
        base = 0.65 * shot + 0.35 * technique;
    } else if (action == CommandResource::ACTION_OVERHEAD_KICK) {
        base = 0.7 * shot + 0.35 * technique;
    } else if (action == CommandResource::ACTION_CHEST_CONTROL) {
        base = technique + 0.35 * get_body_scale_aerial_bonus();
    } else if (action == CommandResource::ACTION_AIR_INTERCEPT) {
        base = 0.5 * head + 0.42 * defense;
    } else if (action == CommandResource::ACTION_JUMP_BLOCK) {
        base = 0.78 * defense + 0.1 * speed + 0.24 * head + SHOT_BLOCK_BASE_BONUS;
    }
    // The command's power is added after the bonus and isn't multiplied: technique 70, bonus 1.1
    // and power 12 give 77 + 12 = 89 for a pass.
    const double score = base * bonus + command->power;
    // The tiny step follows the sign, because truncation goes toward zero: 104.9999999999 becomes
    // 105 and -2.9999999999 becomes -3.
    return int(
        std::trunc(score + (score >= 0.0 ? SCORE_TRUNCATION_EPSILON : -SCORE_TRUNCATION_EPSILON)));
}

// Gathers the ratings for all actions at once, using the weights of get_command_score but without
// a command's power and without rounding. The receive bonus is already in them and must not be
// applied again by the reader.
Player::CommandActorData Player::get_command_actor_data() {
    const double bonus = get_active_pass_receive_bonus_multiplier();
    const double t = technique * bonus;
    const double s = speed * bonus;
    const double d = defense * bonus;
    const double h = head * bonus;
    const double sh = shot * bonus;
    CommandActorData data;
    data.set(actor_data::NAME, fullname);
    data.set(actor_data::SHOT, sh);
    data.set(actor_data::HEAD, h);
    data.set(actor_data::POWER, power * bonus);
    data.set(actor_data::PASS, t);
    data.set(actor_data::TECHNIQUE, t);
    // The low-centre bonus is multiplied here because t and s already are; this matches the score,
    // where the whole base is multiplied.
    data.set(actor_data::DRIBBLE, 0.7 * t + 0.22 * s + bonus * get_low_center_dribble_bonus());
    data.set(actor_data::TACKLE, 0.8 * d + 0.18 * s);
    data.set(actor_data::INTERCEPT, 0.68 * d + 0.3 * t + 0.12 * s);
    data.set(actor_data::CHARGE, 0.8 * d + 0.18 * s);
    data.set(actor_data::SHOT_BLOCK, 0.78 * d + 0.1 * s + 0.24 * h + SHOT_BLOCK_BASE_BONUS);
    data.set(actor_data::DEFENSE, d);
    // The plain save rating; the extras for a catch or a punch appear only in get_command_score.
    data.set(actor_data::KEEPER, get_keeper_save_base_score(d, h, s));
    // Keep these weights equal to the fallback in apply_shot_aim_stat_bonus_to_actor_data, which
    // rebuilds this rating when it is missing.
    data.set(actor_data::AERIAL_SHOT, 0.75 * h + 0.25 * sh);
    data.set(actor_data::AERIAL_CONTROL, t + 0.35 * get_body_scale_aerial_bonus());
    data.set(actor_data::AERIAL_DEFENSE, 0.5 * h + 0.42 * d);
    data.set(actor_data::BODY_SCALE, body_scale);
    // Guts are an amount the player has, not a strength, so they go in without the receive bonus.
    // The frozen data of a shot therefore shows them as they were before payment.
    data.set(actor_data::GUTS, spirit);
    data.set(actor_data::MAX_GUTS, max_spirit);
    data.set(actor_data::GUTS_REGEN_PER_SEC, guts_regen_per_sec);
    return data;
}

}  // namespace game
