// Carrying out settled commands: the aim bonus stored with a shot, where passes go, dribble
// runs, defence that wins the ball only from a carrier, keeper saves and aerial plays.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state.h"
#include "game/scenes/characters/actor_data_keys.h"
#include "game/scenes/characters/player.h"
#include "player_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::PlayerField;

// Builds a bare command whose id equals its base action; everything else keeps its default. Each
// call returns a new object, so a test can change the cost or the multipliers without affecting
// another.
std::shared_ptr<CommandResource> command_of(const std::string& base_action) {
    auto command = std::make_shared<CommandResource>();
    command->id = base_action;
    command->base_action = base_action;
    return command;
}

// The steps share one record, so their order matters. Only the excess over the bonus already
// carried is added: 9 after 7 adds 2, and a repeated 7 or a later 3 adds nothing. The bonus stops
// at 10, so 12 after 9 adds just 1 and gives 160 and 170.
TEST(PlayerCommandExecution, AShotRecordCarriesTheLargestAimBonusOnly) {
    Player player;
    player.shot = 150;
    player.head = 170;
    Player::CommandActorData record{{actor_data::SHOT, 150.0}, {actor_data::AERIAL_SHOT, 160.0}};
    struct Step {
        int bonus;
        double shot, aerial;
        int64_t carried;
    };
    const Step steps[] = {{7, 157, 167, 7}, {7, 157, 167, 7},   {9, 159, 169, 9},
                          {3, 159, 169, 9}, {12, 160, 170, 10}, {0, 160, 170, 10}};
    for (const Step& s : steps) {
        player.apply_shot_aim_stat_bonus_to_actor_data(record, s.bonus);
        EXPECT_DOUBLE_EQ(record.get(actor_data::SHOT).as_real(), s.shot) << s.bonus;
        EXPECT_DOUBLE_EQ(record.get(actor_data::AERIAL_SHOT).as_real(), s.aerial) << s.bonus;
        EXPECT_EQ(record.get("shot_aim_stat_bonus").as_int(), s.carried) << s.bonus;
    }
    // Missing ratings come from the player: aerial shot 0.75 x head + 0.25 x shot.
    Player::CommandActorData bare;
    // An empty record is filled first and raised afterwards: 0.75 x 170 + 0.25 x 150 = 165 for the
    // aerial shot, then 4 more makes 169.
    player.apply_shot_aim_stat_bonus_to_actor_data(bare, 4);
    EXPECT_DOUBLE_EQ(bare.get(actor_data::SHOT).as_real(), 154.0);
    EXPECT_DOUBLE_EQ(bare.get(actor_data::AERIAL_SHOT).as_real(), 0.75 * 170 + 0.25 * 150 + 4);
}

// An immunity of 0 means the default, not an absent run: its 504 ms is 0.42 of the 1200 ms that a
// plain dribble grants in the test further down. The same share of 2000 would be 840 and of 500
// only 210, so those two meet the bounds of 760 and 320.
TEST(PlayerCommandExecution, DribbleRunsLastPartOfTheImmunityWithinBounds) {
    auto command = command_of("dribble");
    struct Case {
        int64_t immunity, run;
    };
    for (const Case& c : {Case{0, 504}, Case{2000, 760}, Case{500, 320}}) {
        command->dribble_immunity_ms = c.immunity;
        EXPECT_EQ(Player::get_command_dribble_run_duration_ms(command.get()), c.run) << c.immunity;
    }
    // Zero again selects the default, 1.18, while a small positive value is taken as meant and
    // raised to the floor of 0.1.
    command->dribble_speed_multiplier = 0.0;
    EXPECT_DOUBLE_EQ(Player::get_command_dribble_speed_multiplier(command.get()), 1.18);
    command->dribble_speed_multiplier = 0.05;
    EXPECT_DOUBLE_EQ(Player::get_command_dribble_speed_multiplier(command.get()), 0.1);
    EXPECT_DOUBLE_EQ(Player::get_command_defense_lunge_speed_multiplier(command_of("charge").get()),
                     1.1);
    EXPECT_DOUBLE_EQ(Player::get_command_defense_lunge_speed_multiplier(command_of("tackle").get()),
                     0.9);
}

// The framework builds a new fixture for each test, so no player, carrier or ball state passes
// from one to the next.
class PlayerCommandField : public ::testing::Test {
protected:
    PlayerField f;
};

// The last argument says whether the player must pay for the command; false leaves guts out of it.
// The immunity is an absolute time on the play clock, not a duration, so it is compared with the
// current time plus 1200.
TEST_F(PlayerCommandField, ADribbleKeepsTheBallAndRunsImmune) {
    Player* carrier = f.spawn("FRANCE", {400, 190});
    f.carry(carrier);
    carrier->heading = {1, 0};
    ASSERT_TRUE(carrier->perform_command_action(command_of("dribble"), {}, false));
    EXPECT_EQ(carrier->duel_immunity_until, engine::Clock::play_msec() + 1200);
    EXPECT_TRUE(carrier->has_command_run());
    EXPECT_EQ(f.ball->carrier.get(), carrier);
    EXPECT_GT(carrier->get_velocity().x, 0.0);

    Player* stranger = f.spawn("FRANCE", {300, 190});
    EXPECT_FALSE(stranger->perform_command_action(command_of("dribble"), {}, false))
        << "nobody dribbles a ball he does not have";
}

// The same context names the attacker throughout, though he has the ball in only two of the three
// attempts. Naming him must not be enough to win it: the carrier at that moment decides. A true
// result means that the tackle was carried out, not that the ball was won.
TEST_F(PlayerCommandField, DefenceTakesTheBallOnlyFromTheCarrierAndNeverAsKeeper) {
    Player* attacker = f.spawn("SPAIN", {400, 190});
    Player* defender = f.spawn("FRANCE", {380, 190});
    Player* keeper = f.spawn("FRANCE", {390, 200}, PlayerRole::GOALIE);
    const engine::Dictionary context{{"attacker", static_cast<const engine::Object*>(attacker)}};

    f.carry(attacker);
    ASSERT_TRUE(keeper->perform_command_action(command_of("tackle"), context, false));
    EXPECT_EQ(f.ball->carrier.get(), attacker) << "a keeper's tackle only lunges";

    // Clearing the carrier alone would leave the ball in its carried state, so it is switched to
    // free as well.
    f.ball->carrier = nullptr;
    f.ball->switch_state(Ball::State::FREEFORM);
    ASSERT_TRUE(defender->perform_command_action(command_of("tackle"), context, false));
    EXPECT_EQ(f.ball->carrier.get(), nullptr) << "the attacker had already lost it";
    // The two stand at the same y, so the whole lunge runs along x and its speed can be read from
    // that component: 0.9 is the tackle's multiplier.
    EXPECT_DOUBLE_EQ(defender->get_velocity().x, defender->speed * 0.9);

    f.carry(attacker);
    ASSERT_TRUE(defender->perform_command_action(command_of("tackle"), context, false));
    EXPECT_EQ(f.ball->carrier.get(), defender);
    EXPECT_EQ(defender->current_state_id, Player::State::TACKLING);
}

// With an empty context the keeper falls back on the ball he was set up with. He is moved along
// his line to it, from x 60 to 80 - 4 = 76, and takes hold within the same call.
TEST_F(PlayerCommandField, KeeperSavesPlayTheirOwnBallWhenTheContextNamesNone) {
    Player* keeper = f.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    f.ball->set_position({80, 190});
    ASSERT_TRUE(keeper->perform_command_action(command_of("catch"), {}, false));
    EXPECT_EQ(f.ball->carrier.get(), keeper);
    EXPECT_EQ(keeper->get_global_position(), Vector2(76, 190)) << "4 short of the ball";
    EXPECT_EQ(keeper->heading, Vector2(1, 0));
    EXPECT_EQ(keeper->current_state_id, Player::State::DIVING);
}

TEST_F(PlayerCommandField, AKeeperAlignedToABallBeyondHisLineStaysOnTheField) {
    Player* keeper = f.spawn("FRANCE", {100, 190}, PlayerRole::GOALIE);
    f.ball->set_position({30, 190});  // 4 short of it would be x 34, behind his line at 44
    // Called directly, so only the alignment is tested, without a catch. The limit changes where
    // he stands but not where he looks: the ball is still to his left, hence the heading of -1.
    keeper->align_keeper_to_save_ball(f.ball);
    EXPECT_EQ(keeper->get_global_position(), Vector2(44, 190));
    EXPECT_EQ(keeper->heading, Vector2(-1, 0));
}

// The ball lies exactly on the blocker, so the offset between them gives no direction and the
// target goal has to supply it. FRANCE defends the goal at low x, which makes a positive x the way
// out.
TEST_F(PlayerCommandField, AJumpBlockSendsTheBallTowardTheBlockersTargetGoal) {
    Player* blocker = f.spawn("FRANCE", {300, 190});
    blocker->speed = 50;
    f.ball->set_position({300, 190});
    ASSERT_TRUE(blocker->perform_command_action(command_of("jump_block"), {}, false));
    EXPECT_GT(f.ball->velocity.x, 0.0) << "away from his own goal";
    EXPECT_NEAR(f.ball->velocity.length(), 90.0, 1e-6);
    EXPECT_EQ(blocker->current_state_id, Player::State::HEADER);
}

// The ball is put 40 above the striker, level with the aim, to tell the two starting points apart.
// From the ball the direction is purely along x; from the player it would be (206, -40), with a
// normalized y of about -0.19.
TEST_F(PlayerCommandField, AHeaderIsAimedFromTheBallAndAShotFromThePlayer) {
    Player* striker = f.spawn("FRANCE", {600, 190});
    f.ball->set_position({600, 150});
    const Vector2 aim{806, 150};
    const engine::Dictionary context{{"target_position", aim}, {"shot_target_lane", "top"}};
    ASSERT_TRUE(striker->perform_command_action(command_of("header"), context, false));
    EXPECT_EQ(f.ball->current_state_id, Ball::State::SHOT);
    EXPECT_NEAR(f.ball->velocity.normalized().y, 0.0, 1e-9) << "straight from the ball to the aim";

    Player* shooter = f.spawn("FRANCE", {600, 190});
    f.carry(shooter);
    // A header sends the ball off within the call, whereas a shot from the feet first puts the
    // player into his shooting state, so that state is what is checked here.
    ASSERT_TRUE(shooter->perform_command_action(command_of("shoot"), context, false));
    EXPECT_EQ(shooter->current_state_id, Player::State::SHOOTING);
}

TEST_F(PlayerCommandField, APaidCommandNeedsTheGutsAndTheCallersContextStaysAsItWas) {
    Player* shooter = f.spawn("FRANCE", {600, 190});
    f.carry(shooter);
    auto rocket = command_of("shoot");
    rocket->guts_cost = 50;
    // The command is put on his list so that the refusal below comes from the guts, 10 against a
    // cost of 50, and not from a command he does not own.
    shooter->command_ids = {"shoot"};
    shooter->spirit = 10;
    EXPECT_FALSE(shooter->perform_command_action(rocket, {}, true));
    EXPECT_FALSE(shooter->perform_command_action(nullptr, {}, false));

    const engine::Dictionary context{{"target_position", Vector2(806, 190)}};
    // The same command at the same cost goes through once payment is not asked for, which also
    // shows that the refusals left him the ball. The shot's ratings must go into a copy of the
    // context, not into the caller's own.
    ASSERT_TRUE(shooter->perform_command_action(rocket, context, false));
    EXPECT_FALSE(context.has("shot_actor_data"));
}

// No frame is stepped between the command and the checks, so the flight's data has to be complete
// when the call returns. The state is fetched again after the second pass, since the first pointer
// belongs to the earlier flight.
TEST_F(PlayerCommandField, APassGoesToTheNamedPointOrElseToTheBestTarget) {
    Player* passer = f.spawn("FRANCE", {400, 190});
    Player* mate = f.spawn("FRANCE", {480, 190});
    f.carry(passer);
    ASSERT_TRUE(passer->perform_command_action(command_of("pass"), {}, false));
    const BallState* flight = f.ball->get_current_state();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(f.ball->carrier.get(), nullptr) << "the ball leaves in the frame of the command";
    EXPECT_EQ(flight->state_data.pass_target.get(), mate);

    f.carry(mate);
    const Vector2 spot{600, 120};
    ASSERT_TRUE(
        mate->perform_command_action(command_of("pass"), {{"target_position", spot}}, false));
    flight = f.ball->get_current_state();
    ASSERT_NE(flight, nullptr);
    // A pass to a point has no receiver even with teammates around; the destination alone guides
    // it.
    EXPECT_EQ(flight->state_data.pass_target.get(), nullptr);
    EXPECT_LT(flight->state_data.pass_route_destination.distance_to(spot), 1e-9);
}

// A pass back past his own body: he turns to where the ball goes, and it leaves from his feet
// on that side, so neither his body nor a keeper's hands turn it back toward his own goal.
TEST_F(PlayerCommandField, APassBehindThePasserLeavesFromHisFeetTheWayHeTurned) {
    struct Case {
        const char* name;
        PlayerRole role;
        bool to_receiver;  // else to a point
    };
    for (const Case& c : {Case{"outfielder to a point", PlayerRole::DEFENSE, false},
                          Case{"keeper to a point", PlayerRole::GOALIE, false},
                          Case{"to a receiver running back past him", PlayerRole::DEFENSE, true}}) {
        SCOPED_TRACE(c.name);
        PlayerField field;
        Player* passer = field.spawn("SPAIN", {700, 190}, c.role);
        Player* mate = field.spawn("SPAIN", {730, 240});
        passer->heading = {1, 0};  // facing his own goal
        field.carry(passer);
        // Two frames let the ball settle at his feet; the assertion below makes sure that the case
        // really begins on the wrong side.
        field.step(2);
        ASSERT_GT(field.ball->get_position().x, 700.0) << "the ball at his feet, goal side";
        engine::Dictionary context{{"target_position", Vector2{520, 200}}};
        if (c.to_receiver) {
            // From x 730 at 200 a second, the lead to about 570 amounts to 0.8 s of running. The
            // receiver starts behind the passer and is met in front of him.
            mate->set_velocity({-200, 0});  // led to about (570, 240)
            context = {{"target", mate}};
        }
        ASSERT_TRUE(passer->perform_command_action(command_of("pass"), context, false));
        EXPECT_EQ(passer->heading, Vector2(-1, 0));
        EXPECT_LT(field.ball->get_position().x, 700.0) << "it leaves from the side he faces";
        field.step();  // the flight's state is attached at the end of this frame
        double last_x = field.ball->get_position().x;
        // The x must fall in every frame, so a bounce off a body or a catch shows at once even if
        // the ball would later go the right way.
        for (int i = 0; i < 20; ++i) {
            field.step();
            EXPECT_LT(field.ball->get_position().x, last_x) << "never turned back, frame " << i;
            last_x = field.ball->get_position().x;
        }
    }
}

}  // namespace
}  // namespace game
