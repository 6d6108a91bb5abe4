/*
 * Opens the tournament screen on a cup played for FRANCE and compares what its nodes show with the
 * cup's own matches. The fixture holds the cup, and a test first moves it on with
 * play_player_match, then hands it to the screen through open_cup. An unfinished cup must give the
 * bracket and lead into the match, a finished one must give the champion panel and lead back to
 * the main menu. The hair test instead changes a celebration figure by hand and applies its look
 * again.
 */
#include "game/scenes/screens/tournament/tournament_screen.h"

#include <gtest/gtest.h>

#include "../screen_fixture.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_rect.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/main_menu/main_menu_screen.h"
#include "game/scenes/screens/tournament/bracket_flag.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/utils/data_loader.h"
#include "game/utils/flag_helper.h"

namespace game {
namespace {

using ScreenType = SoccerGame::ScreenType;
using Stage = Tournament::Stage;

class TournamentScreenTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameManager::instance()->player_setup = {"FRANCE", ""};
        cup = std::make_shared<Tournament>("FRANCE");
        // Settles the quarter-finals between CPU sides and leaves the one with FRANCE pending,
        // which play_player_match relies on.
        cup->prepare_current_stage();
    }
    // The human's pending match, played to a result as the match screen would.
    void play_player_match(bool player_wins) {
        std::shared_ptr<Match> match = cup->get_current_player_match();
        // A failed ASSERT leaves only this helper, not the calling test, so the test would go on
        // with an unplayed cup.
        ASSERT_NE(match, nullptr);
        const bool home = match->country_home == "FRANCE";
        // The comparison is true when FRANCE is at home and wins, or is away and loses, and in
        // both cases the home side gets the 3 goals. FRANCE away and winning gives false == true,
        // so the score is 0 to 3.
        match->goals_home = home == player_wins ? 3 : 0;
        match->goals_away = home == player_wins ? 0 : 3;
        // The counters were written directly, so winner and final_score only follow with this
        // call, and the cup needs the winner to go on.
        match->update_match_info();
        // A win prepares the next stage, or completes the cup after the final. A defeat plays out
        // the remaining matches at once, so the cup has a champion when the screen opens.
        if (player_wins) {
            cup->prepare_current_stage();
        } else {
            cup->complete_after_player_elimination();
        }
    }
    TournamentScreen* open_cup() {
        open(ScreenType::TOURNAMENT,
             ScreenData::build().set_mode(ScreenData::MODE_CUP).set_tournament(cup));
        return screen<TournamentScreen>();
    }
    // Compares with the texture the helper gives for the country. An empty country stands for a
    // slot that nobody has reached.
    static bool shows_flag_of(const BracketFlag* cell, const std::string& country) {
        return cell->get_texture() == FlagHelper::get_texture(country);
    }

    std::shared_ptr<Tournament> cup;
};

TEST_F(TournamentScreenTest, AfterAQuarterFinalWinTheBracketShowsTheSemiFinals) {
    play_player_match(true);
    TournamentScreen* bracket = open_cup();
    ASSERT_NE(bracket, nullptr);
    EXPECT_TRUE(bracket->brackets_container->is_visible());
    EXPECT_FALSE(bracket->champion_panel->is_visible());
    EXPECT_EQ(bracket->stage_texture->get_texture(),
              engine::TextureCache::singleton().get(
                  TournamentScreen::STAGE_TEXTURES.at(Stage::SEMI_FINALS)));
    EXPECT_EQ(bracket->press_key_label->get_text(), "PRESS ANY KEY TO CONTINUE...");

    for (Stage stage : {Stage::QUARTER_FINALS, Stage::SEMI_FINALS}) {
        const auto& cells = bracket->flag_containers.at(stage);
        const auto& matches = cup->matches.at(stage);
        // Each match owns two neighbouring cells, so match 2 uses cells 4 and 5. The size is
        // asserted because the indexing below would otherwise run past the end.
        ASSERT_EQ(cells.size(), matches.size() * 2);
        for (size_t i = 0; i < matches.size(); ++i) {
            const Match& match = *matches[i];
            const BracketFlag* home = cells[2 * i];
            const BracketFlag* away = cells[2 * i + 1];
            EXPECT_TRUE(shows_flag_of(home, match.country_home));
            EXPECT_TRUE(shows_flag_of(away, match.country_away));
            // Only the human's match may still lack a winner at this point. Its cell for FRANCE
            // carries the border, and GameManager must hold this very match object, not an equal
            // copy.
            if (match.winner.empty()) {
                ASSERT_TRUE(match.has_country("FRANCE"));
                const BracketFlag* human = match.country_home == "FRANCE" ? home : away;
                EXPECT_TRUE(human->border->is_visible());
                EXPECT_EQ(GameManager::instance()->current_match, matches[i]);
                continue;
            }
            // In a decided match the score appears on the winner's cell only. The loser's cell is
            // darkened through its colour while its alpha stays at 1, so it is dimmed but not
            // see-through.
            const bool home_won = match.winner == match.country_home;
            const BracketFlag* winner = home_won ? home : away;
            const BracketFlag* loser = home_won ? away : home;
            EXPECT_TRUE(winner->score_label->is_visible());
            EXPECT_EQ(winner->score_label->get_text(), match.final_score);
            EXPECT_FLOAT_EQ(loser->get_modulate().r, BracketFlag::LOSER_BRIGHTNESS);
            EXPECT_FLOAT_EQ(loser->get_modulate().a, 1.0f);
            EXPECT_FALSE(loser->score_label->is_visible());
        }
    }
    // The semi-final with FRANCE is pending, so the cells of the final must still show the texture
    // for an empty country.
    for (const BracketFlag* cell : bracket->flag_containers.at(Stage::FINAL)) {
        EXPECT_TRUE(shows_flag_of(cell, "")) << "no country reaches the final yet";
    }
}

TEST_F(TournamentScreenTest, ShootOrAClickStartsTheHumansMatch) {
    struct Case {
        const char* what;
        bool click;
    };
    // Both cases use the same cup, and open_cup puts a new tournament screen in front at the start
    // of each.
    for (const Case& c : {Case{"shoot", false}, Case{"click", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open_cup(), nullptr);
        // A press beyond the logical screen (the window's bars) does nothing.
        click_window({20, 20});
        step();
        ASSERT_NE(screen<TournamentScreen>(), nullptr);
        if (c.click) {
            click({140, 90});
            step(2);
        } else {
            tap("p1_shoot");
            step();
        }
        ASSERT_NE(screen<WorldScreen>(), nullptr);
        // The world screen must receive the same cup object, since the result of the match has to
        // count in it.
        EXPECT_EQ(game->current_screen->screen_data.tournament, cup);
        EXPECT_EQ(GameManager::instance()->current_match, cup->get_current_player_match());
    }
}

// One tap can reach the screen as a touch and as a click, and here a key press comes on top. The
// select sound is counted to show that the three together submit once.
TEST_F(TournamentScreenTest, ATapWithItsEmulatedClickAndAKeySubmitOnce) {
    ASSERT_NE(open_cup(), nullptr);
    touch({100, 100});
    click({100, 100});
    // The action is held across the step and released afterwards, so the step sees it pressed.
    engine::Input::singleton().action_press("p1_shoot");
    step();
    engine::Input::singleton().action_release("p1_shoot");
    EXPECT_EQ(sounds("ui-select"), 1);
}

TEST_F(TournamentScreenTest, AfterADefeatTheChampionPanelShowsTheCpuChampion) {
    play_player_match(false);
    TournamentScreen* panel = open_cup();
    ASSERT_NE(panel, nullptr);
    // The champion depends on simulated matches, so the checks below read it from the cup and only
    // rule out FRANCE, which has just lost.
    const std::string& champion = cup->winner;
    ASSERT_NE(champion, "FRANCE");
    EXPECT_FALSE(panel->brackets_container->is_visible());
    EXPECT_FALSE(panel->stage_texture->is_visible());
    EXPECT_TRUE(panel->champion_panel->is_visible());
    EXPECT_EQ(MusicPlayer::instance()->current_music, MusicPlayer::Music::WIN);
    EXPECT_EQ(panel->champion_title_label->get_text(), "CHAMPION");
    EXPECT_EQ(panel->champion_name_label->get_text(),
              DataLoader::instance()->get_team_display_name(champion));
    EXPECT_EQ(panel->press_key_label->get_text(), "PRESS ANY KEY TO RETURN...");
    EXPECT_EQ(panel->champion_flag->get_texture(), FlagHelper::get_texture(champion));

    const auto lines = panel->get_champion_route_display_lines();
    ASSERT_EQ(lines.size(), 3u);
    // Finding the prefix at position 0 means that the line starts with it. The cup's own route
    // lines begin the last one with FINAL and name the champion, while the display lines shorten
    // it to F and leave the name out.
    EXPECT_EQ(lines[0].rfind("QF  ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind("F  ", 0), 0u) << lines[2];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(champion), std::string::npos) << line;
    }
    EXPECT_EQ(panel->champion_route_label->get_text(),
              lines[0] + "\n" + lines[1] + "\n" + lines[2]);

    // The figures wear the champion's kit and hop.
    const auto& figures = panel->champion_celebration_players;
    ASSERT_EQ(figures.size(), 6u);
    step(20);
    // Figures need not be in the air at the same moment, so one of them above its base line after
    // 20 steps is enough. Up is negative y.
    bool someone_in_the_air = false;
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure.sprite->is_visible_in_tree());
        someone_in_the_air = someone_in_the_air || figure.sprite->get_position().y < -1;
    }
    EXPECT_TRUE(someone_in_the_air);
    EXPECT_TRUE(figures[1].sprite->is_flipped_h());
    EXPECT_FALSE(figures[0].sprite->is_flipped_h());

    tap("p1_shoot");
    step();
    ASSERT_NE(screen<MainMenuScreen>(), nullptr);
    // Leaving for the menu must drop the finished cup from the screen data.
    EXPECT_EQ(game->current_screen->screen_data.tournament, nullptr);
}

TEST_F(TournamentScreenTest, WinningTheFinalCrownsTheHuman) {
    // Three wins cover quarter-final, semi-final and final, and the last call moves the stage to
    // COMPLETE.
    for (int stage = 0; stage < 3; ++stage) play_player_match(true);
    ASSERT_EQ(cup->current_stage, Stage::COMPLETE);
    TournamentScreen* panel = open_cup();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->champion_name_label->get_text(),
              DataLoader::instance()->get_team_display_name("FRANCE"));
}

TEST_F(TournamentScreenTest, HairTintIsWhiteWithoutAColourAndTheSameWithOrWithoutTheSign) {
    TournamentScreen* screen_ = open_cup();
    ASSERT_NE(screen_, nullptr);
    TournamentScreen::CelebrationFigure& figure = screen_->champion_celebration_players.front();
    // Takes the first style in the path table, so the test holds no style name of its own and the
    // hair has an image to show.
    figure.hair_style = Player::HAIR_STYLE_TEXTURE_PATHS.begin()->first;
    // A colour of blanks alone counts as no colour and must give plain white.
    figure.hair_color = "  ";
    screen_->apply_champion_player_visuals(figure);
    EXPECT_TRUE(figure.hair->is_visible());
    EXPECT_EQ(figure.hair->get_self_modulate(), engine::Color(1, 1, 1, 1));
    figure.hair_color = "a0522d";
    // Changing the figure's fields does nothing to its nodes until this call applies them, so it
    // is repeated after each change.
    screen_->apply_champion_player_visuals(figure);
    const engine::Color without_sign = figure.hair->get_self_modulate();
    figure.hair_color = "#a0522d";
    screen_->apply_champion_player_visuals(figure);
    EXPECT_EQ(figure.hair->get_self_modulate(), without_sign);
    // Guards against both spellings passing merely because each fell back to white.
    EXPECT_NE(without_sign, engine::Color(1, 1, 1, 1));
    // A style without an image leaves the hair hidden.
    figure.hair_style = "no_such_style";
    screen_->apply_champion_player_visuals(figure);
    EXPECT_FALSE(figure.hair->is_visible());
}

}  // namespace
}  // namespace game
