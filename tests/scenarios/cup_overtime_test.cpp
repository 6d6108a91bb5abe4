// A cup match played by a human who only kicks off and answers menus, seed 5: it goes to
// golden-goal overtime at 0-0. Once a loose ball lay behind his standing keeper, the CPU
// outfielders ran head-on into the keeper's hands and stood there, while every other outfielder
// walked away from the crowded ball and off the field; the overtime never ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/platform/input_script.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/actors_container.h"
#include "scenarios/scripted_game.h"

namespace game {
namespace {

constexpr int FRAMES_PER_SEC = 60;
// The reproduction's length: the golden goal of this match comes at about frame 98,000 (most
// of them frames in which a menu waits for the idle human's next tap).
constexpr int64_t MAX_FRAMES = 120000;
// A ball left alone longer than this is a stalled match.
constexpr int64_t MAX_STILL_FRAMES = 5 * FRAMES_PER_SEC;
// Far past any stall the fault shows: enough to know the match will not go on.
constexpr int64_t GIVE_UP_STILL_FRAMES = 15 * FRAMES_PER_SEC;

// Picks the World Cup and the first team, then taps SHOOT every 5 s: kick-offs, screens and
// every menu that waits for him, and nothing else.
std::string idle_cup_script() {
    std::ostringstream text;
    text << "5 tap p1_right\n10 tap p1_shoot\n20 tap p1_shoot\n30 tap p1_shoot\n";
    for (int64_t frame = 300; frame <= MAX_FRAMES; frame += 300) text << frame << " tap p1_shoot\n";
    return text.str();
}

bool in_player_box(engine::Vector2 at) {
    constexpr double SLACK = 1e-6;
    return at.x >= Player::PLAYER_FIELD_X_MIN - SLACK &&
           at.x <= Player::PLAYER_FIELD_X_MAX + SLACK &&
           at.y >= Player::PLAYER_FIELD_Y_MIN - SLACK && at.y <= Player::PLAYER_FIELD_Y_MAX + SLACK;
}

TEST(CupOvertimeScenario, TheGoldenGoalComesAndNobodyLeavesTheField) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.load_text(idle_cup_script(), error)) << error;
    testing::ScriptedGame game(script, 5);
    GameManager* manager = GameManager::instance();

    std::string first_outside;
    int64_t still_frames = 0;
    int64_t longest_still = 0;
    int64_t longest_still_at = 0;
    engine::Vector2 last_ball_at;
    bool overtime = false;
    bool over = false;
    while (game.frame < MAX_FRAMES && game.step()) {
        const bool in_overtime = manager->current_state.as<GameStateOvertime>() != nullptr;
        overtime = overtime || in_overtime;
        if (manager->current_state.as<GameStateGameOver>() != nullptr) {
            over = true;
            break;
        }
        auto* field = dynamic_cast<ActorsContainer*>(
            game.tree.get_first_node_in_group(ActorsContainer::GROUP));
        if (field == nullptr || field->ball == nullptr) continue;
        for (const ActorsContainer::Squad* squad : {&field->squad_home, &field->squad_away}) {
            for (const Player* player : *squad) {
                const engine::Vector2 at = player->get_global_position();
                if (first_outside.empty() && player->is_active_for_play() && !in_player_box(at)) {
                    std::ostringstream where;
                    where << player->country << " " << player->fullname << " at (" << at.x << ", "
                          << at.y << "), frame " << game.frame;
                    first_outside = where.str();
                }
            }
        }
        // Still and untouched, counted over live play only: an open menu holds the ball too.
        const Ball* ball = field->ball;
        const engine::Vector2 ball_at = ball->get_global_position();
        const bool live = in_overtime || manager->current_state.as<GameStateInPlay>() != nullptr;
        const CommandMode* command_mode = CommandMode::instance();
        const bool held = game.tree.is_paused() || (command_mode && command_mode->is_active);
        const bool still = ball->carrier.get() == nullptr && ball->velocity.length() < 1.0 &&
                           ball_at.distance_to(last_ball_at) < 0.05;
        last_ball_at = ball_at;
        if (!live) {
            still_frames = 0;
        } else if (!held) {
            still_frames = still ? still_frames + 1 : 0;
        }
        if (still_frames > longest_still) {
            longest_still = still_frames;
            longest_still_at = game.frame;
        }
        if (still_frames > GIVE_UP_STILL_FRAMES) break;
    }

    EXPECT_TRUE(first_outside.empty()) << "outside the player box: " << first_outside;
    EXPECT_LE(longest_still, MAX_STILL_FRAMES)
        << "the ball lay still and untouched for " << longest_still / double(FRAMES_PER_SEC)
        << " s up to frame " << longest_still_at;
    ASSERT_TRUE(over) << (overtime ? "the overtime" : "the match") << " is still running at frame "
                      << game.frame;
    EXPECT_TRUE(overtime) << "seed 5 went to golden-goal overtime at 0-0";
    EXPECT_FALSE(manager->current_match->is_tied()) << "a golden goal decides it";
}

}  // namespace
}  // namespace game
