/*
 * Checks how guts, held in the player's spirit field, rise and fall with running, and what they
 * allow: sprints asked for by input or by the CPU, and the reserve kept for special moves. It also
 * covers the timed effects around them, namely forced command runs, the pass-receive bonus and the
 * lock after a failed decision. Most tests set the fields by hand, call one method and move the
 * clocks with wait_ms, which runs no frame, so guts and positions stay put while windows run out.
 * Boundaries are probed one millisecond or a fraction of a gut apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/color_rect.h"
#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/command/command_context_keys.h"
#include "player_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::PlayerField;
using State = Player::State;

// Supplies players with fixed ratings, so the expected rates and multipliers can be written as
// plain numbers.
class PlayerGuts : public ::testing::Test {
protected:
    Player* spawn(Vector2 at = {300, 190}) {
        Player* player = field.spawn("FRANCE", at);
        // These replace the values that came from the player record, whose speed is 100. The
        // rates, costs and multipliers expected below hold for 75 in speed and technique and 5
        // guts regained per second, so changing one here shifts many tables.
        player->speed = 75.0;
        player->technique = 75.0;
        player->guts_regen_per_sec = 5.0;
        return player;
    }

    PlayerField field;
};

// The rate per second depends on pace and on how full the guts are. Flat out, a fresh player loses
// 1.183 a second, while one at 0.4 gains 0.412 and one at 0.2 gains 3.767. A sprint takes that
// recovery away: at 0.2 the rate is -1.183 - 10.94 = -12.123, so half a second brings 20 guts down
// to 13.9385.
TEST_F(PlayerGuts, RunningPaceDecidesBetweenRecoveryAndDrain) {
    struct Case {
        const char* what;
        double ratio;
        double intensity;
        bool sprinting;
        double per_sec;
    } cases[] = {
        {"standing", 0.5, 0.0, false, 5.0},
        {"jogging", 0.5, 0.25, false, 3.375},
        {"flat out and fresh", 0.8, 1.0, false, -1.183},
        {"flat out and tired", 0.4, 1.0, false, 0.412},
        {"flat out and spent: still recovers", 0.2, 1.0, false, 3.767},
        {"sprinting spent: no recovery, sprint cost on top", 0.2, 1.0, true, -1.183 - 10.94},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        player->spirit = c.ratio * player->max_spirit;
        // Pace is read from the velocity relative to the player's own speed: an intensity of 0.25
        // means 18.75 against a speed of 75.
        player->set_velocity({c.intensity * player->speed, 0.0});
        player->sprint_active = c.sprinting;
        player->update_guts_from_activity(0.5);
        EXPECT_NEAR(player->spirit, c.ratio * 100.0 + c.per_sec * 0.5, 1e-9) << c.what;
    }
}

// Guts neither drain nor recover in command mode, while tackling or recovering, or when the delta
// is zero. All four cases start at 50, from where either change would show.
TEST_F(PlayerGuts, GutsStandStillOutsideFreeMovement) {
    struct Case {
        const char* what;
        std::function<void(Player*, CommandMode*)> arrange;
        double delta;
    } cases[] = {
        {"command mode", [](Player*, CommandMode* mode) { mode->is_active = true; }, 0.5},
        {"tackling", [](Player* p, CommandMode*) { p->switch_state(State::TACKLING); }, 0.5},
        {"recovering", [](Player* p, CommandMode*) { p->switch_state(State::RECOVERING); }, 0.5},
        {"no time passed", [](Player*, CommandMode*) {}, 0.0},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        player->spirit = 50.0;
        c.arrange(player, field.command_mode);
        player->update_guts_from_activity(c.delta);
        EXPECT_DOUBLE_EQ(player->spirit, 50.0) << c.what;
        field.command_mode->is_active = false;
    }

    // A forced run counts as running flat out, whatever the state.
    Player* runner = spawn();
    runner->spirit = 80.0;
    runner->start_command_run({1, 0}, 500, 1.0);
    // Tackling alone would freeze the guts, as in the table above, and the player's velocity is
    // never set here. The forced run overrides both: one second costs 1.183 and leaves 78.817.
    runner->switch_state(State::TACKLING);
    runner->update_guts_from_activity(1.0);
    EXPECT_NEAR(runner->spirit, 80.0 - 1.183, 1e-9);
}

// Better ratings make a sprint faster but also dearer, and the ball makes it slower and dearer at
// once. Without a sprint a carrier is slowed to 65 / 75 of his speed. The sprint multiplier
// replaces that factor instead of stacking on it: a sprinting carrier gets 1.06, not 1.06 times
// 0.867.
TEST_F(PlayerGuts, SprintSpeedAndCostDependOnRatingsAndTheBall) {
    struct Case {
        double speed;
        double technique;
        bool with_ball;
        double multiplier;
        double cost_per_sec;
        double walking_multiplier;
    } cases[] = {
        {75, 75, false, 1.12, 10.94, 1.0},
        {75, 75, true, 1.06, 11.753, 65.0 / 75.0},
        {100, 200, false, 1.38, 14.06, 1.0},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        player->speed = c.speed;
        player->technique = c.technique;
        field.ball->carrier = c.with_ball ? player : nullptr;
        EXPECT_NEAR(player->get_sprint_speed_multiplier(), c.multiplier, 1e-9) << c.speed;
        EXPECT_NEAR(player->get_sprint_cost_per_sec(), c.cost_per_sec, 1e-9) << c.speed;
        EXPECT_NEAR(player->get_current_movement_speed_multiplier(), c.walking_multiplier, 1e-9);
        player->sprint_active = true;
        EXPECT_NEAR(player->get_current_movement_speed_multiplier(), c.multiplier, 1e-9);
    }
}

// A refused request is not silent: it opens a feedback window in which the bar turns red. The
// limit for starting is inclusive, so 9 guts are refused and 10 are enough.
TEST_F(PlayerGuts, ACarrierShortOfGutsIsRefusedWithARedBar) {
    Player* player = spawn();
    field.carry(player);
    field.step();
    // Set after the first frame, so recovery during that frame cannot lift the value.
    player->spirit = 9.0;
    EXPECT_FALSE(player->request_sprint_from_input());
    EXPECT_FALSE(player->sprint_active);
    EXPECT_TRUE(player->is_sprint_feedback_active());
    // The request only opens the window; the bar takes its colour when a frame runs.
    field.step();
    const engine::Color bar = player->stamina_bar_fill->get_color();
    EXPECT_FLOAT_EQ(bar.r, 1.0f);
    EXPECT_FLOAT_EQ(bar.g, 0.26f);
    EXPECT_FLOAT_EQ(bar.b, 0.18f);

    PlayerField::wait_ms(Player::LOW_GUTS_FEEDBACK_MS);
    EXPECT_FALSE(player->is_sprint_feedback_active());
    player->spirit = 10.0;
    EXPECT_TRUE(player->request_sprint_from_input());
    EXPECT_EQ(player->sprint_source, Player::SPRINT_SOURCE_INPUT);
}

// Stopping and starting use different limits, which keeps a tired player from flickering in and
// out of a sprint. He runs on at 4.5 guts and stops at 4.0, but needs 10.0 to set off again, and
// the cooldown must be over as well.
TEST_F(PlayerGuts, AnExhaustedSprinterStopsAndMustWaitAndRecover) {
    Player* player = spawn();
    player->spirit = 10.0;
    // A lifetime of 10000 ms keeps the request from expiring during the test, so the stop below
    // can only come from the guts.
    ASSERT_TRUE(player->request_sprint_from_ai(10000));
    player->spirit = 4.5;
    player->update_sprint_state(0.0);
    EXPECT_TRUE(player->sprint_active);
    player->spirit = 4.0;
    player->update_sprint_state(0.0);
    EXPECT_FALSE(player->sprint_active);

    // Plenty of guts here, so the refusal that follows is down to the cooldown alone. Afterwards
    // the cooldown is over and 9.9 guts are the only obstacle.
    player->spirit = 50.0;
    PlayerField::wait_ms(Player::SPRINT_COOLDOWN_MS - 1);
    EXPECT_FALSE(player->request_sprint_from_ai(10000)) << "still cooling down";
    PlayerField::wait_ms(1);
    player->spirit = 9.9;
    EXPECT_FALSE(player->request_sprint_from_ai(10000)) << "below the starting guts";
    player->spirit = 10.0;
    EXPECT_TRUE(player->request_sprint_from_ai(10000));
}

// A sprint has to be asked for again and again; each request keeps it alive for a limited time.
// The last millisecond still counts: an input request lives at 120 ms and is gone at 121. A
// lifetime of 0 is raised to 1 ms, so even that request survives its first millisecond.
TEST_F(PlayerGuts, RequestsLiveForTheirTimeToLive) {
    struct Case {
        const char* what;
        std::function<bool(Player*)> request;
        int64_t lives_ms;
    } cases[] = {
        {"input", [](Player* p) { return p->request_sprint_from_input(); }, 120},
        {"cpu default", [](Player* p) { return p->request_sprint_from_ai(); }, 260},
        {"cpu of 0 ms", [](Player* p) { return p->request_sprint_from_ai(0); }, 1},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        // The input case needs the ball, because an input sprint ends once its runner is no longer
        // the carrier.
        field.ball->carrier = player;
        ASSERT_TRUE(c.request(player)) << c.what;
        PlayerField::wait_ms(c.lives_ms);
        player->update_sprint_state(0.0);
        EXPECT_TRUE(player->sprint_active) << c.what;
        PlayerField::wait_ms(1);
        player->update_sprint_state(0.0);
        EXPECT_FALSE(player->sprint_active) << c.what;
    }

    // An input sprint ends as soon as its runner loses the ball.
    Player* player = spawn();
    field.ball->carrier = player;
    ASSERT_TRUE(player->request_sprint_from_input());
    field.ball->carrier = nullptr;
    player->update_sprint_state(0.0);
    EXPECT_FALSE(player->sprint_active);
}

// Whatever interrupts a sprint must also start its cooldown, counted from the moment of the stop.
// Most causes act at once; command mode is noticed only when the sprint state is next updated,
// hence the extra call in that case.
TEST_F(PlayerGuts, SprintStopsWhereItIsNoLongerAllowed) {
    struct Case {
        const char* what;
        std::function<void(Player*, PlayerField&)> act;
    } cases[] = {
        {"state switch", [](Player* p, PlayerField&) { p->switch_state(State::TACKLING); }},
        {"command menu",
         [](Player*, PlayerField& f) { f.services.events->command_menu_opened.emit(nullptr, ""); }},
        {"command run",
         [](Player* p, PlayerField&) {
             p->start_command_run({1, 0}, 300, 1.0);
         }},
        {"failed decision",
         [](Player* p, PlayerField&) { p->apply_failed_decision_cooldown(2000, 0); }},
        {"command mode",
         [](Player* p, PlayerField& f) {
             f.command_mode->is_active = true;
             p->update_sprint_state(0.0);
         }},
        {"sent off", [](Player* p, PlayerField&) { p->set_active_for_play(false); }},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        ASSERT_TRUE(player->request_sprint_from_ai(10000)) << c.what;
        c.act(player, field);
        EXPECT_FALSE(player->sprint_active) << c.what;
        EXPECT_EQ(player->sprint_cooldown_until_msec,
                  PlayerField::now() + Player::SPRINT_COOLDOWN_MS)
            << c.what;
        field.command_mode->is_active = false;
    }

    // The end of a forced run holds the next sprint back a little.
    Player* player = spawn();
    player->start_command_run({1, 0}, 300, 1.0);
    // Any sprint cooldown has run out by now, so the refusal below can only come from the lockout,
    // which counts from the end of the run and not from its start.
    PlayerField::wait_ms(Player::SPRINT_COOLDOWN_MS);
    player->stop_command_run();
    PlayerField::wait_ms(Player::POST_COMMAND_RUN_SPRINT_LOCKOUT_MS - 1);
    EXPECT_FALSE(player->can_start_sprint(Player::SPRINT_SOURCE_AI));
    PlayerField::wait_ms(1);
    EXPECT_TRUE(player->can_start_sprint(Player::SPRINT_SOURCE_AI));
}

// The reserve is the cost of the dearest known special move, 40 here, and an id without a command
// is skipped. A side that is behind spends more freely as time runs out: with 0.3 left the reserve
// drops to 24 (0.6 of 40), with 0.2 left to 14 (0.35 of 40), and the lowest guts ratio for a
// sprint falls from 0.3 to 0.18. Level or ahead, the full 40 stays however late it is.
TEST_F(PlayerGuts, ACpuSprintKeepsGutsForTheDearestSpecialMove) {
    field.use_command_data();
    struct Case {
        double score_delta;
        double time_left_ratio;
        double reserve;
        double min_ratio;
    } cases[] = {
        {0, 0.2, 40.0, 0.3},  {-1, 0.2, 14.0, 0.18}, {-1, 0.3, 24.0, 0.3},
        {-1, 0.5, 40.0, 0.3}, {1, 0.1, 40.0, 0.3},
    };
    Player* player = spawn();
    player->special_move_ids = {"special_cheap", "no_such_move", "special_dear"};
    for (const auto& c : cases) {
        engine::Dictionary context;
        context.set(command_context::SCORE_DELTA, c.score_delta);
        context.set(command_context::TIME_LEFT_RATIO, c.time_left_ratio);
        EXPECT_DOUBLE_EQ(player->get_sprint_special_reserve(context), c.reserve)
            << c.score_delta << " " << c.time_left_ratio;
        EXPECT_DOUBLE_EQ(player->get_ai_sprint_min_guts_ratio(context), c.min_ratio)
            << c.score_delta << " " << c.time_left_ratio;
    }

    // Without a context the player reads the match: FRANCE at home, a goal down, 20 % left.
    field.services.manager->current_match->goals_away = 1;
    field.services.manager->time_left = 0.2 * field.services.manager->get_match_duration_sec();
    EXPECT_EQ(player->get_score_delta_for_self(), -1);
    EXPECT_DOUBLE_EQ(player->get_sprint_special_reserve(), 14.0);
    // 30 guts less 1.2 s at 10.94 per second leaves 16.9, above the reserve of 14.
    player->spirit = 30.0;
    EXPECT_TRUE(player->can_afford_ai_sprint());
    // 20 guts are above the 0.18 ratio that applies when behind, so the ratio does not stop him.
    // The sprint would leave about 6.9, which is under the reserve of 14.
    player->spirit = 20.0;
    EXPECT_FALSE(player->can_afford_ai_sprint()) << "too little left for the reserve";
    field.services.manager->current_match->goals_away = 0;
    player->spirit = 29.0;
    EXPECT_FALSE(player->can_afford_ai_sprint()) << "level: below 30 % guts";

    player->special_move_ids.clear();
    EXPECT_DOUBLE_EQ(player->get_sprint_special_reserve(), 0.0);
}

// A forced run must not push against the edge. The part of the direction that leads out is dropped
// and the rest brought back to length one, so (1, -1) at the top becomes (1, 0). If nothing is
// left, the run turns to the centre at (425, 190): from (300, 56) that is (125, 134), or about
// (0.68, 0.73). Going left, x = 80 still has room and x = 70 has not.
TEST_F(PlayerGuts, CommandRunsKeepToTheField) {
    struct Case {
        const char* what;
        Vector2 at;
        Vector2 asked;
        Vector2 runs;
    } cases[] = {
        {"up-right near the top runs right", {300, 56}, {1, -1}, {1, 0}},
        {"straight up near the top heads for the centre",
         {300, 56},
         {0, -1},
         Vector2(300, 56).direction_to({425, 190})},
        {"left with room to run", {80, 190}, {-1, 0}, {-1, 0}},
        {"left into the goal line heads for the centre", {70, 190}, {-1, 0}, {1, 0}},
        {"down near the bottom heads for the centre",
         {300, 323},
         {0, 1},
         Vector2(300, 323).direction_to({425, 190})},
        {"no direction runs along the heading", {300, 190}, {0, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        Player* player = spawn(c.at);
        const Vector2 safe = player->get_safe_command_run_direction(c.asked);
        EXPECT_NEAR(safe.x, c.runs.x, 1e-9) << c.what;
        EXPECT_NEAR(safe.y, c.runs.y, 1e-9) << c.what;
    }
}

// The run is given 5000 ms but ends as soon as the player reaches the largest x allowed. He is
// placed exactly on the limit and his velocity is cleared.
TEST_F(PlayerGuts, ACommandRunEndsAtTheFieldsEdge) {
    Player* player = spawn({790, 190});
    player->start_command_run({0, 0}, 0, 1.0);
    EXPECT_FALSE(player->has_command_run()) << "a run of no time is no run";
    player->stop_command_run();
    EXPECT_EQ(player->last_command_run_ended_msec, 0) << "stopping no run records nothing";

    player->start_command_run({1, 0}, 5000, 0.3);
    ASSERT_TRUE(player->has_command_run());
    player->apply_command_run_velocity();
    // The run's multiplier applies to the player's own speed: 0.3 of 75 gives 22.5.
    EXPECT_NEAR(player->get_velocity().x, 75.0 * 0.3, 1e-9);
    // The frame cap makes a run that never ends fail the check below instead of hanging the test.
    for (int frame = 0; frame < 120 && player->has_command_run(); ++frame) field.step();
    EXPECT_FALSE(player->has_command_run());
    EXPECT_DOUBLE_EQ(player->get_position().x, Player::PLAYER_FIELD_X_MAX);
    EXPECT_EQ(player->get_velocity(), Vector2());
    EXPECT_GT(player->last_command_run_ended_msec, 0);
}

// A weaker bonus during the window does not lower the multiplier, yet it does restart the time:
// 1.1 arriving after 1000 ms leaves 1.2 in force for 3500 ms from then.
TEST_F(PlayerGuts, PassReceiveBonusKeepsTheBestAndRestartsItsWindow) {
    Player* player = spawn();
    player->apply_pass_receive_bonus(1.2);
    PlayerField::wait_ms(1000);
    player->apply_pass_receive_bonus(1.1);
    EXPECT_DOUBLE_EQ(player->get_active_pass_receive_bonus_multiplier(), 1.2);
    EXPECT_EQ(player->pass_receive_bonus_until_msec, PlayerField::now() + 3500);

    // A multiplier of 1.0 gives no gain and a duration of 0 gives no time, so neither call may
    // touch the running bonus or its window.
    player->apply_pass_receive_bonus(1.0);
    player->apply_pass_receive_bonus(1.5, 0);
    EXPECT_DOUBLE_EQ(player->get_active_pass_receive_bonus_multiplier(), 1.2) << "both ignored";

    // The window includes its last millisecond, so 1.2 still holds after 3500 ms and falls back to
    // the neutral 1.0 one later.
    PlayerField::wait_ms(3500);
    EXPECT_DOUBLE_EQ(player->get_active_pass_receive_bonus_multiplier(), 1.2);
    PlayerField::wait_ms(1);
    EXPECT_DOUBLE_EQ(player->get_active_pass_receive_bonus_multiplier(), 1.0);

    // A spent bonus does not come back with a smaller new one.
    player->apply_pass_receive_bonus(1.5, 100);
    PlayerField::wait_ms(200);
    // The 1.5 ran out 100 ms ago. The stronger of the two counts only while the old one is live,
    // so the new 1.1 is taken as it is.
    player->apply_pass_receive_bonus(1.1, 100);
    EXPECT_DOUBLE_EQ(player->get_active_pass_receive_bonus_multiplier(), 1.1);
}

// The loser always gets the cooldown, a spell of duel immunity and a standstill, but the switch to
// RECOVERING is conditional. It needs a recovery time above zero and is withheld from a hurt or
// diving player, whose own state must run to its end.
TEST_F(PlayerGuts, FailedDecisionLocksTheLoserAndSendsHimToRecover) {
    struct Case {
        const char* what;
        State before;
        int64_t recovery_ms;
        State after;
    } cases[] = {
        {"free player recovers", State::MOVING, 1000, State::RECOVERING},
        {"no recovery time", State::MOVING, 0, State::MOVING},
        {"hurt player stays hurt", State::HURT, 1000, State::HURT},
        {"diving keeper keeps diving", State::DIVING, 1000, State::DIVING},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        player->switch_state(c.before);
        player->set_velocity({50, 0});
        player->apply_failed_decision_cooldown(2000, c.recovery_ms);
        EXPECT_EQ(player->current_state_id, c.after) << c.what;
        EXPECT_TRUE(player->has_failed_decision_cooldown()) << c.what;
        EXPECT_TRUE(player->has_duel_immunity()) << c.what;
        EXPECT_EQ(player->get_velocity(), Vector2()) << c.what;
    }

    Player* player = spawn();
    player->apply_failed_decision_cooldown(2000, 1000);
    // The recovery time travels in the new state's data, so RECOVERING lasts as long as this
    // decision asked for.
    EXPECT_EQ(player->current_state->state_data.recovery_duration_ms, 1000);
    // The second call alone would give immunity for 2000 ms. The later of the two ends is kept, so
    // a fresh failure never shortens protection the player already has.
    player->duel_immunity_until = PlayerField::now() + 5000;
    player->apply_failed_decision_cooldown(2000, 0);
    EXPECT_EQ(player->duel_immunity_until, PlayerField::now() + 5000) << "the longer window stays";
    PlayerField::wait_ms(2000);
    // Unlike the sprint and bonus windows, this one is over at exactly 2000 ms. The immunity has
    // 3000 ms left, which shows that the two run separately.
    EXPECT_FALSE(player->has_failed_decision_cooldown());
    EXPECT_TRUE(player->has_duel_immunity());

    Player* untouched = spawn();
    // A cooldown of 0 makes the whole call a no-op: the 1000 ms of recovery are ignored too, and
    // the player stays in MOVING.
    untouched->apply_failed_decision_cooldown(0, 1000);
    EXPECT_FALSE(untouched->has_failed_decision_cooldown());
    EXPECT_EQ(untouched->current_state_id, State::MOVING);
}

}  // namespace
}  // namespace game
