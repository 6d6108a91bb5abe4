// The game on damaged data, in process: wild stats, a country listed twice, a missing animation
// table, files nested thousands deep and frames outside the sprite sheet are each reported once,
// and the match still starts and plays; a commands file that leaves no command says so and
// starts no match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/boot.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"
#include "game/scenes/screens/team_selection/team_selection_screen.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/scenes/soccer_game/soccer_game.h"
#include "game/utils/data_loader.h"
#include "game/utils/match_bootstrap.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::HasSubstr;

constexpr double FRAME = 1.0 / 60.0;
const fs::path SHIPPED = SOCCER_SOURCE_DIR;
const std::string SQUADS = "assets/json/squads.json";
const std::string TEAMS = "assets/json/teams.json";
const std::string COMMANDS = "assets/json/commands.json";
const std::string ANIMATIONS = "assets/art/characters/soccer-player-animations.json";

Json shipped_json(const std::string& relative) {
    std::ifstream in(SHIPPED / relative);
    return Json::parse(in);
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A data folder that is the shipped one but for a few files, made of links to the shipped
// files; the game looks there while the test runs. A replacement of "" leaves the file out.
class DamagedData {
public:
    DamagedData(const std::string& name, const std::map<std::string, std::string>& replaced)
        : root_(fs::temp_directory_path() / ("soccer_" + name + "_" + std::to_string(getpid()))),
          previous_(engine::paths::data_dir()) {
        fs::remove_all(root_);
        mirror(SHIPPED / "assets", root_ / "assets", "assets", replaced);
        engine::paths::set_data_dir(root_.string());
    }
    ~DamagedData() {
        engine::paths::set_data_dir(previous_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    DamagedData(const DamagedData&) = delete;
    DamagedData& operator=(const DamagedData&) = delete;

private:
    // Links every entry that holds no replaced file; walks into the folders that do.
    static void mirror(const fs::path& from, const fs::path& to, const std::string& relative,
                       const std::map<std::string, std::string>& replaced) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            const std::string path = relative + "/" + name;
            auto file = replaced.find(path);
            if (file != replaced.end()) {
                if (!file->second.empty()) std::ofstream(to / name) << file->second;
                continue;
            }
            const bool holds_replaced = std::any_of(replaced.begin(), replaced.end(), [&](auto& r) {
                return r.first.rfind(path + "/", 0) == 0;
            });
            if (holds_replaced) {
                mirror(entry.path(), to / name, path, replaced);
            } else {
                fs::create_symlink(entry.path(), to / name);
            }
        }
    }

    fs::path root_;
    std::string previous_;
};

// The whole game booted on whatever data folder is current, with its error stream caught.
class DamagedDataGame : public ::testing::Test {
protected:
    void boot_game() {
        engine::Clock::reset(0);
        engine::Random::global().set_seed(11);
        engine::AudioServer::singleton().use_null_backend();
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        ::testing::internal::CaptureStderr();
        capturing_ = true;
        boot(tree);
        tree.step(FRAME);
        root = tree.get_root()->get_node<SoccerGame>("SoccerGame");
        ASSERT_NE(root, nullptr);
    }
    std::string errors() {
        if (capturing_) errors_ += ::testing::internal::GetCapturedStderr();
        capturing_ = false;
        return errors_;
    }
    void TearDown() override {
        errors();
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
    }
    void tap(const char* action) {
        engine::Input::singleton().action_press(action);
        tree.step(FRAME);
        engine::Input::singleton().action_release(action);
    }
    // A friendly straight to its kick-off, kicked off by the human.
    ActorsContainer* kick_off(const std::string& home, const std::string& away) {
        MatchBootstrap::configure_single_player_match(home, away);
        root->switch_screen(SoccerGame::ScreenType::IN_GAME);
        tree.step(FRAME);
        GameManager* manager = GameManager::instance();
        for (int i = 0; i < 900 && !manager->current_state.as<GameStateKickoff>(); ++i)
            tree.step(FRAME);
        EXPECT_NE(manager->current_state.as<GameStateKickoff>(), nullptr);
        tap("p1_shoot");
        for (int i = 0; i < 10 && !manager->current_state.as<GameStateInPlay>(); ++i)
            tree.step(FRAME);
        EXPECT_NE(manager->current_state.as<GameStateInPlay>(), nullptr);
        return dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
    }

    // Frames of play in which the human runs right now and then; answers how far the ball got
    // from where it lay. `each_frame` looks on after every frame.
    double play(ActorsContainer& field, int frames,
                const std::function<void()>& each_frame = nullptr) {
        const engine::Vector2 ball_start = field.ball->get_position();
        double ball_travel = 0.0;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 120 == 0) engine::Input::singleton().action_press("p1_right");
            if (frame % 120 == 60) engine::Input::singleton().action_release("p1_right");
            tree.step(FRAME);
            if (each_frame) each_frame();
            ball_travel = std::max(ball_travel, field.ball->get_position().distance_to(ball_start));
        }
        return ball_travel;
    }

    engine::SceneTree tree;
    SoccerGame* root = nullptr;

private:
    bool capturing_ = false;
    std::string errors_;
};

// Speed and power of 1e308 once threw a whole squad off the field after kick-off.
TEST_F(DamagedDataGame, WildStatsAreHeldAndEveryPlayerStaysOnTheField) {
    Json squads = shipped_json(SQUADS);
    for (Json& team : squads) {
        if (team["country"] != "FRANCE") continue;
        for (Json& player : team["players"]) {
            player["speed"] = 1e308;
            player["power"] = 1e308;
        }
    }
    DamagedData data("wild_stats", {{SQUADS, squads.dump()}});
    boot_game();
    ActorsContainer* field = kick_off("FRANCE", "BRAZIL");
    ASSERT_NE(field, nullptr);

    std::vector<Player*> players(field->squad_home.begin(), field->squad_home.end());
    players.insert(players.end(), field->squad_away.begin(), field->squad_away.end());
    ASSERT_EQ(players.size(), 12u);
    int frames_off_field = 0;
    double fastest_run = 0.0;
    for (int frame = 0; frame < 1200; ++frame) {
        // The human runs at the goal now and then, shooting at times.
        if (frame % 200 == 0) engine::Input::singleton().action_press("p1_right");
        if (frame % 200 == 90) engine::Input::singleton().action_release("p1_right");
        if (frame % 150 == 40) tap("p1_shoot");
        tree.step(FRAME);
        for (const Player* p : players) {
            // On the pitch: between the touchlines and no farther out than the goals.
            const engine::Vector2 at = p->get_position();
            const bool on_field = std::isfinite(at.x) && std::isfinite(at.y) && at.x >= 0 &&
                                  at.x <= 2 * Player::FIELD_CENTER.x &&
                                  at.y >= ActorsContainer::TOUCHLINE_TOP_Y &&
                                  at.y <= ActorsContainer::TOUCHLINE_BOTTOM_Y;
            frames_off_field += on_field ? 0 : 1;
            fastest_run = std::max(fastest_run, p->get_velocity().length());
        }
        const engine::Vector2 ball = field->ball->get_position();
        ASSERT_TRUE(std::isfinite(ball.x) && std::isfinite(ball.y)) << "frame " << frame;
    }
    EXPECT_EQ(frames_off_field, 0);
    EXPECT_LT(fastest_run, 1000.0) << "a held speed of 200, sprinting, stays far below";
    for (const Player* p : field->squad_home) {
        EXPECT_EQ(p->speed, 200.0) << p->fullname;
        EXPECT_EQ(p->power, 300.0) << p->fullname;
    }
    const std::string text = errors();
    EXPECT_EQ(occurrences(text, "out of range"), 1u) << text;
    EXPECT_THAT(text, HasSubstr("squads.json: 12 values out of range were held to their limits"));
}

// A country listed twice once held twelve players and trapped the CPU's cursor on its second
// flag; now its first entry stands and the selection walks every country once.
TEST_F(DamagedDataGame, ACountryListedTwiceKeepsItsFirstSquadAndTheSelectionWalksOn) {
    Json squads = shipped_json(SQUADS);
    Json repeat = squads[1];
    repeat["country"] = squads[0]["country"];
    squads.push_back(repeat);
    const std::string country = squads[0]["country"];
    DamagedData data("repeated_country", {{SQUADS, squads.dump()}});
    boot_game();
    EXPECT_THAT(errors(),
                HasSubstr(country + " is listed again (team 8); the first entry is kept"));

    tap("p1_shoot");  // the main menu's friendly
    tree.step(FRAME);
    auto* selection = root->current_screen.as<TeamSelectionScreen>();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->countries.size(), 8u);
    tap("p1_shoot");  // the human takes the first country
    ASSERT_EQ(selection->player_country, country);
    std::vector<std::string> visited = {selection->cpu_country};
    for (const char* action :
         {"p1_right", "p1_right", "p1_down", "p1_left", "p1_left", "p1_left"}) {
        tap(action);
        visited.push_back(selection->cpu_country);
    }
    // Along the top row, down, and back along the bottom row: every other country once.
    std::vector<std::string> expected;
    for (size_t index : {1, 2, 3, 7, 6, 5, 4}) expected.push_back(selection->countries[index]);
    EXPECT_EQ(visited, expected);
    tap("p1_shoot");
    tree.step(FRAME);
    ASSERT_NE(root->current_screen.as<WorldScreen>(), nullptr);
    auto* field = dynamic_cast<ActorsContainer*>(tree.get_first_node_in_group("actors_container"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->squad_home.size(), 6u);
    for (const Player* p : field->squad_home) EXPECT_EQ(p->country, country);
}

// Without the animation table every player once asked for his animations, and said so, on
// every frame; now each missing animation is reported once and the match plays on.
TEST_F(DamagedDataGame, AMissingAnimationTableIsReportedOnceAndTheMatchPlays) {
    DamagedData data("no_animations", {{ANIMATIONS, ""}});
    boot_game();
    ActorsContainer* field = kick_off("FRANCE", "BRAZIL");
    ASSERT_NE(field, nullptr);
    EXPECT_GT(play(*field, 900), 20.0) << "the ball is played";
    const std::string text = errors();
    EXPECT_EQ(occurrences(text, "could not find or load"), 1u) << text;
    EXPECT_THAT(text, HasSubstr("could not find or load " +
                                (fs::temp_directory_path() /
                                 ("soccer_no_animations_" + std::to_string(getpid())) / ANIMATIONS)
                                    .string()));
    for (const char* animation : {"walk", "run"}) {
        EXPECT_LE(occurrences(text, std::string("no animation \"") + animation + "\""), 1u)
            << animation;
    }
    EXPECT_LT(occurrences(text, "\n"), 20u) << text;
}

// Files nested 30,000 deep once killed the game at start with a segfault and no message.
TEST_F(DamagedDataGame, FilesNestedThousandsDeepAreRefusedInOneLineAndTheMatchPlays) {
    const std::string nested = std::string(30000, '[') + std::string(30000, ']');
    DamagedData data("nested", {{TEAMS, nested}, {ANIMATIONS, "{\"idle\": " + nested + "}"}});
    boot_game();
    ActorsContainer* field = kick_off("FRANCE", "BRAZIL");
    ASSERT_NE(field, nullptr);
    EXPECT_GT(play(*field, 600), 20.0) << "the ball is played";
    const std::string text = errors();
    for (const std::string& file : {TEAMS, ANIMATIONS}) {
        EXPECT_EQ(occurrences(text, file + ": nested more than 32 levels deep"), 1u) << text;
    }
    // Without team profiles the teams go by their ids.
    EXPECT_EQ(DataLoader::instance()->get_team_display_name("FRANCE"), "France");
}

// A frame beyond the sheet once drew invisible players, and one below it froze the first pose,
// with no word: each is held to the 6 x 13 sheet, and the table says so once.
TEST_F(DamagedDataGame, AnimationFramesOutsideTheSheetAreHeldToItAndToldOnce) {
    Json animations = shipped_json(ANIMATIONS);
    animations["run"][0] = 99999;
    animations["idle"][0] = -1;
    DamagedData data("frames", {{ANIMATIONS, animations.dump()}});
    boot_game();
    ActorsContainer* field = kick_off("FRANCE", "BRAZIL");
    ASSERT_NE(field, nullptr);
    const int last_frame = Player::SPRITE_HFRAMES * Player::SPRITE_VFRAMES - 1;
    int lowest = last_frame;
    int highest = 0;
    play(*field, 600, [&] {
        for (const auto* squad : {&field->squad_home, &field->squad_away}) {
            for (const Player* p : *squad) {
                lowest = std::min(lowest, p->player_sprite->get_frame());
                highest = std::max(highest, p->player_sprite->get_frame());
            }
        }
    });
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, last_frame) << "the run starts on the held frame";
    const std::string text = errors();
    EXPECT_EQ(occurrences(text, "out of range"), 1u) << text;
    EXPECT_THAT(text, HasSubstr(ANIMATIONS + ": 2 values out of range were held to their limits "
                                             "(first: idle[0] -1 held to 0)"));
}

// A commands file that leaves no command once let the match play with no menus at all: now
// it says so on the error stream once, and team selection says so on screen and starts nothing.
TEST_F(DamagedDataGame, ACommandsFileWithoutCommandsSaysSoAndStartsNoMatch) {
    DamagedData data("no_commands", {{COMMANDS, R"({"commands": []})"}});
    boot_game();
    for (const char* mode : {"friendly", "cup"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "cup") tap("p1_down");  // the main menu's world cup
        tap("p1_shoot");
        tree.step(FRAME);
        auto* selection = root->current_screen.as<TeamSelectionScreen>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->is_cup_mode, std::string(mode) == "cup");
        EXPECT_EQ(selection->prompt_label->get_text(), "NO COMMANDS");
        for (const char* action : {"p1_shoot", "p1_right", "p1_shoot", "p1_shoot"}) tap(action);
        tree.step(FRAME);
        EXPECT_EQ(root->current_screen.as<TeamSelectionScreen>(), selection) << "nothing starts";
        EXPECT_EQ(GameManager::instance()->current_match, nullptr);
        tap("p1_pass");  // back to the main menu
        tree.step(FRAME);
    }
    const std::string text = errors();
    EXPECT_EQ(occurrences(text, "no command is left for the players"), 1u) << text;
    EXPECT_THAT(text, HasSubstr(COMMANDS + ": no command is left for the players"));
}

}  // namespace
}  // namespace game
