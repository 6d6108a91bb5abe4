/*
 * Runs whole cups without a screen: the draw, the settling of CPU matches, the climb from stage to
 * stage and the end by title or by defeat. Tests that need teams call use_data first, which puts
 * the DataLoader and the GameManager into the fixture's tree. They then alternate between
 * prepare_current_stage, which settles CPU matches and moves the stage on, and play_player_match,
 * which gives the human's pending match a result. Randomness comes from a generator that is seeded
 * before each test.
 */
#include "game/scenes/screens/tournament/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using Stage = Tournament::Stage;

// The shipped data (the eight cup countries), or a fixture folder.
class TournamentTest : public ::testing::Test {
protected:
    // The draw and the simulated scores are random, so a fixed seed makes each run repeat the same
    // ones.
    void SetUp() override { engine::Random::global().set_seed(11); }
    void use_data(const std::string& fixture_dir = "") {
        engine::Node* root = tree.get_root();
        if (fixture_dir.empty()) {
            root->make_child<DataLoader>();
        } else {
            root->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + fixture_dir);
        }
        root->make_child<GameManager>();
    }
    // Lists the countries in slot order: quarter-final i fills slots 2i and 2i + 1, home side
    // first.
    static std::vector<std::string> draw_of(const Tournament& cup) {
        std::vector<std::string> countries;
        for (const auto& match : cup.matches.at(Stage::QUARTER_FINALS)) {
            countries.push_back(match->country_home);
            countries.push_back(match->country_away);
        }
        return countries;
    }
    // The human's pending match, played to a result.
    static void play_player_match(Tournament& cup, bool player_wins) {
        std::shared_ptr<Match> match = cup.get_current_player_match();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(match->winner.empty());
        const bool home = match->country_home == cup.player_country;
        // The human gets 2 goals for a win and 1 for a defeat on either side of the pitch. Away
        // and winning gives false == true, so home gets 1 and away 2.
        match->goals_home = home == player_wins ? 2 : 1;
        match->goals_away = home == player_wins ? 1 : 2;
        match->update_match_info();
    }
    static bool all_resolved(const Tournament& cup) {
        for (Stage stage : {Stage::QUARTER_FINALS, Stage::SEMI_FINALS, Stage::FINAL}) {
            const auto& matches = cup.matches.at(stage);
            // A stage without matches counts as unresolved, so a cup that stopped early cannot
            // pass for one played to the end.
            if (matches.empty()) return false;
            for (const auto& match : matches) {
                if (match->winner.empty()) return false;
            }
        }
        return true;
    }

    // Owns the nodes made by use_data. The test framework builds a new fixture for each test, so
    // loader and manager start afresh every time.
    engine::SceneTree tree;
};

TEST_F(TournamentTest, DrawsTheEightCountriesWithTheHumansTeamInIt) {
    use_data();
    std::set<size_t> slots_of_france;
    for (int i = 0; i < 20; ++i) {
        Tournament cup("FRANCE");
        std::vector<std::string> draw = draw_of(cup);
        ASSERT_EQ(draw.size(), 8u);
        // Sorted copies compare equal only if the draw holds the same eight countries once each,
        // in whatever order.
        auto sorted = draw;
        std::sort(sorted.begin(), sorted.end());
        auto fixed = Tournament::FIXED_COUNTRIES;
        std::sort(fixed.begin(), fixed.end());
        EXPECT_EQ(sorted, fixed);
        // Stores the slot index from 0 to 7. Over twenty draws more than two different slots must
        // turn up, which a fixed seat could not produce.
        slots_of_france.insert(std::find(draw.begin(), draw.end(), "FRANCE") - draw.begin());
    }
    EXPECT_GT(slots_of_france.size(), 2u) << "the human's slot is drawn at random";

    // A team outside the eight takes the last slot and pushes one of them out.
    Tournament outsider("ATLANTIS");
    std::vector<std::string> draw = draw_of(outsider);
    EXPECT_EQ(draw.back(), "ATLANTIS");
    EXPECT_EQ(std::set<std::string>(draw.begin(), draw.end()).size(), 8u);

    // Without a country the human's team comes from the player set-up.
    GameManager::instance()->player_setup = {"SPAIN", ""};
    EXPECT_EQ(Tournament().player_country, "SPAIN");
}

TEST_F(TournamentTest, HomeWinChanceFollowsTheStrengthGapWithinItsBounds) {
    struct Case {
        double home, away, low, high;
    };
    // Equal strengths leave a spread of 0.08 on either side of an even 0.5. A gap of 100 gives
    // exactly 0.76 to the stronger side, or 0.24 when that side is away, and low equals high
    // there, so no spread is allowed.
    const Case cases[] = {
        {120, 120, 0.42, 0.58},
        {220, 120, 0.76, 0.76},
        {120, 220, 0.24, 0.24},
    };
    for (const Case& c : cases) {
        // The chance may differ from call to call for equal teams, so one sample would prove
        // little about the bounds.
        for (int i = 0; i < 50; ++i) {
            const double chance = Tournament::get_cpu_home_win_chance(c.home, c.away);
            EXPECT_GE(chance, c.low - 1e-9) << c.home << " v " << c.away;
            EXPECT_LE(chance, c.high + 1e-9) << c.home << " v " << c.away;
        }
    }
}

TEST_F(TournamentTest, SettledMatchesAlwaysHaveAWinnerAndAPlausibleScore) {
    use_data();
    Tournament cup("");
    // A team that the data doesn't know gets the default strength instead of failing.
    EXPECT_DOUBLE_EQ(cup.get_team_strength("ATLANTIS"), Tournament::DEFAULT_TEAM_STRENGTH);
    EXPECT_GT(cup.get_team_strength("BRAZIL"), 0.0);
    for (int i = 0; i < 300; ++i) {
        auto match = std::make_shared<Match>("BRAZIL", "NORWAY");
        cup.resolve_match(match);
        ASSERT_FALSE(match->winner.empty());
        const int64_t winner_goals = match->get_goals_for(match->winner);
        const int64_t loser_goals = match->get_goals_against(match->winner);
        // The loser has 0 to 2 goals and the winner at least one more, up to 5, so a settled match
        // can never be a draw.
        EXPECT_LE(loser_goals, 2);
        EXPECT_GT(winner_goals, loser_goals);
        EXPECT_LE(winner_goals, 5);
        // A settled match stays as it is.
        const std::string score = match->final_score;
        // Settling again must not roll a new score, because a stage can be prepared while some of
        // its matches are already decided.
        cup.resolve_match(match);
        EXPECT_EQ(match->final_score, score);
    }
}

TEST_F(TournamentTest, HumanWinsCarryTheCupStageByStageToTheHumansTitle) {
    use_data();
    Tournament cup("FRANCE");
    cup.prepare_current_stage();
    EXPECT_EQ(cup.current_stage, Stage::QUARTER_FINALS);
    for (const auto& match : cup.matches.at(Stage::QUARTER_FINALS)) {
        // Both sides of the comparison must agree: the human's match has no winner yet, and every
        // other one has.
        EXPECT_EQ(match->winner.empty(), match->has_country("FRANCE"));
    }
    // The route belongs to a champion, so it stays empty while the cup is open.
    EXPECT_TRUE(cup.get_champion_route_lines().empty());

    play_player_match(cup, true);
    cup.prepare_current_stage();
    ASSERT_EQ(cup.current_stage, Stage::SEMI_FINALS);
    const auto& semis = cup.matches.at(Stage::SEMI_FINALS);
    ASSERT_EQ(semis.size(), 2u);
    for (const auto& match : semis) {
        EXPECT_EQ(match->winner.empty(), match->has_country("FRANCE"));
    }
    // Semi-final i is played by the winners of quarter-finals 2i and 2i+1, the first at home.
    const auto& quarters = cup.matches.at(Stage::QUARTER_FINALS);
    EXPECT_EQ(semis[1]->country_home, quarters[2]->winner);
    EXPECT_EQ(semis[1]->country_away, quarters[3]->winner);

    play_player_match(cup, true);
    cup.prepare_current_stage();
    ASSERT_EQ(cup.current_stage, Stage::FINAL);
    play_player_match(cup, true);
    cup.prepare_current_stage();

    EXPECT_EQ(cup.current_stage, Stage::COMPLETE);
    EXPECT_EQ(cup.winner, "FRANCE");
    EXPECT_FALSE(cup.player_eliminated);
    // Once the cup is complete no match is left for the human, and callers must expect null.
    EXPECT_EQ(cup.get_current_player_match(), nullptr);
    const auto lines = cup.get_champion_route_lines();
    ASSERT_EQ(lines.size(), 3u);
    // The champion is named first with his own goals first, whichever side he played on. The
    // helper always gives the human 2 goals to 1, hence the fixed text up to the opponent's name.
    EXPECT_EQ(lines[0].rfind("QF  FRANCE 2-1 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("SF  FRANCE 2-1 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("FINAL  FRANCE 2-1 ", 0), 0u) << lines[2];
}

TEST_F(TournamentTest, AHumanDefeatPlaysTheRestOfTheCupOut) {
    use_data();
    Tournament cup("FRANCE");
    cup.prepare_current_stage();
    play_player_match(cup, false);
    // Fetched before the cup is completed, since no match is current afterwards. The shared
    // pointer keeps it at hand for the score check below.
    const std::shared_ptr<Match> lost = cup.get_current_player_match();
    cup.complete_after_player_elimination();

    EXPECT_EQ(cup.current_stage, Stage::COMPLETE);
    EXPECT_TRUE(cup.player_eliminated);
    EXPECT_FALSE(cup.winner.empty());
    EXPECT_NE(cup.winner, "FRANCE");
    EXPECT_TRUE(all_resolved(cup));
    EXPECT_EQ(lost->get_goals_for("FRANCE"), 1) << "the played score stays";
    EXPECT_EQ(cup.get_champion_route_lines().size(), 3u);

    // The defeat also ends the cup when it is only noticed while preparing.
    Tournament noticed("FRANCE");
    // The draw already exists after construction, so the match can be lost before anything is
    // prepared, and the next call has to notice it.
    play_player_match(noticed, false);
    noticed.prepare_current_stage();
    EXPECT_TRUE(noticed.player_eliminated);
    EXPECT_EQ(noticed.current_stage, Stage::COMPLETE);
    noticed.prepare_current_stage();  // nothing left to do
    EXPECT_EQ(noticed.current_stage, Stage::COMPLETE);
}

TEST_F(TournamentTest, ACupOfAnotherSizeStillFindsItsChampion) {
    // Two countries in the data: the cup falls back to them and plays one match.
    use_data("/actors_container");
    // With the set-up empty as well, no country is left for the human, and a single call can
    // settle the whole cup.
    GameManager::instance()->player_setup = {"", ""};
    Tournament pair("");
    ASSERT_EQ(draw_of(pair).size(), 2u);
    pair.prepare_current_stage();
    EXPECT_EQ(pair.current_stage, Stage::COMPLETE);
    EXPECT_TRUE(pair.winner == "FRANCE" || pair.winner == "SPAIN");

    Tournament human("SPAIN");
    human.prepare_current_stage();
    play_player_match(human, true);
    human.prepare_current_stage();
    EXPECT_EQ(human.current_stage, Stage::COMPLETE);
    EXPECT_EQ(human.winner, "SPAIN");

    // Odd and empty draws: the country left over goes through without a match.
    struct Case {
        std::vector<std::string> countries;
        bool has_champion;
    };
    // Five countries shrink to three, two and then one, which just fits the three stages. Three
    // shrink to two and one.
    const Case cases[] = {
        {{"A", "B", "C"}, true},
        {{"A", "B", "C", "D", "E"}, true},
        {{"A"}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        Tournament cup("");
        // Puts the case's own countries into the first stage in place of those drawn by the
        // constructor.
        cup.create_bracket(Stage::QUARTER_FINALS, c.countries);
        cup.simulate_to_complete();
        EXPECT_EQ(cup.current_stage, Stage::COMPLETE) << c.countries.size();
        // Even an empty draw must reach COMPLETE, only without a champion, so the simulation
        // cannot loop for ever.
        EXPECT_EQ(!cup.winner.empty(), c.has_champion) << c.countries.size();
        if (c.countries.size() == 1) {
            EXPECT_EQ(cup.winner, "A");
        }
    }
}

}  // namespace
}  // namespace game
