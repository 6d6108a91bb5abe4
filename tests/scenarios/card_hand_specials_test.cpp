// Special moves reach the human through his card hand: seeded random input plays friendlies
// from the main menu until he has played one of his specials from the hand.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/platform/input_script.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/decision_session.h"
#include "scenarios/scripted_game.h"

namespace game {
namespace {

using testing::ScriptedGame;

constexpr uint64_t SEED = 11;
constexpr double MATCH_SEC = 60.0;
constexpr int64_t FRAMES = 4 * static_cast<int64_t>(MATCH_SEC) * 60;

// A player mashing the pad: taps of shoot (which also gets him through the menus and kicks
// off), sideways taps (which leaf through a card hand), runs in a direction, now and then pass.
engine::InputScript random_input(uint32_t seed, int64_t frames) {
    static const char* const DIRECTIONS[] = {"p1_left", "p1_right", "p1_up", "p1_down"};
    std::mt19937 rng(seed);
    const auto roll = [&rng](int below) { return static_cast<int>(rng() % below); };
    std::ostringstream text;
    for (int64_t frame = 10; frame < frames; frame += 6 + roll(15)) {
        const int kind = roll(20);
        if (kind < 8) {
            text << frame << " tap p1_shoot\n";
        } else if (kind < 14) {
            text << frame << " tap " << (roll(2) == 0 ? "p1_left" : "p1_right") << "\n";
        } else if (kind < 19) {
            const char* direction = DIRECTIONS[roll(4)];
            text << frame << " press " << direction << "\n"
                 << frame + 10 + roll(40) << " release " << direction << "\n";
        } else {
            text << frame << " tap p1_pass\n";
        }
    }
    engine::InputScript script;
    std::string error;
    EXPECT_TRUE(script.load_text(text.str(), error)) << error;
    return script;
}

TEST(CardHandSpecialsScenario, RandomInputPlaysASpecialMoveFromTheHumansCardHand) {
    ScriptedGame game(random_input(SEED, FRAMES), SEED);
    GameManager::instance()->set_match_duration_sec(MATCH_SEC);
    CommandMode* mode = CommandMode::instance();
    GameEvents* events = GameEvents::instance();

    // A special the human picks from his hand, and the same player playing it in that frame or
    // later (a shot after its aim). Listeners hear the pick after command mode has acted on it,
    // so the menu is read when it opens, and the play may be heard before the pick.
    struct Act {
        const Player* player;
        std::string id;
        int64_t frame;
    };
    std::vector<Act> picked;
    std::vector<Act> played;
    engine::ObjectRef<Player> deciding;
    engine::ObjectRef<CommandOverlay> listened;
    events->command_menu_opened.connect([&](Player*, const std::string&) {
        const auto session = mode->get_active_decision_session();
        const bool human = session && session->control_scheme != ControlScheme::CPU;
        deciding = human ? session->actor.get() : nullptr;
        CommandOverlay* overlay = mode->get_overlay();
        if (overlay == nullptr || overlay == listened.get()) return;
        listened = overlay;
        overlay->command_selected.connect([&](const engine::Variant& option) {
            const auto command = option.as_resource<CommandResource>();
            if (command == nullptr || !command->is_special || deciding.get() == nullptr) return;
            EXPECT_EQ(listened->get_visual_mode(), CommandOverlay::VISUAL_MODE_CARD);
            picked.push_back({deciding.get(), command->id, game.frame});
        });
    });
    events->command_action_played.connect(
        [&](Player* player, const GameEvents::CommandPtr& command) {
            if (command != nullptr && command->is_special)
                played.push_back({player, command->id, game.frame});
        });
    const auto played_from_hand = [&] {
        for (const Act& pick : picked)
            for (const Act& play : played)
                if (play.player == pick.player && play.id == pick.id && play.frame >= pick.frame)
                    return true;
        return false;
    };

    int matches = 0;
    events->game_over.connect([&matches](const std::string&) { ++matches; });
    while (game.step() && !played_from_hand() && game.frame < FRAMES) {
    }
    EXPECT_TRUE(played_from_hand())
        << "no special played in " << game.frame << " frames, " << matches << " matches ended, "
        << picked.size() << " specials picked";
}

}  // namespace
}  // namespace game
