// A friendly from the match screen's start to its kick-off, in process with the real data.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "game/boot.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

constexpr double FRAME = 1.0 / 60.0;

TEST(FriendlyKickoff, TwelvePlayersLineUpWithTheHomeTakersOnTheCentreSpots) {
    // The clock is shared by the whole process, so it goes back to zero before this test builds
    // its own tree.
    engine::Clock::reset(0);
    engine::SceneTree tree;
    boot(tree);
    tree.step(FRAME);
    auto* root = dynamic_cast<SoccerGame*>(tree.get_root()->find_child("SoccerGame", false));
    ASSERT_NE(root, nullptr);
    // The first name becomes the home side: the checks below take FRANCE's players as home and
    // BRAZIL's as away.
    MatchBootstrap::configure_single_player_match("FRANCE", "BRAZIL");
    root->switch_screen(SoccerGame::ScreenType::IN_GAME);
    tree.step(FRAME);

    auto* field = dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
    ASSERT_NE(field, nullptr) << "the match screen holds the field";
    std::vector<Player*> players;
    // The field's children need not all be players, so the cast picks them out; the total must
    // then match the two squads, 6 + 6 = 12.
    for (engine::Node* child : field->get_children()) {
        if (auto* player = dynamic_cast<Player*>(child)) players.push_back(player);
    }
    ASSERT_EQ(players.size(), 12u);
    ASSERT_EQ(field->squad_home.size(), 6u);
    ASSERT_EQ(field->squad_away.size(), 6u);
    // The kick-off reset puts everyone on his spot at once: no one walks back.
    for (const Player* p : players) {
        const bool home = p->country == "FRANCE";
        // For a home player who is not a taker the two positions are equal, so this one check
        // covers the takers and the rest of their squad.
        EXPECT_EQ(p->get_position(), home ? p->kickoff_position : p->spawn_position)
            << p->fullname;
        EXPECT_EQ(p->current_state_id, Player::State::RESETING) << p->fullname;
        // Home players sit left of the centre spot, away players right of it.
        EXPECT_EQ(p->get_position().x < Player::FIELD_CENTER.x, home) << p->fullname;
    }
    int takers = 0;
    // Each comparison adds 0 or 1: of six home players, four start on their spawn position and two
    // are moved to the centre.
    for (const Player* p : field->squad_home) takers += p->kickoff_position != p->spawn_position;
    EXPECT_EQ(takers, 2);

    // The state is tested before each step, so the loop stops at the first kick-off frame or gives
    // up after 10 steps, a sixth of a second.
    for (int i = 0;
         i < 10 && !dynamic_cast<GameStateKickoff*>(GameManager::instance()->current_state.get());
         ++i) {
        tree.step(FRAME);
    }
    EXPECT_NE(dynamic_cast<GameStateKickoff*>(GameManager::instance()->current_state.get()),
              nullptr)
        << "the field reports ready and the match reaches its kick-off";
    // Checked again after those steps: nobody may have drifted off his spot while the match was
    // getting ready.
    for (const Player* p : field->squad_home) {
        EXPECT_EQ(p->get_position(), p->kickoff_position) << p->fullname;
    }
    for (const Player* p : field->squad_away) {
        EXPECT_EQ(p->get_position(), p->spawn_position) << p->fullname;
    }
}

}  // namespace
}  // namespace game
