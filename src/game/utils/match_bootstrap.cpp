/*
 * Both public match calls write the player set-up first and then make a new Match and hand it to
 * the controller. The set-up alone decides whether a human plays; the Match is built the same way
 * for both.
 */
#include "game/utils/match_bootstrap.h"

#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"

namespace game {

std::shared_ptr<Match> MatchBootstrap::configure_single_player_match(
    const std::string& country_home, const std::string& country_away) {
    configure_player_setup(country_home, "");
    return configure_current_match(country_home, country_away);
}

std::shared_ptr<Match> MatchBootstrap::configure_cpu_match(const std::string& country_home,
                                                           const std::string& country_away) {
    // The empty entries overwrite a country left in slot 0 by an earlier single-player set-up.
    configure_player_setup("", "");
    return configure_current_match(country_home, country_away);
}

void MatchBootstrap::configure_player_setup(const std::string& player_one_country,
                                            const std::string& /*player_two_country*/) {
    if (GameManager* manager = GameManager::instance()) {
        manager->player_setup = {player_one_country, ""};
    }
}

std::shared_ptr<Match> MatchBootstrap::configure_current_match(const std::string& country_home,
                                                               const std::string& country_away) {
    auto match = std::make_shared<Match>(country_home, country_away);
    // The controller and the caller share this one object, so a change made through either is seen
    // by both.
    if (GameManager* manager = GameManager::instance()) manager->current_match = match;
    return match;
}

}  // namespace game
