// The final whistle ends play: a friendly whose clock runs out in the frame in which the human
// opens his card hand (the scripted input of scripts/menu_after_whistle.txt, seed 6).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/scenes/soccer_game/soccer_game.h"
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

TEST(MatchEndScenario, NoCardHandNoDuelAndEveryoneCelebratesOrMournsAfterTheWhistle) {
    ScriptedGame game(SCRIPT, SEED);
    ASSERT_TRUE(game.loaded);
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

    int64_t left_frame = -1;
    int card_hand_frames = 0;
    std::vector<std::string> not_celebrating;
    while (game.step()) {
        if (whistle_frame < 0) continue;
        auto* world = game.root->current_screen.as<WorldScreen>();
        if (world == nullptr) {
            left_frame = game.frame;
            break;
        }
        const CommandOverlay* overlay = CommandMode::instance()->overlay.get();
        if (CommandMode::instance()->is_active || (overlay != nullptr && overlay->is_visible()))
            ++card_hand_frames;
        // The state switch of the whistle lands at the end of its frame.
        if (game.frame < whistle_frame + 2) continue;
        const ActorsContainer* field = world->actors_container;
        for (const auto* squad : {&field->squad_home, &field->squad_away}) {
            for (const Player* player : *squad) {
                if (!player->is_active_for_play()) continue;
                const Player::State wanted = player->country == winner ? Player::State::CELEBRATING
                                                                       : Player::State::MOURNING;
                if (player->current_state_id != wanted)
                    not_celebrating.push_back(std::to_string(game.frame) + " " + player->fullname);
            }
        }
    }

    ASSERT_GE(whistle_frame, 0) << "the match never ended";
    EXPECT_EQ(card_hand_frames, 0);
    EXPECT_TRUE(after_whistle.empty()) << after_whistle.front();
    ASSERT_GE(left_frame, 0) << "the game-over screen never left";
    EXPECT_LE(left_frame - whistle_frame, GAME_OVER_WAIT_FRAMES + SCREEN_CHANGE_SLACK_FRAMES);
    EXPECT_TRUE(not_celebrating.empty())
        << not_celebrating.size() << " frames, first " << not_celebrating.front();
}

}  // namespace
}  // namespace game
