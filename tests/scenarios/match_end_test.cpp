// The final whistle ends play. A friendly with the human's scripted input (the input of
// scripts/menu_after_whistle.txt, seed 6) in which the clock is made to run out, with the
// human's side ahead, at the moment his card hand is open, or in the very frame in which he
// asks for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/systems/command/decision_session.h"
#include "scenarios/scripted_game.h"

namespace game {
namespace {

using testing::ScriptedGame;

const std::string SCRIPT =
    std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/menu_after_whistle.txt";
constexpr uint64_t SEED = 6;
// The frames the game-over screen waits before it leaves, and a little slack for the frames
// in which the whistle and the screen change take effect.
constexpr int64_t GAME_OVER_WAIT_FRAMES =
    static_cast<int64_t>(WorldScreen::GAME_OVER_WAIT_SEC * 60);
constexpr int64_t SCREEN_CHANGE_SLACK_FRAMES = 5;
// Enough of the script for one whistle and the screen after it.
constexpr int64_t MAX_FRAMES = 3000;

bool human_hand_open() {
    const auto session = CommandMode::instance()->get_active_decision_session();
    return CommandMode::instance()->is_active && session &&
           session->control_scheme != ControlScheme::CPU;
}

// The human carries the ball and the script presses shoot in the coming frame: his hand
// would open in it.
bool human_about_to_ask(const ScriptedGame& game, const ActorsContainer& field) {
    const Player* carrier = field.ball->carrier.get();
    if (CommandMode::instance()->is_active || carrier == nullptr ||
        carrier->control_scheme == ControlScheme::CPU)
        return false;
    for (const auto& entry : game.script.entries_for(game.frame))
        if (entry.verb == engine::InputScriptEntry::Verb::PRESS && entry.action == "p1_shoot")
            return true;
    return false;
}

TEST(MatchEndScenario, NoCardHandNoDuelAndEveryoneCelebratesOrMournsAfterTheWhistle) {
    struct Case {
        const char* name;
        std::function<bool(const ScriptedGame&, const ActorsContainer&)> whistle_now;
    };
    const Case cases[] = {
        {"his hand is open as the clock runs out",
         [](const ScriptedGame&, const ActorsContainer&) { return human_hand_open(); }},
        {"he asks for his hand in the frame the clock runs out", human_about_to_ask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGame game(SCRIPT, SEED);
        ASSERT_TRUE(game.loaded);
        GameManager* manager = GameManager::instance();
        GameEvents* events = GameEvents::instance();
        int64_t whistle_frame = -1;
        std::string winner;
        std::vector<std::string> after_whistle;
        events->game_over.connect([&](const std::string& country) {
            whistle_frame = game.frame;
            winner = country;
        });
        events->command_menu_opened.connect([&](Player*, const std::string& prompt) {
            if (whistle_frame >= 0) after_whistle.push_back("menu " + prompt);
        });
        events->command_action_played.connect(
            [&](Player* player, const GameEvents::CommandPtr& command) {
                if (whistle_frame >= 0 && player != nullptr && command != nullptr)
                    after_whistle.push_back("played " + player->fullname + " " + command->id);
            });
        events->command_duel_breakdown_resolved.connect(
            [&](Player*, const GameEvents::CommandPtr&, const GameEvents::Players&,
                const GameEvents::Commands&, const engine::Dictionary&) {
                if (whistle_frame >= 0) after_whistle.push_back("duel");
            });

        bool clock_set = false;
        int64_t left_frame = -1;
        int card_hand_frames = 0;
        std::vector<std::string> not_celebrating;
        while (game.frame < MAX_FRAMES) {
            auto* world = game.root->current_screen.as<WorldScreen>();
            if (!clock_set && world != nullptr &&
                manager->current_state.as<GameStateInPlay>() != nullptr &&
                c.whistle_now(game, *world->actors_container)) {
                // Full time in the coming frame, the human's side a goal up.
                if (manager->current_match->is_tied()) {
                    const std::string& human = manager->player_setup[0];
                    const Match& match = *manager->current_match;
                    manager->increase_score(human == match.country_home ? match.country_away
                                                                        : match.country_home);
                }
                manager->time_left = 0.5 / 60.0;
                clock_set = true;
            }
            if (!game.step()) break;
            if (whistle_frame < 0) continue;
            if (world == nullptr || game.root->current_screen.as<WorldScreen>() == nullptr) {
                left_frame = game.frame;
                break;
            }
            const CommandOverlay* overlay = CommandMode::instance()->get_overlay();
            if (CommandMode::instance()->is_active || (overlay != nullptr && overlay->is_visible()))
                ++card_hand_frames;
            // The players' state switch at the whistle lands at the end of its frame.
            if (game.frame < whistle_frame + 2) continue;
            const ActorsContainer* field = world->actors_container;
            for (const auto* squad : {&field->squad_home, &field->squad_away}) {
                for (const Player* player : *squad) {
                    if (!player->is_active_for_play()) continue;
                    const Player::State wanted = player->country == winner
                                                     ? Player::State::CELEBRATING
                                                     : Player::State::MOURNING;
                    if (player->current_state_id != wanted)
                        not_celebrating.push_back(std::to_string(game.frame) + " " +
                                                  player->fullname);
                }
            }
        }

        ASSERT_TRUE(clock_set) << "the moment never came";
        ASSERT_GE(whistle_frame, 0) << "the match never ended";
        EXPECT_EQ(winner, manager->player_setup[0]);
        EXPECT_EQ(card_hand_frames, 0);
        EXPECT_TRUE(after_whistle.empty()) << after_whistle.front();
        ASSERT_GE(left_frame, 0) << "the game-over screen never left";
        EXPECT_LE(left_frame - whistle_frame, GAME_OVER_WAIT_FRAMES + SCREEN_CHANGE_SLACK_FRAMES);
        EXPECT_TRUE(not_celebrating.empty())
            << not_celebrating.size() << " frames, first " << not_celebrating.front();
    }
}

}  // namespace
}  // namespace game
