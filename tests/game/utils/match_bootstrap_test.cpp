/*
 * Checks that the bootstrap functions create a match, store it as the manager's current one and
 * fill the player slots that decide between single-player and CPU-only play. Each test gets its
 * own tree and manager, and reads the outcome from that manager.
 */
#include "game/utils/match_bootstrap.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"

namespace game {
namespace {

class MatchBootstrapTest : public ::testing::Test {
protected:
    // The functions under test take no manager argument, so one has to be in the tree before they
    // are called.
    void SetUp() override { manager = tree.get_root()->make_child<GameManager>(); }

    engine::SceneTree tree;
    // Points into `tree`, so it is valid only while the tree holds the node.
    GameManager* manager = nullptr;
};

TEST_F(MatchBootstrapTest, SinglePlayerMatchPutsTheHumanAtHome) {
    auto match = MatchBootstrap::configure_single_player_match("ENGLAND", "ARGENTINA");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(manager->current_match, match);
    EXPECT_EQ(match->country_home, "ENGLAND");
    EXPECT_EQ(match->country_away, "ARGENTINA");
    EXPECT_EQ(manager->player_setup[0], "ENGLAND");
    EXPECT_EQ(manager->player_setup[1], "");
    EXPECT_TRUE(manager->is_single_player());
}

TEST_F(MatchBootstrapTest, EachMatchIsAFreshRecord) {
    auto first = MatchBootstrap::configure_single_player_match("ENGLAND", "ARGENTINA");
    // Gives the first match a goal, so a reused record would show up as a score in the second.
    first->increase_score("ARGENTINA");
    auto second = MatchBootstrap::configure_cpu_match("BRAZIL", "SPAIN");
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->current_match, second);
    EXPECT_FALSE(second->has_someone_scored());
    EXPECT_TRUE(manager->is_cpu_only());
}

TEST_F(MatchBootstrapTest, SecondSlotStaysEmpty) {
    MatchBootstrap::configure_player_setup("FRANCE", "SPAIN");
    EXPECT_EQ(manager->player_setup[0], "FRANCE");
    // The second country is passed in but must not land in the second slot.
    EXPECT_EQ(manager->player_setup[1], "");
}

}  // namespace
}  // namespace game
