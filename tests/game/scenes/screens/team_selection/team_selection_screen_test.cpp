/*
 * Tests choosing teams, from the first cursor move to the match or cup that results. In a friendly
 * the screen goes through two phases, first the human's pick and then the CPU's, with pass leading
 * one phase back; in a cup one pick is enough. The first fixture runs the game on its usual data,
 * the second boots it on small data directories where no match is possible. List indices, grid
 * cells and countries stand for the same thing throughout: the grid is filled row by row, four to
 * a row.
 */
#include "game/scenes/screens/team_selection/team_selection_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "../screen_fixture.h"
#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/main_menu/main_menu_screen.h"
#include "game/scenes/screens/team_selection/flag_selector.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/scenes/screens/tournament/tournament_screen.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using ScreenType = SoccerGame::ScreenType;
using Cell = TeamSelectionScreen::Cell;

class TeamSelectionScreenTest : public testing::ScreenFixture {
protected:
    // The mode travels in the screen data, as it would from the menu. A failed assertion in here
    // ends this helper and not the calling test.
    void open_selection(const char* mode) {
        open(ScreenType::TEAM_SELECTION, ScreenData::build().set_mode(mode));
        ASSERT_NE(selection(), nullptr);
    }
    TeamSelectionScreen* selection() const { return screen<TeamSelectionScreen>(); }
    // Returns a reference into the open screen's list, so a test that needs the name after the
    // screen has changed must copy it first. An index past the end throws.
    const std::string& country(size_t index) const { return selection()->countries.at(index); }
    std::string name(size_t index) const {
        return DataLoader::instance()->get_team_display_name(country(index));
    }
    // The middle of the cell of list index `index`.
    static engine::Vector2 cell_centre(int index) {
        // Column is the remainder and row the quotient: with four columns, index 5 gives column 1
        // of row 1 and index 7 gives column 3 of row 1.
        const Cell cell{index % TeamSelectionScreen::NB_COLS, index / TeamSelectionScreen::NB_COLS};
        return TeamSelectionScreen::cell_origin(cell) + TeamSelectionScreen::FLAG_CELL_SIZE / 2;
    }
};

TEST_F(TeamSelectionScreenTest, OpensOnTheFirstCountryAgainstTheSecond) {
    open_selection(ScreenData::MODE_FRIENDLY);
    // Eight countries fill the two rows of four; the tests below use indices up to 7.
    ASSERT_GE(selection()->countries.size(), 8u);
    // The screen's list starts at the loader's second entry; entry 0 is not offered.
    EXPECT_EQ(selection()->countries.front(), DataLoader::instance()->get_countries().at(1));
    EXPECT_EQ(selection()->selection, (Cell{0, 0}));
    EXPECT_EQ(selection()->player_team_label->get_text(), name(0));
    EXPECT_EQ(selection()->cpu_team_label->get_text(), name(1));
    EXPECT_TRUE(selection()->cpu_team_label->is_visible());
    EXPECT_EQ(selection()->prompt_label->get_text(), "MY TEAM");

    // A name too long for its cell is cut with an ellipsis.
    engine::Label* label = selection()->flag_labels.front();
    label->set_text("THE UNITED FEDERATED REPUBLICS OF SOMEWHERE");
    const auto lines = label->get_visible_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\u2026"), std::string::npos);
}

TEST_F(TeamSelectionScreenTest, CursorStopsAtTheEdgesOfTheTwoRows) {
    open_selection(ScreenData::MODE_FRIENDLY);
    struct Case {
        const char* action;
        Cell expected;
        int nav_sounds;  // total so far
    };
    // The rows build on each other. A move that an edge stops leaves both the cell and the sound
    // total as they were; the last down ends in column 3 of row 1.
    const Case cases[] = {
        {"p1_up", {0, 0}, 0},    {"p1_left", {0, 0}, 0},  {"p1_right", {1, 0}, 1},
        {"p1_right", {2, 0}, 2}, {"p1_right", {3, 0}, 3}, {"p1_right", {3, 0}, 3},
        {"p1_down", {3, 1}, 4},  {"p1_down", {3, 1}, 4},
    };
    for (const Case& c : cases) {
        tap(c.action);
        EXPECT_EQ(selection()->selection, c.expected) << c.action;
        EXPECT_EQ(sounds("ui-navigate"), c.nav_sounds) << c.action;
    }
    // Column 3 of row 1 is index 1 * 4 + 3 = 7.
    EXPECT_EQ(selection()->player_country, country(7));  // follows the cursor
    EXPECT_EQ(selection()->flag_selector->get_position(),
              TeamSelectionScreen::cell_origin({3, 1}) + engine::Vector2(10, 0));
}

// Follows one screen through repeated changes of mind. The rule under test is that the CPU's
// country is never left equal to the human's after a pick: on a clash it moves to the next in the
// list, otherwise it stays.
TEST_F(TeamSelectionScreenTest, FriendlyPicksBothTeamsThenStartsTheMatch) {
    open_selection(ScreenData::MODE_FRIENDLY);
    // The human takes the second country: the CPU default moves on to the third.
    tap("p1_right");
    // The human picks index 1, which is also the CPU's opening default, so the CPU gets index 2.
    tap("p1_shoot");
    EXPECT_EQ(selection()->selection_phase, TeamSelectionScreen::PHASE_CPU);
    EXPECT_EQ(selection()->cpu_country, country(2));
    EXPECT_EQ(selection()->prompt_label->get_text(), "CPU TEAM");

    // The CPU cursor goes to the fourth country; back to the human's pick, the cursor is there.
    tap("p1_right");
    // The CPU's cursor has just moved from index 2 to 3, and that choice is remembered when pass
    // goes back a phase.
    tap("p1_pass");
    EXPECT_EQ(selection()->selection_phase, TeamSelectionScreen::PHASE_PLAYER);
    EXPECT_EQ(selection()->selection, (Cell{1, 0}));
    // The human now picks that fourth country: the CPU default is the one after it.
    tap("p1_right");
    // The second step brings the human from index 1 to 3, the CPU's remembered country, so the
    // pick pushes the CPU on to 4.
    tap("p1_right");
    tap("p1_shoot");
    EXPECT_EQ(selection()->cpu_country, country(4));
    // Another human pick keeps the CPU's last cursor country.
    tap("p1_pass");
    tap("p1_left");
    // Pass put the cursor back on index 3 and left moved it to 2. That does not clash with the
    // CPU's 4, so 4 is kept.
    tap("p1_shoot");
    EXPECT_EQ(selection()->player_country, country(2));
    EXPECT_EQ(selection()->cpu_country, country(4));

    // Picking the human's own country moves on and starts nothing.
    selection()->selection = selection()->country_to_selection(country(2));
    // The cursor was placed directly on the human's index 2. Confirming it moves both the CPU's
    // country and the cursor to index 3, and the phase waits for another confirmation.
    tap("p1_shoot");
    ASSERT_NE(selection(), nullptr);
    EXPECT_EQ(selection()->cpu_country, country(3));
    EXPECT_EQ(selection()->selection, (Cell{3, 0}));

    // Copied, because the next tap starts the match and the selection screen with its list goes
    // away.
    const std::string human = country(2);
    const std::string cpu = country(3);
    tap("p1_shoot");
    step();
    ASSERT_NE(screen<WorldScreen>(), nullptr);
    const auto& match = GameManager::instance()->current_match;
    EXPECT_EQ(match->country_home, human);
    EXPECT_EQ(match->country_away, cpu);
    EXPECT_EQ(GameManager::instance()->player_setup[0], human);
    // A friendly carries no tournament along to the match screen.
    EXPECT_EQ(game->current_screen->screen_data.tournament, nullptr);
}

TEST_F(TeamSelectionScreenTest, NextCountryWrapsFromTheLastToTheFirst) {
    open_selection(ScreenData::MODE_FRIENDLY);
    const size_t last = selection()->countries.size() - 1;
    EXPECT_EQ(selection()->get_next_country(country(last)), country(0));
    // A name that is not in the list is answered with the first country, the same result as
    // wrapping.
    EXPECT_EQ(selection()->get_next_country("ATLANTIS"), country(0));
}

TEST_F(TeamSelectionScreenTest, PassFromTheHumansPickReturnsToTheMenu) {
    open_selection(ScreenData::MODE_FRIENDLY);
    tap("p1_shoot");
    // In the CPU's phase pass goes back to the human's pick; it takes the second pass below to
    // leave the screen.
    tap("p1_pass");
    ASSERT_NE(selection(), nullptr);
    tap("p1_pass");
    step();
    EXPECT_NE(screen<MainMenuScreen>(), nullptr);
}

TEST_F(TeamSelectionScreenTest, CupPickDrawsTheWorldCupWithTheHumansTeam) {
    open_selection(ScreenData::MODE_CUP);
    EXPECT_EQ(selection()->prompt_label->get_text(), "WORLD CUP TEAM");
    // A cup has no opponent to choose, so both parts of the CPU's line are hidden.
    EXPECT_FALSE(selection()->cpu_team_label->is_visible());
    EXPECT_FALSE(selection()->cpu_prefix_label->is_visible());
    tap("p1_down");
    // Down from index 0 lands on index 4, the first cell of the second row. Copied before the pick
    // replaces the screen.
    const std::string pick = country(4);
    tap("p1_shoot");
    step();
    auto* bracket = screen<TournamentScreen>();
    ASSERT_NE(bracket, nullptr);
    const ScreenData& data = bracket->screen_data;
    EXPECT_TRUE(data.is_cup_mode());
    ASSERT_NE(data.tournament, nullptr);
    EXPECT_EQ(data.tournament->player_country, pick);
    EXPECT_EQ(GameManager::instance()->player_setup[0], pick);
    const auto& quarter_finals = data.tournament->matches.at(Tournament::Stage::QUARTER_FINALS);
    // Searches all the quarter-finals, so the test does not depend on where the draw puts the
    // team.
    EXPECT_TRUE(std::any_of(quarter_finals.begin(), quarter_finals.end(),
                            [&](const auto& match) { return match->has_country(pick); }));
}

TEST_F(TeamSelectionScreenTest, PressesPickTheFlagUnderThePointerOncePerFrame) {
    open_selection(ScreenData::MODE_FRIENDLY);
    // Outside every cell, or outside the logical screen: nothing.
    click({140, 20});
    // Window point (20, 20) lies in the border around the game: (20 - 80) / 4 = -15 and (20 - 40)
    // / 4 = -5 are outside the logical screen.
    click_window({20, 20});
    step();
    EXPECT_EQ(selection()->selection_phase, TeamSelectionScreen::PHASE_PLAYER);
    EXPECT_EQ(sounds("ui-select"), 0);

    // A tap arrives as a touch and as a mouse press, with a key on top: one pick.
    touch(cell_centre(5));
    // Both events and the key below are in place before the one step. A second pick in that frame
    // would be taken as the CPU's and would raise the sound count to 2.
    click(cell_centre(5));
    engine::Input::singleton().action_press("p1_shoot");
    step();
    engine::Input::singleton().action_release("p1_shoot");
    EXPECT_EQ(sounds("ui-select"), 1);
    EXPECT_EQ(selection()->player_country, country(5));
    EXPECT_EQ(selection()->selection_phase, TeamSelectionScreen::PHASE_CPU);

    // The right and bottom edges of a cell belong to the next one.
    const engine::Vector2 edge = TeamSelectionScreen::cell_origin({1, 0}) +
                                 engine::Vector2(TeamSelectionScreen::FLAG_CELL_SIZE.x, 10);
    // The point is a full cell width right of the origin of column 1, so it belongs to column 2,
    // which is index 2.
    EXPECT_EQ(selection()->country_at_logical_position(edge), country(2));

    // The screen is now in the CPU's phase. Index 6 differs from the human's 5, so this one click
    // starts the match; the name is copied before that.
    const std::string cpu = country(6);
    click(cell_centre(6));
    step(2);
    ASSERT_NE(screen<WorldScreen>(), nullptr);
    EXPECT_EQ(GameManager::instance()->current_match->country_away, cpu);
}

// The whole game on a data store with too few countries for a match.
class TeamSelectionFewCountriesTest : public ::testing::Test {
protected:
    // Replaces the whole game with a new one reading the given directory, and keeps what was
    // written to the error stream from loading up to the end of the first frame. May be called
    // repeatedly within one test.
    void boot_with(const std::string& json_dir) {
        // Cleared first, since it points into the tree that is about to be destroyed.
        game = nullptr;
        tree.reset();  // the last game's singletons leave before the next one's arrive
        tree = std::make_unique<engine::SceneTree>();
        engine::Clock::reset(0);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(*tree);
        engine::Node* root = tree->get_root();
        ::testing::internal::CaptureStderr();
        // The nodes are added one by one so that the loader can be given its own directory. It
        // comes first and the game itself last, after the global nodes it works with.
        root->add_child(std::make_unique<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + json_dir));
        root->add_child(std::make_unique<GameSettings>());
        root->add_child(std::make_unique<GameEvents>());
        root->add_child(std::make_unique<SoundPlayer>());
        root->add_child(std::make_unique<MusicPlayer>());
        root->add_child(std::make_unique<GameManager>());
        root->add_child(std::make_unique<DecisionLearning>());
        root->add_child(std::make_unique<CommandMode>());
        game = root->make_child<SoccerGame>();
        step();
        // Ends the capture begun before the loader was added. Only one capture of the error stream
        // may be open at a time, so it must be closed before the test starts its own.
        boot_errors = ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }
    void step() { tree->step(1.0 / 60.0); }
    void tap(const char* action) {
        engine::Input::singleton().action_press(action);
        step();
        engine::Input::singleton().action_release(action);
    }
    TeamSelectionScreen* selection() const {
        return game->current_screen.as<TeamSelectionScreen>();
    }

    // Held by pointer so that boot_with can replace it; it owns the game node below.
    std::unique_ptr<engine::SceneTree> tree;
    SoccerGame* game = nullptr;
    std::string boot_errors;
};

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A friendly needs an opponent and commands to choose from, and so does a cup: the screen says
// so on its status row, starts nothing, and pass still leads back to the menu. The error
// stream has said why once, when the data was read, and not again at each visit.
TEST_F(TeamSelectionFewCountriesTest, WithoutAMatchToStartTheScreenSaysWhyAndLeavesOnlyTheWayBack) {
    // The message is expected on the error stream at load time, the prompt on the screen. The two
    // conditions are reported differently: too few countries, or enough countries but no commands.
    const struct {
        const char* json_dir;
        const char* mode;
        const char* message;
        const char* prompt;
    } cases[] = {
        {"/team_selection/one_country", ScreenData::MODE_FRIENDLY,
         "squads.json: 1 country has a valid squad; a match needs 2", "NOT ENOUGH TEAMS"},
        {"/team_selection/one_country", ScreenData::MODE_CUP,
         "squads.json: 1 country has a valid squad; a match needs 2", "NOT ENOUGH TEAMS"},
        {"/data_loader/empty_squads", ScreenData::MODE_FRIENDLY,
         "squads.json: 0 countries have a valid squad; a match needs 2", "NOT ENOUGH TEAMS"},
        // Two countries, but no commands file: once the match played with no menus at all.
        {"/actors_container", ScreenData::MODE_FRIENDLY,
         "commands.json: no command is left for the players", "NO COMMANDS"},
        {"/actors_container", ScreenData::MODE_CUP,
         "commands.json: no command is left for the players", "NO COMMANDS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json_dir) + " " + c.mode);
        boot_with(c.json_dir);
        // Exactly once: zero would mean the reason was not given, two that it was repeated during
        // boot.
        EXPECT_EQ(occurrences(boot_errors, c.message), 1u) << boot_errors;
        ::testing::internal::CaptureStderr();
        // Opens the screen twice, so that a message written at each visit would show up in the
        // capture.
        for (int visit = 0; visit < 2; ++visit) {
            game->switch_screen(SoccerGame::ScreenType::TEAM_SELECTION,
                                ScreenData::build().set_mode(c.mode));
            step();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once, at the load";
        ASSERT_NE(selection(), nullptr);
        EXPECT_EQ(selection()->prompt_label->get_text(), c.prompt);
        EXPECT_FALSE(selection()->cpu_team_label->is_visible());

        // Shoot is tried both before and after moving the cursor, so neither the first cell nor
        // another one may start a match.
        for (const char* action : {"p1_shoot", "p1_right", "p1_down", "p1_shoot"}) tap(action);
        step();
        ASSERT_NE(selection(), nullptr) << "nothing started";
        EXPECT_EQ(selection()->selection_phase, TeamSelectionScreen::PHASE_PLAYER);
        EXPECT_EQ(GameManager::instance()->current_match, nullptr);
        // With a single country there is still a flag to mark; with an empty list the selector
        // must be hidden.
        EXPECT_EQ(selection()->flag_selector->is_visible(), !selection()->countries.empty());

        // One pass is enough here, because the phase never moved on from the human's pick.
        tap("p1_pass");
        step();
        EXPECT_NE(game->current_screen.as<MainMenuScreen>(), nullptr);
    }
}

}  // namespace
}  // namespace game
