/*
 * Keeps the goals of two sides and derives the winner and the printed score from them. Those two
 * are stored, not computed on reading, so code that writes the goal fields directly must call
 * update_match_info() afterwards, as increase_score() does itself.
 */
#include "game/scenes/screens/tournament/match.h"

#include <algorithm>

#include "engine/core/text_format.h"

namespace game {

Match::Match(std::string team_home, std::string team_away)
    : country_home(std::move(team_home)), country_away(std::move(team_away)) {}

std::string Match::get_opponent(const std::string& country) const {
    if (country == country_home) return country_away;
    if (country == country_away) return country_home;
    return "";
}

int64_t Match::get_goals_for(const std::string& country) const {
    if (country == country_home) return goals_home;
    if (country == country_away) return goals_away;
    return 0;
}

int64_t Match::get_goals_against(const std::string& country) const {
    if (country == country_home) return goals_away;
    if (country == country_away) return goals_home;
    return 0;
}

std::string Match::get_scoreline_for_country(const std::string& country) const {
    if (!has_country(country)) return engine::format_text("%s %s", {country, final_score});
    return engine::format_text("%s %d-%d %s", {country, get_goals_for(country),
                                               get_goals_against(country), get_opponent(country)});
}

void Match::increase_score(const std::string& country_scored_on) {
    if (country_scored_on == country_home) {
        ++goals_away;
    } else {
        ++goals_home;
    }
    update_match_info();
}

void Match::update_match_info() {
    if (is_tied()) {
        winner = "";
    } else {
        winner = goals_home > goals_away ? country_home : country_away;
    }
    // The larger count comes first whichever side it belongs to: 1 home and 3 away goals give "3 -
    // 1". The text alone does not tell who won; read it together with winner, or use
    // get_scoreline_for_country() for an ordered view.
    final_score = engine::format_text(
        "%d - %d", {std::max(goals_home, goals_away), std::min(goals_home, goals_away)});
}

}  // namespace game
