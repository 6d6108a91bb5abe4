#include "game/scenes/command_mode/command_mode.h"

#include "engine/core/scene_tree.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

namespace {
CommandMode* live_instance = nullptr;
}

CommandMode::CommandMode() : engine::Node("CommandMode") {
    set_process_mode(ProcessMode::ALWAYS);
}

CommandMode::~CommandMode() {
    if (live_instance == this) live_instance = nullptr;
}

CommandMode* CommandMode::instance() {
    return live_instance;
}

void CommandMode::enter_tree() {
    live_instance = this;
}

void CommandMode::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

void CommandMode::close_menu(bool /*cancelled*/) {
    const bool was_open = is_active;
    if (engine::SceneTree* tree = get_tree() ? get_tree() : engine::SceneTree::current()) {
        tree->set_paused(false);
    }
    is_active = false;
    decision_deadline_msec = 0;
    if (was_open) {
        if (GameEvents* events = GameEvents::instance()) events->command_menu_closed.emit();
    }
}

bool CommandMode::request_attack_decision(Player* /*player*/) {
    return false;
}

bool CommandMode::start_decision_request(const std::shared_ptr<DecisionRequest>& /*request*/) {
    return false;
}

bool CommandMode::is_restart_pending_for(const Player* /*player*/) const {
    return false;
}

bool CommandMode::has_pending_restart() const {
    return false;
}

}  // namespace game
