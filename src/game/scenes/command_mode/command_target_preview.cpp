// Target previews of command mode: while a pass target is highlighted the camera centres on it
// and the field draws the pass line; while a shot is aimed only its panel shows the aim.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/camera.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/decision_session.h"

namespace game {

namespace {

constexpr const char* PREVIEW_CAMERA_NAME = "Camera";
constexpr const char* TEAMMATE_TARGET_RULE = "teammate";

bool is_pass_action(const std::string& action) {
    const auto& actions = CommandMode::COMMAND_TARGET_PREVIEW_PASS_ACTIONS;
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// A null tree is a quiet no-op, so callers pass active_tree() untested. The group is only a name,
// so a member that is no ActorsContainer is skipped by the cast.
void for_each_field(engine::SceneTree* tree, const std::function<void(ActorsContainer&)>& fn) {
    if (tree == nullptr) return;
    tree->call_group(ActorsContainer::GROUP, [&fn](engine::Node* node) {
        if (auto* container = dynamic_cast<ActorsContainer*>(node)) fn(*container);
    });
}

void clear_field_shot_aim_previews(engine::SceneTree* tree) {
    for_each_field(tree, [](ActorsContainer& field) { field.clear_command_shot_aim_preview(); });
}

}  // namespace

// A variant counts through its parent: with an unlisted base_action but a listed parent_action it
// is still a pass. Failing both, the teammate rule decides, unless the base action is a shot,
// which aims at the goal and has its own preview.
bool CommandMode::is_command_target_preview_pass_command(const CommandResource* command) {
    if (command == nullptr) return false;
    if (is_pass_action(command->base_action) || is_pass_action(command->parent_action)) return true;
    return command->target_rule == TEAMMATE_TARGET_RULE &&
           command->base_action != CommandResource::ACTION_SHOOT;
}

// The order of the tests matters. is_target_option must pass before the cast below is
// dereferenced, and the actor must exist because the pass line starts from him. A session without
// a target command fails in the pass test, which takes null as no.
bool CommandMode::should_show_command_target_preview(const SessionPtr& session,
                                                     const engine::Variant& option) const {
    if (!session || session->actor.get() == nullptr) return false;
    if (!DecisionSession::is_target_option(option)) return false;
    if (!is_command_target_preview_pass_command(session->target_command.get())) return false;
    const auto target = option.as_resource<CommandTargetOption>();
    return target->target_player.get() != nullptr || target->has_target_position;
}

// A teammate's current position wins over any stored point. NO_POSITION stands for no place at
// all, and update_command_target_preview tests the result with is_finite before using it.
engine::Vector2 CommandMode::get_command_target_preview_position(const engine::Variant& option) {
    const auto target = option.as_resource<CommandTargetOption>();
    if (!target) return engine::NO_POSITION;
    if (const Player* teammate = target->target_player.get())
        return teammate->get_global_position();
    return target->has_target_position ? target->target_position : engine::NO_POSITION;
}

// The viewport's current camera comes first; the search by name through the whole tree is only the
// fallback. The result may be null, so each caller tests it.
engine::Camera* CommandMode::get_command_preview_camera() const {
    if (engine::Camera* current = engine::Viewport::singleton().get_current_camera())
        return current;
    engine::SceneTree* tree = active_tree();
    engine::Node* root = tree != nullptr ? tree->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    return dynamic_cast<engine::Camera*>(root->find_child(PREVIEW_CAMERA_NAME, true));
}

// Runs on each change of the highlighted option. An option that earns no preview clears the old
// one, or the camera and the pass line would stay on the target highlighted before.
void CommandMode::update_command_target_preview(const engine::Variant& option) {
    const SessionPtr session = get_active_decision_session();
    if (!should_show_command_target_preview(session, option)) {
        clear_command_target_preview();
        return;
    }
    const engine::Vector2 point = get_command_target_preview_position(option);
    if (!point.is_finite()) {
        clear_command_target_preview();
        return;
    }
    active_command_target_preview_option = option;
    active_command_target_preview_position = point;

    if (engine::Camera* camera = get_command_preview_camera()) {
        // Camera without a prefix is the match's own class in namespace game, not engine::Camera.
        // Only it can hold a focus that clear_command_target_preview later releases.
        if (auto* match_camera = dynamic_cast<Camera*>(camera)) {
            match_camera->set_command_target_preview_focus(point);
        } else {
            // A camera without a preview focus is simply moved there and left there.
            camera->set_global_position(point);
        }
    }
    Player* passer = session->actor.get();
    // Null for an area target; the field then has only the point to go by. The passer is not null,
    // since should_show_command_target_preview has checked the actor.
    Player* receiver = option.as_resource<CommandTargetOption>()->target_player.get();
    const CommandPtr command = session->target_command;
    for_each_field(active_tree(), [&](ActorsContainer& field) {
        field.show_command_pass_target_preview(passer, point, receiver, command);
    });
}

// May be called with no preview showing. It resets the stored option and position, the match
// camera's focus and the line on every field together, so none of them outlives the others.
void CommandMode::clear_command_target_preview() {
    active_command_target_preview_option = engine::Variant();
    active_command_target_preview_position = engine::NO_POSITION;
    if (auto* camera = dynamic_cast<Camera*>(get_command_preview_camera())) {
        camera->clear_command_target_preview_focus();
    }
    for_each_field(active_tree(),
                   [](ActorsContainer& field) { field.clear_command_pass_target_preview(); });
}

// While a shot is aimed the camera lets go of any target it held, the fields drop any mark of
// an aim, and the panel shows it.

void CommandMode::show_command_shot_aim_preview() {
    // Without a shooter or a finite aim nothing is touched here, whereas
    // update_command_shot_aim_preview clears the preview in the same case.
    if (shot_aim_player.get() == nullptr || !shot_aim_position.is_finite()) return;
    if (auto* camera = dynamic_cast<Camera*>(get_command_preview_camera())) {
        camera->clear_command_target_preview_focus();
    }
    clear_field_shot_aim_previews(active_tree());
    show_shot_aim_hud_preview();
}

void CommandMode::update_command_shot_aim_preview() {
    if (shot_aim_player.get() == nullptr || !shot_aim_position.is_finite()) {
        clear_command_shot_aim_preview();
        return;
    }
    // Repeated on each update, so a focus set since the aim began is released again.
    if (auto* camera = dynamic_cast<Camera*>(get_command_preview_camera())) {
        camera->clear_command_target_preview_focus();
    }
    clear_field_shot_aim_previews(active_tree());
    update_shot_aim_hud_preview();
}

// The camera is left out: showing and updating the aim have already released its focus.
void CommandMode::clear_command_shot_aim_preview() {
    clear_shot_aim_hud_preview();
    clear_field_shot_aim_previews(active_tree());
}

}  // namespace game
