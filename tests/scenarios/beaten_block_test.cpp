// A shot that beats a block or a free-kick wall flies on past the players who lost, in a seeded
// friendly: a blocker standing square in its path does not stop with his body the shot he has
// just lost to. Seen in play: a won shot bounced off the beaten blocker and was picked up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_resolver.h"
#include "game/utils/data_loader.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;

class BeatenBlock : public testing::SeededFriendly {
protected:
    void SetUp() override {
        SeededFriendly::SetUp();
        if (HasFatalFailure()) return;
        // The CPU decides for both sides, at once; the French keeper is out of play, so only
        // the blockers stand between the shot and the net.
        GameManager::instance()->player_setup[0].clear();
        for (Player* own : field->squad_home) own->set_control_scheme(ControlScheme::CPU);
        Player* keeper = keeper_of(field->squad_home);
        keeper->is_sent_off = true;
        keeper->set_global_position({770.0, 330.0});
    }

    // Stands every player but `keep` in a row far up the field, out of the way.
    void clear_the_field(const std::vector<Player*>& keep) {
        double y = 70.0;
        for (const auto* squad : {&field->squad_home, &field->squad_away}) {
            for (Player* player : *squad) {
                if (player->is_sent_off) continue;
                bool kept = false;
                for (const Player* k : keep) kept = kept || k == player;
                if (kept) continue;
                player->set_global_position({770.0, y});
                player->set_velocity({});
                y += 22.0;
            }
        }
    }
    // Nothing to win a block with.
    static void weaken(Player* player) {
        player->defense = player->head = player->speed = player->power = 1.0;
        player->spirit = 5.0;
    }
    // Plays on until a goal, a holder or four seconds.
    void play_out() {
        for (int frame = 0; frame < 240; ++frame) {
            game.step();
            if (!goals_against.empty() || ball->carrier.get() != nullptr) return;
        }
    }

    Vector2 centre() const { return field->goal_home->get_center_target_position(); }
};

// The blocker stands on the line of the shot, a little in front of the net.
TEST_F(BeatenBlock, AShotPastALostBlockGoesThroughTheBlockersPlace) {
    Player* blocker = field->squad_home[2];
    Player* shooter = field->squad_away[5];
    clear_the_field({blocker, shooter});
    weaken(blocker);
    const Vector2 from{200.0, centre().y + 20.0};
    const Vector2 aim = centre() + Vector2{0.0, 6.0};
    blocker->set_global_position(from.lerp(aim, 0.4));
    shooter->set_global_position(from - Vector2{8.0, 0.0});
    ball->carrier = nullptr;
    ball->set_global_position(from);
    ball->shoot((aim - from).normalized() * 260.0, shooter,
                DataLoader::instance()->get_command("shoot"), field->goal_home, aim);

    bool block_duel = false;
    bool attack_won = false;
    GameEvents::instance()->command_shot_block_resolved.connect(
        [&](Player*, const auto&, Ball*, const engine::Dictionary& result) {
            block_duel = true;
            attack_won = result.get(CommandResolver::KEY_WINNER_SIDE).as_string() ==
                         CommandResolver::SIDE_ATTACK;
        });
    play_out();
    ASSERT_TRUE(block_duel) << "the blocker met the shot";
    ASSERT_TRUE(attack_won) << "the shooter beat him";
    ASSERT_EQ(goals_against.size(), 1u) << "a shot that beat the block went in";
    EXPECT_EQ(goals_against.front(), "FRANCE");
}

// A free kick in front of the French goal; the wall loses its duel and stays where it stood,
// on the kick's line.
TEST_F(BeatenBlock, AFreeKickPastALostWallGoesThroughTheWall) {
    Player* taker = field->squad_away[5];
    Player* offender = field->squad_home[3];
    clear_the_field({taker});
    const Vector2 spot{190.0, centre().y + 10.0};
    taker->set_global_position(spot);
    mode->begin_free_kick(taker, offender, spot);
    step(2);
    std::vector<Player*> wall;
    for (const auto& member : field->free_kick_wall_defenders) {
        if (Player* player = member.get()) wall.push_back(player);
    }
    ASSERT_FALSE(wall.empty()) << "a wall stands";
    for (Player* member : wall) weaken(member);

    bool wall_duel = false;
    bool attack_won = false;
    GameEvents::instance()->command_free_kick_wall_block_resolved.connect(
        [&](Player*, const auto&, Ball*, const engine::Dictionary& result) {
            wall_duel = true;
            attack_won = result.get(CommandResolver::KEY_WINNER_SIDE).as_string() ==
                         CommandResolver::SIDE_ATTACK;
        });
    ASSERT_TRUE(mode->perform_attack_command(taker, DataLoader::instance()->get_command("shoot")));
    for (int frame = 0; frame < 240 && goals_against.empty(); ++frame) {
        game.step();
        const Player* holder = ball->carrier.get();
        if (holder != nullptr && holder != taker) break;
    }
    ASSERT_TRUE(wall_duel) << "the wall met the kick";
    ASSERT_TRUE(attack_won) << "the taker beat it";
    ASSERT_EQ(goals_against.size(), 1u) << "a kick that beat the wall went in";
}

}  // namespace
}  // namespace game
