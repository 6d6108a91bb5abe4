#pragma once
// Tournament: the World Cup in progress, an eight-team knock-out of quarter-finals,
// semi-finals and a final. Team selection draws it, the tournament screen shows it and starts
// the human's matches, the match screen reports the human's result back to it. Matches the
// human does not play are settled by a random result weighted by team strength. Shared by
// reference: one object serves the whole cup, and the human's pending Match is the record the
// match controller plays, so the played score lands in the bracket.
//
// The cup is meant for eight countries. With another count a stage can have an odd country
// out: that country goes through to the next stage without a match (a bye), so every cup
// still reaches its champion.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Match;

class Tournament {
public:
    enum class Stage { QUARTER_FINALS, SEMI_FINALS, FINAL, COMPLETE };

    static constexpr double CPU_MIN_WIN_CHANCE = 0.24;
    static constexpr double CPU_MAX_WIN_CHANCE = 0.76;
    static constexpr double CPU_STRENGTH_SPREAD = 160.0;
    static constexpr double CPU_WIN_CHANCE_JITTER = 0.08;
    // The strength of a country without a squad.
    static constexpr double DEFAULT_TEAM_STRENGTH = 80.0;
    static const std::vector<std::string> FIXED_COUNTRIES;

    // An empty country takes the human's from the match controller's player set-up.
    explicit Tournament(std::string context_player_country = "");

    // Settles the stage's other matches and moves on until the human's match waits to be
    // played or the cup is over.
    void prepare_current_stage();
    // The human is out: the rest of the cup is played out.
    void complete_after_player_elimination();
    // Settles every open match, the human's too, stage after stage to the end.
    void simulate_to_complete();

    // The human's match of the current stage; null when there is none.
    std::shared_ptr<Match> get_current_player_match() const;
    // "QF  FRANCE 2-1 SPAIN", one line per stage the champion played; empty without a champion.
    std::vector<std::string> get_champion_route_lines() const;
    double get_team_strength(const std::string& country) const;

    void create_bracket(Stage stage, const std::vector<std::string>& countries);
    void resolve_cpu_matches_for_stage(Stage stage);
    void resolve_unresolved_stage_matches(Stage stage);
    void resolve_match(const std::shared_ptr<Match>& match);
    static double get_cpu_home_win_chance(double home_strength, double away_strength);
    void apply_simulated_score(Match& match, bool home_wins) const;
    void advance_from_resolved_current_stage();
    // False for a stage without matches.
    bool are_stage_matches_resolved(Stage stage) const;
    std::vector<std::string> get_fixed_countries() const;
    static Stage get_next_stage(Stage stage);
    static const char* get_stage_label(Stage stage);

    bool is_complete() const { return current_stage == Stage::COMPLETE; }

    Stage current_stage = Stage::QUARTER_FINALS;
    std::map<Stage, std::vector<std::shared_ptr<Match>>> matches;
    // The country left without an opponent in a stage's draw, if any; it goes through.
    std::map<Stage, std::string> byes;
    std::string player_country;
    bool player_eliminated = false;
    std::string winner;

private:
    // Every match of the stage is settled, or it has none to play.
    bool can_close_stage(Stage stage) const;
};

}  // namespace game
