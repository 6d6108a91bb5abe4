#pragma once
// Tournament: the World Cup in progress, an eight-team knock-out. Team selection makes it,
// the tournament screen shows it and starts the human's matches, the match screen reports
// the human's result back to it. Shared by reference: one object serves the whole cup.
//
// The bracket is not drawn yet: a cup holds no match, so the human has no match to play and
// the cup is over as soon as it is reported.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Match;

class Tournament {
public:
    enum class Stage { QUARTER_FINALS, SEMI_FINALS, FINAL, COMPLETE };

    explicit Tournament(std::string context_player_country = "");

    // Settles the stage's other matches and moves on until the human's match waits to be
    // played or the cup is over.
    void prepare_current_stage();
    // The human is out: the rest of the cup is played out.
    void complete_after_player_elimination();
    // The human's match of the current stage; null when there is none.
    std::shared_ptr<Match> get_current_player_match() const;
    bool is_complete() const { return current_stage == Stage::COMPLETE; }

    Stage current_stage = Stage::QUARTER_FINALS;
    std::map<Stage, std::vector<std::shared_ptr<Match>>> matches;
    std::string player_country;
    bool player_eliminated = false;
    std::string winner;
};

}  // namespace game
