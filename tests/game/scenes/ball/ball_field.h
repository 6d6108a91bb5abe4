#pragma once
// A match field for ball tests: the services, the two goals at the field's ends (FRANCE at
// home on the left, SPAIN away on the right), players added before the ball so that a
// carried ball follows its carrier in the same frame. Players stand in a node of their own,
// or beside the ball as on a real field, where the free ball's own scans look for them.
#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/vector2.h"
#include "game/resources/player_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game::testing {

struct BallField {
    explicit BallField(bool players_beside_ball = false) {
        engine::Node* root = services.tree.get_root();
        home_goal = root->make_child<Goal>(Goal::Side::HOME);
        home_goal->set_position({44, 190});
        home_goal->initialize("FRANCE");
        away_goal = root->make_child<Goal>(Goal::Side::AWAY);
        away_goal->set_position({806, 190});
        away_goal->initialize("SPAIN");
        players = players_beside_ball ? static_cast<engine::Node*>(root)
                                      : root->make_child<engine::Node2D>("Players");
    }

    // A player standing at `at` (his kick-off spot too), facing the goal he attacks.
    Player* spawn(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        auto body = std::make_unique<Player>();
        const bool home = country == "FRANCE";
        body->initialize(at, at, nullptr, home ? home_goal : away_goal,
                         home ? away_goal : home_goal,
                         PlayerResource("名字", "Name", PlayerSkinColor::MEDIUM, role), country);
        return players->add_child(std::move(body));
    }

    // The ball enters the tree at `at` and is free from the next frame on.
    Ball* add_ball(engine::Vector2 at = {425, 190}) {
        auto made = std::make_unique<Ball>();
        made->set_position(at);
        ball = services.tree.get_root()->add_child(std::move(made));
        services.step();
        return ball;
    }

    void step(int frames = 1) { services.step(frames); }

    FieldServices services;
    Goal* home_goal = nullptr;
    Goal* away_goal = nullptr;
    engine::Node* players = nullptr;
    Ball* ball = nullptr;
};

}  // namespace game::testing
