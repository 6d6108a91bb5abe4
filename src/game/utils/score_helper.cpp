/*
 * Formats the texts for the header's templates, which take the fields out of the match record, so
 * this code handles only plain numbers and strings.
 */
#include "game/utils/score_helper.h"

#include "engine/core/text_format.h"

namespace game {

std::string ScoreHelper::score_text(int64_t goals_home, int64_t goals_away) {
    // Home goals come first: 2 and 1 give "2 - 1".
    return engine::format_text("%d - %d",
                               {engine::Variant(goals_home), engine::Variant(goals_away)});
}

std::string ScoreHelper::tied_text(int64_t goals_home, int64_t goals_away) {
    return engine::format_text("TEAMS ARE TIED %d - %d",
                               {engine::Variant(goals_home), engine::Variant(goals_away)});
}

std::string ScoreHelper::lead_text(const std::string& winner, const std::string& final_score) {
    // The score arrives as finished text and is inserted unchanged, in whatever order the record
    // holds it.
    return engine::format_text("%s LEADS %s",
                               {engine::Variant(winner), engine::Variant(final_score)});
}

std::string ScoreHelper::win_text(const std::string& winner, const std::string& final_score) {
    return engine::format_text("%s WINS %s",
                               {engine::Variant(winner), engine::Variant(final_score)});
}

}  // namespace game
