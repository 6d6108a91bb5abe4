#pragma once
// A small field for player tests: the services, command mode, a field node holding the two
// goals (FRANCE at home on the left, SPAIN away on the right), the ball and the players, so
// that a player's parent and teammates are there as in a match.
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"
#include "game/resources/player_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game::testing {

struct PlayerField {
    PlayerField() {
        engine::Node* root = services.tree.get_root();
        command_mode = root->make_child<CommandMode>();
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

    // A player at `at`, in the MOVING state from the next frame on.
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

    // Commands of its own: "pass" and two special moves costing 20 and 40 guts.
    void use_command_data() {
        services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                         "/player");
    }

    void carry(Player* player) {
        ball->carrier = player;
        ball->switch_state(Ball::State::CARRIED);
    }

    void step(int frames = 1) { services.step(frames); }
    // The clocks alone, without a frame.
    static void wait_ms(int64_t ms) { engine::Clock::skip(ms); }
    // Play time, which a player's windows read.
    static int64_t now() { return engine::Clock::play_msec(); }

    FieldServices services;
    CommandMode* command_mode = nullptr;
    engine::Node2D* field = nullptr;
    Goal* home_goal = nullptr;
    Goal* away_goal = nullptr;
    Ball* ball = nullptr;
};

}  // namespace game::testing
