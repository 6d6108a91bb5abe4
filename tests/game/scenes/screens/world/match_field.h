#pragma once
// The whole field in a tree on the fixture squads (France at home, Spain away; each squad:
// keeper 0, backs 1 and 2, a plain midfielder 3, a holding one 4 and a striker 5), with the
// human's country chosen before the field is built.
#include <string>
#include <vector>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/actors_container.h"

namespace game::testing {

struct MatchField {
    explicit MatchField(const std::string& human_country = "FRANCE") {
        engine::Node* root = services.tree.get_root();
        command_mode = root->make_child<CommandMode>();
        services.manager->player_setup = {human_country, ""};
        container = root->make_child<ActorsContainer>();
        ball = container->ball;
        home = container->squad_home;
        away = container->squad_away;
    }

    // The match clock runs and live-play checks are on from the next frame.
    void start_live_play() {
        services.manager->time_left = 1000.0;
        services.manager->switch_state(GameManager::State::IN_PLAY);
        services.step();
    }

    std::vector<Player*> holders_of(ControlScheme scheme) const {
        std::vector<Player*> holders;
        for (const auto* squad : {&home, &away}) {
            for (Player* p : *squad) {
                if (p->control_scheme == scheme) holders.push_back(p);
            }
        }
        return holders;
    }

    // The one P1 holder, or null when nobody holds it (fails when two do).
    Player* p1() const {
        const auto holders = holders_of(ControlScheme::P1);
        EXPECT_LE(holders.size(), 1u);
        return holders.empty() ? nullptr : holders.front();
    }

    void carry(Player* carrier) {
        ball->carrier = carrier;
        ball->switch_state(Ball::State::CARRIED);
    }

    void step(int frames = 1) { services.step(frames); }

    FieldServices services;
    CommandMode* command_mode = nullptr;
    ActorsContainer* container = nullptr;
    Ball* ball = nullptr;
    ActorsContainer::Squad home;
    ActorsContainer::Squad away;
};

}  // namespace game::testing
