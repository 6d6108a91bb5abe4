/*
 * Emits played commands on a match field's event bus and looks through the actors container for
 * what came of them: a sheet effect, a spark or nothing. Two further tests go straight to the
 * container, one to its texture loader and one to its sheet effect spawner. Marks are read right
 * after the emit, without a step, so the handlers must put them in place during the emit itself.
 * Frame steps matter in the one test that follows an effect through its life.
 */
#include "game/scenes/screens/world/command_fx.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "field_marks.h"
#include "game/resources/command_resource.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/spark.h"
#include "match_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::marks_of;

constexpr const char* SHEET = "assets/art/fx/special_tiger_shot.png";

// Gives id and base_action the same value, so a case built here cannot tell which of the two
// decides what is shown.
std::shared_ptr<CommandResource> command(const std::string& id, const std::string& phase,
                                         const std::string& fx_sheet_path, bool is_special) {
    auto c = std::make_shared<CommandResource>();
    c->id = id;
    c->phase = phase;
    c->base_action = id;
    c->fx_sheet_path = fx_sheet_path;
    c->is_special = is_special;
    return c;
}

// Creates the directory but not the file. The process id in its name keeps test processes that run
// side by side out of each other's files. Calls within one process share the directory, so a test
// may remove it only once it is done with all its files.
std::string scratch_file(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("fx_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct PlayedCase {
    std::string name;
    std::shared_ptr<CommandResource> command;
    size_t sparks;
    std::string fx_name;  // "" for no sheet effect
};

TEST(CommandFx, WhatAPlayedCommandShows) {
    const std::string plain_file = scratch_file("sheet.png");
    ASSERT_TRUE(engine::Image(64, 64, {255, 0, 0, 255}).save_png(plain_file));
    const std::string broken_file = scratch_file("broken.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // case tries to load it.
    std::ofstream(broken_file) << "not an image";

    // The special flag is set on some cases that expect no sheet effect, to show that it does not
    // override the fallback to a spark, the plain pass or the keeper phase.
    const std::vector<PlayedCase> cases = {
        {"a plain command's sheet", command("dribble", "attack", SHEET, false), 0, "CommandFX"},
        {"a special command's sheet", command("tiger_shot", "attack", SHEET, true), 0,
         "SignatureCommandFX"},
        {"a sheet from a plain image file", command("tackle", "defense", plain_file, false), 0,
         "CommandFX"},
        {"no sheet: a spark", command("tackle", "defense", "", false), 1, ""},
        {"a sheet that is not there: a spark",
         command("tackle", "defense", "assets/art/fx/no_such_sheet.png", false), 1, ""},
        {"a file that is no image: a spark", command("tackle", "defense", broken_file, true), 1,
         ""},
        {"the plain pass: nothing", command("pass", "attack", SHEET, true), 0, ""},
        {"a keeper command: nothing", command("catch", "keeper", SHEET, true), 0, ""},
    };
    for (const auto& test : cases) {
        // A new field for each case, since marks left by an earlier one would be counted again.
        testing::MatchField field;
        Player* player = field.home[3];
        player->set_position({300.0, 150.0});
        field.services.events->command_action_played.emit(player, test.command);

        const auto sparks = marks_of<Spark>(field.container);
        EXPECT_EQ(sparks.size(), test.sparks) << test.name;
        for (const Spark* spark : sparks) EXPECT_EQ(spark->get_position(), Vector2(300.0, 150.0));
        const auto effects = marks_of<CommandFx>(field.container);
        // An empty name ends the case here, so the checks below run just for commands that must
        // show their sheet.
        if (test.fx_name.empty()) {
            EXPECT_TRUE(effects.empty()) << test.name;
            continue;
        }
        // Has to be an ASSERT: front() on an empty vector is undefined behaviour.
        ASSERT_EQ(effects.size(), 1u) << test.name;
        const CommandFx* fx = effects.front();
        const bool special = test.command->is_special;
        EXPECT_EQ(fx->get_name(), test.fx_name) << test.name;
        EXPECT_EQ(fx->get_position(), Vector2(300.0, 150.0)) << test.name;
        EXPECT_EQ(fx->get_scale(), special ? Vector2(1.45, 1.45) : Vector2(1.0, 1.0)) << test.name;
        EXPECT_EQ(fx->get_z_index(), special ? 70 : 50) << test.name;
        // Holds for the shipped sheet and for the 64 by 64 image written above, which gives two
        // frames across and two down.
        EXPECT_EQ(fx->get_frame_size(), Vector2(32.0, 32.0)) << test.name;
    }
    // The parent of a scratch file is the directory of this process, so this removes both images
    // at once.
    std::filesystem::remove_all(std::filesystem::path(plain_file).parent_path());
}

TEST(CommandFx, SheetsMayBeImageFilesOutsideTheGameData) {
    const std::string file = scratch_file("relative_sheet.png");
    ASSERT_TRUE(engine::Image(64, 64, {0, 255, 0, 255}).save_png(file));
    const auto cwd = std::filesystem::current_path();
    // The bare file name below resolves against the working directory, which is therefore moved to
    // where the image lies.
    std::filesystem::current_path(std::filesystem::path(file).parent_path());
    const auto texture = ActorsContainer::load_runtime_texture("relative_sheet.png");
    // Put back before the first assertion. The working directory belongs to the whole process, and
    // a failing ASSERT returns at once, which would leave later tests looking for their relative
    // paths in the wrong place.
    std::filesystem::current_path(cwd);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 64);
    EXPECT_EQ(ActorsContainer::load_runtime_texture(""), nullptr);
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(CommandFx, PlaysAtTheBallWhenThePlayerCarriesIt) {
    testing::MatchField field;
    Player* carrier = field.home[5];
    carrier->set_position({400.0, 180.0});
    field.carry(carrier);
    // Placed after carry(), so the ball is 9 to the right of the carrier and 3 further in y at the
    // emit, wherever carry() put it. The distance lets the check below tell the ball's position
    // from the player's.
    field.ball->set_position({409.0, 183.0});
    field.services.events->command_action_played.emit(carrier,
                                                      command("dribble", "attack", "", false));
    const auto sparks = marks_of<Spark>(field.container);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks.front()->get_position(), Vector2(409.0, 183.0));
}

TEST(CommandFx, StepsThroughItsFramesWhileFadingThenGoes) {
    for (const bool special : {false, true}) {
        testing::MatchField field;
        field.services.events->command_action_played.emit(field.home[3],
                                                          command("x", "attack", SHEET, special));
        auto effects = marks_of<CommandFx>(field.container);
        ASSERT_EQ(effects.size(), 1u);
        // The reference turns false once the effect is freed, so it can still be tested after the
        // end, when a plain pointer would dangle.
        engine::ObjectRef<CommandFx> fx = effects.front();
        const double life =
            special ? CommandFx::FX_DURATION_SIGNATURE : CommandFx::FX_DURATION_BASE;
        // Seconds to frames at 60 a second, with 0.5 added so that the cast rounds to the nearest:
        // a life of 0.42 s would be 25.2 frames, 25.7 after the addition, and 25 after the cast.
        const int life_frames = int(life * 60.0 + 0.5);

        std::vector<int> frames_seen;
        double last_alpha = 1.0;
        // Stops one frame short of the life, so rounding at the very end cannot fail the alive
        // check. The step(3) after the loop then goes two frames past it.
        for (int i = 0; i < life_frames - 1; ++i) {
            field.step();
            ASSERT_TRUE(fx) << "alive before the end of its life, frame " << i;
            // Records a frame just when it changes. Sheet frames that last several steps give one
            // entry, while a skipped frame or a wrap back to 0 would spoil the expected 0, 1, 2,
            // 3.
            if (frames_seen.empty() || frames_seen.back() != fx->get_frame())
                frames_seen.push_back(fx->get_frame());
            // Equal alpha on two steps is allowed; a rise is not.
            EXPECT_LE(fx->get_modulate().a, last_alpha);
            last_alpha = fx->get_modulate().a;
        }
        EXPECT_EQ(frames_seen, (std::vector<int>{0, 1, 2, 3})) << "special " << special;
        EXPECT_LT(last_alpha, 0.15);
        field.step(3);
        EXPECT_FALSE(fx) << "freed at the end of its life, special " << special;
    }
}

TEST(CommandFx, MirroredWhenThePlayerAttacksTowardSmallerX) {
    struct Case {
        std::string name;
        bool has_command;
        bool keep_target_goal;
        Vector2 heading;
        bool mirrored;
    };
    // The away side attacks the home goal, at the left of the field.
    const std::vector<Case> cases = {
        {"attacking the left goal", true, true, {1.0, 0.0}, true},
        {"no target goal, heading left", true, false, {-1.0, 0.0}, true},
        {"no target goal, heading right", true, false, {1.0, 0.0}, false},
        {"no command", false, true, {-1.0, 0.0}, false},
    };
    for (const auto& test : cases) {
        testing::MatchField field;
        Player* player = field.away[3];
        player->set_position({500.0, 190.0});
        if (!test.keep_target_goal) player->target_goal = nullptr;
        player->heading = test.heading;
        // Spawned directly because the last case passes no command, and because the effect then
        // depends on nothing but these arguments and the player.
        auto* node = field.container->spawn_sheet_fx(
            {500.0, 190.0}, SHEET, false, "test", player,
            test.has_command ? command("x", "attack", SHEET, false) : nullptr);
        auto* fx = dynamic_cast<CommandFx*>(node);
        ASSERT_NE(fx, nullptr) << test.name;
        EXPECT_EQ(fx->is_flipped_h(), test.mirrored) << test.name;
    }
    testing::MatchField field;
    Player* home_player = field.home[3];
    home_player->set_position({500.0, 190.0});
    // Same spot and command as the away cases, so the side the player attacks is what makes the
    // difference.
    auto* fx = dynamic_cast<CommandFx*>(field.container->spawn_sheet_fx(
        {500.0, 190.0}, SHEET, false, "test", home_player, command("x", "attack", SHEET, false)));
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->is_flipped_h()) << "the home side attacks toward larger x";
}

}  // namespace
}  // namespace game
