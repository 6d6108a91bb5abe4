#include "game/scenes/screens/tournament/tournament.h"

#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"

namespace game {

Tournament::Tournament(std::string context_player_country)
    : matches{{Stage::QUARTER_FINALS, {}}, {Stage::SEMI_FINALS, {}}, {Stage::FINAL, {}}},
      player_country(std::move(context_player_country)) {
    if (player_country.empty()) {
        if (GameManager* manager = GameManager::instance())
            player_country = manager->player_setup[0];
    }
}

void Tournament::prepare_current_stage() {
    if (is_complete()) return;
    // Without a bracket there is nothing left to play.
    if (!get_current_player_match()) current_stage = Stage::COMPLETE;
}

void Tournament::complete_after_player_elimination() {
    player_eliminated = true;
    current_stage = Stage::COMPLETE;
}

std::shared_ptr<Match> Tournament::get_current_player_match() const {
    if (player_country.empty() || is_complete()) return nullptr;
    auto it = matches.find(current_stage);
    if (it == matches.end()) return nullptr;
    for (const auto& match : it->second) {
        if (match && match->has_country(player_country)) return match;
    }
    return nullptr;
}

}  // namespace game
