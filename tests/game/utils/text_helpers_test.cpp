/*
 * Checks the display texts for the match clock and the score, each from a table of inputs and
 * expected strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/utils/score_helper.h"
#include "game/utils/time_helper.h"

namespace game {
namespace {

TEST(TimeHelper, ClockTextShowsWholeMinutesAndSecondsOrOvertime) {
    struct Case {
        double time_left;
        const char* text;
    };
    // Seconds are cut, not rounded: 59.9 shows 59, and 659.99 is 10 minutes and 59 seconds.
    // Overtime begins strictly below zero, so -0.0 still shows the clock. Minutes may grow past
    // two digits: 6000 / 60 = 100.
    const Case cases[] = {
        {180.0, "03 : 00"}, {59.9, "00 : 59"}, {0.0, "00 : 00"},    {-0.01, "OVERTIME!"},
        {61.5, "01 : 01"},  {-0.0, "00 : 00"}, {659.99, "10 : 59"}, {6000.0, "100 : 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeHelper::get_time_text(c.time_left), c.text) << c.time_left;
}

// The record's winner and final score come filled as the match keeps them.
struct MatchStandIn {
    // The cases below fill these members by position, so reordering them would shift the values.
    // The helpers accept this local type because it has the members they read.
    std::string country_home;
    std::string country_away;
    int goals_home = 0;
    int goals_away = 0;
    std::string winner;
    std::string final_score;
    bool is_tied() const { return goals_home == goals_away; }
};

TEST(ScoreHelper, ScoreLeadAndResultTexts) {
    struct Case {
        MatchStandIn match;
        const char* score;
        const char* current;
        // Null marks a tie, which has no winner to name; the final text isn't asked for then.
        const char* result;
    };
    const Case cases[] = {
        {{"FRANCE", "SPAIN", 2, 1, "FRANCE", "2 - 1"},
         "2 - 1",
         "FRANCE LEADS 2 - 1",
         "FRANCE WINS 2 - 1"},
        // The score keeps home first; the lead text names the away side with the larger count
        // first.
        {{"FRANCE", "SPAIN", 1, 2, "SPAIN", "2 - 1"},
         "1 - 2",
         "SPAIN LEADS 2 - 1",
         "SPAIN WINS 2 - 1"},
        {{"FRANCE", "SPAIN", 1, 1, "", "1 - 1"}, "1 - 1", "TEAMS ARE TIED 1 - 1", nullptr},
        {{"FRANCE", "SPAIN", 0, 0, "", ""}, "0 - 0", "TEAMS ARE TIED 0 - 0", nullptr},
    };
    for (const Case& c : cases) {
        // Names the failing case by its score, since the checks in the loop share the same lines.
        SCOPED_TRACE(c.score);
        EXPECT_EQ(ScoreHelper::get_score_text(c.match), c.score);
        EXPECT_EQ(ScoreHelper::get_current_score_info(c.match), c.current);
        if (c.result != nullptr) {
            EXPECT_EQ(ScoreHelper::get_final_score_info(c.match), c.result);
        }
    }
}

}  // namespace
}  // namespace game
