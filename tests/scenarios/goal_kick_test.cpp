// Goal kicks in a seeded friendly: the ball is sent out beside a goal, the keeper takes the
// goal kick, and the ball must go up the field (to the chosen receiver or point), not back
// into his own net.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/decision_session.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;
using testing::SeededFriendly;

// How long after the kick a ball in the kicker's own net still counts as his own goal.
constexpr int WATCH_FRAMES = 150;
// A third of a second of flight: the kick's direction shows before anyone can touch the ball.
constexpr int FLIGHT_FRAMES = 20;

class GoalKick : public SeededFriendly {
protected:
    // From the kick on: the ball flies up the field, and no goal against the kicker's side
    // follows within 2.5 s.
    void expect_kick_up_the_field(Player* keeper, Goal* own_goal) {
        ASSERT_GT(step_until([&] { return !mode->is_goal_kick_pending_for(keeper); }, 600), 0)
            << "the goal kick is taken";
        const double spot_x = ball->get_position().x;
        const double up = own_goal == field->goal_home ? 1.0 : -1.0;
        step(FLIGHT_FRAMES);
        EXPECT_GT((ball->get_position().x - spot_x) * up, 40.0) << "the ball goes up the field";
        step(WATCH_FRAMES - FLIGHT_FRAMES);
        EXPECT_TRUE(goals_against.empty()) << "the ball ended in " << goals_against.front()
                                           << "'s net within 2.5 s of the goal kick";
    }
};

TEST_F(GoalKick, TheCpuKeeperFacingHisGoalKicksUpTheField) {
    Player* keeper = keeper_of(field->squad_away);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        send_ball_out_beside(field->goal_away, keeper, field->squad_home.front()->country));
    keeper->heading = {1, 0};  // he watched the ball go out: he faces his own goal
    expect_kick_up_the_field(keeper, field->goal_away);
}

TEST_F(GoalKick, TheHumanKeepersPassGoesToTheReceiverHeChose) {
    Player* keeper = keeper_of(field->squad_home);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        send_ball_out_beside(field->goal_home, keeper, field->squad_away.front()->country));
    keeper->heading = {-1, 0};
    ASSERT_NE(keeper->control_scheme, ControlScheme::CPU) << "the human takes his goal kick";

    tap("p1_shoot");  // the restart menu
    ASSERT_TRUE(mode->is_active);
    tap("p1_shoot");  // its first card, the pass, plays out and the targets follow
    const auto session = mode->get_active_decision_session();
    ASSERT_TRUE(session);
    ASSERT_GT(
        step_until([&] { return session->phase == DecisionSession::PHASE_RESTART_TARGET; }, 120),
        0);
    // The receiver furthest up the field.
    int pick = -1;
    Player* receiver = nullptr;
    for (int i = 0; i < static_cast<int>(session->target_options.size()); ++i) {
        const auto option = session->target_options[i].as_resource<CommandTargetOption>();
        Player* mate = option ? option->target_player.get() : nullptr;
        if (mate != nullptr &&
            (receiver == nullptr || mate->get_position().x > receiver->get_position().x)) {
            receiver = mate;
            pick = i;
        }
    }
    ASSERT_NE(receiver, nullptr);
    Vector2 route_end;
    GameEvents::instance()->command_pass_route_started.connect(
        [&route_end](Ball*, const std::string&, Player*, const auto&, Vector2 destination, double,
                     double) { route_end = destination; });
    for (int i = 0; i < pick; ++i) tap("p1_right");
    const Vector2 toward = (receiver->get_position() - keeper->get_position()).normalized();
    tap("p1_shoot");
    ASSERT_GT(step_until([&] { return !mode->is_active; }, 120), 0) << "the menu closes";
    const Vector2 flight = (route_end - keeper->get_position()).normalized();
    EXPECT_GT(flight.dot(toward), std::cos(0.35)) << "the pass heads for the chosen receiver";
    expect_kick_up_the_field(keeper, field->goal_home);
}

}  // namespace
}  // namespace game
