#pragma once
// A small field for command-mode tests: the services, a command mode that records what it is
// asked to start or play, the two goals (FRANCE at home, SPAIN away), the ball and players.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/clock.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/vector2.h"
#include "game/resources/command_resource.h"
#include "game/resources/player_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game::testing {

// Records the entry point each call reached, with its participants, and the commands played.
class RecordingCommandMode : public CommandMode {
public:
    struct Call {
        std::string entry;
        Player* first = nullptr;
        Player* second = nullptr;
        engine::Array players;
        Ball* ball = nullptr;
        CommandPtr command;
        bool tree_paused = false;
    };

    bool request_attack_decision(Player* player) override { return record("attack", player); }
    bool start_contact_duel(Player* attacker, const engine::Array& defenders) override {
        return record("contact_duel", attacker, nullptr, defenders);
    }
    bool start_keeper_duel(Player* attacker, const CommandPtr& attack_command, Player* keeper,
                           Ball* ball) override {
        return record("keeper_save", attacker, keeper, engine::Array(), ball, attack_command);
    }
    bool start_route_cut(Player* defender, Ball* route_ball) override {
        return record("route_cut", defender, nullptr, engine::Array(), route_ball);
    }
    bool start_aerial_duel(Player* attacker, Ball* aerial_ball,
                           const engine::Array& contenders) override {
        return record("aerial_duel", attacker, nullptr, contenders, aerial_ball);
    }
    bool start_shot_block(Player* attacker, const CommandPtr& attack_command,
                          const engine::Array& blockers, Ball* ball) override {
        return record("shot_block", attacker, nullptr, blockers, ball, attack_command);
    }
    bool start_free_kick_wall_block(Player* attacker, const CommandPtr& attack_command,
                                    const engine::Array& blockers, Ball* ball) override {
        return record("free_kick_wall", attacker, nullptr, blockers, ball, attack_command);
    }
    bool perform_attack_command(Player* player, const CommandPtr& command,
                                const engine::Dictionary& /*context*/) override {
        return record("perform", player, nullptr, engine::Array(), nullptr, command);
    }

    std::vector<Call> calls;
    // What every entry point answers; false plays a flow that refuses the encounter.
    bool accepts = true;

private:
    bool record(const std::string& entry, Player* first, Player* second = nullptr,
                const engine::Array& players = engine::Array(), Ball* ball = nullptr,
                CommandPtr command = nullptr) {
        Call call;
        call.entry = entry;
        call.first = first;
        call.second = second;
        call.players = players;
        call.ball = ball;
        call.command = std::move(command);
        call.tree_paused = get_tree() != nullptr && get_tree()->is_paused();
        calls.push_back(std::move(call));
        return accepts;
    }
};

inline std::shared_ptr<CommandResource> make_command(const std::string& id, double guts_cost = 0.0,
                                                     bool special = false) {
    auto command = std::make_shared<CommandResource>();
    command->id = id;
    command->base_action = id;
    command->phase = CommandResource::PHASE_ATTACK;
    command->guts_cost = guts_cost;
    command->is_special = special;
    return command;
}

inline engine::Array options_of(const std::vector<std::shared_ptr<CommandResource>>& commands) {
    engine::Array options;
    for (const auto& command : commands) options.push_back(command);
    return options;
}

struct CommandModeField {
    CommandModeField() {
        engine::Node* root = services.tree.get_root();
        command_mode = root->make_child<RecordingCommandMode>();
        field = root->make_child<engine::Node2D>("Field");
        home_goal = field->make_child<Goal>(Goal::Side::HOME);
        home_goal->set_position({44, 190});
        home_goal->initialize("FRANCE");
        away_goal = field->make_child<Goal>(Goal::Side::AWAY);
        away_goal->set_position({806, 190});
        away_goal->initialize("SPAIN");
        ball = field->make_child<Ball>();
        ball->set_position({425, 190});
    }

    Player* spawn(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        auto body = std::make_unique<Player>();
        const bool home = country == "FRANCE";
        PlayerResource record("名字", "Name", PlayerSkinColor::MEDIUM, role);
        record.speed = 100.0;
        body->initialize(at, at, ball, home ? home_goal : away_goal, home ? away_goal : home_goal,
                         record, country);
        Player* player = field->add_child(std::move(body));
        player->switch_state(Player::State::MOVING);
        return player;
    }

    // A human of FRANCE with the given guts.
    Player* spawn_human(double guts = 100.0) {
        Player* player = spawn("FRANCE", {300, 190});
        player->control_scheme = ControlScheme::P1;
        player->spirit = guts;
        return player;
    }

    void step(int frames = 1) { services.step(frames); }
    static void wait_ms(int64_t ms) { engine::Clock::skip(ms); }
    static int64_t now() { return engine::Clock::ticks_msec(); }

    FieldServices services;
    RecordingCommandMode* command_mode = nullptr;
    engine::Node2D* field = nullptr;
    Goal* home_goal = nullptr;
    Goal* away_goal = nullptr;
    Ball* ball = nullptr;
};

}  // namespace game::testing
