// Nothing plays after the final whistle, in a seeded friendly: a pass still on its way when the
// clock runs out is not received, and no one takes the ball (seen in play: `pass_received`
// in the event log after `game_over`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using testing::SeededFriendly;

class PassAtTheWhistle : public SeededFriendly {};

TEST_F(PassAtTheWhistle, IsReceivedByNobody) {
    Player* passer = field->squad_home[3];
    Player* receiver = field->squad_home[5];
    ASSERT_GT(passer->get_global_position().distance_to(receiver->get_global_position()), 60.0);
    bool over = false;
    std::vector<std::string> after_whistle;
    GameEvents* events = GameEvents::instance();
    events->game_over.connect([&](const std::string&) { over = true; });
    events->command_pass_route_received.connect([&](Player* player, Ball*, const auto&) {
        if (over) after_whistle.push_back("received by " + player->fullname);
    });
    events->ball_possessed.connect([&](Player* player) {
        if (over) after_whistle.push_back("taken by " + player->fullname);
    });

    // Off his foot, clear of his body.
    const auto from = passer->get_global_position();
    ball->carrier = nullptr;
    ball->set_global_position(from + from.direction_to(receiver->get_global_position()) * 12.0);
    ball->pass_to(receiver->get_global_position(), Ball::DURATION_PASS_LOCK, passer->country,
                  receiver, 1.0, 0.0, -1.0, nullptr, passer);
    // Full time in the coming frame, France a goal up, the pass on its way.
    GameManager* manager = GameManager::instance();
    manager->increase_score(field->squad_away.front()->country);
    manager->time_left = 0.5 / 60.0;
    // Two seconds, while the game-over screen still stands.
    step(120);

    ASSERT_TRUE(over) << "the match ends";
    EXPECT_TRUE(after_whistle.empty()) << after_whistle.front() << " after the whistle";
}

}  // namespace
}  // namespace game
