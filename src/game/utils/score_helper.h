#pragma once
// ScoreHelper: the score, lead and result texts of a match record, with country ids as
// stored (not display names) and texts that are not localized.
//
// The operations take any match record with the fields of `Match` (countries, goals, winner,
// final score, is_tied), so the texts do not depend on where the record lives.

#include <concepts>
#include <cstdint>
#include <string>

namespace game {

template <class M>
concept MatchRecord = requires(const M& m) {
    { m.country_home } -> std::convertible_to<std::string>;
    { m.country_away } -> std::convertible_to<std::string>;
    { m.goals_home } -> std::convertible_to<int64_t>;
    { m.goals_away } -> std::convertible_to<int64_t>;
    { m.winner } -> std::convertible_to<std::string>;
    { m.final_score } -> std::convertible_to<std::string>;
    { m.is_tied() } -> std::convertible_to<bool>;
};

class ScoreHelper {
  public:
    // "home - away".
    template <MatchRecord M>
    static std::string get_score_text(const M& current_match) {
        return score_text(current_match.goals_home, current_match.goals_away);
    }

    // "TEAMS ARE TIED h - a" or "<winner> LEADS <final score>".
    template <MatchRecord M>
    static std::string get_current_score_info(const M& current_match) {
        if (current_match.is_tied())
            return tied_text(current_match.goals_home, current_match.goals_away);
        return lead_text(current_match.winner, current_match.final_score);
    }

    // "<winner> WINS <final score>".
    template <MatchRecord M>
    static std::string get_final_score_info(const M& current_match) {
        return win_text(current_match.winner, current_match.final_score);
    }

  private:
    static std::string score_text(int64_t goals_home, int64_t goals_away);
    static std::string tied_text(int64_t goals_home, int64_t goals_away);
    static std::string lead_text(const std::string& winner, const std::string& final_score);
    static std::string win_text(const std::string& winner, const std::string& final_score);
};

}  // namespace game
