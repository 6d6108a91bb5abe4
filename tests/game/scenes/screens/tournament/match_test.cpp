/*
 * Checks how a Match turns its two goal counters into a winner name and a score text, through
 * increase_score and through counters written by hand followed by update_match_info. Each test
 * builds its own match, so no state passes between them.
 */
#include "game/scenes/screens/tournament/match.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Match, FreshMatchIsTiedWithoutWinnerOrScore) {
    Match match("FRANCE", "SPAIN");
    EXPECT_TRUE(match.is_tied());
    EXPECT_FALSE(match.has_someone_scored());
    EXPECT_EQ(match.winner, "");
    EXPECT_EQ(match.final_score, "");
}

TEST(Match, GoalsCountForTheSideThatWasNotScoredOn) {
    Match match("FRANCE", "SPAIN");
    // The argument names the side that conceded, so SPAIN here raises goals_home for FRANCE.
    match.increase_score("SPAIN");
    EXPECT_EQ(match.goals_home, 1);
    EXPECT_EQ(match.winner, "FRANCE");
    EXPECT_EQ(match.final_score, "1 - 0");

    // The equaliser has to clear the winner again, not keep the earlier leader.
    match.increase_score("FRANCE");
    EXPECT_EQ(match.goals_away, 1);
    EXPECT_TRUE(match.is_tied());
    EXPECT_EQ(match.winner, "");
    EXPECT_EQ(match.final_score, "1 - 1");
}

TEST(Match, FinalScoreLeadsWithTheLargerCountWhicheverSideWon) {
    Match match("FRANCE", "SPAIN");
    match.goals_home = 1;
    match.goals_away = 3;
    match.update_match_info();
    EXPECT_EQ(match.final_score, "3 - 1");
    EXPECT_EQ(match.winner, "SPAIN");
    EXPECT_EQ(match.get_scoreline_for_country("FRANCE"), "FRANCE 1-3 SPAIN");
    EXPECT_EQ(match.get_scoreline_for_country("SPAIN"), "SPAIN 3-1 FRANCE");
    EXPECT_EQ(match.get_goals_for("SPAIN"), 3);
    EXPECT_EQ(match.get_goals_against("SPAIN"), 1);
    EXPECT_EQ(match.get_opponent("FRANCE"), "SPAIN");
}

TEST(Match, CountryNotInTheMatch) {
    Match match("FRANCE", "SPAIN");
    match.increase_score("FRANCE");
    EXPECT_FALSE(match.has_country("BRAZIL"));
    EXPECT_EQ(match.get_opponent("BRAZIL"), "");
    EXPECT_EQ(match.get_goals_for("BRAZIL"), 0);
    EXPECT_EQ(match.get_goals_against("BRAZIL"), 0);
    // For a stranger the scoreline falls back to the given name plus final_score, which is 1 - 0
    // because SPAIN scored once.
    EXPECT_EQ(match.get_scoreline_for_country("BRAZIL"), "BRAZIL 1 - 0");
}

}  // namespace
}  // namespace game
