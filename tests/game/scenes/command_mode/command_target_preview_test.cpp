/*
 * Opens the target menu of an attack command, highlights its entries and checks what the camera
 * and the pass line then show. open_targets takes command mode through the command phase into the
 * target phase, and highlight then sends the overlay's selection signal, which sets the preview
 * off. The tests read the outcome from three places that must agree: the camera's focus, the
 * container's last preview node and command mode's own previewed position. Cancelling, shot
 * targets and a shot aim must each take the preview away, and a table at the end fixes which
 * commands count as passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/camera.h"
#include "game/scenes/screens/world/pass_target_preview.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using testing::make_command;
using testing::options_of;
using Session = DecisionSession;

// A passer of FRANCE with one teammate, the match camera and a field container that draws the
// pass line.
struct PreviewField : CommandModeField {
    PreviewField() {
        engine::Node* root = services.tree.get_root();
        container = root->make_child<ActorsContainer>();
        camera = root->make_child<Camera>();
        passer = spawn_human();
        mate = spawn("FRANCE", {360, 150});
    }

    // The target menu of a command, as a flow opens it after the command was chosen.
    engine::Array open_targets(const std::shared_ptr<CommandResource>& command) {
        // The session starts in the attack phase with this command as its one option, because the
        // target phase below is a transition of an open session.
        EXPECT_TRUE(command_mode->open_decision_session_menu(Session::KIND_ATTACK,
                                                             Session::PHASE_ATTACK, "Choose",
                                                             passer, options_of({command}), true));
        const engine::Array targets = command_mode->build_target_options(passer, command);
        engine::Dictionary updates;
        // The transition learns which command was chosen from this context entry; its other
        // arguments carry just the phase, title, player and targets.
        updates.set(Session::CONTEXT_TARGET_COMMAND, engine::Variant(command));
        EXPECT_TRUE(command_mode->transition_decision_session_menu(
            Session::PHASE_ATTACK_TARGET, "Target", passer, targets, true, true, updates));
        return targets;
    }
    // Emits the overlay's signal directly, so no key press or frame is needed. The index must lie
    // inside the options: a negative one would turn into a huge size_t.
    void highlight(const engine::Array& options, int index) {
        command_mode->get_overlay()->selection_changed.emit(index, options[size_t(index)]);
    }
    // Null when no pass line is shown, which is what the tests check after a preview has ended.
    PassTargetPreview* line() const { return container->last_pass_target_preview_node.get(); }

    ActorsContainer* container = nullptr;
    Camera* camera = nullptr;
    Player* passer = nullptr;
    Player* mate = nullptr;
};

TEST(CommandTargetPreview, ThePassLineAndTheCameraFollowTheHighlightUntilTheMenuCloses) {
    PreviewField field;
    const engine::Array targets = field.open_targets(make_command("pass"));
    // The two targets are the single teammate at index 0 and the area in front of the passer at
    // index 1.
    ASSERT_EQ(targets.size(), 2u);

    field.highlight(targets, 0);
    EXPECT_TRUE(field.camera->is_command_target_preview_active());
    EXPECT_EQ(field.camera->get_command_target_preview_position(), field.mate->get_position());
    ASSERT_NE(field.line(), nullptr);
    // The line's node sits halfway between passer and target: a passer at x 200 and a mate at x
    // 360 would put it at x 280.
    EXPECT_EQ(field.line()->get_position(),
              (field.passer->get_position() + field.mate->get_position()) / 2.0);

    field.highlight(targets, 1);
    const engine::Vector2 forward =
        field.command_mode->get_forward_area_target_position(field.passer);
    EXPECT_EQ(field.camera->get_command_target_preview_position(), forward);
    EXPECT_EQ(field.command_mode->get_previewed_target_position(), forward);
    ASSERT_NE(field.line(), nullptr);
    EXPECT_EQ(field.line()->get_position(), (field.passer->get_position() + forward) / 2.0);

    // One signal has to end all three parts of the preview. NO_POSITION is how command mode
    // reports that nothing is previewed.
    field.command_mode->get_overlay()->cancelled.emit();
    EXPECT_FALSE(field.camera->is_command_target_preview_active());
    EXPECT_EQ(field.line(), nullptr);
    EXPECT_EQ(field.command_mode->get_previewed_target_position(), engine::NO_POSITION);
}

TEST(CommandTargetPreview, ShotTargetsShowNothingAndClearWhatWasShown) {
    PreviewField field;
    const engine::Array passes = field.open_targets(make_command("pass"));
    field.highlight(passes, 0);
    ASSERT_NE(field.line(), nullptr);

    // The pass preview is still up when this second menu is opened, so the checks below cover both
    // showing nothing new and removing the old.
    const engine::Array shots = field.open_targets(make_command("shoot"));
    field.highlight(shots, 0);
    EXPECT_FALSE(field.camera->is_command_target_preview_active());
    EXPECT_EQ(field.line(), nullptr);
    // A command menu is no target menu either.
    field.highlight(options_of({make_command("pass")}), 0);
    // The line was already gone, so this checks that highlighting a pass command does not bring it
    // back.
    EXPECT_EQ(field.line(), nullptr);
}

TEST(CommandTargetPreview, AShotAimDropsTheCameraFocus) {
    PreviewField field;
    const auto shot = make_command("shoot");
    const engine::Array passes = field.open_targets(make_command("pass"));
    field.highlight(passes, 0);
    ASSERT_TRUE(field.camera->is_command_target_preview_active());

    // No highlight is sent after this call, so the change to the shot aim must itself drop the
    // focus. It uses the same phase id as the target menu.
    field.command_mode->transition_decision_session_shot_aim(Session::PHASE_ATTACK_TARGET, "Shoot",
                                                             field.passer, shot, true);
    EXPECT_FALSE(field.camera->is_command_target_preview_active());
    EXPECT_TRUE(field.command_mode->is_shot_aim_hud_active());
}

TEST(CommandTargetPreview, PassLikeCommandsArePassesOneTwosAndTeammateRoutesThatAreNoShots) {
    struct Case {
        const char* name;
        const char* base_action;
        const char* parent_action;
        const char* target_rule;
        bool pass_like;
    };
    // A command counts by its base action, its parent action or its teammate rule, but a base
    // action of shoot overrules the rest: the fifth case has the teammate rule and still is no
    // pass.
    const Case cases[] = {
        {"pass", "pass", "", "", true},
        {"one-two", "one_two", "", "", true},
        {"special of a pass", "lob", "pass", "", true},
        {"teammate route", "lob", "", "teammate", true},
        {"shot at a teammate", "shoot", "dribble", "teammate", false},
        {"shot", "shoot", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto command = make_command(c.base_action);
        command->parent_action = c.parent_action;
        command->target_rule = c.target_rule;
        EXPECT_EQ(CommandMode::is_command_target_preview_pass_command(command.get()), c.pass_like);
    }
    // A null command is a valid argument and counts as no pass.
    EXPECT_FALSE(CommandMode::is_command_target_preview_pass_command(nullptr));
}

}  // namespace
}  // namespace game
