/*
 * Places a ball in or near a goal and checks whether a goal is given, to whom it is credited and
 * what happens to the ball. Most scoring tests call the goal's scoring-area handler themselves,
 * while one leaves the award to the field's own check in a frame. GoalsHeard listens to the match
 * events and must be connected before the ball goes in, since it records signals as they are sent.
 * A goal needs live play and ends it, so the table test builds a new field for each case.
 */
#include "game/scenes/goal/goal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/screens/world/match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::MatchField;
using State = GameManager::State;

// Records the goal events for later checks. Its handlers capture this, so it must not be copied or
// moved once connected.
struct GoalsHeard {
    explicit GoalsHeard(GameEvents* events) {
        events->goal_scored.connect([this](const std::string& scored_on, const std::string& scoring,
                                           Player* scorer, const GameEvents::CommandPtr& command) {
            goals.push_back({scored_on, scoring, scorer, command != nullptr});
        });
        events->team_scored.connect([this](const std::string& c) { team_scored.push_back(c); });
        events->command_shot_attempt_resolved.connect([this](Player*, const GameEvents::CommandPtr&,
                                                             Ball*, const std::string& outcome,
                                                             const engine::Dictionary& detail) {
            // Joins the outcome, the side scored on and the scoring side into one text, so a goal
            // by Spain against France reads "goal FRANCE/SPAIN".
            shot_outcomes.push_back(outcome + " " +
                                    detail.get(Goal::KEY_COUNTRY_SCORED_ON).to_string() + "/" +
                                    detail.get(Goal::KEY_SCORING_COUNTRY).to_string());
        });
    }
    struct Heard {
        std::string scored_on;
        std::string scoring;
        Player* scorer;
        bool has_command;
    };
    std::vector<Heard> goals;
    std::vector<std::string> team_scored;
    std::vector<std::string> shot_outcomes;
};

TEST(GoalScoring, ABallPastTheLineInsideTheMouthScoresInLivePlayOnly) {
    // The home goal's line is x 44 and its outer targets lie at y 162 and 218.
    struct Case {
        std::string name;
        State state;
        bool away_goal;
        Vector2 ball_at;
        bool scores;
    } cases[] = {
        {"five past the line", State::IN_PLAY, false, {39, 190}, true},
        {"not yet five past", State::IN_PLAY, false, {39.5, 190}, false},
        {"at the mouth's margin", State::IN_PLAY, false, {30, 154}, true},
        {"beyond the margin above", State::IN_PLAY, false, {30, 153.9}, false},
        {"beyond the margin below", State::IN_PLAY, false, {30, 226.1}, false},
        {"the away goal", State::IN_PLAY, true, {811, 200}, true},
        {"golden goal", State::OVERTIME, false, {30, 190}, true},
        {"kick-off", State::KICKOFF, false, {30, 190}, false},
        {"celebrating the last one", State::SCORED, false, {30, 190}, false},
    };
    // The cases sit on both sides of each limit. The ball must reach x 39, five past the line at
    // 44. The mouth allows 8 beyond its outer targets: 162 - 8 = 154 scores and 153.9 does not,
    // and 218 + 8 = 226 leaves 226.1 outside.
    for (const auto& c : cases) {
        MatchField field;
        GoalsHeard heard(field.services.events);
        // Plenty of time on the clock keeps the step below from ending the match and changing the
        // state under test.
        field.services.manager->time_left = 1000.0;
        field.services.manager->switch_state(c.state);
        field.step();
        Goal* goal = c.away_goal ? field.container->goal_away : field.container->goal_home;
        // The ball is placed after the step and no other step follows, so the field's own check
        // cannot award the goal before the direct call does.
        field.ball->set_position(c.ball_at);
        // The ball needs some speed here, or the check that a goal freezes it would prove nothing.
        field.ball->velocity = {-80, 0};
        goal->on_ball_enter_scoring_area(field.ball);
        if (!c.scores) {
            EXPECT_TRUE(heard.goals.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(heard.goals.size(), 1u) << c.name;
        const std::string defender = c.away_goal ? "SPAIN" : "FRANCE";
        const std::string scorer = c.away_goal ? "FRANCE" : "SPAIN";
        EXPECT_EQ(heard.goals[0].scored_on, defender) << c.name;
        EXPECT_EQ(heard.goals[0].scoring, scorer) << c.name;
        // A ball with no shot scores with no scorer and no shot outcome.
        EXPECT_EQ(heard.goals[0].scorer, nullptr) << c.name;
        EXPECT_TRUE(heard.shot_outcomes.empty()) << c.name;
        EXPECT_EQ(heard.team_scored, std::vector<std::string>{defender}) << c.name;
        EXPECT_EQ(field.ball->velocity, Vector2()) << c.name << ": the ball freezes";
        // Live play is over at once: a second call in the same frame awards nothing.
        goal->on_ball_enter_scoring_area(field.ball);
        EXPECT_EQ(heard.goals.size(), 1u) << c.name;
    }
}

TEST(GoalScoring, AShotIsCreditedToItsShooterAndItsOutcomeAnnounced) {
    MatchField field;
    GoalsHeard heard(field.services.events);
    field.start_live_play();
    // The shot makes away[5] the shooter, which the goal later credits. It carries no command, yet
    // its outcome is still announced.
    field.ball->shoot({-300, 0}, field.away[5], nullptr, field.container->goal_home);
    // Moving the ball by hand skips its flight while the shot stays attached to it.
    field.ball->set_position({30, 190});
    field.container->goal_home->on_ball_enter_scoring_area(field.ball);
    ASSERT_EQ(heard.goals.size(), 1u);
    EXPECT_EQ(heard.goals[0].scorer, field.away[5]);
    EXPECT_EQ(heard.shot_outcomes, std::vector<std::string>{"goal FRANCE/SPAIN"});
}

TEST(GoalScoring, TheFieldAwardsABallCarriedIntoTheGoalInItsNextLiveFrame) {
    MatchField field;
    GoalsHeard heard(field.services.events);
    field.start_live_play();
    // Resting in the net with no shot: only the field's per-frame check can award it.
    field.ball->set_position({20, 190});
    field.step();
    ASSERT_EQ(heard.goals.size(), 1u);
    EXPECT_EQ(heard.goals[0].scoring, "SPAIN");
}

TEST(GoalScoring, TheBackOfTheNetStopsTheBall) {
    MatchField field;
    field.ball->set_position({30, 190});
    field.ball->velocity = {-240, 0};
    // At 240 a second a free ball covers 4 in each frame and would be at x 14 after four. Staying
    // beyond 20 with no speed left shows that the net stopped it.
    field.step(4);
    EXPECT_EQ(field.ball->velocity, Vector2());
    EXPECT_GT(field.ball->get_position().x, 20.0);
}

TEST(GoalScoring, TheScoringCountryIsTheDefendersOpponent) {
    // The match field is needed although the goals below are not part of it: its current match
    // supplies the two countries to choose between.
    MatchField field;
    struct Case {
        std::string defender;
        std::string expected;
    } cases[] = {{"FRANCE", "SPAIN"}, {"SPAIN", "FRANCE"}, {"", ""}, {"BRAZIL", ""}};
    for (const auto& c : cases) {
        // A defender that is empty or not in the match has no opponent, so the scoring country
        // comes back empty.
        Goal goal;
        goal.initialize(c.defender);
        EXPECT_EQ(goal.get_scoring_country(), c.expected) << c.defender;
    }
}

}  // namespace
}  // namespace game
