#pragma once
// MatchBootstrap: prepares a match outside the cup by writing the player set-up and a fresh
// Match into the match controller. Without a controller nothing is written, and the match
// is still made and returned.

#include <memory>
#include <string>

namespace game {

class Match;

class MatchBootstrap {
public:
    // The human plays `country_home`.
    static std::shared_ptr<Match> configure_single_player_match(const std::string& country_home,
                                                                const std::string& country_away);
    // Two CPU sides.
    static std::shared_ptr<Match> configure_cpu_match(const std::string& country_home,
                                                      const std::string& country_away);
    // Slot 0 takes the first country; the second slot always stays empty, since only one
    // human can play.
    static void configure_player_setup(const std::string& player_one_country,
                                       const std::string& player_two_country);

private:
    static std::shared_ptr<Match> configure_current_match(const std::string& country_home,
                                                          const std::string& country_away);
};

}  // namespace game
