// A friendly played from the main menu with the scripted input of scripts/friendly.txt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/scenes/ui/ui.h"
#include "scenarios/scripted_game.h"

namespace game {
namespace {

const std::string SCRIPT = std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly.txt";

using testing::ScriptedGame;

TEST(FriendlyScenario, MainMenuToMatchToGameOverAndBack) {
    ScriptedGame game(SCRIPT);
    ASSERT_TRUE(game.loaded);
    ASSERT_NE(game.root, nullptr);
    GameManager* manager = GameManager::instance();
    std::vector<std::string> winners;
    GameEvents::instance()->game_over.connect(
        [&winners](const std::string& winner) { winners.push_back(winner); });

    std::vector<SoccerGame::ScreenType> screens;
    std::string clock_at_kickoff;
    while (game.step()) {
        if (screens.empty() || screens.back() != game.root->current_screen_type) {
            screens.push_back(game.root->current_screen_type);
        }
        // Back at the main menu after the match: the script's later taps would start another.
        if (screens.size() == 4) break;
        auto* world = game.root->current_screen.as<WorldScreen>();
        const bool overtime = manager->current_state.as<GameStateOvertime>() != nullptr;
        if (world == nullptr || (!manager->current_state.as<GameStateInPlay>() && !overtime))
            continue;
        if (clock_at_kickoff.empty()) clock_at_kickoff = world->ui->time_label->get_text();
        // Whether anybody scores is not the point here: late in a tied match (or in its
        // golden-goal overtime) one goal is put in by hand, as the field's goal check would
        // report it, so that the match is decided within the script.
        if (manager->current_match->is_tied() && (overtime || manager->time_left < 60.0)) {
            GameEvents::instance()->team_scored.emit(manager->current_match->country_away);
        }
    }

    using ScreenType = SoccerGame::ScreenType;
    const std::vector<ScreenType> expected = {ScreenType::MAIN_MENU, ScreenType::TEAM_SELECTION,
                                              ScreenType::IN_GAME, ScreenType::MAIN_MENU};
    EXPECT_EQ(screens, expected);
    EXPECT_EQ(clock_at_kickoff, "03 : 00");
    ASSERT_NE(manager->current_match, nullptr);
    EXPECT_FALSE(manager->current_match->is_tied());
    EXPECT_EQ(winners, std::vector<std::string>{manager->current_match->winner});
    EXPECT_NE(manager->current_state.as<GameStateGameOver>(), nullptr);
}

TEST(FriendlyScenario, TheGameWalksTheSameScriptAndTellsItsStates) {
    const std::string log_path =
        ::testing::TempDir() + "friendly_verbose_" + std::to_string(getpid()) + ".txt";
    const std::string command =
        std::string(SOCCER_BINARY) + " --headless --script " + SCRIPT + " --verbose > " + log_path;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(log_path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    std::remove(log_path.c_str());

    for (const char* line :
         {"SoccerGame: screen MAIN_MENU", "SoccerGame: screen TEAM_SELECTION",
          "SoccerGame: screen IN_GAME", "GameManager: state RESET (clock 03 : 00)",
          "GameManager: state IN_PLAY (clock 03 : 00)"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    // The clock runs out: golden goal on a tie, else the final whistle.
    EXPECT_TRUE(log.find("GameManager: state OVERTIME") != std::string::npos ||
                log.find("GameManager: state GAMEOVER") != std::string::npos)
        << log;
}

TEST(FriendlyScenario, TheScriptedMatchHasAGoalAndPlaysToItsEnd) {
    const std::string script =
        std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly_goal.txt";
    const std::string log_path =
        ::testing::TempDir() + "friendly_goal_" + std::to_string(getpid()) + ".txt";
    const std::string command = std::string(SOCCER_BINARY) + " --headless --seed 4 --script " +
                                script + " --verbose > " + log_path;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(log_path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    std::remove(log_path.c_str());

    // The whole road, in this order: menu, friendly, a goal (this seed's match has one) and the
    // kick-off after it. A match that ends level goes to golden-goal overtime, any other ends
    // at full time and the game returns to the main menu.
    size_t at = 0;
    auto expect_in_order = [&](std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << log;
            ++at;
        }
    };
    expect_in_order({"SoccerGame: screen MAIN_MENU", "SoccerGame: screen TEAM_SELECTION",
                     "SoccerGame: screen IN_GAME", "GameManager: state IN_PLAY (clock 03 : 00)",
                     "GameManager: state SCORED", "GameManager: state KICKOFF"});
    if (log.find("GameManager: state OVERTIME", at) == std::string::npos) {
        expect_in_order({"GameManager: state GAMEOVER", "SoccerGame: screen MAIN_MENU"});
    }
}

}  // namespace
}  // namespace game
