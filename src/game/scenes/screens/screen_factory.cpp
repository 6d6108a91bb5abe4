/*
 * Maps a screen type to a function that builds the matching screen, so the caller needs no
 * knowledge of the concrete classes. The table is filled once in the constructor and only read
 * afterwards.
 */
#include "game/scenes/screens/screen_factory.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/scenes/screens/main_menu/main_menu_screen.h"
#include "game/scenes/screens/team_selection/team_selection_screen.h"
#include "game/scenes/screens/tournament/tournament_screen.h"
#include "game/scenes/screens/world/world_screen.h"

namespace game {

namespace {
// Returning the base pointer gives the instantiations one signature, which lets them share a map.
template <class T>
std::unique_ptr<Screen> make_screen() {
    return std::make_unique<T>();
}
}  // namespace

ScreenFactory::ScreenFactory() {
    using ScreenType = SoccerGame::ScreenType;
    screens_ = {
        {ScreenType::IN_GAME, &make_screen<WorldScreen>},
        {ScreenType::MAIN_MENU, &make_screen<MainMenuScreen>},
        {ScreenType::TEAM_SELECTION, &make_screen<TeamSelectionScreen>},
        {ScreenType::TOURNAMENT, &make_screen<TournamentScreen>},
    };
}

std::unique_ptr<Screen> ScreenFactory::get_fresh_screen(SoccerGame::ScreenType screen) const {
    auto it = screens_.find(screen);
    if (it == screens_.end()) {
        // A screen type without a screen is a programming error the game cannot recover from.
        engine::log::error("screen does not exist");
        std::abort();
    }
    // Builds a new object on every call and hands over ownership; setup() has not run on it yet.
    return it->second();
}

}  // namespace game
