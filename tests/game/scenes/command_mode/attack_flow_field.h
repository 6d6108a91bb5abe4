#pragma once
// The command-mode field with the attack commands of the attack and restart menus: pass and
// one-two (aimed at a teammate), dribble, shoot, and three special moves, "drive_pass" (of pass),
// "wall_pass" (of one-two) and "rocket" (of shoot). FRANCE attacks the away goal on the right.
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game::testing {

struct AttackFlowField : CommandModeField {
    AttackFlowField() {
        services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                         "/attack_flow");
    }

    // A player with the four attack commands and no special moves.
    Player* spawn_with_commands(const std::string& country, engine::Vector2 at,
                                ControlScheme scheme = ControlScheme::CPU,
                                PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = spawn(country, at, role);
        player->command_ids = {"pass", "one_two", "dribble", "shoot", "tackle"};
        player->special_move_ids = {};
        player->control_scheme = scheme;
        player->spirit = player->max_spirit = 100.0;
        return player;
    }
    void give_ball(Player* player) {
        ball->carrier = player;
        ball->switch_state(Ball::State::CARRIED);
    }
    // The human's own press of pass or shoot; the recording mode stands in for it otherwise.
    bool press(Player* player) {
        return command_mode->CommandMode::request_attack_decision(player);
    }
    void choose(const engine::Variant& option) {
        command_mode->get_overlay()->command_selected.emit(option);
    }
    // The option of the open menu with this id.
    engine::Variant option(const std::string& id) const {
        for (const engine::Variant& shown : command_mode->get_current_command_snapshot())
            if (DecisionSession::get_option_id(shown) == id) return shown;
        return engine::Variant();
    }
    std::vector<std::string> shown_ids() const {
        std::vector<std::string> ids;
        for (const engine::Variant& shown : command_mode->get_current_command_snapshot())
            ids.push_back(DecisionSession::get_option_id(shown));
        return ids;
    }
    // "entry player command" for each call the mode recorded.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& call : command_mode->calls)
            out.push_back(call.entry + " " + (call.first ? call.first->fullname : "-") + " " +
                          (call.command ? call.command->id : "-"));
        return out;
    }
    static std::vector<std::string> ids_of(const CommandMode::EncounterCommandList& commands) {
        std::vector<std::string> ids;
        for (const auto& command : commands) ids.push_back(command->id);
        return ids;
    }
    static engine::Variant command(const std::string& id) {
        return engine::Variant(DataLoader::instance()->get_command(id));
    }
    void use_list_menu() { services.settings->set_card_command_menu_enabled(false); }
};

}  // namespace game::testing
