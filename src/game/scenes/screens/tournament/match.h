#pragma once
// Match: the record of one match between two countries. The match controller raises its
// score on each goal; the tournament keeps one per bracket slot and writes simulated goals
// into it. `winner` and `final_score` follow the goals through update_match_info().
//
// Shared by reference (std::shared_ptr): the record the match controller plays may be the
// very record of a bracket slot, so goals land in the bracket.

#include <cstdint>
#include <string>

namespace game {

class Match {
public:
    Match(std::string team_home, std::string team_away);

    bool is_tied() const { return goals_home == goals_away; }
    bool has_someone_scored() const { return goals_home > 0 || goals_away > 0; }
    bool has_country(const std::string& country) const {
        return country == country_home || country == country_away;
    }

    // "" for a country that does not play here.
    std::string get_opponent(const std::string& country) const;
    // 0 for a country that does not play here.
    int64_t get_goals_for(const std::string& country) const;
    int64_t get_goals_against(const std::string& country) const;
    // "FRANCE 2-1 SPAIN" from the given side; "<country> <final score>" for another country.
    std::string get_scoreline_for_country(const std::string& country) const;

    // The side that was not scored on gains the goal: a goal against the home country counts
    // for the away side, any other country for the home side.
    void increase_score(const std::string& country_scored_on);
    void update_match_info();

    std::string country_home;
    std::string country_away;
    int64_t goals_home = 0;
    int64_t goals_away = 0;
    // The larger and the smaller goal count, "2 - 1"; "" until the first update.
    std::string final_score;
    // "" while tied.
    std::string winner;
};

}  // namespace game
